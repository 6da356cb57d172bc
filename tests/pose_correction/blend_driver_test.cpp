// What the four blend drivers share: their registered fields and the
// clip-length aid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pose_correction/fix2_blend01.hpp"
#include "pose_correction/fix2_blend_x.hpp"
#include "pose_correction/fix_blend01.hpp"
#include "pose_correction/fix_blend_x.hpp"
#include "pose_fixture.hpp"

namespace pose_correction {
namespace {

// Each field as "name" with " private", " unstored", " hidden" and " slider"
// marks as registered.
std::vector<std::string> registered(const engine::HolderInfo& info) {
  // Order is kept as registered and duplicates would stay, so a comparison with this list checks
  // the sequence and the number of fields, not just their presence.
  std::vector<std::string> fields;
  // Marks are appended in a fixed order after the name, so a private field that is not stored and
  // hidden reads "i private unstored hidden". An expected string with the same marks in another
  // order would not match.
  for (const engine::FieldInfo& f : info.fields)
    fields.push_back(f.name + (f.options.isPrivate ? " private" : "") +
                     (f.options.stored ? "" : " unstored") + (f.options.hidden ? " hidden" : "") +
                     (f.options.range ? " slider" : ""));
  return fields;
}

// Expected lists are written out per driver because the order differs between them; moving a
// registration breaks this test even when the set of fields stays the same.
TEST(BlendDriverFieldsTest, EachDriverDeclaresItsFieldsInItsOwnOrder) {
  using Fields = std::vector<std::string>;
  // These three fields carry marks in the same way in all four drivers, so their marked strings
  // are built once and reused in the lists below.
  const std::string blend = "blend private slider", ntimex = "NTimex private unstored hidden",
                    i = "i private unstored hidden";
  EXPECT_EQ(registered(engine::typeOf<fixBLENDX>()),
            (Fields{"fixerANM", "isOn", "clipT", "blendCtrl", blend, "aBlend", "timeCtrl",
                    "timeNow", "animStateInfo", ntimex, "NTime", "noEffectExcept", "timed",
                    "weight", "exTime", "rPlus", i}));
  EXPECT_EQ(registered(engine::typeOf<fix2BLENDX>()),
            (Fields{"fixerANM", "isOn", "clipT", "blendCtrl", blend, "aBlend", "seqCurves",
                    "aBlends", "timeCtrl", "timeNow", "animStateInfo", ntimex, "NTime", "ix",
                    "seqTime", "timed", "weight", "rPlus", i}));
  const Fields twoSlot = {"fixerANM",  "isOn",   "animStateInfo", ntimex,     "NTime",
                          "blendCtrl", blend,    "aBlend",        "timeCtrl", "timeNow",
                          "clipT",     "weight", "rPlus",         i};
  EXPECT_EQ(registered(engine::typeOf<fix2BLEND01>()), twoSlot);
  Fields withCues = twoSlot;
  // Index 10 is the place of "clipT" in the two-slot list, counting from fixerANM at 0 to timeNow
  // at 9. The insert therefore puts "timed" between "timeNow" and "clipT", the one difference
  // between the two drivers. Adding a field earlier in twoSlot means changing this number.
  withCues.insert(withCues.begin() + 10, "timed");
  EXPECT_EQ(registered(engine::typeOf<fixBLEND01>()), withCues);

  EXPECT_EQ(registered(engine::holderInfo<fixBLENDX::TD>()),
            (Fields{"timex", "ix", "x", "xpre", "xnow"}));
  EXPECT_EQ(registered(engine::holderInfo<fix2BLENDX::TD>()), (Fields{"timex", "xpre", "xnow"}));
  EXPECT_EQ(registered(engine::holderInfo<fixBLEND01::TD>()),
            (Fields{"time", "x", "xnow", "ix hidden", "xpre"}));
  EXPECT_EQ(registered(engine::holderInfo<BlendDriver::CLT>()),
            (Fields{"getTime", "clip", "time"}));
}

// The clip-length aid, shared by every blend driver.
template <class D>
class ClipLengthAidTest : public testing::PoseFixture {};

using BlendDrivers = ::testing::Types<fixBLENDX, fix2BLENDX, fix2BLEND01, fixBLEND01>;
TYPED_TEST_SUITE(ClipLengthAidTest, BlendDrivers);

// Runs once for each type in BlendDrivers. The base class depends on TypeParam, so its members
// need "this->", and the call with explicit template arguments also needs the "template" keyword
// to parse.
TYPED_TEST(ClipLengthAidTest, FillsOneLengthPerClipBeforeTheFirstFrame) {
  TypeParam* driver = nullptr;
  this->template startDriver<TypeParam>(2, {}, [&](TypeParam& d) {
    engine::Scene& s = d.node().scene();
    auto& unused = s.addAsset<engine::Clip>("NotPlayed");
    unused.builtin = engine::kHumanoidIdle;
    // With blending switched off, the lengths must still be filled in, so the aid does not depend
    // on isOn.
    d.isOn = false;
    d.clipT.getTime = true;
    // The order of the clips fixes the order of the results: Walk gives the 1 and the clip that is
    // not played gives the 2 in the expected array.
    d.clipT.clip = {s.findAsset<engine::Clip>("Walk"), &unused};
    driver = &d;
  });
  this->step();
  EXPECT_EQ(driver->clipT.time, (engine::Array<float>{1, 2}));
  // The counter is private, so it is read through its registered path, for instance
  // "Hero:fixBLENDX.i". Two clips leave it at 2, one past the last index.
  EXPECT_EQ(this->getField("Hero:" + engine::typeOf<TypeParam>().name + ".i"), 2)
      << "the loop counter ends at the number of clips";
}

}  // namespace
}  // namespace pose_correction
