/*
 * Adds the pending steps to atime in update, plays the state at that time and raises rm when atime
 * differs from the update before, which a later root-motion call uses up.
 */
#include "live_ik/play_time1.hpp"

#include <array>

namespace live_ik {

namespace {

struct Step {
  bool playTime1::*request;
  float by;
};
// In the order they are served.
constexpr std::array<Step, 4> kSteps = {{
    {&playTime1::fwd001, 0.01f},
    {&playTime1::bck001, -0.01f},
    {&playTime1::fwd0001, 0.001f},
    {&playTime1::bck0001, -0.001f},
}};

}  // namespace

void playTime1::reflect(engine::TypeBuilder<playTime1>& t) {
  t.field("isOn", &playTime1::isOn)
      .field("animator", &playTime1::animator)
      .field("animState", &playTime1::animState)
      .field("addRMOnMove", &playTime1::addRMOnMove)
      .field("rm", &playTime1::rm)
      .field("atime", &playTime1::atime)
      .field("lastatime", &playTime1::lastatime)
      .field("fwd001", &playTime1::fwd001)
      .field("bck001", &playTime1::bck001)
      .field("fwd0001", &playTime1::fwd0001)
      .field("bck0001", &playTime1::bck0001);
}

void playTime1::update() {
  if (!isOn) return;
  // Requests raised together add up: fwd001 with bck0001 takes 0.5 to 0.509.
  for (const Step& s : kSteps) {
    if (!(this->*s.request)) continue;
    this->*s.request = false;
    atime += s.by;
  }
  animator->play(animState, -1, atime);
  // Comparing values also catches a direct change of atime; with the defaults, 0.5 against 0, the
  // first update counts as one.
  if (atime != lastatime) rm = true;
  lastatime = atime;
}

void playTime1::onRootMotion() {
  // With addRMOnMove off, rm stays raised, so switching it on later still applies the motion once.
  if (!addRMOnMove || !rm) return;
  rm = false;
  animator->applyBuiltinRootMotion();
}

}  // namespace live_ik
