#pragma once
// The order the quotes are stored in: sources and categories mixed, so the collection opens neither on
// a block of sayings nor on one writer's file.
#include <cstdint>
#include <string>
#include <vector>

namespace quotes {

// A permutation of 0..groups.size()-1: a shuffle drawn from `seed`, then mended so that no three
// neighbours share a group. The same groups and seed always give the same order.
std::vector<int> storedOrder(const std::vector<std::string>& groups, std::uint32_t seed);

}  // namespace quotes
