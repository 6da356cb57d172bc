// scene-runner: runs scene files headless. See helpText() or README.md.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "apps/scene_runner/options.hpp"
#include "apps/scene_runner/output.hpp"
#include "apps/scene_runner/run.hpp"
#include "engine_interface/files/panel.hpp"

namespace {
// The exit statuses that helpText() documents for callers; a change here needs the same change
// there.
constexpr int kCompleted = 0;
constexpr int kUnexpected = 1;
constexpr int kBadInput = 2;
constexpr int kOutputLost = 3;
}  // namespace

int main(int argc, char** argv) {
  // The specific handlers come before the one for std::exception. UsageError derives from it, so
  // in the other order bad arguments would exit with 1 instead of 2.
  try {
    const runner::RunOptions options =
        runner::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::fputs(runner::helpText().c_str(), stdout);
      return kCompleted;
    }
    // Lost output does not throw: the run completes, and the loss shows only in this status and
    // the notes.
    return runner::runScenes(options).outputLost ? kOutputLost : kCompleted;
  } catch (const runner::UsageError& e) {
    runner::note(std::string(e.what()) + " (see scene-runner --help)");
    return kBadInput;
  } catch (const engine::LoadError& e) {
    runner::note(e.what());
    return kBadInput;
  } catch (const engine::PanelError& e) {
    runner::note(e.what());
    return kBadInput;
  } catch (const std::exception& e) {
    runner::note(std::string("unexpected failure: ") + e.what());
    return kUnexpected;
  }
}
