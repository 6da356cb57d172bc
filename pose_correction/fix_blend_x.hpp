// The cue-list blend driver: a list of cues, each a time and a pair of the
// fixer's offset sets, takes effect cue by cue as the time base passes the
// cue times; the driver blends the pair in force, `xpre` at weight 0 to
// `xnow` at weight 1. Equal-mode bones are eased from their animated rotation
// while the pair starts from set 0, and take the blend outright otherwise. An
// optional window limits the effect to the span between the first two times.
#pragma once

#include "pose_correction/blend_driver.hpp"

namespace pose_correction {

class fixBLENDX : public BlendDriver {
 public:
  struct X {
    int xpre = 0;
    int xnow = 0;
    static void reflect(engine::TypeBuilder<X>& t);
  };
  struct TD {
    engine::Array<float> timex;  // cue times; [0] and [1] also bound the window
    int ix = 0;                  // the cue waited for; it stays on the last cue
    engine::Array<X> x;
    int xpre = 0;  // the pair in force
    int xnow = 0;
    static void reflect(engine::TypeBuilder<TD>& t);
  };

  bool noEffectExcept = false;  // act only within the window
  TD timed;
  bool exTime = false;  // outside the window: no effect while set

  static void reflect(engine::TypeBuilder<fixBLENDX>& t);
  void lateUpdate() override;

 private:
  // At most one cue per frame; a time that is not a number fires none.
  void stepCue(float time);
};

}  // namespace pose_correction
