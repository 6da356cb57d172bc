// Per-slot containers: one member of type T per bone slot, declared under the
// slot's name (so scene files and the configuration panel address them as
// `curve.show.Hips`), indexable by slot for loops. `PerSlot` has all 23 slots;
// `PerSlotFromHips` starts at Hips. A container with members of its own
// derives from one and registers them around `reflectMembers`.
#pragma once

#include <array>
#include <string>

#include "humanoid/bone_slot.hpp"
#include "humanoid/named_members.hpp"

namespace humanoid {

// Adds access by slot to the access by index in NamedMembers. A slot is turned into an index by
// subtracting First, and at() then checks that index against N. N has to be the number of slots
// from First to the last one: 23 from Root, 22 from Hips.
template <class Derived, class T, BoneSlot First, std::size_t N>
class SlotContainer : public NamedMembers<Derived, T, N> {
 public:
  using NamedMembers<Derived, T, N>::at;
  static constexpr BoneSlot kFirstSlot = First;

  // Tests the lower end only, because a container runs through to RightFootEnd. A value beyond the
  // last slot passes here and is caught by the range check in at().
  static constexpr bool has(BoneSlot slot) { return slotIndex(slot) >= slotIndex(First); }
  T& operator[](BoneSlot slot) { return at(offset(slot)); }
  const T& operator[](BoneSlot slot) const { return at(offset(slot)); }

 private:
  // With First = Hips (1), Neck (5) maps to index 4. Root (0) has to be refused before the
  // subtraction: 0 - 1 wraps to a huge unsigned number, and at() would then report a meaningless
  // member index instead of the slot's name.
  static std::size_t offset(BoneSlot slot) {
    if (!has(slot))
      engine::raiseFault("slot " + std::string(boneSlotName(slot)) +
                         " is not in a container from " + std::string(boneSlotName(First)));
    return slotIndex(slot) - slotIndex(First);
  }
};

// Starts at Root, so a slot's enum value is also its member index.
template <class T>
struct PerSlot : SlotContainer<PerSlot<T>, T, BoneSlot::Root, kBoneSlotCount> {
  T Root{}, Hips{}, Spine{}, Chest{}, UpperChest{}, Neck{}, Head{}, LeftShoulder{}, LeftUpperArm{},
      LeftLowerArm{}, LeftHand{}, RightShoulder{}, RightUpperArm{}, RightLowerArm{}, RightHand{},
      LeftUpperLeg{}, LeftLowerLeg{}, LeftFoot{}, LeftFootEnd{}, RightUpperLeg{}, RightLowerLeg{},
      RightFoot{}, RightFootEnd{};

  // Taken from the slot table, so the registered names can't drift from the enum's names. The
  // members themselves are listed by hand.
  static constexpr auto kNames = kBoneSlotNames;
  static const std::array<T PerSlot::*, kBoneSlotCount>& members() {
    // Entry i must be the member for slot value i, for instance LeftFootEnd at 18. The types are
    // all alike, so the compiler won't notice two swapped entries, and operator[] would then
    // return another bone's value.
    static const std::array<T PerSlot::*, kBoneSlotCount> m = {
        &PerSlot::Root,          &PerSlot::Hips,          &PerSlot::Spine,
        &PerSlot::Chest,         &PerSlot::UpperChest,    &PerSlot::Neck,
        &PerSlot::Head,          &PerSlot::LeftShoulder,  &PerSlot::LeftUpperArm,
        &PerSlot::LeftLowerArm,  &PerSlot::LeftHand,      &PerSlot::RightShoulder,
        &PerSlot::RightUpperArm, &PerSlot::RightLowerArm, &PerSlot::RightHand,
        &PerSlot::LeftUpperLeg,  &PerSlot::LeftLowerLeg,  &PerSlot::LeftFoot,
        &PerSlot::LeftFootEnd,   &PerSlot::RightUpperLeg, &PerSlot::RightLowerLeg,
        &PerSlot::RightFoot,     &PerSlot::RightFootEnd,
    };
    return m;
  }
  static void reflect(engine::TypeBuilder<PerSlot>& t) { PerSlot::reflectMembers(t); }
};

// One less than the full set because Root alone is dropped.
inline constexpr std::size_t kSlotsFromHips = kBoneSlotCount - 1;

// Has no Root, so indexing with BoneSlot::Root raises a fault. A struct derived from this one,
// such as Bones, can still pass its own builder to reflectMembers, which converts the member
// pointers to the derived type.
template <class T>
struct PerSlotFromHips : SlotContainer<PerSlotFromHips<T>, T, BoneSlot::Hips, kSlotsFromHips> {
  T Hips{}, Spine{}, Chest{}, UpperChest{}, Neck{}, Head{}, LeftShoulder{}, LeftUpperArm{},
      LeftLowerArm{}, LeftHand{}, RightShoulder{}, RightUpperArm{}, RightLowerArm{}, RightHand{},
      LeftUpperLeg{}, LeftLowerLeg{}, LeftFoot{}, LeftFootEnd{}, RightUpperLeg{}, RightLowerLeg{},
      RightFoot{}, RightFootEnd{};

  // Shifts the slot names down by one: entry 0 is "Hips" (slot 1) and entry 21 is "RightFootEnd"
  // (slot 22).
  static constexpr auto kNames = [] {
    std::array<std::string_view, kSlotsFromHips> names{};
    for (std::size_t i = 0; i < kSlotsFromHips; ++i) names[i] = kBoneSlotNames[i + 1];
    return names;
  }();
  static const std::array<T PerSlotFromHips::*, kSlotsFromHips>& members() {
    using S = PerSlotFromHips;
    // Follows the same shift as kNames, so each pointer sits one place lower than in PerSlot.
    static const std::array<T S::*, kSlotsFromHips> m = {
        &S::Hips,          &S::Spine,        &S::Chest,         &S::UpperChest,
        &S::Neck,          &S::Head,         &S::LeftShoulder,  &S::LeftUpperArm,
        &S::LeftLowerArm,  &S::LeftHand,     &S::RightShoulder, &S::RightUpperArm,
        &S::RightLowerArm, &S::RightHand,    &S::LeftUpperLeg,  &S::LeftLowerLeg,
        &S::LeftFoot,      &S::LeftFootEnd,  &S::RightUpperLeg, &S::RightLowerLeg,
        &S::RightFoot,     &S::RightFootEnd,
    };
    return m;
  }
  static void reflect(engine::TypeBuilder<PerSlotFromHips>& t) {
    PerSlotFromHips::reflectMembers(t);
  }
};

}  // namespace humanoid
