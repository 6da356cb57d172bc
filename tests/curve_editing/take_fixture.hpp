// A fixture with a recorder that holds a small hand-made take: every live slot
// has one curve point per sample, and the edited arrays agree with the points.
// The recorder is switched off, so only the editors under test act on it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine_interface/ui/widgets.hpp"
#include "humanoid/bone_slot.hpp"
#include "motion_recorder/record_n_play.hpp"
#include "support/engine_fixture.hpp"

namespace curve_editing::testing {

using engine::Node;
using engine::Quat;
using engine::Vec3;
using humanoid::BoneSlot;
using motion_recorder::RecordNPlay;

// Sample k of slot s as the fixture records it.
inline Vec3 takePosition(BoneSlot s, int k) {
  return {static_cast<float>(k), static_cast<float>(humanoid::slotIndex(s)), 0.5f};
}
inline Quat takeRotation(BoneSlot s, int k) {
  return engine::euler(static_cast<float>(k), static_cast<float>(humanoid::slotIndex(s)), 0);
}

class TakeFixture : public engine::testing::EngineFixture {
 protected:
  // Builds the scene with the take; `extra` adds the nodes under test.
  void startTake(int samples, const std::function<void(engine::Scene&)>& extra = {}) {
    startScene([&](engine::Scene& s) {
      rec = &s.createNode("Character").addComponent<RecordNPlay>();
      rec->setEnabled(false);
      rec->samples = rec->samplesRec = samples;
      Node& points = s.createNode("Points");
      for (BoneSlot slot : humanoid::kLiveSlots) {
        Node& holder = s.createNode(std::string(humanoid::boneSlotName(slot)), &points);
        rec->curve.pointsRoot[slot] = &holder;
        rec->curve.points[slot] = engine::Array<engine::Ref<Node>>(samples);
        rec->edited.P[slot] = engine::Array<Vec3>(samples);
        rec->edited.R[slot] = engine::Array<Quat>(samples);
        for (int k = 0; k < samples; ++k)
          rec->curve.points[slot][k] = &s.createNode("point " + std::to_string(k), &holder);
      }
      resetTake();
      if (extra) extra(s);
    });
  }

  // Puts every curve point and edited entry back to the take.
  void resetTake() {
    for (BoneSlot slot : humanoid::kLiveSlots)
      for (int k = 0; k < rec->curve.points[slot].length(); ++k) {
        point(slot, k).setPositionAndRotation(takePosition(slot, k), takeRotation(slot, k));
        rec->edited.P[slot][k] = takePosition(slot, k);
        rec->edited.R[slot][k] = takeRotation(slot, k);
      }
  }

  Node& point(BoneSlot s, int k) { return *rec->curve.points[s][k]; }
  Vec3& editedP(BoneSlot s, int k) { return rec->edited.P[s][k]; }
  Quat& editedR(BoneSlot s, int k) { return rec->edited.R[s][k]; }

  // Keys go down together in the next frame and up in the one after.
  void pressKeys(std::initializer_list<engine::KeyCode> keys) {
    for (engine::KeyCode k : keys) engine.input().pressKey(k);
    step();
    for (engine::KeyCode k : keys) engine.input().releaseKey(k);
  }

  std::vector<std::string> errors() const { return logs.lines(engine::LogLevel::Error); }

  static engine::Slider& addSlider(engine::Scene& s, const std::string& name, float lo, float hi) {
    auto& slider = s.createNode(name).addComponent<engine::Slider>();
    slider.setMinValue(lo);
    slider.setMaxValue(hi);
    return slider;
  }
  static engine::Text& addLabel(engine::Scene& s, const std::string& name) {
    return s.createNode(name).addComponent<engine::Text>();
  }

  RecordNPlay* rec = nullptr;
};

}  // namespace curve_editing::testing
