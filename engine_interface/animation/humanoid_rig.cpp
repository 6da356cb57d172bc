/*
 * Builds the bone nodes of a humanoid character from a table of rest offsets. The table joins the
 * fixed body bones with fingers generated for both hands, and one pass over it creates a node for
 * each wanted bone. Bones switched off by the options get no node; their offset is handed down to
 * their children, which keep their rest positions. The pass looks parents up among the bones
 * already handled, so it relies on the table listing them first. The component runs this once on
 * waking, then rebinds the animators on its node.
 */
#include "engine_interface/animation/humanoid_rig.hpp"

#include <array>
#include <optional>

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/animation/human_bone.hpp"
#include "engine_interface/core/scene.hpp"

namespace engine {

namespace {
// Groups that the options can leave out; Core bones are built whatever the options say.
enum class Part { Core, UpperChest, Toes, Fingers };

// The parent is the one in the full rig. It may be left out of a given build, which the builder
// sorts out.
struct RigBone {
  HumanBone bone;
  std::optional<HumanBone> parent;  // none: the character's node
  Vec3 offset;                      // rest position in the parent's space
  Part part;
};

using B = HumanBone;

// The left side is -X. Parents come before their children.
// clang-format off
const RigBone kCoreBones[] = {
    {B::Hips, std::nullopt, {0, 1.0f, 0}, Part::Core},
    {B::LeftUpperLeg, B::Hips, {-0.09f, -0.06f, 0}, Part::Core},
    {B::RightUpperLeg, B::Hips, {0.09f, -0.06f, 0}, Part::Core},
    {B::LeftLowerLeg, B::LeftUpperLeg, {0, -0.43f, 0}, Part::Core},
    {B::RightLowerLeg, B::RightUpperLeg, {0, -0.43f, 0}, Part::Core},
    {B::LeftFoot, B::LeftLowerLeg, {0, -0.43f, 0}, Part::Core},
    {B::RightFoot, B::RightLowerLeg, {0, -0.43f, 0}, Part::Core},
    {B::LeftToes, B::LeftFoot, {0, -0.06f, 0.12f}, Part::Toes},
    {B::RightToes, B::RightFoot, {0, -0.06f, 0.12f}, Part::Toes},
    {B::Spine, B::Hips, {0, 0.1f, 0}, Part::Core},
    {B::Chest, B::Spine, {0, 0.12f, 0}, Part::Core},
    {B::UpperChest, B::Chest, {0, 0.12f, 0}, Part::UpperChest},
    {B::Neck, B::UpperChest, {0, 0.14f, 0}, Part::Core},
    {B::Head, B::Neck, {0, 0.1f, 0}, Part::Core},
    {B::LeftEye, B::Head, {-0.03f, 0.06f, 0.08f}, Part::Core},
    {B::RightEye, B::Head, {0.03f, 0.06f, 0.08f}, Part::Core},
    {B::Jaw, B::Head, {0, -0.02f, 0.04f}, Part::Core},
    {B::LeftShoulder, B::UpperChest, {-0.03f, 0.1f, 0}, Part::Core},
    {B::RightShoulder, B::UpperChest, {0.03f, 0.1f, 0}, Part::Core},
    {B::LeftUpperArm, B::LeftShoulder, {-0.14f, 0, 0}, Part::Core},
    {B::RightUpperArm, B::RightShoulder, {0.14f, 0, 0}, Part::Core},
    {B::LeftLowerArm, B::LeftUpperArm, {0, -0.28f, 0}, Part::Core},
    {B::RightLowerArm, B::RightUpperArm, {0, -0.28f, 0}, Part::Core},
    {B::LeftHand, B::LeftLowerArm, {0, -0.25f, 0}, Part::Core},
    {B::RightHand, B::RightLowerArm, {0, -0.25f, 0}, Part::Core},
};

// The three joints of each finger of the left hand, proximal first; the
// right hand mirrors them in X.
struct FingerJoints {
  Vec3 proximal, intermediate, distal;
};
// Each offset is in the space of the joint before it, the proximal one in the hand's. The order of
// the fingers must match the order of their ids.
const FingerJoints kLeftFingers[] = {
    {{0.01f, -0.02f, 0.035f}, {0, -0.03f, 0.01f}, {0, -0.025f, 0.005f}},  // thumb
    {{0, -0.09f, 0.03f}, {0, -0.04f, 0}, {0, -0.025f, 0}},                // index
    {{0, -0.09f, 0.01f}, {0, -0.045f, 0}, {0, -0.03f, 0}},                // middle
    {{0, -0.09f, -0.01f}, {0, -0.04f, 0}, {0, -0.025f, 0}},               // ring
    {{0, -0.08f, -0.03f}, {0, -0.03f, 0}, {0, -0.02f, 0}},                // little
};
// clang-format on

constexpr int kFirstLeftFinger = static_cast<int>(B::LeftThumbProximal);
// Both hands number their joints alike, finger by finger and three to a finger, so one formula
// serves both with a different first id.
constexpr int kFirstRightFinger = static_cast<int>(B::RightThumbProximal);

bool wanted(Part part, const HumanoidRigOptions& o) {
  switch (part) {
    case Part::UpperChest:
      return o.upperChest;
    case Part::Toes:
      return o.toes;
    case Part::Fingers:
      return o.fingers;
    case Part::Core:
      break;
  }
  return true;
}

// The fingers are appended after the body bones, so the hands already stand before them.
std::vector<RigBone> rigTable() {
  std::vector<RigBone> table(std::begin(kCoreBones), std::end(kCoreBones));
  for (const bool left : {true, false}) {
    // Only X changes sign: the left thumb's 0.01 becomes -0.01 on the right.
    const float mirror = left ? 1.0f : -1.0f;
    const HumanBone hand = left ? B::LeftHand : B::RightHand;
    const int first = left ? kFirstLeftFinger : kFirstRightFinger;
    for (int finger = 0; finger < 5; ++finger) {
      const FingerJoints& j = kLeftFingers[finger];
      const Vec3 offsets[] = {j.proximal, j.intermediate, j.distal};
      HumanBone parent = hand;
      for (int joint = 0; joint < 3; ++joint) {
        // The right ring finger's intermediate joint, for example, is 39 + 3 * 3 + 1 = 49.
        const auto bone = static_cast<HumanBone>(first + finger * 3 + joint);
        const Vec3 o = offsets[joint];
        table.push_back({bone, parent, {o.x * mirror, o.y, o.z}, Part::Fingers});
        // Chains the joints: the next one hangs from this one, and the loop over fingers starts
        // again at the hand.
        parent = bone;
      }
    }
  }
  return table;
}
}  // namespace

Node& buildHumanoidRig(Node& character, const HumanoidRigOptions& options) {
  // Where children of a bone attach: its own node with a zero offset, or, for a left-out bone, the
  // nearest built ancestor with the offset gathered so far.
  struct Built {
    Node* node = nullptr;
    Vec3 offset{0, 0, 0};  // a left-out bone: where it would sit in its built ancestor
  };
  std::array<Built, kHumanBoneCount> built{};
  Scene& scene = character.scene();
  for (const RigBone& b : rigTable()) {
    Node* parent = &character;
    Vec3 offset = b.offset;
    if (b.parent) {
      const Built& p = built[static_cast<std::size_t>(*b.parent)];
      // Offsets can simply be added because the rest pose has no local rotations. Without
      // UpperChest, the neck sits at 0.12 + 0.14 = 0.26 above the chest.
      offset += p.offset;
      parent = p.node;
    }
    Built& entry = built[static_cast<std::size_t>(b.bone)];
    if (!wanted(b.part, options)) {
      entry = {parent, offset};
      continue;
    }
    Node& node = scene.createNode(std::string(humanBoneName(b.bone)), parent);
    node.setLocalPosition(offset);
    entry = {&node, Vec3(0, 0, 0)};
  }
  // Hips is a Core bone without a parent bone, so its node exists under any options.
  return *built[static_cast<std::size_t>(B::Hips)].node;
}

void HumanoidRig::reflect(TypeBuilder<HumanoidRig>& t) {
  t.field("upperChest", &HumanoidRig::upperChest)
      .field("toes", &HumanoidRig::toes)
      .field("fingers", &HumanoidRig::fingers);
}

void HumanoidRig::awake() {
  // Prevents a second skeleton on a character that already has one; the animators are not rebound
  // in that case.
  if (node().findChild("Hips")) return;
  // The three flags are passed by position and are all bool, so they must keep the order of
  // HumanoidRigOptions; a swap would still compile.
  buildHumanoidRig(node(), {upperChest, toes, fingers});
  // Comes after the build so that the bones exist when the animators rebind.
  for (Animator* animator : node().getComponents<Animator>()) animator->rebind();
}

}  // namespace engine
