// A walking standard humanoid "Hero" with a recorder on it, a curve-point
// template with a renderer, a node for the holders, the display materials,
// and per limb a three-node solver on the upper limb with its own target and
// hint (not in use unless a test says so).
#pragma once

#include <functional>
#include <string_view>

#include "engine_interface/services/rendering.hpp"
#include "motion_recorder/limbs.hpp"
#include "motion_recorder/record_n_play.hpp"
#include "support/humanoid_fixture.hpp"
#include "support/vector_expect.hpp"

namespace motion_recorder::testing {

using engine::Node;
using engine::Quat;
using engine::Vec3;
using humanoid::BoneSlot;

inline Node* descendant(const Node& node, std::string_view name) {
  for (Node* c : node.children()) {
    if (c->name() == name) return c;
    if (Node* d = descendant(*c, name)) return d;
  }
  return nullptr;
}

// The upper limb that carries each limb record's solver.
inline constexpr std::string_view kSolverRoots[] = {"RightUpperArm", "LeftUpperArm",
                                                    "RightUpperLeg", "LeftUpperLeg"};

using engine::testing::expectNear;

class RecorderFixture : public engine::testing::HumanoidFixture {
 protected:
  // `configure` runs before the scene wakes.
  RecordNPlay& startRecorder(const std::function<void(RecordNPlay&)>& configure = {},
                             const Setup& setup = {}) {
    startHumanoid(setup, [&](Node& hero) {
      rec = &attachRecorder<RecordNPlay>(hero);
      if (configure) configure(*rec);
    });
    return *rec;
  }

  // A recorder of type Rec on the character, linked to the curve-point
  // template, the holders' node, the materials and the limb solvers.
  template <class Rec>
  Rec& attachRecorder(Node& hero) {
    engine::Scene& s = hero.scene();
    cmat0 = &s.addAsset<engine::Material>("cmat0");
    cmat0F = &s.addAsset<engine::Material>("cmat0F");
    editedP = &s.addAsset<engine::Material>("editedP");
    empty = &s.createNode("empty");
    empty->addComponent<engine::MeshRenderer>();
    rootx = &s.createNode("rootx");
    Rec& r = hero.addComponent<Rec>();
    r.animator = animator;
    r.curve.empty = empty;
    r.curve.rootx = rootx;
    r.curve.show.cmat0 = cmat0;
    r.curve.show.cmat0F = cmat0F;
    r.curve.show.editedP = editedP;
    for (std::size_t k = 0; k < kLimbs.size(); ++k) {
      Limb& limb = r.IKSolvane.*kLimbs[k].record;
      limb.Target = &s.createNode(std::string(kSolverRoots[k]) + " target");
      limb.Hint = &s.createNode(std::string(kSolverRoots[k]) + " hint");
      SolvaneIK& solver = descendant(hero, kSolverRoots[k])->addComponent<SolvaneIK>();
      solver.numberOfJoints = 3;
      solver.ikTarget = limb.Target;
      limb.SolvaneIK = &solver;
    }
    return r;
  }

  Limb& limb(std::size_t k) { return rec->IKSolvane.*kLimbs[k].record; }
  Node& bone(BoneSlot slot) { return *rec->bones[slot]; }
  float clock() { return engine.time().time(); }

  // Distinct, non-zero samples: position (slot, k, 1), rotation turned by k
  // degrees about y and by the slot's index about x.
  static Vec3 recordedPosition(BoneSlot s, int k) {
    return {static_cast<float>(humanoid::slotIndex(s)), static_cast<float>(k), 1};
  }
  static Quat recordedRotation(BoneSlot s, int k) {
    return engine::euler(static_cast<float>(humanoid::slotIndex(s)), static_cast<float>(k), 0);
  }
  // The edited take lies 10 units above the recorded one and is turned 90
  // degrees further about z.
  static Vec3 editedPosition(BoneSlot s, int k) { return recordedPosition(s, k) + Vec3(0, 10, 0); }
  static Quat editedRotation(BoneSlot s, int k) {
    return engine::euler(0, 0, 90) * recordedRotation(s, k);
  }

  void fillTake(int count) { fillTake(*rec, count); }
  // Replaces the take by `count` samples of both takes for every live slot,
  // with curve-point arrays to build into, and the range [0, count).
  template <class Rec>
  static void fillTake(Rec& r, int count) {
    const auto n = static_cast<std::size_t>(count);
    r.samplesRec = r.samples = count;
    r.iStart = 0;
    for (BoneSlot s : humanoid::kLiveSlots) {
      r.IKR.P[s] = engine::Array<Vec3>(n);
      r.IKR.R[s] = engine::Array<Quat>(n);
      r.IKR.P2[s] = engine::Array<Vec3>(n);
      r.edited.P[s] = engine::Array<Vec3>(n);
      r.edited.R[s] = engine::Array<Quat>(n);
      r.edited.P2[s] = engine::Array<Vec3>(n);
      r.curve.points[s] = engine::Array<engine::Ref<Node>>(n);
      for (int k = 0; k < count; ++k) {
        r.IKR.P[s][k] = recordedPosition(s, k);
        r.IKR.R[s][k] = recordedRotation(s, k);
        r.edited.P[s][k] = editedPosition(s, k);
        r.edited.R[s][k] = editedRotation(s, k);
      }
    }
    r.edited.isSet = true;
  }

  // Sample k of the edited take as allocated and never committed: the origin
  // and the all-zero rotation, in every live slot.
  template <class Rec>
  static void unfillEdited(Rec& r, int k) {
    for (BoneSlot s : humanoid::kLiveSlots) {
      r.edited.P[s][k] = Vec3(0, 0, 0);
      r.edited.R[s][k] = engine::quatZero();
    }
  }

  // Sets the clock of the last step so that `seconds` have passed since it.
  void lastStepAgo(float seconds) { rec->timex.startT = clock() - seconds; }

  RecordNPlay* rec = nullptr;
  Node *empty = nullptr, *rootx = nullptr;
  engine::Material *cmat0 = nullptr, *cmat0F = nullptr, *editedP = nullptr;
};

}  // namespace motion_recorder::testing
