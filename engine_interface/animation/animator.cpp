/*
 * Plays a controller's compiled layers and turns their progress into poses, events, root motion
 * and IK. `layers_`, `playback_` and `spans_` run in parallel, one entry per layer, and are
 * resized together. `advance` steps the playback and records the stretch covered in `spans_`;
 * `samplePose` then reads the playback, while events and root motion read the spans. Parameter,
 * state and matching calls may come between frames, so they first bring the compiled data up to
 * date with `controller`.
 */
#include "engine_interface/animation/animator.hpp"

#include <cmath>

#include "engine_interface/animation/animation_system.hpp"
#include "engine_interface/core/engine.hpp"

namespace engine {

namespace {
using Type = AnimatorParameterType;
}  // namespace

void Animator::reflect(TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller)
      .field("avatar", &Animator::avatar)
      .field("speed", &Animator::speed)
      .field("applyRootMotion", &Animator::applyRootMotion)
      .method("setTrigger", &Animator::setTrigger)
      .method("resetTrigger", &Animator::resetTrigger);
}

void Animator::awake() { engine().system<AnimationSystem>().add(*this); }

void Animator::onEnable() {
  // This restarts the layers only when the controller has changed; the call below covers the
  // unchanged case, in which the parameters keep their values.
  compileIfChanged();
  restartLayers();
}

void Animator::restartLayers() {
  playback_.assign(layers_.size(), {});
  for (std::size_t i = 0; i < layers_.size(); ++i) playback_[i].restart(layers_[i]);
  // Old spans hold state indices and times from before the restart. Clearing them also keeps the
  // later stages in bounds when a handler swaps the controller in the middle of a frame.
  spans_.assign(layers_.size(), {});
  // A match is tied to the state that was playing when it was requested, and that playback is now
  // gone.
  matcher_.cancel();
}

void Animator::warn(const std::string& what) const {
  log().warning("Animator on \"" + node().path() + "\": " + what);
}

void Animator::compileIfChanged() {
  // `compiled_` tells "never compiled" from "compiled without a controller", since both have a
  // null `compiledFrom_`. Only the controller's identity is compared, so changing the same
  // controller in place does not trigger a new compile.
  if (compiled_ && compiledFrom_.get() == controller.get()) return;
  compiled_ = true;
  compiledFrom_ = controller;
  layers_.clear();
  parameters_.reset({});
  if (AnimatorController* c = controller.get()) {
    // The parameters come first because the layers are compiled against them. Values set under the
    // previous controller are dropped.
    parameters_.reset(c->parameters);
    layers_ = compileController(*c, parameters_, [&](const std::string& problem) {
      log().error("Controller \"" + c->name() + "\" " + problem);
    });
  }
  restartLayers();
}

AnimatedPose& Animator::boundPose() {
  // Bones are looked up on first use, and again on the first use after `rebind`, which only clears
  // the mark.
  if (!pose_.bound()) pose_.bind(node(), avatar.get());
  return pose_;
}

// --- parameters ---

AnimatorParameters::Value* Animator::parameter(const std::string& name,
                                               std::initializer_list<AnimatorParameterType> types) {
  // Compiling here lets a caller assign a controller and set its parameters straight away, before
  // the next evaluation. The result is null when the name or type does not fit, and the setters
  // and getters rely on that.
  compileIfChanged();
  return parameters_.lookup(name, types, [&](const std::string& w) { warn(w); });
}

void Animator::setFloat(const std::string& name, float value) {
  if (auto* p = parameter(name, {Type::Float})) p->real = value;
}

void Animator::setInt(const std::string& name, int value) {
  if (auto* p = parameter(name, {Type::Int})) p->integer = value;
}

void Animator::setBool(const std::string& name, bool value) {
  if (auto* p = parameter(name, {Type::Bool})) p->flag = value;
}

void Animator::setTrigger(const std::string& name) {
  if (auto* p = parameter(name, {Type::Trigger})) p->flag = true;
}

void Animator::resetTrigger(const std::string& name) {
  if (auto* p = parameter(name, {Type::Trigger})) p->flag = false;
}

