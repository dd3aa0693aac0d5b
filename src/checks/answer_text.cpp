// An answer as the checks read it, in bounded memory.
//
// The head keeps the answer's bytes as they are until it holds
// most_kept_bytes; a token still open then is kept whole up to there. Past
// the head, only blanks are taken, with the first line end among them and
// the place where they end: the first other byte decides that the answer is
// wrong, and the reading stops. The reading also stops once the head holds
// the start of a token past most_answer_tokens, which the check does not
// read.
#include "checks/answer_text.h"

#include "explain/host/host_calls.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace funnels::explain {

bool is_answer_blank(char ch, const LayoutRule& rule) {
  switch (ch) {
  case ' ':
  case '\t':
  case '\r':
  case '\n':
    return true;
  case '\v':
  case '\f':
    return rule.vertical_blanks;
  default:
    return false;
  }
}

bool AnswerReader::take(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (text_.head.size() == most_kept_bytes) {
      if (take_past_head(bytes.substr(i)))
        return true;
      text_.whole = false;
      return false;
    }
    const char ch = bytes[i];
    end_pending_line(ch);
    const bool blank = is_answer_blank(ch, rule_);
    // The check reads most_answer_tokens tokens and the start of one more,
    // which says that the answer goes on; with that start read it has all
    // it needs.
    if (!blank && !in_token_ && ++tokens_ > most_answer_tokens + 1) {
      text_.whole = false;
      return false;
    }
    in_token_ = !blank;
    text_.head += ch;
    advance(ch);
  }
  return true;
}

bool AnswerReader::take_past_head(std::string_view bytes) {
  while (!bytes.empty()) {
    // The blanks at the start are taken at once, all but a CR at their end,
    // whose line end the byte after it tells; a Ctrl-Z waiting to be the
    // last byte stops at whatever comes.
    std::size_t run = 0;
    while (!pending_ctrl_z_ && run < bytes.size() && is_answer_blank(bytes[run], rule_))
      ++run;
    if (run > 0 && bytes[run - 1] == '\r')
      --run;
    if (run > 0) {
      take_blanks(bytes.substr(0, run));
      bytes.remove_prefix(run);
      continue;
    }
    const char ch = bytes.front();
    end_pending_line(ch);
    if (!take_one_past_head(ch))
      return false;
    advance(ch);
    bytes.remove_prefix(1);
  }
  return true;
}

bool AnswerReader::take_one_past_head(char ch) {
  if (pending_ctrl_z_) {
    text_.text_past_head = pending_ctrl_z_;
    return false;
  }
  if (rule_.dos_end && ch == dos_text_end) {
    pending_ctrl_z_ = text_.end;
    return true;
  }
  if (!is_answer_blank(ch, rule_)) {
    text_.text_past_head = text_.end;
    return false;
  }
  const bool line_end = ch == '\n' || ch == '\r';
  if (line_end && !text_.line_end_past_head) {
    text_.line_end_past_head = text_.end;
    text_.line_end_bytes = ch;
  } else if (ch == '\n' && text_.line_end_bytes == "\r" &&
             text_.line_end_past_head->offset + 1 == text_.end.offset) {
    text_.line_end_bytes = "\r\n";
  }
  return true;
}

void AnswerReader::take_blanks(std::string_view blanks) {
  assert(!blanks.empty() && blanks.back() != '\r' && "a run of blanks that a CR ends");
  end_pending_line(blanks.front());
  if (text_.line_end_bytes == "\r" && blanks.front() == '\n' &&
      text_.line_end_past_head->offset + 1 == text_.end.offset)
    text_.line_end_bytes = "\r\n";
  const std::size_t first_end = blanks.find_first_of("\r\n");
  if (!text_.line_end_past_head && first_end != std::string_view::npos) {
    text_.line_end_past_head =
        Place{text_.end.offset + first_end, text_.end.line, text_.end.column + first_end};
    text_.line_end_bytes = blanks.substr(
        first_end, blanks[first_end] == '\r' && blanks[first_end + 1] == '\n' ? 2 : 1);
  }
  // A line ends at each LF and at each CR that no LF follows; no CR ends
  // the run.
  const auto feeds = static_cast<std::uint64_t>(std::count(blanks.begin(), blanks.end(), '\n'));
  std::uint64_t lone_returns = 0;
  for (std::size_t i = 0; i + 1 < blanks.size(); ++i)
    if (blanks[i] == '\r' && blanks[i + 1] != '\n')
      ++lone_returns;
  text_.end.line += feeds + lone_returns;
  const std::size_t last_end = blanks.find_last_of("\r\n");
  text_.end.column = last_end == std::string_view::npos ? text_.end.column + blanks.size()
                                                        : blanks.size() - last_end;
  text_.end.offset += blanks.size();
  text_.size += blanks.size();
  last_ = blanks.back();
  pending_cr_ = false;
}

// The places follow Lines: a line ends at LF, at CR LF (at its LF) and at
// a CR alone, which only the byte after it tells.
void AnswerReader::end_pending_line(char next) {
  if (!pending_cr_ || next == '\n')
    return;
  ++text_.end.line;
  text_.end.column = 1;
  pending_cr_ = false;
}

void AnswerReader::advance(char ch) {
  last_ = ch;
  last_place_ = text_.end;
  ++text_.end.offset;
  ++text_.size;
  pending_cr_ = ch == '\r';
  if (ch == '\n') {
    ++text_.end.line;
    text_.end.column = 1;
  } else {
    ++text_.end.column;
  }
}

AnswerText AnswerReader::finish() {
  // A CR at the end ends its line.
  end_pending_line('\0');
  if (rule_.dos_end && text_.whole && text_.size > 0 && last_ == dos_text_end)
    text_.final_ctrl_z = last_place_;
  return std::move(text_);
}

AnswerText answer_text(std::string_view bytes, const LayoutRule& rule) {
  AnswerReader reader(rule);
  reader.take(bytes);
  return reader.finish();
}

std::optional<AnswerText> read_answer_file(const std::string& path, const LayoutRule& rule,
                                           std::string& error) {
  AnswerReader reader(rule);
  int failed = 0;
  const bool opened = read_chunks(
      path, [&](std::string_view bytes) { return reader.take(bytes); }, failed);
  if (!opened || failed != 0) {
    error = host_message(failed);
    return std::nullopt;
  }
  return reader.finish();
}

AnswerText read_answer_stream(std::istream& in, const LayoutRule& rule) {
  // A chunk of a page at a time, as files are read.
  constexpr std::size_t chunk_bytes = 4096;
  std::array<char, chunk_bytes> chunk{};
  AnswerReader reader(rule);
  while (in) {
    in.read(chunk.data(), chunk.size());
    if (in.gcount() == 0 || !reader.take({chunk.data(), static_cast<std::size_t>(in.gcount())}))
      break;
  }
  return reader.finish();
}

} // namespace funnels::explain
