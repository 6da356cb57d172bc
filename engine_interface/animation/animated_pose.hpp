// The nodes an animator poses, with their rest poses: the humanoid bones and
// the nodes that clip tracks name by path. Every frame each of them is set to
// its rest pose and then to what the layers' clips give it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine_interface/animation/avatar.hpp"
#include "engine_interface/animation/clip.hpp"
#include "engine_interface/core/node.hpp"

namespace engine {

class AnimatedPose {
 public:
  struct LayerSample {
    Clip* clip = nullptr;
    float time = 0;  // clip time
    float weight = 1;
  };
  using Warn = std::function<void(const std::string&)>;

  // Finds the humanoid bones. A node that was posed before keeps the rest
  // pose it had when it was first found.
  void bind(Node& character, const Avatar* avatar);
  bool bound() const { return bound_; }
  void unbind() { bound_ = false; }
  Ref<Node> bone(HumanBone bone) const { return bones_[static_cast<std::size_t>(bone)]; }
  bool isHuman() const { return bone(HumanBone::Hips).present(); }

  // Layer 0 sets whole local poses; a later layer blends in the channels its
  // clip has by its weight.
  void sample(Node& character, const std::vector<LayerSample>& layers, const Warn& warn);

 private:
  struct Target {
    Ref<Node> node;
    Vec3 restPosition;
    Quat restRotation;
    Quat restRotationSet;  // what setting restRotation stores, worked out once
    Vec3 restEuler;
    Vec3 position;
    Quat rotation;
    bool rotationPosed;  // a clip set this frame's rotation
  };
  struct ClipTargets {
    Ref<Clip> clip;
    std::size_t trackCount = 0;
    std::vector<int> targets;  // per track; -1 when it names no node
  };

  int targetFor(Node& node);
  const std::vector<int>& targetsOf(Node& character, Clip& clip, const Warn& warn);

  bool bound_ = false;
  HumanBoneNodes bones_;
  std::vector<int> boneTargets_;
  std::vector<Target> targets_;
  std::vector<ClipTargets> clipTargets_;
};

}  // namespace engine
