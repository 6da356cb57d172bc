/*
 * Steps rigid bodies, reports when colliders start or stop touching a trigger, and answers ray
 * casts. After a fixed step the bodies move first, so the contact search sees their new poses. The
 * search takes a snapshot of the live colliders, narrows the pairs with bounding spheres and
 * confirms them with the exact shape test. Comparing the result with contacts_, the pairs of the
 * previous step, yields the exit and enter callbacks.
 */
#include "engine_interface/physics/physics.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine_interface/core/node.hpp"
#include "engine_interface/physics/path_follower.hpp"

namespace engine {

// --- colliders ---

void Collider::reflect(TypeBuilder<Collider>& t) {
  t.field("center", &Collider::center).field("isTrigger", &Collider::isTrigger);
}

Rigidbody* Collider::attachedRigidbody() const { return node().getComponentInParent<Rigidbody>(); }

void Collider::onEnable() { engine().system<Physics>(); }

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) { t.field("size", &BoxCollider::size); }

Shape BoxCollider::worldShape() const {
  const Node& n = node();
  return OrientedBox{n.transformPoint(center), n.rotation(),
                     glm::abs(n.lossyScale() * size) * 0.5f};
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
  t.field("radius", &SphereCollider::radius);
}

Shape SphereCollider::worldShape() const {
  const Node& n = node();
  const Vec3 s = glm::abs(n.lossyScale());
  return Sphere{n.transformPoint(center), std::abs(radius) * std::max({s.x, s.y, s.z})};
}

// --- rigid bodies ---

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
  t.field("isKinematic", &Rigidbody::isKinematic_)
      .field("velocity", &Rigidbody::velocity_, unstored());
}

void Rigidbody::addVelocity(Vec3 delta) {
  if (!isKinematic_) velocity_ += delta;
}

void Rigidbody::setKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  if (kinematic) velocity_ = Vec3(0, 0, 0);
}

void Rigidbody::onEnable() { engine().system<Physics>(); }

void Rigidbody::step(float dt) {
  if (isKinematic_) return;
  // Velocity changes before the position uses it: from rest with dt 0.02 it becomes -0.1962 and a
  // free node drops by 0.003924.
  velocity_.y -= kGravity * dt;
  auto* follower = node().getComponent<PathFollower>();
  if (follower && follower->placesItsNode()) {
    float height = follower->heightAbovePath() + velocity_.y * dt;
    // Landing clears the downward speed; otherwise gravity would keep adding to it while the body
    // rests on the path and swallow the next upward push.
    if (height <= 0) {
      height = 0;
      velocity_.y = std::max(velocity_.y, 0.0f);
    }
    follower->setHeightAbovePath(height);
    return;
  }
  node().setPosition(node().position() + velocity_ * dt);
}

// --- the world ---

std::vector<Collider*> Physics::liveColliders() const {
  std::vector<Collider*> out;
  engine_.enabledOfType(typeOf<Collider>()).forEach([&](Component& c) {
    if (Engine::isLive(c)) out.push_back(static_cast<Collider*>(&c));
  });
  return out;
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance) const {
  // intersect expects a unit direction, which also makes its result a world distance comparable
  // with maxDistance.
  const Vec3 direction = normalized(ray.direction);
  if (isZero(direction)) return std::nullopt;
  const Ray unit{ray.origin, direction};
  std::optional<RaycastHit> best;
  for (Collider* c : liveColliders()) {
    const std::optional<float> t = intersect(unit, c->worldShape());
    // The negated comparison makes a NaN limit reject every hit. On equal distances the collider
    // found earlier stays.
    if (!t || !(*t <= maxDistance) || (best && *t >= best->distance)) continue;
    best = RaycastHit{c, &c->node(), unit.origin + unit.direction * *t, *t};
  }
  return best;
}

void Physics::afterPhysicsStep() {
  const float dt = engine_.time().fixedDeltaTime();
  engine_.enabledOfType(typeOf<Rigidbody>()).forEach([&](Component& c) {
    auto& body = static_cast<Rigidbody&>(c);
    if (Engine::isLive(body)) engine_.guarded(body, "physics step", [&] { body.step(dt); });
  });
  updateContacts();
}

