/*
 * Pins the reflected names of the live_ik components and of the records nested in them, together
 * with the order of their fields. Components are registered and then looked up by name in the
 * global type registry, while records are reached directly through their C++ type. Both paths
 * reduce the reflected fields to plain lists of names, which are compared whole, so a field that
 * is missing, added, renamed or moved fails the test. An intended change to a reflected field list
 * has to be made in these tables too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/core/reflect.hpp"
#include "live_ik/ccd_chain_solver.hpp"
#include "live_ik/limit_hip_r.hpp"
#include "live_ik/on_anim_ik.hpp"
#include "live_ik/register_types.hpp"
#include "live_ik/show_fwd.hpp"

namespace live_ik {
namespace {

// Serves the record table, where the fields are held by value; the other overload takes a whole
// TypeInfo, whose allFields() yields pointers. Overload resolution picks between them by argument
// type.
std::vector<std::string> namesOf(const std::vector<engine::FieldInfo>& fields) {
  std::vector<std::string> names;
  for (const engine::FieldInfo& f : fields) names.push_back(f.name);
  return names;
}

std::vector<std::string> namesOf(const engine::TypeInfo& type) {
  std::vector<std::string> names;
  for (const engine::FieldInfo* f : type.allFields()) names.push_back(f->name);
  return names;
}

// Scene files and the configuration panel name these.
TEST(LiveIkRegistration, EveryComponentIsKnownByNameWithItsFieldsInOrder) {
  // The lookups below go through the global registry, so registration has to come first for the
  // names to be found.
  registerLiveIkTypes();
  // The strings are the reflected names, which must match letter for letter, case included: IKCC1
  // and IKCC2 share a field list but are separate entries. Inner lists are in the expected order,
  // while the order of the outer entries does not matter because each is looked up by name.
  const std::vector<std::pair<std::string, std::vector<std::string>>> declared = {
      {"IKCC1", {"ikCCD", "x"}},
      {"IKCC2", {"ikCCD", "x"}},
      {"onAnimIK",
       {"man", "animator", "animStateInfo", "NTimex", "NTime", "bones", "body", "ik", "aSpeed",
        "multi", "movstop", "move", "delta"}},
      {"offsetHips",
       {"hipsOffset", "useHTarget", "hTarget", "animator", "useEul", "eul", "useTR", "TR",
        "originalrotation", "offsetR", "useFeetR"}},
      {"hipBLENDX",
       {"animator", "offsetHips", "aCurveX", "aCurveY", "aCurveZ", "x", "y", "z", "hipsOffset",
        "timeCtrl", "timeNow", "animStateInfo", "NTimex", "NTime"}},
      {"limitHipR",
       {"hipRAngle", "animator", "man", "hip", "maxAngle", "minAngle", "hipLookAtP", "beyond",
        "ikP"}},
      {"playRootM", {"isOn", "animator"}},
      {"onAnimRootP",
       {"animator", "rootP", "rootPX", "rootPLast", "rootPCoef", "offset", "zeroPos", "bodyPSet",
        "bodyP"}},
      {"onAnimRootQ",
       {"animator", "hip", "continuousR", "masterR", "useMatch", "avtarg", "targetR", "startT",
        "endT", "zeroOut", "zero", "zeroY", "P"}},
      {"matchRoot", {"animator", "boneX", "bone", "P", "offset0", "offset"}},
      {"rootShift",
       {"animator", "animStateInfo", "NTime", "offset0", "T", "nTimeStart", "nTimeEnd", "x", "i",
        "TPX", "newP"}},
      {"playTime1",
       {"isOn", "animator", "animState", "addRMOnMove", "rm", "atime", "lastatime", "fwd001",
        "bck001", "fwd0001", "bck0001"}},
      {"showFWD",
       {"animator", "midHips", "midShoulders", "midBodyFwd", "midHips0", "midHips1",
        "midShoulders0", "midShoulders1", "lineRender"}},
  };
  for (const auto& [type, fields] : declared) {
    // Puts the component's name into failure messages, as the assertions are the same for each
    // row.
    SCOPED_TRACE(type);
    const engine::TypeInfo* info = engine::TypeRegistry::global().find(type);
    // This has to be an ASSERT: the next line dereferences info, so an unknown name must end the
    // test here.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(namesOf(*info), fields);
  }
}

// Records are described by holderInfo<T>(), with no lookup by name, so this test does not call
// registerLiveIkTypes() and does not depend on the other one having run.
TEST(LiveIkRegistration, RecordsListTheirFieldsInOrder) {
  using A = onAnimIK;
  // Each row copies the reflected fields next to the expected names. Rows carry no type name, so a
  // failure is recognised by the field names it prints.
  const std::vector<std::pair<std::vector<engine::FieldInfo>, std::vector<std::string>>> holders = {
      {engine::holderInfo<IKCCD>().fields,
       {"label", "goal", "effector", "baseBone", "sqrDistError", "weight", "maxIterationCount",
        "getBones", "m_Bones"}},
      {engine::holderInfo<A::BD>().fields, {"anm", "loc"}},
      {engine::holderInfo<A::ANM>().fields,
       {"lFootP", "rFootP", "lHandP", "rHandP", "lElboP", "rElboP", "lKneeP", "rKneeP"}},
      {engine::holderInfo<A::LOC>().fields,
       {"footL", "footR", "kneeL", "kneeR", "handL", "handR", "elboL", "elboR"}},
      {engine::holderInfo<A::IK>().fields,
       {"rHand", "lHand", "rElbo", "lElbo", "rFoot", "lFoot", "rKnee", "lKnee"}},
      {engine::holderInfo<A::RH>().fields,
       {"isOn", "goalP", "targetR", "target", "pweight", "rweight", "R"}},
      {engine::holderInfo<A::LE>().fields, {"isOn", "goalP", "target"}},
      {engine::holderInfo<A::RF>().fields, {"isOn", "goalP", "targetR", "pweight", "rweight", "R"}},
      {engine::holderInfo<A::LK>().fields, {"isOn", "goalP"}},
      {engine::holderInfo<A::M>().fields, {"legR", "legL", "armL", "armR"}},
      {engine::holderInfo<A::LL>().fields, {"co", "kneeCo", "mCurve"}},
      {engine::holderInfo<A::RA>().fields, {"co", "elboCo", "mCurve"}},
      {engine::holderInfo<A::MV>().fields, {"body", "rootP"}},
      {engine::holderInfo<A::MV::BD>().fields, {"isOn", "co", "mCurve", "loopd", "stopT"}},
      {engine::holderInfo<A::MV::RP>().fields,
       {"isOn", "rootP", "rootPX", "rootPLast", "rootPCoef", "useCurve", "mCurve"}},
      {engine::holderInfo<limitHipR::IKP>().fields, {"lFoot", "rFoot"}},
      {engine::holderInfo<showFWD::LR>().fields, {"midBod", "zero", "midHips", "midShoulders"}},
      {engine::holderInfo<showFWD::MB>().fields, {"lineRender", "points"}},
  };
  // Vector equality compares length, content and order at once: {"loc", "anm"} would fail against
  // {"anm", "loc"}.
  for (const auto& [fields, expected] : holders) EXPECT_EQ(namesOf(fields), expected);
}

}  // namespace
}  // namespace live_ik
