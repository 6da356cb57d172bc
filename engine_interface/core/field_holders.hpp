// The stored fields of a holder, an asset or a component as a whole, in the
// JSON form: saved in declaration order, loaded member by member by name.
// Loading from a scene's text or from a kept copy goes through
// field_loading.hpp, which uses loadField for the members it holds as JSON.
#pragma once

#include <string>
#include <vector>

#include "engine_interface/core/reflect.hpp"

namespace engine {

class Component;

// The stored fields of a holder (or asset) at `owner`, in declaration order.
Json saveHolderFields(const HolderInfo& info, const void* owner, const SaveContext& ctx);
void loadHolderFields(const HolderInfo& info, void* owner, const Json& j, LoadContext& ctx);
void remapHolderFields(const HolderInfo& info, void* owner, const RefRemap& map);
// A component's stored fields, its base classes' first.
Json saveComponentFields(const Component& component, const SaveContext& ctx);
void loadComponentFields(Component& component, const Json& j, LoadContext& ctx);

// What owns a set of stored fields: the holder, asset or component at
// `address`, named `name` in messages, with `fields` (a component's include
// its base classes').
struct FieldOwner {
  std::string name;
  std::vector<const FieldInfo*> fields;
  void* address;

  static FieldOwner of(const HolderInfo& info, void* address);
  static FieldOwner of(Component& component);
  // The stored field named `key`, or null.
  const FieldInfo* stored(std::string_view key) const;
};

// Loads each member of the object `j` into the field of that name.
void loadFields(const FieldOwner& owner, const Json& j, LoadContext& ctx);
// Loads `value` into the field named `key` of `owner`, refusing an unknown or
// unstored field (naming the nearest) and a value its options or limit rule
// out.
void loadField(const FieldOwner& owner, const std::string& key, const Json& value,
               LoadContext& ctx);

}  // namespace engine
