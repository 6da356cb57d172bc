// scene-runner end to end: its output streams, exit statuses and files.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/scene_runner/options.hpp"
#include "scene_runner_fixture.hpp"
#include "support/load_error.hpp"

namespace {

using namespace testing_runner;

// The sample scene reports every 60 frames, so 61 frames give exactly one report between the
// greeting and the farewell. Standard output is compared whole; the runner's own notes must
// therefore go to standard error, where the last two checks look for them.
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

// One second at 0.05 s a frame makes 20 frames. The key press due at 0.5 s acts in frame 10, as 10
// * 0.05 = 0.5, and shows as the wave. The `set` of frame 5 leaves no log line, since the report
// interval of 60 frames is not reached; it is seen in the printed report value instead.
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

// A value that shifts with each load and save, such as a number losing digits, would make the
// second file differ from the first.
TEST_F(SceneRunnerTest, SavedSceneReloadsAndSavesToTheSameBytes) {
  const fs::path first = dir / "first.json", second = dir / "second.json";
  ASSERT_EQ(run("--frames 30 --settings memory --save-scene " + first.string() +
                " scenes/hello/hello.json")
                .status,
            0);
  // With --frames 0 the loaded scene is saved again without a frame that could move anything, so a
  // difference would point to loading or saving.
  const Outcome again =
      run("--frames 0 --settings memory --save-scene " + second.string() + " " + first.string());
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(readFile(first), readFile(second));
  // Two identical files could both lack a field, so one stored value is checked by itself,
  // trailing space included.
  EXPECT_NE(readFile(first).find("\"farewell\": \"Goodbye, Moon \""), std::string::npos);
}

// Each case runs as its own process and must end with status 2 and a message that names the
// culprit and, for a near miss, the closest known name.
TEST_F(SceneRunnerTest, BadArgumentsAndFilesExitWithStatusTwoAndSayWhy) {
  // One letter short of "Greeter", near enough for a suggestion.
  const fs::path badScene =
      write("bad.json", R"({"nodes": [{"name": "A", "components": [{"type": "Greetr"}]}]})");
  const fs::path badScript =
      write("script.json", R"([{"frame": 1, "action": "pressKey", "key": "Spce"}])");
  // A misspelt member is named as unknown, with the near name: "spcae" is one
  // swap from "space", two edits from "scale".
  const fs::path misspeltMove = write(
      "move.json", R"([{"frame": 1, "action": "move", "path": "Planet", "postion": [0, 0, 0]}])");
  const fs::path swappedMove = write(
      "swapped.json",
      R"([{"frame": 1, "action": "move", "path": "Planet", "scale": [1, 1, 1], "spcae": "local"}])");
  const std::string hello = " scenes/hello/hello.json";
  // The messages are searched for as substrings, so some leave out the program's prefix or the end
  // of the sentence. A missing value is told apart by what follows the option: a file, another
  // option or the end of the line. `--frame` gets a suggestion, while `--bogus`, near to no
  // option, gets the pointer to --help.
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"--frames 1", "scene-runner: no scene file given"},
      {"--settings memory" + hello,
       "scene-runner: nothing ends the run: give --frames N or --seconds S"},
      {"--frame 1" + hello, "scene-runner: unknown option \"--frame\" (nearest: \"--frames\")"},
      {"--bogus --frames 1" + hello,
       "scene-runner: unknown option \"--bogus\" (see scene-runner --help)"},
      {"--settings memory --frames" + hello,
       "scene-runner: --frames needs a value (a whole number of frames), but the file "
       "\"scenes/hello/hello.json\" follows it"},
      {"--input --frames 1" + hello,
       "scene-runner: --input needs a value, but the option \"--frames\" follows it"},
      {"--describe Spiner",
       "scene-runner: --describe: no component type or asset kind \"Spiner\" (nearest: "
       "\"Spinner\"); --types lists them"},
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
      {"--frames 1 --settings memory --input " + misspeltMove.string() + hello,
       misspeltMove.string() +
           ": at /0/postion: unknown key \"postion\" in a \"move\" action (nearest: \"position\")"},
      {"--frames 1 --settings memory --input " + swappedMove.string() + hello,
       swappedMove.string() +
           ": at /0/spcae: unknown key \"spcae\" in a \"move\" action (nearest: \"space\")"},
      {"--frames 1 --settings memory --print Greeter:Greeter.mood" + hello,
       "scene-runner: Greeter:Greeter.mood: unknown field or reading \"mood\" of Greeter\n"},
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

// Without --settings the file is sought in a state folder found through the environment, so the
// first run has both HOME and XDG_STATE_HOME removed and must fail.
TEST_F(SceneRunnerTest, SettingsDefaultToTheStateFolderAndNeedOne) {
  const Outcome none = run("--frames 1 scenes/hello/hello.json", "env -u HOME -u XDG_STATE_HOME");
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("no state folder for the settings"), std::string::npos) << none.err;
  fs::create_directories(dir / "state" / "motion-runner");
  // Valid JSON but not an object, so the file counts as damaged; the run still ends with status 0,
  // and the message shows which path was read.
  write("state/motion-runner/settings.json", "[1]");
  const Outcome found =
      run("--frames 1 scenes/hello/hello.json", "XDG_STATE_HOME=" + (dir / "state").string());
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_NE(found.err.find((dir / "state/motion-runner/settings.json").string()), std::string::npos)
      << "the damaged settings file is reported by its path: " << found.err;
}

