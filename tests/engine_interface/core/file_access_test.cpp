// Reading inputs and saving outputs: what is refused, and what a save leaves.
#include "engine_interface/core/file_access.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_text.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

using test_support::readFile;

// Gives each test an empty folder of its own, with helpers that create an entry in it and return
// its path, so that they can be used inside the case tables.
class FileAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name together keep test processes that run side by side out of each
    // other's folders.
    dir = fs::temp_directory_path() /
          ("engine-files-" + std::to_string(::getpid()) + "-" + info->name());
    // A run that was killed may have left a folder with the same name, and its files would upset
    // the tests that list the folder.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // remove_all deletes a symlink itself and does not follow it, so links to places such as
  // /dev/null leave their targets alone.
  void TearDown() override { fs::remove_all(dir); }

  fs::path write(const std::string& name, const std::string& text) {
    // The stream is a temporary that ends with this statement, so the text is flushed and the file
    // closed before the path is returned.
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
  fs::path fifo(const std::string& name) {
    EXPECT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
    return dir / name;
  }
  // The first argument is the link and the second what it points to, which need not exist; the
  // tests also build dangling links and a link to itself.
  fs::path link(const std::string& name, const fs::path& to) {
    fs::create_symlink(to, dir / name);
    return dir / name;
  }

  fs::path dir;
};

// A FIFO without a writer would block the read, and a device would be read
// without end: each is refused before it is opened.
TEST_F(FileAccess, InputsThatAreNotRegularFilesAreRefusedByName) {
  const struct {
    fs::path file;
    std::string detail;
  } cases[] = {
      {dir / "missing.json", "cannot be opened (No such file or directory)"},
      {dir, "is a folder, not a file"},
      {"/dev/zero", "is a device, not a regular file"},
      {link("zero.json", "/dev/urandom"), "is a device, not a regular file"},
      {fifo("pipe.json"), "is a FIFO, not a regular file"},
      {link("pipe-link.json", dir / "pipe.json"), "is a FIFO, not a regular file"},
  };
  for (const auto& c : cases) {
    try {
      readInputFile(c.file);
      ADD_FAILURE() << c.file << " was read";
    } catch (const FileError& e) {
      // The kind is that of the link's target, but what() starts with the path the caller passed,
      // so a link is reported under its own name.
      EXPECT_EQ(e.detail(), c.detail) << c.file;
      EXPECT_EQ(std::string(e.what()), c.file.string() + ": " + c.detail);
    }
  }
}

TEST_F(FileAccess, ARegularFileIsReadWholeThroughSymlinksUpToTheSizeLimit) {
  const std::string text = "{\"nodes\": []}\n" + std::string(100000, ' ');
  link("scene-link.json", write("scene.json", text));
  EXPECT_EQ(readInputFile(dir / "scene-link.json"), text);
  // An empty file is valid input and must not be taken for a failed read.
  EXPECT_EQ(readInputFile(write("empty.json", "")), "");

  // Sparse, so the test takes no space on disk.
  const fs::path large = write("large.json", "");
  // One byte over the limit is the smallest size to be refused, and the message must give both
  // numbers.
  fs::resize_file(large, kMaxInputFileBytes + 1);
  try {
    readInputFile(large);
    ADD_FAILURE() << "a file past the limit was read";
  } catch (const FileError& e) {
    EXPECT_EQ(e.detail(), "is " + std::to_string(kMaxInputFileBytes + 1) +
                              " bytes, more than the " + std::to_string(kMaxInputFileBytes) +
                              " an input file may hold");
  }
}

TEST_F(FileAccess, ASaveWritesThroughSymlinksIntoMissingFoldersAndLeavesOnlyTheTarget) {
  const fs::path target = dir / "saves" / "out.json";
  // The chain runs from second to first to out.json. At the first save neither out.json nor its
  // folder exists, so both links dangle; the second save finds the file in place.
  const fs::path chain = link("second", link("first", target));
  saveFileAtomically(chain, "one");
  EXPECT_EQ(readFile(target), "one");
  saveFileAtomically(chain, "two");
  EXPECT_EQ(readFile(target), "two");
  // Replacing the path as given would have turned a link into a regular file; the links must
  // survive and the text land at their end.
  EXPECT_TRUE(fs::is_symlink(dir / "first"));
  EXPECT_TRUE(fs::is_symlink(chain));
  // The folder may list nothing but the target, so no temporary stays behind after two saves.
  EXPECT_EQ(std::vector<fs::path>{target},
            std::vector<fs::path>(fs::directory_iterator(dir / "saves"), {}));
}

