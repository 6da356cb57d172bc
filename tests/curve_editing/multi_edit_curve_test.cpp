/*
 * Checks multiEditCurve, which reshapes a range of recorded samples for the flagged bones. The
 * fixture starts a take of 30 samples and wires one rising profile into the six position
 * directions. A test flags bones, sets a range and raises a request; serving it moves the curve
 * points, refreshes the markers under a root node and commits the points to the recorder's edited
 * values. The tests follow these steps through normal, empty and oversized ranges and through a
 * missing template, root or profile.
 */
#include "curve_editing/multi_edit_curve.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "curve_editing/slider_min_max.hpp"
#include "take_fixture.hpp"

namespace curve_editing {
namespace {

using engine::Node;
using engine::Quat;
using engine::Vec3;
using humanoid::BoneSlot;
using testing::takePosition;
using testing::takeRotation;

constexpr int kSamples = 30;

class MultiEditCurveTest : public testing::TakeFixture {
 protected:
  MultiEditCurveTest() {
    startTake(kSamples, [&](engine::Scene& s) {
      // The profile rises from 0 at the range's start to 1 at its end.
      ramp = &s.addAsset<engine::Curve>("ramp");
      ramp->keys = engine::Curve::linear(0, 0, 1, 1);
      marker = &s.createNode("Marker");
      marker->setActive(false);
      markers = &s.createNode("Markers");
      shaper = &s.createNode("Reshaper").addComponent<multiEditCurve>();
      shaper->ikRecordNPlay = rec;
      shaper->display.selection = marker;
      shaper->display.root = markers;
      for (auto* c : {&shaper->aCurves.P.up, &shaper->aCurves.P.dwn, &shaper->aCurves.P.fwd,
                      &shaper->aCurves.P.bck, &shaper->aCurves.P.lft, &shaper->aCurves.P.rgt})
        *c = ramp;
    });
  }
  // Sets a half-open range: min is the first sample moved, max the first one left alone.
  void range(int min, int max) {
    shaper->selectedMin = min;
    shaper->selectedMax = max;
  }
  // Disagrees with its point until a commit.
  void unsettle() { editedP(BoneSlot::Head, 0) = {99, 99, 99}; }
  // Head is flagged in no test that uses this, so a true result also shows that a commit covers
  // slots outside the selection.
  bool committed() { return editedP(BoneSlot::Head, 0) != Vec3(99, 99, 99); }

  engine::Curve* ramp = nullptr;
  Node *marker = nullptr, *markers = nullptr;
  multiEditCurve* shaper = nullptr;
};

// Sample k moves by profile((k - min) / (max - min)) times the coefficient. With the range 10 to
// 15 and a fwd coefficient of 2, sample 12 moves by 2 / 5 * 2 = 0.8 along z. The direction names
// carry no sign: dwn raises, lft goes along +x, and bck goes backward here because its coefficient
// is -1.
TEST_F(MultiEditCurveTest, EachDirectionAddsTheProfileTimesItsCoefficientAlongItsAxis) {
  struct Row {
    bool multiEditCurve::INS::*flag;
    float multiEditCurve::DirectionCoefs::*coef;
    float coefValue;
    int axis;
  };
  using I = multiEditCurve::INS;
  using C = multiEditCurve::DirectionCoefs;
  const Row rows[] = {
      {&I::PUp, &C::up, 1, 1},   {&I::PDwn, &C::dwn, 1, 1},  // both raise the points
      {&I::PFwd, &C::fwd, 2, 2}, {&I::PBck, &C::bck, -1, 2},
      {&I::PLft, &C::lft, 1, 0}, {&I::PRgt, &C::rgt, 0.5f, 0},
  };
  shaper->bones.LeftHand = true;
  shaper->bones.RightFoot = true;
  range(10, 15);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.axis);
    resetTake();
    unsettle();
    shaper->coef.P.*r.coef = r.coefValue;
    shaper->ins.*r.flag = true;
    step();
    EXPECT_FALSE(shaper->ins.*r.flag);
    EXPECT_TRUE(committed());
    for (BoneSlot s : {BoneSlot::LeftHand, BoneSlot::RightFoot, BoneSlot::RightHand}) {
      const bool flagged = s != BoneSlot::RightHand;
      for (int k = 0; k < kSamples; ++k) {
        Vec3 expected = takePosition(s, k);
        // Evaluated at 0, 1/5, ..., 4/5: never at 1.
        if (flagged && k >= 10 && k < 15)
          expected[r.axis] += static_cast<float>(k - 10) / 5.0f * r.coefValue;
        EXPECT_TRUE(engine::approxEqual(point(s, k).position(), expected))
            << humanoid::boneSlotName(s) << " " << k;
        EXPECT_TRUE(engine::approxEqual(point(s, k).rotation(), takeRotation(s, k)));
        EXPECT_EQ(editedP(s, k), point(s, k).position());
      }
    }
    // Left over from the last sample: (14 - 10) / 5.
    EXPECT_FLOAT_EQ(shaper->iPerc, 0.8f);
    // The last point moved is sample 14 of RightFoot, which is served after LeftHand.
    EXPECT_TRUE(
        engine::approxEqual(shaper->lastPosition(), point(BoneSlot::RightFoot, 14).position()));
  }
  EXPECT_TRUE(errors().empty());
}

