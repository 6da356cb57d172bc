// Scripted input for headless runs: a JSON list of actions, each due at a
// frame number or a clock time, applied between frames. The format is
// described in docs/scene-format.md.
//
// The action table is open: a library adds its own actions (widget clicks,
// slider values, ...) with registerInputAction before scripts are read.
#pragma once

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
// the reader neither takes nor asks about with has() is reported as unknown.
class ActionFields {
 public:
  ActionFields(const Json& action, LoadContext& ctx) : action_(action), ctx_(ctx) {}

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

  // Fails on the first member nobody took; `action` names the action.
  void checkAllTaken(const std::string& action, const std::set<std::string>& alsoKnown);

 private:
  template <class T>
  T read(std::string_view key);
  const Json& action_;
  LoadContext& ctx_;
  std::set<std::string> taken_;
};

// What a due action runs with.
class ActionRun {
 public:
  using Defer = std::function<void(std::function<void()>)>;
  ActionRun(Engine& engine, Defer afterNextFrame)
      : engine_(engine), afterNextFrame_(std::move(afterNextFrame)) {}
  Engine& engine() const { return engine_; }
  // Runs `then` once the next frame has been stepped, before the one after.
  void afterNextFrame(std::function<void()> then) { afterNextFrame_(std::move(then)); }

 private:
  Engine& engine_;
  Defer afterNextFrame_;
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

  // Applies, in the order listed, every action due before the engine's next
  // frame. An action that cannot be applied throws LoadError naming the file
  // and its pointer.
  void applyDue(Engine& engine);

 private:
  struct Step {
    std::optional<int> frame;
    std::optional<double> time;
    std::size_t order;  // place in the script
    std::string pointer;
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
};

}  // namespace engine
