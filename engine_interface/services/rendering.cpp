/*
 * Names the fields and methods of the rendering components for reflection and holds their list
 * handling. Materials are reached through the first slot, and a line's positions are sized by
 * setPositionCount before setPositions fills them.
 */
#include "engine_interface/services/rendering.hpp"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace engine {

void Material::reflect(TypeBuilder<Material>& t) { t.field("color", &Material::color); }

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
  t.field("materials", &MeshRenderer::materials);
}

Material* MeshRenderer::material() const {
  return materials.empty() ? nullptr : materials[0].get();
}

void MeshRenderer::setMaterial(Ref<Material> material) {
  // An empty list has no first slot to assign, so it becomes a list of one; otherwise the later
  // materials stay.
  if (materials.empty())
    materials = Array<Ref<Material>>{material};
  else
    materials[0] = material;
}

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
  t.field("burstCount", &ParticleSystem::bursts_, unstored()).method("play", &ParticleSystem::play);
}

void TrailEffect::reflect(TypeBuilder<TrailEffect>& t) {
  t.field("emitting", &TrailEffect::emitting);
}

void LineRenderer::reflect(TypeBuilder<LineRenderer>& t) {
  t.field("startColor", &LineRenderer::startColor)
      .field("endColor", &LineRenderer::endColor)
      .field("positions", &LineRenderer::positions_);
}

void LineRenderer::setPositionCount(int count) {
  static_assert(std::is_trivially_copyable_v<Vec3>);
  std::vector<Vec3>& items = positions_.items();
  // Going from 2 to 5 positions, kept is 2 and only the last 3 are zeroed; shrinking skips the
  // memset.
  const std::size_t kept = items.size();
  items.resize(static_cast<std::size_t>(std::max(count, 0)));
  // New positions start at the origin, zeroed as bytes: a loop of 12-byte
  // stores is many times slower.
  if (items.size() > kept)
    std::memset(static_cast<void*>(items.data() + kept), 0, (items.size() - kept) * sizeof(Vec3));
}

void LineRenderer::setPositions(const Array<Vec3>& positions) {
  // The smaller length bounds the copy on both sides, so this call does not resize the line.
  const int n = std::min(positionCount(), positions.length());
  std::copy_n(positions.begin(), n, positions_.begin());
}

}  // namespace engine
