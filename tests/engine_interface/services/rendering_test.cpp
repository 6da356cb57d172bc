// The main camera, renderers and per-frame debug lines.
#include "engine_interface/services/rendering.hpp"

#include "engine_interface/core/engine.hpp"
#include "engine_interface/services/camera.hpp"
#include "engine_interface/services/debug_lines.hpp"
#include "support/engine_fixture.hpp"

namespace engine {
namespace {

// Draws one line in every frame update while `drawing` is set.
class LineDrawer : public Component {
 public:
  static void reflect(TypeBuilder<LineDrawer>&) {}
  bool drawing = true;
  void update() override {
    if (drawing) engine().system<DebugLines>().draw({0, 0, 0}, {1, 2, 3}, {1, 0, 0, 1});
  }
};

class RenderingTest : public testing::EngineFixture {};

TEST_F(RenderingTest, MainCameraIsTheFirstLiveCameraOnANodeTaggedMainCamera) {
  // The scene builder below fills these in. The scene owns the cameras, and the pointers are kept
  // to switch them later.
  Camera *untagged = nullptr, *hidden = nullptr, *off = nullptr, *main = nullptr;
  startScene([&](Scene& s) {
    untagged = &s.createNode("Untagged").addComponent<Camera>();
    auto tagged = [&](const char* name) -> Camera& {
      Node& n = s.createNode(name);
      n.setTag("MainCamera");
      return n.addComponent<Camera>();
    };
    hidden = &tagged("Hidden");
    // Hidden comes first among the tagged nodes, so it would win if an inactive node counted.
    hidden->node().setActive(false);
    off = &tagged("Off");
    // Here the node stays active and only the camera is off, which is the other way for a camera
    // not to be live.
    off->setEnabled(false);
    main = &tagged("Main");
    tagged("Second");
  });
  // Untagged lacks the tag, Hidden is inactive and Off is disabled, so Main is the first that
  // qualifies and Second is not reached.
  EXPECT_EQ(Camera::main(engine), main);
  // Off stands before Main, so it takes over as soon as it is enabled. The choice is not
  // remembered from the earlier call.
  off->setEnabled(true);
  EXPECT_EQ(Camera::main(engine), off);
  // Off loses its tag and Main its active node. Hidden is still inactive, which leaves Second.
  scene().find("Off")->setTag("Untagged");
  main->node().setActive(false);
  EXPECT_EQ(Camera::main(engine)->node().name(), "Second");
  // Hierarchy order, not creation order: the newest cameras sit under the
  // first top-level node; of two on one node the older wins.
  Node& nested = scene().createNode("Nested", scene().find("Untagged"));
  nested.setTag("MainCamera");
  Camera& older = nested.addComponent<Camera>();
  nested.addComponent<Camera>();
  EXPECT_EQ(Camera::main(engine), &older);
}

TEST_F(RenderingTest, DebugLinesLastForTheFrameThatDrewThem) {
  LineDrawer* drawer = nullptr;
  // The component belongs to the scene. The pointer is kept so that the test can stop the drawing
  // between frames.
  startScene([&](Scene& s) { drawer = &s.createNode("Drawer").addComponent<LineDrawer>(); });
  step();
  step();
  // Two frames drew one line each, but only one is held, so the line of the first frame was
  // dropped.
  EXPECT_EQ(engine.system<DebugLines>().lines(),
            (std::vector<DebugLine>{{{0, 0, 0}, {1, 2, 3}, {1, 0, 0, 1}}}));
  // With nothing drawn, the next frame must still clear the list. Clearing cannot depend on a new
  // draw call.
  drawer->drawing = false;
  step();
  EXPECT_TRUE(engine.system<DebugLines>().lines().empty());
}

TEST_F(RenderingTest, LineRendererTakesItsCountThenTheWholeArray) {
  startScene();
  auto& line = scene().createNode("Line").addComponent<LineRenderer>();
  // The count makes the points, and new ones start at the origin.
  line.setPositionCount(3);
  EXPECT_EQ(line.positions(), (Array<Vec3>{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
  // Four positions are offered for three points. The fourth is dropped, since setPositions does
  // not change the count.
  line.setPositions({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  EXPECT_EQ(line.positions(), (Array<Vec3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
  // Growing keeps the three points already set and adds a zero point at the end.
  line.setPositionCount(4);
  // An array shorter than the count overwrites only the points it covers, so points 1 to 3 keep
  // their values.
  line.setPositions({{9, 9, 9}});
  EXPECT_EQ(line.positions(), (Array<Vec3>{{9, 9, 9}, {2, 0, 0}, {3, 0, 0}, {0, 0, 0}}));
  // A negative count is taken as zero.
  line.setPositionCount(-1);
  EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(RenderingTest, RendererReplacesItsFirstMaterial) {
  startScene();
  auto& red = scene().addAsset<Material>("red");
  auto& blue = scene().addAsset<Material>("blue");
  auto& renderer = scene().createNode("Sword").addComponent<MeshRenderer>();
  // A renderer without materials answers null, so callers have to expect it.
  EXPECT_EQ(renderer.material(), nullptr);
  renderer.setMaterial(&blue);
  // With two entries the test can tell replacing the first one from replacing the whole list.
  renderer.materials = {Ref<Material>(blue), Ref<Material>(blue)};
  renderer.setMaterial(&red);
  EXPECT_EQ(renderer.materials, (Array<Ref<Material>>{Ref<Material>(red), Ref<Material>(blue)}));
  EXPECT_EQ(renderer.material(), &red);
}

}  // namespace
}  // namespace engine
