// Tests of the in-place scans: numbers, line stops in each form of the
// vector scans, and the skip of a buffered line, each against a byte-by-byte
// model, and the contract of the bytes they scan.
#include "files/in_place.h"

#include "marked_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

namespace funnels {
namespace {

using in_place::Cursor;
using test::MarkedBytes;

struct NumberCase {
  std::string text;
  bool read;
  std::int32_t value;
  std::size_t stop; // where the cursor stands after a read
};

TEST(Number, ReadsPlainNumbersAndLeavesTheRest) {
  const std::vector<NumberCase> cases = {
      {"12 ", true, 12, 2},
      {" \t\r\n12\r", true, 12, 6},
      {"+7 ", true, 7, 2},
      {"-7 ", true, -7, 2},
      {"007 ", true, 7, 3},
      {"999999999 ", true, 999999999, 9},
      {"000000001 ", true, 1, 9},
      {"12\x1A", true, 12, 2},
      {"1234567890 ", false, 0, 0},
      {"0000000001 ", false, 0, 0},
      {"12", false, 0, 0}, // may go on in the next chunk
      {"  ", false, 0, 0},
      {"", false, 0, 0},
      {"\x1A", false, 0, 0},
      {"- 5", false, 0, 0},
      {"+ 5", false, 0, 0},
      {"-", false, 0, 0},
      {"--5 ", false, 0, 0},
      {"$1F ", false, 0, 0},
      {"12x ", false, 0, 0},
      {"1\x80 ", false, 0, 0},
      {"\x80"
       "1 ",
       false, 0, 0},
      {"1/ ", false, 0, 0},
      {"1: ", false, 0, 0},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    const MarkedBytes bytes(c.text);
    Cursor cursor = bytes.cursor();
    std::int32_t value = -1;
    ASSERT_EQ(in_place::number(cursor, value), c.read);
    EXPECT_EQ(bytes.index(cursor.at), c.stop);
    EXPECT_EQ(value, c.read ? c.value : -1); // nothing is stored when nothing is read
  }
}

TEST(Number, EveryByteBeforeAndAfterTheDigits) {
  for (unsigned byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE("byte " + std::to_string(byte));
    const auto b = static_cast<char>(byte);
    // After the digits: a byte up to 32 ends the token, Ctrl-Z among them.
    {
      const MarkedBytes bytes(std::string("45") + b + "9");
      Cursor cursor = bytes.cursor();
      std::int32_t value = -1;
      const bool ends = byte <= 32;
      ASSERT_EQ(in_place::number(cursor, value), ends);
      EXPECT_EQ(value, ends ? 45 : -1);
    }
    // Before them: blanks are skipped, a sign is taken, anything else is
    // left. Ctrl-Z ends the text.
    {
      const MarkedBytes bytes(b + std::string("45 "));
      Cursor cursor = bytes.cursor();
      std::int32_t value = -1;
      const bool blank = byte <= 32 && byte != 26;
      const bool digit = byte >= '0' && byte <= '9';
      const bool read = blank || digit || byte == '+' || byte == '-';
      ASSERT_EQ(in_place::number(cursor, value), read);
      const int expected = digit         ? (static_cast<int>(byte) - '0') * 100 + 45
                           : byte == '-' ? -45
                                         : 45;
      EXPECT_EQ(value, read ? expected : -1);
    }
  }
}

// line_stop in each form of the vector scans: the one the program takes,
// and the word form, which every build tests too.
TEST(LineStop, FindsTheFirstCrOrCtrlZWhereverItStands) {
  test::for_each_vector_form([](auto form) {
    using Form = decltype(form);
    // Every byte at every place of three vectors, in a line that ends at a CR.
    constexpr std::size_t length = 3 * in_place::vector_bytes;
    for (std::size_t place = 0; place < length; ++place) {
      for (unsigned byte = 0; byte < 256; ++byte) {
        std::string text(length, 'a');
        text[place] = static_cast<char>(byte);
        text += "\r\n";
        const MarkedBytes bytes(text);
        const bool stops = byte == '\r' || byte == 26;
        ASSERT_EQ(bytes.index(in_place::line_stop<Form>(bytes.cursor())), stops ? place : length)
            << "byte " << byte << " at " << place;
      }
    }
  });
}

TEST(LineStop, TheMarkEndsAnUnendedLineOfAnyLength) {
  test::for_each_vector_form([](auto form) {
    using Form = decltype(form);
    // Behind the mark stand CRs, which a scan that read past it would find.
    for (std::size_t length = 0; length <= 3 * in_place::vector_bytes; ++length) {
      const MarkedBytes bytes(std::string(length, '\x01'), '\r');
      ASSERT_EQ(bytes.index(in_place::line_stop<Form>(bytes.cursor())), length);
    }
  });
}

struct SkipCase {
  std::string text;
  bool skipped;
  std::size_t stop;
};

TEST(SkipBufferedLine, SkipsALineWhoseEndIsBufferedAndLeavesTheRest) {
  test::for_each_vector_form([](auto form) {
    using Form = decltype(form);
    const std::vector<SkipCase> cases = {
        {"abc\r\n5", true, 5},    {"\r\n5", true, 2},     {"abc\r5", true, 4},
        {"abc\r\r\n", true, 4},   {"abc\n\n5", false, 6}, // a bare LF ends nothing
        {"abc\x1A\r\n", true, 3},                         // nothing is skipped past a Ctrl-Z
        {"abc\r", false, 3},                              // the LF may start the next chunk
        {"\r", false, 0},         {"abc", false, 3},      {"", false, 0},
    };
    for (const SkipCase& c : cases) {
      SCOPED_TRACE("text \"" + c.text + "\"");
      const MarkedBytes bytes(c.text, '\n');
      Cursor cursor = bytes.cursor();
      EXPECT_EQ(in_place::skip_buffered_line<Form>(cursor), c.skipped);
      EXPECT_EQ(bytes.index(cursor.at), c.stop);
    }
  });
}

TEST(SkipBufferedLine, EveryLineEndAtEveryPlaceOfThreeVectors) {
  test::for_each_vector_form([](auto form) {
    using Form = decltype(form);
    // The rest of a line of every length, then each way it may end, then
    // nothing, one byte or two before the mark: the line end at every place of
    // a vector, and the mark at every place behind it.
    struct Ending {
      std::string bytes;
      std::size_t skipped; // bytes of it skipped when the next byte is buffered
    };
    const std::vector<Ending> endings = {{"\r\n", 2}, {"\r", 1}, {"\x1A", 0}, {"", 0}};
    for (std::size_t length = 0; length <= 3 * in_place::vector_bytes; ++length) {
      for (const Ending& ending : endings) {
        for (const std::string& after : {std::string(), std::string("5"), std::string("55")}) {
          const std::string text = std::string(length, 'c') + ending.bytes + after;
          SCOPED_TRACE("a line of " + std::to_string(length) + " bytes, then \"" + ending.bytes +
                       after + "\"");
          const MarkedBytes bytes(text, '\n');
          Cursor cursor = bytes.cursor();
          const bool ended = ending.bytes == "\x1A" || (!ending.bytes.empty() && !after.empty());
          const bool ends_cr_lf_cut = ending.bytes == "\r\n" && after.empty();
          const bool skipped = ended || ends_cr_lf_cut;
          ASSERT_EQ(in_place::skip_buffered_line<Form>(cursor), skipped);
          const std::size_t stop =
              skipped ? length + ending.skipped : (ending.bytes == "\r" ? length : text.size());
          ASSERT_EQ(bytes.index(cursor.at), stop);
        }
      }
    }
  });
}

TEST(Contract, AScanOfBytesWithoutTheMarkIsABug) {
#if GTEST_HAS_DEATH_TEST
  std::array<std::uint8_t, 16> unmarked{};
  unmarked.fill('x'); // stops the scan at once, mark or not
  Cursor cursor{unmarked.data(), unmarked.data() + 8};
  std::int32_t value = 0;
  EXPECT_DEBUG_DEATH(in_place::number(cursor, value), "Ctrl-Z mark");
#else
  GTEST_SKIP() << "a death test runs the code in a child process, which this build cannot start";
#endif
}

} // namespace
} // namespace funnels
