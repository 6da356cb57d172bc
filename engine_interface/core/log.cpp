/*
 * Passes each message to the registered sinks in the order they were added, before write returns.
 * One sink prints to standard output; a capture registers its own and keeps the entries for later
 * queries.
 */
#include "engine_interface/core/log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::write(LogLevel level, std::string_view text) {
  LogEntry entry{level, std::string(text)};
  // Copy: a sink may add or remove sinks.
  auto sinks = sinks_;
  // A sink removed during this loop still gets this entry; one added starts with the next write.
  for (auto& [id, sink] : sinks) sink(entry);
}

int Log::addSink(Sink sink) {
  sinks_.emplace_back(nextId_, std::move(sink));
  return nextId_++;
}

void Log::removeSink(int id) {
  std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

Log::Sink Log::standardOutput() {
  return [](const LogEntry& e) {
    const char* prefix = "";
    switch (e.level) {
      case LogLevel::Debug:
        return;
      case LogLevel::Info:
        break;
      case LogLevel::Warning:
        prefix = "Warning: ";
        break;
      case LogLevel::Error:
        prefix = "Error: ";
        break;
    }
    std::fputs(prefix, stdout);
    std::fwrite(e.text.data(), 1, e.text.size(), stdout);
    std::fputc('\n', stdout);
  };
}

// The sink holds `this`, so the capture must stay at one address and the log must outlive it.
LogCapture::LogCapture(Log& log)
    : log_(log), id_(log.addSink([this](const LogEntry& e) { entries_.push_back(e); })) {}

LogCapture::~LogCapture() { log_.removeSink(id_); }

std::vector<std::string> LogCapture::lines(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.level == level) out.push_back(e.text);
  return out;
}

// Leaves out Debug entries, as standardOutput does.
std::vector<std::string> LogCapture::allLines() const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.level != LogLevel::Debug) out.push_back(e.text);
  return out;
}

// Compares whole texts, not substrings, at every level including Debug.
bool LogCapture::contains(std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.text == text; });
}

}  // namespace engine
