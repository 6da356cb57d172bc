// Counts and loop bounds of the registered types refuse runaway values at
// load, naming the place, and take values up to their limits.
#include <gtest/gtest.h>

#include <string>

#include "apps/scene_runner/all_types.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "support/load_error.hpp"

namespace {

// Wraps the component in a scene of one node and loads it from memory. `fields` is spliced in as
// raw JSON, so it must be a complete object. Node and component both have index 0, which fixes the
// /nodes/0/components/0 part of the expected messages.
std::string loadError(const std::string& type, const std::string& fields) {
  const std::string text = R"({"nodes": [{"name": "Subject", "components": [{"type": ")" + type +
                           R"(", "fields": )" + fields + "}]}]}";
  try {
    engine::readScene(text, "runaway.json");
  } catch (const engine::LoadError& e) {
    return e.what();
  }
  // A marker in place of a message lets both tests compare a single string.
  return "(loaded)";
}

class RunawayValuesTest : public ::testing::Test {
 protected:
  // gtest builds a fresh fixture for each test, so registration is repeated when both tests run in
  // one process.
  RunawayValuesTest() { runner::registerAllTypes(); }
};

TEST_F(RunawayValuesTest, CountsPastTheirLimitsAreRefusedWithTheirPlace) {
  struct Case {
    std::string type;
    std::string fields;
    std::string error;  // after "runaway.json: at /nodes/0/components/0/fields/"
  };
  // Limits are passed either by one, such as 1001 for 1000, or by far, such as 2147483647, the
  // largest 32-bit int. The IKCC2 case leaves entry 0 empty, so the place must name entry 1.
  const Case cases[] = {
      {"SolvaneIK", R"({"numberOfJoints": 2147483647})",
       "numberOfJoints: expected a number at most 1000, got 2147483647"},
      {"SolvaneIK", R"({"iterations": 1001})",
       "iterations: expected a number at most 1000, got 1001"},
      {"IKCC1", R"({"ikCCD": [{"maxIterationCount": 2147483647}]})",
       "ikCCD/0/maxIterationCount: expected a number at most 1000, got 2147483647"},
      {"IKCC2", R"({"ikCCD": [{}, {"maxIterationCount": 1001}]})",
       "ikCCD/1/maxIterationCount: expected a number at most 1000, got 1001"},
      {"EnemyController", R"({"buttonCount": 65536})",
       "buttonCount: expected a number at most 100, got 65536"},
      {"RecordNPlay", R"({"samples": 2147483647})",
       "samples: expected a number at most 100000, got 2147483647"},
      {"ikRecordNPlay", R"({"samplesRec": 100001})",
       "samplesRec: expected a number at most 100000, got 100001"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::testing::withoutPlace(loadError(c.type, c.fields)),
              "runaway.json: at /nodes/0/components/0/fields/" + c.error)
        << c.type;
}

TEST_F(RunawayValuesTest, CountsUpToTheirLimitsLoad) {
  struct Case {
    std::string type;
    std::string fields;
  };
  // The upper limits are inclusive, and negative counts load too: -2147483648 and -5 are accepted.
  const Case cases[] = {
      {"SolvaneIK", R"({"numberOfJoints": 1000, "iterations": -2147483648})"},
      {"IKCC2", R"({"ikCCD": [{"maxIterationCount": 1000}, {"maxIterationCount": -5}]})"},
      {"EnemyController", R"({"buttonCount": 100})"},
      {"RecordNPlay", R"({"samples": 100000, "samplesRec": 100000})"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::testing::withoutPlace(loadError(c.type, c.fields)), "(loaded)") << c.type;
}

}  // namespace
