/*
 * Works two scene controls through the widgets that call them: a button bound by method name to
 * `rePlay`, and a dropdown bound to `DDSetCam`. The first test counts how often the scene is built
 * and reads a changed text back. The second changes the dropdown value and reads which camera
 * nodes are on and what was logged.
 */
#include <gtest/gtest.h>

#include "curve_editing/b_clicks.hpp"
#include "curve_editing/dd_cam_selector.hpp"
#include "support/engine_fixture.hpp"

namespace curve_editing {
namespace {

class SceneControlsTest : public engine::testing::EngineFixture {};

TEST_F(SceneControlsTest, ReloadStartsTheActiveSceneAgainFromItsStoredValues) {
  int builds = 0;
  startScene([&](engine::Scene& s) {
    ++builds;
    s.createNode("Label").addComponent<engine::Text>().text = "stored";
    s.createNode("Reload").addComponent<BClicks>();
  });
  // Changed after the build, so "stored" can come back only if the builder runs again.
  scene().find("Label")->getComponent<engine::Text>()->text = "changed";
  engine::Button& button = scene().find("Reload")->addComponent<engine::Button>();
  engine::MethodBinding reload;
  reload.target = scene().find("Reload")->getComponent<BClicks>();
  reload.method = "rePlay";
  button.onClick = {reload};
  button.click();
  step();
  // The count goes up with the rebuild. The label is looked up afresh below, since the rebuild
  // made new nodes.
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(scene().name(), "Test");
  EXPECT_EQ(scene().find("Label")->getComponent<engine::Text>()->text, "stored");
}

TEST_F(SceneControlsTest, TheChosenCameraIsTheOnlyOneOn) {
  DDCamSelector* selector = nullptr;
  engine::Dropdown* choice = nullptr;
  engine::Node* cams[3] = {};
  startScene([&](engine::Scene& s) {
    selector = &s.createNode("Cameras").addComponent<DDCamSelector>();
    choice = &s.createNode("Choice").addComponent<engine::Dropdown>();
    // Four options stand against three cameras, so value 3 points past the end of `cams`.
    choice->options = {"front", "side", "top", "broken"};
    choice->onValueChanged = {{selector, "DDSetCam"}};
    selector->dropdown = choice;
    std::vector<engine::Ref<engine::Camera>> list;
    for (int k = 0; k < 3; ++k) {
      cams[k] = &s.createNode("Cam" + std::to_string(k));
      list.emplace_back(&cams[k]->addComponent<engine::Camera>());
    }
    selector->cams = engine::Array(list);
  });
  choice->setValue(1);
  EXPECT_FALSE(cams[0]->activeSelf());
  EXPECT_TRUE(cams[1]->activeSelf());
  EXPECT_FALSE(cams[2]->activeSelf());
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());

  // An option without a camera changes nothing and says so once; an absent
  // entry is skipped.
  choice->setValue(3);
  EXPECT_TRUE(cams[1]->activeSelf());
  EXPECT_EQ(
      logs.lines(engine::LogLevel::Warning),
      std::vector<std::string>{"DDCamSelector on \"Cameras\": no camera for dropdown value 3"});
  // With entry 0 empty, value 2 must still switch camera 1 off and camera 2 on.
  selector->cams[0] = nullptr;
  choice->setValue(2);
  EXPECT_FALSE(cams[1]->activeSelf());
  EXPECT_TRUE(cams[2]->activeSelf());
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace curve_editing
