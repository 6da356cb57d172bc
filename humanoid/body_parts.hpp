// The body-part groups of the pose correction layer, each a holder template
// over its member type with the members in their fixed order, and the
// humanoid bones that each group's members stand for (left and right groups
// share a template and differ in their bones).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine_interface/animation/human_bone.hpp"
#include "humanoid/named_members.hpp"

namespace humanoid {

// NamedMembers takes the group itself as its first argument and reaches the data through kNames
// and members(), which supply indexed access, fill and registration. Entry i of both tables must
// be the same member. If the two orders differ, at(i) reads one member while reflection registers
// it under another's name.
template <class T>
struct RootGroup : NamedMembers<RootGroup<T>, T, 1> {
  // The braces value-initialise T, so a float starts at 0 and a bool at false instead of holding
  // garbage.
  T Hips{};
  static constexpr std::array<std::string_view, 1> kNames = {"Hips"};
  // Returns a reference to a function-local static, so each T has a single table, built on the
  // first call and valid from then on.
  static const std::array<T RootGroup::*, 1>& members() {
    static const std::array<T RootGroup::*, 1> m = {&RootGroup::Hips};
    return m;
  }
  // The qualifier is needed: the base class depends on T, so a bare reflectMembers(t) would not be
  // looked up there.
  static void reflect(engine::TypeBuilder<RootGroup>& t) { RootGroup::reflectMembers(t); }
};

// Hips is a member here and in RootGroup too. They are separate values, so setting one leaves the
// other as it was.
template <class T>
struct UpbodyGroup : NamedMembers<UpbodyGroup<T>, T, 4> {
  T Hips{}, Spine{}, Chest{}, UpperChest{};
  static constexpr std::array<std::string_view, 4> kNames = {"Hips", "Spine", "Chest",
                                                             "UpperChest"};
  static const std::array<T UpbodyGroup::*, 4>& members() {
    using G = UpbodyGroup;
    // Position decides the index: at(2) gives Chest, and at(4) raises a fault because the size is
    // 4.
    static const std::array<T G::*, 4> m = {&G::Hips, &G::Spine, &G::Chest, &G::UpperChest};
    return m;
  }
  static void reflect(engine::TypeBuilder<UpbodyGroup>& t) { UpbodyGroup::reflectMembers(t); }
};

template <class T>
struct HeadGroup : NamedMembers<HeadGroup<T>, T, 2> {
  T Neck{}, Head{};
  static constexpr std::array<std::string_view, 2> kNames = {"Neck", "Head"};
  static const std::array<T HeadGroup::*, 2>& members() {
    static const std::array<T HeadGroup::*, 2> m = {&HeadGroup::Neck, &HeadGroup::Head};
    return m;
  }
  static void reflect(engine::TypeBuilder<HeadGroup>& t) { HeadGroup::reflectMembers(t); }
};

// `LArmx` and `RArmx`.
template <class T>
struct ArmGroup : NamedMembers<ArmGroup<T>, T, 4> {
  T Shoulder{}, UpperArm{}, LowerArm{}, Hand{};
  static constexpr std::array<std::string_view, 4> kNames = {"Shoulder", "UpperArm", "LowerArm",
                                                             "Hand"};
  // One instance covers one side of the body. Left and right share this table, so the same index
  // means the same joint on both: at(2) is LowerArm for either arm.
  static const std::array<T ArmGroup::*, 4>& members() {
    using G = ArmGroup;
    static const std::array<T G::*, 4> m = {&G::Shoulder, &G::UpperArm, &G::LowerArm, &G::Hand};
    return m;
  }
  static void reflect(engine::TypeBuilder<ArmGroup>& t) { ArmGroup::reflectMembers(t); }
};

// `LLegx` and `RLegx`; `FootTip` is the toes.
template <class T>
struct LegGroup : NamedMembers<LegGroup<T>, T, 4> {
  T UpperLeg{}, LowerLeg{}, Foot{}, FootTip{};
  static constexpr std::array<std::string_view, 4> kNames = {"UpperLeg", "LowerLeg", "Foot",
                                                             "FootTip"};
  static const std::array<T LegGroup::*, 4>& members() {
    using G = LegGroup;
    static const std::array<T G::*, 4> m = {&G::UpperLeg, &G::LowerLeg, &G::Foot, &G::FootTip};
    return m;
  }
  static void reflect(engine::TypeBuilder<LegGroup>& t) { LegGroup::reflectMembers(t); }
};

// `LFingers` and `RFingers`: 1 proximal, 2 intermediate, 3 distal.
template <class T>
struct FingersGroup : NamedMembers<FingersGroup<T>, T, 15> {
  T Thumb1{}, Thumb2{}, Thumb3{}, Index1{}, Index2{}, Index3{}, Middle1{}, Middle2{}, Middle3{},
      Ring1{}, Ring2{}, Ring3{}, Little1{}, Little2{}, Little3{};
  // Five fingers with three joints each, so joint j (1 to 3) of finger f (0 for the thumb) sits at
  // 3 * f + j - 1. Ring2 has f = 3 and j = 2, which gives index 10.
  static constexpr std::array<std::string_view, 15> kNames = {
      "Thumb1",  "Thumb2", "Thumb3", "Index1", "Index2",  "Index3",  "Middle1", "Middle2",
      "Middle3", "Ring1",  "Ring2",  "Ring3",  "Little1", "Little2", "Little3"};
  static const std::array<T FingersGroup::*, 15>& members() {
    using G = FingersGroup;
    // Keep exactly 15 entries. A shorter list still compiles, but the rest become null member
    // pointers, and following one through at() or fill() is undefined behaviour.
    static const std::array<T G::*, 15> m = {&G::Thumb1,  &G::Thumb2,  &G::Thumb3,  &G::Index1,
                                             &G::Index2,  &G::Index3,  &G::Middle1, &G::Middle2,
                                             &G::Middle3, &G::Ring1,   &G::Ring2,   &G::Ring3,
                                             &G::Little1, &G::Little2, &G::Little3};
    return m;
  }
  static void reflect(engine::TypeBuilder<FingersGroup>& t) { FingersGroup::reflectMembers(t); }
};

// Values run from 0 without gaps, and each left part comes directly before its right counterpart.
enum class BodyPart { Root, Upbody, Headx, LArmx, RArmx, LLegx, RLegx, LFingers, RFingers };
// Written by hand: RFingers is 8, so the count is 9. Adding a part means raising this too.
inline constexpr std::size_t kBodyPartCount = 9;

std::string_view bodyPartName(BodyPart part);
// The humanoid bones of the group's members, in member order.
std::span<const engine::HumanBone> bodyPartBones(BodyPart part);

}  // namespace humanoid
