// The sample scene scenes/live_ik/live_ik.json: in process, and under scene-runner.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "engine_interface/builtin_types.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "live_ik/register_types.hpp"
#include "support/engine_fixture.hpp"

namespace live_ik {
namespace {

const std::string kScene = SOURCE_DIR "/scenes/live_ik/live_ik.json";

// Loads the real scene file into the fixture's engine, so a test starts with the scene loaded and
// no frame run yet.
class SampleSceneTest : public engine::testing::EngineFixture {
 protected:
  SampleSceneTest() {
    // Both sets of types must be registered before the file is loaded, since it names its
    // components by type.
    engine::registerBuiltinTypes();
    registerLiveIkTypes();
    engine.addScene(engine::loadSceneFile(kScene));
    engine.loadScene(0);
  }
  // Dereferences the result of find, so the path must exist in the scene.
  engine::Node& node(const char* path) { return *engine.activeScene().find(path); }
};

TEST_F(SampleSceneTest, TheBoomFollowsItsMovingGoalAndTheHeroWalksAtHalfSpeed) {
  // Copied before the first frame, so the later distance proves that the goal really moved and the
  // tip did not just rest beside it.
  const engine::Vec3 firstGoal = node("Target/Goal").position();
  for (int frame = 1; frame <= 120; ++frame) {
    step();
    SCOPED_TRACE(frame);
    EXPECT_LE(
        engine::distance(node("Crane/Boom1/Boom2/Tip").position(), node("Target/Goal").position()),
        0.011f);
  }
  EXPECT_GT(engine::distance(node("Target/Goal").position(), firstGoal), 0.5f);
  // 120 frames are 2 s; at half of 1.4 per second that makes 1.4.
  EXPECT_NEAR(node("Hero").position().z, 1.4f, 1e-3);
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
  EXPECT_TRUE(logs.lines(engine::LogLevel::Warning).empty());
}

TEST(SampleSceneRunTest, SceneRunnerRunsItAndPrintsTheFacingDirection) {
  // Error output is discarded by the shell, so the text checks below see standard output only.
  const std::string command = std::string(SCENE_RUNNER) +
                              " --frames 60 --settings memory --print Hero:showFWD.midBodyFwd " +
                              kScene + " 2>/dev/null";
  FILE* out = ::popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  // pclose returns a wait status, not an exit code, so it has to be unpacked: the runner must have
  // ended normally and with 0.
  const int status = ::pclose(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  EXPECT_EQ(text.find("Error: "), std::string::npos) << text;
  EXPECT_NE(text.find("Hero:showFWD.midBodyFwd = ["), std::string::npos) << text;
}

}  // namespace
}  // namespace live_ik
