/*
 * Turns button presses into game actions and shows the outcome on one shared button.
 * PlayAndNextButton triggers "Out" as a run begins, and Win or Lose brings the text back with new
 * wording through offer().
 */
#include "level_play/ui_manager.hpp"

#include "level_play/game_manager.hpp"
#include "level_play/player_controller.hpp"

namespace level_play {

namespace {

// The game's scene, which starts the next level or the retry.
constexpr int kGameScene = 0;

}  // namespace

void UiManager::reflect(engine::TypeBuilder<UiManager>& t) {
  t.field("LevelLabel", &UiManager::LevelLabel)
      .field("mainText", &UiManager::mainText)
      .field("mainTextButtonAnim", &UiManager::mainTextButtonAnim, engine::hidden())
      .method("MainTap", &UiManager::MainTap)
      .method("PlayAndNextButton", &UiManager::PlayAndNextButton)
      .method("replay", &UiManager::replay)
      .method("Win", &UiManager::Win)
      .method("Lose", &UiManager::Lose);
}

void UiManager::awake() { Uimanagerscript = this; }

void UiManager::start() {
  mainTextButtonAnim = mainText->node().getComponentInParent<engine::Animator>();
}

void UiManager::MainTap() { GameManager::instnce->MainTap(); }

void UiManager::PlayAndNextButton() {
  const GameManager& game = *GameManager::instnce;
  PlayerController& runner = *game.playerCtrl;
  // During a run a press does nothing; once the game is won or lost it loads the game scene. Only
  // a runner neither playing nor dead falls through to start a run.
  if (runner.playing || runner.die) {
    if (game.win || game.lose) engine().loadScene(kGameScene);
    return;
  }
  runner.playing = true;
  runner.Startrun();
  mainTextButtonAnim->setTrigger("Out");
}

// Reloads whichever scene is active, where the main button goes to kGameScene.
void UiManager::replay() { engine().loadScene(engine().activeScene().buildIndex()); }

void UiManager::Win() { offer("NEXT"); }

void UiManager::Lose() { offer("REPLAY"); }

void UiManager::offer(const std::string& text) {
  mainText->text = text;
  // Without a controller the offer still stands, and the caller goes on.
  if (mainTextButtonAnim) mainTextButtonAnim->setTrigger("In");
}

}  // namespace level_play
