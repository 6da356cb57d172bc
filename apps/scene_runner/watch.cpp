/*
 * Turns engine readings into CSV rows, one per call of writeRow, which either phaseEnded or
 * frameEnded makes depending on the chosen phase. begin must come first, since it opens the file
 * and sets the paths. The first row fixes each path's columns through flatten, and later rows are
 * fitted to them. An open out_ means rows are still wanted: a failed first reading or a failed
 * write closes it, and later calls then do nothing.
 */
#include "apps/scene_runner/watch.hpp"

#include <cerrno>
#include <system_error>

#include "apps/scene_runner/output.hpp"
#include "engine_interface/tooling/readings.hpp"

namespace runner {

namespace {

constexpr const char* kSuffixes[] = {".x", ".y", ".z", ".w"};

bool isSmallVector(const engine::Json& v) {
  // The upper limit of 4 matches kSuffixes, which flatten indexes by element.
  if (!v.is_array() || v.size() < 2 || v.size() > 4) return false;
  for (const engine::Json& e : v)
    if (!e.is_number()) return false;
  return true;
}

// The columns of `value` under `name`, and their cells, in one walk.
void flatten(const engine::Json& value, const std::string& name, std::vector<std::string>& columns,
             std::vector<engine::Json>& cells) {
  if (isSmallVector(value)) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      columns.push_back(name + kSuffixes[i]);
      cells.push_back(value[i]);
    }
  } else if (value.is_object() && !value.empty()) {
    // Names grow with the nesting: a member pos holding [1,2,3] under the path a gives a.pos.x,
    // a.pos.y and a.pos.z.
    for (const auto& item : value.items())
      flatten(item.value(), name + "." + item.key(), columns, cells);
  } else {
    columns.push_back(name);
    // Other lists and empty objects become one text cell, so every value yields at least one
    // column.
    cells.push_back(value.is_structured() ? engine::Json(value.dump()) : value);
  }
}

std::string csvCell(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string out = "\"";
  // A quote inside a quoted cell is doubled, so a"b is written as "a""b".
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string csvCell(const engine::Json& cell) {
  if (cell.is_null()) return "";
  return csvCell(cell.is_string() ? cell.get<std::string>() : cell.dump());
}

bool rowIsTakenAt(WatchPhase watch, engine::FramePhase phase) {
  switch (watch) {
    case WatchPhase::Updates:
      return phase == engine::FramePhase::Updates;
    case WatchPhase::IkPass:
      return phase == engine::FramePhase::IkPass;
    case WatchPhase::LateUpdates:
      return phase == engine::FramePhase::LateUpdates;
    case WatchPhase::EndOfFrame:
      // frameEnded writes this row itself; answering true here would add extra rows.
      return false;
  }
  return false;
}

}  // namespace

void Watch::begin(std::vector<std::string> paths, const std::filesystem::path& file,
                  WatchPhase phase) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // A folder error leaves out_ null, so both kinds of failure reach the throw below.
  if (!ec) out_.reset(std::fopen(file.string().c_str(), "wb"));
  if (!out_) throw UsageError("--watch-out: " + file.string() + " cannot be written");
  file_ = file.string();
  phase_ = phase;
  for (std::string& path : paths) watched_.push_back({std::move(path), {}, false});
}

void Watch::phaseEnded(engine::FramePhase phase) {
  if (rowIsTakenAt(phase_, phase)) writeRow();
}

void Watch::frameEnded() {
  if (phase_ == WatchPhase::EndOfFrame) writeRow();
}

std::optional<std::string> Watch::takeFailure() { return std::exchange(failure_, std::nullopt); }

void Watch::writeHeader(const std::vector<engine::Json>& values) {
  std::string line = "frame,clock";
  for (std::size_t i = 0; i < watched_.size(); ++i) {
    std::vector<engine::Json> cells;
    flatten(values[i], watched_[i].path, watched_[i].columns, cells);
    for (const std::string& column : watched_[i].columns) line += "," + csvCell(column);
  }
  writeLine(line + "\n");
  headerWritten_ = true;
}

void Watch::writeLine(const std::string& line) {
  if (!out_) return;
  // Cleared so that the note cannot report an error left over from an earlier call.
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), out_.get()) == line.size() &&
      std::fflush(out_.get()) == 0)
    return;
  // Saved before out_ is reset, because closing the file may change errno.
  const int error = errno;
  writeFailed_ = true;
  out_.reset();
  note("--watch-out " + file_ + ": writing the row of frame " +
       std::to_string(engine_.time().frameCount()) + " failed (" +
       std::error_code(error, std::generic_category()).message() +
       "); no further rows are written");
}

void Watch::writeRow() {
  if (!out_ || failure_) return;
  std::vector<engine::Json> values;
  for (Watched& w : watched_) {
    try {
      values.push_back(engine::readValue(engine_, w.path));
    } catch (const std::exception& e) {
      // Without a first row there are no columns to leave empty, so a failure here ends the watch
      // and is kept for takeFailure.
      if (!headerWritten_) {
        failure_ = std::string("--watch ") + e.what();
        out_.reset();
        return;
      }
      // The flag is not cleared when the reading recovers, so each path is noted at most once per
      // run.
      if (!std::exchange(w.noted, true))
        note("--watch " + std::string(e.what()) + " (empty cells from frame " +
             std::to_string(engine_.time().frameCount()) + " while it fails)");
      // The null holds this path's place, keeping values and watched_ in step by index.
      values.emplace_back();
    }
  }
  if (!headerWritten_) writeHeader(values);

  const engine::Time& time = engine_.time();
  std::string line = engine::formatInt(time.frameCount()) + "," + engine::formatFloat(time.time());
  for (std::size_t i = 0; i < watched_.size(); ++i) {
    const Watched& w = watched_[i];
    std::vector<std::string> columns;
    std::vector<engine::Json> cells;
    if (!values[i].is_null()) flatten(values[i], w.path, columns, cells);
    // A null reading skips flatten and so has no columns, which never equals the stored list. If
    // the first row held [1,2,3] and this one holds 5, the cells become 5 and two empty ones.
    if (columns != w.columns) {
      // A failed reading, or a value of another shape than the first row's.
      cells.assign(w.columns.size(), engine::Json());
      if (!values[i].is_null()) cells[0] = values[i].dump();
    }
    for (const engine::Json& cell : cells) line += "," + csvCell(cell);
  }
  // If writing the header failed, the file is already closed and this call returns without a
  // second note.
  writeLine(line + "\n");
}

}  // namespace runner
