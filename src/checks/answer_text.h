// An answer as the checks read it: its first bytes kept, the rest read in
// bounded memory, and the reading stopped once the verdict is known, so
// that an output of a gigabyte is checked in a few megabytes.
#pragma once

#include "explain/wording/places.h"

#include "driver/limits.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace funnels::explain {

// How a judging system's own comparison reads an answer's layout. The check
// follows it, so that the same nodes written otherwise are right or wrong as
// that system's default comparison counts them.
struct LayoutRule {
  // Only the bytes funnels writes are right.
  bool exact = false;
  // Vertical tab and form feed are blanks, as C's isspace has them;
  // testlib's blanks are space, tab, CR and LF alone.
  bool vertical_blanks = true;
  // The nodes must stand on the first line: an output compared line by
  // line, as CMS's white diff does, where a line end before or between the
  // nodes leaves a line that differs.
  bool one_line = false;
  // A UTF-8 byte-order mark at the start is skipped, as testlib skips it.
  bool skips_byte_order_mark = false;
  // A Ctrl-Z as the last byte ends the text, as DOS text may end.
  bool dos_end = false;
};

// The most tokens of an answer that are read: more than twice the nodes of
// the largest graph, so that every node listed wrongly is told; past them
// the answer is no list of nodes, and its departures are not told one by
// one, which keeps the check of a runaway output short.
inline constexpr std::size_t most_answer_tokens = 2 * std::size_t{max_nodes} + 100;

// The most bytes of an answer kept as they are: a thousand times the
// longest result funnels writes, so that any answer with its blanks kept
// within reason is checked whole. Past them only blanks are read, and
// counted, which keeps the memory of a runaway output bounded.
inline constexpr std::size_t most_kept_bytes = std::size_t{1} << 20;

inline constexpr char dos_text_end = '\x1a';

// Whether the byte separates tokens under the rule.
bool is_answer_blank(char ch, const LayoutRule& rule);

struct AnswerText {
  // The first bytes as they are: all of them when there are at most
  // most_kept_bytes, and always the whole of any token read.
  std::string head;
  // The bytes read; all of the answer's when `whole`.
  std::uint64_t size = 0;
  // False when the reading stopped before the end, once the verdict was
  // known: at the first byte past the head that is no blank, or past
  // most_answer_tokens tokens.
  bool whole = true;
  // The first byte past the head that is no blank, where the reading
  // stopped.
  std::optional<Place> text_past_head;
  // The first line end past the head: its place and its bytes, CR LF, LF or
  // CR.
  std::optional<Place> line_end_past_head;
  std::string line_end_bytes;
  // The place after the last byte read.
  Place end{0, 1, 1};
  // A Ctrl-Z as the last byte of the whole answer, where the rule lets it
  // end the text: its place.
  std::optional<Place> final_ctrl_z;

  // Whether the head is all that was read.
  bool head_is_all() const { return size == head.size(); }
};

// Reads an answer piece by piece, as it comes.
class AnswerReader {
public:
  explicit AnswerReader(const LayoutRule& rule) : rule_(rule) {}

  // Takes the next bytes; false once the check has all it needs.
  bool take(std::string_view bytes);
  AnswerText finish();

private:
  bool take_past_head(std::string_view bytes);
  bool take_one_past_head(char ch);
  void take_blanks(std::string_view blanks);
  void end_pending_line(char next);
  void advance(char ch);

  LayoutRule rule_;
  AnswerText text_;
  std::size_t tokens_ = 0;
  bool in_token_ = false;
  // A CR whose line end waits on the next byte: CR LF ends its line at the
  // LF.
  bool pending_cr_ = false;
  // A Ctrl-Z past the head, which is text unless it is the last byte.
  std::optional<Place> pending_ctrl_z_;
  // The last byte taken and its place.
  char last_ = '\0';
  Place last_place_{0, 1, 1};
};

// An answer already in memory, read as a file would be.
AnswerText answer_text(std::string_view bytes, const LayoutRule& rule);

// The answer in a file; none when it cannot be opened or read, with the
// host's words in `error`.
std::optional<AnswerText> read_answer_file(const std::string& path, const LayoutRule& rule,
                                           std::string& error);

// The answer on a stream, to its end or until the check has all it needs.
AnswerText read_answer_stream(std::istream& in, const LayoutRule& rule);

} // namespace funnels::explain
