// scene-runner end to end: its output streams, exit statuses and files.
#include <sstream>
#include <string>
#include <vector>

#include "scene_runner_fixture.hpp"
#include "support/load_error.hpp"

namespace {

using namespace testing_runner;

TEST_F(SceneRunnerTest, RunsTheSampleSceneWithItsLogOnStandardOutput) {
  const Outcome r = run("--frames 61 --settings memory scenes/hello/hello.json");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Hello, Moon!\n"
            "Frame 60: Moon at (1.760771, 0.31047165, 4.103734)\n"
            "Goodbye, Moon \n");
  EXPECT_NE(r.err.find("scene-runner: running scene \"Hello\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("scene-runner: ran 61 frames"), std::string::npos) << r.err;
}

TEST_F(SceneRunnerTest, InputScriptPrintsFrameStampsAndSecondsShapeTheRun) {
  const fs::path script = write("input.json", R"([
    {"time": 0.5, "action": "pressKey", "key": "Space"},
    {"frame": 5, "action": "set", "path": "Greeter:Greeter.report.withRotation", "value": true}
  ])");
  const Outcome r =
      run("--seconds 1 --dt 0.05 --settings memory --log-frames --input " + script.string() +
          " --print Greeter:Greeter.report --print Planet:Spinner.degreesPerSecond"
          " scenes/hello/hello.json");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "[1 0.05] Hello, Moon!\n"
            "[10 0.5] *waves at Moon*\n"
            "[20 1] Goodbye, Moon \n"
            "Greeter:Greeter.report = {\"everyFrames\":60,\"withRotation\":true}\n"
            "Planet:Spinner.degreesPerSecond = 45.0\n");
  EXPECT_NE(r.err.find("ran 20 frames, 1 s unscaled"), std::string::npos) << r.err;
}

TEST_F(SceneRunnerTest, SavedSceneReloadsAndSavesToTheSameBytes) {
  const fs::path first = dir / "first.json", second = dir / "second.json";
  ASSERT_EQ(run("--frames 30 --settings memory --save-scene " + first.string() +
                " scenes/hello/hello.json")
                .status,
            0);
  const Outcome again =
      run("--frames 0 --settings memory --save-scene " + second.string() + " " + first.string());
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(readFile(first), readFile(second));
  EXPECT_NE(readFile(first).find("\"farewell\": \"Goodbye, Moon \""), std::string::npos);
}

