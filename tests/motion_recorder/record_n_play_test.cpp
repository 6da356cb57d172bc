/*
 * Checks the values a new recorder starts with and that both recorder types come through scene
 * text unchanged. Scenes are either written out as JSON or built in code, then loaded, saved,
 * loaded again and saved once more. Comparing the two saved texts covers the fields that no single
 * assertion looks at. Out-of-range enum numbers must be refused while the text is being read.
 */
#include "motion_recorder/record_n_play.hpp"

#include <gtest/gtest.h>

#include "curve_editing/register_types.hpp"
#include "engine_interface/builtin_types.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "motion_recorder/ik_record_n_play.hpp"
#include "motion_recorder/register_types.hpp"
#include "support/engine_fixture.hpp"

namespace motion_recorder {
namespace {

using humanoid::BoneSlot;

class RecordNPlayTest : public engine::testing::EngineFixture {
 protected:
  // Scene text names components by type, so the types have to be registered before a test reads
  // any; the constructor runs ahead of every test body.
  RecordNPlayTest() {
    engine::registerBuiltinTypes();
    registerMotionRecorderTypes();
    curve_editing::registerCurveEditingTypes();
  }
  // Appends the scene and loads the last one, so a second call opens the newer copy and makes it
  // active. The text needs a node named "Character" that carries a RecordNPlay, since both lookups
  // are used without a check.
  RecordNPlay& loaded(const std::string& text) {
    engine.addScene(engine::readScene(text, "take.json"));
    engine.loadScene(engine.sceneCount() - 1);
    return *engine.activeScene().find("Character")->getComponent<RecordNPlay>();
  }
};

TEST_F(RecordNPlayTest, NewRecorderDefaults) {
  RecordNPlay rec;
  EXPECT_EQ(rec.samples + rec.samplesRec + rec.i + rec.iStart, 0);
  EXPECT_EQ(rec.exe, RecordNPlay::iz::record);
  EXPECT_EQ(rec.playCurve, RecordNPlay::pc::edited);
  EXPECT_EQ(rec.playMeth, RecordNPlay::pm::time);
  EXPECT_EQ(rec.recP, RecordNPlay::r::aGoal);
  EXPECT_FLOAT_EQ(rec.freq, 0.02f);
  for (BoneSlot s : humanoid::kAllSlots) {
    EXPECT_EQ(rec.IKR.P[s].length(), 0);
    EXPECT_EQ(rec.curve.points[s].length(), 0);
    EXPECT_TRUE(rec.recordin.bones[s]);
    EXPECT_FALSE(rec.curve.show[s]);
  }
  int ikSlots = 0;
  // Each flag adds 0 or 1, so the sum counts the slots that are switched on by default.
  for (BoneSlot s : humanoid::kAllSlots) ikSlots += rec.recordin.recTypeIK[s];
  EXPECT_EQ(ikSlots, 10);
  EXPECT_TRUE(rec.recordin.recTypeIK[BoneSlot::RightLowerLeg]);
  EXPECT_FLOAT_EQ(rec.weight.R[BoneSlot::RightFootEnd], 1);
  EXPECT_EQ(rec.keys.selectPlayMode, engine::KeyCode::LeftAlt);
  EXPECT_EQ(rec.curve.show.color0E, (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
}

TEST_F(RecordNPlayTest, SlotMembersAndEnumNumbersRoundTripThroughAScene) {
  // Enums are stored as numbers and slots by name: exe 1 is play, playCurve 1 is original and
  // playMeth 2 is point. All three differ from the defaults, so a field that was skipped on
  // loading would show.
  const std::string text = R"({
    "name": "Take",
    "nodes": [{"name": "Character", "components": [{"type": "RecordNPlay", "fields": {
      "exe": 1, "playCurve": 1, "playMeth": 2,
      "curve": {"show": {"Hips": true, "RightFoot": true}, "points": {"isSet": true}},
      "IKR": {"P": {"RightHand": [[1, 2, 3], [0.1, 0.2, 0.3]]},
              "R": {"UpperChest": [[0, 0, 0, 0], [0, 0.70710677, 0, 0.70710677]]}},
      "recordin": {"recTypeIK": {"Spine": true}},
      "weight": {"P": {"LeftFootEnd": 0.5}}}}]}]})";
  RecordNPlay& rec = loaded(text);
  EXPECT_EQ(rec.exe, RecordNPlay::iz::play);
  EXPECT_EQ(rec.playCurve, RecordNPlay::pc::original);
  EXPECT_EQ(rec.playMeth, RecordNPlay::pm::point);
  EXPECT_TRUE(rec.curve.show.Hips && rec.curve.show.RightFoot && !rec.curve.show.Head);
  EXPECT_TRUE(rec.curve.points.isSet);
  EXPECT_EQ(rec.IKR.P[BoneSlot::RightHand][1], engine::Vec3(0.1f, 0.2f, 0.3f));
  // The all-zero rotation marks a sample that was never filled, so loading must keep it as it is
  // and not turn it into a valid rotation.
  EXPECT_EQ(rec.IKR.R.UpperChest[0], engine::quatZero());
  EXPECT_TRUE(rec.recordin.recTypeIK.Spine);
  EXPECT_FLOAT_EQ(rec.weight.P.LeftFootEnd, 0.5f);

  const std::string saved = engine::saveScene(engine.activeScene()).text;
  RecordNPlay& again = loaded(saved);
  EXPECT_EQ(again.IKR.R.UpperChest[1], rec.IKR.R.UpperChest[1]);
  // Saving the reloaded scene must give the same text, so nothing may be lost, added or reordered
  // on the way.
  EXPECT_EQ(engine::saveScene(engine.activeScene()).text, saved);
}

TEST_F(RecordNPlayTest, EnumOutOfRangeIsALoadError) {
  try {
    // The three play modes are numbered 0 to 2, so 3 is the first invalid value. The message has
    // to name both the file and the field, so that the bad entry can be found.
    engine::readScene(R"({"nodes": [{"name": "Character", "components": [
      {"type": "RecordNPlay", "fields": {"playMeth": 3}}]}]})",
                      "bad.json");
    FAIL() << "no error";
  } catch (const engine::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("playMeth"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace motion_recorder

namespace motion_recorder {
namespace {

TEST_F(RecordNPlayTest, AFullTakeWithLiveCurvePointsSurvivesSaveAndLoad) {
  RecordNPlay* rec = nullptr;
  startScene([&](engine::Scene& s) {
    engine::Node& empty = s.createNode("empty");
    engine::Node& rootx = s.createNode("rootx");
    rec = &s.createNode("Character").addComponent<RecordNPlay>();
    rec->curve.empty = &empty;
    rec->curve.rootx = &rootx;
  });
  constexpr int kSamples = 250;
  rec->samples = rec->samplesRec = kSamples;
  // The fixed seed gives the same take on every run, so a failure can be repeated.
  engine::Random random(7);
  for (BoneSlot s : humanoid::kLiveSlots) {
    rec->IKR.P[s] = engine::Array<engine::Vec3>(kSamples);
    rec->IKR.R[s] = engine::Array<engine::Quat>(kSamples);
    rec->curve.points[s] = engine::Array<engine::Ref<engine::Node>>(kSamples);
    for (int k = 0; k < kSamples; ++k) {
      // Random fractions, unlike round numbers, rarely have a short decimal form, so the exact
      // comparisons below also test that the text keeps full float precision.
      rec->IKR.P[s][k] = {random.rangeFloat(-2, 2), random.rangeFloat(0, 2), random.value01() / 3};
      rec->IKR.R[s][k] = engine::euler(random.rangeFloat(0, 360), random.rangeFloat(0, 360), 7);
    }
  }
  // The curve points are built into the arrays allocated in the loop above, so this call has to
  // follow it.
  rec->createCurves();
  rec->setEditedArrays();
  rec->editCurvePoints();

  const std::string saved = engine::saveScene(engine.activeScene()).text;
  // The samples are copied before the saved scene is loaded, so the comparison doesn't depend on
  // the recorder in the scene being left.
  struct {
    ikR IKR;
    EDT edited;
  } const original{rec->IKR, rec->edited};
  RecordNPlay& back = loaded(saved);
  for (BoneSlot s : humanoid::kLiveSlots) {
    // Asserting here stops at the first broken slot, and the slot's name tells which one it was.
    ASSERT_EQ(back.IKR.P[s], original.IKR.P[s]) << humanoid::boneSlotName(s);
    ASSERT_EQ(back.IKR.R[s], original.IKR.R[s]) << humanoid::boneSlotName(s);
    ASSERT_EQ(back.edited.P[s], original.edited.P[s]) << humanoid::boneSlotName(s);
    ASSERT_EQ(back.edited.R[s], original.edited.R[s]) << humanoid::boneSlotName(s);
    // Curve points are references to scene nodes, so the loaded array has to point to live nodes
    // of the new scene. Index 249 is the last of 250, which shows that the whole row came through.
    const engine::Node* last = back.curve.points[s][kSamples - 1].get();
    ASSERT_NE(last, nullptr) << humanoid::boneSlotName(s);
    EXPECT_EQ(last->name(), "point 249");
    // The position is compared approximately because it comes from a node's transform, while the
    // sample arrays above must match exactly.
    EXPECT_TRUE(engine::approxEqual(last->position(), original.IKR.P[s][kSamples - 1]));
  }
  EXPECT_EQ(engine::saveScene(engine.activeScene()).text, saved);
}

}  // namespace
}  // namespace motion_recorder

namespace motion_recorder {
namespace {

TEST_F(RecordNPlayTest, TheVariantRecorderRoundTripsThroughASceneFile) {
  const std::string text = R"({"name": "Variant", "nodes": [{"name": "Character", "components": [
    {"type": "ikRecordNPlay", "fields": {"exe": 1, "playMeth": 2, "samples": 40,
      "curve": {"show": {"Hips": true}},
      "IKR": {"P": {"Head": [[1, 2, 3]]}}}}]}]})";
  // The loaded() helper returns the main recorder type, so the variant is loaded and looked up
  // here by its own type.
  engine.addScene(engine::readScene(text, "variant.json"));
  engine.loadScene(engine.sceneCount() - 1);
  const auto* rec = engine.activeScene().find("Character")->getComponent<ikRecordNPlay>();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->exe, RecordNPlay::iz::play);
  EXPECT_EQ(rec->playMeth, RecordNPlay::pm::point);
  // 40 differs from the variant's default of 100, so the value must have come from the text.
  EXPECT_EQ(rec->samples, 40);
  EXPECT_TRUE(rec->curve.show.Hips);
  EXPECT_EQ(rec->IKR.P[BoneSlot::Head][0], engine::Vec3(1, 2, 3));
  const std::string saved = engine::saveScene(engine.activeScene()).text;
  engine.addScene(engine::readScene(saved, "saved.json"));
  engine.loadScene(engine.sceneCount() - 1);
  EXPECT_EQ(engine::saveScene(engine.activeScene()).text, saved);
}

}  // namespace
}  // namespace motion_recorder
