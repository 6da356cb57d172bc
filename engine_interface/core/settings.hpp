// Integer settings stored by key, kept in a JSON object file chosen by the host
// (or only in memory, for tests).
//
// Loading: a missing file gives the defaults silently. A file that cannot be
// read (readInputFile: not a regular file, or beyond its size limit), is not valid JSON (nesting
// beyond kMaxJsonDepth and numbers beyond double's range included) or is not a JSON object gives
// the defaults and one warning naming the place. A key given twice keeps its last value. Within an
// object, each entry is judged on its own: entries whose value is not a JSON integer within int
// range are dropped (the key reads its default) and one warning lists them, while the other entries
// are kept. Loading never writes, so a damaged file stays as it is until the next setInt.
//
// Saving: every change is merged into the stored file, not written over it.
// Under an advisory lock (flock on the file's folder, taken by every save, so
// two runs cannot interleave) the stored file is read again, the keys this
// object changed are written over what it holds and the result replaces it
// atomically (saveFileAtomically: through symlinks, missing folders created,
// stale temporaries "settings.json.tmp-PID-N" removed). A stored key this
// object never changed keeps the stored value, even one written by another
// run since loading; entries that are not integers in range are dropped. A
// stored file that cannot be read back counts as empty. A failed save leaves
// the old file in place, keeps the new value in memory, reports a warning and
// calls the failure callback.
//
// Not thread-safe; one Settings object per file.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace engine {

class Settings {
 public:
  // Receives load and save problems; each message names the file. When empty,
  // messages go to standard error.
  using WarningCallback = std::function<void(const std::string&)>;
  // Told of each failed save, after its warning.
  using SaveFailedCallback = std::function<void()>;

  // Settings kept in `path`, loaded now.
  static Settings inFile(std::filesystem::path path, WarningCallback onWarning = {},
                         SaveFailedCallback onSaveFailed = {});
  // Settings that live only in this object.
  static Settings inMemory();

  Settings(Settings&&) noexcept = default;
  Settings& operator=(Settings&&) noexcept = default;
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;
  ~Settings() = default;

  int getInt(const std::string& key, int defaultValue) const;
  // Stores the value and, for a file, saves when the stored value changed.
  void setInt(const std::string& key, int value);
  bool hasKey(const std::string& key) const;

  // The backing file; empty in memory.
  const std::filesystem::path& path() const { return path_; }

 private:
  Settings(std::filesystem::path path, WarningCallback onWarning, SaveFailedCallback onSaveFailed);

  void load();
  void save();
  void warn(const std::string& message) const;

  std::filesystem::path path_;
  WarningCallback onWarning_;
  SaveFailedCallback onSaveFailed_;
  std::map<std::string, int> values_;
  std::set<std::string> changed_;  // keys a save writes over the stored file
};

}  // namespace engine