namespace {

// What the contact search needs of a collider, taken once per step.
struct Candidate {
  Collider* collider;
  const Node* node;
  const Rigidbody* body;
  Shape shape;
  Sphere bounds;
};

bool canTouch(const Candidate& a, const Candidate& b) {
  if (!a.collider->isTrigger && !b.collider->isTrigger) return false;
  // Colliders on one node or under one rigid body do not trigger each other. The a.body test keeps
  // two colliders without a body from matching on null.
  if (a.node == b.node || (a.body && a.body == b.body)) return false;
  const float reach = a.bounds.radius + b.bounds.radius;
  return sqrLength(a.bounds.center - b.bounds.center) <= reach * reach;
}

// The axis along which the bounding spheres' centres spread the most.
int widestAxis(const std::vector<Candidate>& c) {
  if (c.empty()) return 0;
  Vec3 lo = c.front().bounds.center, hi = lo;
  for (const Candidate& k : c) {
    lo = glm::min(lo, k.bounds.center);
    hi = glm::max(hi, k.bounds.center);
  }
  const Vec3 spread = hi - lo;
  return spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
}

// Index pairs (first < second) of touching candidates, in index order. Sweeps
// the bounding spheres along their widest axis so that far-apart colliders are
// never compared.
std::vector<std::pair<std::size_t, std::size_t>> touchingPairs(const std::vector<Candidate>& c) {
  const int axis = widestAxis(c);
  const auto low = [&](std::size_t i) { return c[i].bounds.center[axis] - c[i].bounds.radius; };
  std::vector<std::size_t> order(c.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return low(a) < low(b); });
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t a = 0; a < order.size(); ++a) {
    const Candidate& first = c[order[a]];
    const float high = first.bounds.center[axis] + first.bounds.radius;
    // The order is by low end, so the first candidate that starts beyond high ends the scan: all
    // later ones start at least as far on. With spans 0 to 2, 1 to 3 and 5 to 6 only the first two
    // are compared.
    for (std::size_t b = a + 1; b < order.size() && low(order[b]) <= high; ++b) {
      const Candidate& second = c[order[b]];
      if (canTouch(first, second) && overlaps(first.shape, second.shape))
        pairs.push_back(std::minmax(order[a], order[b]));
    }
  }
  // The sweep's order depends on positions; sorting by index keeps the order of callbacks from
  // changing as colliders move.
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

}  // namespace

// Pairs with a collider that is no longer live are dropped without an exit.
void Physics::updateContacts() {
  std::vector<Candidate> candidates;
  for (Collider* c : liveColliders()) {
    const Shape shape = c->worldShape();
    // A NaN bound would break the strict ordering that std::sort demands in the sweep, so
    // non-finite shapes are left out, which also ends any contact they had.
    if (isFinite(shape))
      candidates.push_back({c, &c->node(), c->attachedRigidbody(), shape, boundingSphere(shape)});
  }
  std::map<PairKey, Contact> current;
  std::vector<Contact> entered, exited;
  for (const auto& [i, j] : touchingPairs(candidates)) {
    Collider& a = *candidates[i].collider;
    Collider& b = *candidates[j].collider;
    // Ascending ids give one key per pair whichever collider was found first. Naming PairKey
    // copies the ids, where auto would keep the references that std::minmax returns.
    const PairKey key = std::minmax(a.instanceId(), b.instanceId());
    current.emplace(key, Contact{a, b});
    if (!contacts_.contains(key)) entered.push_back({a, b});
  }
  for (const auto& [key, contact] : contacts_) {
    if (current.contains(key)) continue;
    const Collider* a = contact.a.get();
    const Collider* b = contact.b.get();
    if (a && b && Engine::isLive(*a) && Engine::isLive(*b)) exited.push_back(contact);
  }
  // Stored before any callback runs, so a callback that leads to contacts_ being cleared is not
  // undone afterwards. The loops below walk local lists.
  contacts_ = std::move(current);

  for (const Contact& c : exited) sendBothWays(false, c);
  for (const Contact& c : entered) sendBothWays(true, c);
}

void Physics::sendBothWays(bool enter, const Contact& contact) {
  if (contact.a && contact.b) send(enter, *contact.a, *contact.b);
  // Tested again because callbacks from the first send may have destroyed either collider.
  if (contact.a && contact.b) send(enter, *contact.b, *contact.a);
}

// To the live components on the collider's node and on its rigid body's node.
void Physics::send(bool enter, Collider& self, Collider& other) {
  std::vector<Node*> nodes{&self.node()};
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->node() != &self.node())
    nodes.push_back(&body->node());
  // Receivers are gathered as Refs first, since a callback may add or remove components; each is
  // checked again just before its call.
  std::vector<Ref<Component>> receivers;
  for (Node* n : nodes)
    for (const auto& c : n->components()) receivers.emplace_back(c.get());
  const Ref<Collider> otherRef(other);
  for (const Ref<Component>& ref : receivers) {
    Component* c = ref.get();
    if (!c || !Engine::isLive(*c) || !otherRef) continue;
    if (enter)
      engine_.guarded(*c, "onTriggerEnter", [&] { c->onTriggerEnter(other); });
    else
      engine_.guarded(*c, "onTriggerExit", [&] { c->onTriggerExit(other); });
  }
}

}  // namespace engine
