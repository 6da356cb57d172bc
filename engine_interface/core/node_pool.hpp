// Storage of scene nodes: blocks of one size carved in address order from
// large chunks and reused lowest address first after a bulk of frees, so nodes
// created together lie side by side and a walk over them streams through
// memory instead of hopping between blocks scattered among their components.
#pragma once

#include <cstddef>

namespace engine::detail {

// Blocks of `size` bytes, aligned to a cache line. Chunks are kept for the
// life of the process; freed blocks are handed out again.
void* allocateNodeBlock(std::size_t size);
void freeNodeBlock(void* block, std::size_t size) noexcept;

}  // namespace engine::detail
