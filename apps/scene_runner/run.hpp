// One headless run of a build list, from loading to the final prints.
#pragma once

#include "apps/scene_runner/options.hpp"

namespace runner {

// Loads the build list, runs it and prints what was asked. Throws
// engine::LoadError, engine::PanelError or UsageError for bad input.
void runScenes(const RunOptions& options);

}  // namespace runner
