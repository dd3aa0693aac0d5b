// Whether an input file is one that a person making test data means.
//
// The text is read line by line, in order, so that the departure told is the
// first in the file: each line's content before the line end that closes it.
#include "checks/strict_input.h"

#include "explain/wording/places.h"
#include "explain/wording/wording.h"

#include "driver/limits.h"

#include <array>
#include <limits>

namespace funnels::explain {

namespace {

// The byte that DOS text files may end with. One is accepted as the last byte of the text and
// nowhere else.
constexpr char ctrl_z = '\x1a';

constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";

// What a link line's numbers are, in the words of a message.
constexpr const char* node_number = "a node number";

// Compares bytes directly, without the locale, so a byte above 0x7f, negative where char is
// signed, is simply no digit.
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// Reads one text once. The counts on the first two lines set the bounds for the link lines, and
// the links into each node add up as lines are read, so a second call of departure() on the same
// object would start from stale counts.
class StrictReader {
public:
  StrictReader(const std::string& name, std::string_view text)
      : name_(name), text_(text), lines_(text) {}

  std::optional<StrictDeparture> departure() {
    const std::size_t z = text_.find(ctrl_z);
    if (z != std::string_view::npos && z + 1 != text_.size())
      return at(z, "ctrl_z_inside",
                "a Ctrl-Z before the end of the text: a clean input has at most one, as its "
                "last byte");
    // Leaves out the closing Ctrl-Z, so that it is not taken for an unended last line. The body is
    // a prefix of the text, so offsets into it are offsets into the text too.
    const std::string_view body = text_.substr(0, z == std::string_view::npos ? text_.size() : z);
    std::size_t line = 0;
    for (std::size_t start = 0; start < body.size(); ++line) {
      const std::size_t stop = std::min(body.find_first_of("\r\n", start), body.size());
      // The content goes before the line end: a line with both a bad number and a lone LF is told
      // for its number, which stands first.
      if (std::optional<StrictDeparture> found = content(line, start, stop))
        return found;
      // Must come before the next test, which reads body[stop].
      if (stop == body.size())
        return at(stop, "no_final_line_end",
                  "the last line has no CR LF after it: a clean input ends every line with CR LF");
      if (body[stop] == '\n')
        return at(stop, "lf_alone",
                  "this line ends with LF alone: a clean input ends every line with CR LF");
      // A CR as the last byte of the body gives a piece of one byte here, and so counts as a CR
      // alone.
      if (body.substr(stop, 2) != "\r\n")
        return at(stop, "cr_alone",
                  "this line ends with CR alone: a clean input ends every line with CR LF");
      start = stop + 2;
    }
    // Here `line` is the number of lines that ended in CR LF. It is 0 for an empty text and for
    // one that holds a Ctrl-Z alone.
    if (line == 0)
      return at(0, "no_node_count", "the file is empty: a clean input gives N on its first line");
    if (line == 1)
      return at(body.size(), "no_pair_count",
                "the text ends after N: a clean input gives M on its second line");
    // The two returns above keep this from wrapping below zero. With M = 3 and four lines, links
    // is 2 and the text is one link short. Too many links never get here, as content() stops at
    // the first line past M.
    const std::size_t links = line - 2;
    if (links < static_cast<std::size_t>(pair_count_))
      return at(body.size(), "too_few_links",
                "the text ends after " + plural(links, "link", "links") +
                    ", fewer than the M = " + std::to_string(pair_count_) + " announced");
    return std::nullopt;
  }

private:
  StrictDeparture at(std::size_t offset, const char* kind, std::string message) const {
    return {kind, name_, lines_.place_of(offset), std::move(message)};
  }

  // The content of line `line` (from 0), bytes `start` to `stop`.
  std::optional<StrictDeparture> content(std::size_t line, std::size_t start, std::size_t stop) {
    const std::string_view bytes = text_.substr(start, stop - start);
    if (line == 0)
      return count(start, bytes, "N", 1, max_nodes, node_count_);
    if (line == 1)
      return count(start, bytes, "M", 0, max_stored_links, pair_count_);
    const std::size_t link = line - 1;
    if (link > static_cast<std::size_t>(pair_count_))
      return at(start, "text_after_links",
                "text after the last link: a clean input ends with its M = " +
                    std::to_string(pair_count_) + " links");
    return link_line(start, bytes, link);
  }

  // The digits at the start of `bytes`, as far as they go.
  static std::size_t digits(std::string_view bytes) {
    std::size_t length = 0;
    while (length < bytes.size() && is_digit(bytes[length]))
      ++length;
    return length;
  }

