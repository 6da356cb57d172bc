/*
 * Registers the clip types for reflection and answers what a clip holds at a given moment: a
 * curve's value per axis, an event's argument and the clip time for a playing time.
 */
#include "engine_interface/animation/clip.hpp"

#include <cmath>

namespace engine {

void CurveXYZ::reflect(TypeBuilder<CurveXYZ>& t) {
  t.field("x", &CurveXYZ::x).field("y", &CurveXYZ::y).field("z", &CurveXYZ::z);
}

// The axes are independent, so a curve with keys only on y changes y and leaves x and z at `rest`.
Vec3 CurveXYZ::evaluate(float time, Vec3 rest) const {
  auto axis = [time](const Array<Keyframe>& keys, float fallback) {
    return keys.empty() ? fallback : evaluateKeys(keys, time);
  };
  return {axis(x, rest.x), axis(y, rest.y), axis(z, rest.z)};
}

void ClipTrack::reflect(TypeBuilder<ClipTrack>& t) {
  t.field("bone", &ClipTrack::bone)
      .field("path", &ClipTrack::path)
      .field("rotation", &ClipTrack::rotation)
      .field("position", &ClipTrack::position);
}

void ClipRootMotion::reflect(TypeBuilder<ClipRootMotion>& t) {
  t.field("position", &ClipRootMotion::position).field("turn", &ClipRootMotion::turn);
}

void ClipEvent::reflect(TypeBuilder<ClipEvent>& t) {
  t.field("time", &ClipEvent::time, finiteOnly())
      .field("method", &ClipEvent::method)
      .field("floatArg", &ClipEvent::floatArg)
      .field("intArg", &ClipEvent::intArg)
      .field("stringArg", &ClipEvent::stringArg);
}

MethodArg ClipEvent::argumentFor(ArgKind kind) const {
  switch (kind) {
    case ArgKind::Float:
      return floatArg;
    case ArgKind::Int:
      return intArg;
    case ArgKind::String:
      return stringArg;
    case ArgKind::None:
      break;
  }
  // Reached for a method without an argument, which gets an empty one.
  return {};
}

void Clip::reflect(TypeBuilder<Clip>& t) {
  t.field("length", &Clip::length, finiteOnly())
      .field("loop", &Clip::loop)
      .field("tracks", &Clip::tracks)
      .field("rootMotion", &Clip::rootMotion)
      .field("events", &Clip::events)
      .field("builtin", &Clip::builtin);
}

float Clip::clipTime(double playTime) const {
  // Written as a negation so that a NaN length is turned away along with zero and negative ones.
  if (!(length > 0) || !std::isfinite(playTime)) return 0.0f;
  // The remainder is taken in double before narrowing to float, which keeps precision after long
  // play. For a 2 second clip, 7.5 becomes 1.5 when looping and 2 otherwise.
  if (loop)
    return repeat(static_cast<float>(std::fmod(playTime, static_cast<double>(length))), length);
  return clamp(static_cast<float>(playTime), 0.0f, length);
}

}  // namespace engine
