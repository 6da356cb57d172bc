// The free list behind object slots and node blocks.
#include "engine_interface/core/lowest_first.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace engine::detail {
namespace {

std::vector<int> popAll(LowestFirst<int>& list) {
  std::vector<int> out;
  while (!list.empty()) out.push_back(list.pop());
  return out;
}

TEST(LowestFirstTest, ABulkOfFreesComesBackLowestFirst) {
  std::vector<int> freed(1000);
  std::iota(freed.begin(), freed.end(), 0);
  std::shuffle(freed.begin(), freed.end(), std::mt19937(7));
  LowestFirst<int> list;
  for (int e : freed) list.push(e);
  const std::vector<int> popped = popAll(list);
  EXPECT_TRUE(std::is_sorted(popped.begin(), popped.end()));
  EXPECT_EQ(popped.size(), 1000u);
}

TEST(LowestFirstTest, AFewFreesAfterABulkAreReusedLastFreedFirst) {
  LowestFirst<int> list;
  for (int e = 999; e >= 100; --e) list.push(e);
  EXPECT_EQ(list.pop(), 100);  // sorted on the first take
  list.push(7);
  list.push(3);
  EXPECT_EQ(list.pop(), 3);
  EXPECT_EQ(list.pop(), 7);
  EXPECT_EQ(list.pop(), 101);
  // A second bulk, larger than what is left sorted, is sorted with it.
  for (int e = 2000; e < 4000; ++e) list.push(e % 2 ? e : 5000 - e);
  list.push(50);
  const std::vector<int> popped = popAll(list);
  EXPECT_TRUE(std::is_sorted(popped.begin(), popped.end()));
  EXPECT_EQ(popped.front(), 50);
  EXPECT_EQ(popped.size(), 898u + 2001u);
}

}  // namespace
}  // namespace engine::detail
