#include "pose_correction/fixer2_anm.hpp"

namespace pose_correction {

namespace {
// Arms from UpperArm (member 1) on: the shoulders are not captured.
constexpr auto kCaptureList = entriesOf<50>({
    {BodyPart::Upbody, 0, 4},
    {BodyPart::Headx, 0, 2},
    {BodyPart::RLegx, 0, 4},
    {BodyPart::LLegx, 0, 4},
    {BodyPart::RArmx, 1, 3},
    {BodyPart::LArmx, 1, 3},
    {BodyPart::LFingers, 0, 15},
    {BodyPart::RFingers, 0, 15},
});
}  // namespace

fixer2ANM::fixer2ANM() : PoseFixer(kCaptureList) {}

}  // namespace pose_correction
