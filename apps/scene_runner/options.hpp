// The scene runner's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace runner {

// A command line that cannot be run; the message says what was wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most frames one run may take, from --frames or from --seconds and the
// frame length: over a day of frames at 1000 frames a second.
inline constexpr int kMaxFrames = 100'000'000;

// Where in the frame a watch row is taken.
enum class WatchPhase { Updates, IkPass, LateUpdates, EndOfFrame };

struct RunOptions {
  std::vector<std::filesystem::path> scenes;  // scene files and build lists, in order
  std::optional<int> frames;
  std::optional<double> seconds;  // unscaled
  std::optional<float> frameLength;
  std::optional<std::uint64_t> seed;
  bool settingsInMemory = false;
  std::filesystem::path settingsFile;  // the default one unless given
  std::optional<std::filesystem::path> input;
  std::optional<std::filesystem::path> analytics;
  std::optional<std::filesystem::path> saveScene;
  std::vector<std::string> prints;
  std::vector<std::string> watches;
  std::optional<std::filesystem::path> watchOut;
  WatchPhase watchPhase = WatchPhase::EndOfFrame;
  int screenWidth = 1920;
  int screenHeight = 1080;
  bool logFrames = false;
  bool help = false;
};

// `args` without the program name. Throws UsageError.
RunOptions parseOptions(const std::vector<std::string>& args);

// The settings file used without --settings: motion-runner/settings.json in
// $XDG_STATE_HOME, or in ~/.local/state. Throws UsageError when neither is set.
std::filesystem::path defaultSettingsFile();

std::string helpText();

}  // namespace runner
