// The per-slot and body-part holders are class templates: the loader's and the
// panel's messages name them by their template and the kinds of their members,
// as a scene stores them, never by the compiler's spelling of the type.
#include <gtest/gtest.h>

#include <string>

#include "engine_interface/files/scene_file.hpp"
#include "humanoid/body_parts.hpp"
#include "humanoid/per_slot.hpp"
#include "support/load_error.hpp"

namespace humanoid {
namespace {

using engine::Array;
using engine::Quat;
using engine::Ref;
using engine::Vec3;

// Exists only to be named in scene text. Its fields cover the ways a holder can appear: with
// arrays, plain values or references as members, inside another holder, and as the element of an
// array.
class SlotHolders : public engine::Component {
 public:
  PerSlot<Array<Vec3>> positions;
  PerSlot<Array<Quat>> rotations;
  PerSlot<bool> flags;
  PerSlotFromHips<float> weights;
  PerSlot<Ref<engine::Node>> roots;
  ArmGroup<Vec3> arm;
  LegGroup<ArmGroup<bool>> nested;
  Array<HeadGroup<Quat>> heads;

  // These strings are the keys the scenes below use, and they come back as path segments in the
  // error messages.
  static void reflect(engine::TypeBuilder<SlotHolders>& t) {
    t.field("positions", &SlotHolders::positions)
        .field("rotations", &SlotHolders::rotations)
        .field("flags", &SlotHolders::flags)
        .field("weights", &SlotHolders::weights)
        .field("roots", &SlotHolders::roots)
        .field("arm", &SlotHolders::arm)
        .field("nested", &SlotHolders::nested)
        .field("heads", &SlotHolders::heads);
  }
};

// Wraps the given fields object in a scene with one node and one component, loads it, and returns
// the error text, so a case has to spell out only the part that is wrong.
std::string loadErrorOf(const std::string& fields) {
  // The result is not used. The call comes before the read because the scene refers to this type
  // only by the string "SlotHolders".
  engine::typeOf<SlotHolders>();
  const std::string scene =
      R"({"nodes": [{"name": "A", "components": [{"type": "SlotHolders", "fields": )" + fields +
      "}]}]}";
  try {
    engine::readScene(scene, "bad.json");
  } catch (const engine::LoadError& e) {
    return engine::testing::withoutPlace(e.what());
  }
  // Reached only when nothing was thrown. A case that loads by mistake then fails with this text
  // beside the expected message.
  return "(loaded)";
}

TEST(HolderNamesTest, WrongKindsInTemplateHoldersNameTheHolderAsTheSceneStoresIt) {
  struct Case {
    std::string fields;
    std::string message;
  };
  // Each message continues this path down to the offending value. For nested it goes on through
  // Foot to Hnd, and for heads through the array index: element 0 is valid there, so the error
  // names /heads/1.
  const std::string at = "bad.json: at /nodes/0/components/0/fields";
  // The first eight cases put the wrong kind of value where a holder belongs; the last three use
  // an unknown field name. A close name is suggested, such as "Hips" for "Hipz", but Root in a
  // PerSlotFromHips gets no suggestion. In the nested cases the message names the inner ArmGroup,
  // not the LegGroup around it.
  const Case cases[] = {
      {R"({"positions": [[0, 0, 0]]})",
       at + "/positions: expected an object with the fields of PerSlot of array of vector3, "
            "got an array"},
      {R"({"rotations": 1})",
       at + "/rotations: expected an object with the fields of PerSlot of array of quaternion, "
            "got an integer"},
      {R"({"flags": true})",
       at + "/flags: expected an object with the fields of PerSlot of bool, got a bool"},
      {R"({"weights": "1"})",
       at + "/weights: expected an object with the fields of PerSlotFromHips of float, got a "
            "string"},
      {R"({"roots": null})",
       at + "/roots: expected an object with the fields of PerSlot of reference to Node, got "
            "null"},
      {R"({"arm": [1, 2, 3]})",
       at + "/arm: expected an object with the fields of ArmGroup of vector3, got an array"},
      {R"({"nested": {"Foot": false}})",
       at + "/nested/Foot: expected an object with the fields of ArmGroup of bool, got a bool"},
      {R"({"heads": [{"Neck": [0, 0, 0, 1]}, 7]})",
       at + "/heads/1: expected an object with the fields of HeadGroup of quaternion, got an "
            "integer"},
      {R"({"flags": {"Hipz": true}})",
       at + "/flags/Hipz: unknown field \"Hipz\" of PerSlot of bool (nearest: \"Hips\")"},
      {R"({"weights": {"Root": 1}})",
       at + "/weights/Root: unknown field \"Root\" of PerSlotFromHips of float"},
      {R"({"nested": {"Foot": {"Hnd": true}}})",
       at + "/nested/Foot/Hnd: unknown field \"Hnd\" of ArmGroup of bool (nearest: \"Hand\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(loadErrorOf(c.fields), c.message) << c.fields;
}

}  // namespace
}  // namespace humanoid
