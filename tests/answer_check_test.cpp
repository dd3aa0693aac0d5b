// Tests of the check of an answer: a table of answers for a few inputs,
// each checked through all four front ends (--check in words and in JSON,
// and the three judging systems' checkers), which must agree, each in its own
// form; and a property over random graphs, against the reference
// computation and the independent certificate checker.
#include "checks/answer_check.h"
#include "checks/check_command.h"
#include "checks/judges.h"

#include "certificate_check.h"
#include "graph_text.h"
#include "reference_funnels.h"
#include "test_support.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace funnels {
namespace {

using nlohmann::json;
using support::Link;

using namespace std::string_literals;

enum class Expect { right, otherwise, wrong };

struct Answer {
  std::string bytes;
  // The verdict of funnels-explain --check, and the kinds of its
  // departures, in the order of their places.
  Expect expect;
  std::vector<std::string> kinds;
  // The verdicts of each system's default comparison, which its checker
  // must share: testlib's wcmp, CMS's white diff and the package format's
  // default validator, 'r' right or 'w' wrong. Empty where all three count
  // the answer as --check does.
  std::string systems{};
};

struct Input {
  const char* name;
  std::string text;
  std::vector<Answer> answers;
};

// 1 and 2 lead into the cycle 3 -> 4 -> 3, which 5 joins from 4: funnel
// nodes 3 and 4.
const std::string mixed = support::graph_text(5, {{1, 3}, {2, 3}, {3, 4}, {4, 3}, {4, 5}, {5, 3}});

// The funnel nodes, then one node again and again, far past any result.
const std::string runaway = [] {
  std::string text = "3 4 ";
  for (int i = 0; i < 1000; ++i)
    text += "4 ";
  return text + "\r\n";
}();

// Its first 500 tokens are read: each 4 after the first is listed again.
const std::vector<std::string> runaway_kinds = [] {
  std::vector<std::string> kinds(498, "repeated");
  kinds.emplace_back("too_many_tokens");
  return kinds;
}();

const std::vector<Input> inputs = {
    {"mixed",
     mixed,
     {
         {"3 4 \r\n", Expect::right, {}},
         {"3 4\n", Expect::otherwise, {"no_space_after_last", "lf_alone"}},
         {"3 4 \r", Expect::otherwise, {"cr_alone"}},
         {"3  4 \r\n", Expect::otherwise, {"blanks_between"}},
         {"3\t4 \r\n", Expect::otherwise, {"blanks_between"}},
         {"3\r\n4 \r\n", Expect::otherwise, {"line_end_between"}, "rwr"},
         {" 3 4 \r\n", Expect::otherwise, {"blanks_before"}},
         {"3 4  \r\n", Expect::otherwise, {"blanks_after_last"}},
         {"3 4 ", Expect::otherwise, {"no_line_end"}},
         {"3 4 \r\n\r\n", Expect::otherwise, {"second_line"}},
         {"3 4 \r\n \n\t\r\n", Expect::otherwise, {"second_line"}},
         // Only LF ends a line for CMS; CR is a blank within it.
         {"3\r4 \r\n", Expect::otherwise, {"line_end_between"}},
         {"3\n4\n",
          Expect::otherwise,
          {"line_end_between", "no_space_after_last", "lf_alone"},
          "rwr"},
         {"\r\n3 4 \r\n", Expect::otherwise, {"blanks_before"}, "rwr"},
         // testlib's blanks are space, tab, CR and LF.
         {"3\v4 \r\n", Expect::otherwise, {"blanks_between"}, "wrr"},
         {"3 4\f\r\n", Expect::otherwise, {"blanks_after_last"}, "wrr"},
         // DOS text's end, which no system's comparison takes.
         {"3 4 \r\n\x1a", Expect::otherwise, {"ctrl_z_end"}, "www"},
         {"3 4 5 \r\n", Expect::wrong, {"not_funnel"}},
         {"3 \r\n", Expect::wrong, {"missing"}},
         {"3 5 \r\n", Expect::wrong, {"not_funnel", "missing"}},
         {"4 3 \r\n", Expect::wrong, {"out_of_order"}},
         {"3 3 4 \r\n", Expect::wrong, {"repeated"}},
         {"3 4 6 \r\n", Expect::wrong, {"beyond_n"}},
         {"3 4 1000 \r\n", Expect::wrong, {"beyond_n"}},
         {"3 x4 \r\n", Expect::wrong, {"not_a_number", "missing"}},
         {"03 4 \r\n", Expect::wrong, {"not_a_number", "missing"}},
         {"+3 4 \r\n", Expect::wrong, {"not_a_number", "missing"}},
         // testlib skips a byte-order mark at the start.
         {"\xef\xbb\xbf"
          "3 4 \r\n",
          Expect::wrong,
          {"not_a_number", "missing"},
          "rww"},
         {"3 \xef\xbb\xbf"
          "4 \r\n",
          Expect::wrong,
          {"not_a_number", "missing"}},
         // A C string's end is a NUL byte, no UTF-16.
         {"3\0 4 \r\n"s, Expect::wrong, {"not_a_number", "missing"}},
         {"0 3 4 \r\n", Expect::wrong, {"zero_beside_nodes"}},
         {runaway, Expect::wrong, runaway_kinds},
         {"0\r\n", Expect::wrong, {"zero_with_funnels", "missing", "missing"}},
         {"", Expect::wrong, {"empty_answer"}},
         {" \r\n", Expect::wrong, {"empty_answer"}},
         {"\xff\xfe"
          "3\0 \0"
          "4\0 \0\r\0\n\0"s,
          Expect::wrong,
          {"utf16"}},
         {"3\0 \0"
          "4\0 \0\r\0\n\0"s,
          Expect::wrong,
          {"utf16"}},
     }},
    {"two parts, no funnel node",
     support::graph_text(4, {{1, 2}, {2, 1}, {3, 4}}),
     {
         {"0\r\n", Expect::right, {}},
         {"0 \r\n", Expect::otherwise, {"blanks_after_last"}},
         {"0\n", Expect::otherwise, {"lf_alone"}},
         {"1 2 \r\n", Expect::wrong, {"not_funnel", "nodes_without_funnels", "not_funnel"}},
         {"0 0\r\n", Expect::wrong, {"zero_beside_nodes", "zero_beside_nodes"}},
     }},
    {"no nodes",
     support::dos_lines({"0", "0"}),
     {
         {"0\r\n", Expect::right, {}},
         {"1 \r\n", Expect::wrong, {"beyond_n"}},
     }},
    {"a malformed number: no result",
     support::dos_lines({"3", "2", "1 2", "2 x"}),
     {
         {"", Expect::right, {}},
         {"\n", Expect::otherwise, {"blanks_without_result"}},
         {"\r\n", Expect::otherwise, {"blanks_without_result"}},
         {" ", Expect::otherwise, {"blanks_without_result"}},
         {"\x1a", Expect::otherwise, {"ctrl_z_end"}, "www"},
         {"0\r\n", Expect::wrong, {"answer_without_result"}},
     }},
    // A node above 99 is in the graph here: its digits are no bound.
    {"a path of 150 nodes",
     [] {
       std::vector<Link> path;
       for (int v = 1; v < 150; ++v)
         path.emplace_back(v, v + 1);
       return support::graph_text(150, path);
     }(),
     {
         {"150 \r\n", Expect::right, {}},
         {"149 150 \r\n", Expect::wrong, {"not_funnel"}},
         {"150 151 \r\n", Expect::wrong, {"beyond_n"}},
     }},
};

struct Checked {
  int status;
  std::string out;
  std::string err;
};

template <typename Checker>
Checked run(Checker checker, const std::vector<std::string>& arguments,
            const std::string& in = "") {
  std::istringstream input(in);
  std::ostringstream out;
  std::ostringstream err;
  const int status = checker(arguments, {input, out, err});
  return {status, out.str(), err.str()};
}

class CheckAnswer : public test::ScratchTest {};

TEST_F(CheckAnswer, EveryFrontEndGivesTheSameVerdict) {
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.name);
    support::write_file("input.txt", input.text);
    support::write_file("jury.txt", explain::explain_file("input.txt").reading.result.value_or(""));
    for (const Answer& answer : input.answers) {
      const std::string& bytes = answer.bytes;
      SCOPED_TRACE(testing::PrintToString(bytes));
      support::write_file("answer.txt", bytes);
      const bool right = answer.expect != Expect::wrong;

      const Checked words = run(explain::run_check_command, {"--check", "answer.txt", "input.txt"});
      EXPECT_EQ(words.status, right ? 0 : 4) << words.out;
      const Checked exact =
          run(explain::run_check_command, {"--check", "answer.txt", "--exact", "input.txt"});
      EXPECT_EQ(exact.status, answer.expect == Expect::right ? 0 : 4);
      // With the bytes asked for, a departure in layout is an error too.
      EXPECT_EQ(exact.err.find("warning:"), std::string::npos) << exact.err;
      std::istringstream exact_lines(exact.err);
      std::size_t errors = 0;
      for (std::string line; std::getline(exact_lines, line);)
        if (line.substr(0, 11) == "answer.txt:" && line.find(": error: ") != std::string::npos)
          ++errors;
      EXPECT_EQ(errors, answer.kinds.size()) << exact.err;
      const Checked as_json =
          run(explain::run_check_command, {"--check", "answer.txt", "--json", "input.txt"});
      const json report = json::parse(as_json.out);
      const char* verdicts[] = {"right", "right_otherwise", "wrong"};
      EXPECT_EQ(report["verdict"], verdicts[static_cast<int>(answer.expect)]);
      std::vector<std::string> kinds;
      for (const json& departure : report["departures"]) {
        kinds.push_back(departure["kind"]);
        // Each departure is told at its place, in the words and on stderr.
        const std::string place = "line " + std::to_string(departure["line"].get<int>()) +
                                  ", column " + std::to_string(departure["column"].get<int>()) +
                                  ": " + departure["message"].get<std::string>() + ".";
        EXPECT_NE(words.out.find(place), std::string::npos) << place << "\n" << words.out;
        const std::string diagnostic =
            "answer.txt:" + std::to_string(departure["line"].get<int>()) + ":" +
            std::to_string(departure["column"].get<int>()) + ": " +
            departure["severity"].get<std::string>() + ": " +
            departure["message"].get<std::string>() + "\n";
        EXPECT_NE(words.err.find(diagnostic), std::string::npos) << diagnostic << words.err;
      }
      EXPECT_EQ(kinds, answer.kinds);
      // Blanks alone are no nodes written otherwise, and the verdict says so.
      const bool blanks_alone = kinds == std::vector<std::string>{"blanks_without_result"};
      EXPECT_EQ(words.out.find("Verdict: right, written otherwise: blanks and line ends alone, "
                               "where funnels writes nothing.\n") != std::string::npos,
                blanks_alone)
          << words.out;

      // Each system's checker, called as that system calls it, shares the
      // verdict of that system's default comparison; with the bytes asked
      // for, only funnels' bytes are right.
      const std::string systems = !answer.systems.empty() ? answer.systems : right ? "rrr" : "www";
      const bool testlib_right = systems[0] == 'r';
      const bool cms_right = systems[1] == 'r';
      const bool package_right = systems[2] == 'r';

      const Checked testlib =
          run(explain::testlib_checker, {"input.txt", "answer.txt", "jury.txt"});
      EXPECT_EQ(testlib.status, testlib_right ? 0 : 1) << testlib.err;
      const std::string word = testlib_right ? "ok " : "wrong answer ";
      EXPECT_EQ(testlib.err.substr(0, word.size()), word);
      // The departures after the first are counted, as far as the reading
      // went.
      if (answer.systems.empty() && !right) {
        const std::size_t more = kinds.size() - 1;
        const std::string count =
            more == 0
                ? ""
                : " (and " + std::string(report["read_whole"] ? "" : "at least ") +
                      std::to_string(more) + (more == 1 ? " more departure)" : " more departures)");
        EXPECT_EQ(testlib.err.substr(testlib.err.size() - count.size() - 1), count + "\n");
        EXPECT_EQ(testlib.err.find(" (and "),
                  more == 0 ? std::string::npos : testlib.err.size() - count.size() - 1);
      }
      const Checked testlib_exact =
          run(explain::testlib_checker, {"--exact", "input.txt", "answer.txt", "jury.txt"});
      const int testlib_exact_status = answer.expect == Expect::right ? 0 : testlib_right ? 2 : 1;
      EXPECT_EQ(testlib_exact.status, testlib_exact_status) << testlib_exact.err;
      EXPECT_EQ(testlib_exact.err.find("warning:"), std::string::npos) << testlib_exact.err;

      const Checked cms = run(explain::cms_checker, {"input.txt", "jury.txt", "answer.txt"});
      EXPECT_EQ(cms.status, 0);
      EXPECT_EQ(cms.out, cms_right ? "1.0\n" : "0.0\n");
      // The contestant's line tells the outcome alone; the jury's lines
      // tell why.
      std::istringstream cms_lines(cms.err);
      std::string line;
      std::getline(cms_lines, line);
      EXPECT_EQ(line, cms_right ? "translate:success" : "translate:wrong");
      while (std::getline(cms_lines, line))
        EXPECT_EQ(line.substr(0, 15), "ADMIN_MESSAGE: ") << line;

      const Checked kattis = run(explain::kattis_checker, {"input.txt", "jury.txt", "."}, bytes);
      EXPECT_EQ(kattis.status, package_right ? 42 : 43);
      const std::string message = support::read_file("judgemessage.txt").value_or("");
      // Each departure in the jury's words, as far as they hold them, and
      // the rest counted.
      if (answer.systems.empty()) {
        std::size_t told = 0;
        std::istringstream message_lines(message);
        for (std::string told_line; std::getline(message_lines, told_line);)
          if (told_line.substr(0, 7) == "  line ")
            ++told;
        ASSERT_LE(told, kinds.size());
        for (std::size_t i = 0; i < told; ++i)
          EXPECT_NE(message.find(report["departures"][i]["message"].get<std::string>()),
                    std::string::npos)
              << message;
        EXPECT_LE(message.size(), 50'000U);
        const std::size_t left = kinds.size() - told;
        if (left > 0) {
          EXPECT_NE(message.find("  " + std::string(report["read_whole"] ? "" : "at least ") +
                                 std::to_string(left) + " more departure"),
                    std::string::npos)
              << message;
        }
        EXPECT_EQ(message.find("funnels-explain --check tells them all") == std::string::npos,
                  left == 0)
            << message;
      }
      const Checked kattis_exact =
          run(explain::kattis_checker, {"input.txt", "jury.txt", ".", "exact"}, bytes);
      EXPECT_EQ(kattis_exact.status, answer.expect == Expect::right ? 42 : 43);
    }
  }
}