float Animator::getFloat(const std::string& name) {
  const auto* p = parameter(name, {Type::Float});
  return p ? p->real : 0.0f;
}

int Animator::getInt(const std::string& name) {
  const auto* p = parameter(name, {Type::Int});
  return p ? p->integer : 0;
}

bool Animator::getBool(const std::string& name) {
  // Reading a trigger this way leaves it set.
  const auto* p = parameter(name, {Type::Bool, Type::Trigger});
  return p && p->flag;
}

// --- states ---

int Animator::layerCount() {
  compileIfChanged();
  return static_cast<int>(layers_.size());
}

AnimatorStateInfo Animator::currentState(int layer) {
  compileIfChanged();
  if (layer < 0 || layer >= layerCount())
    raiseFault("layer " + std::to_string(layer) + " outside the " + std::to_string(layerCount()) +
               " layers of the animator on \"" + node().path() + "\"");
  const CompiledLayer& l = layers_[static_cast<std::size_t>(layer)];
  const LayerPlayback& p = playback_[static_cast<std::size_t>(layer)];
  // A layer without a current state gives a default info instead of a fault.
  if (p.state() < 0) return {};
  const CompiledState& s = l.states[static_cast<std::size_t>(p.state())];
  return {s.name, s.length(), p.normalizedTime(l), s.clip && s.clip->loop};
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
  compileIfChanged();
  for (int i = 0; i < layerCount(); ++i) {
    // Any negative layer searches them all. Layer 5 of a two-layer animator skips every pass and
    // ends at the warning below.
    if (layer >= 0 && i != layer) continue;
    const int index = layers_[static_cast<std::size_t>(i)].stateIndex(state);
    if (index < 0) continue;
    playback_[static_cast<std::size_t>(i)].requestPlay(index, normalizedTime);
    return;
  }
  warn(layer < 0 ? "no state \"" + state + "\""
                 : "no state \"" + state + "\" on layer " + std::to_string(layer));
}

// --- bones, root and body ---

Ref<Node> Animator::bone(HumanBone bone) {
  return boundPose().bone(humanBoneFromId(static_cast<int>(bone)));
}

bool Animator::isHuman() { return boundPose().isHuman(); }

// Every body read and write goes through here and faults on a rig without Hips. `keepIkPassPose`
// does too, so a controller with an IK layer needs that bone.
Node& Animator::hips() {
  Node* h = boundPose().bone(HumanBone::Hips).get();
  if (!h) raiseFault("the animator on \"" + node().path() + "\" has no Hips bone");
  return *h;
}

Vec3 Animator::rootPosition() const { return node().position(); }
Quat Animator::rootRotation() const { return node().rotation(); }
void Animator::setRootPosition(Vec3 position) { node().setPosition(position); }
void Animator::setRootRotation(Quat rotation) { node().setRotation(rotation); }
Vec3 Animator::bodyPosition() { return hips().position(); }
Quat Animator::bodyRotation() { return hips().rotation(); }
void Animator::setBodyPosition(Vec3 position) { hips().setPosition(position); }
void Animator::setBodyRotation(Quat rotation) { hips().setRotation(rotation); }

void Animator::setIkRotation(AvatarIKGoal goal, Quat rotation) {
  ik_.goal(goal).rotation = sanitizeRotation(rotation);
}

// --- root motion and target matching ---

void Animator::applyBuiltinRootMotion() {
  if (!inRootMotionStep_) {
    warn("built-in root motion is applied only in the root-motion step");
    return;
  }
  // `beginRootMotionStep` clears this flag, so several handlers may ask in one step and the
  // character still moves once.
  if (rootMotionApplied_) return;
  rootMotionApplied_ = true;
  moveByRootMotion(node(), frameRootMotion_);
  // Matching comes after the clip's own movement, so it steers from the place the character has
  // already reached.
  if (!matcher_.active() || layers_.empty() || spans_[0].state < 0) return;
  const LayerSpan& span = spans_[0];
  const float length = layers_[0].states[static_cast<std::size_t>(span.state)].length();
  // The span is divided by the state's length to give normalized times: 0.5 to 0.6 in a state of
  // length 2 becomes 0.25 to 0.3. A zero length is skipped, as is a part whose bone is missing.
  if (const Node* part = targetPart(matcher_.last()->part); part && length > 0)
    matcher_.steer(node(), *part, span.state, span.from / length, span.to / length);
}

