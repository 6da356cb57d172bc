// Scene files that declare the engine's services: every stored field loads and
// saves back unchanged.
#include <string>

#include "engine_interface/builtin_types.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "engine_interface/physics/path_follower.hpp"
#include "engine_interface/physics/physics.hpp"
#include "engine_interface/services/camera.hpp"
#include "engine_interface/services/virtual_camera.hpp"
#include "engine_interface/ui/widgets.hpp"
#include "support/engine_fixture.hpp"

namespace engine {
namespace {

// Holds one scene that uses the engine's services together, which the test below loads, runs for a
// frame, saves, loads into a second engine and saves again. The nodes refer to each other and to
// the assets by name: the follower to the track's path, the virtual camera to the runner, the
// button and slider to the follower's moveForward. A renamed node or asset must therefore be
// renamed in each place that mentions it. The field values feed the numbers checked in the test.
const char* const kServices = R"({
  "name": "Services",
  "assets": [
    {"name": "A", "kind": "sprite"},
    {"name": "Red", "kind": "material", "fields": {"color": [1, 0, 0, 1]}}
  ],
  "nodes": [
    {"name": "Track", "components": [{"type": "Path", "fields": {"points": [[0, 0, 0], [0, 0, 8]]}}]},
    {
      "name": "Runner",
      "tag": "Player",
      "components": [
        {"type": "SphereCollider", "fields": {"center": [0, 1, 0], "radius": 0.25, "isTrigger": true}},
        {"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "PathFollower", "fields": {"path": "Track:Path", "speed": 2, "startPosition": 0.5,
                                            "motionOffset": [1.5, 0]}},
        {"type": "TrailEffect", "fields": {"emitting": false}},
        {"type": "MeshRenderer", "fields": {"materials": ["Red"]}},
        {"type": "MeshDestruction"}, {"type": "CharacterSlicer", "enabled": false}, {"type": "MaterialEffect"}
      ]
    },
    {
      "name": "Main",
      "tag": "MainCamera",
      "components": [
        {"type": "Camera", "fields": {"fieldOfView": 40, "depthTextureMode": 1}},
        {"type": "VirtualCamera", "fields": {"follow": "Runner", "lookAt": "Runner"}},
        {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [1, 1, 1]]}},
        {"type": "ParticleSystem"}
      ]
    },
    {
      "name": "UI",
      "children": [
        {"name": "Label", "components": [{"type": "Text", "fields": {"text": "Level 1"}}]},
        {"name": "Icon", "components": [{"type": "Image", "fields": {"sprite": "A", "fillAmount": 0.5}}]},
        {"name": "Play", "components": [{"type": "Button", "fields": {"onClick": [
          {"target": "Runner:PathFollower", "method": "moveForward", "floatArgument": 2}]}}]},
        {"name": "Speed", "components": [{"type": "Slider", "fields": {
          "minValue": 1, "maxValue": 5, "wholeNumbers": true, "value": 3,
          "onValueChanged": [{"target": "Runner:PathFollower", "method": "moveForward"}]}}]},
        {"name": "Choice", "components": [{"type": "Dropdown", "fields": {
          "options": ["Front", "Side"], "value": 1}}]},
        {"name": "Box", "components": [{"type": "BoxCollider", "fields": {"size": [2, 1, 3]}}]}
      ]
    }
  ]
})";

class ServicesSceneTest : public testing::EngineFixture {
 protected:
  // The scene text gives its component types by name, so the types are registered before a test
  // reads it.
  ServicesSceneTest() { registerBuiltinTypes(); }
};

TEST_F(ServicesSceneTest, EveryServiceLoadsFromASceneFileAndSavesBackTheSame) {
  engine.addScene(readScene(kServices, "services.json"));
  engine.loadScene(0);
  step();
  Scene& s = scene();
  PathFollower& follower = s.find("Runner")->requireComponent<PathFollower>();
  // The track is 8 long and startPosition 0.5 puts the runner halfway, at 4. The frame that has
  // run did not move it, and loading the slider's value did not call the moveForward bound to the
  // slider.
  EXPECT_EQ(follower.distanceTravelled(), 4);
  EXPECT_EQ(s.find("UI/Speed")->requireComponent<Slider>().value(), 3);
  // Comparing pointers shows that the name in the file led to the scene's own asset and not to
  // another sprite like it.
  EXPECT_EQ(s.find("UI/Icon")->requireComponent<Image>().sprite.get(), s.findAsset<Sprite>("A"));
  // The file stores this mode as the number 1.
  EXPECT_EQ(Camera::main(engine)->depthTextureMode, DepthTextureMode::Depth);
  // The binding runs inside click(), with no further frame: its floatArgument of 2 takes the
  // distance from 4 to 6.
  s.find("UI/Play")->requireComponent<Button>().click();
  EXPECT_EQ(follower.distanceTravelled(), 6);

  // The scene has run and been clicked by now, and its text need not be laid out like kServices.
  // For that reason the test compares two saves with each other and not a save with the original
  // text.
  const SavedScene saved = saveScene(s);
  EXPECT_TRUE(saved.warnings.empty());
  // A second engine shares no scene with the first, so all it knows of the scene comes from the
  // saved text. The types are not registered again, as registration is not tied to one engine.
  Engine again;
  again.addScene(readScene(saved.text, "saved.json"));
  again.loadScene(0);
  // No frame is run on the second engine, so this saves the state just as it was loaded. A field
  // lost or changed on the way would make the texts differ.
  EXPECT_EQ(saveScene(again.activeScene()).text, saved.text);
}

}  // namespace
}  // namespace engine
