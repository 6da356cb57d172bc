/*
 * Turns analytics calls into one log line each and, once a file is set, one appended JSON line.
 * The two services hold no file state: they pass a log line and an ordered event to
 * AnalyticsOutput, found through the engine. It opens the file afresh for each event, so no handle
 * stays open between calls, and a failed append ends in a warning and the callback.
 */
#include "engine_interface/services/analytics.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine_interface/core/field_values.hpp"
#include "engine_interface/core/file_access.hpp"

namespace engine {

// The members change last, so a throw leaves the earlier file and callback in use. The trial
// opening creates a missing file and keeps existing contents.
void AnalyticsOutput::setFile(std::filesystem::path file, LostCallback onLost) {
  std::error_code ec;
  // A bare file name has an empty parent path, so there is no folder to create.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) throw WriteError(file, "creating its folder failed (" + ec.message() + ")");
  std::ofstream out(file, std::ios::app);
  if (!out)
    throw WriteError(file,
                     std::string("opening it to append failed (") + std::strerror(errno) + ")");
  file_ = std::move(file);
  onLost_ = std::move(onLost);
}

void AnalyticsOutput::record(const std::string& logLine, const nlohmann::ordered_json& event) {
  engine_.log().info(logLine);
  if (file_.empty()) return;
  // Written by hand around `event` for the clock's shortest float form.
  std::string line = "{\"frame\":" + std::to_string(engine_.time().frameCount()) + ",\"time\":";
  appendFloat(engine_.time().time(), line);
  // Keys are dumped as JSON strings to get quotes and escapes.
  for (const auto& [key, value] : event.items())
    line += "," + nlohmann::json(key).dump() + ":" + value.dump();
  line += "}\n";
  // Binary mode keeps the line end a single byte on every platform.
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << line;
  // Flushing first lets the test below see a write that fails only when the buffer empties.
  out.flush();
  if (out) return;
  engine_.log().warning("Analytics: could not append to '" + file_.string() + "'");
  if (onLost_) onLost_();
}

void GeneralAnalytics::initialise() {
  initialised_ = true;
  engine_.system<AnalyticsOutput>().record("Analytics: general service initialised",
                                           {{"service", "general"}, {"event", "initialise"}});
}

void LevelProgressAnalytics::gameStart() {
  engine_.system<AnalyticsOutput>().record("Analytics: game start",
                                           {{"service", "levelProgress"}, {"event", "gameStart"}});
}

void LevelProgressAnalytics::levelStart(int level, int attempt) {
  levelEvent("level start", "levelStart", level, attempt);
}

void LevelProgressAnalytics::levelComplete(int level, int attempt) {
  levelEvent("level complete", "levelComplete", level, attempt);
}

void LevelProgressAnalytics::levelRestart(int level, int attempt) {
  levelEvent("level restart", "levelRestart", level, attempt);
}

void LevelProgressAnalytics::levelEvent(const char* words, const char* event, int level,
                                        int attempt) {
  engine_.system<AnalyticsOutput>().record(
      std::string("Analytics: ") + words + ", level " + std::to_string(level) + ", attempt " +
          std::to_string(attempt),
      {{"service", "levelProgress"}, {"event", event}, {"level", level}, {"attempt", attempt}});
}

}  // namespace engine
