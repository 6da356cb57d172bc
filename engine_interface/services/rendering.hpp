// Rendering stand-ins: the state that components set on renderers and effects
// and that tests read. Nothing is drawn.
#pragma once

#include <string>

#include "engine_interface/core/array.hpp"
#include "engine_interface/core/asset.hpp"
#include "engine_interface/core/component.hpp"
#include "engine_interface/core/maths.hpp"

namespace engine {

// An image for widgets; compared by identity.
class Sprite : public Asset {
 public:
  static void reflect(TypeBuilder<Sprite>&) {}
  static const AssetKind& kind() { return assetKind<Sprite>("sprite"); }
};

class Material : public Asset {
 public:
  Color color{1, 1, 1, 1};
  static void reflect(TypeBuilder<Material>& t);
  static const AssetKind& kind() { return assetKind<Material>("material"); }
};

// A renderer with its ordered list of materials.
class MeshRenderer : public Component {
 public:
  Array<Ref<Material>> materials;

  static void reflect(TypeBuilder<MeshRenderer>& t);

  // The first material; null when the list is empty or it is absent.
  Material* material() const;
  // Replaces the first material (adds it to an empty list).
  void setMaterial(Ref<Material> material);
};

// Counts the bursts it is asked to play.
class ParticleSystem : public Component {
 public:
  static void reflect(TypeBuilder<ParticleSystem>& t);
  void play() { ++bursts_; }
  int burstCount() const { return bursts_; }

 private:
  int bursts_ = 0;
};

class TrailEffect : public Component {
 public:
  bool emitting = true;
  static void reflect(TypeBuilder<TrailEffect>& t);
};

// A line through world positions, shaded from its start colour to its end colour.
class LineRenderer : public Component {
 public:
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};

  static void reflect(TypeBuilder<LineRenderer>& t);

  int positionCount() const { return positions_.length(); }
  // Keeps the first positions; new ones are the origin. A negative count is 0.
  void setPositionCount(int count);
  // Takes as many positions from the front of `positions` as the count holds;
  // positions beyond the array's length keep their values.
  void setPositions(const Array<Vec3>& positions);
  const Array<Vec3>& positions() const { return positions_; }

 private:
  Array<Vec3> positions_;
};

}  // namespace engine
