#include "engine_interface/core/node.hpp"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/engine.hpp"

namespace engine {

namespace {
Vec3 divideScale(Vec3 v, Vec3 s) {
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

// World writes turn a world value into a local one through the parent's world
// rotation, which is unit to float precision: its conjugate is its inverse.
Quat conjugate(Quat q) { return quat(-q.x, -q.y, -q.z, q.w); }

float norm2(Quat q) { return q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w; }

// A rotation written in world space, made local and normalised once, in float.
// Far from unit length, zero or not finite, the float sums could lose it: that
// rare input takes the careful double-precision path of sanitizeRotation (a
// zero or non-finite rotation counts as the identity).
Quat localFromWorld(Quat parentInverse, Quat q) {
  const float n = norm2(q);
  if (!(n > 1e-20f && n < 1e20f)) return sanitizeRotation(parentInverse * sanitizeRotation(q));
  const Quat local = parentInverse * q;
  const float k = 1.0f / std::sqrt(norm2(local));
  return quat(local.x * k, local.y * k, local.z * k, local.w * k);
}

}  // namespace

Node::~Node() = default;

Engine& Node::engine() const { return scene_->engine(); }

std::string Node::path() const {
  if (isSceneRoot_) return "";
  std::string p = name_;
  for (const Node* n = parent_; n && !n->isSceneRoot_; n = n->parent_) p = n->name_ + "/" + p;
  return p;
}

// --- activation ---

void Node::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  std::vector<Component*> changed;
  refreshActiveInHierarchy(changed);
  if (changed.empty()) return;
  Engine& e = engine();
  if (e.building_) return;
  if (activeInHierarchy_)
    e.wakeAndEnable(changed);
  else
    e.disable(changed);
}

void Node::refreshActiveInHierarchy(std::vector<Component*>& changed) {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (auto& c : components_) changed.push_back(c.get());
  for (Node* child : children_) child->refreshActiveInHierarchy(changed);
}

// --- hierarchy ---

Node* Node::parent() const { return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr; }

Node& Node::child(int index) const {
  if (index < 0 || index >= childCount())
    raiseFault("child index " + std::to_string(index) + " outside the " +
               std::to_string(childCount()) + " children of \"" + path() + "\"");
  return *children_[static_cast<std::size_t>(index)];
}

Node* Node::findChild(std::string_view name) const {
  const auto slash = name.find('/');
  const std::string_view head = name.substr(0, slash);
  for (Node* c : children_) {
    if (c->name_ != head) continue;
    if (slash == std::string_view::npos) return c;
    if (Node* deeper = c->findChild(name.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

bool Node::isDescendantOf(const Node& ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == &ancestor) return true;
  return false;
}

void Node::setParentRaw(Node* parent, int index) {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  auto& s = parent_->children_;
  if (index < 0 || index > static_cast<int>(s.size()))
    s.push_back(this);
  else
    s.insert(s.begin() + index, this);
  markWorldDirty();
}

void Node::setParent(Node* parent, bool keepWorldPose) {
  Node* target = parent ? parent : &scene_->root();
  if (target == parent_) return;
  if (target->isDescendantOf(*this)) raiseFault("cannot make \"" + path() + "\" a child of itself");
  const Vec3 p = position();
  const Quat r = rotation();
  const Vec3 s = lossyScale();
  setParentRaw(target);
  if (keepWorldPose) {
    localScale_ = divideScale(s, parentWorld().scale);
    setPositionAndRotation(p, r);
  }
  std::vector<Component*> changed;
  refreshActiveInHierarchy(changed);
  if (changed.empty() || engine().building_) return;
  if (activeInHierarchy_)
    engine().wakeAndEnable(changed);
  else
    engine().disable(changed);
}

// --- transform ---

void Node::markWorldDirty() {
  if (worldDirty_) return;
  worldDirty_ = true;
  markChildrenDirty();
}

void Node::markChildrenDirty() {
  for (Node* c : children_) c->markWorldDirty();
}

Vec3 Node::localEulerAngles() const {
  return eulerHintValid_ ? eulerHint_ : engine::eulerAngles(localRotation_);
}

void Node::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markWorldDirty();
}

void Node::setLocalRotation(Quat q) {
  localRotation_ = sanitizeRotation(q);
  eulerHintValid_ = false;
  markWorldDirty();
}

void Node::setLocalScale(Vec3 s) {
  localScale_ = s;
  markWorldDirty();
}

void Node::restoreLocalRotation(Quat q) {
  const double norm = static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                      static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w;
  if (!(std::fabs(norm - 1.0) <= 1e-6)) return setLocalRotation(q);
  localRotation_ = q;
  eulerHintValid_ = false;
  markWorldDirty();
}

void Node::setLocalEulerAngles(Vec3 degrees) {
  localRotation_ = sanitizeRotation(euler(degrees));
  eulerHint_ = degrees;
  eulerHintValid_ = true;
  markWorldDirty();
}

Vec3 Node::eulerAngles() const { return engine::eulerAngles(rotation()); }

// World writes read the parent's pose once and leave this node's world pose
// composed, so the next read needs no update; only the children go dirty. A
// clean pose was composed under the same parent pose, so only the part the
// write changes is composed again: the other parts would come out the same.
void Node::setPosition(Vec3 p) {
  const Pose& parent = parentWorld();
  localPosition_ =
      divideScale(engine::rotate(conjugate(parent.rotation), p - parent.position), parent.scale);
  if (worldDirty_)
    composeWorld(parent);
  else
    world_.position = worldPositionUnder(parent);
  markChildrenDirty();
}

void Node::setRotation(Quat q) {
  const Pose& parent = parentWorld();
  localRotation_ = localFromWorld(conjugate(parent.rotation), q);
  eulerHintValid_ = false;
  if (worldDirty_)
    composeWorld(parent);
  else
    world_.rotation = worldRotationUnder(parent);
  markChildrenDirty();
}

void Node::setEulerAngles(Vec3 degrees) { setRotation(euler(degrees)); }

void Node::setPositionAndRotation(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Node::transformPoint(Vec3 local) const {
  const Pose& w = world();
  return w.position + engine::rotate(w.rotation, w.scale * local);
}
Vec3 Node::inverseTransformPoint(Vec3 point) const {
  const Pose& w = world();
  return divideScale(engine::rotate(inverse(w.rotation), point - w.position), w.scale);
}
Vec3 Node::transformDirection(Vec3 local) const { return engine::rotate(rotation(), local); }
Vec3 Node::inverseTransformDirection(Vec3 world) const {
  return engine::rotate(inverse(rotation()), world);
}
Vec3 Node::transformVector(Vec3 local) const {
  const Pose& w = world();
  return engine::rotate(w.rotation, w.scale * local);
}
Vec3 Node::inverseTransformVector(Vec3 vector) const {
  const Pose& w = world();
  return divideScale(engine::rotate(inverse(w.rotation), vector), w.scale);
}

void Node::lookAt(Vec3 worldPoint, Vec3 worldUp) {
  const Vec3 dir = normalized(worldPoint - position());
  if (isZero(dir)) return;
  setRotation(lookRotation(dir, worldUp));
}
void Node::lookAt(const Node& target, Vec3 worldUp) { lookAt(target.position(), worldUp); }

void Node::rotate(Vec3 eulerDegrees, Space space) {
  if (space == Space::Self)
    setLocalRotation(localRotation_ * euler(eulerDegrees));
  else
    setRotation(euler(eulerDegrees) * rotation());
}

void Node::rotate(Vec3 axis, float degrees, Space space) {
  if (space == Space::Self)
    setLocalRotation(localRotation_ * angleAxis(degrees, axis));
  else
    setRotation(angleAxis(degrees, axis) * rotation());
}

// --- components ---

Component& Node::addComponent(const TypeInfo& type) {
  if (!type.create) raiseFault("component type " + type.name + " cannot be created");
  components_.push_back(type.create());
  Component& c = *components_.back();
  c.node_ = this;
  c.type_ = &type;
  engine().registerComponent(c);
  return c;
}

}  // namespace engine
