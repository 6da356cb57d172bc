// One headless run of a build list, from loading to the final prints.
#pragma once

#include "apps/scene_runner/options.hpp"

namespace runner {

struct RunOutcome {
  // A watch row, analytics event, settings save or the saved scene could not
  // be written; each was noted on standard error naming its file.
  bool outputLost = false;
};

// Loads the build list, runs it and prints what was asked. Throws
// engine::LoadError, engine::PanelError or UsageError for bad input.
RunOutcome runScenes(const RunOptions& options);

}  // namespace runner
