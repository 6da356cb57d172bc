// What the two pose fixers share: the offset data of the pose correction
// layer, the binding of the bones from the humanoid rig before the first
// frame, the capture of the live pose into an offset set in the frame update,
// and the offset passes late in the frame. The fixers differ only in the
// bones that they capture.
#pragma once

#include <span>

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/array.hpp"
#include "engine_interface/core/component.hpp"
#include "pose_correction/offset_sets.hpp"

namespace pose_correction {

class PoseFixer : public engine::Component {
 public:
  using Body = pose_correction::Body;
  using Activ = pose_correction::Activ;
  using MOE = pose_correction::MOE;
  using RPlus = pose_correction::RPlus;
  using FI = pose_correction::FI;

  bool humanoid = true;  // bind `body` from the rig; false keeps the scene's bones
  engine::Ref<engine::Animator> animator;
  Body body;
  bool addR = true;  // apply set `i` late in the frame
  Activ active;
  MOE multiOrEqual;
  engine::Array<RPlus> rPlus;
  int i = 0;
  FI fillIn;

  // Binds `body`: each entry's bone that the rig has replaces the member.
  void start() override;
  // While `fillIn.fill` is on: switches `addR` off and captures.
  void update() override;
  // While `addR` is on: the multiply pass, then the equal pass, of set `i`.
  void lateUpdate() override;

 protected:
  explicit PoseFixer(std::span<const BoneEntry> captureList) : captureList_(captureList) {}

  template <class T>
  static void reflectFields(engine::TypeBuilder<T>& t) {
    t.field("humanoid", &T::humanoid)
        .field("animator", &T::animator)
        .field("body", &T::body)
        .field("addR", &T::addR)
        .field("active", &T::active)
        .field("multiOrEqual", &T::multiOrEqual)
        .field("rPlus", &T::rPlus)
        .field("i", &T::i)
        .field("fillIn", &T::fillIn);
  }

 private:
  std::span<const BoneEntry> captureList_;
};

}  // namespace pose_correction
