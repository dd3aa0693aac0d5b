// The capacities of the graph store, each with the reason for its value.
#pragma once

#include <cstdint>
#include <limits>

namespace funnels {

// Nodes are numbered from 1 to max_nodes. The limit is the program's published
// one, and it lets a node number stand in one byte of the incoming table.
inline constexpr std::uint16_t max_nodes = 200;

// Links into one node that a row of the incoming table holds. Together with
// max_nodes it fixes the largest table of the program at 40,000 bytes.
inline constexpr std::uint16_t max_incoming = 200;

static_assert(max_nodes <= std::numeric_limits<std::uint8_t>::max(),
              "an incoming entry holds a node number in one byte");
static_assert(max_incoming <= std::numeric_limits<std::uint8_t>::max(),
              "an incoming_count entry holds a row length in one byte");

} // namespace funnels
