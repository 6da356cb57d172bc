#include "engine_interface/core/file_access.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string errnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// What a file that is not regular is, for messages; empty for a regular file.
std::string notRegular(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

std::string tooLarge(std::uintmax_t bytes) {
  return "is " + std::to_string(bytes) + " bytes, more than the " +
         std::to_string(kMaxInputFileBytes) + " an input file may hold";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, for callers that must know whether the close failed.
  bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Flushes the folder entry of a rename; failure only weakens durability, not atomicity.
void syncFolder(const fs::path& folder) {
  const Descriptor fd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

std::atomic<unsigned> temporaryCounter{0};

// The process id in `name` when it is a temporary that a save makes,
// PREFIX PID "-" COUNTER; otherwise 0.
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

// Removes the temporaries of `target` left by saves killed between writing
// and renaming: this process's own (its one save in flight has just been
// renamed) and those of processes that no longer run. A running process may
// be between its write and its rename, so its files stay. "TARGET.partial",
// the single temporary of scene saves before they were named by process, is
// stale too. Best effort: a file that cannot be removed waits for the next save.
void removeStaleTemporaries(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string prefix = target.filename().string() + ".tmp-";
  std::vector<fs::path> stale;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t owner = temporaryOwner(it->path().filename().string(), prefix);
    if (owner > 0 && (owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH)))
      stale.push_back(it->path());
  }
  fs::path partial = target;
  partial += ".partial";
  stale.push_back(partial);
  for (const auto& file : stale) ::unlink(file.c_str());
}

std::string quotedPath(const fs::path& path) { return "'" + path.string() + "'"; }

}  // namespace

FileError::FileError(const fs::path& file, std::string detail)
    : LoadError(file.string() + ": " + detail), detail_(std::move(detail)) {}

WriteError::WriteError(const fs::path& file, std::string reason)
    : std::runtime_error(file.string() + ": cannot be written: " + reason),
      reason_(std::move(reason)) {}

std::string readInputFile(const fs::path& file) {
  // Judged before opening: opening a FIFO without a writer would block.
  struct stat before {};
  if (::stat(file.c_str(), &before) != 0)
    throw FileError(file, "cannot be opened (" + errnoText(errno) + ")");
  if (const std::string kind = notRegular(before.st_mode); !kind.empty())
    throw FileError(file, kind);
  if (static_cast<std::uintmax_t>(before.st_size) > kMaxInputFileBytes)
    throw FileError(file, tooLarge(static_cast<std::uintmax_t>(before.st_size)));

  // Non-blocking in case the path was swapped for a FIFO since; judged again
  // on what was opened.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) throw FileError(file, "cannot be opened (" + errnoText(errno) + ")");
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0)
    throw FileError(file, "cannot be read (" + errnoText(errno) + ")");
  if (const std::string kind = notRegular(opened.st_mode); !kind.empty())
    throw FileError(file, kind);
  if (static_cast<std::uintmax_t>(opened.st_size) > kMaxInputFileBytes)
    throw FileError(file, tooLarge(static_cast<std::uintmax_t>(opened.st_size)));
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

  // Room for one byte more than its size, so the end is seen without growing;
  // one byte past the limit tells a file that grew while being read.
  std::string text;
  text.resize(static_cast<std::size_t>(opened.st_size) + 1);
  std::size_t used = 0;
  while (true) {
    if (used == text.size()) {
      if (text.size() > kMaxInputFileBytes) throw FileError(file, tooLarge(text.size()));
      text.resize(std::min<std::size_t>(text.size() * 2 + 4096, kMaxInputFileBytes + 1));
    }
    const ssize_t n = ::read(fd.get(), text.data() + used, text.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(file, "cannot be read (" + errnoText(errno) + ")");
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  text.resize(used);
  return text;
}

fs::path saveTarget(const fs::path& file) {
  constexpr int kMostLinks = 40;  // as the kernel allows in one path
  fs::path at = file;
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(at, ec);
    if (status.type() != fs::file_type::symlink) return at;
    const fs::path link = fs::read_symlink(at, ec);
    if (ec)
      throw WriteError(file,
                       "reading the link " + quotedPath(at) + " failed (" + ec.message() + ")");
    at = link.is_absolute() ? link : at.parent_path() / link;
  }
  throw WriteError(file, "its symbolic links form a loop");
}

void checkSaveTarget(const fs::path& file) {
  const fs::path target = saveTarget(file);
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return;  // created by the save
  if (const std::string kind = notRegular(st.st_mode); !kind.empty())
    throw WriteError(file, kind + "; it is left as it is");
}

void saveFileAtomically(const fs::path& file, std::string_view text) {
  checkSaveTarget(file);
  const fs::path target = saveTarget(file);
  const fs::path folder = target.parent_path();
  std::error_code ec;
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) throw WriteError(file, "creating its folder failed (" + ec.message() + ")");
  }

  // Unique within this process by the counter and across processes by the pid.
  fs::path temporary;
  int opened = -1;
  for (int attempt = 0; attempt < 100 && opened < 0; ++attempt) {
    temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(temporaryCounter++);
    opened = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (opened < 0 && errno != EEXIST) break;
  }
  if (opened < 0)
    throw WriteError(file,
                     "creating " + quotedPath(temporary) + " failed (" + errnoText(errno) + ")");
  Descriptor fd(opened);

  const bool written = writeAll(fd.get(), text);
  int error = errno;
  const bool synced = written && ::fsync(fd.get()) == 0;
  if (written && !synced) error = errno;
  const bool closed = fd.close();
  if (synced && !closed) error = errno;
  if (!(written && synced && closed)) {
    ::unlink(temporary.c_str());
    throw WriteError(file,
                     "writing " + quotedPath(temporary) + " failed (" + errnoText(error) + ")");
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    throw WriteError(file, "replacing it failed (" + errnoText(error) + ")");
  }
  syncFolder(folder);
  removeStaleTemporaries(target);
}

bool sameFile(const fs::path& a, const fs::path& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ea, eb;
  const fs::path ca = fs::weakly_canonical(fs::absolute(a), ea);
  const fs::path cb = fs::weakly_canonical(fs::absolute(b), eb);
  return !ea && !eb && ca == cb;
}

}  // namespace engine
