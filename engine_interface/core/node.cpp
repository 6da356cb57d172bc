/*
 * Keeps a scene tree's links, names, activation and transforms consistent as nodes change. Local
 * position, rotation and scale are the stored values; their setters stamp the change and mark the
 * cached world poses below as out of date. Changes to a child list or a child's name drop the
 * parent's name index, which the next lookup may rebuild. Activation changes first update the
 * flags through the subtree, then go to the engine as one batch of components, unless it is still
 * building.
 */
#include "engine_interface/core/node.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "engine_interface/core/engine.hpp"

namespace engine {

using detail::divideScale;

namespace detail {

// Children grouped by name, each group in child order, so a lookup by name
// and ordinal is one hash probe. Built only for a parent with many children
// (a short list is scanned faster than it is hashed) and only when looked
// up, so a burst of changes costs nothing until the next lookup. A hash map
// per parent rather than one per scene: it lives and dies with the child
// list it indexes and costs a parent with few children one null pointer.
struct ChildIndex {
  // A slice of byName: the children of one name sit at [first, first + count).
  struct Group {
    std::uint32_t first = 0, count = 0;
  };
  // The keys point into the children's own name strings, so a rename must drop the index before
  // the next lookup; childrenChanged does that.
  std::unordered_map<std::string_view, Group> groups;  // views of the children's names
  std::vector<Node*> byName;
};

}  // namespace detail

namespace {

constexpr std::size_t kIndexedFrom = 32;

struct IndexedStep {
  std::string_view name;
  int ordinal;
};

// "name[n]" with n written in decimal digits only, below a billion.
std::optional<IndexedStep> readIndexedStep(std::string_view step) {
  // The last bracket is taken, so a name may hold brackets itself: "a[1][2]" reads as name "a[1]",
  // ordinal 2.
  const auto open = step.rfind('[');
  if (open == std::string_view::npos || !step.ends_with(']')) return std::nullopt;
  const std::string_view digits = step.substr(open + 1, step.size() - open - 2);
  // Nine digits reach at most 999999999, which fits an int, so the conversion below cannot
  // overflow. "a[]" and "a[-1]" are refused here.
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int ordinal = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), ordinal);
  return IndexedStep{step.substr(0, open), ordinal};
}

}  // namespace

std::string indexedStep(std::string_view name, int ordinal) {
  return std::string(name) + "[" + std::to_string(ordinal) + "]";
}

Node::Node() = default;
// Defined here, where ChildIndex is a complete type, as destroying the index requires.
Node::~Node() = default;

void Node::setName(std::string name) {
  name_ = std::move(name);
  if (parent_) parent_->childrenChanged();
}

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
  // Empty when an ancestor is inactive: the node's own flag flips, but nothing changes in the
  // hierarchy.
  if (changed.empty()) return;
  Engine& e = engine();
  if (e.building_) return;
  if (activeInHierarchy_)
    e.wakeAndEnable(changed);
  else
    e.disable(changed);
}

// Adds a node's components before those of its children. A node whose effective state stays the
// same ends the descent, since its children depend only on that state and their own flags.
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

// A literal name wins over the "name[n]" reading, which is tried only if no child has the whole
// step as its name.
Node* Node::findChild(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view step = path.substr(0, slash);
  if (Node* named = childNamed(step)) {
    if (slash == std::string_view::npos) return named;
    const std::string_view rest = path.substr(slash + 1);
    // Siblings may share a name, so each is tried in child order: with two children "a" of which
    // only the second holds "b", "a/b" is found at k = 1.
    for (int k = 0; Node* c = childNamed(step, k); ++k)
      if (Node* deeper = c->findChild(rest)) return deeper;
    return nullptr;
  }
  const auto indexed = readIndexedStep(step);
  Node* picked = indexed ? childNamed(indexed->name, indexed->ordinal) : nullptr;
  if (!picked || slash == std::string_view::npos) return picked;
  return picked->findChild(path.substr(slash + 1));
}

Node* Node::childNamed(std::string_view name, int ordinal) const {
  if (ordinal < 0) return nullptr;
  if (children_.size() < kIndexedFrom) {
    // The ordinal counts down only on a name match, because && skips the decrement otherwise.
    for (Node* c : children_)
      if (c->name_ == name && ordinal-- == 0) return c;
    return nullptr;
  }
  const detail::ChildIndex& index = childIndex();
  const auto group = index.groups.find(name);
  if (group == index.groups.end() || static_cast<std::uint32_t>(ordinal) >= group->second.count)
    return nullptr;
  return index.byName[group->second.first + static_cast<std::uint32_t>(ordinal)];
}

// A counting sort: count each name, give each group its start, then place the children. For
// children a, b, a with group a visited first, a starts at 0 and b at 2, giving a, a, b.
const detail::ChildIndex& Node::childIndex() const {
  if (childIndex_) return *childIndex_;
  auto index = std::make_unique<detail::ChildIndex>();
  index->groups.reserve(children_.size());
  for (const Node* c : children_) ++index->groups[c->name_].count;
  std::uint32_t next = 0;
  for (auto& [name, group] : index->groups) {
    group.first = next;
    // The count is zeroed here and grows again in the last pass, where it serves as the group's
    // write position.
    next += std::exchange(group.count, 0);
  }
  index->byName.resize(children_.size());
  for (Node* c : children_) {
    detail::ChildIndex::Group& group = index->groups.find(c->name_)->second;
    index->byName[group.first + group.count++] = c;
  }
  childIndex_ = std::move(index);
  return *childIndex_;
}

