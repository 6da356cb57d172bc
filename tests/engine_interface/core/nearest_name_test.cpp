// The nearest name that error messages suggest: near names only, a swap of
// neighbours as one edit, case ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/core/reflect.hpp"

namespace engine {
namespace {

TEST(NearestNameTest, SuggestsOnlyNamesWithinAThirdOfTheLength) {
  const std::vector<std::string> options{"--frames", "--input", "--print", "--seed"};
  const std::vector<std::string> members{"path", "position", "rotation", "scale", "space"};
  const struct {
    const char* name;
    const std::vector<std::string>& candidates;
    const char* nearest;
  } cases[] = {
      {"--frame", options, "--frames"},
      {"--bogus", options, ""},
      {"spcae", members, "space"},  // one swap; "scale" is two edits away
      {"postion", members, "position"},
      {"POSITION", members, "position"},
      {"x", members, ""},
      {"where", members, ""},
      {"rotaton", members, "rotation"},
  };
  for (const auto& c : cases) EXPECT_EQ(nearestName(c.name, c.candidates), c.nearest) << c.name;
  EXPECT_EQ(nearestNote("spcae", members), " (nearest: \"space\")");
  EXPECT_EQ(nearestNote("--bogus", options), "");
}

}  // namespace
}  // namespace engine