// The options the help lists, each line of the form "  -h, --help  TEXT":
// the names in its first column.
std::set<std::string> optionsListedIn(const std::string& help) {
  std::set<std::string> names;
  std::istringstream lines(help);
  std::string line;
  while (std::getline(lines, line)) {
    // A prefix test: rfind with position 0 can match only at the start of the line. Headings and
    // other text are skipped this way.
    if (line.rfind("  -", 0) != 0) continue;
    // Cuts out the first column, from the dash to the next double space. For "  -h, --help  TEXT"
    // the double space is at 12, so 10 characters from 2 give "-h, --help". Without a second
    // column find returns npos, and substr then takes the rest of the line.
    std::istringstream column(line.substr(2, line.find("  ", 2) - 2));
    std::string word;
    // Words without a dash, such as a placeholder for an option's value, are dropped, and a comma
    // after a name is cut, so "-h," is stored as "-h".
    while (column >> word)
      if (word[0] == '-') names.insert(word.back() == ',' ? word.substr(0, word.size() - 1) : word);
  }
  return names;
}

// Compared as sets, so order plays no part, but the match must hold both ways: an option missing
// from the help fails, and so does a name that the help lists and the option table lacks.
TEST_F(SceneRunnerTest, HelpDescribesEveryOption) {
  const Outcome r = run("--help");
  EXPECT_EQ(r.status, 0);
  // The table is read from code linked into this test, the help text from the separate
  // scene-runner binary.
  const std::vector<std::string> table = runner::optionNames();
  EXPECT_EQ(optionsListedIn(r.out), std::set<std::string>(table.begin(), table.end()));
  EXPECT_NE(r.out.find("Exit status"), std::string::npos);
}

// A vector reading is spread over one column for each component, while a list stays in one cell as
// JSON, quoted for CSV with its inner quotes doubled. The clock adds up single-precision frame
// lengths, which is why frame 3 reads 0.050000004 and not 0.05.
TEST_F(SceneRunnerTest, WatchWritesAHeaderAndOneCsvRowPerFrame) {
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
}