TEST_F(FileAccess, ASaveRefusesATargetThatIsNotARegularFileAndLeavesIt) {
  const fs::path pipe = fifo("pipe.json");
  const fs::path folder = dir / "folder.json";
  fs::create_directories(folder);
  const struct {
    fs::path file;
    std::string reason;
  } cases[] = {
      {pipe, "is a FIFO, not a regular file; it is left as it is"},
      {link("pipe-link.json", pipe), "is a FIFO, not a regular file; it is left as it is"},
      {folder, "is a folder, not a file; it is left as it is"},
      {link("null.json", "/dev/null"), "is a device, not a regular file; it is left as it is"},
  };
  // ASSERT_THROW leaves the test at once, so saveFileAtomically below never runs on a target that
  // the check let through.
  for (const auto& c : cases) {
    // Checked first on its own: a save that got past it could replace a device.
    ASSERT_THROW(checkSaveTarget(c.file), WriteError) << c.file;
    try {
      saveFileAtomically(c.file, "text");
      ADD_FAILURE() << c.file << " was replaced";
    } catch (const WriteError& e) {
      EXPECT_EQ(e.reason(), c.reason) << c.file;
      EXPECT_EQ(std::string(e.what()), c.file.string() + ": cannot be written: " + c.reason);
    }
  }
  // The targets must keep their kind as well: a refusal that came after a replacement would show
  // here.
  EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
  // A link to itself has no end to resolve to, and this too must come out as a WriteError.
  EXPECT_THROW(saveFileAtomically(link("loop", dir / "loop"), "text"), WriteError);
}

// A save killed before its rename leaves its temporary; the next save of the
// same target removes those whose process is gone, and the ".partial" that
// scene saves once used.
TEST_F(FileAccess, ASaveRemovesTheStaleTemporariesOfItsTarget) {
  const std::string gone = "999999999";  // beyond any process id the kernel hands out
  // The parent process is alive and is not this one, so its temporary stands for a save still
  // under way elsewhere.
  const std::string running = std::to_string(::getppid());
  // Of the four, the first two belong to out.json and may go. The third has a live owner and the
  // last belongs to another target, so both must stay.
  const std::vector<std::string> names{"out.json.partial", "out.json.tmp-" + gone + "-4",
                                       "out.json.tmp-" + running + "-1", "other.json.partial"};
  for (const std::string& name : names) write(name, "stale");
  saveFileAtomically(dir / "out.json", "saved");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"other.json.partial", "out.json",
                                            "out.json.tmp-" + running + "-1"}));
}

TEST_F(FileAccess, SameFileComparesExistingFilesByInodeAndOthersByPath) {
  const fs::path scene = write("scene.json", "{}");
  // Same content as scene.json but another inode, so equal text must not make two files the same.
  const fs::path other = write("other.json", "{}");
  fs::create_hard_link(scene, dir / "hard.json");
  // The folder "sub" is never created, so paths through "sub/.." match only if they are normalized
  // as text. The files new.json and newer.json do not exist either and have no inode to compare.
  const struct {
    fs::path a, b;
    bool same;
  } cases[] = {
      {scene, link("soft.json", scene), true},
      {scene, dir / "hard.json", true},
      {scene, dir / "." / "sub" / ".." / "scene.json", true},
      {scene, other, false},
      {dir / "new.json", dir / "sub" / ".." / "new.json", true},
      {dir / "new.json", dir / "newer.json", false},
  };
  for (const auto& c : cases) EXPECT_EQ(sameFile(c.a, c.b), c.same) << c.a << " and " << c.b;
}

}  // namespace
}  // namespace engine