void Node::childrenChanged() {
  childIndex_.reset();
  stampSubtree();
}

// A node counts as its own descendant, which lets setParent refuse a node as its own parent.
bool Node::isDescendantOf(const Node& ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == &ancestor) return true;
  return false;
}

// Needs a non-null parent and leaves activation to the caller. The index applies after removal
// from the old list: moving A to 1 in A, B, C gives B, A, C. An index out of range appends.
void Node::setParentRaw(Node* parent, int index) {
  if (parent_) {
    std::erase(parent_->children_, this);
    parent_->childrenChanged();
  }
  parent_ = parent;
  // Stamps the new ancestors even if this node already carries the current epoch, in which case a
  // climb starting from it would stop at once.
  parent_->childrenChanged();
  auto& s = parent_->children_;
  if (index < 0 || index > static_cast<int>(s.size()))
    s.push_back(this);
  else
    s.insert(s.begin() + index, this);
  stampPose();
  markWorldDirty();
}

void Node::setParent(Node* parent, bool keepWorldPose) {
  Node* target = parent ? parent : &scene_->root();
  if (target == parent_) return;
  if (target->isDescendantOf(*this)) raiseFault("cannot make \"" + path() + "\" a child of itself");
  // Read before relinking, as the world pose afterwards would follow the new parent.
  const Vec3 p = position();
  const Quat r = rotation();
  const Vec3 s = lossyScale();
  setParentRaw(target);
  if (keepWorldPose) {
    localScale_ = divideScale(s, parentWorld().scale);
    setPositionAndRotation(p, r);
  }
  // The engine is told last, once the link and the pose are final.
  std::vector<Component*> changed;
  refreshActiveInHierarchy(changed);
  if (changed.empty() || engine().building_) return;
  if (activeInHierarchy_)
    engine().wakeAndEnable(changed);
  else
    engine().disable(changed);
}

// --- changes ---

bool Node::worldPoseChangedSince(PoseMark mark) const {
  // Moving an ancestor moves this node too, so the stamps are checked up to the root.
  for (const Node* n = this; n; n = n->parent_)
    if (n->poseStamp_ > mark) return true;
  return false;
}

// Stops at the first node stamped in this epoch, relying on its ancestors having been stamped as
// well.
void Node::stampSubtree() {
  for (Node* n = this; n && n->subtreeStamp_ != poseEpoch_; n = n->parent_)
    n->subtreeStamp_ = poseEpoch_;
}

// --- transform ---

void Node::markWorldDirty() {
  // Relies on everything below a dirty node being dirty already, so repeated moves between reads
  // do not walk the subtree again.
  if (worldDirty_) return;
  worldDirty_ = true;
  markChildrenDirty();
}

void Node::markChildrenDirty() {
  for (Node* c : children_) c->markWorldDirty();
}

Vec3 Node::localEulerAngles() const {
  // Angles set by hand come back unchanged: 370 about x reads as 370, where deriving it from the
  // rotation would give about 10.
  return eulerHintValid_ ? eulerHint_ : engine::eulerAngles(localRotation_);
}

void Node::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  stampPose();
  markWorldDirty();
}

void Node::setLocalRotation(Quat q) {
  localRotation_ = sanitizeRotation(q);
  eulerHintValid_ = false;
  stampPose();
  markWorldDirty();
}

// Compares bits rather than values, so 0 and -0 count as different.
void Node::setLocalScale(Vec3 s) {
  // The same bits leave the world poses valid: nothing to mark.
  if (std::memcmp(&s, &localScale_, sizeof s) == 0) return;
  localScale_ = s;
  stampPose();
  markWorldDirty();
}

void Node::setLocalEulerAngles(Vec3 degrees) {
  localRotation_ = sanitizeRotation(euler(degrees));
  eulerHint_ = degrees;
  eulerHintValid_ = true;
  stampPose();
  markWorldDirty();
}

Vec3 Node::eulerAngles() const { return engine::eulerAngles(rotation()); }

void Node::setEulerAngles(Vec3 degrees) { setRotation(euler(degrees)); }

// Scales, rotates, then translates: with scale 2, no rotation and position (1, 0, 0), local (1, 0,
// 0) becomes (3, 0, 0). The inverse undoes these in reverse order.
Vec3 Node::transformPoint(Vec3 local) const {
  const Pose& w = world();
  return w.position + engine::rotate(w.rotation, w.scale * local);
}
Vec3 Node::inverseTransformPoint(Vec3 point) const {
  const Pose& w = world();
  return divideScale(engine::rotate(inverse(w.rotation), point - w.position), w.scale);
}
// Ignores scale and position, while transformVector leaves out only the position.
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
  // A target at practically the same position gives no direction, so the rotation is kept.
  if (isZero(dir)) return;
  setRotation(lookRotation(dir, worldUp));
}
void Node::lookAt(const Node& target, Vec3 worldUp) { lookAt(target.position(), worldUp); }

// The right-hand factor applies first, so Self turns about the node's own axes and the other
// branch about the world's. After a 90 degree yaw, the node's own x axis points along world -Z.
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
  // Both fields are set before registration, so the engine receives a component that knows its
  // node and type. The type is kept by address and must outlive the component.
  c.node_ = this;
  c.type_ = &type;
  engine().registerComponent(c);
  return c;
}

}  // namespace engine