  // The words for a number out of its range: a node's as a sentence about
  // the node, N's and M's by their range.
  static std::string out_of_range(const std::string& what, const std::string& number,
                                  std::int32_t low, std::int32_t high) {
    // `what` is a std::string, so this compares the characters and not the pointers.
    if (what != node_number)
      return what + " = " + number + ": a clean input has it from " + std::to_string(low) + " to " +
             std::to_string(high);
    // Zero is the only number below 1 that can come here: plain() has refused signs and leading
    // zeros before.
    if (number == "0")
      return "node 0 is no node: the nodes are numbered from 1 to N = " + std::to_string(high);
    return "node " + number + " is beyond N = " + std::to_string(high);
  }

  // A number in plain decimal that fills `bytes` and lies within low..high.
  std::optional<StrictDeparture> plain(std::size_t start, std::string_view bytes,
                                       const std::string& what, std::int32_t low, std::int32_t high,
                                       std::int32_t& value) const {
    // Looked for first, since the digit test below would otherwise quote the mark's first byte as
    // a bad number.
    if (bytes.substr(0, byte_order_mark.size()) == byte_order_mark)
      return at(start, "byte_order_mark",
                "a UTF-8 byte-order mark before " + what +
                    ": a clean input is plain ASCII, without one");
    const std::size_t length = digits(bytes);
    // "0" passes, while "07", "-3" and an empty line do not. What follows the digits is left to
    // the caller: "12x" passes here as 12.
    if (length == 0 || (length > 1 && bytes[0] == '0'))
      return at(start, "not_plain",
                in_quotes(bytes.substr(0, std::max<std::size_t>(1, length))) + " is not " + what +
                    " in plain decimal: a clean input writes it with digits alone, without a sign"
                    " or a leading zero");
    const std::string number(bytes.substr(0, length));
    // More digits than any 32-bit value has are beyond every range, and
    // may be beyond what std::stoll reads.
    constexpr std::size_t most_digits = std::numeric_limits<std::int32_t>::digits10 + 1;
    // Ten digits always fit a long long. A longer number has no leading zero, so it is surely too
    // large, and high + 1 stands in for it; the message still shows the digits as written.
    const long long read = length > most_digits ? high + 1LL : std::stoll(number);
    if (read < low || read > high)
      return at(start, "beyond", out_of_range(what, number, low, high));
    value = static_cast<std::int32_t>(read);
    return std::nullopt;
  }

  std::optional<StrictDeparture> count(std::size_t start, std::string_view bytes, const char* what,
                                       std::int32_t low, std::int32_t high,
                                       std::int32_t& value) const {
    if (std::optional<StrictDeparture> found = plain(start, bytes, what, low, high, value))
      return found;
    const std::size_t length = digits(bytes);
    if (length < bytes.size())
      return at(start + length, "text_after_number",
                in_quotes(bytes.substr(length)) + " after " + what +
                    ": a clean input has the number alone on its line");
    return std::nullopt;
  }

  std::optional<StrictDeparture> link_line(std::size_t start, std::string_view bytes,
                                           std::size_t link) {
    const std::string what = node_number;
    const std::string shape = "link " + std::to_string(link) +
                              ": a clean input has two node numbers with one space between"
                              " them, and nothing else, on each link line";
    std::int32_t from = 0;
    std::int32_t to = 0;
    if (std::optional<StrictDeparture> found = plain(start, bytes, what, 1, node_count_, from))
      return found;
    const std::size_t first = digits(bytes);
    // The size test guards the read of bytes[first + 1]. In "3 5" first is 1 and the second number
    // starts at byte 2; "3  5" and "3 -5" fail here, at the space.
    if (bytes.substr(first, 1) != " " || first + 1 == bytes.size() || !is_digit(bytes[first + 1]))
      return at(start + first, "link_shape", shape);
    const std::string_view rest = bytes.substr(first + 1);
    if (std::optional<StrictDeparture> found =
            plain(start + first + 1, rest, what, 1, node_count_, to))
      return found;
    if (digits(rest) < rest.size())
      return at(start + first + 1 + digits(rest), "link_shape", shape);
    // plain() has kept `to` within 1 to N, and N within max_nodes, so the index stays inside the
    // array.
    int& into = incoming_[static_cast<std::size_t>(to)];
    // A repeated link counts again. The one that passes the limit is told, at its second number.
    if (++into > max_incoming)
      return at(start + first + 1, "too_many_into",
                "link " + std::to_string(link) + " is link " + std::to_string(into) +
                    " into node " + std::to_string(to) + ": a clean input has at most " +
                    std::to_string(max_incoming) + " links into one node");
    return std::nullopt;
  }

  // A reference, so the name must outlive the reader.
  const std::string& name_;
  std::string_view text_;
  Lines lines_;
  std::int32_t node_count_ = 0;
  std::int32_t pair_count_ = 0;
  // Links into each node so far, by node number; entry 0 unused.
  std::array<int, max_nodes + 1> incoming_{};
};

} // namespace

std::optional<StrictDeparture> strict_departure(const std::string& name, std::string_view text) {
  // A new reader for each call, so no counts carry over from one text to the next.
  return StrictReader(name, text).departure();
}

} // namespace funnels::explain
