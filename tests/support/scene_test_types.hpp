// Component types with every kind of stored field, for scene-file, panel and
// input-script tests. Defined once here so every test registers the same types.
#pragma once

#include <string>

#include "engine_interface/animation/curve.hpp"
#include "engine_interface/core/engine.hpp"

namespace engine::testing {

// Supplies components whose reflect functions list their fields by name, so tests can store, show
// and set them without knowing the C++ types. Recorder gathers scalars, an enum, references,
// arrays and nested holders, VariantRecorder extends it, and Chatter makes its callbacks visible
// in the log. A test has to call registerSceneTestTypes before it looks these components up by
// name.
enum class Phase { Record, Play, Edit };
// Has to be kept equal to the number of enumerators by hand; the unnamed parameter only selects
// the overload for Phase.
constexpr int enumCount(Phase) { return 3; }

// Four holder levels: curve.show.bodyPart.doSet.
struct BodyPart {
  bool doSet = false;
  float weight = 0.5f;
  static void reflect(TypeBuilder<BodyPart>& t) {
    t.field("doSet", &BodyPart::doSet).field("weight", &BodyPart::weight, slider(0, 1));
  }
};

struct Show {
  bool Hips = false;
  BodyPart bodyPart;
  int secret = 0;
  static void reflect(TypeBuilder<Show>& t) {
    t.field("Hips", &Show::Hips)
        .field("bodyPart", &Show::bodyPart)
        .field("secret", &Show::secret, hidden());
  }
};

struct Take {
  Show show;
  Array<Array<Vec3>> positions;
  Array<Array<Quat>> rotations;
  static void reflect(TypeBuilder<Take>& t) {
    t.field("show", &Take::show)
        .field("positions", &Take::positions)
        .field("rotations", &Take::rotations);
  }
};

class Recorder : public Component {
 public:
  Take curve;
  Phase phase = Phase::Record;
  int samples = 250;
  // 0.1 has no exact binary form and differs between float and double, so narrowing on the way
  // through a file would change it.
  double precise = 0.1;
  std::string label = "take";
  Color tint{1, 0.5f, 0.25f, 1};
  KeyCode playKey = KeyCode::Space;
  Vec2 size{1, 2};
  Ref<Node> target;
  Ref<Recorder> partner;
  Ref<Curve> ease;
  Array<BodyPart> parts;
  int framesSeen = 0;    // not stored
  // An ordinary public member to C++; only the privateStored() option below marks it as private.
  bool keepPose = true;  // private, stored

  static void reflect(TypeBuilder<Recorder>& t) {
    t.field("curve", &Recorder::curve)
        .field("phase", &Recorder::phase)
        .field("samples", &Recorder::samples)
        .field("precise", &Recorder::precise)
        .field("label", &Recorder::label)
        .field("tint", &Recorder::tint)
        .field("playKey", &Recorder::playKey)
        .field("size", &Recorder::size)
        .field("target", &Recorder::target)
        .field("partner", &Recorder::partner)
        .field("ease", &Recorder::ease)
        .field("parts", &Recorder::parts)
        .field("framesSeen", &Recorder::framesSeen, unstored())
        .field("keepPose", &Recorder::keepPose, privateStored());
  }
  void update() override { ++framesSeen; }
};

// A recorder variant; references to a Recorder accept it.
class VariantRecorder : public Recorder {
 public:
  using Base = Recorder;
  float extra = 2;
  // Lists the added field alone; Base names the type that declares the others.
  static void reflect(TypeBuilder<VariantRecorder>& t) {
    t.field("extra", &VariantRecorder::extra);
  }
};

// Logs its text each frame and on demand.
class Chatter : public Component {
 public:
  std::string text = "chat";
  static void reflect(TypeBuilder<Chatter>& t) {
    t.field("text", &Chatter::text).method("say", &Chatter::say);
  }
  void start() override { log().info(text + " starts on " + node().path()); }
  void update() override { log().info(text); }
  void say() { log().info("said: " + text); }
};

// The calls are made for their registering effect and their results are dropped. BodyPart, Show
// and Take need no line here, being reached through Recorder's fields.
inline void registerSceneTestTypes() {
  typeOf<Recorder>();
  typeOf<VariantRecorder>();
  typeOf<Chatter>();
  Curve::kind();
}

}  // namespace engine::testing
