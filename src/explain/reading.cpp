// The reading of one input file as the program does it.
#include "explain/reading.h"

#include "driver/graph_store.h"
#include "explain/host_calls.h"
#include "files/text_file.h"
#include "graph_io/read_graph.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace funnels::explain {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Notes where each step of the reading began and what it read. It is the
// watcher of the program's own reading sequence, so what it notes is what
// the program did.
struct Recorder {
  ReadStep step = ReadStep::node_count;
  std::uint64_t node_count_at = no_offset;
  std::uint64_t pair_count_at = no_offset;
  // Where each pair's line began, and the two numbers read from it.
  std::vector<std::uint64_t> pairs_at;
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  std::optional<std::int32_t> node_count;
  std::optional<std::int32_t> pair_count;
  std::uint64_t stop = 0;
  // The bytes the reading took from the host.
  std::uint64_t received = 0;
  // The first pair that leads into a node above N and is stored.
  std::optional<std::size_t> first_above_n;

  void before(ReadStep now, std::uint64_t offset) {
    step = now;
    if (now == ReadStep::node_count)
      node_count_at = offset;
    else if (now == ReadStep::pair_count)
      pair_count_at = offset;
    else
      pairs_at.push_back(offset);
  }

  void after(ReadStep now, std::int32_t a, std::int32_t b) {
    // A value read with a failure latched is no value of the file.
    const bool read = io_status == status::ok;
    if (now == ReadStep::node_count && read)
      node_count = a;
    if (now == ReadStep::pair_count && read)
      pair_count = a;
    if (now != ReadStep::pair)
      return;
    pairs.emplace_back(a, b);
    const int n = graph_store.node_count;
    // The first such pair is always stored: its row is still empty.
    if (read && !first_above_n && a >= 1 && a <= n && b > n && b <= max_nodes)
      first_above_n = pairs.size() - 1;
  }

  void finished(const TextFile& file) {
    stop = read_offset(file);
    received = received_bytes(file);
  }
};

// The text skipped after a step: the rest of its line, from the end of the
// step's last token up to where the next step began.
struct Skipped {
  std::uint64_t from;
  std::uint64_t to;
  // The step: 0 for N, 1 for M, 2 + k for link k + 1.
  std::size_t step;
};

constexpr std::size_t first_link_step = 2;

// What a step reads, as messages name it.
std::string step_name(std::size_t step) {
  if (step == 0)
    return "N";
  if (step == 1)
    return "M";
  return "link " + std::to_string(step - first_link_step + 1);
}

bool is_bare_lf(std::string_view text, std::uint64_t at) {
  return text[at] == '\n' && (at == 0 || text[at - 1] != '\r');
}

// "3", "3 and 4", "3, 4 and 5".
std::string word_list(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0)
      text += i + 1 == words.size() ? " and " : ", ";
    text += words[i];
  }
  return text;
}

// A shell word that stands for `text` as it is, on one line: in single
// quotes, or, when it holds a control byte, in the $'...' quotes of bash,
// which read the C escapes of shown_name().
std::string shell_quoted(const std::string& text) {
  const bool control = std::any_of(text.begin(), text.end(), [](char ch) {
    return static_cast<unsigned char>(ch) < ' ' || ch == '\x7F';
  });
  std::string out = control ? "$'" : "'";
  for (const char ch : control ? shown_name(text) : text) {
    if (ch == '\'')
      out += control ? "\\'" : "'\\''";
    else
      out += ch;
  }
  return out + "'";
}

class Explainer {
public:
  Explainer(Reading& reading, const Recorder& recorder)
      : reading_(reading), text_(reading.text), lines_(reading.text), recorder_(recorder) {
    find_skipped();
  }

