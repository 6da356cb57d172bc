/*
 * Exercises the way from a recorded take to editable curve points and back, on a recorder
 * assembled by hand. createCurves reads IKR and fills curve.points with nodes; setEditedArrays
 * then allocates the edited take, editCurvePoints copies the points' poses into it, and
 * setCurvePoints2Edited moves the points back to it. saveEditedRotations derives tip positions
 * from the committed take. A zero quaternion marks a sample that was not filled, and that mark has
 * to survive these copies.
 */
#include <gtest/gtest.h>

#include "engine_interface/services/rendering.hpp"
#include "motion_recorder/record_n_play.hpp"
#include "support/engine_fixture.hpp"

namespace motion_recorder {
namespace {

using engine::Vec3;
using humanoid::BoneSlot;

// A recorder with a template, a root for the holders and a small hand-made
// take of three samples for four slots.
class CurvePointsTest : public engine::testing::EngineFixture {
 protected:
  static constexpr BoneSlot kTaken[] = {BoneSlot::Hips, BoneSlot::Spine, BoneSlot::UpperChest,
                                        BoneSlot::LeftLowerArm};

  // The template is turned 45 degrees and carries its own material, so a point shows whether the
  // build replaced either. rootx sits off the origin so that mixing up local and world positions
  // gives a visible shift of 10.
  CurvePointsTest() {
    startScene([this](engine::Scene& s) {
      plain = &s.addAsset<engine::Material>("plain");
      faded = &s.addAsset<engine::Material>("faded");
      empty = &s.createNode("empty");
      empty->setLocalEulerAngles({0, 45, 0});
      empty->addComponent<engine::MeshRenderer>().setMaterial(plain);
      rootx = &s.createNode("rootx");
      rootx->setPosition({10, 0, 0});
      rec = &s.createNode("Character").addComponent<RecordNPlay>();
    });
    rec->curve.empty = empty;
    rec->curve.rootx = rootx;
    rec->curve.show.cmat0F = faded;
    rec->samplesRec = rec->samples = 3;
    for (BoneSlot s : kTaken) {
      auto& P = rec->IKR.P[s];
      auto& R = rec->IKR.R[s];
      P = engine::Array<Vec3>(3);
      R = engine::Array<engine::Quat>(3);
      for (int k = 0; k < 3; ++k) {
        // The x value is the sample and y the slot's index, so a position tells where it came
        // from: Spine, sample 1, is (1, 2, 0).
        P[k] = Vec3(static_cast<float>(k), static_cast<float>(humanoid::slotIndex(s)), 0);
        R[k] = engine::euler(static_cast<float>(10 * k), 0, 0);
      }
      rec->curve.points[s] = engine::Array<engine::Ref<engine::Node>>(3);
    }
  }

  engine::Node* point(BoneSlot s, int k) { return rec->curve.points[s][k].get(); }

