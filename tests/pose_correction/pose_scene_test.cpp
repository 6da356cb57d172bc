// The pose sample scene through scene-runner: a fixer corrects the walk, and
// from 1 s on a two-slot driver blends its two sets over the clip.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>

namespace pose_correction {
namespace {

TEST(PoseSceneTest, TheFixerCorrectsTheWalkUntilTheDriverTakesOver) {
  const std::string command = "cd " SOURCE_DIR " && " SCENE_RUNNER
                              " --seconds 2 --settings memory --input scenes/pose/input.json"
                              " --print Hero:fixerANM.addR scenes/pose/pose.json 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  ASSERT_TRUE(pipe);
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  const int status = ::pclose(pipe.release());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Head and left arm multiplied, right hand replaced; at 1 s the fixer's set
  // and the driver's blend act once on top of each other.
  EXPECT_EQ(out,
            "At 0.25 s: Head (15, 0, 0) LeftUpperArm (0, 0, 294) RightHand (0, 0, 30)\n"
            "At 0.5 s: Head (15, 0, 0) LeftUpperArm (342, 0, 294) RightHand (0, 0, 30)\n"
            "At 0.75 s: Head (15, 0, 0) LeftUpperArm (0, 0, 294) RightHand (0, 0, 30)\n"
            "At 1 s: Head (30, 0, 0) LeftUpperArm (18, 0, 234) RightHand (0, 0, 60)\n"
            "At 1.25 s: Head (0, 0, 0) LeftUpperArm (0, 0, 314) RightHand (0, 0, 30)\n"
            "At 1.5 s: Head (345, 0, 0) LeftUpperArm (342, 0, 334) RightHand (0, 0, 30)\n"
            "At 1.75 s: Head (0, 0, 0) LeftUpperArm (0, 0, 314) RightHand (0, 0, 30)\n"
            "At 2 s: Head (15, 0, 0) LeftUpperArm (18, 0, 294) RightHand (0, 0, 30)\n"
            "Hero:fixerANM.addR = false\n");
}

}  // namespace
}  // namespace pose_correction
