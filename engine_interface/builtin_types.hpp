// Registers the engine's own component types and asset kinds, so scene files
// can name them. Call once before reading scene files.
#pragma once

namespace engine {

void registerBuiltinTypes();

}  // namespace engine
