// Scripted input for headless runs: a JSON list of actions, each due at a
// frame number or a clock time and applied in that frame, after its pending
// start-ups. The format is described in docs/scene-format.md.
//
// The action table is open: a library adds its own actions (widget clicks,
// slider values, ...) with registerInputAction before scripts are read.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/core/engine.hpp"

namespace engine {

// The members of one action object, as its reader takes them. A member that
// the reader neither takes nor asks about with has() is reported as unknown;
// a missing member is reported as the unknown one that misspells it, if any.
class ActionFields {
 public:
  // `action` names the action; `alsoKnown` are the members every action has.
  ActionFields(const Json& members, LoadContext& ctx, std::string action,
               std::set<std::string> alsoKnown)
      : action_(members), ctx_(ctx), name_(std::move(action)), alsoKnown_(std::move(alsoKnown)) {}

  bool has(std::string_view key);
  // The member's value, whatever its kind; fails when it is missing.
  const Json& value(std::string_view key);
  std::string text(std::string_view key);
  double number(std::string_view key);
  int integer(std::string_view key);
  KeyCode key(std::string_view key);
  Vec2 vector2(std::string_view key);
  Vec3 vector3(std::string_view key);
  // A quaternion [x, y, z, w] or {"euler": [x, y, z]} in degrees.
  Quat rotation(std::string_view key);
  // The file and pointer of a member, for reporting on its value later.
  LoadContext placeOf(std::string_view key) const;
  [[noreturn]] void fail(std::string_view key, const std::string& what);
  // For a reader that has asked about every member it knows: fails on an
  // unknown member if there is one, else with `what` is missing.
  [[noreturn]] void needs(const std::string& what);

  // Fails on the first member nobody took.
  void checkAllTaken();

 private:
  template <class T>
  T read(std::string_view key);
  std::vector<std::string> known() const;
  const Json& action_;
  LoadContext& ctx_;
  std::string name_;
  std::set<std::string> alsoKnown_;
  std::set<std::string> taken_;
};

// What a due action runs with.
class ActionRun {
 public:
  using Defer = std::function<void(std::function<void()>)>;
  using Note = std::function<void(const std::string&)>;
  ActionRun(Engine& engine, Defer afterNextFrame, Note note)
      : engine_(engine), afterNextFrame_(std::move(afterNextFrame)), note_(std::move(note)) {}
  Engine& engine() const { return engine_; }
  // Runs `then` at the action place of the next frame, before its actions.
  void afterNextFrame(std::function<void()> then) { afterNextFrame_(std::move(then)); }
  // Tells the user that the action had no effect, and why.
  void noEffect(const std::string& why) const { note_(why); }

 private:
  Engine& engine_;
  Defer afterNextFrame_;
  Note note_;
};

// Runs a due action; any exception it throws ends the run as a bad script.
using InputAction = std::function<void(ActionRun&)>;
// Reads an action's members when the script is loaded and returns what to run.
using InputActionReader = std::function<InputAction(ActionFields&)>;

// Adds an action under `name`, replacing any action of that name.
void registerInputAction(std::string name, InputActionReader reader);

class InputScript {
 public:
  // Throws LoadError naming the file, the JSON pointer and what was wrong.
  static InputScript load(const std::filesystem::path& file);
  static InputScript read(std::string_view text, const std::string& file);

  // Applies, in the order listed, every action due by the engine's current
  // frame: its frame number reached, or its time by the frame's clock. An
  // action that cannot be applied throws LoadError naming the file and its
  // pointer.
  void applyDue(Engine& engine);
  // Where a note goes that an action had no effect (a click on an inactive
  // widget); the engine's debug log when not set.
  void setNotes(std::function<void(const std::string&)> note) { note_ = std::move(note); }
  // The actions not yet applied, in script order: "/3 \"click\" at frame 40",
  // "/4 \"call\" at 12.5 s".
  std::vector<std::string> notApplied() const;
  const std::string& file() const { return file_; }

 private:
  struct Step {
    std::optional<int> frame;
    std::optional<double> time;
    std::size_t order;  // place in the script
    std::string pointer;
    std::string action;
    InputAction run;
  };
  static InputScript fromDocument(const Json& doc, const std::string& file);
  static bool isDue(const Step& step, Engine& engine);

  struct Deferred {
    int queuedInFrame;
    std::function<void()> run;
  };

  // Frame steps by frame and time steps by time, each in script order within
  // one due value; both kinds come due in that order, so each frame takes
  // steps from the front of each queue and the script is walked once.
  std::string file_;
  std::vector<Step> byFrame_, byTime_;
  std::size_t nextByFrame_ = 0, nextByTime_ = 0;
  std::vector<Deferred> deferred_;
  std::function<void(const std::string&)> note_;
};

// Plays an input script inside the engine's frames: the actions due in a
// frame run once its pending start-ups are done (FramePhase::StartUps), so
// their effects, and what they log, belong to that frame, and a component
// has started before an action due in its first frame reaches it.
class InputScriptPlayer : public System {
 public:
  using System::System;
  // `script` must outlive the frames the engine steps.
  void play(InputScript& script);
  void phaseEnded(FramePhase phase) override;
  // Rethrows the error of an action that could not be applied; nothing more
  // of the script is applied after it.
  void rethrowFailure() const;

 private:
  InputScript* script_ = nullptr;
  std::exception_ptr failure_;
};

}  // namespace engine
