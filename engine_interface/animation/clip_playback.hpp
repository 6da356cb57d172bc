// What a clip does over a span of playing time: the events it crosses and the
// root motion it makes. Playing times are unbounded seconds; a looping clip
// repeats, any other holds at its ends.
#pragma once

#include <vector>

#include "engine_interface/animation/clip.hpp"
#include "engine_interface/core/maths.hpp"

namespace engine {

class Node;

// A span of a looping clip counts at most this many loops; faster playback
// drops the rest of its events and root motion.
inline constexpr int kMaxLoopsPerSpan = 64;

// Events with from <= time < to in each loop crossed, in time order. The end
// of the clip counts when a span reaches it. A span that does not move
// forward crosses nothing.
std::vector<ClipEvent> eventsCrossed(const Clip& clip, double from, double to);

// A move and turn in the character's frame at the start of the span.
struct RootMotion {
  Vec3 position{0, 0, 0};
  float turn = 0;  // degrees about the character's up axis

  // This motion followed by `next`.
  RootMotion then(const RootMotion& next) const;
  RootMotion inverse() const;
};

// A backward span gives the inverse of the forward one.
RootMotion rootMotionBetween(const Clip& clip, double from, double to);

// Moves the character by the motion, which is scaled with the character.
void moveByRootMotion(Node& character, const RootMotion& motion);

}  // namespace engine
