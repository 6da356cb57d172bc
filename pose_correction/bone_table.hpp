// The bone table of the pose correction layer: its 53 entries, one per member
// of the nine body-part groups, in the order in which every pass visits them.
// Entry 0 (`root.Hips`) moves the hips in position; the other 52 turn a bone.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>

#include "engine_interface/animation/human_bone.hpp"
#include "humanoid/body_parts.hpp"

namespace pose_correction {

using humanoid::BodyPart;

struct BoneEntry {
  BodyPart part;
  std::size_t member;  // index within the part's group

  bool isHipsPosition() const { return part == BodyPart::Root; }
  bool isFinger() const { return part == BodyPart::LFingers || part == BodyPart::RFingers; }
  // The rig's bone that the binding looks up for this entry.
  engine::HumanBone bone() const;
  // The entry as the fixer's `body` names it, such as "upbody.UpperChest".
  std::string name() const;
};

inline constexpr std::size_t kBoneEntryCount = 53;
// Root, the upper body, head, arms and legs: the entries that blend drivers
// interpolate; the 30 finger entries follow them in the table.
inline constexpr std::size_t kBodyEntryCount = 23;

inline constexpr auto kBoneTable = [] {
  constexpr std::array<std::pair<BodyPart, std::size_t>, humanoid::kBodyPartCount> kParts = {{
      {BodyPart::Root, humanoid::RootGroup<int>::kSize},
      {BodyPart::Upbody, humanoid::UpbodyGroup<int>::kSize},
      {BodyPart::Headx, humanoid::HeadGroup<int>::kSize},
      {BodyPart::LArmx, humanoid::ArmGroup<int>::kSize},
      {BodyPart::RArmx, humanoid::ArmGroup<int>::kSize},
      {BodyPart::LLegx, humanoid::LegGroup<int>::kSize},
      {BodyPart::RLegx, humanoid::LegGroup<int>::kSize},
      {BodyPart::LFingers, humanoid::FingersGroup<int>::kSize},
      {BodyPart::RFingers, humanoid::FingersGroup<int>::kSize},
  }};
  std::array<BoneEntry, kBoneEntryCount> table{};
  std::size_t row = 0;
  for (const auto& [part, size] : kParts)
    for (std::size_t member = 0; member < size; ++member) table[row++] = {part, member};
  return table;
}();

inline constexpr std::span<const BoneEntry> kBodyEntries{kBoneTable.data(), kBodyEntryCount};

// `count` members of a part from member `first`.
struct PartMembers {
  BodyPart part;
  std::size_t first;
  std::size_t count;
};

// The entries of the ranges, in order; N is their total count.
template <std::size_t N>
constexpr std::array<BoneEntry, N> entriesOf(std::initializer_list<PartMembers> ranges) {
  std::array<BoneEntry, N> entries{};
  std::size_t row = 0;
  for (const PartMembers& r : ranges)
    for (std::size_t m = r.first; m < r.first + r.count; ++m) entries.at(row++) = {r.part, m};
  if (row != N) throw "entry count differs from the ranges";
  return entries;
}

}  // namespace pose_correction
