// Tests of the explain tool's reading over random inputs: every byte of a
// token is accounted for by the trace, and every fix offered mends the file.
#include "explain/reading/reading.h"
#include "explain/report/report.h"

#include "graph_text.h"
#include "reading_check.h"
#include "test_support.h"

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace funnels {
namespace {

// Inputs made of the pieces the reader treats differently: numbers in every
// form it takes and some it refuses, words, every kind of line end and
// blank, Ctrl-Z, tokens longer than it takes, and byte-order marks.
class RandomInputs {
public:
  explicit RandomInputs(unsigned seed) : random_(seed) {}

  std::string next() {
    static constexpr std::array<std::string_view, 30> pieces = {
        "1",
        "2",
        "3",
        "0",
        "-1",
        "+2",
        "$3",
        "$FFFFFFFF",
        "201",
        "face",
        "x",
        "3x",
        "$",
        "#4",
        "2147483648",
        " ",
        " ",
        "\t",
        "\r\n",
        "\r\n",
        "\r\n",
        "\n",
        "\r",
        "\x1A",
        "\0",
        "65536",
        "40001",
        "00000000000000000000000000000001",
        "000000000000000000000000000000000007",
        "\xEF\xBB\xBF"};
    std::string text;
    // Most inputs start as the reader expects, so that their links are read.
    if (pick(4) != 0)
      text = std::to_string(pick(5)) + "\r\n" + std::to_string(pick(6)) + "\r\n";
    const unsigned length = pick(40);
    for (unsigned i = 0; i < length; ++i) {
      const std::string_view piece = pieces[pick(pieces.size())];
      // "\0" as a literal piece is one byte.
      text += piece.empty() ? std::string_view("\0", 1) : piece;
    }
    return text;
  }

private:
  unsigned pick(std::size_t below) {
    return std::uniform_int_distribution<unsigned>(0, static_cast<unsigned>(below) - 1)(random_);
  }
  std::mt19937 random_;
};

constexpr int random_inputs = 3000;

TEST(Reading, AccountsForEveryByteOfEveryToken) {
  RandomInputs inputs(22);
  for (int i = 0; i < random_inputs; ++i) {
    const std::string text = inputs.next();
    const explain::ReadTrace trace = explain::trace_bytes(text);
    const std::optional<std::string> wrong = support::unaccounted_byte(text, trace);
    EXPECT_FALSE(wrong) << *wrong << " in " << testing::PrintToString(text);
  }
}

class ReadingFixTest : public test::ScratchTest {};

TEST_F(ReadingFixTest, OffersOnlyFixesThatMendTheFile) {
  RandomInputs inputs(25);
  int fixes = 0;
  for (int i = 0; i < random_inputs; ++i) {
    const std::string text = inputs.next();
    support::write_file("in.be", text);
    const explain::Report report = explain::explain_file("in.be");
    for (const explain::Fix& fix : support::fixes_of(report.reading)) {
      ++fixes;
      const std::optional<std::string> wrong = support::broken_fix(text, fix);
      EXPECT_FALSE(wrong) << *wrong << ": " << fix.words << " in " << testing::PrintToString(text);
    }
  }
  // Random inputs that fail are mostly beyond mending; enough are not.
  EXPECT_GT(fixes, random_inputs / 100);
}

// Every failure carries a fix, or says what the user must decide.
TEST_F(ReadingFixTest, GivesEveryFailureAFixOrADecision) {
  RandomInputs inputs(32);
  int failures = 0;
  for (int i = 0; i < random_inputs; ++i) {
    const std::string text = inputs.next();
    support::write_file("in.be", text);
    const explain::Report report = explain::explain_file("in.be");
    if (!report.reading.failure)
      continue;
    ++failures;
    const explain::Finding& failure = *report.reading.failure;
    EXPECT_TRUE(failure.fix || failure.decide)
        << failure.message << " in " << testing::PrintToString(text);
  }
  EXPECT_GT(failures, random_inputs / 10);
}

// The bytes a fix makes, whole: the line ends it mends and nothing else, so
// that a file clean but for them is clean after it.
TEST_F(ReadingFixTest, MakesTheFileCleanWhereItWasCleanElsewhere) {
  struct Case {
    const char* name;
    std::string input;
    std::string mended;
  };
  const std::vector<Case> cases = {
      {"a Ctrl-Z that ends the text after the last LF", "2\r\n2\r\n1 2\n2 1\n\x1A",
       "2\r\n2\r\n1 2\r\n2 1\r\n\x1A"},
      {"a last line without a line end", "2\n1\n1 2", "2\r\n1\r\n1 2"},
      {"CR CR LF", "2\n1\r\r\n1 2\n", "2\r\n1\r\n1 2\r\n"},
      {"two links on a line, split where the blanks between them were", "3\r\n2\r\n1 2  2 3\r\n",
       "3\r\n2\r\n1 2\r\n2 3\r\n"},
      {"a byte-order mark and LF line ends",
       "\xEF\xBB\xBF"
       "2\n1\n1 2\n",
       "2\r\n1\r\n1 2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::write_file("in.be", c.input);
    const std::vector<explain::Fix> fixes =
        support::fixes_of(explain::explain_file("in.be").reading);
    ASSERT_EQ(fixes.size(), 1U);
    EXPECT_EQ(support::mended(c.input, fixes.front()), c.mended);
  }
}

} // namespace
} // namespace funnels
