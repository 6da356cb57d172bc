// The variant recorder on the walking "Hero", with the scene set-up of the
// main recorder's fixture.
#pragma once

#include "motion_recorder/ik_record_n_play.hpp"
#include "recorder_fixture.hpp"

namespace motion_recorder::testing {

class IkRecorderFixture : public RecorderFixture {
 protected:
  // `configure` runs before the scene wakes.
  ikRecordNPlay& startVariant(const std::function<void(ikRecordNPlay&)>& configure = {}) {
    startHumanoid({}, [&](Node& hero) {
      var = &attachRecorder<ikRecordNPlay>(hero);
      if (configure) configure(*var);
    });
    return *var;
  }
  void press(engine::KeyCode key) {
    engine.input().pressKey(key);
    step();
    engine.input().releaseKey(key);
  }
  Limb& variantLimb(std::size_t k) { return var->IKSolvane.*kLimbs[k].record; }
  Node& variantBone(BoneSlot slot) { return *var->bones[slot]; }

  ikRecordNPlay* var = nullptr;
};

}  // namespace motion_recorder::testing
