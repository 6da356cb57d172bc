// Scene nodes: the hierarchy, the transform with cached world poses, activation
// and the components a node carries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine_interface/core/component.hpp"
#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/node_pool.hpp"
#include "engine_interface/core/object.hpp"

namespace engine {

class Scene;
class Engine;

namespace detail {
struct ChildIndex;
}

class Node : public Object {
 public:
  ~Node() override;
  // Nodes come from the node pool, in creation order.
  static void* operator new(std::size_t size) { return detail::allocateNodeBlock(size); }
  static void operator delete(void* block, std::size_t size) noexcept {
    detail::freeNodeBlock(block, size);
  }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  Scene& scene() const { return *scene_; }
  Engine& engine() const;
  // Path from the scene root, names joined by '/'.
  std::string path() const;

  // --- activation ---
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the enable handlers of the components on this node and its active
  // descendants (waking any that never woke), or their disable handlers.
  void setActive(bool active);

  // --- hierarchy ---
  Node* parent() const;  // nullptr for a top-level node
  int childCount() const { return static_cast<int>(children_.size()); }
  Node& child(int index) const;  // faults outside [0, childCount)
  Node* firstChild() const { return children_.empty() ? nullptr : children_.front(); }
  // The node a path of steps joined by '/' names below this one. A step
  // that is some child's exact name tries each child of that name in turn,
  // the first under which the rest of the path resolves winning; any other
  // step of the form "name[n]" picks the n-th child named `name`, from 0.
  Node* findChild(std::string_view path) const;
  // The `ordinal`-th child named exactly `name`, in child order, or nullptr.
  Node* childNamed(std::string_view name, int ordinal = 0) const;
  const std::vector<Node*>& children() const { return children_; }
  bool isDescendantOf(const Node& ancestor) const;  // true for itself
  // nullptr makes it a top-level node.
  void setParent(Node* parent, bool keepWorldPose = true);

  // --- transform (local) ---
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const;
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  // Keeps the value set for reading back while the rotation is unchanged.
  void setLocalEulerAngles(Vec3 degrees);
  // True while the local rotation is the one last set from Euler angles.
  bool hasLocalEulerAngles() const { return eulerHintValid_; }
  // For stored poses: a rotation already unit length to float precision is
  // kept bit for bit (normalising again could move its last bits); anything
  // else is sanitised as by setLocalRotation.
  void restoreLocalRotation(Quat q);