TEST_F(SceneRunnerTest, BadArgumentsAndFilesExitWithStatusTwoAndSayWhy) {
  const fs::path badScene =
      write("bad.json", R"({"nodes": [{"name": "A", "components": [{"type": "Greetr"}]}]})");
  const fs::path badScript =
      write("script.json", R"([{"frame": 1, "action": "pressKey", "key": "Spce"}])");
  const std::string hello = " scenes/hello/hello.json";
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"--frames 1", "scene-runner: no scene file given"},
      {"--settings memory" + hello,
       "scene-runner: nothing ends the run: give --frames N or --seconds S"},
      {"--frame 1" + hello, "scene-runner: unknown option \"--frame\" (nearest: \"--frames\")"},
      {"--frames ten" + hello,
       "scene-runner: --frames expects a whole number of frames, got \"ten\""},
      {"--frames -1" + hello, "scene-runner: --frames expects 0 or more frames, got \"-1\""},
      {"--dt 0 --frames 1" + hello, "scene-runner: --dt expects more than 0 seconds, got \"0\""},
      {"--seed x --frames 1" + hello,
       "scene-runner: --seed expects a whole number from 0 to 2^64 - 1, got \"x\""},
      {"--frames 1 --input", "scene-runner: --input needs a value"},
      {"--log-frames=yes --frames 1" + hello, "scene-runner: --log-frames takes no value"},
      {"--frames 1 --settings memory " + badScene.string(),
       "scene-runner: " + badScene.string() +
           ": at /nodes/0/components/0/type: unknown component type \"Greetr\" (nearest: "
           "\"Greeter\")"},
      {"--frames 1 --settings memory nowhere.json",
       "scene-runner: nowhere.json: cannot be opened (No such file or directory)"},
      {"--frames 1 --settings memory --input " + badScript.string() + hello,
       "scene-runner: " + badScript.string() +
           ": at /0/key: unknown key \"Spce\" (nearest: \"Space\")"},
      {"--frames 1 --settings memory --print Greeter:Greeter.mood" + hello,
       "scene-runner: Greeter:Greeter.mood: unknown field or reading \"mood\" of Greeter (nearest: "
       "\"report\")"},
      {"--frames 1 --watch Planet.position" + hello,
       "scene-runner: --watch needs --watch-out FILE"},
      {"--frames 1 --watch-out w.csv" + hello,
       "scene-runner: --watch-out needs at least one --watch"},
      {"--frames 1 --watch Planet.position --watch-out w.csv --watch-phase late-ish" + hello,
       "scene-runner: --watch-phase expects update, ik, late or end, got \"late-ish\""},
      {"--frames 1 --screen 1280" + hello,
       "scene-runner: --screen expects WIDTHxHEIGHT in pixels, each from 1 to 100000, such as "
       "1280x720; got \"1280\""},
      {"--frames 1 --screen 0x720" + hello, "--screen expects WIDTHxHEIGHT"},
      {"--frames 1 --settings memory --watch Planet/Mon.position --watch-out " +
           (dir / "w.csv").string() + hello,
       "scene-runner: --watch Planet/Mon.position: no node \"Planet/Mon\" in scene 'Hello' "
       "(nearest: \"Planet/Moon\")"},
      {"--frames 1 --settings memory --print Planet.rotaton" + hello,
       "scene-runner: Planet.rotaton: a node has no reading \"rotaton\" (nearest: \"rotation\")"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(engine::testing::withoutPlace(r.err).find(c.message), std::string::npos)
        << c.args << "\n"
        << r.err;
  }
}

TEST_F(SceneRunnerTest, SettingsDefaultToTheStateFolderAndNeedOne) {
  const Outcome none = run("--frames 1 scenes/hello/hello.json", "env -u HOME -u XDG_STATE_HOME");
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("no state folder for the settings"), std::string::npos) << none.err;
  fs::create_directories(dir / "state" / "motion-runner");
  write("state/motion-runner/settings.json", "[1]");
  const Outcome found =
      run("--frames 1 scenes/hello/hello.json", "XDG_STATE_HOME=" + (dir / "state").string());
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_NE(found.err.find((dir / "state/motion-runner/settings.json").string()), std::string::npos)
      << "the damaged settings file is reported by its path: " << found.err;
}