// A frame where each phase sees its own values: the animator poses the hips in
// the animation stage, the pose fixer turns the head in the late updates, and
// a node destroyed in the frame leaves its parent at the end of it.
TEST_F(SceneRunnerTest, WatchWritesOneCsvRowPerFrameAtItsPhase) {
  // Hero gets its hip movement from the built-in walk clip and 15 degrees of head pitch from the
  // fixer's one offset set. Lid is there only to be destroyed, which changes Crate's child count.
  const fs::path scene = write("phases.json", R"({
    "name": "Phases",
    "assets": [
      {"name": "Walk", "kind": "clip", "fields": {"builtin": "humanoidWalk"}},
      {"name": "Loco", "kind": "controller", "fields": {"layers": [
        {"name": "Base", "entry": "Walk", "states": [{"name": "Walk", "clip": "Walk"}]}]}}
    ],
    "nodes": [
      {"name": "Hero", "components": [
        {"type": "HumanoidRig"},
        {"type": "Animator", "fields": {"controller": "Loco"}},
        {"type": "fixerANM", "fields": {
          "animator": "Hero:Animator", "rPlus": [{"headx": {"Head": [15, 0, 0]}}]}}
      ]},
      {"name": "Crate", "children": [{"name": "Lid"}]}
    ]
  })");
  const fs::path script =
      write("destroy.json", R"([{"frame": 2, "action": "destroy", "path": "Crate/Lid"}])");
  const fs::path csv = dir / "phases.csv";
  // At update the bones still hold what frame 1 left, the head's offset included. The ik phase
  // sees the new animated pose without the offset, 0.8127189, and the late phase sees it with:
  // 0.8127189 + 15 = 15.812718. Lid, destroyed in frame 2, is still counted until the end phase,
  // where childCount falls from 1 to 0.
  const struct {
    const char* phase;
    const char* secondRow;  // frame, clock, hips height, head pitch, crate's children
  } cases[] = {
      {"update", "2,0.033333335,0.93067235,15.415401,1"},
      {"ik", "2,0.033333335,0.9326203,0.8127189,1"},
      {"late", "2,0.033333335,0.9326203,15.812718,1"},
      {"end", "2,0.033333335,0.9326203,15.812718,0"},
  };
  for (const auto& c : cases) {
    // The trailing .1 and .0 pick one component of a vector: the height y of the hips and the
    // pitch x of the head.
    const Outcome r = run("--frames 2 --settings memory --input " + script.string() +
                          " --watch Hero/Hips.localPosition.1"
                          " --watch Hero/Hips/Spine/Chest/UpperChest/Neck/Head.localEulerAngles.0"
                          " --watch Crate.childCount --watch-out " +
                          csv.string() + " --watch-phase " + c.phase + " " + scene.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string rows = readFile(csv);
    EXPECT_NE(rows.find(std::string("\n") + c.secondRow + "\n"), std::string::npos)
        << c.phase << "\n"
        << rows;
  }
}

// What the registry can refuse is refused before the scene runs: the run's
// own notes never start.
TEST_F(SceneRunnerTest, ReadingsAreCheckedBeforeTheRun) {
  const std::string run1 = "--frames 1 --settings memory ";
  // Each kind of name has its case: component types, node readings, nested fields, @time values
  // and watched readings. In the second case a correct reading comes first, and it must not be
  // printed either.
  const struct {
    std::string readings;
    std::string message;
  } cases[] = {
      {"--print Planet:Spiner.x",
       "Planet:Spiner.x: unknown component type \"Spiner\" (nearest: \"Spinner\")"},
      {"--print Planet.position --print Planet.postion",
       "Planet.postion: a node has no reading \"postion\" (nearest: \"position\")"},
      {"--print Greeter:Greeter.report.evryFrames",
       "unknown field \"evryFrames\" of Report (nearest: \"everyFrames\")"},
      {"--print @time.frameCont", "@time has no \"frameCont\" (nearest: \"frameCount\")"},
      {"--watch Planet.postion --watch-out " + (dir / "w.csv").string(),
       "scene-runner: --watch Planet.postion: a node has no reading \"postion\""},
  };
  for (const auto& c : cases) {
    const Outcome r = run(run1 + c.readings + " scenes/hello/hello.json");
    EXPECT_EQ(r.status, 2) << c.readings;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.readings << "\n" << r.err;
    EXPECT_EQ(r.err.find("running scene"), std::string::npos) << c.readings << "\n" << r.err;
    EXPECT_EQ(r.out, "") << c.readings;
  }
}

