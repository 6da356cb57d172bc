// The engine log. Lines keep their text exactly as written, trailing blanks
// included; sinks decide where they go.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
  friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  void debug(std::string_view text) { write(LogLevel::Debug, text); }
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  int addSink(Sink sink);
  void removeSink(int id);

  // Sink that prints info lines as they are and warnings and errors with a
  // "Warning: " or "Error: " prefix to standard output; debug lines are dropped.
  static Sink standardOutput();

 private:
  std::vector<std::pair<int, Sink>> sinks_;
  int nextId_ = 1;
};

// Keeps every entry in memory; for tests.
class LogCapture {
 public:
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  std::vector<std::string> lines(LogLevel level = LogLevel::Info) const;
  std::vector<std::string> allLines() const;  // every level but debug
  bool contains(std::string_view text) const;
  void clear() { entries_.clear(); }

 private:
  Log& log_;
  int id_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
