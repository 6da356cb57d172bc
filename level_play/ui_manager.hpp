// The interface manager: the level label, the main button's text and its
// animation, and the tap, main-button and replay actions.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"
#include "engine_interface/ui/widgets.hpp"

namespace level_play {

class UiManager : public engine::Component {
 public:
  engine::Ref<engine::Text> LevelLabel;
  engine::Ref<engine::Text> mainText;
  engine::Ref<engine::Animator> mainTextButtonAnim;
  static inline engine::Ref<UiManager> Uimanagerscript;

  static void reflect(engine::TypeBuilder<UiManager>& t);

  void awake() override;
  void start() override;

  void MainTap();
  void PlayAndNextButton();
  void replay();
  void Win();
  void Lose();

 private:
  void offer(const std::string& text);
};

}  // namespace level_play
