/*
 * Turns the command line into a RunOptions. parseOptions walks the arguments once and finds each
 * option in one of two tables, flags or options with a value, whose entries check the text and
 * store it. Rules that involve several options are checked after the walk, so the order of options
 * on the command line does not matter to them. Every refusal is a UsageError whose message names
 * the problem. The help text is kept by hand beside the tables.
 */
#include "apps/scene_runner/options.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/reflect.hpp"
#include "engine_interface/core/time.hpp"

namespace runner {

namespace {

// Accepts the text only if the number uses all of it: for "12x" parsing stops at the x, short of
// the end, and the text is refused. Empty text, a leading space, a leading plus sign and a value
// too large for T fail as well. The result does not depend on the locale.
template <class T>
T parseNumber(const std::string& option, const std::string& text, const char* expected) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    throw UsageError(option + " expects " + expected + ", got \"" + text + "\"");
  return value;
}

double parseSeconds(const std::string& option, const std::string& text, bool zeroAllowed) {
  const double s = parseNumber<double>(option, text, "a number of seconds");
  // The number parser accepts "inf" and "nan" for doubles, so finiteness needs its own test; a NaN
  // would pass both comparisons after it.
  if (!std::isfinite(s) || s < 0 || (!zeroAllowed && s == 0))
    throw UsageError(option + " expects " + (zeroAllowed ? "0 or more" : "more than 0") +
                     " seconds, got \"" + text + "\"");
  return s;
}

// "WxH" with both sides whole, positive and at most kLargestSide pixels.
void parseScreen(RunOptions& o, const std::string& text) {
  constexpr int kLargestSide = 100000;
  const auto x = text.find('x');
  // Returns 0 for every kind of bad side, which cannot be confused with a good one because good
  // sides start at 1. "1280x720x2" is split at the first x, and its second part "720x2" fails
  // because parsing stops before the end.
  const auto side = [&](const std::string& part) {
    int n = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
    return ec == std::errc() && end == part.data() + part.size() && n > 0 && n <= kLargestSide ? n
                                                                                               : 0;
  };
  const int width = x == std::string::npos ? 0 : side(text.substr(0, x));
  const int height = x == std::string::npos ? 0 : side(text.substr(x + 1));
  if (width == 0 || height == 0)
    throw UsageError("--screen expects WIDTHxHEIGHT in pixels, each from 1 to " +
                     std::to_string(kLargestSide) + ", such as 1280x720; got \"" + text + "\"");
  // Stored only once both sides are good, so a refused text leaves the options unchanged.
  o.screenWidth = width;
  o.screenHeight = height;
}

// Built on first use and then shared. The names also appear in the error message below and in the
// help text, which have to follow a change here.
const std::map<std::string, WatchPhase>& watchPhases() {
  static const std::map<std::string, WatchPhase> phases{{"update", WatchPhase::Updates},
                                                        {"ik", WatchPhase::IkPass},
                                                        {"late", WatchPhase::LateUpdates},
                                                        {"end", WatchPhase::EndOfFrame}};
  return phases;
}

void parseWatchPhase(RunOptions& o, const std::string& text) {
  const auto phase = watchPhases().find(text);
  if (phase == watchPhases().end())
    throw UsageError("--watch-phase expects update, ik, late or end, got \"" + text + "\"");
  o.watchPhase = phase->second;
}

// With --seconds alone, the frame count follows from the frame length: --dt,
// or the engine's default.
void checkFrameCount(const RunOptions& o) {
  // With --frames given, its own setter has already applied the limit, and the run ends at
  // whichever bound comes first. So only --seconds alone needs the division below.
  if (o.frames || !o.seconds) return;
  const double length = o.frameLength.value_or(engine::Time().defaultFrameLength());
  // With --dt 0.001 the limit of 100,000,000 frames allows about 100,000 s, so --seconds 200000 is
  // refused. The quotient stays a double, since it may be far too large for an int.
  if (*o.seconds / length <= kMaxFrames) return;
  throw UsageError("--seconds " + engine::formatFloat(static_cast<float>(*o.seconds)) +
                   " with frames of " + engine::formatFloat(static_cast<float>(length)) +
                   " s takes more than " + std::to_string(kMaxFrames) +
                   " frames, the most one run may take");
}

using Setter = std::function<void(RunOptions&, const std::string&)>;

// Options that take a value.
const std::map<std::string, Setter>& valueOptions() {
  // Keys are the full option names, dashes included, as parseOptions looks them up. A repeated
  // option replaces its earlier value, except --print and --watch, which add to their lists in the
  // order given.
  static const std::map<std::string, Setter> options{
      {"--frames",
       [](RunOptions& o, const std::string& v) {
         // A number too large for an int already fails here; the limit below catches those that
         // fit but exceed kMaxFrames.
         const int n = parseNumber<int>("--frames", v, "a whole number of frames");
         if (n < 0) throw UsageError("--frames expects 0 or more frames, got \"" + v + "\"");
         if (n > kMaxFrames)
           throw UsageError("--frames expects at most " + std::to_string(kMaxFrames) +
                            " frames, got \"" + v + "\"");
         o.frames = n;
       }},
      {"--seconds",
       [](RunOptions& o, const std::string& v) { o.seconds = parseSeconds("--seconds", v, true); }},
      {"--dt",
       [](RunOptions& o, const std::string& v) {
         // Kept as a double until the range is checked, because converting a double beyond float's
         // range is undefined. For example, "1e-40" is positive and passes parseSeconds, but lies
         // below the smallest normal float, about 1.18e-38, and is refused.
         const double s = parseSeconds("--dt", v, false);
         // Normal floats only: a subnormal length has no finite frame rate.
         constexpr float kShortest = std::numeric_limits<float>::min();
         constexpr float kLongest = std::numeric_limits<float>::max();
         if (s < kShortest || s > kLongest)
           throw UsageError("--dt expects a frame length from " + engine::formatFloat(kShortest) +
                            " to " + engine::formatFloat(kLongest) + " seconds, got \"" + v + "\"");
         o.frameLength = static_cast<float>(s);
       }},
      {"--seed",
       [](RunOptions& o, const std::string& v) {
         // For an unsigned type the parser takes no minus sign, so "-1" is refused instead of
         // wrapping to a huge seed.
         o.seed = parseNumber<std::uint64_t>("--seed", v, "a whole number from 0 to 2^64 - 1");
       }},
      {"--settings",
       [](RunOptions& o, const std::string& v) {
         // Empty text can arrive as "--settings=" or as an empty argument.
         if (v.empty()) throw UsageError("--settings expects a file or \"memory\"");
         // The bare word selects memory, so a file of that name has to be given with a folder,
         // such as ./memory. Both fields are set each time, so a later --settings fully replaces
         // an earlier one.
         o.settingsInMemory = v == "memory";
         o.settingsFile = o.settingsInMemory ? std::filesystem::path() : std::filesystem::path(v);
       }},
      {"--input", [](RunOptions& o, const std::string& v) { o.input = v; }},
      {"--analytics", [](RunOptions& o, const std::string& v) { o.analytics = v; }},
      {"--save-scene", [](RunOptions& o, const std::string& v) { o.saveScene = v; }},
      {"--print", [](RunOptions& o, const std::string& v) { o.prints.push_back(v); }},
      {"--watch", [](RunOptions& o, const std::string& v) { o.watches.push_back(v); }},
      {"--watch-out", [](RunOptions& o, const std::string& v) { o.watchOut = v; }},
      {"--watch-phase", parseWatchPhase},
      {"--screen", parseScreen},
  };
  return options;
}

// Kept apart from the options with values, so that parseOptions knows not to take the next
// argument and can refuse "--help=x".
const std::map<std::string, std::function<void(RunOptions&)>>& flagOptions() {
  static const std::map<std::string, std::function<void(RunOptions&)>> options{
      {"--log-frames", [](RunOptions& o) { o.logFrames = true; }},
      {"--help", [](RunOptions& o) { o.help = true; }},
      {"-h", [](RunOptions& o) { o.help = true; }},
  };
  return options;
}

std::vector<std::string> optionNames() {
  std::vector<std::string> names;
  for (const auto& [name, set] : valueOptions()) names.push_back(name);
  for (const auto& [name, set] : flagOptions()) names.push_back(name);
  return names;
}

}  // namespace

