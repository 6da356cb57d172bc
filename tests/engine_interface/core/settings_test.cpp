/*
 * Checks a store of named integers that is kept in a JSON file or in memory alone. The file tests
 * run in a fixture that gives the test its own folder and collects warnings in a list, so both the
 * file's content and the number of warnings can be compared. They follow the store through its
 * life: loading missing, damaged or partly usable files, saving on a changed value, merging with
 * what another writer stored, locking, and failing to save. Reading falls back to the caller's
 * default, and a failed load or save is reported through the handler while the values in memory
 * stay usable.
 */
#include "engine_interface/core/settings.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_text.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

using test_support::readFile;

// The stream is a temporary, so it is flushed and closed at the end of the statement and the
// content can be read back at once. Existing content is replaced.
void writeFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// The order of directory entries is unspecified, so a caller that expects several names has to
// sort them first.
std::vector<std::string> listFolder(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Owns the folder that a test works in and the warnings its settings raise. TearDown removes the
// folder with whatever the test left in it.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, test name and fixture address together keep test processes that run at the same
    // time out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("engine-settings-" + std::to_string(::getpid()) + "-" + info->name() + "-" +
            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    // Process ids and addresses can recur, so a folder left by a run that never reached TearDown
    // is cleared before use.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "settings.json";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The handler holds a pointer to the fixture, so the returned settings must not outlive it. The
  // tests keep them as locals.
  Settings open(const fs::path& path) {
    return Settings::inFile(path, [this](const std::string& m) { warnings_.push_back(m); });
  }

  fs::path dir_;
  fs::path file_;
  std::vector<std::string> warnings_;
};

TEST_F(SettingsFile, MissingFileGivesDefaultsQuietlyAndCreatesNothing) {
  const Settings settings = open(file_);
  EXPECT_EQ(7, settings.getInt("volume", 7));
  EXPECT_FALSE(settings.hasKey("volume"));
  EXPECT_TRUE(warnings_.empty());
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_EQ(file_, settings.path());
}

TEST_F(SettingsFile, WritesAtomicallyAndRoundTrips) {
  const fs::path nested = dir_ / "a" / "b" / "settings.json";  // folders created on write
  {
    Settings settings = open(nested);
    settings.setInt("highScore", 1200);
    settings.setInt("lowest", INT_MIN);
    settings.setInt("highest", INT_MAX);
    // The second value for the same key replaces the first, both in memory and in the file.
    settings.setInt("highScore", 1500);
    EXPECT_EQ(1500, settings.getInt("highScore", 0));
    EXPECT_TRUE(settings.hasKey("highScore"));
    // Only the target remains in the folder: no temporary file left behind.
    EXPECT_EQ(std::vector<std::string>{"settings.json"}, listFolder(nested.parent_path()));
    // The file alone is the state: a plain JSON object of integers.
    EXPECT_EQ(nlohmann::json({{"highScore", 1500}, {"lowest", INT_MIN}, {"highest", INT_MAX}}),
              nlohmann::json::parse(readFile(nested)));
  }
  // A second object has nothing but the file to go by, so this shows that the extremes of int
  // survive the trip through JSON.
  const Settings reloaded = open(nested);
  EXPECT_EQ(1500, reloaded.getInt("highScore", 0));
  EXPECT_EQ(INT_MIN, reloaded.getInt("lowest", 0));
  EXPECT_EQ(INT_MAX, reloaded.getInt("highest", 0));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsFile, DamagedFileWarnsOnceAndIsKeptUntilTheNextWrite) {
  struct Case {
    const char* name;
    std::string content;
    std::string mentions;  // part of the warning besides the file name
  };
  // Two kinds of damage are covered. Some texts do not parse at all, including one whose number
  // overflows a double, while "[1, 2]" and "42" are valid JSON of the wrong kind, which the
  // warning names.
  const Case cases[] = {
      {"bad JSON", "{\"volume\": 3,", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"array", "[1, 2]", "array"},
      {"number", "42", "number"},
      {"number past the double range", "{\"volume\": 3, \"level\": 1e999}",
       "not valid JSON (at /level: number 1e999 is outside the range of a double)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    warnings_.clear();
    writeFile(file_, c.content);
    Settings settings = open(file_);
    ASSERT_EQ(1u, warnings_.size());
    EXPECT_NE(std::string::npos, warnings_[0].find(file_.string())) << warnings_[0];
    EXPECT_NE(std::string::npos, warnings_[0].find(c.mentions)) << warnings_[0];
    // The first case has a readable "volume": 3 before the break, and the default here is 3 too,
    // so it is the hasKey check that proves nothing was salvaged.
    EXPECT_EQ(3, settings.getInt("volume", 3));
    EXPECT_FALSE(settings.hasKey("volume"));
    EXPECT_EQ(c.content, readFile(file_));

    // The first save replaces the damaged content with the new key alone and raises no second
    // warning.
    settings.setInt("volume", 9);
    EXPECT_EQ(nlohmann::json({{"volume", 9}}), nlohmann::json::parse(readFile(file_)));
    EXPECT_EQ(1u, warnings_.size());
  }
}

TEST_F(SettingsFile, NonIntegerValuesAreDroppedOneByOneWithOneWarning) {
  // "huge" is a whole number but exceeds INT_MAX, 2147483647, so it is dropped like the values of
  // other types.
  const std::string content =
      R"({"good": 4, "negative": -2, "text": "x", "fraction": 1.5, "huge": 99999999999,)"
      R"( "flag": true, "nothing": null, "list": [1]})";
  writeFile(file_, content);
  Settings settings = open(file_);
  EXPECT_EQ(4, settings.getInt("good", 0));
  EXPECT_EQ(-2, settings.getInt("negative", 0));
  for (const char* key : {"text", "fraction", "huge", "flag", "nothing", "list"}) {
    EXPECT_FALSE(settings.hasKey(key)) << key;
    EXPECT_EQ(-1, settings.getInt(key, -1)) << key;
  }
  ASSERT_EQ(1u, warnings_.size());
  for (const char* part : {"'text'", "'fraction'", "'huge'", "'flag'", "'nothing'", "'list'"}) {
    EXPECT_NE(std::string::npos, warnings_[0].find(part)) << warnings_[0];
  }
  EXPECT_EQ(std::string::npos, warnings_[0].find("'good'")) << warnings_[0];
  // Loading leaves the file as it was; the dropped entries disappear from it at the next save,
  // below.
  EXPECT_EQ(content, readFile(file_));

  settings.setInt("good", 5);
  EXPECT_EQ(nlohmann::json({{"good", 5}, {"negative", -2}}),
            nlohmann::json::parse(readFile(file_)));
}

TEST_F(SettingsFile, RepeatedKeysKeepTheLastValueAndLongEntriesAreEchoedShort) {
  const std::string longKey(1000, 'k');
  writeFile(file_, R"({"level": 1, "level": 2, ")" + longKey + R"(": ")" +
                       std::string(100000, 'v') + R"("})");
  const Settings settings = open(file_);
  EXPECT_EQ(2, settings.getInt("level", 0));
  ASSERT_EQ(1u, warnings_.size());
  // Key and value are both cut after 40 characters. The value is echoed as JSON text, whose
  // opening quote takes one of the 40, which leaves 39 times 'v'.
  EXPECT_NE(std::string::npos, warnings_[0].find("'" + std::string(40, 'k') + "...' (\"" +
                                                 std::string(39, 'v') + "...)"))
      << warnings_[0].substr(0, 300);
  // The entry is over 100000 characters long, so this bound fails if either part is echoed in
  // full.
  EXPECT_LT(warnings_[0].size(), 300u + file_.string().size());
}

