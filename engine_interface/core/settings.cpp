#include "engine_interface/core/settings.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "engine_interface/core/file_access.hpp"
#include "engine_interface/core/json_text.hpp"
#include "engine_interface/core/quote.hpp"

namespace engine {

namespace {

std::string quoted(const std::filesystem::path& path) {
  std::string out = "'";
  out += path.string();
  out += '\'';
  return out;
}

std::string quotedKey(const std::string& key) {
  std::string out = "'";
  out += cutShort(key);
  out += '\'';
  return out;
}

// Start of every message about the file at `path`.
std::string aboutFile(const std::filesystem::path& path) {
  std::string out = "settings file ";
  out += quoted(path);
  return out;
}

// The stored file's integer entries in int range, and the others listed for a
// warning.
struct StoredValues {
  std::map<std::string, int> values;
  std::string rejected;
};

StoredValues storedValues(const Json& doc) {
  StoredValues out;
  for (const auto& [key, value] : doc.items()) {
    std::optional<int> v;
    if (value.is_number_unsigned()) {
      if (const auto u = value.get<std::uint64_t>(); u <= static_cast<std::uint64_t>(INT_MAX))
        v = static_cast<int>(u);
    } else if (value.is_number_integer()) {
      if (const auto i = value.get<std::int64_t>(); i >= INT_MIN && i <= INT_MAX)
        v = static_cast<int>(i);
    }
    if (v) {
      out.values[key] = *v;
      continue;
    }
    if (!out.rejected.empty()) out.rejected += ", ";
    out.rejected += quotedKey(key) + " (" + cutShort(value.dump()) + ')';
  }
  return out;
}

// What the file at `path` holds, or nothing when it is missing, unreadable or
// not an object; the reason, after the file's name, goes to `problem`.
std::optional<Json> readStored(const std::filesystem::path& path, std::string& problem) {
  std::error_code ec;
  if (std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found)
    return std::nullopt;
  std::string text;
  try {
    text = readJsonText(path);
  } catch (const FileError& e) {
    problem = " " + e.detail();
    return std::nullopt;
  }
  Json doc;
  try {
    doc = parseJson(text, path.string(), RepeatedKeys::LastWins);
  } catch (const FileError& e) {
    problem = " is not valid JSON (" + e.detail() + ")";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    problem = " holds a JSON " + std::string(doc.type_name()) + " instead of an object";
    return std::nullopt;
  }
  return doc;
}

// Holds flock on a folder while it lives; every save of a file in the folder
// takes it, so one save's read, merge and replace cannot interleave with
// another's.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder) {
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        error_ = errno;
        return;
      }
    }
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
  }
  // Why the lock was not taken; 0 once held.
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace

Settings::Settings(std::filesystem::path path, WarningCallback onWarning,
                   SaveFailedCallback onSaveFailed)
    : path_(std::move(path)),
      onWarning_(std::move(onWarning)),
      onSaveFailed_(std::move(onSaveFailed)) {}

Settings Settings::inFile(std::filesystem::path path, WarningCallback onWarning,
                          SaveFailedCallback onSaveFailed) {
  Settings settings(std::move(path), std::move(onWarning), std::move(onSaveFailed));
  settings.load();
  return settings;
}

Settings Settings::inMemory() { return Settings({}, {}, {}); }

int Settings::getInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Settings::setInt(const std::string& key, int value) {
  const auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    if (it->second == value) return;
    it->second = value;
  }
  changed_.insert(key);
  if (!path_.empty()) save();
}

bool Settings::hasKey(const std::string& key) const { return values_.contains(key); }

void Settings::warn(const std::string& message) const {
  if (onWarning_) {
    onWarning_(message);
  } else {
    std::cerr << "warning: " << message << '\n';
  }
}

void Settings::load() {
  std::string problem;
  const std::optional<Json> doc = readStored(path_, problem);
  if (!problem.empty()) warn(aboutFile(path_) + problem + "; using defaults");
  if (!doc) return;
  StoredValues stored = storedValues(*doc);
  values_ = std::move(stored.values);
  if (!stored.rejected.empty()) {
    warn(aboutFile(path_) + " has values that are not integers in range: " + stored.rejected +
         "; those keys use their defaults");
  }
}

void Settings::save() {
  try {
    const std::filesystem::path target = saveTarget(path_);
    checkSaveTarget(path_);
    const std::filesystem::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) throw WriteError(path_, "creating its folder failed (" + ec.message() + ")");
    const FolderLock lock(folder);
    if (lock.error() != 0)
      throw WriteError(path_, "locking its folder failed (" +
                                  std::error_code(lock.error(), std::generic_category()).message() +
                                  ")");

    // Read back quietly: what it held was reported at load, and a file
    // damaged since is replaced by the keys this object changed.
    std::string ignored;
    const std::optional<Json> doc = readStored(target, ignored);
    nlohmann::json merged = nlohmann::json::object();
    if (doc)
      for (const auto& [key, value] : storedValues(*doc).values) merged[key] = value;
    for (const std::string& key : changed_) merged[key] = values_.at(key);
    saveFileAtomically(path_, merged.dump(2) + "\n");
  } catch (const WriteError& e) {
    warn(aboutFile(path_) + " could not be saved: " + e.reason());
    if (onSaveFailed_) onSaveFailed_();
  }
}

}  // namespace engine
