// Where a run's output goes: the engine's log lines and printed fields to
// standard output, messages about the run itself to standard error.
#pragma once

#include <string>

#include "engine_interface/core/engine.hpp"

namespace runner {

// Sends the engine's log to standard output for the rest of the engine's life
// (its shut-down included). With `frameStamps`, each line starts with
// "[FRAME CLOCK] ".
void logToStandardOutput(engine::Engine& engine, bool frameStamps);

// "scene-runner: MESSAGE" on standard error.
void note(const std::string& message);

// "PATH = VALUE", the value as compact JSON, for standard output.
std::string fieldLine(const std::string& path, const engine::Json& value);
void printLine(const std::string& line);

}  // namespace runner
