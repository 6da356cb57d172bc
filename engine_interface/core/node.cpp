#include "engine_interface/core/node.hpp"

#include <algorithm>
#include <cstring>

#include "engine_interface/core/engine.hpp"

namespace engine {

using detail::divideScale;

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
  // The same bits leave the world poses valid: nothing to mark.
  if (std::memcmp(&s, &localScale_, sizeof s) == 0) return;
  localScale_ = s;
  markWorldDirty();
}

void Node::setLocalEulerAngles(Vec3 degrees) {
  localRotation_ = sanitizeRotation(euler(degrees));
  eulerHint_ = degrees;
  eulerHintValid_ = true;
  markWorldDirty();
}

Vec3 Node::eulerAngles() const { return engine::eulerAngles(rotation()); }

void Node::setEulerAngles(Vec3 degrees) { setRotation(euler(degrees)); }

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
