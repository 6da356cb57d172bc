#include "engine_interface/core/settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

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

std::string errnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes the folder entry of a rename; failure only weakens durability, not atomicity.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::atomic<unsigned> tempCounter{0};

// The process id in `name` when it is a temporary file that save() makes,
// PREFIX PID "-" COUNTER with `prefix` "settings.json.tmp-"; otherwise 0.
pid_t temporaryOwner(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) != 0) return 0;
  const char* const end = name.data() + name.size();
  const char* p = name.data() + prefix.size();
  pid_t pid = 0;
  const auto [afterPid, pidError] = std::from_chars(p, end, pid);
  if (pidError != std::errc() || pid <= 0 || afterPid == end || *afterPid != '-') return 0;
  unsigned counter = 0;
  const auto [afterCounter, counterError] = std::from_chars(afterPid + 1, end, counter);
  if (counterError != std::errc() || afterCounter == afterPid + 1 || afterCounter != end) return 0;
  return pid;
}

// Removes the temporary files of `target` that saves killed between writing
// and renaming left behind: this process's own (its one save in flight has
// just been renamed) and those of processes that no longer run. A running
// process may be between its write and its rename, so its files stay.
// Best effort: a file that cannot be removed waits for the next save.
void removeStaleTemporaries(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string prefix = target.filename().string() + ".tmp-";
  std::vector<std::filesystem::path> stale;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const pid_t owner = temporaryOwner(it->path().filename().string(), prefix);
    if (owner > 0 && (owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH)))
      stale.push_back(it->path());
  }
  for (const auto& file : stale) ::unlink(file.c_str());
}

}  // namespace

Settings::Settings(std::filesystem::path path, WarningCallback onWarning)
    : path_(std::move(path)), onWarning_(std::move(onWarning)) {}

Settings Settings::inFile(std::filesystem::path path, WarningCallback onWarning) {
  Settings settings(std::move(path), std::move(onWarning));
  settings.load();
  return settings;
}

Settings Settings::inMemory() { return Settings({}, {}); }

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
  std::error_code ec;
  const auto status = std::filesystem::status(path_, ec);
  if (status.type() == std::filesystem::file_type::not_found) return;
  if (ec) {
    warn(aboutFile(path_) + " could not be read (" + ec.message() + "); using defaults");
    return;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    warn(aboutFile(path_) + " is not a regular file; using defaults");
    return;
  }

  std::ifstream in(path_, std::ios::binary);
  if (!in.is_open()) {
    warn(aboutFile(path_) + " could not be opened (" + errnoText(errno) + "); using defaults");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    warn(aboutFile(path_) + " could not be read; using defaults");
    return;
  }

  Json doc;
  try {
    doc = parseJson(text.str(), path_.string(), RepeatedKeys::LastWins);
  } catch (const LoadError& e) {
    // Its message starts with the file name, which aboutFile gives already.
    const std::string detail = std::string(e.what()).substr(path_.string().size() + 2);
    warn(aboutFile(path_) + " is not valid JSON (" + detail + "); using defaults");
    return;
  }
  if (!doc.is_object()) {
    warn(aboutFile(path_) + " holds a JSON " + doc.type_name() +
         " instead of an object; using defaults");
    return;
  }

  std::string rejected;
  for (const auto& [key, value] : doc.items()) {
    bool ok = false;
    if (value.is_number_unsigned()) {
      const auto v = value.get<std::uint64_t>();
      if (v <= static_cast<std::uint64_t>(INT_MAX)) {
        values_[key] = static_cast<int>(v);
        ok = true;
      }
    } else if (value.is_number_integer()) {
      const auto v = value.get<std::int64_t>();
      if (v >= INT_MIN && v <= INT_MAX) {
        values_[key] = static_cast<int>(v);
        ok = true;
      }
    }
    if (!ok) {
      if (!rejected.empty()) rejected += ", ";
      rejected += quotedKey(key);
      rejected += " (";
      rejected += cutShort(value.dump());
      rejected += ')';
    }
  }
  if (!rejected.empty()) {
    warn(aboutFile(path_) + " has values that are not integers in range: " + rejected +
         "; those keys use their defaults");
  }
}

void Settings::save() {
  const std::filesystem::path folder = path_.parent_path();
  std::error_code ec;
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      warn(aboutFile(path_) + " could not be saved: creating its folder failed (" + ec.message() +
           ")");
      return;
    }
  }

  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  const std::string content = doc.dump(2) + "\n";

  // Unique within this process by the counter and across processes by the pid.
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path_;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    warn(aboutFile(path_) + " could not be saved: creating " + quoted(temp) + " failed (" +
         errnoText(errno) + ")");
    return;
  }

  const bool written = writeAll(fd, content);
  int error = errno;
  const bool synced = written && ::fsync(fd) == 0;
  if (written && !synced) error = errno;
  const bool closed = ::close(fd) == 0;
  if (synced && !closed) error = errno;
  if (!(written && synced && closed)) {
    ::unlink(temp.c_str());
    warn(aboutFile(path_) + " could not be saved: writing " + quoted(temp) + " failed (" +
         errnoText(error) + ")");
    return;
  }
  if (::rename(temp.c_str(), path_.c_str()) != 0) {
    error = errno;
    ::unlink(temp.c_str());
    warn(aboutFile(path_) + " could not be saved: replacing it failed (" + errnoText(error) + ")");
    return;
  }
  syncFolder(folder);
  removeStaleTemporaries(path_);
}

}  // namespace engine
