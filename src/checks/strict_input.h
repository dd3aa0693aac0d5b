// Whether an input file is one that a person making test data means, and
// not merely one that funnels reads: CR LF after every line, N from 1 to
// max_nodes, M within the links the store holds, exactly M link lines of two
// node numbers in plain decimal with one space between, at most max_incoming
// links into one node, and nothing else but a single final Ctrl-Z.
#pragma once

#include "explain/wording/places.h"

#include "driver/limits.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace funnels::explain {

// The digits of a number in plain decimal.
constexpr std::size_t decimal_digits(std::uint32_t value) {
  return value < 10 ? 1 : 1 + decimal_digits(value / 10);
}

// The longest clean input: N and M on their lines, then every link that the
// store holds, each two of the largest node number with a space between;
// every line ends with CR LF.
inline constexpr std::size_t longest_clean_input = [] {
  constexpr std::size_t line_end = sizeof "\r\n" - 1;
  constexpr std::size_t node = decimal_digits(max_nodes);
  return node + line_end + decimal_digits(max_stored_links) + line_end +
         std::size_t{max_stored_links} * (node + sizeof " " - 1 + node + line_end);
}();

// Where a text departs from a clean input first, and how. Its kinds are
// the check's own: a file that funnels reads without a word can still
// depart.
struct StrictDeparture {
  std::string kind;
  std::string file;
  Place place;
  std::string message;
};

// The first place where the text departs from a clean input, as a failure
// of the file `name`; none when it is clean.
std::optional<StrictDeparture> strict_departure(const std::string& name, std::string_view text);

} // namespace funnels::explain
