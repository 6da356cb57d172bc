/*
 * Pins down the reflection data of the level_play types: the names, order and storage flags under
 * which fields and methods are registered. Both tests fill the global registry first and then look
 * types up by name, comparing each with a table row. Because the tables are written out by hand, a
 * change to a registered name, its position or a tested flag fails here until the table is changed
 * as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/core/reflect.hpp"
#include "level_play/level_play_types.hpp"

namespace level_play {
namespace {

// One expected type. Whole lists are compared, so an extra, missing or swapped name fails just
// like a misspelt one.
struct Declared {
  std::string type;
  std::vector<std::string> fields;  // in declaration order
  std::vector<std::string> methods;
};

// The names keep the order in which the registry hands the fields out; sorting them here would
// hide a change of order.
std::vector<std::string> fieldNames(const engine::TypeInfo& type) {
  std::vector<std::string> names;
  for (const engine::FieldInfo* f : type.allFields()) names.push_back(f->name);
  return names;
}

std::vector<std::string> methodNames(const engine::TypeInfo& type) {
  std::vector<std::string> names;
  for (const engine::MethodInfo& m : type.methods) names.push_back(m.name);
  return names;
}

// Scene files, widget bindings, animation events and delayed calls name these.
TEST(LevelPlayRegistration, EveryTypeIsKnownByNameWithItsFieldsAndMethodsInOrder) {
  // Lookups read the global registry, so registration has to come first. The other test makes the
  // same call so that either can run alone, which means a repeated call in one process must be
  // tolerated.
  registerLevelPlayTypes();
  // Spelling and letter case must match the registered text exactly, since lookups by name depend
  // on it: the game scene binds buttons to "MainTap" and fills "pickLevelManually" this way. An
  // empty method list is a check too. KESTRIM_Moover has start and fixedUpdate in C++, but neither
  // may appear as a registered method.
  const std::vector<Declared> declared = {
      {"GameManager",
       {"Gameover",
        "Onboarding",
        "touchedbyarrow",
        "ISbonusLevevll",
        "playerSpeed",
        "chancesForEachEnemy",
        "tapChancesCount",
        "indicatorStartSize",
        "indicatorRegularSize",
        "indicatorMinSize",
        "indicatorDecreaseSpeed",
        "xboxIndicatorGo",
        "xBoxSprites",
        "xBoxIndieDely",
        "xBoxIndieTimer",
        "xboxIndiButtonPrefab",
        "winGo",
        "loseGo",
        "win",
        "lose",
        "xboxClickCount",
        "d_tapChancesCount",
        "playerTr",
        "playerCtrl",
        "xBoxCurrentButton",
        "indiTimerOn"},
       {"Lose", "Win", "MainTap", "xboxA", "xboxB", "xboxX", "xboxY", "UpdateChances"}},
      {"LevelManager",
       {"enemybonusnormal", "level", "pickLevelManually", "levels", "pickedLevel"},
       {"SpawnLevel"}},
      {"UiManager",
       {"LevelLabel", "mainText", "mainTextButtonAnim"},
       {"MainTap", "PlayAndNextButton", "replay", "Win", "Lose"}},
      {"Timemanager", {}, {"timemodifier"}},
      {"IndicatorController",
       {"Onboarding", "indicatorAnim", "indicatorTr", "indicatorStartSize", "indicatorRegularSize",
        "indicatorMinSize", "indicatorDecreaseSpeed", "Gamemanagerscrippt", "indicatorSize",
        "enemyCtrl"},
       {}},
      {"PlayerController",
       {"GamemanagerScript", "Fireeffectactivator", "redsword", "fighting", "xBoxFight",
        "aboutToDodge", "aboutToJump", "Slash", "currentOpponent", "playing", "die", "Hips",
        "indiCtrl", "myIndicator", "forwardDodge", "anim", "sword", "attackid", "onIdle"},
       {"Startrun", "Attack", "attackbis", "Win", "Dodge", "Jump", "returntocenter", "Die",
        "pauseaanimation", "activateSword", "activateeffect", "slasheffect", "Demolishoponent",
        "finishendlevel", "ReRun"}},
      {"EnemyController",
       {"buttonCount", "indicatorHolder", "xBoxIndi", "endFight", "anim", "die", "lastOne"},
       {"ShowIndicator", "Attack", "PlayerShouldDie"}},
      {"KESTRIM_Dispenser",
       {"arrowPrefab", "arrowSpeed", "shootingDistance", "shootingSpeed", "arrowsParent",
        "currentArrow", "GMscript", "arrows", "anim", "targetPosition", "onPlayer", "manual",
        "forward"},
       {"CreateArrow", "Shoot", "PauseAnimation", "desactive"}},
      {"KESTRIM_Moover", {"distance", "speed", "posToMoove"}, {}},
      {"KESTRIM_Rotator", {"rotationSpeed"}, {}},
      {"Sensor", {"targetAnim"}, {}},
      {"TarvoCam", {"c_VirtualCamera", "target"}, {}},
      {"CameraController", {"parentTr", "grandParentTr", "playerTr", "cam", "fieldOfView"}, {}},
      {"FaceCamera", {"cameraTr"}, {}},
      {"DepthTexture", {"cam"}, {}},
      {"EventsCaller", {"playerCtrl"}, {"OnIdle"}},
      {"OrderSprites", {"sortingOrderStart", "b_increase"}, {}},
  };
  for (const Declared& d : declared) {
    SCOPED_TRACE(d.type);
    const engine::TypeInfo* type = engine::TypeRegistry::global().find(d.type);
    // ASSERT ends the test here, because the next lines dereference the pointer; rows after a
    // missing type are then not checked. The name comparisons use EXPECT, so one wrong list
    // doesn't hide the others.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(fieldNames(*type), d.fields);
    EXPECT_EQ(methodNames(*type), d.methods);
  }
}

// The expected flags of a single field. The three are independent values, and the table mixes
// them: touchedbyarrow is hidden without being private.
struct Flags {
  std::string type, field;
  bool stored, hidden, isPrivate;
};

TEST(LevelPlayRegistration, StorageFlagsFollowTheDataModel) {
  registerLevelPlayTypes();
  // Being private doesn't settle whether a field is stored. LevelManager's levels is private and
  // stored, so a scene can fill it, while pickedLevel is private and not stored. The rows are a
  // selection, so a new field isn't covered until a row is added for it.
  const std::vector<Flags> cases = {
      {"GameManager", "tapChancesCount", true, false, false},
      {"GameManager", "touchedbyarrow", true, true, false},
      {"GameManager", "playerCtrl", true, true, false},
      {"GameManager", "xBoxIndieTimer", false, true, true},
      {"LevelManager", "levels", true, true, true},
      {"LevelManager", "pickLevelManually", true, true, true},
      {"LevelManager", "pickedLevel", false, true, true},
      {"UiManager", "mainTextButtonAnim", true, true, false},
      {"PlayerController", "fighting", true, true, false},
      {"PlayerController", "GamemanagerScript", false, true, true},
      {"IndicatorController", "enemyCtrl", true, true, false},
      {"TarvoCam", "target", true, true, true},
      {"OrderSprites", "b_increase", true, false, false},
  };
  for (const Flags& c : cases) {
    SCOPED_TRACE(c.type + "." + c.field);
    // The type's lookup is dereferenced at once, so each row must name a registered type; a
    // missing field is reported by the assertion below.
    const engine::FieldInfo* f = engine::TypeRegistry::global().find(c.type)->findField(c.field);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->options.stored, c.stored);
    EXPECT_EQ(f->options.hidden, c.hidden);
    EXPECT_EQ(f->options.isPrivate, c.isPrivate);
  }
  const auto* slider = engine::TypeRegistry::global().find("KESTRIM_Moover")->findField("speed");
  // The range is optional, so its presence is asserted before it is dereferenced.
  ASSERT_TRUE(slider->options.range);
  // Both bounds are compared exactly as floats. The mover in the props test runs at 0.5, the upper
  // bound, so narrowing the range would leave that test outside it.
  EXPECT_EQ(*slider->options.range, (std::pair<float, float>{0.01f, 0.5f}));
}

}  // namespace
}  // namespace level_play