  // --- transform (world) ---
  struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation = identity();
    Vec3 scale{1, 1, 1};
  };
  // Cached behind a dirty flag; an unchanged node answers inline.
  Vec3 position() const { return world().position; }
  Quat rotation() const { return world().rotation; }
  Vec3 lossyScale() const { return world().scale; }
  Vec3 eulerAngles() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 degrees);
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return engine::rotate(rotation(), Vec3(0, 0, 1)); }
  Vec3 up() const { return engine::rotate(rotation(), Vec3(0, 1, 0)); }
  Vec3 right() const { return engine::rotate(rotation(), Vec3(1, 0, 0)); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const;  // rotation only
  Vec3 inverseTransformDirection(Vec3 world) const;
  Vec3 transformVector(Vec3 local) const;  // rotation and scale
  Vec3 inverseTransformVector(Vec3 world) const;

  // Turns forward toward the point; a zero direction leaves the rotation.
  void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3(0, 1, 0));
  void lookAt(const Node& target, Vec3 worldUp = Vec3(0, 1, 0));
  enum class Space { Self, World };
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);

  // --- changes ---
  // Every change to a node's own transform or parent is stamped with the
  // current epoch, and so is the subtree mark of the node and of each
  // ancestor, as is a change to a child list or a child's name. A reader that
  // takes a mark can later skip every subtree nothing changed in since.
  using PoseMark = std::uint64_t;
  // Ends the current epoch: changes made before the call are stamped at or
  // below the mark it returns, later ones above it. Mark 0 precedes them all.
  static PoseMark takePoseMark() { return poseEpoch_++; }
  // Its own transform or parent changed after `mark`.
  bool ownPoseChangedSince(PoseMark mark) const { return poseStamp_ > mark; }
  // Its world pose may differ from the one it had at `mark`: it or an
  // ancestor changed its own transform or parent.
  bool worldPoseChangedSince(PoseMark mark) const;
  // A node of its subtree, itself included, changed as above, or a child list
  // in it changed.
  bool subtreeChangedSince(PoseMark mark) const { return subtreeStamp_ > mark; }

  // --- components ---
  template <class T>
  T& addComponent() {
    return static_cast<T&>(addComponent(typeOf<T>()));
  }
  Component& addComponent(const TypeInfo& type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Includes switched-off components.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T& requireComponent() const {
    if (T* t = getComponent<T>()) return *t;
    raiseFault("missing component " + typeOf<T>().name + " on \"" + path() + "\"");
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This node and its active descendants, self first, then depth first in
  // child order; only nodes active in the hierarchy count.
  template <class T>
  T* getComponentInChildren() const {
    if (!activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Node* c : children_)
      if (T* t = c->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  // This node, then its nearest ancestor that has one.
  template <class T>
  T* getComponentInParent() const {
    for (const Node* n = this; n && !n->isSceneRoot_; n = n->parent_)
      if (T* t = n->getComponent<T>()) return t;
    return nullptr;
  }

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  Node();
  const Pose& world() const {
    if (worldDirty_) [[unlikely]]
      updateWorld();
    return world_;
  }
  // The pose local values are relative to: the parent's world pose, or the
  // identity at the top level.
  const Pose& parentWorld() const;
  void markWorldDirty();
  void markChildrenDirty();
  // Stamps a change to this node's own transform or parent.
  void stampPose() {
    poseStamp_ = poseEpoch_;
    if (subtreeStamp_ != poseEpoch_) stampSubtree();
  }
  // Stamps this node's subtree mark and its ancestors' up to the first one
  // already stamped in this epoch, whose ancestors are too.
  void stampSubtree();
  // Kept out of line but defined here: with its body in view the compiler
  // knows which registers the cold path clobbers, so a loop of reads keeps its
  // running values in registers instead of spilling them around the call.
  [[gnu::noinline, gnu::cold]] void updateWorld() const {
    if (worldDirty_) composeWorld(parentWorld());
  }
  // Recomputes the world pose from the local one under `parent` and keeps it
  // clean; only the children need a later update.
  void composeWorld(const Pose& parent) const;
  // The one world write: the parts asked for are made local under the
  // parent's pose, read once, and composed again at once.
  template <bool kPosition, bool kRotation>
  void writeWorldPose(Vec3 p, Quat q);
  // Each part of the world pose from a local one under `parent`; the local
  // values come by value so a write composes from registers, not from the
  // fields it has just stored (a reload across two stores would stall).
  static Vec3 worldPositionUnder(const Pose& parent, Vec3 local);
  static Quat worldRotationUnder(const Pose& parent, Quat local);
  void refreshActiveInHierarchy(std::vector<Component*>& changed);
  void setParentRaw(Node* parent, int index = -1);
  // Every change to the child list or to a child's name calls this.
  void childrenChanged();
  const detail::ChildIndex& childIndex() const;

  // Hot fields first, right after the object's header: a world read touches
  // the node's first cache line only (flag and cached pose); a world write also
  // touches the local pose, the parent and the child list beside it.
  mutable bool worldDirty_ = true;
  mutable Pose world_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_ = identity();
  Vec3 localScale_{1, 1, 1};
  bool eulerHintValid_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isSceneRoot_ = false;
  bool freeing_ = false;  // in a subtree the end of the frame frees
  Node* parent_ = nullptr;
  std::vector<Node*> children_;  // owned by the scene
  PoseMark poseStamp_ = 0;
  PoseMark subtreeStamp_ = 0;
  static inline PoseMark poseEpoch_ = 1;

  Vec3 eulerHint_{0, 0, 0};
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::unique_ptr<Component>> components_;
  // Built by the first lookup by name among many children, dropped by any
  // change to them.
  mutable std::unique_ptr<detail::ChildIndex> childIndex_;
};

// The path step that picks the `ordinal`-th of the children named `name`.
std::string indexedStep(std::string_view name, int ordinal);

}  // namespace engine

#include "engine_interface/core/node_inline.hpp"
