// Inputs that once crashed scene-runner, kept under fuzz/regressions/: each
// must now load and run, or be refused with exit status 2 and a message naming
// its file; never a crash or a sanitizer report.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> regressionFiles(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry :
       fs::directory_iterator(fs::path(SOURCE_DIR) / "fuzz/regressions" / folder))
    files.push_back("fuzz/regressions/" + folder + "/" + entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Runs scene-runner in the source folder; `file` is the regression input.
void expectCleanOutcome(const std::string& args, const std::string& file) {
  const fs::path err =
      fs::temp_directory_path() / ("fuzz_regression_" + std::to_string(::getpid()));
  const std::string command = "cd " SOURCE_DIR " && " SCENE_RUNNER
                              " --frames 5 --settings memory " +
                              args + " >/dev/null 2>" + err.string();
  const int raw = std::system(command.c_str());
  std::ifstream in(err);
  std::ostringstream text;
  text << in.rdbuf();
  fs::remove(err);
  ASSERT_TRUE(WIFEXITED(raw)) << file << ": " << text.str();
  const int status = WEXITSTATUS(raw);
  EXPECT_TRUE(status == 0 || status == 2) << file << " exited " << status << ": " << text.str();
  if (status == 2) {
    EXPECT_NE(text.str().find(file + ": "), std::string::npos) << text.str();
  }
}

TEST(FuzzRegressionTest, SceneFilesLoadOrAreRefusedCleanly) {
  const auto files = regressionFiles("scene");
  EXPECT_FALSE(files.empty());
  for (const std::string& file : files) expectCleanOutcome(file, file);
}

TEST(FuzzRegressionTest, InputScriptsRunOrAreRefusedCleanly) {
  const auto files = regressionFiles("input_script");
  EXPECT_FALSE(files.empty());
  for (const std::string& file : files)
    expectCleanOutcome("--input " + file + " scenes/hello/hello.json", file);
}

}  // namespace