// The one sample sits at (4 - 4) / 1 = 0, where the ramp is 0, so the point stays exactly in
// place. The method is called directly, without a frame.
TEST_F(MultiEditCurveTest, ARangeOfOneSampleEvaluatesTheProfileAtZeroOnly) {
  shaper->bones.Hips = true;
  range(4, 5);
  shaper->setPointsToNewUP();
  EXPECT_EQ(point(BoneSlot::Hips, 4).position(), takePosition(BoneSlot::Hips, 4));
  EXPECT_EQ(shaper->iPerc, 0);
}

// Of the six flagged slots Spine and RightHand get markers; Root, Head and the two leg slots get
// none. Two slots over samples 3 and 4 make four markers, ordered by sample first and by slot
// within a sample.
TEST_F(MultiEditCurveTest, MarkersStandAtTheFlaggedUpperBodyPointsSampleBySample) {
  for (bool* flag :
       {&shaper->bones.Root, &shaper->bones.Spine, &shaper->bones.Head, &shaper->bones.RightHand,
        &shaper->bones.LeftLowerLeg, &shaper->bones.LeftFootEnd})
    *flag = true;
  range(3, 5);
  shaper->ins.showSelection = true;
  step();
  ASSERT_EQ(markers->childCount(), 4);
  const std::pair<BoneSlot, int> expected[] = {{BoneSlot::Spine, 3},
                                               {BoneSlot::RightHand, 3},
                                               {BoneSlot::Spine, 4},
                                               {BoneSlot::RightHand, 4}};
  for (int m = 0; m < 4; ++m) {
    const Node& p = point(expected[m].first, expected[m].second);
    EXPECT_TRUE(engine::approxEqual(markers->child(m).position(), p.position())) << m;
    EXPECT_TRUE(engine::approxEqual(markers->child(m).rotation(), p.rotation())) << m;
  }
  EXPECT_EQ(shaper->lastMarker(), &markers->child(3));

  // Showing again replaces the set; cleaning removes every child of the root.
  shaper->ins.showSelection = true;
  step();
  EXPECT_EQ(markers->childCount(), 4);
  shaper->ins.cleanSelection = true;
  step();
  EXPECT_EQ(markers->childCount(), 0);
}

