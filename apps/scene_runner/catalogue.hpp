// --types and --describe: what a scene file may name, from the registry the
// loader uses.
#pragma once

#include <string>
#include <string_view>

#include "apps/scene_runner/options.hpp"

namespace runner {

// Every registered component type and asset kind, one a line.
std::string typeList();
// A component type's or asset kind's stored fields with their kinds, defaults
// and limits, and a component type's methods and frame callbacks. Throws
// UsageError for a name that is neither.
std::string describeType(std::string_view name);

// Registers every type and prints what `o` asks for (--types or --describe).
void tellAbout(const RunOptions& o);

}  // namespace runner
