/*
 * Builds a complete scene in code and gives tests the helpers to drive it. buildGameScene
 * registers the animator controllers first, because later steps look them up by name and
 * dereference the result. It then creates the nodes and wires pointers between their components,
 * and runs the test's extras last so that they can find and change whatever the standard scene
 * holds. The fixture methods work on the running scene instead: they queue clicks or call
 * registered methods by name, step frames, and read back icons, private fields and log lines.
 */
#include "game_scene.hpp"

#include <algorithm>

#include "engine_interface/files/panel.hpp"
#include "engine_interface/physics/path_follower.hpp"
#include "engine_interface/physics/physics.hpp"
#include "engine_interface/services/camera.hpp"
#include "engine_interface/services/effects.hpp"
#include "engine_interface/services/rendering.hpp"
#include "engine_interface/services/virtual_camera.hpp"
#include "level_play/tarvo_cam.hpp"
#include "level_play/timemanager.hpp"

namespace level_play::testing {

using engine::AnimatorParameterType;
using engine::Node;
using engine::Scene;

namespace {

constexpr AnimatorParameterType kBool = AnimatorParameterType::Bool;
constexpr AnimatorParameterType kInt = AnimatorParameterType::Int;
constexpr AnimatorParameterType kTrigger = AnimatorParameterType::Trigger;

// The animator points at a shared controller rather than a copy of its own: the interface prompt
// and a ring enemy's circle both use "ring". The returned reference lets callers store the
// component's address in a field.
engine::Animator& addAnimator(Node& node, engine::AnimatorController& controller) {
  auto& animator = node.addComponent<engine::Animator>();
  animator.controller = &controller;
  return animator;
}

engine::Button& addButton(Scene& s, Node* parent, const std::string& name,
                          engine::Component& target, const std::string& method) {
  auto& button = s.createNode(name, parent).addComponent<engine::Button>();
  // The handler is bound by its registered method name, so the compiler can't catch a wrong one.
  // onClick is replaced with this single binding, so one click leads to one call.
  engine::MethodBinding binding;
  binding.target = &target;
  binding.method = method;
  button.onClick = {binding};
  return button;
}

Node& inactive(Scene& s, const std::string& name, Node* parent = nullptr) {
  Node& n = s.createNode(name, parent);
  n.setActive(false);
  return n;
}

// The lookup result is dereferenced unchecked, so addController must have run for this name in the
// same scene. This is why enemies can be added from extras, but not to a scene that has no "enemy"
// controller.
engine::AnimatorController& controllerNamed(Scene& s, const std::string& name) {
  return *s.findAsset<engine::AnimatorController>(name);
}

EnemyController& addEnemy(Scene& s, Node* parent, const std::string& name, float z) {
  Node& enemy = s.createNode(name, parent);
  enemy.setTag("Enemy");
  enemy.setLocalPosition({0, 0, z});
  auto& sphere = enemy.addComponent<engine::SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 1;
  auto& controller = enemy.addComponent<EnemyController>();
  controller.anim = &addAnimator(enemy, controllerNamed(s, "enemy"));
  // The holder starts switched off, and what the two variants put under it goes out of sight with
  // it. They reach it through indicatorHolder, so this must be set before addEnemy returns.
  controller.indicatorHolder = &inactive(s, "Holder", &enemy);
  s.createNode("Model", &enemy).addComponent<engine::MeshDestruction>();
  return controller;
}

}  // namespace

engine::AnimatorController& addController(Scene& s, const std::string& name,
                                          const std::vector<Param>& params) {
  auto& controller = s.addAsset<engine::AnimatorController>(name);
  std::vector<engine::AnimatorParameter> declared;
  for (const Param& p : params) {
    engine::AnimatorParameter parameter;
    parameter.name = p.name;
    parameter.type = p.type;
    declared.push_back(parameter);
  }
  controller.parameters = engine::Array<engine::AnimatorParameter>(std::move(declared));
  return controller;
}

// The position is local, so z counts from the parent and equals the world z only while the parent
// sits unrotated and unscaled at the origin.
Node& addTrigger(Scene& s, Node* parent, const std::string& name, const std::string& tag, float z,
                 float length) {
  Node& n = s.createNode(name, parent);
  n.setTag(tag);
  n.setLocalPosition({0, 0, z});
  auto& box = n.addComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {2, 2, length};
  return n;
}

EnemyController& addButtonEnemy(Scene& s, Node* parent, const std::string& name, float z,
                                int buttonCount) {
  EnemyController& enemy = addEnemy(s, parent, name, z);
  enemy.xBoxIndi = true;
  enemy.buttonCount = buttonCount;
  // The row starts empty although buttonCount is set. GameSceneTest::icon reads the row's children
  // by index, so it can only be used once the row has been filled.
  s.createNode("Row", &*enemy.indicatorHolder);
  return enemy;
}

EnemyController& addRingEnemy(Scene& s, Node* parent, const std::string& name, float z) {
  EnemyController& enemy = addEnemy(s, parent, name, z);
  Node& prompt = s.createNode("RingPrompt", &*enemy.indicatorHolder);
  auto& ring = prompt.addComponent<IndicatorController>();
  // The ring is created before the hint so that it becomes child 0 of the prompt; swapping the two
  // would change the child order.
  Node& circle = s.createNode("Ring", &prompt);
  addAnimator(circle, controllerNamed(s, "ring"));
  ring.indicatorTr = &circle;
  ring.Onboarding = &inactive(s, "Hint", &prompt);
  return enemy;
}

void buildGameScene(Scene& s, const GameSceneOptions& o) {
  // These registrations must stay ahead of the first controllerNamed call below and of extras,
  // which may add enemies.
  addController(s, "runner",
                {{"Run", kBool},
                 {"AttackID", kInt},
                 {"Attack", kTrigger},
                 {"Sliceit", kTrigger},
                 {"Die", kTrigger},
                 {"DodgeId", kInt},
                 {"Dodge", kTrigger},
                 {"Jump", kTrigger}});
  addController(
      s, "enemy",
      {{"Attack", kTrigger}, {"Attacked", kTrigger}, {"Die", kTrigger}, {"AttackID", kInt}});
  addController(s, "mainButton", {{"In", kTrigger}, {"Out", kTrigger}});
  addController(s, "button", {{"PopUp", kBool}, {"FadeOut", kTrigger}});
  addController(s, "ring", {{"FadeIn", kTrigger}, {"PopUp", kBool}});
  addController(s, "part", {{"On", kTrigger}});
  // The order A, B, X, Y is a contract: pressMatching takes a sprite's index in this list as the
  // index of the method to call.
  std::vector<engine::Ref<engine::Sprite>> icons;
  for (const char* name : {"A", "B", "X", "Y"})
    icons.emplace_back(&s.addAsset<engine::Sprite>(name));
  auto& redsword = s.addAsset<engine::Material>("redsword");

  // All managers share one node, so the fixture finds each of them by type at the path "Game".
  Node& gameNode = s.createNode("Game");
  auto& game = gameNode.addComponent<GameManager>();
  auto& levels = gameNode.addComponent<LevelManager>();
  auto& ui = gameNode.addComponent<UiManager>();
  gameNode.addComponent<Timemanager>();
  game.playerSpeed = o.playerSpeed;
  game.tapChancesCount = o.tapChancesCount;
  game.indicatorStartSize = o.indicatorStartSize;
  game.indicatorRegularSize = o.indicatorRegularSize;
  game.indicatorMinSize = o.indicatorMinSize;
  game.indicatorDecreaseSpeed = o.indicatorDecreaseSpeed;
  game.xBoxIndieDely = o.xBoxIndieDely;
  game.xBoxSprites = engine::Array<engine::Ref<engine::Sprite>>(icons);

  Node& uiNode = s.createNode("UI");
  addButton(s, &uiNode, "Tap", ui, "MainTap");
  engine::Button& main = addButton(s, &uiNode, "Main", ui, "PlayAndNextButton");
  addAnimator(main.node(), controllerNamed(s, "mainButton"));
  auto& mainText = s.createNode("Text", &main.node()).addComponent<engine::Text>();
  mainText.text = "PLAY";
  ui.mainText = &mainText;
  addButton(s, &uiNode, "Replay", ui, "replay");
  ui.LevelLabel = &s.createNode("LevelLabel", &uiNode).addComponent<engine::Text>();
  Node& sequence = inactive(s, "Sequence", &uiNode);
  // Each name gives both the node and its handler: "B" becomes UI/Sequence/B and calls "xboxB".
  // The std::string is needed because two character pointers can't be joined with +.
  for (const char* name : {"A", "B", "X", "Y"})
    addButton(s, &sequence, name, game, std::string("xbox") + name);
  game.xboxIndicatorGo = &sequence;
  game.winGo = &inactive(s, "Win", &uiNode);
  game.loseGo = &inactive(s, "Lose", &uiNode);
  Node& promptNode = inactive(s, "Prompt", &uiNode);
  auto& prompt = promptNode.addComponent<IndicatorController>();
  addAnimator(promptNode, controllerNamed(s, "ring"));
  prompt.indicatorTr = &s.createNode("Ring", &promptNode);
  prompt.Onboarding = &inactive(s, "Hint", &promptNode);

  // The templates are not switched off themselves; the inactive parent keeps them out of the
  // running scene.
  Node& templates = inactive(s, "Templates");
  Node& button = s.createNode("Button", &templates);
  button.addComponent<engine::Image>();
  addAnimator(button, controllerNamed(s, "button"));
  // The icon has to be the first child of the button, since icon() takes child 0 and reads the
  // Image there, not the Image on the button itself.
  s.createNode("Icon", &button).addComponent<engine::Image>();
  game.xboxIndiButtonPrefab = &button;
  Node& arrow = s.createNode("Arrow", &templates);
  arrow.setTag("Arrow");
  arrow.addComponent<engine::SphereCollider>().isTrigger = true;

  auto& track = s.createNode("Track").addComponent<engine::Path>();
  track.points = {{0, 0, 0}, {0, 0, o.trackLength}};

  Node& runnerNode = s.createNode("Runner");
  runnerNode.setTag("Player");
  auto& follower = runnerNode.addComponent<engine::PathFollower>();
  follower.path = &track;
  runnerNode.addComponent<engine::Rigidbody>();
  auto& box = runnerNode.addComponent<engine::BoxCollider>();
  // The box is 1.8 high and centred at 0.9, so it reaches from 0 to 1.8 and its underside lies at
  // the runner's origin.
  box.size = {0.6f, 1.8f, 0.6f};
  box.center = {0, 0.9f, 0};
  runnerNode.addComponent<engine::MaterialEffect>().setEnabled(false);
  runnerNode.addComponent<engine::CharacterSlicer>();
  // This trail and the sword's start without emitting, so a test that checks switching off has to
  // switch them on first.
  runnerNode.addComponent<engine::TrailEffect>().emitting = false;
  runnerNode.addComponent<engine::MeshDestruction>();
  auto& runnerAnim = addAnimator(runnerNode, controllerNamed(s, "runner"));
  auto& runner = runnerNode.addComponent<PlayerController>();
  runner.anim = &runnerAnim;
  runner.redsword = &redsword;
  // The runner points at the prompt in the interface, so the interface must be built before the
  // runner.
  runner.myIndicator = &promptNode;
  runner.Hips = &s.createNode("Hips", &runnerNode);
  runner.Hips->setLocalPosition({0, 1, 0});
  Node& sword = s.createNode("Sword", &runnerNode);
  sword.addComponent<engine::MeshRenderer>();
  sword.addComponent<engine::TrailEffect>().emitting = false;
  runner.sword = &sword;
  runner.Fireeffectactivator = &inactive(s, "Fire", &runnerNode);
  runner.Slash = &s.createNode("Slash", &runnerNode).addComponent<engine::ParticleSystem>();

  Node& rig = s.createNode("CameraRig");
  Node& camera = s.createNode("MainCamera", &rig);
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>();
  camera.addComponent<engine::VirtualCamera>();
  camera.addComponent<TarvoCam>();

  Node& levelsNode = s.createNode("Levels");
  std::vector<engine::Ref<Node>> authored;
  // Every level starts inactive, so a level found active later was switched on by the game. With
  // authoredLevels at 0 the loop adds nothing and the manager gets an empty array.
  for (int i = 0; i < o.authoredLevels; ++i)
    authored.emplace_back(&inactive(s, "Level" + std::to_string(i), &levelsNode));
  // The field is private and is reached through its registered name. The template argument must
  // match the field's real type exactly, because storedField casts from void* and can't detect a
  // mismatch.
  storedField<engine::Array<engine::Ref<Node>>>(levels, "levels") =
      engine::Array<engine::Ref<Node>>(authored);
  Node& enemies = s.createNode("Enemies");
  // Position carries the meaning here: index 0 is the bonus group and index 1 the normal one. A
  // braced list is evaluated left to right, so the child order is the same.
  levels.enemybonusnormal = {&inactive(s, "Bonus", &enemies), &inactive(s, "Normal", &enemies)};

  // Calling an empty std::function throws, hence the test before the call.
  if (o.extras) o.extras(s);
}

// The path has the form node path, colon, component, dot, field, as in
// "CameraRig/MainCamera:TarvoCam.target".
engine::Json GameSceneTest::privateValue(const std::string& fieldPath) {
  return engine::Panel(engine).get(fieldPath);
}

// The click is only queued, so its effects can be checked after the step. A wrong path throws
// before anything is queued.
void GameSceneTest::click(const std::string& path) {
  engine::queueInputClick(component<engine::Button>(path));
  step();
}

// The sprite must be one of game().xBoxSprites. For a wrong press the next index is taken,
// wrapping at four: Y is at 3, (3 + 1) % 4 is 0, so xboxA is called. Unlike click, this runs no
// frame.
void GameSceneTest::pressMatching(const engine::Ref<engine::Sprite>& sprite, bool match) {
  const auto& sprites = game().xBoxSprites.items();
  const auto at = std::find(sprites.begin(), sprites.end(), sprite) - sprites.begin();
  const auto index = match ? at : (at + 1) % 4;
  const char* method[] = {"xboxA", "xboxB", "xboxX", "xboxY"};
  game().callMethod(method[index]);
}

// The chain goes from the holder to its row, to the button, to that button's icon node. It needs a
// filled row, and index must be below the row's child count.
engine::Ref<engine::Sprite> GameSceneTest::icon(const std::string& enemyPath, int index) {
  return node(enemyPath + "/Holder")
      .child(0)
      .child(index)
      .child(0)
      .getComponent<engine::Image>()
      ->sprite;
}

// The condition is tested before each step and once more after the last. One that already holds
// costs no frame, and with maxFrames at 0 it is still tested once.
bool GameSceneTest::stepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    step();
  }
  return done();
}

// Only lines equal to the whole text count; a line that merely contains it does not.
int GameSceneTest::count(const std::string& line) const {
  const auto lines = logs.allLines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace level_play::testing
