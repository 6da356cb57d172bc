// The stored fields of holders and components as a whole, in their JSON form
// (field_holders.hpp).
#include "engine_interface/core/field_holders.hpp"

#include <algorithm>

#include "engine_interface/core/component.hpp"
#include "engine_interface/core/quote.hpp"

namespace engine {

// Keeps pointers to the entries of `info.fields`, not copies, so the result must not outlive
// `info`.
FieldOwner FieldOwner::of(const HolderInfo& info, void* address) {
  FieldOwner owner{info.name, {}, address};
  for (const FieldInfo& f : info.fields) owner.fields.push_back(&f);
  return owner;
}

// Same form as for a holder, so loadFields and loadField need not know which of the two they fill.
FieldOwner FieldOwner::of(Component& component) {
  return {component.type().name, component.type().allFields(), static_cast<void*>(&component)};
}

// Gives null both for an unknown key and for a field that is not stored. A caller that needs to
// tell them apart goes on to loadField, which has a message for each.
const FieldInfo* FieldOwner::stored(std::string_view key) const {
  const auto named = std::find_if(fields.begin(), fields.end(),
                                  [&](const FieldInfo* f) { return f->name == key; });
  return named != fields.end() && (*named)->options.stored ? *named : nullptr;
}

void loadField(const FieldOwner& owner, const std::string& key, const Json& value,
               LoadContext& ctx) {
  const auto named = std::find_if(owner.fields.begin(), owner.fields.end(),
                                  [&](const FieldInfo* f) { return f->name == key; });
  if (named == owner.fields.end()) {
    std::vector<std::string> names;
    for (const FieldInfo* f : owner.fields) names.push_back(f->name);
    ctx.fail("unknown field " + quoteShort(key) + " of " + owner.name +
             (names.empty() ? " (it has no fields)" : nearestNote(key, names)));
  }
  const FieldInfo& f = **named;
  if (!f.options.stored)
    ctx.fail("field " + quoteShort(key) + " of " + owner.name + " is not stored");
  // The options are checked on the JSON, before the load overwrites the field. The limit comes
  // after the load, because it is compared with the converted value. A value refused by its limit
  // has therefore already been written to the field.
  detail::checkFieldValue(f.options, value, ctx);
  f.kind->load(f.in(owner.address), value, ctx);
  if (f.options.limit) f.kind->checkLimit(f.in(owner.address), *f.options.limit, ctx);
}

// Only the members present in `j` are touched: a field that `j` does not name keeps the value it
// had.
void loadFields(const FieldOwner& owner, const Json& j, LoadContext& ctx) {
  if (!j.is_object())
    detail::wrongKind(ctx, ("an object with the fields of " + owner.name).c_str(), j);
  for (const auto& item : j.items())
    ctx.at(item.key(), [&] { loadField(owner, item.key(), item.value(), ctx); });
}

Json saveHolderFields(const HolderInfo& info, const void* owner, const SaveContext& ctx) {
  Json out = Json::object();
  for (const FieldInfo& f : info.fields)
    if (f.options.stored) out[f.name] = f.kind->save(f.in(owner), ctx);
  return out;
}

void loadHolderFields(const HolderInfo& info, void* owner, const Json& j, LoadContext& ctx) {
  loadFields(FieldOwner::of(info, owner), j, ctx);
}

// Goes over the unstored fields as well, unlike saving, since a reference held there needs
// remapping just as much.
void remapHolderFields(const HolderInfo& info, void* owner, const RefRemap& map) {
  for (const FieldInfo& f : info.fields) f.kind->remap(f.in(owner), map);
}

// Nested values are saved through their kinds with the same `ctx`, so paths inside holders and
// arrays are worked out as they are at the top level.
Json saveComponentFields(const Component& component, const SaveContext& ctx) {
  Json out = Json::object();
  for (const FieldInfo* f : component.type().allFields())
    if (f->options.stored) out[f->name] = f->kind->save(f->in(&component), ctx);
  return out;
}

void loadComponentFields(Component& component, const Json& j, LoadContext& ctx) {
  loadFields(FieldOwner::of(component), j, ctx);
}

}  // namespace engine
