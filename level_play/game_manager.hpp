// The spine of the game's scene: its tunables, the countdown of the button to
// press next, the routing of taps and presses, and the win and the loss.
#pragma once

#include "engine_interface/core/engine.hpp"
#include "engine_interface/services/rendering.hpp"
#include "engine_interface/ui/widgets.hpp"

namespace level_play {

class PlayerController;

class GameManager : public engine::Component {
 public:
  bool Gameover = false;
  bool Onboarding = false;
  bool touchedbyarrow = false;
  bool ISbonusLevevll = false;
  float playerSpeed = 0;
  bool chancesForEachEnemy = false;
  int tapChancesCount = 3;
  float indicatorStartSize = 0;
  float indicatorRegularSize = 0;
  float indicatorMinSize = 0;
  float indicatorDecreaseSpeed = 0;
  engine::Ref<engine::Node> xboxIndicatorGo;
  engine::Array<engine::Ref<engine::Sprite>> xBoxSprites;
  float xBoxIndieDely = 0;
  engine::Ref<engine::Node> xboxIndiButtonPrefab;
  engine::Ref<engine::Node> winGo;
  engine::Ref<engine::Node> loseGo;
  bool win = false;
  bool lose = false;
  static inline engine::Ref<GameManager> instnce;
  engine::Ref<engine::Node> playerTr;
  engine::Ref<PlayerController> playerCtrl;
  bool indiTimerOn = false;

  static void reflect(engine::TypeBuilder<GameManager>& t);

  void awake() override;
  void start() override;
  void update() override;

  void Lose();
  void Win();
  // Starts the countdown on the button whose image is given.
  void IndicatorShowUp(engine::Ref<engine::Image> xboxFirstIndie);
  void MainTap();
  void xboxA() { GetTargetSprite(0); }
  void xboxB() { GetTargetSprite(1); }
  void xboxX() { GetTargetSprite(2); }
  void xboxY() { GetTargetSprite(3); }
  void UpdateChances();

 private:
  void GetTargetSprite(int spriteID);
  void ringFightTap();
  void promptTap(bool dodge);
  bool insideTapWindow(float scale) const;
  // The level number of the level-progress reports: the stored progress + 1.
  int reportedLevel() const;

  float xBoxIndieTimer = 0;
  int xboxClickCount = 0;
  int d_tapChancesCount = 0;
  engine::Ref<engine::Image> xBoxCurrentButton;
};

}  // namespace level_play
