#include "engine_interface/core/node_pool.hpp"

#include <new>
#include <vector>

#include "engine_interface/core/lowest_first.hpp"

// GCC names AddressSanitizer by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define NODE_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NODE_POOL_ASAN 1
#endif
#endif
#if defined(NODE_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#define NODE_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define NODE_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define NODE_POOL_POISON(p, n) ((void)(p), (void)(n))
#define NODE_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::detail {

namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kBlocksPerChunk = 256;

std::size_t blockBytes(std::size_t size) { return (size + kLine - 1) / kLine * kLine; }

// One pool per block size (in practice one: sizeof(Node)).
struct Pool {
  std::size_t bytes = 0;
  std::vector<void*> chunks;
  char* next = nullptr;  // fresh blocks of the newest chunk, in address order
  char* end = nullptr;
  LowestFirst<void*> free;
};

Pool& poolFor(std::size_t size) {
  static std::vector<Pool>* pools = new std::vector<Pool>();  // never destroyed: nodes may
                                                              // outlive static destruction
  const std::size_t bytes = blockBytes(size);
  for (Pool& p : *pools)
    if (p.bytes == bytes) return p;
  pools->push_back(Pool{bytes, {}, nullptr, nullptr, {}});
  return pools->back();
}

}  // namespace

void* allocateNodeBlock(std::size_t size) {
  Pool& pool = poolFor(size);
  void* block = nullptr;
  if (!pool.free.empty()) {
    block = pool.free.pop();
  } else {
    if (pool.next == pool.end) {
      const std::size_t chunkBytes = pool.bytes * kBlocksPerChunk;
      pool.chunks.reserve(pool.chunks.size() + 1);
      char* chunk = static_cast<char*>(::operator new (chunkBytes, std::align_val_t{kLine}));
      pool.chunks.push_back(chunk);
      pool.next = chunk;
      pool.end = chunk + chunkBytes;
      NODE_POOL_POISON(chunk, chunkBytes);
    }
    block = pool.next;
    pool.next += pool.bytes;
  }
  NODE_POOL_UNPOISON(block, pool.bytes);
  return block;
}

void freeNodeBlock(void* block, std::size_t size) noexcept {
  if (!block) return;
  Pool& pool = poolFor(size);
  NODE_POOL_POISON(block, pool.bytes);
  try {
    pool.free.push(block);
  } catch (...) {
    // Out of memory for the free list: the block stays unused, nothing breaks.
  }
}

}  // namespace engine::detail