  void explain_failure();
  void add_warnings();

private:
  Finding finding_at(std::string kind, std::uint64_t offset, std::string message) const {
    return {std::move(kind), reading_.name, lines_.place_of(offset), std::move(message)};
  }
  Note note_at(std::uint64_t offset, std::string message) const {
    return {lines_.place_of(offset), std::move(message)};
  }
  std::string_view bytes(std::uint64_t from, std::uint64_t to) const {
    return std::string_view(text_).substr(from, to - from);
  }
  std::string token_text(const Token& token) const {
    return in_quotes(bytes(token.start, token.end()));
  }
  // The end of the whole token at `token`, past the cut the reader makes.
  std::uint64_t whole_end(const Token& token) const {
    std::uint64_t end = token.start;
    while (end < text_.size() && in_place::is_token_byte(static_cast<std::uint8_t>(text_[end])))
      ++end;
    return end;
  }
  // A number as the file writes it, and its value where that reads
  // otherwise: "3", or "$FFFFFFFF, that is -1"; within a sentence, with a
  // comma that closes the aside.
  std::string as_written(const std::optional<Token>& token, std::int32_t value,
                         bool within = false) const {
    std::string plain = std::to_string(value);
    if (!token)
      return plain;
    const std::string written = escaped(bytes(token->start, token->end()));
    if (written == plain)
      return plain;
    return written + ", that is " + plain + (within ? "," : "");
  }
  std::optional<Token> node_count_token() const {
    return recorder_.node_count_at == no_offset ? std::nullopt
                                                : token_at(text_, recorder_.node_count_at);
  }
  std::optional<Token> pair_count_token() const {
    return recorder_.pair_count_at == no_offset ? std::nullopt
                                                : token_at(text_, recorder_.pair_count_at);
  }
  // The tokens of link k + 1: a, then b.
  std::pair<std::optional<Token>, std::optional<Token>> pair_tokens(std::size_t k) const {
    const std::optional<Token> from = token_at(text_, recorder_.pairs_at[k]);
    return {from, from ? token_at(text_, from->end()) : std::nullopt};
  }
  std::uint64_t line_of(std::uint64_t offset) const { return lines_.place_of(offset).line; }
  // Whether a line ends between the two tokens, as an editor shows them.
  bool on_one_line(const Token& first, const Token& second) const {
    return bytes(first.end(), second.start).find_first_of("\r\n") == std::string_view::npos;
  }
  // The end of the physical line at `from`, at its first CR or LF, within
  // [from, to).
  std::uint64_t line_end(std::uint64_t from, std::uint64_t to) const {
    std::uint64_t at = from;
    while (at < to && text_[at] != '\r' && text_[at] != '\n')
      ++at;
    return at;
  }
  // The number tokens in [from, to), as written, and where the first is.
  std::pair<std::vector<std::string>, std::uint64_t> numbers_in(std::uint64_t from,
                                                                std::uint64_t to) const;
  // The first bare LF in [from, to) behind which the span holds a token.
  std::optional<std::uint64_t> merging_lf(const Skipped& span) const;
  // The bare LFs in the span from its first merging one: the lines that the
  // program reads as part of the span's line.
  std::size_t merged_lines(const Skipped& span) const {
    std::size_t merged = 0;
    for (std::uint64_t at = *merging_lf(span); at < span.to; ++at)
      merged += is_bare_lf(text_, at) ? 1U : 0U;
    return merged;
  }

  void find_skipped();
  Finding beyond_limits();
  Finding too_few_links();
  void note_line_merge(Finding& finding) const;
  std::string lf_fix() const;
  void warn(Finding finding) { reading_.warnings.push_back(std::move(finding)); }
  void warn_lf_line_ends();
  void warn_dropped_numbers();
  void warn_if_cut(const std::optional<Token>& token, const std::string& meaning,
                   bool rest_is_next);
  void warn_cut_tokens();
  void warn_links_above_n();
  void warn_no_links();

  Reading& reading_;
  const std::string& text_;
  const Lines lines_;
  const Recorder& recorder_;
  std::vector<Skipped> skipped_;
  // The first span whose bare LF merges lines, if any.
  std::optional<std::size_t> merged_;
};

void Explainer::find_skipped() {
  const auto add = [this](const std::optional<Token>& token, std::uint64_t to, std::size_t step) {
    if (token && to != no_offset && whole_end(*token) <= to)
      skipped_.push_back({whole_end(*token), to, step});
  };
  const std::size_t pairs = recorder_.pairs_at.size();
  // A step's line is skipped only once its value was taken, which the next
  // step beginning shows; the last step's, when the reading ended without a
  // failure.
  const bool ended_well = first_failure.code == status::ok;
  if (recorder_.pair_count_at != no_offset)
    add(node_count_token(), recorder_.pair_count_at, 0);
  if (pairs > 0)
    add(pair_count_token(), recorder_.pairs_at[0], 1);
  else if (ended_well && recorder_.step == ReadStep::pair_count)
    add(pair_count_token(), recorder_.stop, 1);
  for (std::size_t k = 0; k < pairs; ++k) {
    const bool last = k + 1 == pairs;
    if (last && !ended_well)
      break;
    add(pair_tokens(k).second, last ? recorder_.stop : recorder_.pairs_at[k + 1],
        first_link_step + k);
  }
  for (std::size_t i = 0; i < skipped_.size(); ++i) {
    if (merging_lf(skipped_[i])) {
      merged_ = i;
      break;
    }
  }
}

