// Animation clips (asset kind "clip"): keyframed local poses of nodes, the
// root's motion and timed events.
//
// Curves are kept inline as keyframe arrays, evaluated like curve assets. A
// track names its node by `path` (below the character's node) or, when `path`
// is empty, by humanoid bone. Rotation curves give local Euler angles in
// degrees; an axis without keys keeps the node's rest value, and so does a
// position axis without keys.
#pragma once

#include <string>

#include "engine_interface/animation/curve.hpp"
#include "engine_interface/animation/human_bone.hpp"
#include "engine_interface/core/array.hpp"
#include "engine_interface/core/asset.hpp"
#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/reflect.hpp"

namespace engine {

struct CurveXYZ {
  Array<Keyframe> x, y, z;

  static void reflect(TypeBuilder<CurveXYZ>& t);
  bool empty() const { return x.empty() && y.empty() && z.empty(); }
  // Each axis without keys takes `rest`'s component.
  Vec3 evaluate(float time, Vec3 rest) const;
};

struct ClipTrack {
  HumanBone bone = HumanBone::Hips;
  std::string path;
  CurveXYZ rotation;  // local Euler angles, degrees
  CurveXYZ position;  // local position

  static void reflect(TypeBuilder<ClipTrack>& t);
};

// Where the root has moved since the clip's start: a displacement in the
// character's local space at the start (before its scale), and a turn in
// degrees about its up axis.
struct ClipRootMotion {
  CurveXYZ position;
  Array<Keyframe> turn;

  static void reflect(TypeBuilder<ClipRootMotion>& t);
  bool empty() const { return position.empty() && turn.empty(); }
};

// Calls the named public method of the components on the animated node; the
// argument handed over is the one of the kind the method takes.
struct ClipEvent {
  float time = 0;
  std::string method;
  float floatArg = 0;
  int intArg = 0;
  std::string stringArg;

  static void reflect(TypeBuilder<ClipEvent>& t);
  MethodArg argumentFor(ArgKind kind) const;
};

class Clip : public Asset {
 public:
  float length = 1;  // seconds
  bool loop = true;
  Array<ClipTrack> tracks;
  ClipRootMotion rootMotion;
  Array<ClipEvent> events;
  // Names a clip made in code ("humanoidWalk", "humanoidIdle") whose length,
  // loop flag, tracks and root motion replace the stored ones on first use.
  std::string builtin;

  static void reflect(TypeBuilder<Clip>& t);
  static const AssetKind& kind() { return assetKind<Clip>("clip"); }

  // The clip time shown at an unbounded playing time: wrapped into the clip
  // when it loops, held at its ends otherwise.
  float clipTime(double playTime) const;
};

}  // namespace engine
