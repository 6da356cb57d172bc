// Whole files named from outside: the inputs a run reads (scene files, build
// lists, input scripts, settings) and the files it saves (scenes, settings).
//
// Inputs are regular files only, after following symlinks; a folder, device,
// FIFO or socket is refused before it is opened, so a FIFO without a writer
// cannot block and a device cannot be read without end. Saves go through
// symlinks to their final target, refuse a target that exists and is not a
// regular file, and replace it atomically from a temporary beside it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine_interface/core/reflect.hpp"

namespace engine {

// The largest input file read, checked before reading: 1 GiB, room for a
// saved five-minute take (about 270 MB, loaded at under 1 GB of memory)
// while still bounding what a special or runaway file can make a run read.
inline constexpr std::uintmax_t kMaxInputFileBytes = std::uintmax_t{1} << 30;

// A whole file that cannot be read or parsed; what() is "FILE: DETAIL".
class FileError : public LoadError {
 public:
  FileError(const std::filesystem::path& file, std::string detail);
  const std::string& detail() const { return detail_; }

 private:
  std::string detail_;
};

// A file that cannot be written; what() is "FILE: cannot be written: REASON".
class WriteError : public std::runtime_error {
 public:
  WriteError(const std::filesystem::path& file, std::string reason);
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// The text of `file`. Throws FileError when it is missing or unreadable, is
// not a regular file, or is larger than kMaxInputFileBytes.
std::string readInputFile(const std::filesystem::path& file);

// Where a save to `file` lands: the end of its chain of symlinks, which need
// not exist yet. Throws WriteError for a loop of links.
std::filesystem::path saveTarget(const std::filesystem::path& file);

// Throws WriteError when the save target of `file` exists and is not a
// regular file.
void checkSaveTarget(const std::filesystem::path& file);

// Replaces the save target of `file` by `text`: missing folders created, the
// text written to "TARGET.tmp-PID-N" beside it, synced and renamed over it,
// then the folder synced. On failure the old file stays and WriteError says
// why. A successful save removes the temporaries of the same target that
// killed saves left: this process's and those of processes no longer running.
void saveFileAtomically(const std::filesystem::path& file, std::string_view text);

// Whether `a` and `b` name one file: the same device and inode when both
// exist, otherwise the same absolute path once symlinks and dots are resolved.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace engine
