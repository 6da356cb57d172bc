// The per-frame copies between the curve points and the take (the commit to
// the edited take, the recorded and the edited facing tips) copy only what
// moved, and still agree with a copy of the whole take after every change.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "curve_editing/register_types.hpp"
#include "engine_interface/builtin_types.hpp"
#include "engine_interface/files/panel.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "motion_recorder/record_n_play.hpp"
#include "motion_recorder/register_types.hpp"
#include "support/engine_fixture.hpp"

namespace motion_recorder {
namespace {

using engine::Node;
using engine::Vec3;
using humanoid::BoneSlot;

// The curve editors' stored take, playing with editing on.
class TakeCopiesTest : public engine::testing::EngineFixture {
 protected:
  // The scene is loaded after its component types are registered, and rec stays valid as long as
  // that scene does.
  TakeCopiesTest() {
    engine::registerBuiltinTypes();
    registerMotionRecorderTypes();
    curve_editing::registerCurveEditingTypes();
    engine.addScene(engine::loadSceneFile(SOURCE_DIR "/scenes/curve_edit/take.json"));
    engine.loadScene(0);
    rec = scene().find("Hero")->getComponent<RecordNPlay>();
  }

  // Looks the point up anew at each call, so after a rebuild it gives the new node. The point must
  // still exist, as nothing here checks for null.
  Node& rightHand(int k) { return *rec->curve.points.RightHand[k]; }

  // The first sample where a copy disagrees with the points, or "".
  std::string firstMismatch() const {
    // Works out what a full copy would hold and compares exactly, without a tolerance. Destroyed
    // points are skipped, so nothing is asked of the samples they leave behind.
    const float length = rec->curve.show.lineLength;
    for (BoneSlot s : humanoid::kLiveSlots) {
      const auto& points = rec->curve.points[s];
      const auto at = [&](const char* what, int k) {
        return std::string(what) + " of " + std::string(humanoid::boneSlotName(s)) + " " +
               std::to_string(k);
      };
      for (int k = 0; k < points.length(); ++k) {
        const Node* p = points[k].get();
        if (!p) continue;
        const EDT& e = rec->edited;
        const ikR& r = rec->IKR;
        if (k < rec->samples && k < e.P[s].length() && k < e.R[s].length()) {
          if (e.P[s][k] != p->position()) return at("edited position", k);
          // A sample whose recorded rotation is all zero was never filled, and its edited rotation
          // may stay zero instead of following the point.
          const bool keptUnfilled =
              k < r.R[s].length() && allZero(r.R[s][k]) && e.R[s][k] == engine::quatZero();
          if (e.R[s][k] != p->rotation() && !keptUnfilled) return at("edited rotation", k);
          if (k < e.P2[s].length() && e.P2[s][k] != e.P[s][k] + p->forward() * length)
            return at("edited tip", k);
        }
        // This bound is one shorter than that of the edited take: with samples at 40, edited
        // values are compared up to index 39 and recorded tips up to 38. The tip starts at the
        // recorded position but takes its direction from the curve point.
        if (k < rec->samples - 1 && k < r.P[s].length() && k < r.P2[s].length() &&
            r.P2[s][k] != r.P[s][k] + p->forward() * length)
          return at("recorded tip", k);
      }
    }
    return "";
  }

  RecordNPlay* rec = nullptr;
};

TEST_F(TakeCopiesTest, EveryChangeReachesTheCopiesAsAWholeCopyWould) {
  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  // The changes add up, as each starts from the state the one before left. Order matters: point 12
  // must have left its holder before it is moved again, and the shorter range and the new line
  // length still hold for the rebuild.
  const Case cases[] = {
      {"nothing", [] {}},
      {"a point moved", [&] { rightHand(10).setPosition(rightHand(10).position() + 0.1f); }},
      {"a point turned", [&] { rightHand(11).rotate(Vec3(0, 1, 0), 30); }},
      {"a holder moved",
       [this] {
         // The points' local poses stay the same and only their world positions change, so
         // watching local values alone would miss it.
         rec->curve.pointsRoot.RightLowerArm->setPosition({0, 0.2f, 0});
       }},
      {"the holders' root turned",
       [this] { scene().find("Curves")->setRotation(engine::euler(0, 20, 0)); }},
      {"a holder scaled",
       [this] {
         rec->curve.pointsRoot.Hips->setLocalScale({2, 2, 2});
       }},
      {"a point moved out of its holder", [&] { rightHand(12).setParent(scene().find("Curves")); }},
      {"that point moved again",
       [&] {
         rightHand(12).setLocalPosition({1, 1, 1});
       }},
      {"a point of the same holder moved after it",
       [&] {
         // Point 20 still hangs under the holder that point 12 left, so this checks that the move
         // of one did not stop the other from being followed.
         rightHand(20).setLocalPosition({2, 1, 1});
       }},
      {"a point destroyed", [&] { engine.destroy(rightHand(13)); }},
      {"a child added to a point", [&] { scene().createNode("child", &rightHand(14)); }},
      {"the panel wrote an edited sample",
       [this] {
         // Here the copy changes and the point does not. The next step must bring the point's
         // position back over the written value.
         engine::Panel(engine).set("Hero:RecordNPlay.edited.P.RightHand.3",
                                   engine::Json::array({9, 9, 9}));
       }},
      {"the line length changed", [this] { rec->curve.show.lineLength = 0.7f; }},
      {"the range trimmed", [this] { rec->samples = 40; }},
      {"the curve points rebuilt", [this] { rec->createCurves(); }},
      {"a rebuilt point moved",
       [&] {
         // The point belongs to the rebuilt set, so changes must be followed on the new nodes and
         // not on those from before the rebuild.
         rightHand(5).setPosition({0, 2, 0});
       }},
  };
  // The recorded tips follow the points once the recording time is over.
  while (engine.time().time() <= rec->animTime + 1) step();
  // The copies must agree before the first change, or a later mismatch could not be put down to
  // the change named with it.
  ASSERT_EQ(firstMismatch(), "");
  for (const Case& c : cases) {
    c.apply();
    step();
    EXPECT_EQ(firstMismatch(), "") << "after: " << c.change;
  }
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace motion_recorder
