// A result file that another program wrote, checked against what funnels
// writes for the same input.
//
// The answer is read as tokens between blanks, as a judge that compares
// tokens reads it, under the layout rule of the judging system that calls
// the check. Its nodes are checked first: each token a node number as
// the writer writes one, each node in the graph, listed once, in ascending
// order, and a funnel node; each funnel node listed. Only when the nodes are
// right do the blanks and line ends between them count, compared gap by gap
// with the single spaces and the CR LF the writer puts there.
#include "checks/answer_check.h"

#include "explain/report/certificate_text.h"
#include "explain/report/json_fields.h"
#include "explain/report/text_report.h"
#include "explain/wording/wording.h"

#include "driver/limits.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <iterator>
#include <sstream>
#include <utility>

namespace funnels::explain {

namespace {

using json = nlohmann::ordered_json;

// The longest answer shown whole in the words: longer than any result
// funnels writes, so that a right-length answer always shows.
constexpr std::size_t longest_shown = 1000;

// The digits of the largest node number; a longer number is beyond every
// graph, whatever its value.
constexpr std::size_t node_digits = 3;
static_assert(max_nodes < 1000, "a node number has at most three digits");

// The most bytes a message quotes of a token or a run of blanks; a longer
// one is cut, or told by its length, so that a runaway line of a million
// bytes makes a short message.
constexpr std::size_t most_quoted = 32;

bool is_line_end(char ch) { return ch == '\r' || ch == '\n'; }

constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";

// The kind of an answer of blanks alone where funnels writes nothing.
constexpr const char* blanks_alone = "blanks_without_result";

// Blanks between tokens as a message shows them.
std::string shown_blanks(std::string_view blanks) {
  if (blanks.size() > most_quoted)
    return plural(blanks.size(), "blank", "blanks");
  return in_quotes(blanks);
}

// A token as a message shows it: in quotes, cut after most_quoted bytes.
std::string shown_token(std::string_view token) {
  if (token.size() <= most_quoted)
    return in_quotes(token);
  return in_quotes(token.substr(0, most_quoted)) + "... (" + plural(token.size(), "byte", "bytes") +
         ")";
}

struct AnswerToken {
  std::size_t start;
  std::size_t end;
};

// The tokens of the answer from `at`, up to most_answer_tokens and one
// more, which tells that the answer goes on.
std::vector<AnswerToken> answer_tokens(std::string_view bytes, std::size_t at,
                                       const LayoutRule& rule) {
  std::vector<AnswerToken> tokens;
  while (at < bytes.size() && tokens.size() <= most_answer_tokens) {
    if (is_answer_blank(bytes[at], rule)) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < bytes.size() && !is_answer_blank(bytes[at], rule))
      ++at;
    tokens.push_back({start, at});
  }
  return tokens;
}

// A number as the writer writes one: decimal digits without a sign, and
// without a leading zero unless it is 0 itself.
bool is_plain_number(std::string_view token) {
  if (token.empty() ||
      !std::all_of(token.begin(), token.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return false;
  return token.size() == 1 || token.front() != '0';
}

// The bytes at the start in which UTF-16 is looked for: a few characters,
// as two bytes each.
constexpr std::size_t utf16_sample = 32;

// ASCII text in UTF-16: a NUL in every second byte, beside a byte that is
// no NUL, in the order of the byte order (`nul` 1 for little-endian, 0 for
// big-endian).
bool is_utf16_ascii(std::string_view sample, std::size_t nul) {
  for (std::size_t i = 0; i + 1 < sample.size(); i += 2) {
    const char low = sample[i + 1 - nul];
    if (sample[i + nul] != '\0' || low == '\0' || static_cast<unsigned char>(low) > 127)
      return false;
  }
  return true;
}

// PowerShell 5 writes text redirected with > as UTF-16, little-endian, with
// a byte-order mark; without the mark, ASCII digits in UTF-16 show as a NUL
// byte beside each. A NUL elsewhere is a NUL byte, as a C program writes at
// its string's end, and no UTF-16.
bool looks_like_utf16(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xff\xfe" || bytes.substr(0, 2) == "\xfe\xff")
    return true;
  const std::string_view sample = bytes.substr(0, utf16_sample);
  // Two characters at least, so that one digit beside its string's end is no UTF-16.
  if (sample.size() < 4)
    return false;
  return is_utf16_ascii(sample, 1) || is_utf16_ascii(sample, 0);
}

// The verdict on a node of the report's graph.
const Verdict& verdict_of(const Report& report, int node) {
  return report.verdicts[static_cast<std::size_t>(node) - 1];
}

std::string verdict_reason(const Verdict& verdict) {
  switch (verdict.kind) {
  case VerdictKind::funnel:
    return "every node reaches it, and without it the graph has no cycle";
  case VerdictKind::unreached:
    return "node " + std::to_string(verdict.unreached_from) + " has no path to it";
  case VerdictKind::cycle:
    return "the cycle " + cycle_text(verdict.cycle) + " avoids it";
  }
  return "";
}

// The answer's size in words: "at least" when the reading stopped early.
std::string size_text(const AnswerText& text) {
  return std::string(text.whole ? "" : "at least ") + plural(text.size, "byte", "bytes");
}

// Finds the departures of one answer, in the order they are met.
class Checker {
public:
  Checker(const Report& report, const AnswerCheck& check)
      : report_(report), text_(check.text), rule_(check.rule), lines_(check.text.head) {
    std::string_view head = text_.head;
    if (text_.final_ctrl_z && text_.head_is_all())
      head.remove_suffix(1);
    bytes_ = head;
    end_ = text_.size - (text_.final_ctrl_z ? 1 : 0);
    if (rule_.skips_byte_order_mark && bytes_.substr(0, byte_order_mark.size()) == byte_order_mark)
      from_ = byte_order_mark.size();
    tokens_ = answer_tokens(bytes_, from_, rule_);
    if (tokens_.size() > most_answer_tokens) {
      beyond_ = tokens_.back().start;
      tokens_.pop_back();
    }
  }

  std::vector<Departure> departures() {
    if (!report_.reading.result)
      return answer_without_result();
    if (tokens_.empty() && text_.text_past_head)
      return {past_head()};
    if (tokens_.empty())
      return {at(0, "empty_answer",
                 std::string(text_.size == 0 ? "the answer is empty" : "the answer holds no node") +
                     ", but funnels writes the line " + in_quotes(*report_.reading.result) +
                     " for this input")};
    if (looks_like_utf16(bytes_))
      return {at(0, "utf16",
                 "the answer is saved in UTF-16, as Windows PowerShell 5 writes with >; funnels "
                 "writes ASCII: write it with | Out-File -Encoding ascii, or convert it with "
                 "iconv -f UTF-16 -t ASCII")};
    check_nodes();
    if (beyond_)
      add(at(*beyond_, "too_many_tokens",
             "the answer goes on after " + plural(most_answer_tokens, "token", "tokens") +
                 ", and funnels writes at most " + std::to_string(max_nodes) +
                 " nodes: the rest is not read"));
    if (text_.text_past_head)
      add(past_head());
    if (found_.empty())
      check_layout();
    std::stable_sort(found_.begin(), found_.end(), [](const Departure& a, const Departure& b) {
      return a.place.offset < b.place.offset;
    });
    return std::move(found_);
  }

private:
  // The place of an offset: in the head, or one of the places the reading
  // noted past it.
  Place place_at(std::uint64_t offset) const {
    if (offset <= text_.head.size())
      return lines_.place_of(text_index(offset));
    const std::array<std::optional<Place>, 3> noted = {
        text_.text_past_head, text_.line_end_past_head, text_.final_ctrl_z};
    const auto* const found =
        std::find_if(noted.begin(), noted.end(), [&](const std::optional<Place>& place) {
          return place && place->offset == offset;
        });
    if (found != noted.end())
      return **found;
    assert(offset == text_.end.offset && "a place past the head that the reading did not note");
    return text_.end;
  }

  Departure at(std::uint64_t offset, const char* kind, std::string message, int node = 0) const {
    return {kind, false, place_at(offset), std::move(message), {}, node};
  }

  void add(Departure departure) { found_.push_back(std::move(departure)); }

  std::string_view text_of(const AnswerToken& token) const {
    return bytes_.substr(token.start, token.end - token.start);
  }

  // The bytes from `from` to `to` as a message shows blanks: quoted when
  // short and kept, else by their count.
  std::string shown_span(std::uint64_t from, std::uint64_t to) const {
    if (to - from > most_quoted || to > bytes_.size())
      return plural(to - from, "blank", "blanks");
    return shown_blanks(bytes_.substr(text_index(from), text_index(to - from)));
  }

  // The node a token in plain decimal names: past node_digits, one beyond
  // the graph, whatever its value.
  int node_named(std::string_view text) const {
    return text.size() > node_digits ? report_.graph.node_count + 1 : std::stoi(std::string(text));
  }

  Departure past_head() const {
    return at(text_.text_past_head->offset, "text_past_head",
              "the answer goes on past its first " + plural(most_kept_bytes, "byte", "bytes") +
                  " with more than blanks, and funnels writes at most " +
                  plural(longest_shown, "byte", "bytes") + ": the rest is not read");
  }

  bool blank_only() const {
    return !text_.text_past_head &&
           std::all_of(bytes_.begin() + static_cast<std::ptrdiff_t>(from_), bytes_.end(),
                       [&](char ch) { return is_answer_blank(ch, rule_); });
  }

  std::vector<Departure> answer_without_result() {
    if (blank_only()) {
      if (end_ > from_)
        add_layout(from_, blanks_alone,
                   shown_span(from_, end_) +
                       " and no node: funnels writes nothing for this input, and leaves its "
                       "result file empty");
      check_marks();
      return std::move(found_);
    }
    const Finding& failure = *report_.reading.failure;
    // "FILE line L, column C: ", or "FILE: " for a failure without a place.
    const std::string where =
        shown_name(failure.file) + (failure.place ? " " + place_text(failure.place) : ": ");
    return {at(0, "answer_without_result",
               "the answer holds " + size_text(text_) +
                   ", but funnels writes no result for this input and leaves its result file "
                   "empty, since " +
                   where + failure.message)};
  }

  std::string graph_nodes() const {
    const int n = report_.graph.node_count;
    return n == 0 ? "the graph has no nodes" : "the graph has nodes 1 to " + std::to_string(n);
  }

  // What a token that is no node number holds that the writer never writes.
  static std::string token_remark(std::string_view text) {
    if (text.substr(0, byte_order_mark.size()) == byte_order_mark)
      return " (it starts with a UTF-8 byte-order mark)";
    if (text.find('\0') != std::string_view::npos)
      return " (it holds a NUL byte, as a C program writes at its string's end)";
    return "";
  }

  // Every token in turn, then every funnel node that none of them lists.
  void check_nodes() {
    const int n = report_.graph.node_count;
    std::vector<std::optional<std::size_t>> listed_at(static_cast<std::size_t>(n) + 1);
    int highest = 0;
    std::optional<std::size_t> first_node;
    bool zero = false;
    for (const AnswerToken& token : tokens_) {
      const std::string_view text = text_of(token);
      if (!is_plain_number(text)) {
        add(at(token.start, "not_a_number",
               shown_token(text) + " is no node number" + token_remark(text) +
                   ": funnels writes node numbers in plain decimal, or 0 alone"));
        continue;
      }
      const int node = node_named(text);
      if (node == 0) {
        zero = true;
        if (tokens_.size() > 1)
          add(at(token.start, "zero_beside_nodes",
                 "0 beside other tokens: funnels writes 0 alone, when there is no funnel node"));
        else if (!report_.reading.funnels.empty())
          add(at(token.start, "zero_with_funnels",
                 "0 says there is no funnel node, but there are: " +
                     node_list(report_.reading.funnels)));
        continue;
      }
      if (node > n) {
        add(at(token.start, "beyond_n",
               "node " + (text.size() > node_digits ? shown_token(text) : std::string(text)) +
                   " is beyond the graph: " + graph_nodes()));
        continue;
      }
      std::optional<std::size_t>& seen = listed_at[static_cast<std::size_t>(node)];
      if (seen) {
        Departure twice =
            at(token.start, "repeated", "node " + std::string(text) + " is listed again");
        twice.notes.push_back(
            {lines_.place_of(*seen), "node " + std::string(text) + " listed first here"});
        add(std::move(twice));
        continue;
      }
      seen = token.start;
      first_node = first_node.value_or(token.start);
      if (node < highest)
        add(at(token.start, "out_of_order",
               "node " + std::to_string(node) + " comes after node " + std::to_string(highest) +
                   ": funnels lists the nodes in ascending order"));
      highest = std::max(highest, node);
      const Verdict& verdict = verdict_of(report_, node);
      if (verdict.kind != VerdictKind::funnel)
        add(at(token.start, "not_funnel",
               "node " + std::to_string(node) +
                   " is listed, but it is no funnel node: " + verdict_reason(verdict),
               node));
    }
    if (report_.reading.funnels.empty() && first_node && !zero)
      add(at(*first_node, "nodes_without_funnels",
             "the graph has no funnel node, so funnels writes 0 alone"));
    for (const int node : report_.reading.funnels) {
      if (!listed_at[static_cast<std::size_t>(node)])
        add(at(missing_place(node), "missing",
               "node " + std::to_string(node) + " is left out, but it is a funnel node: " +
                   verdict_reason(verdict_of(report_, node)),
               node));
    }
  }

  // Where a left-out node belongs: at the first listed node above it, or
  // after the last token.
  std::size_t missing_place(int node) const {
    for (const AnswerToken& token : tokens_) {
      const std::string_view text = text_of(token);
      if (is_plain_number(text) && node_named(text) > node)
        return token.start;
    }
    return tokens_.back().end;
  }

  void add_layout(std::uint64_t offset, const char* kind, std::string message) {
    Departure departure = at(offset, kind, std::move(message));
    departure.layout = true;
    add(std::move(departure));
  }

  // A line end that splits the nodes over lines: only layout, unless the
  // output is compared line by line, where only LF ends a line.
  void add_line_end(std::uint64_t offset, const char* kind, const std::string& message,
                    std::string_view gap) {
    if (rule_.one_line && gap.find('\n') != std::string_view::npos)
      add(at(offset, kind,
             message + ", and the output is compared line by line: the nodes stand on its first "
                       "line"));
    else
      add_layout(offset, kind, message);
  }

  // The marks around the text that the rule lets pass: a byte-order mark
  // before it, a Ctrl-Z after it.
  void check_marks() {
    if (from_ > 0)
      add_layout(0, "byte_order_mark",
                 "a UTF-8 byte-order mark before the answer, which is skipped: funnels writes "
                 "none");
    if (text_.final_ctrl_z)
      add_layout(text_.final_ctrl_z->offset, "ctrl_z_end",
                 "a Ctrl-Z ends the text, as DOS text may end: funnels writes none");
  }

  // The gaps between the tokens against the writer's: none before the
  // first, one space between two, and after the last a space (none after
  // 0), CR LF and the end.
  void check_layout() {
    check_marks();
    const std::string_view before = bytes_.substr(from_, tokens_.front().start - from_);
    if (!before.empty())
      add_line_end(from_, "blanks_before",
                   shown_blanks(before) + " before the first node: funnels starts the line with it",
                   before);
    for (std::size_t i = 1; i < tokens_.size(); ++i) {
      const std::size_t from = tokens_[i - 1].end;
      const std::string_view gap = bytes_.substr(from, tokens_[i].start - from);
      const std::string between = " between " + std::string(text_of(tokens_[i - 1])) + " and " +
                                  std::string(text_of(tokens_[i]));
      if (std::any_of(gap.begin(), gap.end(), is_line_end))
        add_line_end(from, "line_end_between",
                     "a line end" + between + ": funnels writes all nodes on one line", gap);
      else if (gap != " ")
        add_layout(from, "blanks_between", in_quotes(gap) + between + ": funnels writes one space");
    }
    check_line_end();
  }

  // The first line end after the last token, in the head or past it, and
  // its bytes; none when the text ends first.
  std::optional<std::pair<std::uint64_t, std::string_view>> line_end_after(std::size_t last) const {
    std::size_t stop = last;
    while (stop < bytes_.size() && !is_line_end(bytes_[stop]))
      ++stop;
    if (stop < bytes_.size())
      return std::pair{std::uint64_t{stop},
                       bytes_.substr(stop, bytes_.substr(stop, 2) == "\r\n" ? 2 : 1)};
    if (text_.line_end_past_head)
      return std::pair{text_.line_end_past_head->offset, std::string_view(text_.line_end_bytes)};
    return std::nullopt;
  }

  void check_line_end() {
    const std::size_t last = tokens_.back().end;
    const bool zero = text_of(tokens_.back()) == "0";
    const auto line_end = line_end_after(last);
    const std::uint64_t stop = line_end ? line_end->first : end_;
    const bool one_space = stop - last == 1 && bytes_.substr(last, 1) == " ";
    if (!zero && stop == last)
      add_layout(last, "no_space_after_last",
                 "no space after the last node: funnels writes one after every node, the last too");
    else if (zero ? stop != last : !one_space)
      add_layout(last, "blanks_after_last",
                 shown_span(last, stop) + " after the last " + (zero ? "token" : "node") +
                     ": funnels writes " + (zero ? "the line end right after 0" : "one space"));
    if (!line_end) {
      add_layout(stop, "no_line_end", "the line has no line end: funnels ends it with CR LF");
      return;
    }
    const std::uint64_t after = stop + line_end->second.size();
    if (line_end->second == "\n")
      add_layout(stop, "lf_alone", "the line ends with LF alone: funnels ends it with CR LF");
    else if (line_end->second == "\r")
      add_layout(stop, "cr_alone", "the line ends with CR alone: funnels ends it with CR LF");
    if (after < end_)
      add_layout(after, "second_line",
                 "a second line, " + shown_span(after, end_) +
                     ": funnels writes one line and nothing after it");
  }

  const Report& report_;
  const AnswerText& text_;
  const LayoutRule& rule_;
  // The head without a final Ctrl-Z that ends the text.
  std::string_view bytes_;
  Lines lines_;
  // Where the tokens start: after a byte-order mark the rule skips.
  std::size_t from_ = 0;
  // The answer's end, before a final Ctrl-Z.
  std::uint64_t end_ = 0;
  std::vector<AnswerToken> tokens_;
  // The start of the first token not read, when the answer has too many.
  std::optional<std::size_t> beyond_;
  std::vector<Departure> found_;
};

const char* verdict_name(AnswerVerdict verdict) {
  switch (verdict) {
  case AnswerVerdict::right:
    return "right";
  case AnswerVerdict::right_otherwise:
    return "right_otherwise";
  case AnswerVerdict::wrong:
    return "wrong";
  }
  return "";
}

} // namespace

std::string verdict_text(const AnswerCheck& check) {
  switch (check.verdict) {
  case AnswerVerdict::right:
    return "right: the bytes funnels writes";
  case AnswerVerdict::right_otherwise:
    if (std::any_of(check.departures.begin(), check.departures.end(),
                    [](const Departure& departure) { return departure.kind == blanks_alone; }))
      return "right, written otherwise: blanks and line ends alone, where funnels writes nothing";
    return "right, written otherwise: the nodes funnels writes, with other blanks or line ends";
  case AnswerVerdict::wrong:
    break;
  }
  return departs_in_layout_alone(check)
             ? "wrong: the nodes funnels writes, but other bytes, and the bytes were "
               "asked for"
             : "wrong";
}

namespace {

const char* severity_of(const AnswerCheck& check, const Departure& departure) {
  return departure.layout && is_right(check) ? "warning" : "error";
}

json departure_json(const Report& report, const AnswerCheck& check, const Departure& departure) {
  json object = {{"kind", departure.kind},
                 {"severity", severity_of(check, departure)},
                 {"message", departure.message}};
  add_place(object, departure.place);
  object["notes"] = notes_json(departure.notes);
  object["certificate"] =
      departure.node == 0 ? json(nullptr) : verdict_json(verdict_of(report, departure.node));
  return object;
}

} // namespace

AnswerCheck check_answer(const Report& report, std::string name, AnswerText text,
                         const LayoutRule& rule) {
  AnswerCheck check{std::move(name), std::move(text), rule, AnswerVerdict::wrong, {}};
  check.departures = Checker(report, check).departures();
  if (check.departures.empty()) {
    assert(check.text.head_is_all() && check.text.head == report.reading.result.value_or("") &&
           "an answer without departures is other bytes");
    check.verdict = AnswerVerdict::right;
  } else if (departs_in_layout_alone(check) && !rule.exact) {
    check.verdict = AnswerVerdict::right_otherwise;
  }
  return check;
}

bool departs_in_layout_alone(const AnswerCheck& check) {
  return std::all_of(check.departures.begin(), check.departures.end(),
                     [](const Departure& departure) { return departure.layout; });
}

bool is_right(const AnswerCheck& check) { return check.verdict != AnswerVerdict::wrong; }

void write_check_diagnostics(std::ostream& out, const AnswerCheck& check) {
  for (const Departure& departure : check.departures) {
    write_diagnostic(out, check.name, departure.place, severity_of(check, departure),
                     departure.message);
    for (const Note& note : departure.notes)
      write_diagnostic(out, check.name, note.place, "note", note.message);
  }
}

namespace {

// What follows the departures that fit within a message's bytes.
std::string departures_left(const AnswerCheck& check, std::size_t left) {
  return "  " + std::string(check.text.whole ? "" : "at least ") +
         plural(left, "more departure", "more departures") +
         "; funnels-explain --check tells them all.\n";
}

// The closing line at its longest, which a message keeps room for.
constexpr std::size_t longest_closing = 96;

} // namespace

void write_check_text(std::ostream& out, const Report& report, const AnswerCheck& check,
                      std::size_t most_bytes) {
  std::ostringstream head;
  head << "Checking " << shown_name(check.name) << " against what funnels writes for "
       << shown_name(report.reading.name) << ":\n  funnels ";
  if (report.reading.result)
    head << "writes the line " << in_quotes(*report.reading.result);
  else
    head << "writes no result, since the input fails";
  head << "; " << shown_name(check.name) << " ";
  const AnswerText& text = check.text;
  if (text.size == 0)
    head << "is empty.\n";
  else if (!text.head_is_all() || text.size > longest_shown)
    head << "holds " << size_text(text) << ".\n";
  else
    head << "holds " << in_quotes(text.head) << ".\n";
  head << "Verdict: " << verdict_text(check) << ".\n";
  std::string words = head.str();
  for (std::size_t i = 0; i < check.departures.size(); ++i) {
    const Departure& departure = check.departures[i];
    std::ostringstream told;
    told << "  " << place_text(departure.place) << departure.message << ".\n";
    for (const Note& note : departure.notes)
      told << "    " << place_text(note.place) << "note: " << note.message << ".\n";
    if (departure.node != 0) {
      std::ostringstream certificate;
      write_certificate(certificate, report, departure.node);
      std::istringstream lines(certificate.str());
      for (std::string line; std::getline(lines, line);)
        told << (line.empty() ? "" : "    ") << line << "\n";
    }
    const std::string block = told.str();
    const bool last = i + 1 == check.departures.size() && check.text.whole;
    const std::size_t room = last ? 0 : longest_closing;
    if (most_bytes != std::string::npos && words.size() + block.size() + room > most_bytes) {
      words += departures_left(check, check.departures.size() - i);
      out << words;
      return;
    }
    words += block;
  }
  out << words;
}

void write_check_json(std::ostream& out, const Report& report, const AnswerCheck& check) {
  json departures = json::array();
  std::transform(
      check.departures.begin(), check.departures.end(), std::back_inserter(departures),
      [&](const Departure& departure) { return departure_json(report, check, departure); });
  const std::optional<Finding>& failure = report.reading.failure;
  const json object = {
      {"answer", check.name},
      {"file", report.reading.name},
      {"verdict", verdict_name(check.verdict)},
      {"exact", check.rule.exact},
      {"result", report.reading.result ? json(*report.reading.result) : json(nullptr)},
      {"input_failure", failure ? json(failure->message) : json(nullptr)},
      {"holds", check.text.head_is_all() ? json(check.text.head) : json(nullptr)},
      {"size", check.text.size},
      {"read_whole", check.text.whole},
      {"funnels", report.reading.funnels},
      {"departures", std::move(departures)},
  };
  out << object.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

std::string check_summary(const AnswerCheck& check) {
  if (check.departures.empty())
    return "";
  const Departure& first = check.departures.front();
  std::ostringstream line;
  write_diagnostic(line, check.name, first.place, severity_of(check, first), first.message);
  std::string text = line.str();
  text.pop_back();
  if (check.departures.size() > 1)
    text += std::string(" (and ") + (check.text.whole ? "" : "at least ") +
            plural(check.departures.size() - 1, "more departure", "more departures") + ")";
  return text;
}

} // namespace funnels::explain