// One of three readings names a missing node. The status is then 2, but the others are printed in
// their order and the scene file is the same as that of a run without readings.
TEST_F(SceneRunnerTest, AReadingThatFailsAtTheEndLosesNoOtherOutput) {
  const fs::path saved = dir / "saved.json", reference = dir / "reference.json";
  const std::string args = "--frames 5 --settings memory scenes/hello/hello.json --save-scene ";
  ASSERT_EQ(run(args + reference.string()).status, 0);
  // A node path is looked up only at the end, as nodes may be made in the run.
  const Outcome r = run(args + saved.string() +
                        " --print Planet.childCount --print Planet/Mon.position"
                        " --print @time.frameCount");
  EXPECT_EQ(r.status, 2) << r.err;
  // The two good readings follow each other directly, so the failed one between them on the
  // command line leaves no line on standard output.
  EXPECT_NE(r.out.find("Goodbye, Moon \nPlanet.childCount = 1\n@time.frameCount = 5\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("scene-runner: Planet/Mon.position: no node \"Planet/Mon\" in scene "
                       "'Hello' (nearest: \"Planet/Moon\")\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(readFile(saved), readFile(reference));
}

// A call due at frame 1 runs after the greeter's start and is stamped with
// frame 1; what is due after the last frame is named.
TEST_F(SceneRunnerTest, ActionsActInTheirFrameAndNoneIsDroppedUnsaid) {
  // The list is not in order of time: the call of frame 3 stands after the key press of frame 99,
  // which must not hold it back. Positions count from 0, so the two late actions are reported as
  // /1 and /3.
  const fs::path script = write("late.json", R"([
    {"frame": 1, "action": "call", "path": "Greeter:Greeter", "method": "wave"},
    {"frame": 99, "action": "pressKey", "key": "Space"},
    {"frame": 3, "action": "call", "path": "Greeter:Greeter", "method": "wave"},
    {"time": 12.5, "action": "destroy", "path": "Planet"}
  ])");
  const Outcome r = run("--frames 3 --settings memory --log-frames --input " + script.string() +
                        " scenes/hello/hello.json");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "[1 0.016666668] Hello, Moon!\n"
            "[1 0.016666668] *waves at Moon*\n"
            "[3 0.050000004] *waves at Moon*\n"
            "[3 0.050000004] Goodbye, Moon \n");
  EXPECT_NE(r.err.find("scene-runner: " + script.string() +
                       ": 2 actions were due after the last frame and not applied: /1 "
                       "\"pressKey\" at frame 99, /3 \"destroy\" at 12.5 s\n"),
            std::string::npos)
      << r.err;
  const Outcome all =
      run("--seconds 3 --settings memory --input scenes/hello/input.json "
          "scenes/hello/hello.json");
  EXPECT_EQ(all.err.find("not applied"), std::string::npos) << all.err;
}