std::pair<std::vector<std::string>, std::uint64_t> Explainer::numbers_in(std::uint64_t from,
                                                                         std::uint64_t to) const {
  std::vector<std::string> numbers;
  std::uint64_t first = no_offset;
  for (std::optional<Token> token = token_at(text_, from); token && token->start < to;
       token = token_at(text_, whole_end(*token))) {
    const std::string_view word = bytes(token->start, std::min(whole_end(*token), to));
    if (!looks_like_number(word))
      continue;
    if (numbers.empty())
      first = token->start;
    numbers.push_back(escaped(word));
  }
  return {numbers, first};
}

std::optional<std::uint64_t> Explainer::merging_lf(const Skipped& span) const {
  for (std::uint64_t at = span.from; at < span.to; ++at) {
    if (!is_bare_lf(text_, at))
      continue;
    const std::optional<Token> behind = token_at(text_, at + 1);
    if (behind && behind->start < span.to)
      return at;
    return std::nullopt;
  }
  return std::nullopt;
}

void Explainer::explain_failure() {
  const FirstFailure failure = first_failure;
  if (failure.code == status::ok)
    return;
  if (failure.code == status::malformed_number) {
    const std::optional<Token> token = token_at(text_, failure.offset);
    const std::string shown = token ? token_text(*token) : "\"\"";
    if (failure.offset == 0 && text_.starts_with(byte_order_mark)) {
      Finding finding =
          finding_at("byte_order_mark", 0,
                     "the file starts with a UTF-8 byte-order mark, which funnels reads "
                     "as part of N: " +
                         shown + " is a malformed number");
      finding.fix = "remove the 3 bytes at 1:1";
      reading_.failure = std::move(finding);
      return;
    }
    reading_.failure =
        finding_at("malformed_number", failure.offset,
                   "malformed number " + shown +
                       ": a number is an optional sign, then decimal digits within 32 "
                       "bits signed, or $ and hexadecimal digits within 32 bits");
    note_line_merge(*reading_.failure);
    return;
  }
  if (failure.code == status::beyond_limits) {
    reading_.failure = beyond_limits();
    note_line_merge(*reading_.failure);
    return;
  }
  // The copy the reader reads is a plain file; no other failure can reach it.
  reading_.failure =
      Finding{"read_error", reading_.name, std::nullopt, "cannot read the copy of the file"};
}

Finding Explainer::beyond_limits() {
  if (recorder_.step == ReadStep::node_count) {
    const std::optional<Token> token = node_count_token();
    return finding_at("beyond_limits", token ? token->start : recorder_.node_count_at,
                      "N = " + as_written(token, recorder_.node_count.value_or(0), true) +
                          " is beyond the limits: N must lie from 0 to " +
                          std::to_string(max_nodes));
  }
  if (recorder_.step == ReadStep::pair_count) {
    const std::optional<Token> token = pair_count_token();
    return finding_at("beyond_limits", token ? token->start : recorder_.pair_count_at,
                      "M = " + as_written(token, recorder_.pair_count.value_or(0), true) +
                          " is beyond the limits: M must lie from 0 to " +
                          std::to_string(max_pairs));
  }
  const std::size_t k = recorder_.pairs_at.size() - 1;
  const std::string which = "link " + std::to_string(k + 1);
  const auto [from, to] = pair_tokens(k);
  if (!to)
    return too_few_links();
  const auto [a, b] = recorder_.pairs[k];
  const int n = graph_store.node_count;
  if (a < 1 || a > n) {
    return finding_at(
        "beyond_limits", from->start,
        which + " starts at node " + as_written(from, a) +
            ", beyond the limits: a link starts at a node from 1 to N = " + std::to_string(n));
  }
  if (b < 1 || b > max_nodes) {
    return finding_at("beyond_limits", to->start,
                      which + " leads to node " + as_written(to, b) +
                          ", beyond the limits: a link leads to a node from 1 to " +
                          std::to_string(max_nodes));
  }
  return finding_at("beyond_limits", to->start,
                    which + " is one link too many into node " + std::to_string(b) + ": at most " +
                        std::to_string(max_incoming) + " links lead into one node");
}

