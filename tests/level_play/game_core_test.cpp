/*
 * Checks the rules of a level in the game manager: taps on the dodge and jump prompt, the
 * countdown over an enemy's buttons, and winning and losing. Prompts and encounters are set up by
 * helpers that write the runner's state directly, and the tests then call the manager or press
 * buttons as the UI would. Outcomes are read from the time scale, the panels, the stored level and
 * the log. A loss by countdown or wrong press is followed by the enemy's delayed blow, which
 * reports a second loss, so restarts are counted and not merely looked for.
 */
#include "engine_interface/services/effects.hpp"
#include "game_scene.hpp"

namespace level_play::testing {
namespace {

// The first level holds one enemy with a row of three buttons, far ahead.
class GameCoreTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneOptions options;
    options.extras = [](engine::Scene& s) {
      addButtonEnemy(s, s.find("Levels/Level0"), "Enemy", 90, 3);
    };
    startGame(options);
    step();
  }
  EnemyController& enemy() { return component<EnemyController>(kEnemy); }
  engine::Node& button(int index) { return node(kEnemy + "/Holder/Row").child(index); }
  float fill(int index) { return button(index).getComponent<engine::Image>()->fillAmount(); }
  // The encounter as the runner's trigger starts it.
  void meetEnemy() {
    // The playing flag has to be set by hand, since these tests never press the main button to
    // start the run. The opponent is named before the indicator is shown, as the countdown's loss
    // makes that enemy strike.
    runner().playing = true;
    runner().currentOpponent = &node(kEnemy);
    enemy().ShowIndicator();
  }
  void openPrompt(bool dodge, float ringScale) {
    // The conditional yields the chosen member itself, not a copy, so the assignment opens exactly
    // one of the two prompts.
    runner().playing = true;
    (dodge ? runner().aboutToDodge : runner().aboutToJump) = true;
    node("UI/Prompt").setActive(true);
    node("UI/Prompt/Ring").setLocalScale(engine::Vec3(ringScale));
  }
  // Matches the whole line, so a restart reported for another level or attempt is not counted
  // here.
  int restarts() { return count("Analytics: level restart, level 1, attempt 1"); }

  const std::string kEnemy = "Levels/Level0/Enemy";
};

TEST_F(GameCoreTest, ATapHitsOnlyStrictlyInsideTheRingsWindow) {
  // The window is open at both ends: 0.3 and 0.6 miss, while 0.31 and 0.59 hit.
  const std::vector<std::pair<float, bool>> cases = {{0.3f, false}, {0.31f, true}, {0.45f, true},
                                                     {0.59f, true}, {0.6f, false}, {0.2f, false},
                                                     {0.9f, false}};
  for (const bool dodge : {true, false}) {
    for (const auto& [scale, hit] : cases) {
      SCOPED_TRACE(std::string(dodge ? "dodge " : "jump ") + std::to_string(scale));
      // Starting from slow motion tells the outcomes apart: a hit brings the scale back to 1, a
      // miss leaves it at 0.5.
      engine.time().setTimeScale(0.5f);
      openPrompt(dodge, scale);
      const int chances = game().tapChancesCount;
      logs.clear();
      game().MainTap();
      // A hit costs a chance just as a miss does.
      EXPECT_EQ(game().tapChancesCount, chances - 1);
      EXPECT_EQ(dodge ? runner().aboutToDodge : runner().aboutToJump, !hit);
      EXPECT_EQ(node("UI/Prompt").activeSelf(), !hit);
      EXPECT_EQ(engine.time().timeScale(), hit ? 1.0f : 0.5f);
      EXPECT_EQ(logs.contains("Jaz l dodge"), dodge && hit);
      runner().aboutToDodge = runner().aboutToJump = false;
      // Refilled after every case. The misses in the table would otherwise use up the three
      // chances, and the last one closes the prompt, which would look like a hit.
      game().tapChancesCount = 3;
    }
  }
}