// A refresh poses the markers it made last again instead of cloning new ones;
// what the new range does not need, and anything else under the root, goes.
TEST_F(MultiEditCurveTest, ARefreshReusesItsMarkersAndRemovesEverythingElseUnderTheRoot) {
  shaper->bones.Hips = true;
  range(0, 3);
  shaper->ins.showSelection = true;
  step();
  ASSERT_EQ(markers->childCount(), 3);
  std::vector<engine::Ref<Node>> first;
  for (int m = 0; m < 3; ++m) first.emplace_back(&markers->child(m));
  engine::Ref<Node> stranger = &scene().createNode("Stranger", markers);

  range(1, 3);
  // A move request refreshes the markers as well, without showSelection. It lifts sample 2 by (2 -
  // 1) / 2 = 0.5, and the second marker has to stand at the lifted point.
  shaper->ins.PUp = true;
  step();
  ASSERT_EQ(markers->childCount(), 2);
  EXPECT_EQ(&markers->child(0), first[0].get());
  EXPECT_EQ(&markers->child(1), first[1].get());
  EXPECT_FALSE(first[2].present());
  EXPECT_FALSE(stranger.present());
  for (int m = 0; m < 2; ++m) {
    const Node& p = point(BoneSlot::Hips, m + 1);
    EXPECT_TRUE(engine::approxEqual(markers->child(m).position(), p.position())) << m;
    EXPECT_TRUE(engine::approxEqual(markers->child(m).rotation(), p.rotation())) << m;
  }

  range(0, 4);
  shaper->ins.showSelection = true;
  step();
  ASSERT_EQ(markers->childCount(), 4);
  EXPECT_EQ(&markers->child(0), first[0].get());
  EXPECT_EQ(shaper->lastMarker(), &markers->child(3));
  EXPECT_TRUE(
      engine::approxEqual(markers->child(3).position(), point(BoneSlot::Hips, 3).position()));

  // Markers of another template are not reused.
  Node& other = scene().createNode("Other marker");
  other.setActive(false);
  shaper->display.selection = &other;
  shaper->ins.showSelection = true;
  step();
  ASSERT_EQ(markers->childCount(), 4);
  EXPECT_FALSE(first[0].present());
}

TEST_F(MultiEditCurveTest, RequestsOfOneFrameWorkOnEachOthersResultsAndLeaveOneMarkerSet) {
  shaper->bones.Chest = true;
  range(0, 2);
  shaper->ins.PUp = true;
  shaper->ins.PFwd = true;
  step();
  ASSERT_EQ(markers->childCount(), 2);
  // Sample 1 lies at 1 / 2 = 0.5 of the profile, so up and fwd add 0.5 each with their
  // coefficients untouched. The second request starts from where the first left the point, and its
  // refresh takes over the first one's markers, hence 2 and not 4.
  const Vec3 moved = takePosition(BoneSlot::Chest, 1) + Vec3(0, 0.5f, 0.5f);
  EXPECT_TRUE(engine::approxEqual(point(BoneSlot::Chest, 1).position(), moved));
  EXPECT_TRUE(engine::approxEqual(markers->child(1).position(), moved));
  EXPECT_EQ(editedP(BoneSlot::Chest, 1), moved);
}

// With max below min there is no sample to visit, but the steps after the move still run: the
// three markers go, since none is needed, and the commit overwrites the value that unsettle()
// planted.
TEST_F(MultiEditCurveTest, AnEmptyRangeMovesNothingButStillRefreshesAndCommits) {
  shaper->bones.Hips = true;
  range(5, 8);
  shaper->showSelection();
  step();
  ASSERT_EQ(markers->childCount(), 3);
  unsettle();
  range(8, 5);
  shaper->ins.PRgt = true;
  step();
  EXPECT_EQ(markers->childCount(), 0);
  EXPECT_TRUE(committed());
  for (int k = 0; k < kSamples; ++k)
    EXPECT_EQ(point(BoneSlot::Hips, k).position(), takePosition(BoneSlot::Hips, k));
}