  engine::Material *plain, *faded;
  engine::Node *empty, *rootx;
  RecordNPlay* rec;
};

TEST_F(CurvePointsTest, BuildMakesNamedHoldersAndPointsAtTheRecordedPose) {
  rec->createCurves();
  ASSERT_EQ(rootx->childCount(), 4);  // empty slots get no holder
  EXPECT_EQ(rootx->child(0).name(), "Hips");
  EXPECT_EQ(rootx->child(2).name(), "UpperChest");
  engine::Node& spine = *rec->curve.pointsRoot[BoneSlot::Spine];
  EXPECT_EQ(spine.parent(), rootx);
  EXPECT_EQ(spine.position(), rootx->position());
  ASSERT_EQ(spine.childCount(), 3);
  EXPECT_EQ(spine.child(2).name(), "point 2");
  EXPECT_EQ(point(BoneSlot::Spine, 2), &spine.child(2));
  EXPECT_TRUE(engine::approxEqual(point(BoneSlot::Spine, 1)->position(), Vec3(1, 2, 0)));
  EXPECT_EQ(rec->loopIndex(), 3);

  struct Case {
    BoneSlot slot;
    bool rotated;
    engine::Material* material;
  };
  // Sample 2 was recorded with 20 degrees about x. LeftLowerArm's point keeps the template's 45
  // degrees instead, and of these four slots Spine alone takes the faded material.
  for (const Case& c :
       {Case{BoneSlot::Hips, true, plain}, Case{BoneSlot::Spine, true, faded},
        Case{BoneSlot::UpperChest, true, plain}, Case{BoneSlot::LeftLowerArm, false, plain}}) {
    engine::Node* p = point(c.slot, 2);
    const engine::Quat expected = c.rotated ? engine::euler(20, 0, 0) : engine::euler(0, 45, 0);
    EXPECT_TRUE(engine::approxEqual(p->rotation(), expected)) << humanoid::boneSlotName(c.slot);
    EXPECT_EQ(p->getComponent<engine::MeshRenderer>()->material(), c.material)
        << humanoid::boneSlotName(c.slot);
  }
}

// A rebuild doesn't remove the earlier holders: four old and four new make eight, and pointsRoot
// moves on to the new set, whose first child has index 4.
TEST_F(CurvePointsTest, NoSamplesGivesHoldersWithoutPointsAndARebuildAddsASecondSet) {
  rec->samples = 0;
  rec->createCurves();
  EXPECT_EQ(rootx->childCount(), 4);
  EXPECT_EQ(rec->curve.pointsRoot[BoneSlot::Hips]->childCount(), 0);
  EXPECT_EQ(rec->loopIndex(), 0);
  rec->samples = 3;
  rec->createCurves();
  EXPECT_EQ(rootx->childCount(), 8);
  EXPECT_EQ(rec->curve.pointsRoot[BoneSlot::Hips], &rootx->child(4));
}

TEST_F(CurvePointsTest, BuildStaysInsideShortArraysAndNeedsItsTemplate) {
  rec->samples = 5;
  // The shortest array limits each slot: with samples at 5, Hips stops at its 2 rotations and
  // Spine at its 3 recorded samples.
  rec->IKR.R[BoneSlot::Hips] = engine::Array<engine::Quat>(2);
  rec->createCurves();
  EXPECT_EQ(rec->curve.pointsRoot[BoneSlot::Hips]->childCount(), 2);
  EXPECT_EQ(rec->curve.pointsRoot[BoneSlot::Spine]->childCount(), 3);
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());

