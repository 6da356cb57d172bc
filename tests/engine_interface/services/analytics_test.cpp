// The analytics services' log lines and output file.
#include "engine_interface/services/analytics.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine_interface/core/engine.hpp"
#include "engine_interface/core/file_access.hpp"
#include "support/engine_fixture.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reports like the game does when its scene starts.
class StartReporter : public Component {
 public:
  // There are no fields to describe, but addComponent is still given a type that has a reflect
  // function, as the other components here do.
  static void reflect(TypeBuilder<StartReporter>&) {}
  void start() override {
    // The three reports reach the log and the file in this order and all carry the frame in which
    // start() runs. Reordering them breaks both expected lists in the first test.
    engine().system<GeneralAnalytics>().initialise();
    auto& progress = engine().system<LevelProgressAnalytics>();
    progress.gameStart();
    progress.levelStart(3, 1);
  }
};

// Gives each test an empty scratch folder. The process id in its name keeps test programs that run
// at the same time apart, and the destructor removes the folder with whatever the test wrote.
class AnalyticsTest : public testing::EngineFixture {
 protected:
  AnalyticsTest()
      : dir(fs::temp_directory_path() / ("engine-analytics-" + std::to_string(::getpid()))) {
    // A folder left behind under the same process id would still hold old lines. Output is
    // appended, so those lines would show up in the comparisons.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~AnalyticsTest() override { fs::remove_all(dir); }

  // Returns the lines without their line ends. A file that cannot be opened gives an empty list,
  // so a missing file appears as a mismatch and not as an exception.
  static std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  fs::path dir;
};

TEST_F(AnalyticsTest, EveryCallWritesALogLineAndAppendsAJsonLine) {
  const fs::path file = dir / "events.jsonl";
  // The temporary stream closes at the end of this statement, so the line is on disk before
  // setFile sees the file. It must still come first afterwards, which shows appending and not
  // overwriting.
  std::ofstream(file) << "{\"earlier\":true}\n";
  engine.system<AnalyticsOutput>().setFile(file);
  // Half a second is exact in binary, so frame 1 is at 0.5 and frame 2 at 1.0 with no rounding in
  // the expected text.
  setFrameLength(0.5f);
  startScene([](Scene& s) { s.createNode("Game").addComponent<StartReporter>(); });
  // start() runs in the first of the two frames, so its events carry frame 1. The calls made after
  // this line carry frame 2 and time 1.0.
  step(2);
  auto& progress = engine.system<LevelProgressAnalytics>();
  progress.levelComplete(3, 1);
  progress.levelRestart(4, 2);

  EXPECT_TRUE(engine.system<GeneralAnalytics>().initialised());
  EXPECT_EQ(logs.lines(), (std::vector<std::string>{
                              "Analytics: general service initialised", "Analytics: game start",
                              "Analytics: level start, level 3, attempt 1",
                              "Analytics: level complete, level 3, attempt 1",
                              "Analytics: level restart, level 4, attempt 2"}));
  EXPECT_EQ(
      linesOf(file),
      (std::vector<std::string>{
          R"({"earlier":true})",
          R"({"frame":1,"time":0.5,"service":"general","event":"initialise"})",
          R"({"frame":1,"time":0.5,"service":"levelProgress","event":"gameStart"})",
          R"({"frame":1,"time":0.5,"service":"levelProgress","event":"levelStart","level":3,"attempt":1})",
          R"({"frame":2,"time":1.0,"service":"levelProgress","event":"levelComplete","level":3,"attempt":1})",
          R"({"frame":2,"time":1.0,"service":"levelProgress","event":"levelRestart","level":4,"attempt":2})"}));
}

TEST_F(AnalyticsTest, WithoutAFileOnlyTheLogIsWrittenAndABadFileIsRefusedByName) {
  engine.system<LevelProgressAnalytics>().gameStart();
  EXPECT_EQ(logs.lines(), (std::vector<std::string>{"Analytics: game start"}));
  // A plain file cannot be a parent folder, so the first path below cannot be created. The second
  // path is the existing folder itself, which cannot be written as a file.
  std::ofstream(dir / "blocker") << "a file where a folder should be";
  for (const fs::path& bad : {dir / "blocker" / "events.jsonl", dir}) {
    try {
      engine.system<AnalyticsOutput>().setFile(bad);
      // ADD_FAILURE notes the failure and lets the loop go on, so the second path is tried even if
      // the first was accepted.
      ADD_FAILURE() << "expected a refusal of " << bad;
    } catch (const WriteError& e) {
      EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
    }
    // A refused path must not stay set as the output file.
    EXPECT_TRUE(engine.system<AnalyticsOutput>().file().empty());
  }
}

TEST_F(AnalyticsTest, AFileInAMissingFolderIsCreatedAndTheClockIsWrittenShortest) {
  const fs::path file = dir / "new" / "folder" / "events.jsonl";
  engine.system<AnalyticsOutput>().setFile(file);
  // As a double, 0.1f is slightly more than 0.1, so the time is near 0.3000000045, yet the file
  // must read 0.3.
  setFrameLength(0.1f);  // three of them sum to a double 17 digits long
  step(3);
  engine.system<LevelProgressAnalytics>().gameStart();
  EXPECT_EQ(linesOf(file),
            (std::vector<std::string>{
                R"({"frame":3,"time":0.3,"service":"levelProgress","event":"gameStart"})"}));
}

TEST_F(AnalyticsTest, AnEventThatCannotBeAppendedWarnsAndIsCountedLost) {
  int lost = 0;
  // On Linux this device opens normally and fails when data is written, so setFile accepts it and
  // the trouble starts with the first event.
  engine.system<AnalyticsOutput>().setFile("/dev/full", [&lost] { ++lost; });
  auto& progress = engine.system<LevelProgressAnalytics>();
  progress.gameStart();
  progress.levelStart(1, 1);
  EXPECT_EQ(lost, 2);
  // Both events warn with the same text: a repeated failure is neither merged nor silenced.
  EXPECT_EQ(logs.lines(LogLevel::Warning),
            std::vector<std::string>(2, "Analytics: could not append to '/dev/full'"));
}

}  // namespace
}  // namespace engine