TEST_F(SceneRunnerTest, HelpDescribesEveryOption) {
  const Outcome r = run("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* option :
       {"--frames N", "--seconds S", "--dt S", "--seed N", "--settings FILE", "--settings memory",
        "--input SCRIPT", "--save-scene OUT", "--print PATH", "--watch PATH", "--watch-out FILE",
        "--watch-phase P", "--screen WxH", "--log-frames", "Exit status"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST_F(SceneRunnerTest, WatchWritesOneCsvRowPerFrameAtItsPhase) {
  const fs::path csv = dir / "watch.csv";
  const Outcome r =
      run("--frames 3 --settings memory --screen 1280x720 --watch Planet.childCount "
          "--watch Planet/Moon.localScale --watch Planet.children --watch-out " +
          csv.string() + " scenes/hello/hello.json");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile(csv),
            "frame,clock,Planet.childCount,Planet/Moon.localScale.x,Planet/Moon.localScale.y,"
            "Planet/Moon.localScale.z,Planet.children\n"
            "1,0.016666668,1,0.25,0.25,0.25,\"[\"\"Moon\"\"]\"\n"
            "2,0.033333335,1,0.25,0.25,0.25,\"[\"\"Moon\"\"]\"\n"
            "3,0.050000004,1,0.25,0.25,0.25,\"[\"\"Moon\"\"]\"\n");
  // The phase decides what a row sees: the spinner turns in the frame update.
  const auto rowsAt = [&](const std::string& phase) {
    const Outcome p =
        run("--frames 2 --settings memory --watch Planet.localEulerAngles "
            "--watch-out " +
            csv.string() + " --watch-phase " + phase + " scenes/hello/hello.json");
    EXPECT_EQ(p.status, 0) << p.err;
    return readFile(csv);
  };
  EXPECT_EQ(rowsAt("update"), rowsAt("end"));
  EXPECT_EQ(rowsAt("ik"), rowsAt("late"));
}

// The curve-editing flow from the outside: a dragged curve point reaches the
// edited take, and playing the take at that sample puts the limb target there.
TEST_F(SceneRunnerTest, CurveEditSampleDragsAPointIntoTheEditedTakeAndPlaysIt) {
  const fs::path csv = dir / "drag.csv";
  const Outcome r =
      run("--frames 12 --settings memory --input scenes/curve_edit/drag.json "
          "scenes/curve_edit/take.json --print Hero:RecordNPlay.edited.P.RightHand.20 "
          "--print Hero:RecordNPlay.edited.P.RightHand.21 --watch Hero:RecordNPlay.i "
          "--watch \"Targets/RightHand Target.position\" --watch-out " +
          csv.string());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Hero:RecordNPlay.edited.P.RightHand.20 = [0.6,1.4,0.5]\n"
                       "Hero:RecordNPlay.edited.P.RightHand.21 = [0.6,1.35,0.5]\n"),
            std::string::npos)
      << r.out;
  const std::string rows = readFile(csv);
  EXPECT_NE(rows.find("\n5,0.083333336,20,0.6,1.4,0.5\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("\n10,0.16666667,21,0.6,1.35,0.5\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("\n4,0.06666667,4,"), std::string::npos)
      << "sample 4 until frame 5: " << rows;
}

// Each editing step of the curve-editing sample reaches the edited take, and
// playing the take at an edited sample puts the right hand's limb target on it.
TEST_F(SceneRunnerTest, CurveEditSampleStepsReachTheEditedTakeAndItsPlayback) {
  struct Case {
    const char* script;
    int frames;
    std::vector<std::string> lines;  // "PATH = VALUE" printed at the end, or log lines
  };
  const std::string target = "Targets/RightHand Target.position = ";
  const std::vector<Case> cases{
      {"nudge.json",
       14,
       {"new position up 0.020000001", "new position rgt 0.020000001", "new rotation 10",
        "Hero:RecordNPlay.edited.P.RightHand.4 = [0.24635029,0.9790695,0.3296247]",
        target + "[0.24635029,0.9790695,0.3296247]", "EditUI/Mode:Text.text = \"R\""}},
      {"copy.json",
       10,
       {"copying position to selection",
        "Hero:RecordNPlay.edited.P.RightHand.20 = [0.22481412,0.9356635,1.3871598]",
        "Hero:RecordNPlay.edited.P.RightHand.29 = [0.22481412,0.9356635,1.3871598]",
        "Hero:RecordNPlay.edited.P.RightHand.30 = [0.22496194,0.8873112,1.856872]",
        target + "[0.22481412,0.9356635,1.3871598]"}},
      {"reshape.json",
       8,
       {"Hero:RecordNPlay.edited.P.RightHand.10 = [0.22496194,0.8873112,0.4568722]",
        "Hero:RecordNPlay.edited.P.RightHand.20 = [0.22481412,1.1356635,1.3871598]",
        "Selection.childCount = 20", target + "[0.22481412,1.1356635,1.3871598]"}},
      {"sliders.json",
       8,
       {"Hero:RecordNPlay.iStart = 20", "Hero:RecordNPlay.samples = 30",
        "Hero:RecordNPlay.NTime = 0.5", "Hero:RecordNPlay.i = 25",
        "Editors:editCurvePoint.pUnit = 0.05", "Cameras/Side.active = true",
        "Cameras/Front.active = false"}},
  };
  for (const Case& c : cases) {
    std::string prints;
    for (const std::string& line : c.lines)
      if (const auto at = line.find(" = "); at != std::string::npos)
        prints += " --print \"" + line.substr(0, at) + "\"";
    const Outcome r = run("--frames " + std::to_string(c.frames) +
                          " --settings memory --input scenes/curve_edit/" + c.script +
                          " scenes/curve_edit/take.json" + prints);
    ASSERT_EQ(r.status, 0) << c.script << "\n" << r.err;
    for (const std::string& line : c.lines)
      EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << c.script << ": " << line << "\n"
                                                            << r.out;
  }
}

// A rebuild adds a second set of curve-point holders of the same names; the
// saved references must name the rebuilt set, so after a reload the editors
// nudge it and the bone dropdown hides it.
TEST_F(SceneRunnerTest, CurvePointsRebuiltBeforeASaveAreTheOnesEditedAfterTheReload) {
  const fs::path first = write("first.json", R"([
    {"frame": 2, "action": "dropdown", "path": "EditUI/BoneChoice", "index": 11},
    {"frame": 2, "action": "slider", "path": "EditUI/Sample", "value": 7},
    {"frame": 4, "action": "pressKey", "key": "Y"},
    {"frame": 6, "action": "pressKey", "key": "I"}])");
  const fs::path second = write("second.json", R"([
    {"frame": 3, "action": "pressKey", "key": "I"},
    {"frame": 5, "action": "dropdown", "path": "EditUI/BoneChoice", "index": 0}])");
  const fs::path saved = dir / "rebuilt.json";
  const Outcome built = run("--frames 10 --settings memory --input " + first.string() +
                            " scenes/curve_edit/take.json --save-scene " + saved.string());
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(built.err.find("reference"), std::string::npos) << built.err;

  const Outcome r =
      run("--frames 8 --settings memory --input " + second.string() + " " + saved.string() +
          " --print \"Curves/RightHand[1]/point 7.position\""
          " --print Hero:RecordNPlay.edited.P.RightHand.7"
          " --print \"Curves/RightHand[0]/point 7.position\""
          " --print \"Curves/RightHand[1].active\"");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto valueOf = [&](const std::string& path) {
    const auto at = r.out.find(path + " = ");
    if (at == std::string::npos) return std::string("(none)");
    const auto from = at + path.size() + 3;
    return r.out.substr(from, r.out.find('\n', from) - from);
  };
  const std::string nudged = valueOf("Curves/RightHand[1]/point 7.position");
  EXPECT_EQ(valueOf("Hero:RecordNPlay.edited.P.RightHand.7"), nudged) << r.out;
  EXPECT_NE(valueOf("Curves/RightHand[0]/point 7.position"), nudged) << r.out;
  EXPECT_EQ(valueOf("Curves/RightHand[1].active"), "false") << r.out;
}

TEST_F(SceneRunnerTest, WalkSampleLogsItsHumanoidWalkingForwardFromTheIkPass) {
  const Outcome r = run("--seconds 3 --settings memory scenes/walk/walk.json");
  EXPECT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  int reports = 0;
  while (std::getline(lines, line)) {
    ++reports;
    const std::string start = "Hips at (0, 0.93, ", end = ") in the IK pass of layer 0";
    ASSERT_EQ(line.rfind(start, 0), 0u) << line;
    ASSERT_GT(line.size(), start.size() + end.size()) << line;
    ASSERT_EQ(line.substr(line.size() - end.size()), end) << line;
    const float forward = std::stof(line.substr(start.size()));
    EXPECT_NEAR(forward, 1.4f * static_cast<float>(reports), 1e-4f) << line;
  }
  EXPECT_EQ(reports, 3) << r.out;
}

}  // namespace