TEST_F(CheckAnswer, AJuryAnswerThatIsNotTheResultIsAJudgeFailure) {
  support::write_file("input.txt", mixed);
  support::write_file("jury.txt", "3 \r\n");
  support::write_file("team.txt", "3 4 \r\n");
  EXPECT_EQ(run(explain::testlib_checker, {"input.txt", "team.txt", "jury.txt"}).status, 3);
  EXPECT_EQ(run(explain::cms_checker, {"input.txt", "jury.txt", "team.txt"}).status, 1);
  const Checked kattis = run(explain::kattis_checker, {"input.txt", "jury.txt", "."}, "3 4 \r\n");
  EXPECT_EQ(kattis.status, 1);
  EXPECT_EQ(support::read_file("judgeerror.txt"),
            "ANSWER, the jury's answer, is not what funnels writes for INPUT input.txt: "
            "jury.txt:1:2: error: node 4 is left out, but it is a funnel node: every node "
            "reaches it, and without it the graph has no cycle\n");
  // An input that cannot be read is the set-up's fault too.
  EXPECT_EQ(run(explain::testlib_checker, {"missing.txt", "team.txt", "jury.txt"}).status, 3);
  EXPECT_EQ(run(explain::kattis_checker, {"input.txt", "jury.txt", ".", "loose"}, "").status, 1);
}