TEST_F(GameCoreTest, MissedTapsSpendChancesAndTheLastOneClosesThePromptOutsideOnboarding) {
  struct Miss {
    int count;
    bool open;
    float timeScale;
  };
  for (const bool onboarding : {false, true}) {
    SCOPED_TRACE(onboarding ? "onboarding" : "regular");
    game().Onboarding = onboarding;
    game().tapChancesCount = 3;
    // Outside onboarding the third miss takes the count to 0, closes the prompt and sets the time
    // scale to 2. The count may go on to -1, and a prompt opened with no chances left closes on
    // its first miss. During onboarding the prompt stays open whatever the count.
    const std::vector<Miss> expected =
        onboarding
            ? std::vector<Miss>{{2, true, 0.5f}, {1, true, 0.5f}, {0, true, 0.5f}, {-1, true, 0.5f}}
            : std::vector<Miss>{{2, true, 0.5f}, {1, true, 0.5f}, {0, false, 2}, {-1, false, 2}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      // The prompt needs opening on the first tap of each round, and again at index 3, where the
      // regular round has closed it. The ring scale of 0.9 is outside the window, so each tap is a
      // miss.
      if (!node("UI/Prompt").activeSelf() || i == 3) {
        engine.time().setTimeScale(0.5f);
        openPrompt(true, 0.9f);  // a later prompt of the level
      }
      logs.clear();
      game().MainTap();
      EXPECT_EQ(game().tapChancesCount, expected[i].count);
      EXPECT_EQ(node("UI/Prompt").activeSelf(), expected[i].open);
      EXPECT_EQ(engine.time().timeScale(), expected[i].timeScale);
      EXPECT_EQ(logs.contains("Here onboarding"), !expected[i].open);
    }
  }
}

TEST_F(GameCoreTest, ATapBeforeTheRunOrAfterTheEndChangesNothing) {
  // A scale of 0.45 would be a hit, so the unchanged count and the open prompt show that the tap
  // was ignored, not that it missed.
  openPrompt(true, 0.45f);
  runner().playing = false;
  game().MainTap();
  EXPECT_EQ(game().tapChancesCount, 3);
  runner().playing = true;
  // Pointers to members let the same check run for each end flag; the flag is cleared afterwards
  // so that the two are tested separately.
  for (bool GameManager::*end : {&GameManager::win, &GameManager::lose}) {
    game().*end = true;
    game().MainTap();
    EXPECT_EQ(game().tapChancesCount, 3);
    EXPECT_TRUE(runner().aboutToDodge);
    game().*end = false;
  }
}

TEST_F(GameCoreTest, UpdateChancesRefillsOnlyWhenEachEnemyHasItsOwn) {
  // The value below zero shows that the first call leaves even an overdrawn count alone, and that
  // the second sets it back to 3 rather than adding to it.
  game().tapChancesCount = -1;
  game().UpdateChances();
  EXPECT_EQ(game().tapChancesCount, -1);
  game().chancesForEachEnemy = true;
  game().UpdateChances();
  EXPECT_EQ(game().tapChancesCount, 3);
}

TEST_F(GameCoreTest, TheCountdownEmptiesTheButtonAndLosesOnceTimeLeftIsBelowZero) {
  useFrameLength(0.25f);
  meetEnemy();  // time scale 1, two seconds per button
  // Four frames of 0.25 s use one of the two seconds, which leaves the fill at 0.5. Four more
  // leave exactly 0, and only the ninth takes the time below zero.
  step(4);
  EXPECT_EQ(fill(0), 0.5f);
  step(4);
  EXPECT_EQ(fill(0), 0);
  EXPECT_FALSE(game().lose);  // exactly no time left is not yet late
  step();
  EXPECT_TRUE(game().lose);
  EXPECT_TRUE(enemy().endFight);
  EXPECT_EQ(logs.lines().back(), "an Enemy Called ' Enemy ' Killed The Player");
  EXPECT_EQ(restarts(), 1);
  // Two frames make 0.5 s, enough to pass the delay of the blow.
  step(2);  // the strike lands 0.4 s later and loses again
  EXPECT_TRUE(runner().die);
  EXPECT_EQ(restarts(), 2);
}

TEST_F(GameCoreTest, ThreeRightPressesRestartTheCountdownPopTheNextButtonsAndAttack) {
  meetEnemy();
  // Lets some time run off first, so that the full 2 seconds found after the press prove a
  // restart.
  step(10);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const float before = fill(i);
    EXPECT_LT(before, 1);
    logs.clear();
    pressMatching(icon(kEnemy, i));
    EXPECT_EQ(privateValue("Game:GameManager.xBoxIndieTimer"), 2.0f);
    EXPECT_TRUE(button(i).getComponent<engine::Animator>()->getBool("FadeOut"));
    // The third press has no next button to pop up; it ends the sequence instead.
    if (i < 2) {
      EXPECT_TRUE(button(i + 1).getComponent<engine::Animator>()->getBool("PopUp"));
      EXPECT_TRUE(logs.lines().empty());
      step();
      // The fill of a pressed button freezes where it stood, because the countdown now drains the
      // image of the next one.
      EXPECT_EQ(fill(i), before);  // the countdown moved on to the next button
      EXPECT_LT(fill(i + 1), 1);
    }
  }
  EXPECT_EQ(logs.lines(), std::vector<std::string>{"player should attack xbox enemy"});
  // The count of right presses goes back to zero for the next enemy, while the runner's attack is
  // still only scheduled.
  EXPECT_EQ(privateValue("Game:GameManager.xboxClickCount"), 0);
  EXPECT_TRUE(runner().isInvoking("attackbis"));
  EXPECT_FALSE(game().lose);
}

