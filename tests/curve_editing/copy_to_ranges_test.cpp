/*
 * Drives the editor's copy commands through a dropdown, a key press and direct calls, and checks
 * which curve points receive the source sample's value. Each case starts with prepare(), which
 * plants a recognisable source value and a sentinel, then sets mode, bone and range on the editor
 * and recorder before triggering the copy. The results are read from three places: the curve
 * points, the recorder's edited entries, and the editor's loop counter and log. Comparing points
 * with edited entries separates the copy itself from the commit that follows it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "curve_editing/edit_curve_point.hpp"
#include "take_fixture.hpp"

namespace curve_editing {
namespace {

using engine::KeyCode;
using engine::Quat;
using engine::Vec3;
using humanoid::BoneSlot;
using testing::takePosition;
using testing::takeRotation;
using B = editCurvePoint::b;
using Mode = editCurvePoint::em;

// Larger than the 20 samples the table rows use at most, so samples 20 to 23 have curve points but
// lie past the recorder's range.
constexpr int kSamples = 24;
const Vec3 kSourceP{7, 7, 7};
const Quat kSourceR = engine::euler(0, 0, 45);

// The scene is built once per test and the table's rows share it, so state from one row carries
// into the next unless prepare() or the row overwrites it.
class CopyToRangesTest : public testing::TakeFixture {
 protected:
  CopyToRangesTest() {
    startTake(kSamples, [&](engine::Scene& s) {
      ed = &s.createNode("Editor").addComponent<editCurvePoint>();
      ed->recordNPlay = rec;
      ed->ring.use = false;
      command = &s.createNode("Copy").addComponent<engine::Dropdown>();
      // Six options make 0 to 5 selectable: the four commands plus an index on either side of
      // them.
      command->options = engine::Array<std::string>(6, "option");
      ed->dropdown.exec = command;
      // The slider ranges reach past both ends of the take, which lets a row select from -5 to 90.
      ed->sliderMin = &addSlider(s, "Min", -10, 100);
      ed->sliderMax = &addSlider(s, "Max", -10, 100);
    });
  }

  // The source sample's edited value differs from every curve point, and an
  // edited entry elsewhere disagrees with its point until a commit.
  void prepare(BoneSlot slot, int source) {
    // The reset has to come first, since the planted values below must differ from the fresh take.
    resetTake();
    rec->i = source;
    // One row uses a source index equal to kSamples, which has no entry to plant a value in.
    if (source >= 0 && source < kSamples) {
      editedP(slot, source) = kSourceP;
      editedR(slot, source) = kSourceR;
    }
    editedP(BoneSlot::RightUpperLeg, 0) = {99, 99, 99};
    // No copy loop ends on -1, so finding it afterwards means that no loop was entered.
    ed->i = -1;
    logs.clear();
  }
  // A commit rewrites edited entries from their curve points, which replaces the sentinel. This
  // works only while samples is above 0 and no case copies to RightUpperLeg.
  bool committed() { return editedP(BoneSlot::RightUpperLeg, 0) != Vec3(99, 99, 99); }

  editCurvePoint* ed = nullptr;
  engine::Dropdown* command = nullptr;
};

// The end is exclusive: samplesFrom(2, 20) gives 2 to 19.
std::vector<int> samplesFrom(int first, int end) {
  std::vector<int> out;
  for (int n = first; n < end; ++n) out.push_back(n);
  return out;
}

TEST_F(CopyToRangesTest, CommandsCopyTheSourceOverTheirRangeAndCommit) {
  // The values are dropdown indices, passed to setValue() as they are.
  enum Command { next = 1, before = 2, all = 3, selection = 4 };
  struct Row {
    const char* name;
    Mode mode;
    B bone;
    BoneSlot slot;
    Command command;
    int i, iStart, samples;
    // Only the selection rows depend on these; the others leave both at 0.
    float selMin, selMax;
    std::vector<int> written;
    int counter;  // the editor's loop counter afterwards
    const char* log;
  };
  // The rows pin down each range. "Next" runs from i up to samples and ignores iStart: with i 5
  // and iStart 8 it writes 5 to 19. "Before" runs down from i and stops ahead of 0, so i 5 writes
  // 5 to 1 and sample 0 keeps its value. "All" runs from iStart to samples. "Selection" cuts the
  // slider values to whole numbers and excludes the upper one, so 10.9 and 20.2 write 10 to 19.
  // The log line and the commit are expected even when nothing is copied.
  const std::vector<Row> rows = {
      {"rotation to all", Mode::rotation, B::lElbo, BoneSlot::LeftLowerArm, all, 5, 2, 20, 0, 0,
       samplesFrom(2, 20), 20, "copying rotation to all"},
      {"no position copy for Spine",
       Mode::position,
       B::Spine,
       BoneSlot::Spine,
       next,
       5,
       0,
       20,
       0,
       0,
       {},
       -1,
       "copying position to all next"},
      {"no position copy for Hips",
       Mode::position,
       B::Hips,
       BoneSlot::Hips,
       next,
       5,
       0,
       20,
       0,
       0,
       {},
       -1,
       "copying position to all next"},
      {"position to next", Mode::position, B::rHand, BoneSlot::RightHand, next, 5, 8, 20, 0, 0,
       samplesFrom(5, 20), 20, "copying position to all next"},
      {"rotation to next",
       Mode::rotation,
       B::Root,
       BoneSlot::Root,
       next,
       19,
       0,
       20,
       0,
       0,
       {19},
       20,
       "copying rotation to all next"},
      {"before from 0",
       Mode::position,
       B::lFoot,
       BoneSlot::LeftFoot,
       before,
       0,
       0,
       20,
       0,
       0,
       {},
       0,
       "copying position to all before"},
      {"before stops at 1",
       Mode::position,
       B::lFoot,
       BoneSlot::LeftFoot,
       before,
       5,
       3,
       20,
       0,
       0,
       {1, 2, 3, 4, 5},
       0,
       "copying position to all before"},
      {"rotation before",
       Mode::rotation,
       B::Head,
       BoneSlot::Head,
       before,
       2,
       0,
       20,
       0,
       0,
       {1, 2},
       0,
       "copying rotation to all before"},
      {"selection truncates", Mode::position, B::rKnee, BoneSlot::RightLowerLeg, selection, 5, 0,
       20, 10.9f, 20.2f, samplesFrom(10, 20), 20, "copying position to selection"},
      {"selection reversed",
       Mode::rotation,
       B::Neck,
       BoneSlot::Neck,
       selection,
       5,
       0,
       20,
       20.2f,
       10.9f,
       {},
       20,
       "copying rotation to selection"},
      {"empty all",
       Mode::position,
       B::rElbo,
       BoneSlot::RightLowerArm,
       all,
       5,
       20,
       20,
       0,
       0,
       {},
       20,
       "copying position to all"},
      // Reaching outside the take: only samples that have a curve point are written.
      {"selection beyond the take", Mode::position, B::lHand, BoneSlot::LeftHand, selection, 5, 0,
       20, -5, 90, samplesFrom(0, kSamples), kSamples, "copying position to selection"},
      {"source outside the take",
       Mode::rotation,
       B::lHand,
       BoneSlot::LeftHand,
       all,
       kSamples,
       0,
       20,
       0,
       0,
       {},
       -1,
       "copying rotation to all"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    prepare(r.slot, r.i);
    ed->editMeth = r.mode;
    ed->bone = r.bone;
    rec->iStart = r.iStart;
    rec->samples = r.samples;
    ed->sliderMin->setValue(r.selMin);
    ed->sliderMax->setValue(r.selMax);
    command->setValue(r.command);
    ed->copyToAllX();

    EXPECT_EQ(ed->dropdown.execx, r.command);
    EXPECT_EQ(ed->i, r.counter);
    EXPECT_EQ(logs.lines(), std::vector<std::string>{r.log});
    EXPECT_TRUE(committed());
    EXPECT_TRUE(errors().empty());
    // Covers the whole take rather than just r.samples, so a write past the intended range is
    // noticed too.
    for (int n = 0; n < kSamples; ++n) {
      const bool written = std::find(r.written.begin(), r.written.end(), n) != r.written.end();
      const engine::Node& p = point(r.slot, n);
      // Only the component named by the mode may change; the other must still match the take.
      if (written && r.mode == Mode::position)
        EXPECT_EQ(p.position(), kSourceP) << n;
      else
        EXPECT_EQ(p.position(), takePosition(r.slot, n)) << n;
      if (written && r.mode == Mode::rotation)
        EXPECT_TRUE(engine::approxEqual(p.rotation(), kSourceR)) << n;
      else
        EXPECT_TRUE(engine::approxEqual(p.rotation(), takeRotation(r.slot, n))) << n;
      // The commit covers samples below the recorder's `samples`.
      if (n < r.samples) {
        // The commit goes from points to edited entries. In the Spine row, sample 5 was planted
        // with kSourceP but nothing was copied, so the entry must return to the take's position.
        EXPECT_EQ(editedP(r.slot, n), p.position()) << n;
        EXPECT_EQ(editedR(r.slot, n), p.rotation()) << n;
      }
    }
  }
}

// The cut is toward zero, not downward: -2.7 becomes -2, where rounding down would give -3.
TEST_F(CopyToRangesTest, TheSelectionSlidersAreReadAsWholeSamples) {
  prepare(BoneSlot::LeftFoot, 3);
  ed->sliderMin->setValue(-2.7f);
  ed->sliderMax->setValue(12.9f);
  ed->copyToSelection();
  EXPECT_EQ(ed->sliderMinvalue, -2);
  EXPECT_EQ(ed->sliderMaxvalue, 12);
}

// An index without a command is still stored in execx, but it causes no log line, loop or commit.
TEST_F(CopyToRangesTest, OtherCommandIndicesOnlyRecordTheIndex) {
  for (int index : {0, 5}) {
    prepare(BoneSlot::LeftHand, 5);
    command->setValue(index);
    ed->copyToAllX();
    EXPECT_EQ(ed->dropdown.execx, index);
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_FALSE(committed());
    EXPECT_EQ(ed->i, -1);
  }
}

// Both keys go down in the same frame. The copy must still see position mode, although the mode
// reads rotation once the frame is over.
TEST_F(CopyToRangesTest, TheCopyKeyCopiesToAllInTheModeBeforeThisFramesToggle) {
  prepare(BoneSlot::LeftHand, 4);
  ed->bone = B::lHand;
  rec->iStart = 2;
  rec->samples = 10;
  pressKeys({KeyCode::T, KeyCode::Tab});
  EXPECT_EQ(logs.lines(), std::vector<std::string>{"copying position to all"});
  EXPECT_EQ(ed->editMeth, Mode::rotation);
  for (int n = 2; n < 10; ++n) EXPECT_EQ(editedP(BoneSlot::LeftHand, n), kSourceP) << n;
  // Sample 1 lies just below iStart, so it shows that the key copy respects the lower bound.
  EXPECT_EQ(editedP(BoneSlot::LeftHand, 1), takePosition(BoneSlot::LeftHand, 1));
}

TEST_F(CopyToRangesTest, MissingSelectionSlidersEndTheCallBeforeAnyCopy) {
  prepare(BoneSlot::LeftHand, 4);
  ed->sliderMax = nullptr;
  ed->bone = B::lHand;
  ed->sliderMin->setValue(0);
  // The copy is reached through the dropdown's event here, and its failure is expected as a single
  // entry in errors().
  command->onValueChanged = {{ed, "copyToAllX"}};
  command->setValue(4);
  EXPECT_EQ(errors().size(), 1u);
  // An empty log shows that the sliders are read before the message is written, and the intact
  // sentinel that the commit is not reached either.
  EXPECT_TRUE(logs.lines().empty());
  EXPECT_FALSE(committed());
}

}  // namespace
}  // namespace curve_editing