// Only works out the path and creates nothing. XDG_STATE_HOME comes first; if it is unset, empty
// or relative, HOME is tried under the same test. With XDG_STATE_HOME set to "state" and HOME to
// "/home/u", the result is /home/u/.local/state/motion-runner/settings.json.
std::filesystem::path defaultSettingsFile() {
  // Relative values are ignored, as the XDG base directory rules ask.
  const auto absolute = [](const char* dir) {
    // The null test comes first because getenv returns null for an unset variable.
    return dir && *dir && std::filesystem::path(dir).is_absolute();
  };
  std::filesystem::path state;
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); absolute(xdg))
    state = xdg;
  else if (const char* home = std::getenv("HOME"); absolute(home))
    state = std::filesystem::path(home) / ".local" / "state";
  else
    throw UsageError(
        "no state folder for the settings: set XDG_STATE_HOME or HOME, or give --settings");
  return state / "motion-runner" / "settings.json";
}

RunOptions parseOptions(const std::vector<std::string>& args) {
  RunOptions o;
  bool settingsGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // An empty argument or a lone "-" counts as a scene file. Anything longer that starts with a
    // dash is read as an option, so a scene file with such a name needs a folder in front, such as
    // ./-a.json.
    if (arg.size() < 2 || arg[0] != '-') {
      o.scenes.emplace_back(arg);
      continue;
    }
    std::optional<std::string> inlineValue;
    // Splits at the first equals sign only, so the value may contain more of them: "--print=a=b"
    // gives the value "a=b". From here on arg holds the bare name, as the tables need.
    if (const auto eq = arg.find('='); eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg.resize(eq);
    }
    if (const auto flag = flagOptions().find(arg); flag != flagOptions().end()) {
      if (inlineValue) throw UsageError(arg + " takes no value");
      flag->second(o);
    } else if (const auto option = valueOptions().find(arg); option != valueOptions().end()) {
      // Only the end of the list counts as a missing value. A next argument that starts with a
      // dash is taken as the value, so "--dt -1" is refused by the setter for being negative, not
      // as an unknown option.
      if (!inlineValue && i + 1 == args.size()) throw UsageError(arg + " needs a value");
      // The increment also steps over the value, so the loop does not read it again as a scene
      // file.
      option->second(o, inlineValue ? *inlineValue : args[++i]);
      settingsGiven = settingsGiven || arg == "--settings";
    } else {
      throw UsageError("unknown option \"" + arg + "\" (nearest: \"" +
                       engine::nearestName(arg, optionNames()) + "\")");
    }
  }
  // Comes before the checks below, so --help works without a scene or an end to the run. The loop
  // has still read every argument, so a bad option beside --help throws.
  if (o.help) return o;
  if (o.scenes.empty()) throw UsageError("no scene file given");
  if (!o.frames && !o.seconds)
    throw UsageError("nothing ends the run: give --frames N or --seconds S");
  // Has to wait until all arguments are read, because --dt may come after --seconds.
  checkFrameCount(o);
  if (!o.watches.empty() && !o.watchOut) throw UsageError("--watch needs --watch-out FILE");
  if (o.watches.empty() && o.watchOut) throw UsageError("--watch-out needs at least one --watch");
  // Looked up only when needed, because it throws if neither variable gives a folder; with
  // --settings given, the run does not depend on the environment.
  if (!settingsGiven) o.settingsFile = defaultSettingsFile();
  return o;
}

