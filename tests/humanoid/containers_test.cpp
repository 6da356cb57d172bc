/*
 * Checks the tables that the humanoid code indexes by slot, body part or clip time. Holder types
 * are compared through their registered field names, because those names and their order must
 * agree with the slot and bone enumerations. The body-part test gathers the bones of all groups
 * and counts them, and the last test covers the fraction taken from a normalized time.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "humanoid/body_parts.hpp"
#include "humanoid/bones.hpp"
#include "humanoid/clip_time.hpp"
#include "humanoid/per_slot.hpp"

namespace humanoid {
namespace {

std::vector<std::string> fieldNames(const engine::HolderInfo& info) {
  std::vector<std::string> names;
  for (const engine::FieldInfo& f : info.fields) names.push_back(f.name);
  return names;
}

TEST(PerSlotTest, MembersAreRegisteredUnderTheSlotNamesAndReachableBySlot) {
  const std::vector<std::string> slotNames = {
      "Root",          "Hips",          "Spine",         "Chest",         "UpperChest",
      "Neck",          "Head",          "LeftShoulder",  "LeftUpperArm",  "LeftLowerArm",
      "LeftHand",      "RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand",
      "LeftUpperLeg",  "LeftLowerLeg",  "LeftFoot",      "LeftFootEnd",   "RightUpperLeg",
      "RightLowerLeg", "RightFoot",     "RightFootEnd"};
  EXPECT_EQ(fieldNames(engine::holderInfo<PerSlot<bool>>()), slotNames);

  const auto bones = fieldNames(engine::holderInfo<Bones>());
  // The count equals that of the slot names, but Set stands first where the per-slot holders have
  // Root, which leaves 22 bone fields.
  ASSERT_EQ(bones.size(), 23u);
  EXPECT_EQ(bones.front(), "Set");
  EXPECT_EQ(bones[1], "Hips");
  EXPECT_EQ(bones.back(), "RightFootEnd");

  PerSlot<float> weights;
  weights.fill(1);
  // Written through the slot index and read through the named member: both must reach the same
  // storage.
  weights[BoneSlot::RightLowerLeg] = 0.5f;
  EXPECT_EQ(weights.RightLowerLeg, 0.5f);
  EXPECT_EQ(weights.Root, 1.0f);

  PerSlotFromHips<int> fromHips;
  fromHips[BoneSlot::Hips] = 3;
  EXPECT_EQ(fromHips.Hips, 3);
  EXPECT_FALSE(PerSlotFromHips<int>::has(BoneSlot::Root));
  // A holder that starts at the hips has no Root member, so indexing it faults instead of reaching
  // a neighbour.
  EXPECT_THROW(fromHips[BoneSlot::Root], engine::Fault);
}

TEST(BodyPartsTest, GroupsCoverFiftyTwoBonesWithTheHipsTwice) {
  std::vector<engine::HumanBone> entries;
  for (std::size_t p = 0; p < kBodyPartCount; ++p)
    for (engine::HumanBone b : bodyPartBones(static_cast<BodyPart>(p))) entries.push_back(b);
  // One bone is listed in two groups, so 53 entries make 52 distinct bones. A set drops the
  // repeat, and a second accidental repeat would lower its size to 51.
  EXPECT_EQ(entries.size(), 53u);
  EXPECT_EQ(std::set<engine::HumanBone>(entries.begin(), entries.end()).size(), 52u);
  EXPECT_EQ(bodyPartBones(BodyPart::LLegx).back(), engine::HumanBone::LeftToes);
  EXPECT_EQ(bodyPartBones(BodyPart::RFingers).front(), engine::HumanBone::RightThumbProximal);
  EXPECT_EQ(bodyPartBones(BodyPart::RFingers).back(), engine::HumanBone::RightLittleDistal);
  EXPECT_EQ(fieldNames(engine::holderInfo<LegGroup<bool>>()),
            (std::vector<std::string>{"UpperLeg", "LowerLeg", "Foot", "FootTip"}));
  // The finger holder needs one field for each bone of its group, so the two sizes must change
  // together.
  EXPECT_EQ(fieldNames(engine::holderInfo<FingersGroup<bool>>()).size(),
            bodyPartBones(BodyPart::LFingers).size());
}

TEST(ClipTimeTest, FractionKeepsTheSignOfTheNormalizedTime) {
  // The whole part is dropped toward zero: -1.25 gives -0.25, where rounding down would give 0.75.
  // A time of exactly 3 gives 0, not 1.
  const std::pair<float, float> cases[] = {
      {2.75f, 0.75f}, {3.0f, 0.0f}, {-1.25f, -0.25f}, {0.5f, 0.5f}};
  for (auto [raw, fraction] : cases) EXPECT_FLOAT_EQ(normalizedClipTime(raw), fraction) << raw;
}

}  // namespace
}  // namespace humanoid