// The jury's answer written otherwise is the same answer: LF line ends, or
// blanks alone where funnels writes nothing, as a reference solution that
// prints an empty line writes.
TEST_F(CheckAnswer, AJuryAnswerWrittenOtherwiseIsTheJurysAnswer) {
  const std::string malformed = support::dos_lines({"3", "2", "1 2", "2 x"});
  for (const auto& [input, jury, team] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {mixed, "3 4\n", "3 4 \r\n"}, {malformed, "\n", ""}, {malformed, " \r\n", "\n"}}) {
    SCOPED_TRACE(testing::PrintToString(jury));
    support::write_file("input.txt", input);
    support::write_file("jury.txt", jury);
    support::write_file("team.txt", team);
    const Checked testlib = run(explain::testlib_checker, {"input.txt", "team.txt", "jury.txt"});
    EXPECT_EQ(testlib.status, 0) << testlib.err;
    EXPECT_EQ(run(explain::cms_checker, {"input.txt", "jury.txt", "team.txt"}).out, "1.0\n");
    EXPECT_EQ(run(explain::kattis_checker, {"input.txt", "jury.txt", "."}, team).status, 42);
  }
}

// testlib counts an output it cannot open as a presentation error, whatever
// the right answer.
TEST_F(CheckAnswer, AMissingOutputIsAPresentationErrorForTestlib) {
  for (const std::string& input : {mixed, support::dos_lines({"3", "2", "1 2", "2 x"})}) {
    support::write_file("input.txt", input);
    support::write_file("jury.txt", explain::explain_file("input.txt").reading.result.value_or(""));
    const Checked testlib = run(explain::testlib_checker, {"input.txt", "missing.txt", "jury.txt"});
    EXPECT_EQ(testlib.status, 2);
    EXPECT_EQ(testlib.err.substr(0, 56),
              "wrong output format output file not found: missing.txt: ");
  }
}

