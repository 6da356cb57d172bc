// A humanoid character with a pose fixer, a probe that records the pose as
// animation left it (it runs late in the frame just before the fixer), and
// helpers to build offset sets and to show the clip at a chosen time.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine_interface/files/panel.hpp"
#include "pose_correction/fixer_anm.hpp"
#include "support/humanoid_fixture.hpp"

namespace pose_correction::testing {

using engine::Quat;

class PoseProbe : public engine::Component {
 public:
  const Body* body = nullptr;
  std::array<Quat, kBoneEntryCount> rotations{};
  Vec3 hipsPosition{};

  static void reflect(engine::TypeBuilder<PoseProbe>&) {}
  void lateUpdate() override {
    for (std::size_t row = 0; row < kBoneEntryCount; ++row)
      if (const engine::Node* bone = body->bone(kBoneTable[row]).get())
        rotations[row] = bone->localRotation();
    if (const engine::Node* hips = body->root.Hips.get()) hipsPosition = hips->position();
  }
};

// An offset set whose every member is `value(row)`, row being the entry's
// place in the bone table.
inline RPlus offsetsBy(const std::function<Vec3(std::size_t row)>& value) {
  RPlus set;
  for (std::size_t row = 0; row < kBoneEntryCount; ++row) set.offset(kBoneTable[row]) = value(row);
  return set;
}

// Distinct, small offsets for every entry of set `seed`.
inline RPlus distinctOffsets(int seed) {
  return offsetsBy([seed](std::size_t row) {
    const float r = static_cast<float>(row) + 1, s = static_cast<float>(seed);
    return Vec3(0.5f * r + s, 10 - 0.25f * r + s, 0.1f * r * (s + 1));
  });
}

class PoseFixture : public engine::testing::HumanoidFixture {
 protected:
  // Hero with the probe, then a fixer of type F with `sets` zero offset sets,
  // then whatever `extra` adds.
  template <class F = fixerANM>
  F& startFixer(int sets, const Setup& setup = {},
                const std::function<void(engine::Node&)>& extra = {}) {
    F* created = nullptr;
    startHumanoid(setup, [&](engine::Node& hero) {
      probe = &hero.addComponent<PoseProbe>();
      created = &hero.addComponent<F>();
      created->animator = &hero.requireComponent<engine::Animator>();
      created->rPlus = engine::Array<RPlus>(static_cast<std::size_t>(sets));
      probe->body = &created->body;
      if (extra) extra(hero);
    });
    return *created;
  }

  // A fixer with `sets` zero offset sets driven by a driver of type D that is
  // switched on; `extra` sees the driver before the character wakes.
  template <class D>
  D& startDriver(int sets, const Setup& setup = {}, const std::function<void(D&)>& extra = {}) {
    D* driver = nullptr;
    fixer = &startFixer(sets, setup, [&](engine::Node& hero) {
      driver = &hero.addComponent<D>();
      driver->fixerANM = hero.getComponent<fixerANM>();
      driver->isOn = true;
      if (extra) extra(*driver);
    });
    return *driver;
  }

  // Writes and reads fields by path as the configuration panel does.
  void setField(const std::string& path, const engine::Json& value) {
    engine::Panel(engine).set(path, value);
  }

  engine::Json getField(const std::string& path) { return engine::Panel(engine).get(path); }

  // Holds the clip at `normalizedTime` from this frame on.
  void showClipAt(float normalizedTime) {
    animator->speed = 0;
    animator->play("Walk", 0, normalizedTime);
  }

  const engine::Node& bone(const PoseFixer& of, std::size_t row) {
    return *of.body.bone(kBoneTable[row]);
  }
  Quat animated(std::size_t row) const { return probe->rotations[row]; }

  PoseProbe* probe = nullptr;
  fixerANM* fixer = nullptr;  // the driven fixer
};

}  // namespace pose_correction::testing
