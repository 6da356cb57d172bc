/*
 * Finds entries by binary search on id and counts members apart from entries, since holes stay in
 * the vector. Operations that shift or drop entries bump layout_; appending, refilling a hole and
 * erasing leave indexes alone, so a running walk keeps its place.
 */
#include "engine_interface/core/ordered_components.hpp"

namespace engine {

namespace {
// Below this many holes a sweep costs more than walking past them.
constexpr std::size_t kHolesKept = 16;
}  // namespace

std::vector<OrderedComponents::Entry>::iterator OrderedComponents::find(std::uint64_t id) {
  return std::lower_bound(entries_.begin(), entries_.end(), id,
                          [](const Entry& e, std::uint64_t v) { return e.id < v; });
}

std::vector<OrderedComponents::Entry>::const_iterator OrderedComponents::find(
    std::uint64_t id) const {
  return std::lower_bound(entries_.begin(), entries_.end(), id,
                          [](const Entry& e, std::uint64_t v) { return e.id < v; });
}

bool OrderedComponents::insert(Component& c) {
  const std::uint64_t id = c.instanceId();
  // New components come last: the common case appends without a search.
  if (entries_.empty() || entries_.back().id < id) {
    // No layout_ bump: a running walk rereads the size and reaches this entry by index.
    entries_.push_back({id, &c});
    ++members_;
    return true;
  }
  const auto at = find(id);
  if (at != entries_.end() && at->id == id) {
    if (at->component) return false;
    at->component = &c;
    ++members_;
    return true;
  }
  entries_.insert(at, {id, &c});
  ++members_;
  ++layout_;
  return true;
}

void OrderedComponents::erase(const Component& c) {
  const auto at = find(c.instanceId());
  // The search may land on a higher id or a hole; counting a hole again would make members_ too
  // low.
  if (at == entries_.end() || at->id != c.instanceId() || !at->component) return;
  at->component = nullptr;
  --members_;
  sweepIfSparse();
}

bool OrderedComponents::contains(const Component& c) const {
  const auto at = find(c.instanceId());
  return at != entries_.end() && at->id == c.instanceId() && at->component;
}

void OrderedComponents::clear() {
  entries_.clear();
  members_ = 0;
  ++layout_;
}

std::vector<Component*> OrderedComponents::members() const {
  std::vector<Component*> out;
  out.reserve(members_);
  for (const Entry& e : entries_)
    if (e.component) out.push_back(e.component);
  return out;
}

void OrderedComponents::sweepIfSparse() {
  const std::size_t holes = entries_.size() - members_;
  // With 40 entries, 20 holes stay because 20 members match them; one more erase gives 21 against
  // 19 and sweeps. During a walk this returns, and forEach calls it again when the outermost walk
  // ends.
  if (walking_ > 0 || holes <= kHolesKept || holes <= members_) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.component; });
  ++layout_;
}

}  // namespace engine
