#include "pose_correction/fixer_anm.hpp"

namespace pose_correction {

namespace {
// Hips, Spine, Chest, UpperChest; UpperLeg, LowerLeg, Foot, FootTip.
constexpr auto kCaptureList = entriesOf<8>({{BodyPart::Upbody, 0, 4}, {BodyPart::RLegx, 0, 4}});
}  // namespace

fixerANM::fixerANM() : PoseFixer(kCaptureList) {}

}  // namespace pose_correction
