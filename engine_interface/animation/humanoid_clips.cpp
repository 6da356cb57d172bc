/*
 * Builds looping walk and idle clips from small tables of periodic functions. Each table row gives
 * one channel of one bone as a function of the cycle angle; the functions are sampled into Hermite
 * keys, and rows for the same bone are gathered into one track. Filling a clip replaces its
 * length, loop flag, tracks and root motion but leaves its events and its built-in name. Clips
 * that carry only a name are expanded by looking that name up, and an unknown name is reported to
 * the caller.
 */
#include "engine_interface/animation/humanoid_clips.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {
// Counts the intervals of a cycle; each curve gets one key more, 17, because both ends are stored.
constexpr int kKeysPerClip = 16;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Rotation values are in the units of the track's rotation curves, PositionY in those of its
// position curve.
enum class Channel { RotationX, RotationY, RotationZ, PositionY };

// One animated value of a bone as a function of the cycle angle w (0 to 2 pi).
struct Motion {
  HumanBone bone;
  Channel channel;
  // Must repeat after 2 pi, or the last key would differ from the first and the loop would jump.
  // It is also sampled slightly outside 0 to 2 pi for the slopes at the ends.
  float (*value)(float w);
};

// clang-format off
const Motion kWalk[] = {
    {HumanBone::Hips, Channel::PositionY, [](float w) { return 0.96f - 0.03f * std::cos(2 * w); }},
    {HumanBone::Hips, Channel::RotationY, [](float w) { return -5 * std::cos(w); }},
    {HumanBone::Spine, Channel::RotationY, [](float w) { return 3 * std::cos(w); }},
    {HumanBone::Chest, Channel::RotationY, [](float w) { return 3 * std::cos(w); }},
    {HumanBone::Head, Channel::RotationX, [](float w) { return 2 * std::sin(2 * w); }},
    {HumanBone::LeftUpperLeg, Channel::RotationX, [](float w) { return -25 * std::cos(w); }},
    {HumanBone::RightUpperLeg, Channel::RotationX, [](float w) { return 25 * std::cos(w); }},
    {HumanBone::LeftLowerLeg, Channel::RotationX, [](float w) { return 25 - 25 * std::sin(w); }},
    {HumanBone::RightLowerLeg, Channel::RotationX, [](float w) { return 25 + 25 * std::sin(w); }},
    // The feet turn back most of what the hip and knee turn them, staying near level.
    {HumanBone::LeftFoot, Channel::RotationX,
     [](float w) { return -0.7f * (25 - 25 * std::cos(w) - 25 * std::sin(w)); }},
    {HumanBone::RightFoot, Channel::RotationX,
     [](float w) { return -0.7f * (25 + 25 * std::cos(w) + 25 * std::sin(w)); }},
    {HumanBone::LeftUpperArm, Channel::RotationX, [](float w) { return 18 * std::cos(w); }},
    {HumanBone::RightUpperArm, Channel::RotationX, [](float w) { return -18 * std::cos(w); }},
    {HumanBone::LeftUpperArm, Channel::RotationZ, [](float) { return -6.0f; }},
    {HumanBone::RightUpperArm, Channel::RotationZ, [](float) { return 6.0f; }},
    {HumanBone::LeftLowerArm, Channel::RotationX, [](float w) { return -20 + 10 * std::cos(w); }},
    {HumanBone::RightLowerArm, Channel::RotationX, [](float w) { return -20 - 10 * std::cos(w); }},
};

// The constant leg angles cancel out: -1.5 at the hip, 3 at the knee and -1.5 at the foot add up
// to 0, so the feet stay level.
const Motion kIdle[] = {
    {HumanBone::Hips, Channel::PositionY, [](float w) { return 0.99f + 0.005f * std::cos(w); }},
    {HumanBone::Spine, Channel::RotationX, [](float w) { return 1.5f * std::sin(w); }},
    {HumanBone::Chest, Channel::RotationX, [](float w) { return std::sin(w); }},
    {HumanBone::Head, Channel::RotationY, [](float w) { return 3 * std::sin(w); }},
    {HumanBone::LeftUpperLeg, Channel::RotationX, [](float) { return -1.5f; }},
    {HumanBone::RightUpperLeg, Channel::RotationX, [](float) { return -1.5f; }},
    {HumanBone::LeftLowerLeg, Channel::RotationX, [](float) { return 3.0f; }},
    {HumanBone::RightLowerLeg, Channel::RotationX, [](float) { return 3.0f; }},
    {HumanBone::LeftFoot, Channel::RotationX, [](float) { return -1.5f; }},
    {HumanBone::RightFoot, Channel::RotationX, [](float) { return -1.5f; }},
    {HumanBone::LeftUpperArm, Channel::RotationZ, [](float w) { return -4 - std::sin(w); }},
    {HumanBone::RightUpperArm, Channel::RotationZ, [](float w) { return 4 + std::sin(w); }},
    {HumanBone::LeftLowerArm, Channel::RotationX, [](float) { return -8.0f; }},
    {HumanBone::RightLowerArm, Channel::RotationX, [](float) { return -8.0f; }},
};
// clang-format on

