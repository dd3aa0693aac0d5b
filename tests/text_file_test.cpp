// Tests of the text file layer: number tokens, line skipping, chunk edges,
// the latched status and the bytes written.
#include "files/pair_lines.h"
#include "files/text_file.h"

#include "graph_text.h"
#include "test_support.h"

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

namespace funnels {
namespace {

using support::read_file;
using support::write_file;

class TextFileTest : public test::ScratchTest {
protected:
  // Opens a file holding `bytes` for reading.
  void open_text(std::string_view bytes) {
    write_file("IN", bytes);
    assign(file_, "IN");
    open_read(file_);
    ASSERT_EQ(io_status, status::ok);
  }

  // Writes with `write` into a new file and yields the bytes it holds after close.
  template <typename Write> std::string written_bytes(Write write) {
    assign(file_, "OUT");
    open_write(file_);
    write(file_);
    close(file_);
    return read_file("OUT").value_or("<missing>");
  }

  TextFile file_;
};

struct TokenCase {
  std::string text;
  std::int32_t value;
  std::uint16_t status;
};

TEST_F(TextFileTest, ReadsTokensAsTheirValueOrAsMalformed) {
  constexpr auto bad = status::malformed_number;
  const std::vector<TokenCase> cases = {
      {"12", 12, 0},
      {" \t\r\n\v12 ", 12, 0},
      {"\x01\x1F"
       "12",
       12, 0},
      {"+7", 7, 0},
      {"-7", -7, 0},
      {"$1A", 26, 0},
      {"$1a", 26, 0},
      {"-$10", -16, 0},
      {"+$ff", 255, 0},
      {"007", 7, 0},
      {"12\x1A", 12, 0},
      {"12\r\n", 12, 0},
      {"2147483647", INT_MAX, 0},
      {"-2147483648", INT_MIN, 0},
      {"$FFFFFFFF", -1, 0},
      {"-$80000000", INT_MIN, 0},
      {"-$FFFFFFFF", 1, 0},
      {"$7fffffff", INT_MAX, 0},
      {"$000000000000000000000000000001", 1, 0},
      {"999999999", 999999999, 0},
      {"1000000000", 1000000000, 0},
      {"0000000012", 12, 0},
      {"", 0, 0},
      {"  \r\n ", 0, 0},
      {"\x1A"
       "12",
       0, 0},
      {"+", 0, bad},
      {"-", 0, bad},
      {"$", 0, bad},
      {"+$", 0, bad},
      {"12x", 0, bad},
      {"x", 0, bad},
      {"++5", 0, bad},
      {"-+5", 0, bad},
      {"$-5", 0, bad},
      {"5-", 0, bad},
      {"0x10", 0, bad},
      {"$G", 0, bad},
      {"1.5", 0, bad},
      {"2147483648", 0, bad},
      {"-2147483649", 0, bad},
      {"4294967296", 0, bad},
      {"$100000000", 0, bad},
      {"\x7F", 0, bad},
      {"1\x80", 0, bad},
      {"\xEF\xBB\xBF"
       "12",
       0, bad},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE("token \"" + c.text + "\"");
    support::reset_program_state();
    open_text(c.text);
    EXPECT_EQ(read_integer(file_), c.value);
    EXPECT_EQ(io_status, c.status);
    close(file_);
  }
}

TEST_F(TextFileTest, ReadsATokenInsideTheBufferAsAtItsStart) {
  // The first read fills the buffer, so the second token stands wholly in the
  // buffered bytes, where the in-place path reads it. Ten digits are beyond
  // that path: 2^32 + 1 would wrap to 1 in 32 bits.
  constexpr auto bad = status::malformed_number;
  const std::vector<TokenCase> cases = {
      {"12 ", 12, 0},          {"999999999\r\n", 999999999, 0},
      {"0000000012 ", 12, 0},  {"-7 ", -7, 0},
      {"$1F ", 31, 0},         {"4294967297\r\n", 0, bad},
      {"9999999999 ", 0, bad}, {"2147483648 ", 0, bad},
      {"12x ", 0, bad},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE("token \"" + c.text + "\"");
    support::reset_program_state();
    open_text("1 " + c.text + "5");
    EXPECT_EQ(read_integer(file_), 1);
    EXPECT_EQ(read_integer(file_), c.value);
    EXPECT_EQ(io_status, c.status);
    close(file_);
  }
}

struct CutCase {
  std::string text;
  std::vector<std::int32_t> values; // the reads, one after another
};

TEST_F(TextFileTest, CutsATokenAfterItsThirtySecondByte) {
  const std::vector<CutCase> cases = {
      {std::string(32, '0') + "77 5", {0, 77, 5}},
      // The 32nd byte is the 1, so the cut is seen in the value.
      {std::string(31, '0') + "123", {1, 23, 0}},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    support::reset_program_state();
    open_text(c.text);
    for (const std::int32_t value : c.values)
      EXPECT_EQ(read_integer(file_), value);
    EXPECT_EQ(io_status, status::ok);
    close(file_);
  }
}

TEST_F(TextFileTest, CtrlZEndsTheTextForEveryLaterRead) {
  open_text("1\x1A"
            "5\r\n6\r\n");
  EXPECT_EQ(read_integer(file_), 1);
  EXPECT_EQ(read_integer(file_), 0);
  skip_line(file_);
  EXPECT_EQ(read_integer(file_), 0);
  EXPECT_EQ(io_status, status::ok);
}

struct SkipCase {
  std::string text;
  std::int32_t next; // the number read after one skip_line
};

TEST_F(TextFileTest, SkipLineEndsAfterCrAndAnLfRightBehindIt) {
  const std::vector<SkipCase> cases = {
      {"abc\r\n5", 5},
      {"abc\r5", 5},
      {"abc\n5\r\n6", 6}, // a bare LF does not end a line
      {"9 9\r\n7", 7},
      // The bytes next to CR and Ctrl-Z end nothing.
      {"a\x0C\x0E\x19\x1B"
       "bc\r\n5",
       5},
      {"abc\n5", 0}, // without a CR the rest of the text goes
      {"\x1A"
       "5\r\n6",
       0}, // nothing is consumed before Ctrl-Z
      {"", 0},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    support::reset_program_state();
    open_text(c.text);
    skip_line(file_);
    EXPECT_EQ(read_integer(file_), c.next);
    EXPECT_EQ(io_status, status::ok);
    close(file_);
  }
}

TEST_F(TextFileTest, ReadsAcrossChunkEdges) {
  // "12345" starts at byte 126, so it straddles the first two chunks.
  open_text(std::string(126, ' ') + "12345 " + std::string(200, '\n') + "-6");
  EXPECT_EQ(read_integer(file_), 12345);
  EXPECT_EQ(read_integer(file_), -6);
  EXPECT_EQ(io_status, status::ok);
}

TEST_F(TextFileTest, ReadsTheSameNumbersWhereverAChunkEdgeFalls) {
  const std::string numbers = "12 999999999 1000000000 -7 $1F 0\r\n5\x1A";
  const std::vector<std::int32_t> values = {12, 999999999, 1000000000, -7, 31, 0, 5, 0};
  for (std::size_t shift = 64; shift <= 2 * text_buffer_size; ++shift) {
    SCOPED_TRACE("after " + std::to_string(shift) + " blanks");
    support::reset_program_state();
    open_text(std::string(shift, ' ') + numbers);
    for (const std::int32_t value : values)
      EXPECT_EQ(read_integer(file_), value);
    EXPECT_EQ(io_status, status::ok);
    close(file_);
  }
}

TEST_F(TextFileTest, SkipsLinesTheSameWhereverAChunkEdgeFalls) {
  for (std::size_t shift = 100; shift <= 140; ++shift) {
    SCOPED_TRACE("after " + std::to_string(shift) + " bytes");
    support::reset_program_state();
    open_text(std::string(shift, 'a') + "\r\n1\r2\n\r\n3\x1A\r\n4");
    skip_line(file_);
    EXPECT_EQ(read_integer(file_), 1);
    skip_line(file_);
    EXPECT_EQ(read_integer(file_), 2);
    skip_line(file_);
    EXPECT_EQ(read_integer(file_), 3);
    skip_line(file_);
    EXPECT_EQ(read_integer(file_), 0);
    EXPECT_EQ(io_status, status::ok);
    close(file_);
  }
}

struct PairLinesCase {
  const char* name;
  std::string text;
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs; // read_pair_lines, one after another
  std::uint16_t status;
};

TEST_F(TextFileTest, ReadsPairLinesTheSameWhereverAChunkEdgeFalls) {
  constexpr auto bad = status::malformed_number;
  const std::string comment = " a comment of some length, on to the line end";
  const std::vector<PairLinesCase> cases = {
      {"usual lines",
       "1 2\r\n12 34\r\n123 200\r\n200 1\r\n0 0\r\n999 999\r\n7 8\r\n",
       {{1, 2}, {12, 34}, {123, 200}, {200, 1}, {0, 0}, {999, 999}, {7, 8}},
       0},
      {"numbers of four or more digits",
       "1234 5\r\n1 2345\r\n123456789 1\r\n7 8\r\n",
       {{1234, 5}, {1, 2345}, {123456789, 1}, {7, 8}},
       0},
      {"other blanks and line ends",
       "1  2\r\n 1 2\r\n1\t2\r\n1 2 \r\n1 2\r\r\n1 2\r3 4\n5 6\r\n1 2\r34 5\r\n7 8\r\n",
       {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {3, 4}, {1, 2}, {34, 5}, {7, 8}},
       0},
      {"signs, zeros and comments",
       "+1 -2" + comment + "\r\n001 +002" + comment + "\r\n$1F 1\r\n7 8\r\n",
       {{1, -2}, {1, 2}, {31, 1}, {7, 8}},
       0},
      {"a pair across two lines", "1\r\n2\r\n7 8\r\n", {{1, 2}, {7, 8}}, 0},
      {"Ctrl-Z in a pair line", "1 2\x1A 3\r\n7 8\r\n", {{1, 2}, {0, 0}}, 0},
      {"Ctrl-Z in a comment", "1 2" + comment + "\x1A\r\n7 8\r\n", {{1, 2}, {0, 0}}, 0},
      {"the end of the text", "1 2\r\n3", {{1, 2}, {3, 0}, {0, 0}}, 0},
      {"ten digits", "1 4294967297\r\n7 8\r\n", {{1, 0}}, bad},
      {"a malformed number", "1 2x\r\n7 8\r\n", {{1, 0}}, bad},
      {"a byte just above the digits", "1 2:\r\n7 8\r\n", {{1, 0}}, bad},
      {"a byte just below the digits", "1/ 2\r\n7 8\r\n", {{0, 0}}, bad},
  };
  for (const PairLinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t shift = 0; shift <= text_buffer_size + 16; ++shift) {
      SCOPED_TRACE("after a line of " + std::to_string(shift) + " bytes");
      support::reset_program_state();
      open_text(std::string(shift, 'x') + "\r\n" + c.text);
      skip_line(file_);
      std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
      read_pair_lines(
          file_, static_cast<std::int32_t>(c.pairs.size()),
          [&pairs](std::int32_t first, std::int32_t second, std::uint64_t /*offset*/, bool failed) {
            pairs.emplace_back(first, second);
            EXPECT_EQ(failed, io_status != status::ok);
            return true;
          });
      ASSERT_EQ(pairs, c.pairs);
      EXPECT_EQ(io_status, c.status);
      close(file_);
    }
  }
}

TEST_F(TextFileTest, HandsEachPairWithTheOffsetOfItsLine) {
  const std::vector<std::string> lines = {
      "1 2", "123 200", "+001  -2 a comment", "7 8", "12345 6", "9 10 and the rest of the line",
  };
  for (std::size_t shift = 0; shift <= text_buffer_size + 16; ++shift) {
    SCOPED_TRACE("after a line of " + std::to_string(shift) + " bytes");
    support::reset_program_state();
    std::string text = std::string(shift, 'x') + "\r\n";
    std::vector<std::uint64_t> starts;
    for (const std::string& line : lines) {
      starts.push_back(text.size());
      text += line + "\r\n";
    }
    open_text(text);
    skip_line(file_);
    std::vector<std::uint64_t> offsets;
    read_pair_lines(file_, static_cast<std::int32_t>(lines.size()),
                    [&offsets](std::int32_t /*first*/, std::int32_t /*second*/,
                               std::uint64_t offset, bool /*failed*/) {
                      offsets.push_back(offset);
                      return true;
                    });
    ASSERT_EQ(offsets, starts);
    EXPECT_EQ(io_status, status::ok);
    close(file_);
  }
}

TEST_F(TextFileTest, SkipLineTakesTheLfThatStartsTheNextChunk) {
  // The CR is the last byte of the first chunk, its LF the first of the next.
  open_text(std::string(127, 'a') + "\r\n5");
  skip_line(file_);
  ASSERT_LT(file_.position, file_.end);
  EXPECT_EQ(file_.buffer[file_.position], '5');
  EXPECT_EQ(read_integer(file_), 5);
}

TEST_F(TextFileTest, AfterAFailureReadsYieldZeroAndWritesNothing) {
  open_text("x 5\r\n6\r\n");
  EXPECT_EQ(read_integer(file_), 0);
  EXPECT_EQ(io_status, status::malformed_number);
  skip_line(file_);
  EXPECT_EQ(read_integer(file_), 0);
  close(file_);

  const std::string bytes = written_bytes([](TextFile& out) {
    write_integer(out, 42, 0);
    write_char(out, ' ', 0);
    write_line_end(out);
  });
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(io_status, status::malformed_number);
}

TEST_F(TextFileTest, AMissingFileFailsToOpenAndItsCloseFailsToo) {
  assign(file_, "NOT-THERE");
  open_read(file_);
  EXPECT_EQ(io_status, ENOENT);
  EXPECT_EQ(file_.mode, FileMode::closed);
  EXPECT_EQ(read_integer(file_), 0);
  close(file_);
  EXPECT_EQ(io_status, status::not_open);
}

TEST_F(TextFileTest, ADirectoryInPlaceOfAFileFailsTheRead) {
  std::filesystem::create_directory("IN");
  assign(file_, "IN");
  open_read(file_);
  EXPECT_EQ(read_integer(file_), 0);
  EXPECT_EQ(io_status, EISDIR);
}

TEST_F(TextFileTest, OperationsOnAFileInTheWrongModeFail) {
  assign(file_, "OUT");
  EXPECT_EQ(read_integer(file_), 0);
  EXPECT_EQ(io_status, status::not_open_for_reading);

  support::reset_program_state();
  write_line_end(file_);
  EXPECT_EQ(io_status, status::not_open_for_writing);

  support::reset_program_state();
  open_write(file_);
  skip_line(file_);
  EXPECT_EQ(io_status, status::not_open_for_reading);
  close(file_);

  support::reset_program_state();
  close(file_);
  EXPECT_EQ(io_status, status::not_open);
}

struct WriteCase {
  void (*write)(TextFile&);
  std::string bytes;
};

TEST_F(TextFileTest, WritesNumbersAndCharactersInTheirWidth) {
  const std::vector<WriteCase> cases = {
      {[](TextFile& f) { write_integer(f, 0, 0); }, "0"},
      {[](TextFile& f) { write_integer(f, 200, 1); }, "200"},
      {[](TextFile& f) { write_integer(f, 7, 3); }, "  7"},
      {[](TextFile& f) { write_integer(f, -5, 0); }, "-5"},
      {[](TextFile& f) { write_integer(f, -5, -3); }, "-5"},
      {[](TextFile& f) { write_integer(f, INT_MIN, 12); }, " -2147483648"},
      {[](TextFile& f) { write_char(f, ' ', 0); }, " "},
      {[](TextFile& f) { write_char(f, 'x', 3); }, "  x"},
      {[](TextFile& f) { write_line_end(f); }, "\r\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE("expected \"" + c.bytes + "\"");
    support::reset_program_state();
    EXPECT_EQ(written_bytes(c.write), c.bytes);
    EXPECT_EQ(io_status, status::ok);
  }
}

TEST_F(TextFileTest, PassesOutputOnInChunksWithoutLosingBytes) {
  std::string expected;
  for (int i = 0; i < 300; ++i)
    expected += std::to_string(i) + ",";
  const std::string bytes = written_bytes([](TextFile& out) {
    for (int i = 0; i < 300; ++i) {
      write_integer(out, i, 1);
      write_char(out, ',', 0);
    }
  });
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(io_status, status::ok);
}

TEST_F(TextFileTest, OpenWriteTruncatesAnEarlierFile) {
  write_file("OUT", std::string(1000, 'x'));
  EXPECT_EQ(written_bytes([](TextFile& out) { write_char(out, 'y', 0); }), "y");
}

TEST_F(TextFileTest, AFileWrittenWhenTheStatusTurnsNonzeroIsLeftEmpty) {
  const std::string bytes = written_bytes([](TextFile& out) {
    write_char(out, 'x', 300); // more than a chunk already passed to the host
    latch_failure(status::malformed_number);
  });
  EXPECT_EQ(bytes, "");
}

TEST_F(TextFileTest, AFailedHostWriteLatchesTheStatus) {
  if (!test::posix_host)
    GTEST_SKIP() << "/dev/full is POSIX's";
  assign(file_, "/dev/full");
  open_write(file_);
  ASSERT_EQ(io_status, status::ok);
  write_char(file_, 'x', 200);
  EXPECT_EQ(io_status, ENOSPC);
  close(file_);
  EXPECT_EQ(file_.mode, FileMode::closed);
}

TEST_F(TextFileTest, CutsALongNameToItsFirst79Characters) {
  const std::string name(100, 'n');
  assign(file_, name);
  open_write(file_);
  close(file_);
  EXPECT_EQ(io_status, status::ok);
  EXPECT_TRUE(std::filesystem::exists(name.substr(0, max_file_name)));
}

} // namespace
} // namespace funnels
