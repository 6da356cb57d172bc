// Limits on number fields: refused when a scene file or the panel sets a value
// outside them, NaN included, with the place named and nothing changed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine_interface/files/panel.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "support/engine_fixture.hpp"
#include "support/load_error.hpp"

namespace engine::testing {
namespace {

// Limited on one side only: 11 is refused, while the lowest int still loads.
struct Steps {
  int count = 3;
  static void reflect(TypeBuilder<Steps>& t) { t.field("count", &Steps::count, atMost(10)); }
};

// One field for each place a limit can sit: a plain int, a float, the elements of an array, a
// field of a nested holder, and that holder inside an array. The limit on weights applies to each
// element, not to the array's length.
class Counted : public Component {
 public:
  int joints = 2;
  float tolerance = 0.5f;
  Array<float> weights{0.5f};
  Steps steps;
  Array<Steps> chains{Steps{}};

  static void reflect(TypeBuilder<Counted>& t) {
    t.field("joints", &Counted::joints, within(0, 64))
        .field("tolerance", &Counted::tolerance, slider(0, 1).within(0, 1))
        .field("weights", &Counted::weights, within(0, 1))
        .field("steps", &Counted::steps)
        .field("chains", &Counted::chains);
  }
};

// The argument is the text of a whole JSON object and goes in unquoted, so "{}" gives a component
// with its default values.
std::string sceneWith(const std::string& fields) {
  return R"({"nodes": [{"name": "Subject", "components": [{"type": "Counted", "fields": )" +
         fields + "}]}]}";
}

// A load that succeeds returns a text no error message equals, so a case that should fail but
// loads shows up as a plain mismatch. Exceptions other than LoadError pass through and fail the
// test.
std::string loadError(const std::string& fields) {
  try {
    readScene(sceneWith(fields), "limits.json");
  } catch (const LoadError& e) {
    return e.what();
  }
  return "(loaded)";
}

class FieldLimitTest : public EngineFixture {
 protected:
  // The scenes name Counted only as a string. Asking for its type here mentions the C++ type
  // before a load has to find it by that name.
  FieldLimitTest() { typeOf<Counted>(); }
};

TEST_F(FieldLimitTest, TheLoaderRefusesValuesOutsideALimitAndNamesThePlace) {
  struct Case {
    std::string fields;
    std::string error;
  };
  // The place is a path through the JSON with array indexes counted from 0: the second weight is
  // weights/1, and the count in the second chain is chains/1/count.
  const std::string at = "limits.json: at /nodes/0/components/0/fields/";
  const Case cases[] = {
      {R"({"joints": 65})", at + "joints: expected a number from 0 to 64, got 65"},
      {R"({"joints": -1})", at + "joints: expected a number from 0 to 64, got -1"},
      {R"({"tolerance": "NaN"})", at + "tolerance: expected a number from 0 to 1, got NaN"},
      {R"({"tolerance": "Infinity"})",
       at + "tolerance: expected a number from 0 to 1, got Infinity"},
      {R"({"weights": [0.5, 2]})", at + "weights/1: expected a number from 0 to 1, got 2"},
      {R"({"steps": {"count": 2147483647}})",
       at + "steps/count: expected a number at most 10, got 2147483647"},
      {R"({"chains": [{}, {"count": 11}]})",
       at + "chains/1/count: expected a number at most 10, got 11"},
  };
  for (const Case& c : cases) EXPECT_EQ(withoutPlace(loadError(c.fields)), c.error) << c.fields;
}

// Both ends of a range belong to it: 0, 1, 10 and 64 all load.
TEST_F(FieldLimitTest, ValuesAtTheBoundsLoad) {
  EXPECT_EQ(loadError(R"({"joints": 64, "tolerance": 0, "weights": [1, 0],
                          "steps": {"count": -2147483648}, "chains": [{"count": 10}]})"),
            "(loaded)");
}

TEST_F(FieldLimitTest, ThePanelRefusesValuesOutsideALimitAndChangesNothing) {
  engine.addScene(readScene(sceneWith("{}"), "limits.json"));
  engine.loadScene(0);
  Panel panel(engine);
  // Reads every field of the component back through the panel, so one comparison covers them all.
  const auto all = [&] {
    Json out = Json::object();
    for (const char* f : {"joints", "tolerance", "weights", "steps", "chains"})
      out[f] = panel.get(std::string("Subject:Counted.") + f);
    return out;
  };
  const Json before = all();
  struct Case {
    std::string path;
    Json value;
  };
  // Elements and nested fields are set both by their own path and inside a whole new value for the
  // parent. In the weights case 0.5 is fine and only -1 is not, so the array must be refused as a
  // whole.
  const Case cases[] = {
      {"Subject:Counted.joints", 100},
      {"Subject:Counted.tolerance", "NaN"},
      {"Subject:Counted.weights", Json::array({0.5, -1})},
      {"Subject:Counted.weights.0", 2},
      {"Subject:Counted.steps.count", 11},
      {"Subject:Counted.steps", Json{{"count", 11}}},
      {"Subject:Counted.chains.0.count", 65536},
      {"Subject:Counted.chains", Json::array({Json{{"count", 11}}})},
  };
  for (const Case& c : cases) {
    try {
      panel.set(c.path, c.value);
      // Reached only when set() did not throw.
      ADD_FAILURE() << c.path << " took " << c.value.dump();
    } catch (const PanelError& e) {
      EXPECT_NE(std::string(e.what()).find("expected a number"), std::string::npos) << e.what();
    }
  }
  // Compared before the accepted writes below, which do change the component.
  EXPECT_EQ(all(), before);
  // The same paths take a value at the bound, so the refusals above came from the values and not
  // from the paths.
  panel.set("Subject:Counted.weights.0", 1);
  panel.set("Subject:Counted.chains.0.count", 10);
  EXPECT_EQ(panel.get("Subject:Counted.weights"), Json::array({1}));
  EXPECT_EQ(panel.get("Subject:Counted.chains.0.count"), 10);
}

struct LimitedText {
  std::string name;
  static void reflect(TypeBuilder<LimitedText>& t) {
    t.field("name", &LimitedText::name, within(0, 1));
  }
};

// The range is declared on a string. No scene is needed: asking for the holder's info runs
// reflect(), and that is where the error must surface.
TEST(FieldLimitRegistrationTest, ALimitOnAFieldThatIsNotANumberIsARegistrationError) {
  EXPECT_THROW(holderInfo<LimitedText>(), std::logic_error);
}

}  // namespace
}  // namespace engine::testing