TEST_F(CheckAnswer, TellsEachWrongNodeAtItsPlace) {
  support::write_file("TRAVIK.BE", mixed);
  support::write_file("answer.txt", "3 5 \r\n");
  const Checked check = run(explain::run_check_command, {"--check", "answer.txt"});
  EXPECT_EQ(check.status, 4);
  EXPECT_EQ(check.err,
            "answer.txt:1:3: error: node 5 is listed, but it is no funnel node: the cycle 3 -> 4 "
            "-> 3 avoids it\n"
            "answer.txt:1:3: error: node 4 is left out, but it is a funnel node: every node "
            "reaches it, and without it the graph has no cycle\n");
  // --check=ANSWER names the same answer.
  const Checked joined = run(explain::run_check_command, {"--check=answer.txt"});
  EXPECT_EQ(joined.err, check.err);
  EXPECT_EQ(joined.out, check.out);
  EXPECT_EQ(check.out.substr(0, check.out.find("    Node 5")),
            "Checking answer.txt against what funnels writes for TRAVIK.BE:\n"
            "  funnels writes the line \"3 4 \\r\\n\"; answer.txt holds \"3 5 \\r\\n\".\n"
            "Verdict: wrong.\n"
            "  line 1, column 3: node 5 is listed, but it is no funnel node: the cycle 3 -> 4 "
            "-> 3 avoids it.\n");
  support::write_file("answer.txt", "3 3 \r\n");
  EXPECT_EQ(run(explain::run_check_command, {"--check", "answer.txt"}).err,
            "answer.txt:1:3: error: node 3 is listed again\n"
            "answer.txt:1:1: note: node 3 listed first here\n"
            "answer.txt:1:4: error: node 4 is left out, but it is a funnel node: every node "
            "reaches it, and without it the graph has no cycle\n");
}

