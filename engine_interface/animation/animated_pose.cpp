/*
 * Poses a set of nodes from weighted clip samples, starting from each node's rest pose every time.
 * `bind` maps the humanoid bones to entries in `targets_`, and `targetsOf` maps a clip's tracks to
 * the same entries and caches the result. Both store indices, which stay valid because `targets_`
 * only ever grows. `sample` blends inside those entries and writes to the nodes once, at the end.
 */
#include "engine_interface/animation/animated_pose.hpp"

namespace engine {

void AnimatedPose::bind(Node& character, const Avatar* avatar) {
  bones_ = bindHumanBones(character, avatar);
  boneTargets_.assign(kHumanBoneCount, -1);
  for (std::size_t i = 0; i < bones_.size(); ++i)
    if (Node* n = bones_[i].get()) boneTargets_[i] = targetFor(*n);
  // Cached track lists hold indices of the bones found earlier, so they must be built again after
  // a new binding.
  clipTargets_.clear();
  bound_ = true;
}

int AnimatedPose::targetFor(Node& node) {
  for (std::size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].node.get() == &node) return static_cast<int>(i);
  const Quat rest = node.localRotation();
  // The rest pose is whatever the node holds at this moment. The working position and rotation
  // start from it too, so a node first found in the middle of `sample`, after the reset loop,
  // still begins at rest.
  targets_.push_back({&node, node.localPosition(), rest, sanitizeRotation(rest), eulerAngles(rest),
                      node.localPosition(), rest, false});
  return static_cast<int>(targets_.size()) - 1;
}

const std::vector<int>& AnimatedPose::targetsOf(Node& character, Clip& clip, const Warn& warn) {
  const std::size_t count = clip.tracks.items().size();
  // A hit also means that a missing path is warned about when the list is built, not on every
  // frame.
  for (ClipTargets& c : clipTargets_)
    if (c.clip.get() == &clip && c.trackCount == count) return c.targets;
  std::erase_if(clipTargets_,
                [&](const ClipTargets& c) { return c.clip.get() == &clip || !c.clip; });
  ClipTargets entry{&clip, count, {}};
  for (std::size_t i = 0; i < count; ++i) {
    const ClipTrack& track = clip.tracks.items()[i];
    int target = -1;
    if (track.path.empty()) {
      target = boneTargets_[static_cast<std::size_t>(track.bone)];
    } else if (Node* n = character.findChild(track.path)) {
      target = targetFor(*n);
    } else {
      warn("clip \"" + clip.name() + "\" tracks/" + std::to_string(i) + ": no node \"" +
           track.path + "\" below the animator's node");
    }
    entry.targets.push_back(target);
  }
  clipTargets_.push_back(std::move(entry));
  return clipTargets_.back().targets;
}

void AnimatedPose::sample(Node& character, const std::vector<LayerSample>& layers,
                          const Warn& warn) {
  for (Target& t : targets_) {
    t.position = t.restPosition;
    t.rotation = t.restRotation;
    t.rotationPosed = false;
  }
  for (std::size_t li = 0; li < layers.size(); ++li) {
    const LayerSample& layer = layers[li];
    // Layer 0 is the base and counts as fully weighted, whatever its own weight says.
    const float weight = li == 0 ? 1.0f : clamp01(layer.weight);
    if (!layer.clip || weight <= 0) continue;
    // This call may append to `targets_` and move its storage, so references into it are taken
    // only afterwards.
    const std::vector<int>& targets = targetsOf(character, *layer.clip, warn);
    for (std::size_t k = 0; k < targets.size(); ++k) {
      if (targets[k] < 0) continue;
      const ClipTrack& track = layer.clip->tracks.items()[k];
      Target& t = targets_[static_cast<std::size_t>(targets[k])];
      const Vec3 position =
          track.position.evaluate(layer.time, li == 0 ? t.restPosition : t.position);
      // At weight 0.25, a height of 1 blended towards 3 gives 1.5.
      t.position = weight >= 1 ? position : lerpUnclamped(t.position, position, weight);
      if (track.rotation.empty()) continue;
      const Quat rotation = euler(track.rotation.evaluate(layer.time, t.restEuler));
      t.rotation = weight >= 1 ? rotation : slerp(t.rotation, rotation, weight);
      t.rotationPosed = true;
    }
  }
  for (Target& t : targets_) {
    if (Node* n = t.node.get()) {
      n->setLocalPosition(t.position);
      // Most bones stay at rest: their stored rotation needs no normalising
      // again, which was a third of a walking frame.
      if (t.rotationPosed)
        n->setLocalRotation(t.rotation);
      else
        n->restoreLocalRotation(t.restRotationSet);
    }
  }
}

}  // namespace engine
