// The limits every JSON reader shares: one nesting depth, refused with the file
// and the line and column before any parser or recursive walk sees the text;
// values just within it are read (and echoed in messages) without trouble.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine_interface/core/json_text.hpp"
#include "engine_interface/core/settings.hpp"
#include "engine_interface/files/input_script.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "support/engine_fixture.hpp"
#include "support/load_error.hpp"
#include "support/scene_test_types.hpp"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

std::string nested(int depth, const std::string& inside = "") {
  return std::string(static_cast<std::size_t>(depth), '[') + inside +
         std::string(static_cast<std::size_t>(depth), ']');
}

class JsonLimitsTest : public EngineFixture {
 protected:
  JsonLimitsTest()
      : dir(fs::temp_directory_path() / ("json_limits_" + std::to_string(::getpid()))) {
    registerSceneTestTypes();
    fs::create_directories(dir);
  }
  ~JsonLimitsTest() override { fs::remove_all(dir); }

  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }

  // Each reader's complaint about `text` in a file named "deep.json": its
  // LoadError, or for settings the one warning.
  struct Reader {
    const char* name;
    std::function<std::string(const std::string& text)> complaint;
  };
  std::vector<Reader> readers() {
    const auto refusal = [](auto&& read) -> std::string {
      try {
        read();
      } catch (const LoadError& e) {
        return e.what();
      }
      return "(read)";
    };
    return {
        {"scene file",
         [=](const std::string& text) { return refusal([&] { readScene(text, "deep.json"); }); }},
        {"build list",
         [=, this](const std::string& text) {
           return refusal([&] { loadBuildList({write("deep.json", text)}); });
         }},
        {"input script",
         [=](const std::string& text) {
           return refusal([&] { InputScript::read(text, "deep.json"); });
         }},
        {"settings",
         [this](const std::string& text) {
           std::vector<std::string> warnings;
           Settings::inFile(write("deep.json", text),
                            [&](const std::string& m) { warnings.push_back(m); });
           return warnings.size() == 1 ? warnings[0] : "(" + std::to_string(warnings.size()) + ")";
         }},
    };
  }

  fs::path dir;
};

TEST_F(JsonLimitsTest, EveryReaderRefusesNestingPastTheLimitWithItsLineAndColumn) {
  const std::string tooDeep = "\n  " + nested(kMaxJsonDepth + 1);
  const std::string place = "at line 2, column " + std::to_string(kMaxJsonDepth + 3) +
                            ": arrays and objects nest deeper than 2048 levels";
  for (const Reader& r : readers()) {
    const std::string message = r.complaint(tooDeep);
    EXPECT_NE(message.find("deep.json"), std::string::npos) << r.name << ": " << message;
    EXPECT_NE(message.find(place), std::string::npos) << r.name << ": " << message;
  }
}

TEST_F(JsonLimitsTest, NestingAtTheLimitAndBracketsInStringsAreParsed) {
  const std::string brackets = std::string(5000, '[') + "\"{{";
  const std::string inString = "\"" + std::string(5000, '[') + "\\\"{{\"";
  struct Case {
    std::string text;
    int arrays;      // levels of arrays, the innermost included when empty
    Json innermost;  // the value at the bottom
  };
  const std::vector<Case> cases{
      {nested(kMaxJsonDepth), kMaxJsonDepth, Json::array()},
      {nested(kMaxJsonDepth - 1, inString), kMaxJsonDepth - 1, brackets},
  };
  for (const Case& c : cases) {
    const Json value = parseJson(c.text, "deep.json");
    const Json* inner = &value;
    int arrays = 0;
    while (inner->is_array()) {
      ++arrays;
      if (inner->empty()) break;
      inner = &inner->front();
    }
    EXPECT_EQ(arrays, c.arrays);
    EXPECT_EQ(*inner, c.innermost);
    // The other readers take the same text as far as its nesting goes: what
    // they refuse is its shape, quoted short.
    for (const Reader& r : readers()) {
      const std::string message = r.complaint(c.text);
      EXPECT_EQ(message.find("nest deeper"), std::string::npos) << r.name << ": " << message;
      EXPECT_LT(message.size(), 300u) << r.name;
    }
  }
  // Settings read on past such a value to the entry after it.
  std::vector<std::string> warnings;
  const Settings settings =
      Settings::inFile(write("settings.json", R"({"deep": )" + nested(kMaxJsonDepth - 1, inString) +
                                                  R"(, "level": 3})"),
                       [&](const std::string& m) { warnings.push_back(m); });
  EXPECT_EQ(settings.getInt("level", 0), 3);
  EXPECT_EQ(warnings.size(), 1u);  // the deep entry, which holds no setting
}

TEST_F(JsonLimitsTest, ValuesNestedToTheLimitAreRefusedWhereTheyStandAndQuotedShort) {
  const std::string deepValue = nested(kMaxJsonDepth - 8, "\"" + std::string(10000, 'x') + "\"");
  const std::string scene =
      R"({"nodes": [{"name": "R", "components": [{"type": "Recorder", "fields": {"label": )" +
      deepValue + "}}]}]}";
  try {
    readScene(scene, "deep.json");
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(withoutPlace(e.what()),
              "deep.json: at /nodes/0/components/0/fields/label: expected a string, got an array");
  }

  // A set action keeps its value until it is due, then writes it through the panel.
  startScene([](Scene& s) { s.createNode("R").addComponent<Recorder>(); });
  InputScript script = InputScript::read(
      R"([{"frame": 1, "action": "set", "path": "R:Recorder.label", "value": )" + deepValue + "}]",
      "deep.json");
  auto& player = engine.system<InputScriptPlayer>();
  player.play(script);
  step();
  EXPECT_THROW(player.rethrowFailure(), LoadError);

  // Settings drop the entry and echo the start of its value.
  std::vector<std::string> warnings;
  const Settings settings =
      Settings::inFile(write("settings.json", R"({"level": 3, "deep": )" + deepValue + "}"),
                       [&](const std::string& m) { warnings.push_back(m); });
  EXPECT_EQ(settings.getInt("level", 0), 3);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'deep' ([[[[[[[["), std::string::npos) << warnings[0];
  EXPECT_LT(warnings[0].size(), 300u + (dir / "settings.json").string().size());
}

}  // namespace
}  // namespace engine::testing
