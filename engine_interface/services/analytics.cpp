#include "engine_interface/services/analytics.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {

nlohmann::ordered_json eventOf(Engine& engine, const char* service, const char* event) {
  nlohmann::ordered_json j;
  j["frame"] = engine.time().frameCount();
  j["time"] = engine.time().clock();
  j["service"] = service;
  j["event"] = event;
  return j;
}

}  // namespace

void AnalyticsOutput::setFile(std::filesystem::path file) {
  std::ofstream out(file, std::ios::app);
  if (!out)
    throw std::runtime_error("cannot open analytics file '" + file.string() +
                             "' for appending: " + std::strerror(errno));
  file_ = std::move(file);
}

void AnalyticsOutput::record(const std::string& logLine, nlohmann::ordered_json event) {
  engine_.log().info(logLine);
  if (file_.empty()) return;
  std::ofstream out(file_, std::ios::app);
  out << event.dump() << '\n';
  out.flush();
  if (!out) engine_.log().warning("Analytics: could not append to '" + file_.string() + "'");
}

void GeneralAnalytics::initialise() {
  initialised_ = true;
  engine_.system<AnalyticsOutput>().record("Analytics: general service initialised",
                                           eventOf(engine_, "general", "initialise"));
}

void LevelProgressAnalytics::gameStart() {
  engine_.system<AnalyticsOutput>().record("Analytics: game start",
                                           eventOf(engine_, "levelProgress", "gameStart"));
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
  nlohmann::ordered_json j = eventOf(engine_, "levelProgress", event);
  j["level"] = level;
  j["attempt"] = attempt;
  engine_.system<AnalyticsOutput>().record(std::string("Analytics: ") + words + ", level " +
                                               std::to_string(level) + ", attempt " +
                                               std::to_string(attempt),
                                           std::move(j));
}

}  // namespace engine