// Nothing ties this text to the option tables, the defaults in RunOptions or the exit statuses in
// main, so a change to one of those has to be repeated here by hand.
std::string helpText() {
  return R"(Usage: scene-runner [options] SCENE.json [MORE.json ...]

Runs the first scene of the build list headless and writes the engine's log
to standard output. The build list is the scene files given, in order (index 0
first); a file of the form {"scenes": ["a.json", "b.json"]} stands for the
scenes it lists, relative to its own folder. Scene and input-script formats:
docs/scene-format.md.

The run ends after --frames or --seconds, whichever comes first; one of them
is needed.

Options:
  --frames N         run N frames
  --seconds S        run until S seconds of unscaled frame time have passed
  --dt S             frame length in seconds when no frame-rate cap is set
                     (default 1/60); a component's cap takes precedence
  --seed N           seed of the engine's random source (default 5489)
  --settings FILE    the stored settings file (default:
                     $XDG_STATE_HOME/motion-runner/settings.json, or
                     ~/.local/state/motion-runner/settings.json)
  --settings memory  keep settings in memory only; nothing is written
  --input SCRIPT     apply the timed input actions of SCRIPT (JSON)
  --analytics FILE   append one JSON line per analytics event to FILE
  --save-scene OUT   when the run ends, save the active scene to OUT
  --print PATH       when the run ends, print "PATH = VALUE" for a reading
                     path (repeatable): a component field such as
                     Game:GameManager.tapChancesCount, a node's state such as
                     Hero/Hips.position, a component's state such as
                     Hero:Animator.layers.0.state, or @debugLines
  --watch PATH       write the reading PATH at every frame into the
                     --watch-out file (repeatable)
  --watch-out FILE   CSV file of the watched readings: a header, then one
                     row per frame (frame, clock, then each value, vectors
                     and quaternions as several columns), written as the
                     run goes
  --watch-phase P    where in the frame the row is taken: update (after the
                     frame updates), ik (after the IK pass), late (after the
                     late updates) or end (end of frame, the default)
  --screen WxH       screen size in pixels that pointer positions refer to
                     (default 1920x1080)
  --log-frames       prefix each log line with "[FRAME CLOCK] "
  -h, --help         show this text

Options may also be written --option=VALUE.

Output: engine log lines go to standard output exactly as written, warnings
prefixed "Warning: " and errors "Error: "; then the --print lines. Messages
about the run itself go to standard error.

Reading paths and the input-script actions (keys, mouse, pointer, set,
click, slider, dropdown, move, call, destroy, activate, deactivate, enable,
disable, play) are described in docs/scene-format.md.

Exit status: 0 when the run completed, 2 for a bad argument, scene file,
build list, input script, reading path or output file refused before the run
(the message names the file and the place), 3 when the run completed but a
watch row, analytics event, settings save or the saved scene could not be
written (each named on standard error), 1 for an unexpected failure.
)";
}

}  // namespace runner
