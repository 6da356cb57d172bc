// scene-runner's files: which inputs and outputs a run refuses before it
// starts, where its outputs land, and how a write that fails is told.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "scene_runner_fixture.hpp"

namespace {

using namespace testing_runner;

// The leading space lets this be appended straight after an option's value; the relative path
// works because `run` changes to the source folder first.
const std::string kHello = " scenes/hello/hello.json";

// What a refused run would have overwritten stays as it was.
struct Refusal {
  std::string args;
  // Looked for anywhere in standard error, or at its very end in the last test, so an entry may
  // give only part of a line.
  std::string message;
};

// A device would be read without end and a FIFO without a writer would block
// the run; each is refused by name before it is opened.
TEST_F(SceneRunnerTest, InputFilesThatAreNotRegularAreRefusedBeforeTheRun) {
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
  // The link itself is named like a scene file; the expected message speaks of a device, so the
  // check has to follow symlinks to their target.
  fs::create_symlink("/dev/zero", dir / "zero.json");
  fs::create_directories(dir / "folder");
  const std::string pipe = (dir / "pipe.json").string(), zero = (dir / "zero.json").string();
  const std::string list = write("list.json", R"({"scenes": ["pipe.json"]})").string();
  // A build list names its scenes relative to its own folder, so the entry "pipe.json" is reported
  // with the full path of the FIFO, at the place /scenes/0 of the list rather than as a file of
  // its own.
  const Refusal cases[] = {
      {"/dev/zero", "scene-runner: /dev/zero: is a device, not a regular file"},
      {zero, "scene-runner: " + zero + ": is a device, not a regular file"},
      {pipe, "scene-runner: " + pipe + ": is a FIFO, not a regular file"},
      {list, "scene-runner: " + list + ": at /scenes/0: no scene file \"" + pipe + "\""},
      {"--input /dev/urandom" + kHello,
       "scene-runner: /dev/urandom: is a device, not a regular file"},
      {"--input " + pipe + kHello, "scene-runner: " + pipe + ": is a FIFO, not a regular file"},
      {"--input " + (dir / "folder").string() + kHello, "is a folder, not a file"},
  };
  for (const Refusal& c : cases) {
    const Outcome r = run("--frames 1 --settings memory " + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
}

// Outputs that would overwrite one of the run's inputs, and save targets that
// are not regular files, are refused before anything runs.
TEST_F(SceneRunnerTest, OutputsOntoInputsOrSpecialFilesAreRefusedBeforeTheRun) {
  // Absolute, whereas kHello is relative, so the --settings case names one file by two spellings.
  const std::string hello = std::string(SOURCE_DIR) + "/scenes/hello/hello.json";
  const std::string scene = readFile(hello);
  const fs::path entry = write("entry.json", scene);
  const fs::path list = write("list.json", R"({"scenes": ["entry.json"]})");
  const fs::path script = write("script.json", "[]");
  const fs::path settings = write("settings.json", R"({"level": 2})");
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
  // With this link the --analytics path differs from the script's as text, yet leads to the same
  // file.
  fs::create_symlink(script, dir / "script-link.json");
  const std::string watch = " --watch Planet.position --watch-out ";
  // The inputs covered are a scene given directly, a scene reached through a build list, the input
  // script and the settings file. Paths must be compared by the file they lead to, so that a `..`
  // detour, a symlink or an absolute spelling does not hide the match. The last three cases are
  // targets that cannot take a file: a FIFO and, twice, a folder.
  const Refusal cases[] = {
      {"--settings memory" + watch + "scenes/../scenes/hello/hello.json" + kHello,
       "scene-runner: --watch-out scenes/../scenes/hello/hello.json is the scene file or build "
       "list scenes/hello/hello.json of this run; it is not overwritten"},
      {"--settings memory --save-scene " + entry.string() + " " + list.string(),
       "--save-scene " + entry.string() + " is the scene file " + entry.string()},
      {"--settings memory --input " + script.string() + " --analytics " +
           (dir / "script-link.json").string() + kHello,
       "--analytics " + (dir / "script-link.json").string() + " is the input script"},
      {"--settings " + hello + kHello, "--settings " + hello + " is the scene file or build list"},
      {"--settings " + settings.string() + watch + settings.string() + kHello,
       "--watch-out " + settings.string() + " is the settings file"},
      {"--settings memory --save-scene " + (dir / "pipe.json").string() + kHello,
       "scene-runner: --save-scene: " + (dir / "pipe.json").string() +
           ": cannot be written: is a FIFO, not a regular file; it is left as it is"},
      {"--settings memory --analytics " + dir.string() + kHello,
       "scene-runner: --analytics: " + dir.string() +
           ": cannot be written: opening it to append failed (Is a directory)"},
      {"--settings " + dir.string() + kHello,
       "scene-runner: --settings: " + dir.string() +
           ": cannot be written: is a folder, not a file; it is left as it is"},
  };
  for (const Refusal& c : cases) {
    const Outcome r = run("--frames 1 " + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    // A run announces its scene on standard error when it starts, so the absence of that text
    // shows that the refusal came first.
    EXPECT_EQ(r.err.find("running scene"), std::string::npos) << "refused before the run";
  }
  // Reading the files back catches an output that was truncated or replaced before the refusal was
  // printed.
  EXPECT_EQ(readFile(hello), scene);
  EXPECT_EQ(readFile(entry), scene);
  EXPECT_EQ(readFile(script), "[]");
  EXPECT_EQ(readFile(settings), R"({"level": 2})");
  // A save that renames a new file over its target would have turned the FIFO into a regular file.
  EXPECT_EQ(fs::status(dir / "pipe.json").type(), fs::file_type::fifo);
}

// The frame count is bounded at 100000000, whether given or derived: 1700000 s divided by
// 0.016666668 s is about 102 million frames. The frame length must be a normal float: 1e39 is
// above the largest one, and 1e-40, which a float holds only as a subnormal, is below the
// smallest.
TEST_F(SceneRunnerTest, RunsPastTheFrameBoundOrWithAFrameLengthOutsideTheFloatRangeAreRefused) {
  const Refusal cases[] = {
      {"--frames 100000001",
       "scene-runner: --frames expects at most 100000000 frames, got \"100000001\""},
      {"--seconds 1 --dt 1e-30",
       "scene-runner: --seconds 1 with frames of 1e-30 s takes more than 100000000 frames, the "
       "most one run may take"},
      {"--seconds 1700000", "--seconds 1700000 with frames of 0.016666668 s takes more than"},
      {"--frames 1 --dt 1e39",
       "scene-runner: --dt expects a frame length from 1.1754944e-38 to 3.4028235e+38 seconds, "
       "got \"1e39\""},
      {"--frames 1 --dt 1e-40", "--dt expects a frame length from 1.1754944e-38"},
  };
  for (const Refusal& c : cases) {
    const Outcome r = run("--settings memory " + c.args + kHello);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
  // Bounded by --frames, a long --seconds is no reason to refuse.
  EXPECT_EQ(run("--settings memory --frames 2 --seconds 1e30 --dt 1e-30" + kHello).status, 0);
}

// Output paths given through symlinks and into folders that do not exist yet.
TEST_F(SceneRunnerTest, OutputsLandThroughSymlinksAndInMissingFolders) {
  fs::create_directories(dir / "saves");
  fs::create_symlink(dir / "saves" / "scene.json", dir / "scene-link.json");
  // A stale partial file lies beside the save target; the folder listing below shows that the next
  // save leaves nothing of it behind.
  write("saves/scene.json.partial", "left by a killed save");
  const Outcome saved =
      run("--frames 1 --settings memory --save-scene " + (dir / "scene-link.json").string() +
          " --watch Planet.childCount --watch-out " + (dir / "a/b/w.csv").string() + kHello);
  ASSERT_EQ(saved.status, 0) << saved.err;
  // The save must write through the link to its target, not replace the link with a regular file.
  EXPECT_TRUE(fs::is_symlink(dir / "scene-link.json"));
  EXPECT_NE(readFile(dir / "saves" / "scene.json").find("\"name\": \"Hello\""), std::string::npos);
  // Comparing the whole folder listing, not just the scene's presence, also rules out a leftover
  // partial file.
  EXPECT_EQ(std::vector<fs::path>{dir / "saves" / "scene.json"},
            std::vector<fs::path>(fs::directory_iterator(dir / "saves"), {}));
  EXPECT_EQ(readFile(dir / "a/b/w.csv"), "frame,clock,Planet.childCount\n1,0.016666668,1\n");

  // The game scene is used for this part because its run emits analytics events.
  const Outcome game = run("--frames 1 --settings memory --analytics " +
                           (dir / "c/d/events.jsonl").string() + " scenes/game/game.json");
  ASSERT_EQ(game.status, 0) << game.err;
  EXPECT_NE(readFile(dir / "c/d/events.jsonl").find(R"("service":"general")"), std::string::npos);
}

// Every output that could not be written is named, the rest is still written,
// and the exit status says something was lost.
TEST_F(SceneRunnerTest, FailedWritesAreNamedTheRestIsKeptAndTheStatusIsThree) {
  // A regular file in the place of a folder makes creating anything beneath it fail with "Not a
  // directory", whatever the user's permissions, root included.
  write("blocker", "a file where a folder should be");
  const std::string settings = (dir / "blocker" / "settings.json").string();
  const fs::path win =
      write("win.json", R"([{"frame": 2, "action": "call", "path": "Game:GameManager",)"
                        R"( "method": "Win"}])");
  // /dev/full can be opened but fails each write with "No space left on device", so the watch rows
  // and the analytics events are lost during the run, while the settings save fails at its folder.
  const Outcome r = run("--frames 3 --settings " + settings + " --input " + win.string() +
                        " --analytics /dev/full --watch Game:GameManager.win --watch-out /dev/full"
                        " --print Game:GameManager.win --save-scene " +
                        (dir / "saved.json").string() + " scenes/game/game.json");
  EXPECT_EQ(r.status, 3) << r.err;
  // The first failing row ends the watch output, so the loss is told once and not for each of the
  // three frames.
  EXPECT_NE(r.err.find("scene-runner: --watch-out /dev/full: writing the row of frame 1 failed "
                       "(No space left on device); no further rows are written"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("scene-runner: settings file '" + settings +
                       "' could not be saved: creating its folder failed (Not a directory)"),
            std::string::npos)
      << r.err;
  const std::string summary = "scene-runner: output lost: 1 settings save to " + settings +
                              " failed; 4 analytics events could not be appended to /dev/full\n";
  // Guards the subtraction below, which would wrap round for a shorter text and make substr throw.
  ASSERT_GE(r.err.size(), summary.size());
  EXPECT_EQ(r.err.substr(r.err.size() - summary.size()), summary) << "the last line: " << r.err;
  EXPECT_EQ(r.out.substr(r.out.rfind("Game:GameManager.win")), "Game:GameManager.win = true\n");
  EXPECT_TRUE(fs::exists(dir / "saved.json"));

  const Outcome save = run("--frames 1 --settings memory --print Planet.childCount --save-scene " +
                           (dir / "blocker" / "saved.json").string() + kHello);
  EXPECT_EQ(save.status, 3) << save.err;
  EXPECT_NE(save.err.find("scene-runner: " + (dir / "blocker" / "saved.json").string() +
                          ": cannot be written: creating its folder failed (Not a directory)"),
            std::string::npos)
      << save.err;
  EXPECT_EQ(save.out.substr(save.out.rfind("Planet")), "Planet.childCount = 1\n");
}

// Bad input that ends a run after it started makes the status 2, and what the
// run lost until then is still summed up, just before the message that ended it.
TEST_F(SceneRunnerTest, ARunEndedByBadInputStillSumsUpTheOutputItLost) {
  // The action is due in frame 2, so the missing node is met only after the run has started.
  const std::string script =
      write("call.json", R"([{"frame": 2, "action": "call", "path": "Nope:GameManager",)"
                         R"( "method": "Win"}])")
          .string();
  const std::string missing = "no node \"Nope\" in scene 'Game'\n";
  // The same missing node is met by three routes: a reading printed at the end, a watched value
  // and an action of the input script.
  const Refusal cases[] = {
      {"--print Game:GameManager.win --print Nope.position",
       "scene-runner: Nope.position: " + missing},
      {"--watch Nope.position --watch-out " + (dir / "w.csv").string(),
       "scene-runner: --watch Nope.position: " + missing},
      {"--input " + script, "scene-runner: " + script + ": at /0: " + missing},
  };
  const std::string summary =
      "scene-runner: output lost: 3 analytics events could not be appended to /dev/full\n";
  for (const Refusal& c : cases) {
    const Outcome r = run("--frames 3 --settings memory --analytics /dev/full " + c.args +
                          " scenes/game/game.json");
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
    const std::string ending = summary + c.message;
    // When the text is shorter than the expected ending, 0 compares all of it, so the check fails
    // with the text shown instead of throwing.
    const std::size_t last = r.err.size() > ending.size() ? r.err.size() - ending.size() : 0;
    EXPECT_EQ(r.err.substr(last), ending) << c.args << "\n" << r.err;
  }
}

}  // namespace
