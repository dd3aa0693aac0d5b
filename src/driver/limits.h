// Every limit a user of the program can meet, each with the reason for its
// value. A value of the input beyond one of them fails the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace funnels {

// N: nodes are numbered from 1 to max_nodes. The limit is the program's
// published one, and it lets a node number stand in one byte of the incoming
// table.
inline constexpr std::uint16_t max_nodes = 200;

// M: the links announced are counted in 16 bits.
inline constexpr std::int32_t max_pairs = std::numeric_limits<std::uint16_t>::max();

// Links into one node that a row of the incoming table holds. Together with
// max_nodes it fixes the largest table of the program at 40,000 bytes.
inline constexpr std::uint16_t max_incoming = 200;

// The links the store holds in all: every row full. An M above it always
// fails, at the first link into a full row or at the end of the text.
inline constexpr std::int32_t max_stored_links = std::int32_t{max_nodes} * max_incoming;

// Bytes of one number token; the bytes after them are left for the next
// read. A token is gathered in a fixed buffer of this size, and 32 bytes
// hold every 32-bit value in any form the reader takes, with room for
// leading zeros.
inline constexpr std::size_t max_token = 32;

// Characters of a file name that are kept; a longer name is cut. The name
// is stored in the file's fixed state: with its terminating zero, in 80
// bytes.
inline constexpr std::size_t max_file_name = 79;

static_assert(max_nodes <= std::numeric_limits<std::uint8_t>::max(),
              "an incoming entry holds a node number in one byte");
static_assert(max_incoming <= std::numeric_limits<std::uint8_t>::max(),
              "an incoming_count entry holds a row length in one byte");
static_assert(max_stored_links < max_pairs, "an M can announce more links than can be stored");

} // namespace funnels
