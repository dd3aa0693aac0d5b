// The findings of the explain tool: every kind in one table, with its name in
// the JSON and its severity, and a finding's place, notes and fix.
#pragma once

#include "explain/wording/places.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funnels::explain {

enum class Severity : std::uint8_t { error, warning };

enum class Kind : std::uint8_t {
  cannot_open,
  read_error,
  byte_order_mark,
  utf16,
  malformed_number,
  beyond_limits,
  too_few_links,
  endless_input,
  lf_line_ends,
  ignored_numbers,
  link_across_lines,
  text_after_ctrl_z,
  text_after_links,
  link_above_n,
  token_cut,
  utf16_without_mark,
  no_links,
  result_not_writable,
  result_unreadable,
  stale_result,
};

struct KindInfo {
  Kind kind;
  const char* name;
  Severity severity;
};

// Every kind, in the order of the enumeration; the manual lists the same.
inline constexpr std::array<KindInfo, 20> kinds = {{
    {Kind::cannot_open, "cannot_open", Severity::error},
    {Kind::read_error, "read_error", Severity::error},
    {Kind::byte_order_mark, "byte_order_mark", Severity::error},
    {Kind::utf16, "utf16", Severity::error},
    {Kind::malformed_number, "malformed_number", Severity::error},
    {Kind::beyond_limits, "beyond_limits", Severity::error},
    {Kind::too_few_links, "too_few_links", Severity::error},
    {Kind::endless_input, "endless_input", Severity::error},
    {Kind::lf_line_ends, "lf_line_ends", Severity::warning},
    {Kind::ignored_numbers, "ignored_numbers", Severity::warning},
    {Kind::link_across_lines, "link_across_lines", Severity::warning},
    {Kind::text_after_ctrl_z, "text_after_ctrl_z", Severity::warning},
    {Kind::text_after_links, "text_after_links", Severity::warning},
    {Kind::link_above_n, "link_above_n", Severity::warning},
    {Kind::token_cut, "token_cut", Severity::warning},
    {Kind::utf16_without_mark, "utf16_without_mark", Severity::warning},
    {Kind::no_links, "no_links", Severity::warning},
    {Kind::result_not_writable, "result_not_writable", Severity::warning},
    {Kind::result_unreadable, "result_unreadable", Severity::warning},
    {Kind::stale_result, "stale_result", Severity::warning},
}};

constexpr const KindInfo& info(Kind kind) { return kinds[static_cast<std::size_t>(kind)]; }

constexpr bool kinds_in_order() {
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (static_cast<std::size_t>(kinds[i].kind) != i)
      return false;
  }
  return true;
}
static_assert(kinds_in_order(), "the table of kinds is indexed by the kind");

// One edit of the input's bytes: `length` bytes at `offset` replaced by
// `replacement`.
struct Edit {
  TextIndex offset;
  TextIndex length;
  std::string replacement;
};

// The shells a fix's command is written for.
enum class Shell : std::uint8_t { posix, powershell };

// A command that makes a fix's edits on the file, for one shell: a whole
// line to paste, with nothing after it.
struct Command {
  Shell shell;
  std::string line;
};

// A fix: the words that tell it, and the edits they stand for, which give a
// file that the program reads without a failure and that keeps every number
// of this one that the edits do not touch (but those of a comment, which it
// skips before and after). The commands do what the edits do, on this file;
// there are none where no command is known to.
struct Fix {
  std::string words;
  std::vector<Edit> edits;
  std::vector<Command> commands = {};
};

// A place elsewhere that tells the cause of a finding.
struct Note {
  Place place;
  std::string message;
};

// A failure or a warning, and where it stands. The place is missing when it
// is about no byte of the file (it cannot be opened, say). `file` is the file
// it is about: the input, or the result file.
struct Finding {
  Kind kind;
  std::string file;
  std::optional<Place> place;
  std::string message;
  std::vector<Note> notes = {};
  std::optional<Fix> fix = {};
  // What the user must decide where no edit is safe.
  std::optional<std::string> decide = {};
};

// The bytes with the edits made, which stand in the order of the text and
// do not overlap.
std::string applied(std::string_view text, const std::vector<Edit>& edits);

} // namespace funnels::explain
