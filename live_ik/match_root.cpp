/*
 * Looks up the chosen foot at start, then shifts the whole node in each late update.
 */
#include "live_ik/match_root.hpp"

namespace live_ik {

void matchRoot::reflect(engine::TypeBuilder<matchRoot>& t) {
  t.field("animator", &matchRoot::animator)
      .field("boneX", &matchRoot::boneX)
      .field("bone", &matchRoot::bone)
      .field("P", &matchRoot::P)
      .field("offset0", &matchRoot::offset0)
      .field("offset", &matchRoot::offset);
}

void matchRoot::start() {
  boneX =
      animator->bone(bone == x::lFoot ? engine::HumanBone::LeftFoot : engine::HumanBone::RightFoot);
}

void matchRoot::lateUpdate() {
  if (P != z::VZero) return;
  // Node at x 5, foot at 5.3, offset 2: offset0 is -0.3 and the node goes to 1.7, which carries
  // the foot to 2.
  offset0 = node().position() - boneX->position();
  node().setPosition(offset0 + offset);
}

}  // namespace live_ik
