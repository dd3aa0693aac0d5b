// A set of node numbers 1 to max_nodes, one bit a node, in 64-bit words.
// Node v has bit v, so that no operation subtracts the 1 that node numbers
// start from; bit 0 is never set.
#pragma once

#include "driver/limits.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace funnels {

class NodeSet {
public:
  static constexpr std::size_t word_bits = 64;
  static constexpr std::size_t word_count = (max_nodes + 1 + word_bits - 1) / word_bits;

  void insert(std::uint16_t node) { words_[word_of(node)] |= bit_of(node); }
  void erase(std::uint16_t node) { words_[word_of(node)] &= ~bit_of(node); }
  bool contains(std::uint16_t node) const { return (words_[word_of(node)] & bit_of(node)) != 0; }

  bool operator==(const NodeSet&) const = default;

  // True when some node is in both sets.
  bool meets(const NodeSet& other) const {
    std::uint64_t common = 0;
    for (std::size_t w = 0; w < word_count; ++w)
      common |= words_[w] & other.words_[w];
    return common != 0;
  }

  // True when every node of this set is in `other` too.
  bool subset_of(const NodeSet& other) const {
    std::uint64_t outside = 0;
    for (std::size_t w = 0; w < word_count; ++w)
      outside |= words_[w] & ~other.words_[w];
    return outside == 0;
  }

  // The nodes of this set that are not in `other`.
  NodeSet without(const NodeSet& other) const {
    NodeSet rest;
    for (std::size_t w = 0; w < word_count; ++w)
      rest.words_[w] = words_[w] & ~other.words_[w];
    return rest;
  }

  // Calls visit(node) for every node of the set in ascending order, until a
  // call returns false; false then, true otherwise.
  template <typename Visit> bool all_of(Visit visit) const {
    for (std::size_t w = 0; w < word_count; ++w) {
      for (std::uint64_t word = words_[w]; word != 0; word &= word - 1) {
        const auto bit = static_cast<std::size_t>(std::countr_zero(word));
        if (!visit(static_cast<std::uint16_t>(w * word_bits + bit)))
          return false;
      }
    }
    return true;
  }

private:
  static constexpr std::size_t word_of(std::uint16_t node) {
    assert(node >= 1 && node <= max_nodes && "node number outside 1..max_nodes");
    return node / word_bits;
  }
  static constexpr std::uint64_t bit_of(std::uint16_t node) {
    return std::uint64_t{1} << (node % word_bits);
  }

  std::array<std::uint64_t, word_count> words_{};
};

static_assert(NodeSet::word_count * NodeSet::word_bits > max_nodes,
              "a node set has a bit for every node number");

} // namespace funnels
