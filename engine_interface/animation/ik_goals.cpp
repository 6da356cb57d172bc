/*
 * Keeps a goal for each hand and foot and a hint for each knee and elbow, and bends the limbs
 * toward them. A pass starts with capture, which overwrites all goals and hints from the current
 * pose; callers then change them through the returned references, and solve applies the result to
 * the bones.
 */
#include "engine_interface/animation/ik_goals.hpp"

#include <string>

#include "engine_interface/animation/two_bone_ik.hpp"

namespace engine {

namespace {
// The limbs in goal order; each limb's hint has the goal's index.
struct Limb {
  HumanBone upper, middle, end;
};
// The position in this table is the number that the goal and hint enums are cast to, so reordering
// it would move the wrong limb.
constexpr std::array<Limb, 4> kLimbs = {{
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
}};

// Guards the arrays of four against enum values cast from arbitrary numbers.
std::size_t checkedIndex(int index, const char* what) {
  if (index < 0 || index >= 4)
    raiseFault(std::string(what) + " " + std::to_string(index) + " outside 0 to 3");
  return static_cast<std::size_t>(index);
}
}  // namespace

void IkGoals::capture(const AnimatedPose& pose) {
  for (std::size_t i = 0; i < kLimbs.size(); ++i) {
    const Node* end = pose.bone(kLimbs[i].end).get();
    const Node* middle = pose.bone(kLimbs[i].middle).get();
    // Zero weights keep the last pass's goals from acting again unless they are set anew.
    goals_[i] = {end ? end->position() : Vec3(0, 0, 0), end ? end->rotation() : identity(), 0, 0};
    hints_[i] = {middle ? middle->position() : Vec3(0, 0, 0), 0};
  }
}

IkGoals::Goal& IkGoals::goal(AvatarIKGoal which) {
  return goals_[checkedIndex(static_cast<int>(which), "IK goal")];
}

IkGoals::Hint& IkGoals::hint(AvatarIKHint which) {
  return hints_[checkedIndex(static_cast<int>(which), "IK hint")];
}

void IkGoals::solve(const AnimatedPose& pose) const {
  for (std::size_t i = 0; i < kLimbs.size(); ++i) {
    const Goal& g = goals_[i];
    // Written as a negated comparison so that a NaN weight counts as none. A hint weight alone
    // does not start a solve.
    if (!(g.positionWeight > 0) && !(g.rotationWeight > 0)) continue;
    Node* upper = pose.bone(kLimbs[i].upper).get();
    Node* middle = pose.bone(kLimbs[i].middle).get();
    Node* end = pose.bone(kLimbs[i].end).get();
    if (!upper || !middle || !end) continue;
    solveTwoBoneIk(*upper, *middle, *end,
                   {g.position, g.rotation, clamp01(g.positionWeight), clamp01(g.rotationWeight),
                    hints_[i].position, clamp01(hints_[i].weight)});
  }
}

}  // namespace engine
