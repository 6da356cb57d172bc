// The floor of the walking humanoid frame: the engine's standard rig and
// built-in walk, copied once into flat arrays of bones and keys, then per
// frame the rest pose, the walk's tracks, the root motion, the compose of all
// bones and four two-bone solves with their subtrees composed again.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/animation/clip.hpp"
#include "engine_interface/animation/human_bone.hpp"
#include "engine_interface/animation/humanoid_clips.hpp"
#include "engine_interface/animation/humanoid_rig.hpp"
#include "engine_interface/core/engine.hpp"
#include "floor/flat_pose.hpp"

namespace {

using flat::Rot;
using flat::Vec;

// Builds the engine's rig and walk clip once, then copies them into index-linked arrays so that
// frames run without the engine. Each frame starts again from the rest pose, samples the curves
// into local poses, advances the root, composes world poses from parents to children, and then
// bends the four limbs. The limb step reads composed positions, so it has to come last. Only the
// root position carries over from one frame to the next; the other pose arrays are rebuilt.
struct Key {
  float time, value, inTangent, outTangent;
};
using Keys = std::vector<Key>;

// Hermite between the two keys around `time`, held at the ends.
float evaluate(const Keys& keys, float time) {
  // Keys must be non-empty and in ascending time; callers test for empty first. These two returns
  // also ensure that the search below starts with `time` strictly between the first and last key.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  std::size_t lo = 0, hi = keys.size() - 1;
  // Keeps keys[lo].time <= time < keys[hi].time, so the loop ends on neighbouring keys whose span
  // is above zero.
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    (keys[mid].time <= time ? lo : hi) = mid;
  }
  const Key& a = keys[lo];
  const Key& b = keys[hi];
  const float span = b.time - a.time, s = (time - a.time) / span, s2 = s * s, s3 = s2 * s;
  // Tangents are slopes per unit of time, so they are multiplied by the span. Halfway, at s = 0.5,
  // the two values weigh 0.5 each and the tangents 0.125 and -0.125 times the span.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
         (3 * s2 - 2 * s3) * b.value + (s3 - s2) * span * b.inTangent;
}

Keys keysOf(const engine::Array<engine::Keyframe>& keys) {
  Keys out;
  for (const engine::Keyframe& k : keys)
    out.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return out;
}

// One bone's curves; an axis without keys keeps the rest value.
struct Track {
  int bone;
  std::array<Keys, 3> rotation, position;
};

struct Limb {
  int upper, middle, end;
};

// Bones are addressed by index, and a parent's index is always lower than its children's. That
// order lets one forward pass compose any subtree.
class FlatWalker {
 public:
  FlatWalker() {
    engine::Engine e;
    // Stays null until loading the scene runs the builder, so the bones are copied after
    // loadScene. The engine is local to the constructor, so everything needed later has to be
    // copied out before it ends.
    engine::Node* hips = nullptr;
    e.addScene(
        {"Rig", [&](engine::Scene& s) { hips = &engine::buildHumanoidRig(s.createNode("Hero")); }});
    e.loadScene(0);
    addBone(*hips, -1);
    engine::Clip walk;
    engine::makeHumanoidWalk(walk);
    length_ = walk.length;
    for (const engine::ClipTrack& t : walk.tracks) {
      Track& track = tracks_.emplace_back();
      // Looks the bone up by name, so the bones must already be added; a track for a bone the rig
      // lacks throws.
      track.bone = boneNamed(engine::humanBoneName(t.bone));
      const engine::CurveXYZ* curves[] = {&t.rotation, &t.position};
      std::array<Keys, 3>* into[] = {&track.rotation, &track.position};
      for (int c = 0; c < 2; ++c)
        (*into[c]) = {keysOf(curves[c]->x), keysOf(curves[c]->y), keysOf(curves[c]->z)};
    }
    rootMotion_ = {keysOf(walk.rootMotion.position.x), keysOf(walk.rootMotion.position.y),
                   keysOf(walk.rootMotion.position.z)};
    for (const char* side : {"Left", "Right"})
      for (const char* limb : {"Leg", "Arm"}) {
        // Completes names such as LeftUpperLeg, LeftLowerLeg, LeftFoot and RightUpperArm,
        // RightLowerArm, RightHand.
        const std::string_view end = std::string_view(limb) == "Leg" ? "Foot" : "Hand";
        limbs_.push_back({boneNamed(std::string(side) + "Upper" + limb),
                          boneNamed(std::string(side) + "Lower" + limb),
                          boneNamed(std::string(side) + std::string(end))});
      }
  }

