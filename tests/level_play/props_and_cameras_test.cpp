/*
 * Tests the small movement, billboard, camera and sensor scripts on props added to the standard
 * game scene. SetUp creates the props through extras and runs one frame, so every script has
 * started before a test body begins. Some tests then call a script's methods directly for an exact
 * number of updates, while the billboard test runs whole frames.
 */
#include "engine_interface/services/camera.hpp"
#include "engine_interface/services/virtual_camera.hpp"
#include "game_scene.hpp"
#include "level_play/camera_controller.hpp"
#include "level_play/depth_texture.hpp"
#include "level_play/events_caller.hpp"
#include "level_play/face_camera.hpp"
#include "level_play/kestrim_moover.hpp"
#include "level_play/kestrim_rotator.hpp"
#include "level_play/sensor.hpp"
#include "level_play/tarvo_cam.hpp"

namespace level_play::testing {
namespace {

using engine::Vec3;

class PropsAndCamerasTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneOptions options;
    options.extras = [](engine::Scene& s) {
      engine::Node& props = s.createNode("Props");
      engine::Node& mover = s.createNode("Mover", &props);
      mover.setLocalPosition({5, 0, 0});
      auto& moover = mover.addComponent<KESTRIM_Moover>();
      moover.distance = 2;
      moover.speed = 0.5f;
      s.createNode("Spinner", &props).addComponent<KESTRIM_Rotator>().rotationSpeed = {90, 0, 0};
      engine::Node& tilted = s.createNode("Tilted", &props);
      // The parent is both moved and turned, so a label that set only its local rotation, ignoring
      // the parent, would miss the camera.
      tilted.setLocalPosition({3, 0, 10});
      tilted.setLocalEulerAngles({20, 70, 10});
      s.createNode("Label", &tilted).addComponent<FaceCamera>();
      s.find("CameraRig/MainCamera")->setPosition({0, 5, -8});
      s.find("CameraRig/MainCamera")->addComponent<DepthTexture>();
      s.find("CameraRig/MainCamera")->addComponent<CameraController>();
      s.find("Runner")->addComponent<EventsCaller>();
      auto& tarvo = *s.find("CameraRig/MainCamera")->getComponent<TarvoCam>();
      // The target is deliberately stored as the track, so that the test below can tell a replaced
      // value from one that was merely left alone.
      storedField<engine::Ref<engine::Node>>(tarvo, "target") = s.find("Track");
    };
    startGame(options);
    step();
  }
};

TEST_F(PropsAndCamerasTest, TheMoverGoesToItsGoalAndThenToTheGoalsMirrorImage) {
  auto& mover = component<KESTRIM_Moover>("Props/Mover");
  engine::Node& n = node("Props/Mover");
  // SetUp has already run a frame, so the position is put back and start is called again to work
  // out the goal from x = 5.
  n.setLocalPosition({5, 0, 0});
  mover.start();
  std::vector<float> xs;
  for (int i = 0; i < 20; ++i) {
    mover.fixedUpdate();
    xs.push_back(n.localPosition().x);
  }
  // From 5 with distance 2 the goal is 3, reached after four steps of 0.5. Twelve more lead to the
  // mirror image at -3, and the last four head back towards 3.
  const std::vector<float> expected = {4.5f,  4,  3.5f,  3,  2.5f,  2,  1.5f,  1,  0.5f,  0,
                                       -0.5f, -1, -1.5f, -2, -2.5f, -3, -2.5f, -2, -1.5f, -1};
  ASSERT_EQ(xs.size(), expected.size());
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-4f) << i;
}

TEST_F(PropsAndCamerasTest, TheRotatorTurnsByItsSpeedEveryPhysicsStep) {
  auto& rotator = component<KESTRIM_Rotator>("Props/Spinner");
  engine::Node& n = node("Props/Spinner");
  n.setLocalEulerAngles({0, 0, 0});
  // The angle is read back as it was added up, without wrapping: the fourth step gives 360, not 0.
  for (float expected : {90.0f, 180.0f, 270.0f, 360.0f}) {
    rotator.fixedUpdate();
    EXPECT_EQ(n.localEulerAngles().x, expected);
  }
  // The fifth step makes 450 degrees, the same rotation as 90, so rotations are compared here
  // instead of angles. A quarter turn about X points forward straight down.
  rotator.fixedUpdate();
  EXPECT_TRUE(engine::approxEqual(n.localRotation(), engine::euler(90, 0, 0)));
  EXPECT_NEAR(engine::distance(n.forward(), Vec3(0, -1, 0)), 0, 1e-5f);
}

TEST_F(PropsAndCamerasTest, ABillboardBelowARotatedParentFacesTheCameraAfterEveryFrame) {
  engine::Node& label = node("Props/Tilted/Label");
  engine::Node& camera = node("CameraRig/MainCamera");
  for (const Vec3 place : {Vec3(0, 5, -8), Vec3(-6, 2, 20), Vec3(10, -3, 10)}) {
    camera.setPosition(place);
    step();
    const Vec3 toCamera = engine::normalized(camera.position() - label.position());
    EXPECT_NEAR(engine::distance(label.forward(), toCamera), 0, 1e-4f);
    // Facing the camera alone would still allow a roll about the line of sight; a level right axis
    // rules that out.
    EXPECT_NEAR(label.right().y, 0, 1e-4f);  // world up stays up
  }
}

TEST_F(PropsAndCamerasTest, TheVirtualCameraTakesTheRunnerWhateverTheSceneStored) {
  auto& virtualCamera = component<engine::VirtualCamera>("CameraRig/MainCamera");
  EXPECT_EQ(virtualCamera.follow.get(), &node("Runner"));
  EXPECT_EQ(virtualCamera.lookAt.get(), &node("Runner"));
  // A node reference reads back through the panel as text, here the runner's path.
  EXPECT_EQ(privateValue("CameraRig/MainCamera:TarvoCam.target"), "Runner");
}

TEST_F(PropsAndCamerasTest, TheSmallCameraScriptsTakeWhatTheyNeed) {
  EXPECT_EQ(component<engine::Camera>("CameraRig/MainCamera").depthTextureMode,
            engine::DepthTextureMode::Depth);
  EXPECT_EQ(privateValue("CameraRig/MainCamera:CameraController.parentTr"), "CameraRig");
  EXPECT_EQ(privateValue("CameraRig/MainCamera:CameraController.fieldOfView"), 60);
  // The call goes to EventsCaller but the flag is read from PlayerController, so this checks that
  // the event is passed on.
  component<EventsCaller>("Runner").OnIdle();
  EXPECT_TRUE(runner().onIdle);
}

TEST_F(PropsAndCamerasTest, LeavingAnObstacleSensorSwitchesTheRunnersTrailOff) {
  engine::Node& obstacle =
      addTrigger(scene(), &node("Levels/Level0"), "PingPong", "PingPongObstacle", 50, 2);
  obstacle.addComponent<Sensor>();
  auto& trail = component<engine::TrailEffect>("Runner");
  // The trail is off when the scene is built, so without this line the final check would pass even
  // if the sensor did nothing. The exit is called directly, so no physics step or real overlap is
  // needed.
  trail.emitting = true;
  obstacle.getComponent<Sensor>()->onTriggerExit(component<engine::BoxCollider>("Runner"));
  EXPECT_FALSE(trail.emitting);
}

}  // namespace
}  // namespace level_play::testing
