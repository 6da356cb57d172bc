/*
 * Maps a bone table entry to its member in each of the per-bone containers: the bone references,
 * enable flags, mode flags and offsets. One template does the lookup for all four, and the public
 * accessors add the special cases for fingers and hips. Passes can therefore walk a single table
 * and ask each container about the same entry. The rest registers the containers' fields.
 */
#include "pose_correction/offset_sets.hpp"

namespace pose_correction {

namespace {
// The upper-body group, which containers spell `upbody` or `upBody`.
template <class Container>
auto& upperBodyOf(Container& c) {
  // The spelling is tested at compile time, so a container needs just one of the two members.
  if constexpr (requires(Container & x) { x.upbody; })
    return c.upbody;
  else
    return c.upBody;
}

// The member of container `c` for entry `e`. `MOE` has no root group; its
// callers handle `root.Hips` themselves.
template <class Container>
decltype(auto) memberOf(Container& c, BoneEntry e) {
  // The function's decltype(auto) keeps the references that at() gives; plain auto would return
  // copies, and the accessors below could not hand out a member to write to.
  switch (e.part) {
    case BodyPart::Root:
      if constexpr (requires(Container & x) { x.root; })
        return c.root.at(e.member);
      else
        break;
    // For a container without `root`, the case above leaves the switch and ends in the fault at
    // the bottom instead of failing to compile.
    case BodyPart::Upbody:
      return upperBodyOf(c).at(e.member);
    case BodyPart::Headx:
      return c.headx.at(e.member);
    case BodyPart::LArmx:
      return c.lArm.at(e.member);
    case BodyPart::RArmx:
      return c.rArm.at(e.member);
    case BodyPart::LLegx:
      return c.lLeg.at(e.member);
    case BodyPart::RLegx:
      return c.rLeg.at(e.member);
    case BodyPart::LFingers:
      return c.lFingers.at(e.member);
    case BodyPart::RFingers:
      return c.rFingers.at(e.member);
  }
  engine::raiseFault("no member for " + e.name());
}
}  // namespace

// A const container yields a const reference from the same template, so the two overloads need no
// separate lookup.
NodeRef& Body::bone(BoneEntry e) { return memberOf(*this, e); }
const NodeRef& Body::bone(BoneEntry e) const { return memberOf(*this, e); }

// For a finger entry this gives the joint's own flag, which admits() does not consult.
bool& Activ::flagOf(BoneEntry e) { return memberOf(*this, e); }

bool Activ::admits(BoneEntry e) const {
  // One flag per hand decides for all 15 finger joints: with `lHandF` off, no left finger entry is
  // admitted, whatever `lFingers` holds.
  if (e.part == BodyPart::LFingers) return lHandF;
  if (e.part == BodyPart::RFingers) return rHandF;
  return memberOf(*this, e);
}

// The hips mode is the single flag `Root`, so it is answered before the lookup, which would fault
// for it.
bool& MOE::equalMode(BoneEntry e) { return e.isHipsPosition() ? Root : memberOf(*this, e); }

bool MOE::equalMode(BoneEntry e) const { return e.isHipsPosition() ? Root : memberOf(*this, e); }

Vec3& RPlus::offset(BoneEntry e) { return memberOf(*this, e); }
const Vec3& RPlus::offset(BoneEntry e) const { return memberOf(*this, e); }

void Body::reflect(engine::TypeBuilder<Body>& t) {
  t.field("root", &Body::root)
      .field("upbody", &Body::upbody)
      .field("headx", &Body::headx)
      .field("lArm", &Body::lArm)
      .field("lFingers", &Body::lFingers)
      .field("rArm", &Body::rArm)
      .field("rFingers", &Body::rFingers)
      .field("lLeg", &Body::lLeg)
      .field("rLeg", &Body::rLeg);
}

void Activ::reflect(engine::TypeBuilder<Activ>& t) {
  // The upper body is spelled `upBody` here and in MOE, but `upbody` in Body and RPlus; the
  // registered names follow each struct's own spelling.
  t.field("root", &Activ::root)
      .field("upBody", &Activ::upBody)
      .field("headx", &Activ::headx)
      .field("lArm", &Activ::lArm)
      .field("rArm", &Activ::rArm)
      .field("lLeg", &Activ::lLeg)
      .field("rLeg", &Activ::rLeg)
      .field("lHandF", &Activ::lHandF)
      .field("rHandF", &Activ::rHandF)
      .field("lFingers", &Activ::lFingers)
      .field("rFingers", &Activ::rFingers);
}

void MOE::reflect(engine::TypeBuilder<MOE>& t) {
  t.field("Root", &MOE::Root)
      .field("upBody", &MOE::upBody)
      .field("headx", &MOE::headx)
      .field("lArm", &MOE::lArm)
      .field("rArm", &MOE::rArm)
      .field("lLeg", &MOE::lLeg)
      .field("rLeg", &MOE::rLeg)
      .field("lFingers", &MOE::lFingers)
      .field("rFingers", &MOE::rFingers);
}

void RPlus::reflect(engine::TypeBuilder<RPlus>& t) {
  t.field("root", &RPlus::root)
      .field("upbody", &RPlus::upbody)
      .field("headx", &RPlus::headx)
      .field("lArm", &RPlus::lArm)
      .field("rArm", &RPlus::rArm)
      .field("lLeg", &RPlus::lLeg)
      .field("rLeg", &RPlus::rLeg)
      .field("lFingers", &RPlus::lFingers)
      .field("rFingers", &RPlus::rFingers);
}

void FI::reflect(engine::TypeBuilder<FI>& t) { t.field("i", &FI::i).field("fill", &FI::fill); }

}  // namespace pose_correction