Finding Explainer::too_few_links() {
  const std::size_t read = recorder_.pairs_at.size() - 1;
  const bool at_ctrl_z =
      recorder_.stop < text_.size() && text_[recorder_.stop] == in_place::end_of_text;
  const std::int32_t m = recorder_.pair_count.value_or(0);
  Finding finding =
      finding_at("too_few_links", recorder_.stop,
                 std::string("funnels reaches ") +
                     (at_ctrl_z ? "the Ctrl-Z that ends the text" : "the end of the text") +
                     " after " + plural(read, "link", "links") +
                     ", fewer than the M = " + std::to_string(m) + " announced");
  const std::optional<Token> m_token = pair_count_token();
  if (m_token)
    finding.notes.push_back(
        note_at(m_token->start, "M = " + as_written(m_token, m, true) + " announced here"));
  if (merged_)
    finding.fix = lf_fix();
  else if (m_token)
    finding.fix = "change M on line " + std::to_string(line_of(m_token->start)) + " from " +
                  escaped(bytes(m_token->start, m_token->end())) + " to " + std::to_string(read);
  return finding;
}

// A failure behind a bare LF that merged lines: the merge is the likely
// cause, and a note says where it happened.
void Explainer::note_line_merge(Finding& finding) const {
  if (!merged_ || !finding.place)
    return;
  const Skipped& span = skipped_[*merged_];
  const std::uint64_t lf = *merging_lf(span);
  if (lf >= finding.place->offset)
    return;
  const std::size_t merged = merged_lines(span);
  finding.notes.push_back(note_at(
      lf, "this line ends with LF alone, so funnels reads " +
              (bytes(lf, span.to).find('\r') == std::string_view::npos ? std::string("all after it")
               : merged == 1 ? std::string("the next line")
                             : "the next " + std::to_string(merged) + " lines") +
              " as part of it"));
}

std::string Explainer::lf_fix() const {
  return "convert the line ends to CR LF: sed -i 's/\\r*$/\\r/' " + shell_quoted(reading_.name);
}

void Explainer::warn_lf_line_ends() {
  if (!merged_)
    return;
  const Skipped& span = skipped_[*merged_];
  const std::uint64_t lf = *merging_lf(span);
  const bool no_cr_behind = bytes(lf, span.to).find('\r') == std::string_view::npos;
  std::string message;
  if (span.step == 0 && no_cr_behind) {
    message = "the lines end with LF alone: funnels ends a line only at CR, so it reads all "
              "after N as the rest of line " +
              std::to_string(line_of(lf)) + " and finds no links";
  } else if (no_cr_behind) {
    message = "this line ends with LF alone: funnels ends a line only at CR, so it skips all "
              "after " +
              step_name(span.step) + " as the rest of this line";
  } else {
    const std::size_t merged = merged_lines(span);
    message = "this line ends with LF alone: funnels ends a line only at CR, so it reads this "
              "line and the next " +
              (merged == 1 ? std::string() : std::to_string(merged) + " ") +
              "as one, skipping all after " + step_name(span.step);
  }
  Finding finding = finding_at("lf_line_ends", lf, std::move(message));
  finding.fix = lf_fix();
  warn(std::move(finding));
}

