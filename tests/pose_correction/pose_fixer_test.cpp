// The pose fixers' data model and the binding of their bones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/builtin_types.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "pose_correction/fixer2_anm.hpp"
#include "pose_correction/register_types.hpp"
#include "pose_fixture.hpp"

namespace pose_correction {
namespace {

using engine::HumanBone;
using Names = std::vector<std::string>;

// Keeps the registration order, so comparing the result with a list also checks the order of the
// fields.
Names fieldNames(const engine::HolderInfo& info) {
  Names names;
  for (const engine::FieldInfo& f : info.fields) names.push_back(f.name);
  return names;
}

// Every leaf value of a holder, depth first, as "path=json".
void leaves(const engine::Json& value, const std::string& path, Names& out) {
  // Only objects are descended into. An array counts as one leaf, so a vector appears as a single
  // line such as "root.Hips=[0.0,0.0,0.0]" and the number of lines equals the number of entries.
  if (value.is_object()) {
    for (const auto& [key, member] : value.items())
      leaves(member, path.empty() ? key : path + "." + key, out);
    return;
  }
  out.push_back(path + "=" + value.dump());
}

// Works on the saved form of the holder, so it sees what is registered for storage; a member that
// is not registered does not appear.
template <class H>
Names leavesOf(const H& holder) {
  Names out;
  leaves(engine::valueKind<H>().save(&holder, {}), "", out);
  return out;
}

// The nested names are not spelled alike everywhere: Body and RPlus have "upbody", Activ and MOE
// have "upBody", and the hips are "Root" in MOE. Stored scenes refer to these names, so a change
// of spelling would break them.
TEST(PoseFixerDataTest, BothFixersDeclareTheSameFieldsAndContainerShapes) {
  const Names fixerFields = {"humanoid",     "animator", "body", "addR",  "active",
                             "multiOrEqual", "rPlus",    "i",    "fillIn"};
  EXPECT_EQ(fieldNames(engine::typeOf<fixerANM>()), fixerFields);
  EXPECT_EQ(fieldNames(engine::typeOf<fixer2ANM>()), fixerFields);
  EXPECT_EQ(
      fieldNames(engine::holderInfo<Body>()),
      (Names{"root", "upbody", "headx", "lArm", "lFingers", "rArm", "rFingers", "lLeg", "rLeg"}));
  EXPECT_EQ(fieldNames(engine::holderInfo<Activ>()),
            (Names{"root", "upBody", "headx", "lArm", "rArm", "lLeg", "rLeg", "lHandF", "rHandF",
                   "lFingers", "rFingers"}));
  EXPECT_EQ(fieldNames(engine::holderInfo<MOE>()), (Names{"Root", "upBody", "headx", "lArm", "rArm",
                                                          "lLeg", "rLeg", "lFingers", "rFingers"}));
  EXPECT_EQ(
      fieldNames(engine::holderInfo<RPlus>()),
      (Names{"root", "upbody", "headx", "lArm", "rArm", "lLeg", "rLeg", "lFingers", "rFingers"}));
  EXPECT_EQ(fieldNames(engine::holderInfo<FI>()), (Names{"i", "fill"}));

  const fixerANM fixer;
  const Names active = leavesOf(fixer.active), modes = leavesOf(fixer.multiOrEqual),
              offsets = leavesOf(RPlus{});
  // One flag for each table entry plus lHandF and rHandF, 55 leaves, all on by default, whereas
  // the modes have no hand flags and are all off.
  EXPECT_EQ(active.size(), 53u + 2u) << "53 entries and the two hand flags";
  for (const std::string& leaf : active) EXPECT_TRUE(leaf.ends_with("=true")) << leaf;
  EXPECT_EQ(modes.size(), 53u);
  for (const std::string& leaf : modes) EXPECT_TRUE(leaf.ends_with("=false")) << leaf;
  EXPECT_EQ(offsets.size(), 53u);
  for (const std::string& leaf : offsets) EXPECT_TRUE(leaf.ends_with("=[0.0,0.0,0.0]")) << leaf;
  EXPECT_TRUE(fixer.humanoid && fixer.addR);
  EXPECT_FALSE(fixer.animator);
  EXPECT_EQ(fixer.rPlus.length(), 0) << "the scene supplies the sets";
  // The sum stands for two checks: set 0 is the default both for applying and for capturing.
  EXPECT_EQ(fixer.i + fixer.fillIn.i, 0);
  EXPECT_FALSE(fixer.fillIn.fill);
}

// Writes a recognisable vector through one table row and then looks at all leaves: the one with
// the row's name must hold it and no other may. This catches a row that points to the wrong member
// as well as two rows sharing one.
TEST(PoseFixerDataTest, EveryEntryReachesTheMemberOfItsOwnName) {
  const Names offsets = leavesOf(RPlus{});
  for (std::size_t row = 0; row < kBoneEntryCount; ++row) {
    // A new set for each row keeps the mark of the previous row from being counted again.
    RPlus set;
    set.offset(kBoneTable[row]) = Vec3(1, 2, 3);
    const std::string name = kBoneTable[row].name();
    for (const std::string& leaf : leavesOf(set))
      EXPECT_EQ(leaf.ends_with("=[1.0,2.0,3.0]"), leaf.starts_with(name + "=")) << leaf;
  }
  // Fixed rows at the borders of the groups. Other tests refer to entries by number, so inserting
  // or moving a row has to be noticed here first.
  EXPECT_EQ(kBoneTable[0].name(), "root.Hips");
  EXPECT_EQ(kBoneTable[4].name(), "upbody.UpperChest");
  EXPECT_EQ(kBoneTable[22].name(), "rLeg.FootTip");
  EXPECT_EQ(kBoneTable[52].name(), "rFingers.Little3");
}

class BindingTest : public testing::PoseFixture {};

// One rig to bind against. `missing` needs to name only samples of the bones that the options
// remove; the test uses them to confirm that the rig really lacks them.
struct RigCase {
  const char* rig;
  engine::HumanoidRigOptions options;
  std::vector<HumanBone> missing;
};

class RigBindingTest : public testing::PoseFixture,
                       public ::testing::WithParamInterface<RigCase> {};

// The expected bone of each entry is asked from the animator, so the test follows the rig instead
// of a second list of names.
TEST_P(RigBindingTest, EachEntryTakesItsRigBoneAndMissingBonesKeepTheirValue) {
  engine::Node* marker = nullptr;
  fixerANM& fixer = startFixer(1, {GetParam().options}, [&](engine::Node& hero) {
    marker = &hero.scene().createNode("Marker");
    // Set before the binding happens in the first step. If the rig has toes the marker must be
    // replaced, and if it has none the marker must survive, so binding may not write null over a
    // scene's value.
    hero.getComponent<fixerANM>()->body.rLeg.FootTip = marker;
  });
  step();
  for (HumanBone lacking : GetParam().missing) EXPECT_FALSE(animator->bone(lacking));
  for (const BoneEntry& entry : kBoneTable) {
    const engine::Node* expected = animator->bone(entry.bone()).get();
    if (entry.name() == "rLeg.FootTip" && !expected) expected = marker;
    EXPECT_EQ(fixer.body.bone(entry).get(), expected) << entry.name();
  }
  // Two entries share this bone: root.Hips handles its position and upbody.Hips its rotation.
  EXPECT_EQ(fixer.body.root.Hips.get(), fixer.body.upbody.Hips.get());
  // An assertion that ends the test, because the next line reads the name through this reference.
  ASSERT_TRUE(fixer.body.lArm.Hand);
  EXPECT_EQ(fixer.body.lArm.Hand->name(), "LeftHand");
}

// The options are given in the order upper chest, toes, fingers. The second rig lacks only the
// first of them, the third lacks the other two.
INSTANTIATE_TEST_SUITE_P(
    Rigs, RigBindingTest,
    ::testing::Values(RigCase{"standard", {}, {}},
                      RigCase{"noUpperChest", {false, true, true}, {HumanBone::UpperChest}},
                      RigCase{"noToesOrFingers",
                              {true, false, false},
                              {HumanBone::LeftToes, HumanBone::RightToes,
                               HumanBone::LeftThumbProximal, HumanBone::RightLittleDistal}}),
    [](const auto& info) { return std::string(info.param.rig); });

// Position and rotation of the hips are deliberately given to two different nodes, which a
// humanoid binding would merge into one. The head, left empty in the scene, stays empty.
TEST_F(BindingTest, WithoutHumanoidTheScenesBonesAreKept) {
  engine::Node *hips = nullptr, *turner = nullptr;
  fixerANM& fixer = startFixer(1, {}, [&](engine::Node& hero) {
    auto* f = hero.getComponent<fixerANM>();
    f->humanoid = false;
    hips = &hero.scene().createNode("Mover");
    turner = &hero.scene().createNode("Turner");
    f->body.root.Hips = hips;
    f->body.upbody.Hips = turner;
  });
  step();
  EXPECT_EQ(fixer.body.root.Hips.get(), hips);
  EXPECT_EQ(fixer.body.upbody.Hips.get(), turner);
  EXPECT_FALSE(fixer.body.headx.Head);
}

// Three frames but one message: binding is tried once in start and is not repeated, so the bones
// stay null afterwards.
TEST_F(BindingTest, AMissingAnimatorFaultsOnceAndBindsNothing) {
  fixerANM& fixer = startFixer(
      1, {}, [](engine::Node& hero) { hero.getComponent<fixerANM>()->animator = nullptr; });
  step(3);
  EXPECT_EQ(logs.lines(engine::LogLevel::Error),
            (Names{"Fault in fixerANM.start on \"Hero\": animator is not set"}));
  for (const BoneEntry& entry : kBoneTable) EXPECT_FALSE(fixer.body.bone(entry)) << entry.name();
}

// Loads a scene that names only some fields, checks that the others keep their defaults, then
// saves, loads and saves again.
TEST_F(BindingTest, StoredFieldsLoadOverTheDefaultsAndSaveBackTheSame) {
  engine::registerBuiltinTypes();
  // Both registrations have to precede reading, since the text refers to the components by type
  // name.
  registerPoseCorrectionTypes();
  // The first element of rPlus is an empty object and still counts, giving a set of zero offsets,
  // so the array has length 2 and the index 1 is valid.
  const std::string text = R"({"name": "Fix", "nodes": [{"name": "Hero", "components": [
    {"type": "HumanoidRig"},
    {"type": "Animator"},
    {"type": "fixer2ANM", "fields": {
      "animator": "Hero:Animator",
      "active": {"upBody": {"Spine": false}, "lHandF": false},
      "multiOrEqual": {"Root": true, "rFingers": {"Ring2": true}},
      "rPlus": [{}, {"root": {"Hips": [0, 1, 0]}, "lArm": {"Hand": [350, 10, 0]}}],
      "addR": false, "i": 1, "fillIn": {"i": 1}}}]}]})";
  engine.addScene(engine::readScene(text, "fix.json"));
  engine.loadScene(engine.sceneCount() - 1);
  step();
  auto& fixer = *scene().find("Hero")->getComponent<fixer2ANM>();
  EXPECT_FALSE(fixer.active.upBody.Spine);
  EXPECT_TRUE(fixer.active.upBody.Chest) << "unnamed flags keep their default";
  EXPECT_FALSE(fixer.active.lHandF);
  EXPECT_TRUE(fixer.multiOrEqual.Root && fixer.multiOrEqual.rFingers.Ring2);
  EXPECT_FALSE(fixer.multiOrEqual.rFingers.Ring1);
  // The length is asserted first because the next line indexes set 1.
  ASSERT_EQ(fixer.rPlus.length(), 2);
  EXPECT_EQ(fixer.rPlus[1].lArm.Hand, Vec3(350, 10, 0));
  EXPECT_EQ(fixer.i, 1);
  EXPECT_FALSE(fixer.addR);
  // The bones are not in the text; this one was bound from the rig during the step.
  EXPECT_EQ(fixer.body.rFingers.Little3->name(), "RightLittleDistal");

  const std::string saved = engine::saveScene(scene()).text;
  engine.addScene(engine::readScene(saved, "saved.json"));
  engine.loadScene(engine.sceneCount() - 1);
  step(2);
  // The text is compared after two more frames, so it also shows that running the loaded scene
  // does not alter what is stored. Here addR is off and no capture is active.
  EXPECT_EQ(engine::saveScene(scene()).text, saved);
}

}  // namespace
}  // namespace pose_correction
