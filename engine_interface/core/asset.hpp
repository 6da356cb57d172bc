// Assets: named objects declared in a scene (sprites, materials, authored
// curves, clips, controllers), compared by identity. Each asset class declares
// its stored fields in a static `reflect(TypeBuilder<T>&)` like a holder, and
// is registered under the kind name that scene files use.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/core/object.hpp"
#include "engine_interface/core/reflect.hpp"

namespace engine {

class Asset : public Object {
 public:
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

struct AssetKind {
  std::string name;  // as scene files write it: "curve", "material", ...
  std::function<std::unique_ptr<Asset>()> create;
  const HolderInfo* fields;
  bool (*isInstance)(const Asset&);
  // Checks an asset once its fields are loaded, reporting problems through
  // LoadContext::fail; null when the kind needs no check.
  void (*check)(Asset&, LoadContext&) = nullptr;
};

class AssetRegistry {
 public:
  static AssetRegistry& global();
  const AssetKind* find(std::string_view kind) const;
  const AssetKind* kindOf(const Asset& asset) const;
  std::vector<std::string> names() const;
  void add(const AssetKind& kind);

 private:
  std::vector<const AssetKind*> kinds_;
};

// Registers asset class T under `kind` on first use and returns its entry. A
// class with `static void check(T&, LoadContext&)` is checked at load.
template <class T>
const AssetKind& assetKind(std::string_view kind) {
  static const AssetKind* entry = [&] {
    auto* k = new AssetKind{
        std::string(kind), [] { return std::unique_ptr<Asset>(std::make_unique<T>()); },
        &holderInfo<T>(), [](const Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; }};
    if constexpr (requires(T & t, LoadContext & c) { T::check(t, c); })
      k->check = [](Asset& a, LoadContext& c) { T::check(static_cast<T&>(a), c); };
    AssetRegistry::global().add(*k);
    return k;
  }();
  return *entry;
}

}  // namespace engine
