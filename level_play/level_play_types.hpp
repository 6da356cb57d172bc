// Registers every component type of the game, so scene files can name them.
#pragma once

namespace level_play {

void registerLevelPlayTypes();

}  // namespace level_play