  void frame(double playTime, double lastPlayTime) {
    const float time = clipTime(playTime), lastTime = clipTime(lastPlayTime);
    // Starting from rest keeps last frame's limb solves from piling up, and gives unkeyed position
    // axes their rest value.
    localPosition_ = restPosition_;
    localRotation_.assign(bones(), flat::kIdentity);
    for (const Track& t : tracks_) {
      Vec angles{0, 0, 0};
      Vec& position = localPosition_[t.bone];
      float* angle[] = {&angles.x, &angles.y, &angles.z};
      float* place[] = {&position.x, &position.y, &position.z};
      for (int axis = 0; axis < 3; ++axis) {
        if (!t.rotation[axis].empty()) *angle[axis] = evaluate(t.rotation[axis], time);
        if (!t.position[axis].empty()) *place[axis] = evaluate(t.position[axis], time);
      }
      localRotation_[t.bone] = flat::normalised(flat::euler(angles));
    }
    // The root moves before the compose, which places the parentless bone relative to it.
    moveRoot(time, lastTime);
    compose(0, bones());
    const Vec ahead = flat::rotate(rootRotation_, flat::kForward) * 0.3f;
    // Goal and hint are the composed end and middle joints moved 0.3 along the root's forward.
    // They are passed by value, because solve overwrites the arrays they come from.
    for (const Limb& limb : limbs_)
      solve(limb, position_[limb.end] + ahead, position_[limb.middle] + ahead, rotation_[limb.end]);
  }

  const Vec* positions() const { return position_.data(); }

 private:
  int bones() const { return static_cast<int>(parent_.size()); }

  // Parent first, each subtree a contiguous run of bones.
  void addBone(const engine::Node& node, int parent) {
    // Kept as an index because the recursive calls grow the vectors. The end is filled in once the
    // children are added: bone 2 with leaf children 3 and 4 gets end 5, one past its last
    // descendant.
    const int index = bones();
    parent_.push_back(parent);
    name_.push_back(node.name());
    const engine::Vec3 p = node.localPosition();
    restPosition_.push_back({p.x, p.y, p.z});
    subtreeEnd_.push_back(0);
    for (const engine::Node* child : node.children()) addBone(*child, index);
    subtreeEnd_[index] = bones();
    position_.resize(parent_.size());
    rotation_.resize(parent_.size());
  }
  int boneNamed(std::string_view name) const {
    for (int b = 0; b < bones(); ++b)
      if (name_[b] == name) return b;
    throw std::logic_error("the rig has no " + std::string(name));
  }

  float clipTime(double playTime) const {
    // The remainder is taken in double, before narrowing, so a long play time keeps its precision.
    // fmod keeps the sign of its first argument, hence the correction: with length 1, -0.25
    // becomes 0.75.
    const float t = static_cast<float>(std::fmod(playTime, static_cast<double>(length_)));
    return t < 0 ? t + length_ : t;
  }
  float rootMotion(int axis, float time) const {
    return rootMotion_[axis].empty() ? 0 : evaluate(rootMotion_[axis], time);
  }
  // The displacement since the last frame, a whole cycle added when the clip wrapped.
  void moveRoot(float time, float lastTime) {
    Vec step{0, 0, 0};
    float* axis[] = {&step.x, &step.y, &step.z};
    for (int a = 0; a < 3; ++a) {
      *axis[a] = rootMotion(a, time) - rootMotion(a, lastTime);
      // For a curve rising evenly from 0 to 2 over a clip of length 1, going from 0.9 to 0.1 gives
      // 0.2 - 1.8 = -1.6, and the added cycle makes it 0.4. One wrap at most is counted per frame.
      if (time < lastTime) *axis[a] += rootMotion(a, length_) - rootMotion(a, 0);
    }
    rootPosition_ = rootPosition_ + flat::rotate(rootRotation_, step);
  }

