/*
 * Works out what happens between two unbounded playing times of a clip: which events are crossed
 * and how far the root moves. Both cut the span into pieces that each lie within one loop, then
 * collect events or chain motions piece by piece. The motion found can finally be applied to a
 * character's node.
 */
#include "engine_interface/animation/clip_playback.hpp"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/node.hpp"

namespace engine {

namespace {
Quat yaw(float degrees) { return angleAxis(degrees, Vec3(0, 1, 0)); }

// Calls `span(a, b, reachesEnd)` with clip times for each piece of the span
// that lies in one loop (a single piece for a clip that does not loop).
template <class F>
void forEachLoopPiece(const Clip& clip, double from, double to, F&& span) {
  // Callers ensure a length above zero, as the looping branch divides by it.
  const double length = clip.length;
  if (!clip.loop) {
    const double a = std::clamp(from, 0.0, length), b = std::clamp(to, 0.0, length);
    span(a, b, to >= length && from < length);
    return;
  }
  // With a length of 2, the span 3.5 to 6.5 gives the pieces 1.5 to 2, 0 to 2 and 0 to 0.5, the
  // first two reaching the end. Whatever lies beyond kMaxLoopsPerSpan pieces is left out.
  double start = std::floor(from / length) * length;
  for (int n = 0; n < kMaxLoopsPerSpan && start < to; ++n, start += length) {
    const double a = std::max(from, start) - start;
    const double b = std::min(to, start + length) - start;
    span(a, b, to >= start + length);
  }
}

RootMotion pieceMotion(const Clip& clip, double a, double b) {
  const ClipRootMotion& rm = clip.rootMotion;
  const Vec3 zero(0, 0, 0);
  const float ta = static_cast<float>(a), tb = static_cast<float>(b);
  const float turnA = rm.turn.empty() ? 0.0f : evaluateKeys(rm.turn, ta);
  const float turnB = rm.turn.empty() ? 0.0f : evaluateKeys(rm.turn, tb);
  const Vec3 moved = rm.position.evaluate(tb, zero) - rm.position.evaluate(ta, zero);
  // The curves measure from the clip's start, so the difference is turned back by the turn at `a`
  // to express it in the facing the piece begins with, as `then` expects.
  return {rotate(engine::inverse(yaw(turnA)), moved), turnB - turnA};
}
}  // namespace

std::vector<ClipEvent> eventsCrossed(const Clip& clip, double from, double to) {
  std::vector<ClipEvent> crossed;
  if (!(to > from) || clip.events.empty() || !(clip.length > 0)) return crossed;
  // An event at a time that is not finite is never crossed; leaving it out
  // keeps the sort's order strict.
  std::vector<const ClipEvent*> byTime;
  for (const ClipEvent& e : clip.events)
    if (std::isfinite(e.time)) byTime.push_back(&e);
  std::stable_sort(byTime.begin(), byTime.end(),
                   [](const ClipEvent* x, const ClipEvent* y) { return x->time < y->time; });
  const double length = clip.length;
  forEachLoopPiece(clip, from, to, [&](double a, double b, bool reachesEnd) {
    for (const ClipEvent* e : byTime) {
      const double t = e->time;
      // Pieces include their start but not their end, so an event on the border of two frames
      // fires once. One exactly at the clip's length would fall in no piece, hence the extra test.
      if ((a <= t && t < b) || (reachesEnd && t == length && a < length)) crossed.push_back(*e);
    }
  });
  return crossed;
}

RootMotion RootMotion::then(const RootMotion& next) const {
  return {position + rotate(yaw(turn), next.position), turn + next.turn};
}

// Chaining a motion with its inverse gives no displacement and no turn.
RootMotion RootMotion::inverse() const { return {-rotate(yaw(-turn), position), -turn}; }

RootMotion rootMotionBetween(const Clip& clip, double from, double to) {
  if (clip.rootMotion.empty() || !(clip.length > 0) || !std::isfinite(from) || !std::isfinite(to) ||
      from == to)
    return {};
  // Backward play is the forward motion undone; the swapped call has `from` below `to`, so it
  // recurses only once.
  if (to < from) return rootMotionBetween(clip, to, from).inverse();
  RootMotion total;
  forEachLoopPiece(clip, from, to,
                   [&](double a, double b, bool) { total = total.then(pieceMotion(clip, a, b)); });
  return total;
}

void moveByRootMotion(Node& character, const RootMotion& motion) {
  // Both arguments are computed before the node changes, so the displacement uses the facing from
  // before the turn.
  character.setPositionAndRotation(
      character.position() + character.transformVector(motion.position),
      character.rotation() * yaw(motion.turn));
}

}  // namespace engine
