// A result file that another program wrote, checked against what funnels
// writes for the same input.
//
// The answer is read as tokens between blanks, as a judge that compares
// tokens reads it. Its nodes are checked first: each token a node number as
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
#include <cassert>
#include <iterator>
#include <sstream>
#include <utility>

namespace funnels::explain {

namespace {

using json = nlohmann::ordered_json;

// The most tokens of an answer that are read: more than twice the nodes of
// the largest graph, so that every node listed wrongly is told; past them
// the answer is no list of nodes, and its departures are not told one by
// one, which keeps the check of a runaway output short.
constexpr std::size_t most_tokens = 2 * std::size_t{max_nodes} + 100;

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

bool is_blank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || is_line_end(ch);
}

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

// The tokens of the answer, up to most_tokens and one more, which tells that
// the answer goes on.
std::vector<AnswerToken> answer_tokens(std::string_view bytes) {
  std::vector<AnswerToken> tokens;
  std::size_t at = 0;
  while (at < bytes.size() && tokens.size() <= most_tokens) {
    if (is_blank(bytes[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < bytes.size() && !is_blank(bytes[at]))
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

// PowerShell 5 writes text redirected with > as UTF-16, little-endian, with
// a byte-order mark; without the mark, ASCII digits in UTF-16 show as a zero
// byte beside each.
bool looks_like_utf16(std::string_view bytes) {
  if (bytes.size() < 2)
    return false;
  if (bytes.substr(0, 2) == "\xff\xfe" || bytes.substr(0, 2) == "\xfe\xff")
    return true;
  return bytes[0] == '\0' || bytes[1] == '\0';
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

// Finds the departures of one answer, in the order they are met.
class Checker {
public:
  Checker(const Report& report, const AnswerCheck& check)
      : report_(report), bytes_(check.bytes), lines_(check.bytes),
        tokens_(answer_tokens(check.bytes)) {
    if (tokens_.size() > most_tokens) {
      beyond_ = tokens_.back().start;
      tokens_.pop_back();
    }
  }

  std::vector<Departure> departures() {
    if (!report_.reading.result)
      return answer_without_result();
    if (bytes_.empty() || tokens_.empty())
      return {at(0, "empty_answer",
                 std::string(bytes_.empty() ? "the answer is empty" : "the answer holds no node") +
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
             "the answer goes on after " + plural(most_tokens, "token", "tokens") +
                 ", and funnels writes at most " + std::to_string(max_nodes) +
                 " nodes: the rest is not read"));
    if (found_.empty())
      check_layout();
    std::stable_sort(found_.begin(), found_.end(), [](const Departure& a, const Departure& b) {
      return a.place.offset < b.place.offset;
    });
    return std::move(found_);
  }

private:
  Departure at(std::size_t offset, const char* kind, std::string message, int node = 0) const {
    return {kind, false, lines_.place_of(offset), std::move(message), {}, node};
  }

  void add(Departure departure) { found_.push_back(std::move(departure)); }

  std::string_view text_of(const AnswerToken& token) const {
    return bytes_.substr(token.start, token.end - token.start);
  }

  // The node a token in plain decimal names: past node_digits, one beyond
  // the graph, whatever its value.
  int node_named(std::string_view text) const {
    return text.size() > node_digits ? report_.graph.node_count + 1 : std::stoi(std::string(text));
  }

  std::vector<Departure> answer_without_result() const {
    if (bytes_.empty())
      return {};
    const Finding& failure = *report_.reading.failure;
    // "FILE line L, column C: ", or "FILE: " for a failure without a place.
    const std::string where =
        shown_name(failure.file) + (failure.place ? " " + place_text(failure.place) : ": ");
    return {at(0, "answer_without_result",
               "the answer holds " + plural(bytes_.size(), "byte", "bytes") +
                   ", but funnels writes no result for this input and leaves its result file "
                   "empty, since " +
                   where + failure.message)};
  }

  std::string graph_nodes() const {
    const int n = report_.graph.node_count;
    return n == 0 ? "the graph has no nodes" : "the graph has nodes 1 to " + std::to_string(n);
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
        const bool marked = text.substr(0, 3) == "\xef\xbb\xbf";
        add(at(token.start, "not_a_number",
               shown_token(text) + " is no node number" +
                   (marked ? " (it starts with a UTF-8 byte-order mark)" : "") +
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

  void add_layout(std::size_t offset, const char* kind, std::string message) {
    Departure departure = at(offset, kind, std::move(message));
    departure.layout = true;
    add(std::move(departure));
  }

  // The gaps between the tokens against the writer's: none before the
  // first, one space between two, and after the last a space (none after
  // 0), CR LF and the end.
  void check_layout() {
    const std::string_view before = bytes_.substr(0, tokens_.front().start);
    if (!before.empty())
      add_layout(0, "blanks_before",
                 shown_blanks(before) + " before the first node: funnels starts the line with it");
    for (std::size_t i = 1; i < tokens_.size(); ++i) {
      const std::size_t from = tokens_[i - 1].end;
      const std::string_view gap = bytes_.substr(from, tokens_[i].start - from);
      const std::string between = " between " + std::string(text_of(tokens_[i - 1])) + " and " +
                                  std::string(text_of(tokens_[i]));
      if (std::any_of(gap.begin(), gap.end(), is_line_end))
        add_layout(from, "line_end_between",
                   "a line end" + between + ": funnels writes all nodes on one line");
      else if (gap != " ")
        add_layout(from, "blanks_between", in_quotes(gap) + between + ": funnels writes one space");
    }
    check_line_end();
  }

  void check_line_end() {
    const std::size_t last = tokens_.back().end;
    const bool zero = text_of(tokens_.back()) == "0";
    std::size_t stop = last;
    while (stop < bytes_.size() && !is_line_end(bytes_[stop]))
      ++stop;
    const std::string_view blanks = bytes_.substr(last, stop - last);
    if (!zero && blanks.empty())
      add_layout(last, "no_space_after_last",
                 "no space after the last node: funnels writes one after every node, the last too");
    else if (blanks != (zero ? "" : " "))
      add_layout(last, "blanks_after_last",
                 shown_blanks(blanks) + " after the last " + (zero ? "token" : "node") +
                     ": funnels writes " + (zero ? "the line end right after 0" : "one space"));
    if (stop == bytes_.size()) {
      add_layout(stop, "no_line_end", "the line has no line end: funnels ends it with CR LF");
      return;
    }
    std::size_t after = stop + 1;
    if (bytes_.substr(stop, 2) == "\r\n")
      after = stop + 2;
    else if (bytes_[stop] == '\n')
      add_layout(stop, "lf_alone", "the line ends with LF alone: funnels ends it with CR LF");
    else
      add_layout(stop, "cr_alone", "the line ends with CR alone: funnels ends it with CR LF");
    if (after < bytes_.size())
      add_layout(after, "second_line",
                 "a second line, " + shown_blanks(bytes_.substr(after)) +
                     ": funnels writes one line and nothing after it");
  }

  const Report& report_;
  std::string_view bytes_;
  Lines lines_;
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

AnswerCheck check_answer(const Report& report, std::string name, std::string bytes, bool exact) {
  AnswerCheck check{std::move(name), std::move(bytes), exact, AnswerVerdict::wrong, {}};
  check.departures = Checker(report, check).departures();
  if (check.departures.empty()) {
    assert(check.bytes == report.reading.result.value_or("") &&
           "an answer without departures is other bytes");
    check.verdict = AnswerVerdict::right;
  } else if (departs_in_layout_alone(check) && !exact) {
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

void write_check_text(std::ostream& out, const Report& report, const AnswerCheck& check) {
  out << "Checking " << shown_name(check.name) << " against what funnels writes for "
      << shown_name(report.reading.name) << ":\n  funnels ";
  if (report.reading.result)
    out << "writes the line " << in_quotes(*report.reading.result);
  else
    out << "writes no result, since the input fails";
  out << "; " << shown_name(check.name) << " ";
  if (check.bytes.empty())
    out << "is empty.\n";
  else if (check.bytes.size() > longest_shown)
    out << "holds " << plural(check.bytes.size(), "byte", "bytes") << ".\n";
  else
    out << "holds " << in_quotes(check.bytes) << ".\n";
  out << "Verdict: " << verdict_text(check) << ".\n";
  for (const Departure& departure : check.departures) {
    out << "  " << place_text(departure.place) << departure.message << ".\n";
    for (const Note& note : departure.notes)
      out << "    " << place_text(note.place) << "note: " << note.message << ".\n";
    if (departure.node == 0)
      continue;
    std::ostringstream certificate;
    write_certificate(certificate, report, departure.node);
    std::istringstream lines(certificate.str());
    for (std::string line; std::getline(lines, line);)
      out << (line.empty() ? "" : "    ") << line << "\n";
  }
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
      {"exact", check.exact},
      {"result", report.reading.result ? json(*report.reading.result) : json(nullptr)},
      {"input_failure", failure ? json(failure->message) : json(nullptr)},
      {"holds", check.bytes},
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
    text +=
        " (and " + plural(check.departures.size() - 1, "more departure", "more departures") + ")";
  return text;
}

} // namespace funnels::explain
