// --watch: the watched readings as CSV, one row per frame, written and
// flushed as the run goes so an interrupted run keeps every finished frame.
//
// The columns are fixed by the first row: a number, bool or text takes one
// column, a list of 2 to 4 numbers (a vector, quaternion or colour) one per
// number with the suffixes .x .y .z .w, an object one group per member, and
// any other list one column of compact JSON. A later value of another shape
// is written as JSON in its first column; a reading that fails after the
// first row leaves its cells empty, with one note on standard error. A row
// that cannot be written stops the file there, with one note naming it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/scene_runner/options.hpp"
#include "engine_interface/core/engine.hpp"

namespace runner {

class Watch : public engine::System {
 public:
  using System::System;
  // Creates missing folders. Throws UsageError when the file cannot be opened.
  void begin(std::vector<std::string> paths, const std::filesystem::path& file, WatchPhase phase);
  void phaseEnded(engine::FramePhase phase) override;
  // Called by the runner after each frame.
  void frameEnded();
  // A reading that failed at the first row ends the run: its message, once.
  std::optional<std::string> takeFailure();
  // Whether a row could not be written.
  bool writeFailed() const { return writeFailed_; }

 private:
  struct Watched {
    std::string path;
    std::vector<std::string> columns;
    bool noted = false;
  };
  void writeRow();
  void writeHeader(const std::vector<engine::Json>& values);
  void writeLine(const std::string& line);

  std::vector<Watched> watched_;
  WatchPhase phase_ = WatchPhase::EndOfFrame;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out_{nullptr, std::fclose};
  std::string file_;
  bool headerWritten_ = false;
  bool writeFailed_ = false;
  std::optional<std::string> failure_;
};

}  // namespace runner
