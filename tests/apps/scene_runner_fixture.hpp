// Runs the scene-runner binary in the source folder and collects its exit
// status and both output streams; files for a run go in a folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/file_text.hpp"

namespace testing_runner {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

using test_support::readFile;

class SceneRunnerTest : public ::testing::Test {
 protected:
  SceneRunnerTest()
      : dir(fs::temp_directory_path() / ("scene_runner_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~SceneRunnerTest() override { fs::remove_all(dir); }

  // Runs scene-runner with `args` (shell words), in the source folder.
  Outcome run(const std::string& args, const std::string& environment = "") {
    const std::string command = "cd " SOURCE_DIR " && " + environment + " " SCENE_RUNNER " " +
                                args + " >" + (dir / "out").string() + " 2>" +
                                (dir / "err").string();
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir / "out"), readFile(dir / "err")};
  }
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  fs::path dir;
};

}  // namespace testing_runner