TEST_F(MultiEditCurveTest, WithoutATemplateOrARootMarkersAreNotMadeOrNotRemoved) {
  shaper->bones.Neck = true;
  shaper->bones.LeftShoulder = true;
  range(0, 2);
  shaper->showSelection();
  step();
  // Two flagged bones over two samples give 2 markers, so the pair gets one per sample.
  ASSERT_EQ(markers->childCount(), 2);

  // No template: points move and are committed; old markers stay.
  shaper->display.selection = nullptr;
  unsettle();
  shaper->ins.PUp = true;
  step();
  EXPECT_EQ(markers->childCount(), 2);
  EXPECT_TRUE(committed());
  // Sample 1 is checked because the profile is 0 at sample 0, which stays put even when the
  // request works.
  EXPECT_NE(point(BoneSlot::Neck, 1).position(), takePosition(BoneSlot::Neck, 1));

  // No root: markers land at the top level and no request removes them.
  shaper->display.selection = marker;
  shaper->display.root = nullptr;
  const auto topLevel = [&] { return scene().rootNodes().size(); };
  const std::size_t before = topLevel();
  shaper->ins.showSelection = true;
  step();
  shaper->ins.PUp = true;
  step();
  // Both requests leave 2 markers behind, since without a root there are no children to reuse or
  // clear.
  EXPECT_EQ(topLevel(), before + 4);
  EXPECT_EQ(markers->childCount(), 2);
}

// Without sliders the range stays as set. With them it is overwritten by their values, cut to
// whole samples: 10.9 gives 10 and 20.9 gives 20.
TEST_F(MultiEditCurveTest, TheRangeFollowsTheRangeSlidersWhileThereAreAny) {
  range(3, 4);
  step();
  EXPECT_EQ(shaper->selectedMin, 3);
  EXPECT_EQ(shaper->selectedMax, 4);

  auto& sliders = scene().createNode("Sliders").addComponent<sliderMinMax>();
  sliders.recordNPlay = rec;
  sliders.minSlider = &addSlider(scene(), "Min", 0, 100);
  sliders.maxSlider = &addSlider(scene(), "Max", 0, 100);
  sliders.minSlider->setValue(10.9f);
  sliders.maxSlider->setValue(20.9f);
  shaper->rangeSliders = &sliders;
  // No order is fixed between the two: the reading may be a frame old.
  step(2);
  EXPECT_EQ(shaper->selectedMin, 10);
  EXPECT_EQ(shaper->selectedMax, 20);
}

// A fault ends the frame update: the points moved so far keep their places,
// the failing request's marker refresh and commit do not run, and the
// requests after it are served in the next frame.
TEST_F(MultiEditCurveTest, ARangeBeyondTheTakeEndsTheFrameUpdateAtTheFirstMissingPoint) {
  shaper->bones.Hips = true;
  // Makes three markers beforehand, so the check below can tell that the failing request left them
  // alone.
  range(27, 30);
  shaper->showSelection();
  step();
  // Samples 30 to 34 do not exist. Sample 29 is still reached, at (29 - 25) / 10 = 0.4, and that
  // move remains.
  range(25, 35);
  unsettle();
  shaper->ins.PUp = true;
  shaper->ins.PFwd = true;
  // Makes the waiting request fail as well, with a message of its own that shows in which frame it
  // is served.
  shaper->aCurves.P.fwd = nullptr;
  step();
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("multiEditCurve.update"), std::string::npos);
  EXPECT_NE(errors()[0].find("no curve point 30 of Hips"), std::string::npos);
  // The flag is lowered before the work, so a failing request is not tried again, while the one
  // behind it keeps its flag.
  EXPECT_FALSE(shaper->ins.PUp);
  EXPECT_TRUE(shaper->ins.PFwd);
  EXPECT_FALSE(committed());
  EXPECT_TRUE(engine::approxEqual(point(BoneSlot::Hips, 29).position(),
                                  takePosition(BoneSlot::Hips, 29) + Vec3(0, 0.4f, 0)));
  EXPECT_EQ(markers->childCount(), 3);

  range(0, 2);
  step();
  EXPECT_EQ(errors().size(), 2u);
  EXPECT_NE(errors()[1].find("no profile curve aCurves.P.fwd"), std::string::npos);
  EXPECT_FALSE(shaper->ins.PFwd);

  // The widest stored range faults at its first sample like any other.
  range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  // The range spans 4294967295 samples, more than a 32-bit int can hold, and the fault must still
  // name the very first sample.
  shaper->ins.PDwn = true;
  step();
  ASSERT_EQ(errors().size(), 3u);
  EXPECT_NE(errors()[2].find("no curve point -2147483648 of Hips"), std::string::npos);
}

}  // namespace
}  // namespace curve_editing
