/*
 * Bends a three-joint chain by placing the middle joint with the law of cosines and turning first
 * the upper, then the middle bone to fit. The goal is first blended by the position weight, and
 * the bend plane comes from the hint or the current middle joint. The end's own rotation is
 * blended last, since turning its parents turns it too.
 */
#include "engine_interface/animation/two_bone_ik.hpp"

#include <cmath>

namespace engine {

namespace {
// The unit direction from the chain's axis toward `pole`, or a stable
// perpendicular when the pole lies on the axis.
Vec3 bendDirection(Vec3 axis, Vec3 pole, Vec3 fallback) {
  // Removes the part of the pole along the axis, which must be a unit vector for this to leave a
  // perpendicular.
  const Vec3 off = pole - axis * dot(pole, axis);
  if (sqrLength(off) > kNormalizeEpsilon * kNormalizeEpsilon) return normalized(off);
  const Vec3 alt = fallback - axis * dot(fallback, axis);
  if (sqrLength(alt) > kNormalizeEpsilon * kNormalizeEpsilon) return normalized(alt);
  return anyPerpendicular(axis);
}
}  // namespace

void solveTwoBoneIk(Node& upper, Node& middle, Node& end, const TwoBoneTarget& target) {
  const Vec3 a = upper.position(), b = middle.position(), c = end.position();
  const float upperLength = distance(a, b), lowerLength = distance(b, c);
  if (upperLength > kNormalizeEpsilon && lowerLength > kNormalizeEpsilon &&
      target.positionWeight > 0) {
    const Vec3 goal = lerp(c, target.position, target.positionWeight);
    const Vec3 toGoal = goal - a;
    const float reach = length(toGoal);
    // With the goal on the upper joint there is no direction to it, so the chain's current
    // direction serves.
    const Vec3 axis = reach > kNormalizeEpsilon ? toGoal / reach : normalized(c - a);
    const Vec3 pole = lerp(b, target.hint, target.hintWeight) - a;
    const Vec3 bend = bendDirection(axis, pole, b - a);
    // The angle at the upper joint between bone and axis. For bone lengths of 1 and 1, a reach of
    // 1 gives 0.5, or 60 degrees; a reach of 3 gives 1.5, clamped to 1, a straight chain.
    const float cosUpper =
        reach > kNormalizeEpsilon
            ? clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                        (2 * upperLength * reach),
                    -1.0f, 1.0f)
            : 0.0f;
    const float sinUpper = std::sqrt(std::max(0.0f, 1 - cosUpper * cosUpper));
    const Vec3 knee = a + (axis * cosUpper + bend * sinUpper) * upperLength;
    upper.setRotation(fromToRotation(b - a, knee - a) * upper.rotation());
    // Read again because turning the upper bone has carried the middle joint along; the old b
    // would aim the lower bone wrongly.
    const Vec3 bent = middle.position();
    middle.setRotation(fromToRotation(end.position() - bent, goal - bent) * middle.rotation());
  }
  // Stands outside the position block, so it also applies with a position weight of 0 or a bone of
  // no length.
  if (target.rotationWeight > 0)
    end.setRotation(slerp(end.rotation(), target.rotation, target.rotationWeight));
}

}  // namespace engine
