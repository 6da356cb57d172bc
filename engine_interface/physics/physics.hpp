// Physics: box and sphere colliders, rigid bodies under gravity, trigger
// contacts after every fixed step, and ray casts.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "engine_interface/core/component.hpp"
#include "engine_interface/core/engine.hpp"
#include "engine_interface/physics/collision.hpp"

namespace engine {

class Rigidbody;

// A collider's centre and size are in its node's local space and follow the
// node's world pose and scale. The component's enabled switch takes it in and
// out of physics.
class Collider : public Component {
 public:
  Vec3 center{0, 0, 0};
  bool isTrigger = false;

  static void reflect(TypeBuilder<Collider>& t);

  virtual Shape worldShape() const = 0;
  // The rigid body on this node or its nearest ancestor that has one.
  Rigidbody* attachedRigidbody() const;

  void onEnable() override;
};

class BoxCollider : public Collider {
 public:
  using Base = Collider;
  Vec3 size{1, 1, 1};

  static void reflect(TypeBuilder<BoxCollider>& t);
  Shape worldShape() const override;
};

class SphereCollider : public Collider {
 public:
  using Base = Collider;
  float radius = 0.5f;

  static void reflect(TypeBuilder<SphereCollider>& t);
  // The radius scales with the largest axis of the node's scale.
  Shape worldShape() const override;
};

// Moves its node by its velocity every fixed step; a body that is not
// kinematic also falls under gravity. On a node with a live path follower the
// follower owns the position: the body only lifts the node above the path and
// lands back on it.
class Rigidbody : public Component {
 public:
  static constexpr float kGravity = 9.81f;

  static void reflect(TypeBuilder<Rigidbody>& t);

  Vec3 velocity() const { return velocity_; }
  // No effect on a kinematic body.
  void addVelocity(Vec3 delta);
  bool isKinematic() const { return isKinematic_; }
  // Becoming kinematic stops the body where it is.
  void setKinematic(bool kinematic);

  void onEnable() override;

 private:
  friend class Physics;
  void step(float dt);

  bool isKinematic_ = false;
  Vec3 velocity_{0, 0, 0};
};

struct RaycastHit {
  Collider* collider = nullptr;
  Node* node = nullptr;
  Vec3 point{0, 0, 0};
  float distance = 0;
};

// The physics world of the loaded scene.
class Physics : public System {
 public:
  using System::System;

  // The nearest hit among the live colliders, triggers included.
  std::optional<RaycastHit> raycast(
      const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity()) const;

  void afterPhysicsStep() override;
  void sceneUnloading() override { contacts_.clear(); }

 private:
  struct Contact {
    Ref<Collider> a, b;
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;

  std::vector<Collider*> liveColliders() const;
  void updateContacts();
  void sendBothWays(bool enter, const Contact& contact);
  void send(bool enter, Collider& self, Collider& other);

  std::map<PairKey, Contact> contacts_;
};

}  // namespace engine
