// The sample game under scene-runner: each input script of scenes/game/play
// played end to end, its log, analytics and stored progress checked.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_text.hpp"

namespace {

namespace fs = std::filesystem;

using test_support::readFile;

// getline drops the line break and yields no extra empty entry for a break at the end of the text.
// Empty text, or a last line without a break, needs no special handling.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SampleGameTest : public ::testing::Test {
 protected:
  // The process id in the folder's name keeps test programs that run at the same time apart.
  // Within one process the tests reuse the name, which works because the destructor removes the
  // folder before the next test creates it.
  SampleGameTest()
      : dir(fs::temp_directory_path() / ("sample_game_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~SampleGameTest() override { fs::remove_all(dir); }

  // Plays `script` for `frames` frames with the scripts' seed, keeping the
  // progress and the analytics in this test's folder; the log lines.
  std::vector<std::string> play(const std::string& script, int frames) {
    // The cd makes the relative scene and script paths resolve from the source tree, while the
    // settings, the analytics and both output streams go to the test's own folder. The fixed seed
    // makes the exact log lines comparable between runs.
    const std::string command =
        "cd " SOURCE_DIR " && " SCENE_RUNNER " --seed 42 --frames " + std::to_string(frames) +
        " --settings " + (dir / "settings.json").string() + " --analytics " +
        (dir / "analytics.jsonl").string() + " --input scenes/game/play/" + script +
        ".json scenes/game/game.json >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, so it has to be unpacked; a shell that
    // did not exit normally counts as -1. On failure the runner's error output is printed with the
    // message, and the log is still returned.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << readFile(dir / "err");
    return linesOf(readFile(dir / "out"));
  }
  // "event level" for each analytics line appended so far.
  std::vector<std::string> analytics() {
    std::vector<std::string> events;
    for (const std::string& line : linesOf(readFile(dir / "analytics.jsonl"))) {
      // Being const, `j` may be indexed only with keys that exist, which is why "level" is tested
      // with contains first. Events such as gameStart carry no level and give their bare name.
      const auto j = nlohmann::json::parse(line);
      events.push_back(j["event"].get<std::string>() +
                       (j.contains("level") ? " " + std::to_string(j["level"].get<int>()) : ""));
    }
    return events;
  }
  // The value is the zero-based index of the next level. Parsing fails by exception if no progress
  // was written, so a test of a loss checks for the file instead.
  int storedLevel() { return nlohmann::json::parse(readFile(dir / "settings.json"))["level"]; }

  fs::path dir;
};

TEST_F(SampleGameTest, TheWinningScriptClearsLevelOneAndStartsLevelTwo) {
  // After the win the scene is loaded again, so the opening lines appear twice. The second bare
  // number follows the stored level: 0 on the first load and 1 after level one is cleared.
  const std::vector<std::string> expected = {"Analytics: general service initialised",
                                             "Analytics: game start",
                                             "Analytics: level start, level 1, attempt 1",
                                             "6",
                                             "0",
                                             "dkhal men pingpong",
                                             "Jaz l dodge",
                                             "Khraj men pingpong",
                                             "Jaz l dodge",
                                             "player should attack xbox enemy",
                                             "Rotate camera from here",
                                             "Attack Aniamtion",
                                             "Analytics: level complete, level 1, attempt 1",
                                             "Analytics: general service initialised",
                                             "Analytics: game start",
                                             "Analytics: level start, level 2, attempt 1",
                                             "6",
                                             "1"};
  EXPECT_EQ(play("win_level_1", 420), expected);
  // The file gets the same events in the same order as the analytics lines in the log, under
  // shorter names.
  EXPECT_EQ(analytics(),
            (std::vector<std::string>{"initialise", "gameStart", "levelStart 1", "levelComplete 1",
                                      "initialise", "gameStart", "levelStart 2"}));
  EXPECT_EQ(storedLevel(), 1);
  // The next run starts from the stored progress: the onboarding level.
  const std::vector<std::string> again = play("win_level_1", 5);
  // Stops the test here if the log is too short, since indices 2 and 4 are read next.
  ASSERT_GE(again.size(), 5u);
  EXPECT_EQ(again[2], "Analytics: level start, level 2, attempt 1");
  EXPECT_EQ(again[4], "1");
}

TEST_F(SampleGameTest, AWrongButtonLosesTheLevelWithTwoRestartReports) {
  const std::vector<std::string> log = play("lose_by_wrong_button", 300);
  // Only the last four lines matter: the first report comes with the wrong button and the second
  // after the enemy's attack. The earlier part of the log is left unchecked, so changes there do
  // not break this test.
  const std::vector<std::string> ending(log.end() - 4, log.end());
  EXPECT_EQ(ending, (std::vector<std::string>{"Analytics: level restart, level 1, attempt 1",
                                              "an Enemy Called ' Guard ' Killed The Player",
                                              "Enemy attack from here ",
                                              "Analytics: level restart, level 1, attempt 1"}));
  EXPECT_EQ(analytics().back(), "levelRestart 1");
  EXPECT_FALSE(fs::exists(dir / "settings.json"));  // nothing stored: the level stays to play
}

TEST_F(SampleGameTest, MissingTheRingAtTheJumpRunsIntoTheFire) {
  const std::vector<std::string> log = play("lose_at_the_jump", 90);
  const std::vector<std::string> ending(log.end() - 2, log.end());
  EXPECT_EQ(ending, (std::vector<std::string>{"Here onboarding",
                                              "Analytics: level restart, level 1, attempt 1"}));
  // The full event list shows a single restart report, in contrast to the two reported after a
  // wrong button.
  EXPECT_EQ(analytics(), (std::vector<std::string>{"initialise", "gameStart", "levelStart 1",
                                                   "levelRestart 1"}));
}

}  // namespace
