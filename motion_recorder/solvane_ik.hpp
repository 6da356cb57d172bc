// A limb-chain IK solver: bends a chain of nodes (the solver's node and its
// first children) so that the last node reaches a target, with the middle node
// of a three-node chain turned toward a pole. Solves late in every frame.
#pragma once

#include "engine_interface/core/engine.hpp"

namespace motion_recorder {

using engine::Array;
using engine::Node;
using engine::Quat;
using engine::Ref;
using engine::Vec3;

class SolvaneIK : public engine::Component {
 public:
  bool isOn = true;
  int numberOfJoints = 2;
  Ref<Node> ikTarget;
  int iterations = 10;
  float tolerance = 0.05f;
  Array<Ref<Node>> jointTransforms;
  Array<Vec3> jointStartDirection;
  Ref<Node> poleTarget;
  bool debugJoints = true;
  bool localRotationAxis = false;
  float gizmoSize = 0.05f;
  bool poleDirection = false;
  bool poleRotationAxis = false;

  static void reflect(engine::TypeBuilder<SolvaneIK>& t);

  void awake() override;
  void lateUpdate() override;

  // Backward-forward pairs run by the last solve.
  int lastPassCount() const { return lastPassCount_; }

 private:
  void SolveIK();
  void Backward();
  void Forward();
  void PoleConstraint();

  Vec3 startPosition{0, 0, 0};
  Array<Vec3> jointPositions;
  Array<float> boneLength;
  float jointChainLength = 0;
  float distanceToTarget = 0;
  Array<Quat> startRotation;
  Quat ikTargetStartRot = engine::quatZero();
  Quat lastJointStartRot = engine::quatZero();

  bool chainComplete_ = false;
  bool targetRotationTaken_ = false;
  int lastPassCount_ = 0;
};

}  // namespace motion_recorder
