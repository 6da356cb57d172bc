/*
 * Turns a JSON list of actions into closures at load and runs them as their frame or clock time
 * comes. Each action's name is looked up in a shared table, and the reader found there takes its
 * members through ActionFields, so a misspelled or missing member fails the load rather than the
 * run. The steps wait in two sorted queues, by frame and by time, and applyDue takes the due ones
 * from the front of each. InputScriptPlayer calls applyDue when a frame's start-ups have ended and
 * holds on to a failure until rethrowFailure is called.
 */
#include "engine_interface/files/input_script.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine_interface/core/json_text.hpp"
#include "engine_interface/core/quote.hpp"
#include "engine_interface/files/panel.hpp"

namespace engine {

namespace {

// Absorbs rounding in sums of frame deltas, as the engine's delayed calls do.
constexpr double kClockTolerance = 1e-7;

// A pressed key is down for one frame; a held one until it is released.
enum class KeyMotion { Press, Hold, Release };

InputActionReader keyAction(KeyMotion motion) {
  return [motion](ActionFields& a) -> InputAction {
    const KeyCode key = a.key("key");
    return [key, motion](ActionRun& run) {
      Input& input = run.engine().input();
      if (motion == KeyMotion::Release) {
        input.releaseKey(key);
        return;
      }
      input.pressKey(key);
      // Queued in frame 5, the release runs at the first applyDue of a later frame, ahead of that
      // frame's own steps, so a step in frame 6 can press the same key again.
      if (motion == KeyMotion::Press) run.afterNextFrame([&input, key] { input.releaseKey(key); });
    };
  };
}

InputAction setAction(ActionFields& a) {
  const std::string path = a.text("path");
  // Copied, like the place below it, because the parsed document and the fields object are gone by
  // the time the closure runs.
  const Json value = a.value("value");
  const LoadContext where = a.placeOf("value");
  return [path, value, where](ActionRun& run) { Panel(run.engine()).set(path, value, where); };
}

std::map<std::string, InputActionReader, std::less<>>& actions() {
  // Built on the first call, so a library can register actions from its own static initialisers
  // whatever order those run in.
  static std::map<std::string, InputActionReader, std::less<>> table{
      {"pressKey", keyAction(KeyMotion::Press)},
      {"holdKey", keyAction(KeyMotion::Hold)},
      {"releaseKey", keyAction(KeyMotion::Release)},
      {"pressMouse",
       [](ActionFields&) -> InputAction {
         return [](ActionRun& run) { run.engine().input().pressMouse(); };
       }},
      {"releaseMouse",
       [](ActionFields&) -> InputAction {
         return [](ActionRun& run) { run.engine().input().releaseMouse(); };
       }},
      {"pointer",
       [](ActionFields& a) -> InputAction {
         const Vec2 at = a.vector2("position");
         return [at](ActionRun& run) { run.engine().input().setPointer(at); };
       }},
      {"set", setAction},
  };
  return table;
}

std::vector<std::string> actionNames() {
  std::vector<std::string> names;
  for (const auto& [name, reader] : actions()) names.push_back(name);
  return names;
}

}  // namespace

// Affects only scripts read afterwards: steps already loaded keep the closures they were built
// with.
void registerInputAction(std::string name, InputActionReader reader) {
  actions()[std::move(name)] = std::move(reader);
}

// --- action members ---

bool ActionFields::has(std::string_view key) {
  // Asking counts as taking even when the member is absent, so an optional member is not reported
  // as unknown once the reader has asked about it.
  taken_.emplace(key);
  return action_.contains(key);
}

const Json& ActionFields::value(std::string_view key) {
  // The const operator[] must not be given an absent key, so has() comes first; it also records
  // the key as taken.
  if (has(key)) return action_[std::string(key)];
  // A member that misspells the missing one is the likelier fault.
  for (const auto& item : action_.items())
    if (!taken_.contains(item.key()) && !alsoKnown_.contains(item.key()) &&
        !nearestName(item.key(), {std::string(key)}).empty())
      checkAllTaken();
  ctx_.fail("this action needs \"" + std::string(key) + "\"");
}

// The body can stay in this file because only the typed getters below instantiate it. ctx_.at adds
// the key around the load, so a value of the wrong kind is reported at the member, not at the
// whole action.
template <class T>
T ActionFields::read(std::string_view key) {
  const Json& j = value(key);
  T out{};
  ctx_.at(key, [&] { valueKind<T>().load(&out, j, ctx_); });
  return out;
}

std::string ActionFields::text(std::string_view key) { return read<std::string>(key); }
double ActionFields::number(std::string_view key) { return read<double>(key); }
int ActionFields::integer(std::string_view key) { return read<int>(key); }
KeyCode ActionFields::key(std::string_view key) { return read<KeyCode>(key); }
Vec2 ActionFields::vector2(std::string_view key) { return read<Vec2>(key); }
Vec3 ActionFields::vector3(std::string_view key) { return read<Vec3>(key); }
Quat ActionFields::rotation(std::string_view key) { return read<Quat>(key); }

// Builds a separate context because the pointer in ctx_ changes as loading moves on. It does not
// mark the key as taken; the reader still has to ask for the member.
LoadContext ActionFields::placeOf(std::string_view key) const {
  LoadContext place;
  place.file = ctx_.file;
  place.pointer = pointerTo(ctx_.pointer, key);
  return place;
}

void ActionFields::fail(std::string_view key, const std::string& what) { placeOf(key).fail(what); }

void ActionFields::needs(const std::string& what) {
  checkAllTaken();
  ctx_.fail(what);
}

std::vector<std::string> ActionFields::known() const {
  std::vector<std::string> names(taken_.begin(), taken_.end());
  names.insert(names.end(), alsoKnown_.begin(), alsoKnown_.end());
  return names;
}

// A member not yet asked about counts as unknown here, which is why fromDocument calls this after
// the reader has returned.
void ActionFields::checkAllTaken() {
  checkKeys(action_, known(), "a \"" + name_ + "\" action", ctx_);
}

// --- the script ---

InputScript InputScript::load(const std::filesystem::path& file) {
  return fromDocument(readJsonFile(file), file.string());
}

InputScript InputScript::read(std::string_view text, const std::string& file) {
  return fromDocument(parseJson(text, file), file);
}

// The first error throws, so a mistake in the last action means no script at all, not one that
// stops halfway.
InputScript InputScript::fromDocument(const Json& doc, const std::string& file) {
  InputScript script;
  script.file_ = file;
  LoadContext ctx;
  ctx.file = file;
  if (!doc.is_array()) detail::wrongKind(ctx, "a list of actions", doc);
  for (std::size_t i = 0; i < doc.size(); ++i) {
    ctx.at(std::to_string(i), [&] {
      const Json& a = doc[i];
      if (!a.is_object()) detail::wrongKind(ctx, "an action object", a);
      Step step;
      // Keeps the place in the document after the split into two queues; notApplied sorts by it.
      step.order = i;
      step.pointer = ctx.pointer;
      const bool atFrame = a.contains("frame"), atTime = a.contains("time");
      // Equal flags cover both bad cases, neither member and both. Past this line exactly one of
      // step.frame and step.time gets set, which the sorts and isDue rely on when they dereference
      // them.
      if (atFrame == atTime) ctx.fail("an action needs either \"frame\" or \"time\"");
      if (atFrame)
        ctx.at("frame", [&] {
          int frame = 0;
          valueKind<int>().load(&frame, a["frame"], ctx);
          if (frame < 1) ctx.fail("frames count from 1, got " + std::to_string(frame));
          step.frame = frame;
        });
      else
        ctx.at("time", [&] {
          double time = 0;
          valueKind<double>().load(&time, a["time"], ctx);
          // An infinite time would never come due, so it is refused along with negative ones.
          if (!(time >= 0) || !std::isfinite(time))
            ctx.fail("expected a clock time of 0 or more seconds");
          step.time = time;
        });
      if (!a.contains("action")) ctx.fail("an action needs \"action\", its name");
      std::string name;
      ctx.at("action", [&] {
        valueKind<std::string>().load(&name, a["action"], ctx);
        if (!actions().contains(name))
          ctx.fail("unknown action " + quoteShort(name) + nearestNote(name, actionNames()));
      });
      step.action = name;
      // Refers to the array element and to ctx, so a closure made by a reader must not keep this
      // object.
      ActionFields fields(a, ctx, name, {"frame", "time", "action"});
      step.run = actions().find(name)->second(fields);
      fields.checkAllTaken();
      (step.frame ? script.byFrame_ : script.byTime_).push_back(std::move(step));
    });
  }
  // Stable, so steps of the same frame stay in script order: frames 5, 2, 5 at places 0, 1, 2 end
  // up as places 1, 0, 2. applyDue stops at the first step that is not due and so needs the queues
  // sorted.
  std::stable_sort(script.byFrame_.begin(), script.byFrame_.end(),
                   [](const Step& a, const Step& b) { return *a.frame < *b.frame; });
  std::stable_sort(script.byTime_.begin(), script.byTime_.end(),
                   [](const Step& a, const Step& b) { return *a.time < *b.time; });
  return script;
}

// Tests for at or past the due point, so a time that falls between two frames is picked up by the
// later one instead of being missed.
bool InputScript::isDue(const Step& step, Engine& engine) {
  const Time& time = engine.time();
  if (step.frame) return time.frameCount() >= *step.frame;
  // A clock whose deltas add up to 0.09999999 still reaches a step at 0.1, without waiting one
  // more frame.
  return time.clock() + kClockTolerance >= *step.time;
}

std::vector<std::string> InputScript::notApplied() const {
  std::vector<const Step*> left;
  for (std::size_t i = nextByFrame_; i < byFrame_.size(); ++i) left.push_back(&byFrame_[i]);
  for (std::size_t i = nextByTime_; i < byTime_.size(); ++i) left.push_back(&byTime_[i]);
  // No two steps share an order value, so a plain sort is enough here.
  std::sort(left.begin(), left.end(),
            [](const Step* a, const Step* b) { return a->order < b->order; });
  std::vector<std::string> out;
  // Json's dump gives 12.5 where std::to_string would give 12.500000.
  for (const Step* step : left)
    out.push_back(
        step->pointer + " " + quoteShort(step->action) + " at " +
        (step->frame ? "frame " + std::to_string(*step->frame) : Json(*step->time).dump() + " s"));
  return out;
}

void InputScript::applyDue(Engine& engine) {
  const int frame = engine.time().frameCount();
  std::vector<Deferred> later;
  // Callbacks carry the frame that queued them, so a second call within frame 7 keeps what frame 7
  // queued and runs only what is older.
  for (Deferred& d : deferred_) {
    if (d.queuedInFrame < frame)
      d.run();
    else
      later.push_back(std::move(d));
  }
  deferred_ = std::move(later);

  // The note callback reads this by reference to name the step being run. It points at nothing
  // once this call returns, so an action must not keep its ActionRun for later.
  const Step* current = nullptr;
  ActionRun run(
      engine,
      [this, frame](std::function<void()> then) {
        deferred_.push_back({frame, std::move(then)});
      },
      [this, &engine, &current](const std::string& why) {
        const std::string line = file_ + ": at " + current->pointer + ": " + why;
        if (note_)
          note_(line);
        else
          engine.log().debug(line);
      });
  // The due steps of both queues, merged back into script order.
  std::vector<Step*> due;
  // The index moves on as a step is taken, so no later call hands it out again. The pointers stay
  // valid because the queues do not grow after loading.
  while (nextByFrame_ < byFrame_.size() && isDue(byFrame_[nextByFrame_], engine))
    due.push_back(&byFrame_[nextByFrame_++]);
  const std::size_t fromFrames = due.size();
  while (nextByTime_ < byTime_.size() && isDue(byTime_[nextByTime_], engine))
    due.push_back(&byTime_[nextByTime_++]);
  std::inplace_merge(due.begin(), due.begin() + static_cast<std::ptrdiff_t>(fromFrames), due.end(),
                     [](const Step* a, const Step* b) { return a->order < b->order; });
  for (Step* step : due) {
    current = step;
    // Run once: the closure and what it holds are not needed again.
    const InputAction action = std::exchange(step->run, nullptr);
    try {
      action(run);
    } catch (const LoadError&) {
      // Passed on unchanged, without the prefix added below, which turns another exception into
      // text such as "run.json: at /3: reason".
      throw;
    } catch (const std::exception& e) {
      throw LoadError(file_ + ": at " + step->pointer + ": " + e.what());
    }
  }
}

// Clears an earlier failure but does not rewind: the position lives in the script, so one that is
// partly applied carries on from there.
void InputScriptPlayer::play(InputScript& script) {
  script_ = &script;
  failure_ = nullptr;
}

void InputScriptPlayer::phaseEnded(FramePhase phase) {
  if (phase != FramePhase::StartUps || !script_ || failure_) return;
  try {
    script_->applyDue(engine_);
  } catch (const std::exception&) {
    // Kept instead of thrown through the engine's frame; whoever steps the engine has to call
    // rethrowFailure to learn of it. Until play is called again, the check above skips the script.
    failure_ = std::current_exception();
  }
}

// Leaves the failure in place, so a second call throws it again; without one it does nothing.
void InputScriptPlayer::rethrowFailure() const {
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace engine