// An action on a widget that cannot react is no error: the run ends with status 0 and names the
// reason. Three targets are out of action, one through an inactive node and two through a disabled
// component, and `UI/On` is the control whose click must get through.
TEST_F(SceneRunnerTest, WidgetActionsWithoutEffectSaySo) {
  // The reporter sits on the root node UI, and the button On is bound to its `say` method with the
  // argument "clicked", which makes a successful click visible in the log.
  const fs::path scene = write("widgets.json", R"({"name": "Widgets", "nodes": [
    {"name": "UI", "components": [{"type": "EventReporter"}], "children": [
      {"name": "Off", "active": false, "components": [{"type": "Button"}]},
      {"name": "Disabled", "components": [{"type": "Slider", "enabled": false}]},
      {"name": "Picker", "components": [{"type": "Dropdown", "enabled": false}]},
      {"name": "On", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": "UI:EventReporter", "method": "say", "stringArgument": "clicked"}]}}]}
    ]}
  ]})");
  const fs::path script = write("widget_input.json", R"([
    {"frame": 1, "action": "click", "path": "UI/Off"},
    {"frame": 2, "action": "slider", "path": "UI/Disabled", "value": 0.5},
    {"frame": 2, "action": "dropdown", "path": "UI/Picker", "index": 0},
    {"frame": 2, "action": "click", "path": "UI/On"}
  ])");
  const Outcome r = run("--frames 2 --settings memory --log-frames --input " + script.string() +
                        " " + scene.string());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "[2 0.033333335] clicked\n");
  const std::string at = "scene-runner: " + script.string() + ": at ";
  for (const std::string& line :
       {at + "/0: \"click\" on \"UI/Off\" had no effect: its node is inactive\n",
        at + "/1: \"slider\" on \"UI/Disabled\" had no effect: the Slider is disabled\n",
        at + "/2: \"dropdown\" on \"UI/Picker\" had no effect: the Dropdown is disabled\n"})
    EXPECT_NE(r.err.find(line), std::string::npos) << line << r.err;
  EXPECT_EQ(r.err.find("\"UI/On\""), std::string::npos) << r.err;
}

