// The animator: the animation component on a character's node. It plays its
// controller's state machines, poses the character's nodes from their clips,
// and offers parameters, state queries, root and body poses, root motion,
// target matching and IK goals to the components beside it. The animation
// system evaluates it once per frame, after the frame updates.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine_interface/animation/animated_pose.hpp"
#include "engine_interface/animation/animator_controller.hpp"
#include "engine_interface/animation/animator_layers.hpp"
#include "engine_interface/animation/animator_parameters.hpp"
#include "engine_interface/animation/animator_types.hpp"
#include "engine_interface/animation/avatar.hpp"
#include "engine_interface/animation/clip_playback.hpp"
#include "engine_interface/animation/ik_goals.hpp"
#include "engine_interface/animation/target_matching.hpp"
#include "engine_interface/core/component.hpp"

namespace engine {

class Animator : public Component {
 public:
  Ref<AnimatorController> controller;
  Ref<Avatar> avatar;  // none: bones are found by their standard names
  float speed = 1;     // 0 holds the clip time; the pose and IK pass still run
  bool applyRootMotion = true;

  static void reflect(TypeBuilder<Animator>& t);
  void awake() override;
  // Switching the animator on again starts every layer over at its entry state.
  void onEnable() override;

  // --- parameters: an unknown name or another type writes one warning and changes nothing ---
  void setFloat(const std::string& name, float value);
  void setInt(const std::string& name, int value);
  void setBool(const std::string& name, bool value);
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  float getFloat(const std::string& name);
  int getInt(const std::string& name);
  bool getBool(const std::string& name);  // a bool's or a trigger's state

  // --- states ---
  int layerCount();
  AnimatorStateInfo currentState(int layer);  // faults for a layer that does not exist
  // Shows the state at that normalized time in this frame's evaluation (the
  // next one when called after it). Layer -1: the first layer that has the
  // state. An unknown state or layer writes one warning and changes nothing.
  void play(const std::string& state, int layer = -1, float normalizedTime = 0);

  // --- humanoid bones ---
  Ref<Node> bone(HumanBone bone);  // absent for a bone the rig lacks
  bool isHuman();
  // Finds the bones again, after the character's hierarchy was built.
  void rebind() { pose_.unbind(); }

  // --- root (the node's world pose) and body (the hips' world pose) ---
  // A write moves the node, or the hips with everything below them, at once.
  Vec3 rootPosition() const;
  Quat rootRotation() const;
  void setRootPosition(Vec3 position);
  void setRootRotation(Quat rotation);
  Vec3 bodyPosition();
  Quat bodyRotation();
  void setBodyPosition(Vec3 position);
  void setBodyRotation(Quat rotation);

  // The root and body as the last IK pass left them, kept at the end of each
  // frame's IK passes; empty before the first pass and without an IK layer.
  struct IkPassPose {
    Vec3 rootPosition, bodyPosition;
    Quat rootRotation, bodyRotation;
  };
  const std::optional<IkPassPose>& lastIkPassPose() const { return lastIkPass_; }

  // --- root motion and target matching ---
  // In the root-motion step: moves the character by this frame's root motion
  // of layer 0 (once per frame, however often it is asked).
  void applyBuiltinRootMotion();
  void matchTarget(const MatchTargetRequest& request);
  const std::optional<MatchTargetRequest>& lastMatchTarget() const { return matcher_.last(); }
  bool isMatchingTarget() const { return matcher_.active(); }

  // --- IK goals and hints, in world space ---
  // At the start of each frame's IK stage they read as the animated pose with
  // every weight 0; after the IK passes each limb with a goal weight above 0
  // is solved. Writes outside the IK pass are lost at the next IK stage.
  Vec3 ikPosition(AvatarIKGoal goal) { return ik_.goal(goal).position; }
  Quat ikRotation(AvatarIKGoal goal) { return ik_.goal(goal).rotation; }
  float ikPositionWeight(AvatarIKGoal goal) { return ik_.goal(goal).positionWeight; }
  float ikRotationWeight(AvatarIKGoal goal) { return ik_.goal(goal).rotationWeight; }
  void setIkPosition(AvatarIKGoal goal, Vec3 position) { ik_.goal(goal).position = position; }
  void setIkRotation(AvatarIKGoal goal, Quat rotation);
  void setIkPositionWeight(AvatarIKGoal goal, float weight) {
    ik_.goal(goal).positionWeight = weight;
  }
  void setIkRotationWeight(AvatarIKGoal goal, float weight) {
    ik_.goal(goal).rotationWeight = weight;
  }
  Vec3 ikHintPosition(AvatarIKHint hint) { return ik_.hint(hint).position; }
  float ikHintPositionWeight(AvatarIKHint hint) { return ik_.hint(hint).weight; }
  void setIkHintPosition(AvatarIKHint hint, Vec3 position) { ik_.hint(hint).position = position; }
  void setIkHintPositionWeight(AvatarIKHint hint, float weight) { ik_.hint(hint).weight = weight; }

 private:
  friend class AnimationSystem;

  // The frame's stages, in the order the animation system runs them.
  void advance(float deltaTime);
  void samplePose();
  std::vector<ClipEvent> crossedEvents() const;
  void beginRootMotionStep();
  void endRootMotionStep() { inRootMotionStep_ = false; }
  std::vector<int> ikLayers() const;
  void beginIkStage();
  void solveIk() { ik_.solve(boundPose()); }
  void keepIkPassPose();

  void compileIfChanged();
  void restartLayers();
  AnimatorParameters::Value* parameter(const std::string& name,
                                       std::initializer_list<AnimatorParameterType> types);
  AnimatedPose& boundPose();
  Node& hips();
  const Node* targetPart(AvatarTarget part);
  void warn(const std::string& what) const;

  Ref<AnimatorController> compiledFrom_;
  bool compiled_ = false;
  std::vector<CompiledLayer> layers_;
  std::vector<LayerPlayback> playback_;
  std::vector<LayerSpan> spans_;  // this frame's, per layer
  AnimatorParameters parameters_;
  AnimatedPose pose_;
  IkGoals ik_;
  TargetMatcher matcher_;
  std::optional<IkPassPose> lastIkPass_;
  RootMotion frameRootMotion_;
  bool inRootMotionStep_ = false;
  bool rootMotionApplied_ = false;
};

}  // namespace engine
