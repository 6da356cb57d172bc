/*
 * Checks which authored level is shown for a given stored progress, and the start position, label
 * and flags that go with it. Each test passes table rows to start, which builds a fresh scene from
 * the row and runs one frame, then compares what is active and set. The random source is replaced
 * where a level is drawn, so every draw has a known result.
 */
#include "engine_interface/physics/path_follower.hpp"
#include "game_scene.hpp"

namespace level_play::testing {
namespace {

struct LevelCase {
  int stored;
  int authored;
  bool manual;
  int manualLevel;
  int shown;
  double fraction;
  bool onboarding;
  bool bonus;
  std::string label;
};

class LevelChoiceTest : public GameSceneTest {
 protected:
  void start(const LevelCase& c) {
    GameSceneOptions options;
    options.authoredLevels = c.authored;
    // This runs while the scene is being built, so the manager already has both values when the
    // scene wakes. manualLevel is written even when manual is false.
    options.extras = [c](engine::Scene& s) {
      auto& levels = *s.find("Game")->getComponent<LevelManager>();
      storedField<bool>(levels, "pickLevelManually") = c.manual;
      levels.level = c.manualLevel;
    };
    startGame(options, c.stored);
    step();
  }
  // Collecting all active children, not just the first, makes a test fail when two levels are
  // shown at once.
  std::vector<int> shownLevels() {
    std::vector<int> shown;
    for (int i = 0; i < node("Levels").childCount(); ++i)
      if (node("Levels").child(i).activeSelf()) shown.push_back(i);
    return shown;
  }
  double startFraction() { return component<engine::PathFollower>("Runner").startPosition(); }
};

TEST_F(LevelChoiceTest, StoredProgressPicksTheLevelItsStartAndItsLabel) {
  // Onboarding goes with stored progress 1, not with the level shown: stored 2 with manual pick 1
  // also shows level 1, yet expects false.
  const std::vector<LevelCase> cases = {
      {0, 6, false, 0, 0, 0.41, false, false, "Level 1"},
      {1, 6, false, 0, 1, 0.41, true, false, "Level 2"},
      {2, 6, false, 0, 2, 0.148, false, false, "Level 3"},
      {3, 6, false, 0, 3, 0.141, false, false, "Level 4"},
      {4, 6, false, 0, 4, 0.866, false, true, "Level Bonus "},
      {5, 6, false, 0, 5, 0.141, false, false, "Level 6"},
      // A manual pick plays its level, but the label numbers the stored progress.
      {1, 6, true, 1, 1, 0.41, true, false, "Level 2"},
      {2, 6, true, 1, 1, 0.41, false, false, "Level 3"},
      {0, 6, true, 3, 3, 0.141, false, false, "Level 1"},
      // A negative progress counts as none.
      {-3, 6, false, 0, 0, 0.41, false, false, "Level 1"},
      // Past the authored levels with too few to draw from, the last one plays.
      {5, 3, false, 0, 2, 0.148, false, false, "Level 6"},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", manual " + std::to_string(c.manual));
    start(c);
    EXPECT_EQ(shownLevels(), std::vector<int>{c.shown});
    // The comparison is exact, so a start position rounded through float would not equal 0.41.
    EXPECT_EQ(startFraction(), c.fraction);
    EXPECT_EQ(game().Onboarding, c.onboarding);
    EXPECT_EQ(game().ISbonusLevevll, c.bonus);
    EXPECT_EQ(node("Enemies/Bonus").activeSelf(), c.bonus);
    EXPECT_EQ(node("Enemies/Normal").activeSelf(), !c.bonus);
    EXPECT_EQ(component<engine::Text>("UI/LevelLabel").text, c.label);
    EXPECT_EQ(engine.time().timeScale(), 2);
  }
}

TEST_F(LevelChoiceTest, LogsTheAuthoredCountAndTheLevelRead) {
  // startGame ends by clearing the log, so these lines come from the single frame run after it.
  // The analytics line counts from one, giving level 3 for stored 2; the last two lines are the
  // authored count and the stored number itself.
  start({2, 6, false, 0, 2, 0.148, false, false, "Level 3"});
  EXPECT_EQ(logs.lines(), (std::vector<std::string>{
                              "Analytics: general service initialised", "Analytics: game start",
                              "Analytics: level start, level 3, attempt 1", "6", "2"}));
}

struct Draw {
  int stored;
  std::uint64_t raw;  // the random source's value: 0 draws the low bound, max the high one
  int authored;
  int shown;
  double fraction;
  std::string label;
};

TEST_F(LevelChoiceTest, BeyondTheAuthoredLevelsOneFromTheFourthOnIsDrawn) {
  // The draw covers index 3 to the last level. With six levels that is 3 to 5, and a raw value
  // halfway gives 4, the bonus level. Other labels still follow the stored progress: 7 gives
  // "Level 8".
  const std::vector<Draw> cases = {
      {7, 0, 6, 3, 0.141, "Level 8"},
      {7, ~0ull, 6, 5, 0.141, "Level 8"},
      {7, ~0ull / 2, 6, 4, 0.866, "Level Bonus "},
      {9, ~0ull, 8, 7, 0, "Level 10"},
  };
  for (const Draw& d : cases) {
    SCOPED_TRACE(d.shown);
    // The source must be in place before start, since the level is drawn during it.
    engine.random().setSource([raw = d.raw] { return raw; });
    start({d.stored, d.authored, false, 0, 0, 0, false, false, ""});
    EXPECT_TRUE(logs.contains("Random Level Picked, run out of levels"));
    EXPECT_EQ(levels().level, d.stored);
    EXPECT_EQ(shownLevels(), std::vector<int>{d.shown});
    EXPECT_EQ(startFraction(), d.fraction);
    EXPECT_EQ(component<engine::Text>("UI/LevelLabel").text, d.label);
  }
}

TEST_F(LevelChoiceTest, WithoutAuthoredLevelsNothingIsShownAndAnErrorIsLogged) {
  start({0, 0, false, 0, 0, 0, false, false, ""});
  EXPECT_TRUE(shownLevels().empty());
  EXPECT_EQ(logs.lines(engine::LogLevel::Error),
            std::vector<std::string>{"No authored level to play"});
  // With a level to play, stored progress 0 switches this group on; here it has to stay off too.
  EXPECT_FALSE(node("Enemies/Normal").activeSelf());
}

}  // namespace
}  // namespace level_play::testing