  rec->curve.empty = nullptr;
  rec->createCurves();
  EXPECT_TRUE(logs.contains("createCurves: no curve points built, curve.empty is not set"));
}

// Four slots are built, yet three lines appear, all from Hips: the y of 1 is its slot index.
TEST_F(CurvePointsTest, DebugLinesComeFromRootAndHipsOnly) {
  rec->doDebug = true;
  rec->createCurves();
  EXPECT_EQ(logs.lines(),
            (std::vector<std::string>{"point 0(0, 1, 0)", "point 1(1, 1, 0)", "point 2(2, 1, 0)"}));
}

TEST_F(CurvePointsTest, CommitAndMoveBackRoundTripThroughTheEditedTake) {
  rec->createCurves();
  // Allocates before the commit, which has nowhere to write otherwise. New rotations are zero
  // quaternions, not identities, so an untouched sample reads as unfilled.
  rec->setEditedArrays();
  EXPECT_EQ(rec->edited.R[BoneSlot::Hips][1], engine::quatZero());
  EXPECT_EQ(rec->edited.P[BoneSlot::RightFoot].length(), 3);  // every live slot
  EXPECT_EQ(rec->edited.P[BoneSlot::LeftFootEnd].length(), 0);

  point(BoneSlot::Spine, 1)->setPosition({5, 5, 5});
  rec->editCurvePoints();
  EXPECT_TRUE(engine::approxEqual(rec->edited.P[BoneSlot::Spine][1], Vec3(5, 5, 5)));
  EXPECT_TRUE(
      engine::approxEqual(rec->edited.R[BoneSlot::LeftLowerArm][0], engine::euler(0, 45, 0)));

  rec->edited.P[BoneSlot::Hips][2] = Vec3(-1, -2, -3);
  rec->edited.R[BoneSlot::Hips][2] = engine::euler(0, 0, 30);
  rec->setCurvePoints2Edited();
  EXPECT_TRUE(engine::approxEqual(point(BoneSlot::Hips, 2)->position(), Vec3(-1, -2, -3)));
  EXPECT_TRUE(engine::approxEqual(point(BoneSlot::Hips, 2)->rotation(), engine::euler(0, 0, 30)));
}

TEST_F(CurvePointsTest, AnUnfilledSampleStaysUnfilledThroughCommitsUntilItsPointIsEdited) {
  for (BoneSlot s : kTaken) {
    rec->IKR.P[s][2] = Vec3(0, 0, 0);
    rec->IKR.R[s][2] = engine::quatZero();
  }
  // An unfilled sample still gets a node, and a node has to hold some pose. The commit must
  // therefore recognise the build's own pose and write the zero quaternion back, or the sample
  // would turn into a real one at the origin.
  rec->createCurves();
  rec->setEditedArrays();
  rec->editCurvePoints();
  rec->setCurvePoints2Edited();  // as a reload does
  rec->editCurvePoints();
  for (BoneSlot s : kTaken) {
    SCOPED_TRACE(humanoid::boneSlotName(s));
    EXPECT_EQ(rec->edited.R[s][2], engine::quatZero());
    EXPECT_NE(rec->edited.R[s][1], engine::quatZero());
  }

  point(BoneSlot::Hips, 2)->setPosition({0, 0.5f, 0});              // a drag
  point(BoneSlot::Spine, 2)->setRotation(engine::euler(0, 0, 30));  // a rotation copy
  point(BoneSlot::LeftLowerArm, 2)->setPosition({1, 0, 0});         // a nudge of a hint
  rec->editCurvePoints();
  EXPECT_TRUE(engine::approxEqual(rec->edited.P[BoneSlot::Hips][2], Vec3(0, 0.5f, 0)));
  // Only the position was changed, but the whole sample now counts as filled, so its rotation is
  // committed as identity instead of zero.
  EXPECT_TRUE(engine::approxEqual(rec->edited.R[BoneSlot::Hips][2], engine::identity()));
  EXPECT_TRUE(engine::approxEqual(rec->edited.R[BoneSlot::Spine][2], engine::euler(0, 0, 30)));
  EXPECT_NE(rec->edited.R[BoneSlot::LeftLowerArm][2], engine::quatZero());
  EXPECT_EQ(rec->edited.R[BoneSlot::UpperChest][2], engine::quatZero());  // left alone
}

// The rule's "no turn" is the tolerant compare, not the identity's bits: a
// point turned below a thousandth of a degree, or holding the identity's
// negative, still holds the build's pose.
TEST_F(CurvePointsTest, AnUnfilledSampleOfATurnedSlotStaysUnfilledWithinTheTurnTolerance) {
  rec->IKR.P[BoneSlot::Spine][2] = Vec3(0, 0, 0);
  rec->IKR.R[BoneSlot::Spine][2] = engine::quatZero();
  rec->createCurves();
  rec->setEditedArrays();
  const struct {
    const char* name;
    engine::Quat rotation;
    bool staysUnfilled;
  } kCases[] = {
      {"identity", engine::identity(), true},
      {"negated identity", engine::quat(0, 0, 0, -1), true},
      {"turned 0.0005 degrees", engine::euler(0, 0, 0.0005f), true},
      {"turned 0.01 degrees", engine::euler(0, 0, 0.01f), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The cases share one point. The only turn large enough to fill the sample comes last, so the
    // others all commit to a sample that is still unfilled.
    point(BoneSlot::Spine, 2)->setRotation(c.rotation);
    rec->editCurvePoints();
    EXPECT_EQ(rec->edited.R[BoneSlot::Spine][2] == engine::quatZero(), c.staysUnfilled);
  }
}

TEST_F(CurvePointsTest, TipsLieAtLineLengthAlongEachPointsForward) {
  rec->createCurves();
  rec->setEditedArrays();
  rec->editCurvePoints();
  rec->curve.show.lineLength = 2;
  // The tip starts from the committed position and takes only its direction from the point, so
  // moving the node to x = 100 now must not shift it.
  point(BoneSlot::Hips, 0)->setPosition({100, 0, 0});  // moved after the commit
  rec->saveEditedRotations();
  const Vec3 expected =
      rec->edited.P[BoneSlot::Hips][0] + point(BoneSlot::Hips, 0)->forward() * 2.0f;
  EXPECT_TRUE(engine::approxEqual(rec->edited.P2[BoneSlot::Hips][0], expected));
}

TEST_F(CurvePointsTest, CopiesSkipMissingPointsAndShortArrays) {
  rec->samples = 3;
  rec->editCurvePoints();        // before any build: points absent
  rec->setCurvePoints2Edited();  // edited arrays empty
  rec->saveEditedRotations();
  rec->createCurves();
  rec->setEditedArrays();
  // The loops run to samples, so loopIndex ends at 10, while indices 3 to 9 have no point or array
  // element and are skipped.
  rec->samples = 10;  // beyond the built range
  rec->editCurvePoints();
  rec->saveEditedRotations();
  rec->setCurvePoints2Edited();
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
  EXPECT_EQ(rec->loopIndex(), 10);
}

}  // namespace
}  // namespace motion_recorder