TEST_F(GameCoreTest, AWrongPressLosesAtOnceTurnsTheButtonRedAndTheStrikeLosesAgain) {
  meetEnemy();
  pressMatching(icon(kEnemy, 0));
  // Drops the lines logged so far, so that the list below holds exactly what the wrong press
  // writes, in order: the restart is reported before the enemy strikes.
  logs.clear();
  pressMatching(icon(kEnemy, 1), false);
  EXPECT_EQ(logs.lines(), (std::vector<std::string>{"Analytics: level restart, level 1, attempt 1",
                                                    "an Enemy Called ' Enemy ' Killed The Player",
                                                    "Enemy attack from here "}));
  EXPECT_EQ(button(1).getComponent<engine::Image>()->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_FALSE(node("UI/Sequence").activeSelf());
  EXPECT_TRUE(node("UI/Lose").activeSelf());
  EXPECT_EQ(mainText(), "REPLAY");
  EXPECT_EQ(privateValue("Game:GameManager.xboxClickCount"), 0);
  EXPECT_TRUE(stepUntil([&] { return runner().die; }, 20));
  // The wrong press reported one restart at once; the blow that kills the runner adds the other,
  // yet the runner shatters only once.
  EXPECT_EQ(restarts(), 2);
  EXPECT_EQ(component<engine::MeshDestruction>("Runner").timesSetOff(), 1);
}

// With no opponent there are no buttons to compare with, and a press must neither lose the level
// nor raise an error.
TEST_F(GameCoreTest, APressBeforeAnyEnemyDoesNothing) {
  runner().playing = true;
  game().xboxA();
  game().xboxY();
  EXPECT_FALSE(game().lose);
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

TEST_F(GameCoreTest, WinStoresTheNextLevelOnceAndReportsTheLevelPlayed) {
  game().Win();
  game().Win();
  EXPECT_EQ(count("Analytics: level complete, level 1, attempt 1"), 1);
  // The stored number counts from zero and the reported one from one: finishing level 1 stores 1,
  // which stands for level 2. The second Win must not move it on to 2.
  EXPECT_EQ(engine.settings().getInt("level", -1), 1);
  EXPECT_TRUE(game().win);
  EXPECT_TRUE(node("UI/Win").activeSelf());
  EXPECT_EQ(mainText(), "NEXT");
  EXPECT_TRUE(component<engine::Animator>("UI/Main").getBool("In"));
  // A loss after the win is still a loss, and keeps both flags.
  game().Lose();
  EXPECT_TRUE(game().win && game().lose);
  EXPECT_EQ(mainText(), "REPLAY");
}

TEST_F(GameCoreTest, EveryLoseReportsARestartAndALostLevelIsNeverWon) {
  game().Lose();
  game().Lose();
  EXPECT_EQ(restarts(), 2);
  EXPECT_EQ(mainText(), "REPLAY");
  game().Win();
  EXPECT_FALSE(game().win);
  EXPECT_FALSE(logs.contains("Analytics: level complete, level 1, attempt 1"));
  // The fallback of -1 would show if nothing were stored, so 0 means the first level is stored and
  // was not advanced.
  EXPECT_EQ(engine.settings().getInt("level", -1), 0);
  EXPECT_EQ(mainText(), "REPLAY");
}

TEST_F(GameCoreTest, WinAndLossRunInFullWithoutTheOptionalPanels) {
  meetEnemy();
  // From here on the calls must skip the missing panels and still do the rest: stop the countdown,
  // set the button text and report.
  game().winGo = game().loseGo = game().xboxIndicatorGo = nullptr;
  game().Win();
  EXPECT_FALSE(game().indiTimerOn);
  EXPECT_EQ(mainText(), "NEXT");
  // Starts the countdown again after the win stopped it, so that the check after Lose has
  // something to prove.
  game().IndicatorShowUp(button(0).getComponent<engine::Image>());
  game().Lose();
  EXPECT_FALSE(game().indiTimerOn) << "the countdown stops";
  EXPECT_EQ(mainText(), "REPLAY");
  // The win has already stored the next level, so the loss is reported for level 2, and restarts,
  // which matches level 1, would not find it.
  EXPECT_EQ(count("Analytics: level restart, level 2, attempt 1"), 1) << "after the stored win";
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

TEST_F(GameCoreTest, ALossWithoutAMainButtonControllerIsStillReported) {
  // Only the button's animation depends on this reference; the report and the change of text must
  // not.
  ui().mainTextButtonAnim = nullptr;
  game().Lose();
  EXPECT_EQ(restarts(), 1);
  EXPECT_EQ(mainText(), "REPLAY");
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace level_play::testing
