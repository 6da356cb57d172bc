// The game's two analytics services. Every call writes one engine log line and,
// once an output file is set, appends one JSON line to it:
//   {"frame":F,"time":T,"service":S,"event":E[,"level":L,"attempt":A]}
// with T the clock in the shortest form that reads back as the same float.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine_interface/core/engine.hpp"

namespace engine {

class AnalyticsOutput : public System {
 public:
  using System::System;
  // Told of each event that could not be appended, after its warning.
  using LostCallback = std::function<void()>;

  // Appends to `file` from now on, creating missing folders. Throws
  // WriteError naming the file when it cannot be opened for appending.
  void setFile(std::filesystem::path file, LostCallback onLost = {});
  const std::filesystem::path& file() const { return file_; }

  // `event` holds the members after "time", in order.
  void record(const std::string& logLine, const nlohmann::ordered_json& event);

 private:
  std::filesystem::path file_;
  LostCallback onLost_;
};

// The general service; it is only initialised.
class GeneralAnalytics : public System {
 public:
  using System::System;
  // "Analytics: general service initialised"
  void initialise();
  bool initialised() const { return initialised_; }

 private:
  bool initialised_ = false;
};

// The level-progress service.
class LevelProgressAnalytics : public System {
 public:
  using System::System;
  // "Analytics: game start"
  void gameStart();
  // "Analytics: level start, level L, attempt A" and likewise "level complete"
  // and "level restart".
  void levelStart(int level, int attempt);
  void levelComplete(int level, int attempt);
  void levelRestart(int level, int attempt);

 private:
  void levelEvent(const char* words, const char* event, int level, int attempt);
};

}  // namespace engine