TEST_F(CheckAnswer, UsageErrorsExitWith2) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--check"},
                                             {"--exact"},
                                             {"--strict", "--json"},
                                             {"--check", "a", "--check", "b"},
                                             {"--check", "a", "--dot"},
                                             {"--check", "a", "one", "two"},
                                             {"--check", "no-such-answer"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const Checked check = run(explain::run_check_command, arguments);
    EXPECT_EQ(check.status, 2);
    EXPECT_NE(check.err.find("usage: funnels-explain --check ANSWER"), std::string::npos);
  }
}

// A verdict as its JSON object gives it back.
explain::Verdict verdict_from(const json& object) {
  explain::Verdict verdict{object["node"], explain::VerdictKind::funnel};
  if (object["funnel"]) {
    // The JSON lists nodes 1 to N; the verdict is indexed by node.
    verdict.next_toward.push_back(0);
    for (const json& step : object["next_toward"])
      verdict.next_toward.push_back(step.is_null() ? 0 : step.get<int>());
    verdict.order_without = object["order_without"].get<std::vector<int>>();
  } else if (object.contains("cycle")) {
    verdict.kind = explain::VerdictKind::cycle;
    verdict.cycle = object["cycle"].get<std::vector<int>>();
  } else {
    verdict.kind = explain::VerdictKind::unreached;
    verdict.unreached_from = object["unreached_from"];
    verdict.reach = object["reach"].get<std::vector<int>>();
  }
  return verdict;
}