const Node* Animator::targetPart(AvatarTarget part) {
  switch (part) {
    case AvatarTarget::Root:
      return &node();
    case AvatarTarget::Body:
      return bone(HumanBone::Hips).get();
    case AvatarTarget::LeftFoot:
      return bone(HumanBone::LeftFoot).get();
    case AvatarTarget::RightFoot:
      return bone(HumanBone::RightFoot).get();
    case AvatarTarget::LeftHand:
      return bone(HumanBone::LeftHand).get();
    case AvatarTarget::RightHand:
      return bone(HumanBone::RightHand).get();
  }
  return nullptr;
}

void Animator::matchTarget(const MatchTargetRequest& request) {
  compileIfChanged();
  if (layers_.empty() || playback_[0].state() < 0) {
    warn("target matching needs a current state on layer 0");
    return;
  }
  // The state and its normalized time are taken now, so the request belongs to what layer 0 is
  // playing at the moment of the call.
  matcher_.request(request, playback_[0].state(), playback_[0].normalizedTime(layers_[0]));
}

// --- the frame's stages ---

void Animator::advance(float deltaTime) {
  compileIfChanged();
  // An infinite or NaN speed counts as 0 and holds the clips still; otherwise it would spoil the
  // playback times for good. A negative speed passes through.
  const double delta = static_cast<double>(deltaTime) * (std::isfinite(speed) ? speed : 0.0f);
  for (std::size_t i = 0; i < layers_.size(); ++i)
    spans_[i] = playback_[i].step(layers_[i], parameters_, delta);
  // Cleared first, so a frame whose layer 0 has no state or no clip moves nothing.
  frameRootMotion_ = {};
  if (!layers_.empty() && spans_[0].state >= 0)
    if (Clip* clip = layers_[0].states[static_cast<std::size_t>(spans_[0].state)].clip.get())
      frameRootMotion_ = rootMotionBetween(*clip, spans_[0].from, spans_[0].to);
}

void Animator::samplePose() {
  if (layers_.empty()) return;  // without a controller the nodes keep the pose they are given
  std::vector<AnimatedPose::LayerSample> samples;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const int state = playback_[i].state();
    Clip* clip =
        state < 0 ? nullptr : layers_[i].states[static_cast<std::size_t>(state)].clip.get();
    // A layer without a clip still gets an entry. Leaving it out would shift the later layers
    // down, and one of them would be taken for the fully weighted base layer.
    samples.push_back({clip, clip ? clip->clipTime(playback_[i].time()) : 0.0f, layers_[i].weight});
  }
  boundPose().sample(node(), samples, [&](const std::string& w) { warn(w); });
}

std::vector<ClipEvent> Animator::crossedEvents() const {
  std::vector<ClipEvent> events;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const LayerSpan& span = spans_[i];
    // A jumped span fires no events.
    if (span.state < 0 || span.jumped) continue;
    if (const Clip* clip = layers_[i].states[static_cast<std::size_t>(span.state)].clip.get())
      for (ClipEvent& e : eventsCrossed(*clip, span.from, span.to)) events.push_back(std::move(e));
  }
  return events;
}

// Opens the only period in which `applyBuiltinRootMotion` is accepted; `endRootMotionStep` closes
// it.
void Animator::beginRootMotionStep() {
  inRootMotionStep_ = true;
  rootMotionApplied_ = false;
}

std::vector<int> Animator::ikLayers() const {
  std::vector<int> on;
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].ikPass) on.push_back(static_cast<int>(i));
  return on;
}

// Captured after root motion, so the goals start from the limbs' places in this frame, not from
// where they were before the character moved.
void Animator::beginIkStage() { ik_.capture(boundPose()); }

void Animator::keepIkPassPose() {
  lastIkPass_ = IkPassPose{rootPosition(), bodyPosition(), rootRotation(), bodyRotation()};
}

}  // namespace engine