  // Recomputes world poses for bones [from, to). A parent outside the range must already be
  // current.
  void compose(int from, int to) {
    for (int b = from; b < to; ++b) {
      const int p = parent_[b];
      const Vec parentPosition = p < 0 ? rootPosition_ : position_[p];
      const Rot parentRotation = p < 0 ? rootRotation_ : rotation_[p];
      rotation_[b] = parentRotation * localRotation_[b];
      position_[b] = parentPosition + flat::rotate(parentRotation, localPosition_[b]);
    }
  }
  // Stores a world rotation as a local one and updates this bone only. Its descendants are stale
  // until the caller composes from bone + 1 to the subtree's end.
  void setRotation(int bone, Rot world) {
    const int p = parent_[bone];
    const Rot parentRotation = p < 0 ? rootRotation_ : rotation_[p];
    localRotation_[bone] = flat::normalised(flat::inverse(parentRotation) * world);
    rotation_[bone] = parentRotation * localRotation_[bone];
  }

  // Bends the middle joint towards the hint so the end reaches the goal, then
  // gives the end the goal's rotation, composing each moved subtree again.
  void solve(const Limb& limb, Vec goal, Vec hint, Rot goalRotation) {
    const Vec root = position_[limb.upper];
    const float upper = flat::length(position_[limb.middle] - root);
    const float lower = flat::length(position_[limb.end] - position_[limb.middle]);
    const Vec toGoal = goal - root;
    // A goal beyond the limb's length is cut to full stretch: with bones of 1 and 1 and a goal 2.5
    // away, reach is 2 and the cosine is 1, a straight limb.
    const float reach = std::fmin(flat::length(toGoal), upper + lower);
    const Vec axis = flat::unit(toGoal);
    const Vec toHint = hint - root;
    // Removing the part of the hint along the axis leaves the direction, square to it, in which
    // the joint bends.
    const Vec bend = flat::unit(toHint - axis * flat::dot(toHint, axis));
    // Law of cosines for the angle at the root: bones of 1 and 1 with reach 1 give 0.5, so the
    // knee lies 0.5 along the axis and about 0.87 along the bend. The clamp keeps the square root
    // below from going negative.
    const float cosine = std::fmax(
        -1.0f,
        std::fmin(1.0f, (upper * upper + reach * reach - lower * lower) / (2 * upper * reach)));
    const Vec knee = root + (axis * cosine + bend * std::sqrt(1 - cosine * cosine)) * upper;
    setRotation(limb.upper,
                flat::between(position_[limb.middle] - root, knee - root) * rotation_[limb.upper]);
    // Brings the middle and end joints up to date, since the next turn is measured from their new
    // positions.
    compose(limb.upper + 1, subtreeEnd_[limb.upper]);
    const Vec middle = position_[limb.middle];
    setRotation(limb.middle, flat::between(position_[limb.end] - middle, goal - middle) *
                                 rotation_[limb.middle]);
    compose(limb.middle + 1, subtreeEnd_[limb.middle]);
    // Set last, because composing the middle's subtree recomputes the end's rotation from its
    // local one.
    setRotation(limb.end, goalRotation);
    compose(limb.end + 1, subtreeEnd_[limb.end]);
  }

  std::vector<int> parent_, subtreeEnd_;
  std::vector<std::string> name_;
  // Local positions are relative to the parent bone; position_ holds world positions.
  std::vector<Vec> restPosition_, localPosition_, position_;
  std::vector<Rot> localRotation_, rotation_;
  std::vector<Track> tracks_;
  std::array<Keys, 3> rootMotion_;
  std::vector<Limb> limbs_;
  float length_ = 1;
  Vec rootPosition_{0, 0, 0};
  Rot rootRotation_ = flat::kIdentity;
};

void BM_FloorWalkingHumanoidFrame(benchmark::State& state) {
  FlatWalker walker;
  double time = 0;
  for (auto _ : state) {
    // The walker needs both times, as root motion is the difference between them.
    const double last = time;
    time += 1.0 / 60;
    walker.frame(time, last);
    benchmark::DoNotOptimize(walker.positions());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloorWalkingHumanoidFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
