// A small game scene built in code: the game node with its managers, the
// interface widgets, the runner on a straight track along +Z, a camera rig and
// authored levels that tests fill with enemies and obstacles.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"
#include "engine_interface/ui/widgets.hpp"
#include "level_play/enemy_controller.hpp"
#include "level_play/game_manager.hpp"
#include "level_play/indicator_controller.hpp"
#include "level_play/level_manager.hpp"
#include "level_play/player_controller.hpp"
#include "level_play/ui_manager.hpp"
#include "support/engine_fixture.hpp"

namespace level_play::testing {

struct GameSceneOptions {
  int authoredLevels = 6;
  float trackLength = 100;
  float playerSpeed = 5;
  int tapChancesCount = 3;
  float indicatorStartSize = 1;
  float indicatorRegularSize = 0.6f;
  float indicatorMinSize = 0.3f;
  float indicatorDecreaseSpeed = 1;
  float xBoxIndieDely = 2;
  // Adds what a test needs once the standard scene stands.
  std::function<void(engine::Scene&)> extras;
};

struct Param {
  std::string name;
  engine::AnimatorParameterType type;
};

// A controller with parameters only.
engine::AnimatorController& addController(engine::Scene& s, const std::string& name,
                                          const std::vector<Param>& params);

// A node at (0, 0, z) under `parent` with a trigger box `length` long along Z.
engine::Node& addTrigger(engine::Scene& s, engine::Node* parent, const std::string& name,
                         const std::string& tag, float z, float length = 1);

// An enemy at (0, 0, z): a sphere trigger, an animator, a prompt holder whose
// first child is the row, and a model that can shatter. A ring enemy's row is
// a ring prompt whose first child is the ring.
EnemyController& addButtonEnemy(engine::Scene& s, engine::Node* parent, const std::string& name,
                                float z, int buttonCount);
EnemyController& addRingEnemy(engine::Scene& s, engine::Node* parent, const std::string& name,
                              float z);

void buildGameScene(engine::Scene& s, const GameSceneOptions& options);

// A registered field of a component, private ones included, as a scene fills it.
template <class T>
T& storedField(engine::Component& c, const std::string& name) {
  const engine::FieldInfo* field = c.type().findField(name);
  if (!field) throw std::runtime_error("no field " + name);
  return *static_cast<T*>(field->in(static_cast<void*>(&c)));
}

class GameSceneTest : public engine::testing::EngineFixture {
 protected:
  // Builds and wakes the scene, in place of any running one; `storedLevel`
  // is the stored progress.
  void startGame(GameSceneOptions options = {}, int storedLevel = 0) {
    const bool replacing = engine.hasScene();
    engine.settings().setInt("level", storedLevel);
    startScene([options](engine::Scene& s) { buildGameScene(s, options); });
    if (replacing) step();  // the load takes effect at the end of a frame
    logs.clear();
  }

  // Found anew after every scene load.
  engine::Node& node(const std::string& path) { return checked(scene().find(path), path); }
  template <class T>
  T& component(const std::string& path) {
    return checked(node(path).getComponent<T>(), path);
  }
  GameManager& game() { return component<GameManager>("Game"); }
  LevelManager& levels() { return component<LevelManager>("Game"); }
  UiManager& ui() { return component<UiManager>("Game"); }
  PlayerController& runner() { return component<PlayerController>("Runner"); }
  engine::Animator& runnerAnim() { return component<engine::Animator>("Runner"); }
  IndicatorController& prompt() { return component<IndicatorController>("UI/Prompt"); }
  std::string mainText() { return component<engine::Text>("UI/Main/Text").text; }

  // A private field's value, read through the panel.
  engine::Json privateValue(const std::string& fieldPath);

  // Clicks the button at `path` through input and runs one frame.
  void click(const std::string& path);
  // Presses the A/B/X/Y button whose icon is `sprite`, or another one.
  void pressMatching(const engine::Ref<engine::Sprite>& sprite, bool match = true);
  // The icon of button `index` of an enemy's row.
  engine::Ref<engine::Sprite> icon(const std::string& enemyPath, int index);

  // Steps until `done` holds, at most `maxFrames` frames; false if it never did.
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 2000);

  // Frames of a fixed length with no frame-rate cap, for exact clocks.
  void useFrameLength(float seconds) {
    engine.time().setTargetFrameRate(0);
    setFrameLength(seconds);
  }

  int count(const std::string& line) const;

 private:
  template <class T>
  static T& checked(T* found, const std::string& path) {
    if (!found) throw std::runtime_error("nothing at " + path);
    return *found;
  }
};

}  // namespace level_play::testing