// Numbers in the skipped rest of a line, and links whose second number
// stands on the next line.
void Explainer::warn_dropped_numbers() {
  const auto skipped_after = [this](std::size_t step) -> const Skipped* {
    // The spans come in the order of their steps.
    const auto span = std::lower_bound(
        skipped_.begin(), skipped_.end(), step,
        [](const Skipped& each, std::size_t wanted) { return each.step < wanted; });
    return span == skipped_.end() || span->step != step ? nullptr : &*span;
  };
  const auto dropped_on_line = [this](const Skipped& span) {
    return numbers_in(span.from, line_end(span.from, span.to));
  };
  for (std::size_t k = 0; k < recorder_.pairs.size(); ++k) {
    const auto [from, to] = pair_tokens(k);
    if (!from || !to || on_one_line(*from, *to))
      continue;
    std::string message = "link " + std::to_string(k + 1) +
                          " has one number on its line: funnels takes the second, " +
                          escaped(bytes(to->start, to->end())) + ", from line " +
                          std::to_string(line_of(to->start)) + " and skips the rest of that line";
    if (const Skipped* span = skipped_after(first_link_step + k)) {
      const auto [numbers, first] = dropped_on_line(*span);
      if (!numbers.empty())
        message += ", and with it " +
                   std::string(numbers.size() == 1 ? "the number " : "the numbers ") +
                   word_list(numbers);
    }
    warn(finding_at("link_across_lines", from->start, std::move(message)));
  }
  for (const Skipped& span : skipped_) {
    if (span.step >= first_link_step) {
      const auto [from, to] = pair_tokens(span.step - first_link_step);
      if (from && to && !on_one_line(*from, *to))
        continue;
    }
    const auto [numbers, first] = dropped_on_line(span);
    if (numbers.empty())
      continue;
    std::string message =
        "funnels skips the rest of the line after " + step_name(span.step) + ", and with it " +
        (numbers.size() == 1 ? "the number " : "the numbers ") + word_list(numbers);
    if (span.step == 0) {
      const std::optional<Token> m = pair_count_token();
      // A malformed M has no value; its failure tells of it.
      if (m && recorder_.pair_count)
        message += "; it reads M from line " + std::to_string(line_of(m->start)) +
                   ": M = " + as_written(m, *recorder_.pair_count);
      else if (!m)
        message += "; M reads as 0, so there are no links";
    } else if (span.step == 1 && !recorder_.pairs.empty()) {
      const std::optional<Token> a = pair_tokens(0).first;
      if (a)
        message += "; it reads link 1 from line " + std::to_string(line_of(a->start));
    }
    warn(finding_at("ignored_numbers", first, std::move(message)));
  }
}

// A token longer than the reader takes: what its first part is read as
// (`meaning`), and whether the rest is read as the next number or skipped
// with the line.
void Explainer::warn_if_cut(const std::optional<Token>& token, const std::string& meaning,
                            bool rest_is_next) {
  if (!token || whole_end(*token) == token->end())
    return;
  const std::uint64_t cut = token->end();
  const std::string rest = in_quotes(bytes(cut, whole_end(*token)));
  std::string message = "funnels cuts this token after " + std::to_string(max_token) +
                        " bytes: it reads " + token_text(*token) + " as " + meaning;
  if (rest_is_next) {
    const std::optional<Token> next = token_at(text_, cut);
    message += ", and " + (next ? token_text(*next) : rest) + " as the next number";
  } else {
    message += ", and skips the rest, " + rest + ", with the line";
  }
  warn(finding_at("token_cut", cut, std::move(message)));
}

void Explainer::warn_cut_tokens() {
  if (recorder_.node_count)
    warn_if_cut(node_count_token(), "N = " + std::to_string(*recorder_.node_count), false);
  if (recorder_.pair_count)
    warn_if_cut(pair_count_token(), "M = " + std::to_string(*recorder_.pair_count), false);
  // The pair that failed, if one did, is told of by its failure.
  const std::size_t pairs =
      reading_.failure ? recorder_.pairs.size() - std::min<std::size_t>(recorder_.pairs.size(), 1)
                       : recorder_.pairs.size();
  for (std::size_t k = 0; k < pairs; ++k) {
    const auto [from, to] = pair_tokens(k);
    const auto [a, b] = recorder_.pairs[k];
    const std::string link = " of link " + std::to_string(k + 1);
    if (from && whole_end(*from) != from->end())
      warn_if_cut(from, "node " + std::to_string(a) + ", the start" + link, true);
    if (to && whole_end(*to) != to->end())
      warn_if_cut(to, "node " + std::to_string(b) + ", the end" + link, false);
  }
}

void Explainer::warn_links_above_n() {
  if (!recorder_.first_above_n)
    return;
  int stored = 0;
  for (int node = graph_store.node_count + 1; node <= max_nodes; ++node)
    stored += graph_store.incoming_count[slot(static_cast<std::uint16_t>(node))];
  const std::optional<Token> to = pair_tokens(*recorder_.first_above_n).second;
  const std::string n = std::to_string(graph_store.node_count);
  const std::string into = std::to_string(recorder_.pairs[*recorder_.first_above_n].second);
  warn(finding_at("link_above_n", to->start,
                  stored == 1
                      ? "this link leads into node " + into + ", above N = " + n +
                            ": funnels stores it, and it plays no part"
                      : std::to_string(stored) + " links lead into nodes above N = " + n +
                            ", this one the first: funnels stores them, and they play no part"));
}