// A save killed between writing its temporary file and renaming it leaves the
// temporary behind; the next save removes those of this process and of
// processes that no longer run, and nothing else.
TEST_F(SettingsFile, ASaveRemovesTheStaleTemporariesOfItsFileOnly) {
  const std::string own = std::to_string(::getpid());
  // The parent process stands for another live writer, whose temporary file may still be in use.
  const std::string running = std::to_string(::getppid());
  const std::string gone = "999999999";  // beyond any process id the kernel hands out
  const std::vector<std::string> stale{"settings.json.tmp-" + own + "-7",
                                       "settings.json.tmp-" + gone + "-0"};
  // A name is spared if its process still runs, if the part after the process id is missing or is
  // not a plain number, if the id is 0 or negative and so names no single process, or if it
  // belongs to a different settings file.
  const std::vector<std::string> kept{"settings.json.tmp-" + running + "-3",
                                      "settings.json.tmp-" + gone + "-x",
                                      "settings.json.tmp-" + gone + "-1.bak",
                                      "settings.json.tmp-" + gone,
                                      "settings.json.tmp--1-1",
                                      "settings.json.tmp-0-1",
                                      "other.json.tmp-" + gone + "-1",
                                      "settings.jsonx.tmp-" + gone + "-1"};
  for (const auto& name : stale) writeFile(dir_ / name, "{}");
  for (const auto& name : kept) writeFile(dir_ / name, "{}");

  Settings settings = open(file_);
  settings.setInt("level", 2);
  std::vector<std::string> left = listFolder(dir_);
  std::vector<std::string> expected = kept;
  expected.push_back("settings.json");
  // Both lists are sorted because the folder listing comes in no fixed order.
  std::sort(left.begin(), left.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, left);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsFile, UnreadablePathWarnsOnce) {
  fs::create_directories(file_);  // a folder where the file should be
  const Settings settings = open(file_);
  ASSERT_EQ(1u, warnings_.size());
  EXPECT_NE(std::string::npos, warnings_[0].find(file_.string()));
  EXPECT_EQ(1, settings.getInt("volume", 1));
}