TEST_F(CheckAnswer, IsRightExactlyForTheFunnelSetAndEveryCertificateHolds) {
  std::mt19937 random(24);
  for (int round = 0; round < 300; ++round) {
    const int n = std::uniform_int_distribution<int>(1, 7)(random);
    const int m = std::uniform_int_distribution<int>(0, 3 * n)(random);
    std::uniform_int_distribution<int> node(1, n);
    std::vector<Link> links;
    links.reserve(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i)
      links.emplace_back(node(random), node(random));
    const std::vector<int> funnels = reference::funnel_nodes(n, links);
    // The funnel set itself a third of the time, else any set of nodes.
    std::vector<int> listed = funnels;
    if (random() % 3 != 0) {
      listed.clear();
      for (int v = 1; v <= n; ++v) {
        if (random() % 2 == 0)
          listed.push_back(v);
      }
    }
    SCOPED_TRACE(support::graph_text(n, links) + "answer " + support::result_line(listed));
    support::write_file("input.txt", support::graph_text(n, links));
    const explain::Report report = explain::explain_file("input.txt");
    const explain::AnswerCheck check = explain::check_answer(
        report, "answer", explain::answer_text(support::result_line(listed), {}), {});
    EXPECT_EQ(explain::is_right(check), listed == funnels);
    std::ostringstream out;
    explain::write_check_json(out, report, check);
    // Every node listed wrongly or left out has a departure of its own.
    std::vector<int> told;
    std::vector<int> wrong;
    std::set_symmetric_difference(listed.begin(), listed.end(), funnels.begin(), funnels.end(),
                                  std::back_inserter(wrong));
    const json parsed = json::parse(out.str());
    for (const json& departure : parsed["departures"]) {
      if (departure["certificate"].is_null())
        continue;
      const explain::Verdict verdict = verdict_from(departure["certificate"]);
      EXPECT_EQ(support::certificate_fault(n, links, verdict), std::nullopt);
      const bool funnel = std::find(funnels.begin(), funnels.end(), verdict.node) != funnels.end();
      EXPECT_EQ(departure["kind"], funnel ? "missing" : "not_funnel");
      told.push_back(verdict.node);
    }
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, wrong);
  }
}

} // namespace
} // namespace funnels
