/*
 * Bends a chain of nodes, each the first child of the one before, so that its end reaches for a
 * target. The chain is measured once on waking, and those lengths, directions and rotations are
 * the reference for later solves. Late in each frame, while switched on, a solve copies the nodes'
 * positions into a working array, shifts them there by backward and forward passes or lays them
 * straight toward a target out of reach, and may turn the middle joint toward a pole. Only then
 * are the nodes themselves moved and turned.
 */
#include "motion_recorder/solvane_ik.hpp"

namespace motion_recorder {

using engine::normalized;

namespace {

// A chain is the solver's node and its first children, so it is never longer
// than nodes nest.
constexpr int kMaxJoints = 1000;
// Each iteration walks the whole chain twice within a single frame, so the count is bounded.
constexpr int kMaxIterations = 1000;

}  // namespace

void SolvaneIK::reflect(engine::TypeBuilder<SolvaneIK>& t) {
  const engine::FieldOptions privateField = engine::privateField();
  t.field("isOn", &SolvaneIK::isOn)
      .field("numberOfJoints", &SolvaneIK::numberOfJoints, engine::atMost(kMaxJoints))
      .field("ikTarget", &SolvaneIK::ikTarget)
      .field("iterations", &SolvaneIK::iterations, engine::atMost(kMaxIterations))
      .field("tolerance", &SolvaneIK::tolerance)
      .field("jointTransforms", &SolvaneIK::jointTransforms)
      .field("startPosition", &SolvaneIK::startPosition, privateField)
      .field("jointPositions", &SolvaneIK::jointPositions, privateField)
      .field("boneLength", &SolvaneIK::boneLength, privateField)
      .field("jointChainLength", &SolvaneIK::jointChainLength, privateField)
      .field("distanceToTarget", &SolvaneIK::distanceToTarget, privateField)
      .field("startRotation", &SolvaneIK::startRotation, privateField)
      .field("jointStartDirection", &SolvaneIK::jointStartDirection)
      .field("ikTargetStartRot", &SolvaneIK::ikTargetStartRot, privateField)
      .field("lastJointStartRot", &SolvaneIK::lastJointStartRot, privateField)
      .field("poleTarget", &SolvaneIK::poleTarget)
      .field("debugJoints", &SolvaneIK::debugJoints)
      .field("localRotationAxis", &SolvaneIK::localRotationAxis)
      .field("gizmoSize", &SolvaneIK::gizmoSize, engine::slider(0, 1))
      .field("poleDirection", &SolvaneIK::poleDirection)
      .field("poleRotationAxis", &SolvaneIK::poleRotationAxis);
}

// Walks down the first children and records the waking pose. Three joints with bones of 0.3 and
// 0.25 give a chain length of 0.55; entry k of boneLength spans joints k and k + 1, so the last
// entry stays 0.
void SolvaneIK::awake() {
  const int n = numberOfJoints;
  jointChainLength = 0;
  // Cleared before the early returns, so a chain that cannot be measured is left out of later
  // solves.
  chainComplete_ = false;
  targetRotationTaken_ = false;
  if (n < 1) return;  // inert
  const auto count = static_cast<std::size_t>(n);
  jointTransforms = Array<Ref<Node>>(count);
  jointPositions = Array<Vec3>(count, Vec3(0, 0, 0));
  boneLength = Array<float>(count, 0.0f);
  jointStartDirection = Array<Vec3>(count, Vec3(0, 0, 0));
  startRotation = Array<Quat>(count, engine::quatZero());
  // The recorder links targets after its solvers wake; the target's start
  // rotation is then taken at the first solve instead.
  if (ikTarget) {
    ikTargetStartRot = ikTarget->rotation();
    targetRotationTaken_ = true;
  }
  Node* node = &this->node();
  for (int k = 0; node; ++k) {
    jointTransforms[k] = node;
    // The last joint has no bone after it, so the walk ends here before a child is looked for.
    if (k == n - 1) {
      lastJointStartRot = node->rotation();
      chainComplete_ = true;
      return;
    }
    Node* c = node->firstChild();
    if (!c) return;  // incomplete chain: inert
    boneLength[k] = engine::distance(node->position(), c->position());
    jointChainLength += boneLength[k];
    jointStartDirection[k] = c->position() - node->position();
    startRotation[k] = node->rotation();
    node = c;
  }
}

void SolvaneIK::lateUpdate() {
  if (isOn) SolveIK();
}

void SolvaneIK::SolveIK() {
  lastPassCount_ = 0;
  if (!chainComplete_ || !ikTarget) return;
  // A joint that has gone since waking cancels the whole solve before any node is touched.
  for (const Ref<Node>& joint : jointTransforms)
    if (!joint) return;
  if (!targetRotationTaken_) {
    ikTargetStartRot = ikTarget->rotation();
    targetRotationTaken_ = true;
  }
  const int n = numberOfJoints;
  const Vec3 target = ikTarget->position();
  // Positions are read afresh each time, so the solve starts from the pose the nodes have in this
  // frame.
  for (int k = 0; k < n; ++k) jointPositions[k] = jointTransforms[k]->position();
  distanceToTarget = engine::distance(jointPositions[0], target);

  // Out of reach, the joints are laid on the line to the target: with bones of 0.3 and 0.25 and a
  // target 0.8 away, they end up 0.3 and 0.55 from the root.
  if (distanceToTarget > jointChainLength) {
    const Vec3 d = normalized(target - jointPositions[0]);
    for (int k = 1; k < n; ++k) jointPositions[k] = jointPositions[k - 1] + d * boneLength[k - 1];
  } else {
    const float e = engine::distance(jointPositions[n - 1], target);
    int passes = 0;
    while (e > tolerance) {
      // Backward also moves the root's entry, so its position is saved here for Forward to put
      // back.
      startPosition = jointPositions[0];
      Backward();
      Forward();
      ++passes;
      if (passes > iterations) break;
    }
    lastPassCount_ = passes;
  }

  // The constraint turns one middle joint about the line between the two ends, so it applies to
  // chains of exactly three.
  if (poleTarget && n == 3) PoleConstraint();

  // Runs from the root outward, because moving or turning a node carries its children along; each
  // child is then set to its own solved position.
  for (int k = 0; k <= n - 2; ++k) {
    Node& joint = *jointTransforms[k];
    joint.setPosition(jointPositions[k]);
    // The turn is measured from the waking direction and applied to the waking rotation, not to
    // the current one, so no twist builds up from frame to frame.
    joint.setRotation(
        engine::fromToRotation(jointStartDirection[k], jointPositions[k + 1] - jointPositions[k]) *
        startRotation[k]);
  }
  jointTransforms[n - 1]->setRotation(ikTarget->rotation() * lastJointStartRot *
                                      engine::inverse(ikTargetStartRot));
}

// Pins the tip to the target and pulls each earlier joint to its bone length from the next one,
// keeping its direction: with the next joint at (0, 0, 0), a joint at (0, 2, 0) and a bone of 1
// moves to (0, 1, 0).
void SolvaneIK::Backward() {
  const int n = numberOfJoints;
  for (int k = n - 1; k >= 0; --k) {
    if (k == n - 1)
      jointPositions[k] = ikTarget->position();
    else
      jointPositions[k] = jointPositions[k + 1] +
                          normalized(jointPositions[k] - jointPositions[k + 1]) * boneLength[k];
  }
}

// The counterpart from the other end: the root returns to its saved position and the bone lengths
// are restored outward, which can draw the tip off the target again.
void SolvaneIK::Forward() {
  const int n = numberOfJoints;
  for (int k = 0; k < n; ++k) {
    if (k == 0)
      jointPositions[k] = startPosition;
    else
      jointPositions[k] = jointPositions[k - 1] +
                          normalized(jointPositions[k] - jointPositions[k - 1]) * boneLength[k - 1];
  }
}

void SolvaneIK::PoleConstraint() {
  const Vec3 origin = jointPositions[0];
  const Vec3 a = normalized(jointPositions[2] - origin);
  Vec3 p = normalized(poleTarget->position() - origin);
  Vec3 b = normalized(jointPositions[1] - origin);
  // A straight chain or a pole on the limb axis has no bend plane to turn
  // into: the middle node stays where it is.
  const auto offAxis = [&](Vec3 v) {
    // A direction passes only if something is left once its part along the axis is removed;
    // orthoNormalize needs that remainder below.
    return !engine::isZero(v) && !engine::isZero(v - engine::dot(v, a) * a) && !engine::isZero(a);
  };
  if (!offAxis(p) || !offAxis(b)) return;
  // Leaves only the part across the axis: with a at (0, 1, 0), a p of (0.6, 0.8, 0) becomes (1, 0,
  // 0).
  p = engine::orthoNormalize(a, p);
  b = engine::orthoNormalize(a, b);
  // b and p are both perpendicular to a, so the turn between them is about
  // the limb axis (a half turn about a itself when they are opposite), which
  // keeps both bone lengths.
  const Quat q =
      engine::dot(b, p) < -0.9999f ? engine::angleAxis(180, a) : engine::fromToRotation(b, p);
  // The offset from the root is turned, not the position itself, so the rotation is about the
  // root; both ends stay where they are.
  jointPositions[1] = engine::rotate(q, jointPositions[1] - origin) + origin;
}

}  // namespace motion_recorder