void Explainer::warn_no_links() {
  if (text_.empty()) {
    warn({"no_links", reading_.name, std::nullopt,
          "the file is empty: funnels reads N = 0 and writes 0"});
    return;
  }
  const std::optional<Token> n = node_count_token();
  if (!n) {
    warn({"no_links", reading_.name, std::nullopt,
          "the file holds no number: funnels reads N = 0 and writes 0"});
    return;
  }
  if (!token_at(text_, whole_end(*n)) && recorder_.pair_count_at != no_offset)
    warn(finding_at("no_links", recorder_.pair_count_at,
                    "the text ends after N: M reads as 0, so there are no links"));
}

void Explainer::add_warnings() {
  warn_lf_line_ends();
  warn_dropped_numbers();
  const std::size_t z = text_.find(in_place::end_of_text);
  if (z != std::string::npos && z <= recorder_.stop &&
      text_.find_first_not_of(std::string_view(" \t\r\n\x1A", 5), z) != std::string::npos)
    warn(finding_at("text_after_ctrl_z", z,
                    "a Ctrl-Z ends the text here: funnels reads nothing after it"));
  if (!reading_.failure) {
    if (const std::optional<Token> after = token_at(text_, recorder_.stop)) {
      const std::int32_t m = recorder_.pair_count.value_or(0);
      warn(finding_at(
          "text_after_links", after->start,
          m == 0 ? std::string("text after M = 0: funnels reads no link and nothing after M")
                 : "text after link " + std::to_string(m) +
                       ", the last of M = " + std::to_string(m) + ": funnels does not read it"));
    }
  }
  warn_links_above_n();
  warn_cut_tokens();
  if (!reading_.failure)
    warn_no_links();
}

// Runs the program's reader on the bytes, with the graph store and the file
// status reset first.
Recorder run_reader(std::string_view bytes) {
  clear_graph_store();
  clear_status();
  Recorder recorder;
  read_scratch_copy(bytes, [&recorder](const char* name) { read_input_from(name, recorder); });
  return recorder;
}

// Whether the reading of these first bytes of an input takes fewer of them
// than there are: then it never meets their end, and no byte after them can
// change it.
bool reading_ends_within(std::string_view bytes) {
  return run_reader(bytes).received < bytes.size();
}

int links_stored() {
  int total = 0;
  for (int node = 1; node <= max_nodes; ++node)
    total += graph_store.incoming_count[slot(static_cast<std::uint16_t>(node))];
  return total;
}

} // namespace

Reading read_input_file(const std::string& path) {
  clear_graph_store();
  clear_status();
  Reading reading;
  reading.name = path;
  FileBytes file = read_once(path, reading_ends_within);
  reading.text = std::move(file.bytes);
  // A failure of the host is about no byte of the file: the program reads
  // nothing of a file it cannot open, and stores nothing when its first read
  // fails.
  if (!file.opened) {
    reading.failure = Finding{"cannot_open", path, std::nullopt,
                              "cannot open the file: " + host_message(file.error)};
    return reading;
  }
  if (file.error != 0 && reading.text.empty()) {
    reading.failure = Finding{"read_error", path, std::nullopt,
                              "cannot read the file: " + host_message(file.error)};
    return reading;
  }
  const Recorder recorder = run_reader(reading.text);
  reading.node_count = recorder.node_count;
  reading.pair_count = recorder.pair_count;
  reading.links_stored = links_stored();
  Explainer explainer(reading, recorder);
  // The program asks for more bytes once it has taken all those that came:
  // then the host's failure is what it meets.
  if (file.error != 0 && recorder.stop >= reading.text.size())
    reading.failure =
        Finding{"read_error", path, std::nullopt,
                "cannot read the file after its first " + std::to_string(reading.text.size()) +
                    " bytes: " + host_message(file.error)};
  else
    explainer.explain_failure();
  explainer.add_warnings();
  // In the order of the text; those about no byte of it last.
  std::stable_sort(reading.warnings.begin(), reading.warnings.end(),
                   [](const Finding& a, const Finding& b) {
                     const std::uint64_t a_at = a.place ? a.place->offset : no_offset;
                     const std::uint64_t b_at = b.place ? b.place->offset : no_offset;
                     return a_at < b_at;
                   });
  return reading;
}

} // namespace funnels::explain
