/*
 * Drives the slider components against a recorder that is switched off: a test sets slider values
 * or recorder fields, steps a frame, then reads the labels, the recorder and the sliders back. The
 * sliders and labels come from the fixture's constructor, while the component under test is added
 * to the running scene and wired by hand. Many results show one frame late, because an exchange of
 * values or a new slider range is seen in the frame after the one that caused it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "curve_editing/slider_display.hpp"
#include "curve_editing/slider_min_max.hpp"
#include "curve_editing/slider_n_time.hpp"
#include "curve_editing/slider_selection.hpp"
#include "take_fixture.hpp"

namespace curve_editing {
namespace {

using PlayMode = motion_recorder::RecordNPlay::pm;

class SlidersTest : public testing::TakeFixture {
 protected:
  // The take has no samples, as these tests use the recorder's fields and not its curve points.
  // The range of -10 to 200 holds the values the tests give these two sliders.
  SlidersTest() {
    startTake(0, [&](engine::Scene& s) {
      lo = &addSlider(s, "Min", -10, 200);
      hi = &addSlider(s, "Max", -10, 200);
      loLabel = &addLabel(s, "MinLabel");
      hiLabel = &addLabel(s, "MaxLabel");
    });
  }

  engine::Slider *lo = nullptr, *hi = nullptr;
  engine::Text *loLabel = nullptr, *hiLabel = nullptr;
};

// The pair is ordered and labelled in every play mode; the recorder's range
// is written only in normalized-time play, the unordered pair included.
TEST_F(SlidersTest, TheRangePairOrdersItselfAndWritesTheRecorderInNormalizedTimePlay) {
  // The references are set after the component is added but before the first step, which is when
  // it needs them.
  auto& pair = scene().createNode("Range").addComponent<sliderMinMax>();
  pair.recordNPlay = rec;
  pair.minSlider = lo;
  pair.maxSlider = hi;
  pair.display = {loLabel, hiLabel};
  struct Row {
    PlayMode mode;
    float min, max;
    const char* labels[2];
    int recorder[2];  // iStart and samples after the first frame
    // The slider values read in the second frame, once the pair has been put in order.
    float nextReading[2];
  };
  // Row one sets 30 and 20. The first frame reads, labels and records them as they stand (`iStart`
  // 30, `samples` 20), and the second reads 20 and 30. Fractions are cut toward zero: -0.5 gives
  // 0, 12.7 gives 12 and -3.5 gives -3.
  const Row rows[] = {
      {PlayMode::ntime, 30, 20, {"30", "20"}, {30, 20}, {20, 30}},
      {PlayMode::ntime, 15, 15, {"15", "15"}, {15, 15}, {15, 15}},
      {PlayMode::ntime, -0.5f, 12.7f, {"0", "12"}, {0, 12}, {-0.5f, 12.7f}},
      {PlayMode::ntime, -3.5f, 1, {"-3", "1"}, {-3, 1}, {-3.5f, 1}},
      {PlayMode::time, 30, 20, {"30", "20"}, {-7, -7}, {20, 30}},
      {PlayMode::point, 5, 9, {"5", "9"}, {-7, -7}, {5, 9}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.labels[0]);
    rec->playMeth = r.mode;
    // No row expects -7 from a write, so finding it afterwards shows that the recorder was left
    // alone.
    rec->iStart = rec->samples = -7;
    lo->setValue(r.min);
    hi->setValue(r.max);
    step();
    EXPECT_EQ(pair.isOn, r.mode == PlayMode::ntime);
    EXPECT_FLOAT_EQ(pair.minSliderX, r.min);
    EXPECT_FLOAT_EQ(pair.maxSliderX, r.max);
    EXPECT_EQ(loLabel->text, r.labels[0]);
    EXPECT_EQ(hiLabel->text, r.labels[1]);
    EXPECT_EQ(rec->iStart, r.recorder[0]);
    EXPECT_EQ(rec->samples, r.recorder[1]);
    step();
    EXPECT_FLOAT_EQ(pair.minSliderX, r.nextReading[0]);
    EXPECT_FLOAT_EQ(pair.maxSliderX, r.nextReading[1]);
    // The recorder follows the ordered pair one frame later: 30 and 20 first give `iStart` 30,
    // then 20.
    if (r.mode == PlayMode::ntime) {
      EXPECT_EQ(rec->iStart, engine::truncToInt(r.nextReading[0]));
    }
  }
}

TEST_F(SlidersTest, TheSelectionPairOrdersAndLabelsAlone) {
  auto& pair = scene().createNode("Selection").addComponent<sliderSelection>();
  pair.minSlider = lo;
  pair.maxSlider = hi;
  pair.display = {loLabel, hiLabel};
  // These values are out of order on purpose of the check below: the labels show 40 and -2, cut
  // toward zero, before the exchange is seen.
  lo->setValue(40.6f);
  hi->setValue(-2.2f);
  step();
  EXPECT_EQ(loLabel->text, "40");
  EXPECT_EQ(hiLabel->text, "-2");
  step();
  // The exchange is written to the sliders themselves, so `lo` now holds what `hi` was given.
  EXPECT_FLOAT_EQ(lo->value(), -2.2f);
  EXPECT_FLOAT_EQ(pair.maxSliderX, 40.6f);
}

TEST_F(SlidersTest, MissingRequiredReferencesFaultEveryFrame) {
  auto& pair = scene().createNode("Range").addComponent<sliderMinMax>();
  pair.minSlider = lo;
  auto& sample = scene().createNode("Sample").addComponent<sliderNTime>();
  sample.recordNPlay = rec;
  rec->playMeth = PlayMode::ntime;
  // Two components with missing references over two frames give four errors. A fault in one frame
  // does not stop the component from running in the next.
  step(2);
  EXPECT_EQ(errors().size(), 4u);
}

TEST_F(SlidersTest, TheSampleSliderTurnsAWholeSampleNumberIntoTheNormalizedPosition) {
  auto& sample = scene().createNode("Sample").addComponent<sliderNTime>();
  sample.recordNPlay = rec;
  sample.sliderNT = lo;
  sample.display = loLabel;
  rec->playMeth = PlayMode::ntime;
  struct Row {
    int iStart, samples;
    float value;
    float NTime;
    const char* label;
  };
  // The value is rounded to a whole sample, then placed in the range: 70 gives (70 - 20) / 100 =
  // 0.5. Halves go to the even number, so 56.5 becomes 56 and 0.36, and 57.5 becomes 58 and 0.38.
  // With the ends exchanged, 25 gives -5 / -10 = 0.5, while 35 gives -0.5 and is clamped to 0.
  const Row rows[] = {
      {20, 120, 70, 0.5f, "70"},
      {20, 120, 120, 1, "120"},
      {20, 120, 20, 0, "20"},
      {20, 120, 10, 0, "10"},
      {20, 120, 150, 1, "150"},
      {20, 120, 56.5f, 0.36f, "56"},
      {20, 120, 57.5f, 0.38f, "58"},
      {30, 20, 25, 0.5f, "25"},  // the frame of an exchange: clamped
                                 // into [0, 1]
      {30, 20, 35, 0, "35"},
      {40, 40, 40, 0, "40"},  // an empty range has only its start
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    rec->iStart = r.iStart;
    rec->samples = r.samples;
    // The component moves the slider's range to the recorder's, so the wide range is put back
    // before the row's value is set.
    lo->setMinValue(-10);
    lo->setMaxValue(200);
    lo->setValue(r.value);
    // Clears a range change armed by the previous row, which would otherwise be applied in this
    // row's step.
    sample.setMinValue = sample.setMaxValue = false;
    // -1 lies outside [0, 1], so a frame that writes nothing cannot pass.
    rec->NTime = -1;
    step();
    EXPECT_TRUE(sample.isOn);
    EXPECT_FLOAT_EQ(rec->NTime, r.NTime);
    EXPECT_EQ(sample.NTimeX, rec->NTime);
    EXPECT_EQ(loLabel->text, r.label);
  }
}

TEST_F(SlidersTest, TheSampleSliderRangeFollowsTheRecordersOneFrameLater) {
  auto& sample = scene().createNode("Sample").addComponent<sliderNTime>();
  sample.recordNPlay = rec;
  sample.sliderNT = lo;
  rec->playMeth = PlayMode::ntime;
  rec->iStart = 5;
  rec->samples = 50;
  step();
  // The first frame only arms the two flags, and the slider keeps its old range until the second.
  EXPECT_FLOAT_EQ(lo->minValue(), -10);
  EXPECT_TRUE(sample.setMinValue && sample.setMaxValue);
  step();
  EXPECT_FLOAT_EQ(lo->minValue(), 5);
  EXPECT_FLOAT_EQ(lo->maxValue(), 50);

  // Leaving normalized-time play: the armed range is set once more, and
  // `NTime` is left alone.
  rec->playMeth = PlayMode::time;
  rec->iStart = 8;
  rec->NTime = 0.25f;
  step();
  EXPECT_FALSE(sample.isOn);
  EXPECT_FLOAT_EQ(lo->minValue(), 8);
  // Nothing is armed any more, so the change from 8 to 9 does not reach the slider.
  rec->iStart = 9;
  step();
  EXPECT_FLOAT_EQ(lo->minValue(), 8);
  EXPECT_FLOAT_EQ(rec->NTime, 0.25f);
}

TEST_F(SlidersTest, ValueLabelsRoundToTheirDecimals) {
  auto& labels = scene().createNode("Values").addComponent<sliderDisplay>();
  struct Row {
    float value;
    int decim;
    const char* text;
  };
  // Ties go to the even digit: 0.25 gives 0.2, 0.75 gives 0.8 and 0.125 gives 0.12. These values
  // are exact in binary, so they are true ties. Trailing zeros are not shown, as 2 with three
  // decimals stays "2".
  const Row rows[] = {
      {2, 3, "2"},         {0.25f, 1, "0.2"},      {0.75f, 1, "0.8"},
      {0.125f, 2, "0.12"}, {1.23456f, 3, "1.235"}, {-0.25f, 1, "-0.2"},
      {0.7f, 0, "0.7"},  // other counts show the value as it is
  };
  std::vector<engine::Ref<engine::Slider>> sliders;
  std::vector<engine::Ref<engine::Text>> texts;
  std::vector<int> decims;
  for (const Row& r : rows) {
    engine::Slider& s = addSlider(scene(), "s", -10, 10);
    s.setValue(r.value);
    sliders.emplace_back(&s);
    texts.emplace_back(&addLabel(scene(), "t"));
    decims.push_back(r.decim);
  }
  texts.emplace_back(nullptr);  // a slider without a label is read only
  sliders.emplace_back(&addSlider(scene(), "unlabelled", 0, 10));
  decims.push_back(1);
  // Entry k of `slider`, `val`, `decim` and `sliderX` belongs together, so the arrays are given
  // equal lengths here.
  labels.slider = engine::Array(sliders);
  labels.display.val = engine::Array(texts);
  labels.display.decim = engine::Array(decims);
  labels.sliderX = engine::Array<float>(sliders.size());
  sliders.back()->setValue(4);
  step();
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    EXPECT_EQ(texts[k]->text, rows[k].text) << k;
    EXPECT_FLOAT_EQ(labels.sliderX[static_cast<long long>(k)], rows[k].value) << k;
  }
  EXPECT_FLOAT_EQ(labels.sliderX[static_cast<long long>(sliders.size() - 1)], 4);
  EXPECT_TRUE(errors().empty());

  // A short array ends the pass there, the labels before it written.
  labels.display.decim = engine::Array<int>{1, 1};
  // 1.25 is a tie and rounds to 1.2. With two counts left for eight sliders, the pass ends at
  // index 2 with a single error.
  sliders[0]->setValue(1.25f);
  step();
  EXPECT_EQ(texts[0]->text, "1.2");
  EXPECT_EQ(errors().size(), 1u);
}

}  // namespace
}  // namespace curve_editing
