/*
 * Keeps the process-wide list of asset kinds and finds entries by name or by object with a linear
 * walk, so the first registered match wins.
 */
#include "engine_interface/core/asset.hpp"

#include <algorithm>

namespace engine {

AssetRegistry& AssetRegistry::global() {
  static AssetRegistry registry;
  return registry;
}

const AssetKind* AssetRegistry::find(std::string_view kind) const {
  for (const AssetKind* k : kinds_)
    if (k->name == kind) return k;
  return nullptr;
}

const AssetKind* AssetRegistry::kindOf(const Asset& asset) const {
  for (const AssetKind* k : kinds_)
    if (k->isInstance(asset)) return k;
  return nullptr;
}

std::vector<std::string> AssetRegistry::names() const {
  std::vector<std::string> out;
  for (const AssetKind* k : kinds_) out.push_back(k->name);
  std::sort(out.begin(), out.end());
  return out;
}

// Stores the address, not a copy, so the kind must outlive its use here; a later kind with a taken
// name is ignored.
void AssetRegistry::add(const AssetKind& kind) {
  if (!find(kind.name)) kinds_.push_back(&kind);
}

}  // namespace engine