// Keys over one cycle with tangents from the function's slope.
Array<Keyframe> cycleKeys(float (*value)(float), float length) {
  std::vector<Keyframe> keys;
  // The slope is measured over a hundredth of a key step to either side of the key.
  const float step = kTau / kKeysPerClip, h = step * 0.01f;
  // The bound is inclusive, so the last key lies at w = 2 pi and time = length and closes the
  // loop.
  for (int i = 0; i <= kKeysPerClip; ++i) {
    const float w = step * static_cast<float>(i);
    // The central difference gives a slope per radian, while curve tangents are per second, so it
    // is scaled by the radians played per second: 2 pi for a 1 s clip, pi for a 2 s one.
    const float slope = (value(w + h) - value(w - h)) / (2 * h) * kTau / length;
    // Equal in and out tangents keep the curve smooth through the key.
    keys.push_back({length * static_cast<float>(i) / kKeysPerClip, value(w), slope, slope});
  }
  return Array<Keyframe>(std::move(keys));
}

// Gives a reference into the track, so that assigning to the result replaces that channel's keys.
Array<Keyframe>& channelOf(ClipTrack& track, Channel channel) {
  switch (channel) {
    case Channel::RotationX:
      return track.rotation.x;
    case Channel::RotationY:
      return track.rotation.y;
    case Channel::RotationZ:
      return track.rotation.z;
    case Channel::PositionY:
      break;
  }
  return track.position.y;
}

// The table size is deduced from the array, so a row can be added to a table without a change
// here.
template <std::size_t N>
void fill(Clip& clip, const Motion (&motions)[N], float length) {
  clip.length = length;
  clip.loop = true;
  std::vector<ClipTrack> tracks;
  for (const Motion& m : motions) {
    // A bone may have several rows, such as the walk's hips with PositionY and RotationY; they
    // must share one track. Two rows with the same bone and channel would leave only the later
    // one.
    auto it = std::find_if(tracks.begin(), tracks.end(),
                           [&](const ClipTrack& t) { return t.bone == m.bone; });
    // Inserting may move the vector's storage, so the iterator is taken afresh from insert.
    if (it == tracks.end()) it = tracks.insert(tracks.end(), ClipTrack{m.bone, "", {}, {}});
    channelOf(*it, m.channel) = cycleKeys(m.value, length);
  }
  clip.tracks = Array<ClipTrack>(std::move(tracks));
  // Clears whatever root motion the clip had, so a clip that needs some must set it after the
  // fill.
  clip.rootMotion = {};
}
}  // namespace

void makeHumanoidWalk(Clip& clip) {
  fill(clip, kWalk, 1.0f);
  // Has to follow fill, which resets root motion. The line's slope is 1.4 units per second over
  // the 1 s cycle, a steady speed without easing at the seam.
  clip.rootMotion.position.z = Curve::linear(0, 0, 1.0f, 1.4f);
}

void makeHumanoidIdle(Clip& clip) { fill(clip, kIdle, 2.0f); }

bool expandBuiltinClip(Clip& clip) {
  // Having nothing to expand counts as success, so callers may pass any clip and treat false as an
  // unknown name.
  if (clip.builtin.empty()) return true;
  if (clip.builtin == kHumanoidWalk)
    makeHumanoidWalk(clip);
  else if (clip.builtin == kHumanoidIdle)
    makeHumanoidIdle(clip);
  else
    return false;
  return true;
}

Clip& addBuiltinClip(Scene& scene, std::string assetName, const std::string& builtin) {
  Clip& clip = scene.addAsset<Clip>(std::move(assetName));
  // The name must be set first, because the expansion reads it from the clip.
  clip.builtin = builtin;
  if (!expandBuiltinClip(clip)) raiseFault("no built-in clip \"" + builtin + "\"");
  return clip;
}

}  // namespace engine
