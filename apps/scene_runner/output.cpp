/*
 * Writes log lines and readings to standard output and notes to standard error, keeping the two in
 * order.
 */
#include "apps/scene_runner/output.hpp"

#include <cstdio>

namespace runner {

void logToStandardOutput(engine::Engine& engine, bool frameStamps) {
  engine::Log::Sink standard = engine::Log::standardOutput();
  if (!frameStamps) {
    engine.log().addSink(std::move(standard));
    return;
  }
  engine::Time& time = engine.time();
  // Holds the clock by reference, so each stamp shows the time of its own entry.
  engine.log().addSink([standard, &time](const engine::LogEntry& e) {
    if (e.level == engine::LogLevel::Debug) return;  // the standard sink drops these
    const std::string stamp =
        "[" + engine::formatInt(time.frameCount()) + " " + engine::formatFloat(time.time()) + "] ";
    std::fputs(stamp.c_str(), stdout);
    standard(e);
  });
}

void note(const std::string& message) {
  // Empties buffered output first, so earlier log lines appear before the note when both streams
  // share a terminal.
  std::fflush(stdout);
  std::fprintf(stderr, "scene-runner: %s\n", message.c_str());
}

std::string fieldLine(const std::string& path, const engine::Json& value) {
  return path + " = " + value.dump();
}

void printLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace runner
