// Tests of the reading of an answer in bounded memory: past the kept bytes,
// the places it notes are those that Lines finds in the whole text, however
// the text comes in pieces, and the reading stops once the check has all it
// needs.
#include "checks/answer_text.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace funnels {
namespace {

using explain::AnswerText;
using explain::LayoutRule;
using explain::Lines;
using explain::Place;

// The answer read in pieces of `piece` bytes.
AnswerText read_in_pieces(std::string_view text, std::size_t piece, const LayoutRule& rule) {
  explain::AnswerReader reader(rule);
  for (std::size_t at = 0; at < text.size(); at += piece) {
    if (!reader.take(text.substr(at, piece)))
      break;
  }
  return reader.finish();
}

void expect_place(const std::optional<Place>& place, const Place& expected) {
  ASSERT_TRUE(place);
  EXPECT_EQ(place->offset, expected.offset);
  EXPECT_EQ(place->line, expected.line);
  EXPECT_EQ(place->column, expected.column);
}

// A full head: the nodes, then blanks up to the kept bytes, with a CR at
// the cut so that its line end waits on the first byte past it.
std::string full_head(char last) {
  std::string head = "1 2 3 \r\n";
  head.resize(explain::most_kept_bytes - 1, ' ');
  return head + last;
}

TEST(AnswerText, PastTheKeptBytesNotesThePlacesThatLinesFindsInTheWholeText) {
  struct Tail {
    const char* name;
    std::string bytes;
  };
  const std::vector<Tail> tails = {
      {"spaces", std::string(5000, ' ')},
      {"line feeds", std::string(9000, '\n')},
      {"CR LF pairs cut by the pieces",
       [] {
         std::string text;
         for (int i = 0; i < 3000; ++i)
           text += "\r\n";
         return text;
       }()},
      {"CRs alone and tabs",
       [] {
         std::string text;
         for (int i = 0; i < 3000; ++i)
           text += i % 3 == 0 ? "\r\t" : "\r \n ";
         return text + "\r";
       }()},
      {"text after blanks", std::string(4097, ' ') + "\r\n \rx"},
      {"text after a CR", "\r" + std::string(10, ' ') + "\ry"},
  };
  for (const char last : {' ', '\r', '\n'}) {
    for (const Tail& tail : tails) {
      const std::string text = full_head(last) + tail.bytes;
      const Lines lines(text);
      const std::size_t text_at = text.find_first_not_of(" \t\r\n", explain::most_kept_bytes);
      const std::size_t end_at = text.find_first_of("\r\n", explain::most_kept_bytes);
      for (const std::size_t piece :
           {std::size_t{1}, std::size_t{7}, std::size_t{4096}, text.size()}) {
        SCOPED_TRACE(std::string(tail.name) + ", the head's last byte " +
                     testing::PrintToString(last) + ", in pieces of " + std::to_string(piece));
        const AnswerText read = read_in_pieces(text, piece, {});
        EXPECT_EQ(read.head, text.substr(0, explain::most_kept_bytes));
        if (text_at == std::string::npos) {
          EXPECT_TRUE(read.whole);
          EXPECT_EQ(read.size, text.size());
          EXPECT_FALSE(read.text_past_head);
          expect_place(read.end, lines.place_of(text.size()));
        } else {
          EXPECT_FALSE(read.whole);
          EXPECT_EQ(read.size, text_at);
          expect_place(read.text_past_head, lines.place_of(text_at));
        }
        if (end_at == std::string::npos || end_at > text_at) {
          EXPECT_FALSE(read.line_end_past_head);
          continue;
        }
        expect_place(read.line_end_past_head, lines.place_of(end_at));
        EXPECT_EQ(read.line_end_bytes,
                  text.substr(end_at, text.substr(end_at, 2) == "\r\n" ? 2 : 1));
      }
    }
  }
}

TEST(AnswerText, StopsOnceTheTokensTheCheckReadsAndOneMoreHaveStarted) {
  std::string text;
  for (std::size_t i = 0; i < explain::most_answer_tokens + 10; ++i)
    text += "4 ";
  const AnswerText read = explain::answer_text(text, {});
  EXPECT_FALSE(read.whole);
  // Each token the check reads and the one that says the answer goes on,
  // with their spaces.
  EXPECT_EQ(read.head, text.substr(0, 2 * (explain::most_answer_tokens + 1)));
}

TEST(AnswerText, AFinalCtrlZEndsTheTextOnlyWhereTheRuleLetsIt) {
  LayoutRule dos;
  dos.dos_end = true;
  for (const std::string& text : {std::string("3 4 \r\n\x1a"), full_head(' ') + "\r\n\x1a"}) {
    SCOPED_TRACE(text.size());
    const AnswerText read = explain::answer_text(text, dos);
    EXPECT_TRUE(read.whole);
    expect_place(read.final_ctrl_z, Lines(text).place_of(text.size() - 1));
    EXPECT_FALSE(read.text_past_head);
    EXPECT_FALSE(explain::answer_text(text, {}).final_ctrl_z);
    // Before other bytes, a Ctrl-Z is text.
    EXPECT_FALSE(explain::answer_text(text + " ", dos).final_ctrl_z);
  }
  const AnswerText past = explain::answer_text(full_head(' ') + "\x1a ", dos);
  expect_place(past.text_past_head, Lines(full_head(' ')).place_of(explain::most_kept_bytes));
}

} // namespace
} // namespace funnels
