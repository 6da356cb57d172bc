#include "engine_interface/core/object.hpp"

#include <limits>
#include <vector>

#include "engine_interface/core/lowest_first.hpp"

namespace engine {

namespace {

std::uint64_t nextInstanceId = 1;

// The slot table behind detail::liveGenerations. Generations start at 1 and
// grow by one per object that held the slot.
struct SlotTable {
  std::vector<std::uint32_t> generations;
  detail::LowestFirst<std::uint32_t> free;
};

SlotTable& slots() {
  static SlotTable* table = new SlotTable();  // never destroyed: see liveGenerations
  return *table;
}

std::uint32_t acquireSlot() {
  SlotTable& t = slots();
  if (!t.free.empty()) return t.free.pop();
  t.generations.push_back(1);
  detail::liveGenerations = t.generations.data();
  return static_cast<std::uint32_t>(t.generations.size() - 1);
}

}  // namespace

Object::Object() : id_(nextInstanceId++), slot_(acquireSlot()) {
  generation_ = detail::liveGenerations[slot_];
}

Object::~Object() {
  std::uint32_t& generation = detail::liveGenerations[slot_];
  if (generation == std::numeric_limits<std::uint32_t>::max()) {
    generation = 0;  // retired: no handle holds generation 0 of a live object
    return;
  }
  ++generation;
  slots().free.push(slot_);
}

}  // namespace engine