// Readings of different size come from one run: a whole component with its fields, a whole node
// and four values of the engine's time. Two frames of 0.05 s give the clock 0.1.
TEST_F(SceneRunnerTest, WholeComponentsNodesAndTheEngineTimeRead) {
  const Outcome r =
      run("--frames 2 --dt 0.05 --settings memory scenes/hello/hello.json --print Greeter:Greeter "
          "--print Planet --print @time.timeScale --print @time.deltaTime --print @time.frameCount "
          "--print @time.clock");
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* line :
       {"Greeter:Greeter = {\"type\":\"Greeter\",\"enabled\":true,\"fields\":{\"greeting\":"
        "\"Hello\",\"farewell\":\"Goodbye, Moon \",\"target\":\"Planet/Moon\",\"waveKey\":"
        "\"Space\",\"report\":{\"everyFrames\":60,\"withRotation\":false}}}\n",
        "\"childCount\":1,\"children\":[\"Moon\"],\"components\":[\"Spinner\"]}\n",
        "@time.timeScale = 1.0\n", "@time.deltaTime = 0.05\n", "@time.frameCount = 2\n",
        "@time.clock = 0.1\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
}

// Every type the loader knows is listed and described, so a scene can be
// written from the description alone.
TEST_F(SceneRunnerTest, TypesAndDescriptionsComeFromTheRegistry) {
  const Outcome types = run("--types");
  ASSERT_EQ(types.status, 0) << types.err;
  EXPECT_EQ(types.out.rfind("Component types:\n", 0), 0u) << types.out;
  EXPECT_NE(types.out.find("\n  Greeter\n"), std::string::npos);
  EXPECT_NE(types.out.find("Asset kinds:\n"), std::string::npos);
  EXPECT_NE(types.out.find("\n  curve\n"), std::string::npos);

  const Outcome greeter = run("--describe Greeter");
  EXPECT_EQ(greeter.status, 0) << greeter.err;
  // These are the defaults of the type, not the sample scene's values: the farewell is "Bye " and
  // everyFrames 30, where the scene sets "Goodbye, Moon " and 60.
  EXPECT_EQ(greeter.out,
            "Greeter: a component type\n"
            "Stored fields (name: kind = default, limits):\n"
            "  greeting: string = \"Hello\"\n"
            "  farewell: string = \"Bye \"\n"
            "  target: reference to Node = null\n"
            "  waveKey: key = \"Space\"\n"
            "  report: Report\n"
            "    everyFrames: int = 30\n"
            "    withRotation: bool = false\n"
            "Methods (for \"call\" actions and widget bindings):\n"
            "  wave()\n"
            "Frame callbacks (in frame order): start update\n");
  const Outcome curve = run("--describe curve");
  EXPECT_NE(curve.out.find("curve: an asset kind\n"), std::string::npos) << curve.out;
  EXPECT_NE(curve.out.find("  keys: array of Keyframe = []\n    time: float, finite\n"),
            std::string::npos)
      << curve.out;
  EXPECT_NE(run("--describe Slider").out.find("  setValue(float)\n"), std::string::npos);
  // A holder made from a template is named by its template and its members' kind.
  const Outcome recorder = run("--describe RecordNPlay");
  EXPECT_NE(recorder.out.find("  IKR: ikR\n    P: PerSlot of array of vector3\n      Root: array "
                              "of vector3 = []\n"),
            std::string::npos)
      << recorder.out;

  // Describes each listed name in turn, component types and asset kinds alike, as both are
  // indented by two spaces; the headings are not and are skipped. A type added to the registry is
  // covered here without a change to the test.
  std::istringstream names(types.out);
  std::string line;
  while (std::getline(names, line)) {
    if (line.rfind("  ", 0) != 0) continue;
    const Outcome d = run("--describe " + line.substr(2));
    EXPECT_EQ(d.status, 0) << line << "\n" << d.err;
    EXPECT_NE(d.out.find("Stored fields"), std::string::npos) << line;
  }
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
  // The columns are frame, clock, sample `i` and the target's x, y and z. In frame 5 the take
  // stands at sample 20 and the target is at (0.6, 1.4, 0.5), the value printed for that sample
  // above; frame 10 shows the same for sample 21.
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
  // Followed in three of the cases by the very position edited into the take, which ties the
  // playback to the edit.
  const std::string target = "Targets/RightHand Target.position = ";
  // In the copy case samples 20 and 29 end up with the same position and sample 30 does not, so
  // the copied range takes in 29 and stops before 30. In the sliders case `i` = 25 lies halfway
  // between 20 and 30, in keeping with NTime 0.5.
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
    // A line holding " = " doubles as a request: the part before it is passed to --print, quoted
    // because a path may contain spaces, as in "Targets/RightHand Target". Lines without it, such
    // as "copying position to selection", are expected from the scene's log.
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
  // The dropdown acts two frames after the key, so the nudge reaches the points before they are
  // hidden.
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
  // Takes the text between "PATH = " and the end of that line; 3 is the length of " = ". A reading
  // that was not printed gives "(none)".
  const auto valueOf = [&](const std::string& path) {
    const auto at = r.out.find(path + " = ");
    if (at == std::string::npos) return std::string("(none)");
    const auto from = at + path.size() + 3;
    return r.out.substr(from, r.out.find('\n', from) - from);
  };
  // The expected position is not written out: the rebuilt point's own reading is the reference,
  // the edited take must agree with it, and the point of the old holder must not.
  const std::string nudged = valueOf("Curves/RightHand[1]/point 7.position");
  EXPECT_EQ(valueOf("Hero:RecordNPlay.edited.P.RightHand.7"), nudged) << r.out;
  EXPECT_NE(valueOf("Curves/RightHand[0]/point 7.position"), nudged) << r.out;
  EXPECT_EQ(valueOf("Curves/RightHand[1].active"), "false") << r.out;
}

// Three seconds give three reports, one for each second, and the walk goes forward by 1.4 a
// second, so the expected values are 1.4, 2.8 and 4.2. The other two coordinates are part of the
// fixed text and must stay 0 and 0.93.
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
    // Both fixed parts must fit with something between them, and the subtraction in the next check
    // relies on that length.
    ASSERT_GT(line.size(), start.size() + end.size()) << line;
    ASSERT_EQ(line.substr(line.size() - end.size()), end) << line;
    // stof stops at the first character that cannot belong to a number, here the closing bracket,
    // so the rest of the line needs no cutting.
    const float forward = std::stof(line.substr(start.size()));
    EXPECT_NEAR(forward, 1.4f * static_cast<float>(reports), 1e-4f) << line;
  }
  // Without the count, a run that logged nothing would pass, as the loop would check no line.
  EXPECT_EQ(reports, 3) << r.out;
}

}  // namespace