TEST_F(SettingsFile, FailedSaveWarnsAndKeepsTheValue) {
  // A regular file in the place of a parent folder makes creating that folder fail, whatever
  // rights the test runs with. Loading through it counts as a missing file and raises no warning.
  writeFile(dir_ / "blocker", "not a folder");
  const fs::path path = dir_ / "blocker" / "settings.json";
  Settings settings = open(path);
  EXPECT_TRUE(warnings_.empty());
  settings.setInt("volume", 4);
  ASSERT_EQ(1u, warnings_.size());
  EXPECT_NE(std::string::npos, warnings_[0].find(path.string()));
  EXPECT_EQ(4, settings.getInt("volume", 0));
  // The failed save left no temporary file behind either.
  EXPECT_EQ(std::vector<std::string>{"blocker"}, listFolder(dir_));
}

// Another run stores its progress between this one's load and save: the save
// writes only the keys this run changed over what the file holds by then.
TEST_F(SettingsFile, ASaveMergesTheKeysItChangedIntoWhatAnotherWriterStored) {
  writeFile(file_, R"({"level": 0, "lives": 3})");
  Settings settings = open(file_);
  settings.setInt("lives", 3);  // unchanged: not this run's to write
  writeFile(file_, R"({"level": 4, "volume": 7, "lives": 2, "name": "x"})");
  settings.setInt("level", 1);
  // "level" was changed by this run, so its 1 wins over the stored 4. "volume" and "lives" come
  // from the other writer, and "name" is dropped without a warning because it is not an integer.
  EXPECT_EQ(nlohmann::json({{"level", 1}, {"volume", 7}, {"lives", 2}}),
            nlohmann::json::parse(readFile(file_)));
  writeFile(file_, R"({"volume": 8})");
  settings.setInt("bonus", 5);  // every key this run changed, each save
  // "level" is back although the other writer's file no longer had it, because the save repeats
  // the earlier change along with "bonus".
  EXPECT_EQ(nlohmann::json({{"level", 1}, {"volume", 8}, {"bonus", 5}}),
            nlohmann::json::parse(readFile(file_)));
  EXPECT_EQ(1, settings.getInt("level", 0)) << "memory keeps this run's own values";
  // Keys merged in from the file go to the file alone and are not taken into memory.
  EXPECT_FALSE(settings.hasKey("volume"));
  EXPECT_TRUE(warnings_.empty()) << warnings_[0];
}

// A save takes flock on the folder for its read, merge and replace; a writer
// holding it makes the save wait, so the writer's keys are read back.
TEST_F(SettingsFile, ASaveWaitsForTheFolderLockAndKeepsTheHoldersKeys) {
  Settings settings = open(file_);
  // flock belongs to the open file description, so this descriptor also blocks a save in the same
  // process that opens the folder for itself.
  const int folder = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(::flock(folder, LOCK_EX), 0);
  std::thread saver([&] { settings.setInt("level", 1); });
  // Long enough for an unlocked save to finish before the holder writes.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // This write has to come before the close, which releases the lock. The waiting save then reads
  // "volume" and keeps it, and puts its own "level" over the 4.
  writeFile(file_, R"({"level": 4, "volume": 7})");
  ::close(folder);
  saver.join();
  EXPECT_EQ(nlohmann::json({{"level", 1}, {"volume", 7}}), nlohmann::json::parse(readFile(file_)));
}

TEST_F(SettingsFile, ASaveGoesThroughASymlinkAndEachFailureIsCounted) {
  fs::create_directories(dir_ / "real");
  // The link points at a file that does not exist yet. The save has to create that target;
  // renaming a temporary file over the link would replace the link itself.
  fs::create_symlink(dir_ / "real" / "settings.json", file_);
  int failed = 0;
  {
    // The third argument is called for a save that fails, next to the warning handler.
    Settings settings = Settings::inFile(
        file_, [this](const std::string& m) { warnings_.push_back(m); }, [&failed] { ++failed; });
    settings.setInt("level", 2);
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(nlohmann::json({{"level", 2}}),
              nlohmann::json::parse(readFile(dir_ / "real" / "settings.json")));
    EXPECT_EQ(failed, 0);
  }
  writeFile(dir_ / "blocker", "not a folder");
  Settings blocked = Settings::inFile(
      dir_ / "blocker" / "settings.json", [this](const std::string& m) { warnings_.push_back(m); },
      [&failed] { ++failed; });
  blocked.setInt("level", 3);
  // The value in memory is already 3, even though saving it failed, so this call changes nothing.
  // With the attempts for 3 and 4 that makes two failures and two warnings.
  blocked.setInt("level", 3);  // unchanged: no save tried
  blocked.setInt("level", 4);
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(warnings_.size(), 2u) << testing::PrintToString(warnings_);
}

// Without a file the path is empty, but the default and the stored value behave as they do with
// one.
TEST(SettingsMemory, StoresWithoutAFile) {
  Settings settings = Settings::inMemory();
  EXPECT_TRUE(settings.path().empty());
  EXPECT_FALSE(settings.hasKey("lives"));
  EXPECT_EQ(3, settings.getInt("lives", 3));
  settings.setInt("lives", 5);
  EXPECT_TRUE(settings.hasKey("lives"));
  EXPECT_EQ(5, settings.getInt("lives", 3));
}

}  // namespace
}  // namespace engine
