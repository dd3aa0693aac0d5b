// Tests of the explain tool: its messages and exit status as a process, its
// JSON read back, and the places and words its messages are made of.
#include "explain/report/json_report.h"
#include "explain/report/text_report.h"
#include "graph_io/read_input.h"

#include "graph_text.h"
#include "reading_check.h"
#include "test_support.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace funnels {
namespace {

namespace fs = std::filesystem;
using support::dos_lines;

// Exit statuses the tool is held to. Warnings do not change it: an input that reads through ends
// with 0 even when its report holds several warnings, a stale TRAVIK.KI or a result file that
// cannot be opened. explain_here derives the same value in this process from whether the reading
// has a failure. A fourth status, 3 for a report that could not be written, is checked as a
// literal in its own test.
constexpr int read_fine = 0;
// Given when funnels would not get through the input: a malformed number, a limit passed, too few
// links, an input that cannot be opened or read, and one that never ends. The report is still
// written to standard output in these cases, so tests can parse the JSON of a run that ended with
// 1.
constexpr int input_failure = 1;
// Given when the request itself is wrong: an unknown option, two files, options that exclude each
// other, or a --node the graph does not have. Such a run writes nothing to standard output, which
// tells it apart from an input failure.
constexpr int usage = 2;

// The fixture of the tests that need files. GoogleTest constructs it anew for each TEST_F, so no
// test sees another's files, but the cases of one test share a directory and must clear it
// themselves where leftovers would matter. The tests write files by relative names and list
// dir_.path() to find the same files, so they count on the scratch directory being the current one
// while dir_ lives.
class ExplainTest : public ::testing::Test {
protected:
  // Runs funnels-explain with these arguments in the scratch directory.
  test::Outcome explain(std::vector<std::string> arguments) const {
    // The vector holds the arguments alone, without the program's name. An empty vector is a case
    // of its own: the tool then reads TRAVIK.BE in the scratch directory, as funnels does, and
    // also looks at TRAVIK.KI beside it.
    return test::run_explain(dir_.path(), std::move(arguments));
  }

  // Runs a command, its program first, in the scratch directory.
  test::Outcome run_in_scratch(std::vector<std::string> command) const {
    // For what explain() cannot express: a shell around the tool for redirections, pipes and
    // environment variables, the tool run as another user, the commands that a report offers, and
    // the program funnels itself. The first element is the program to start, so a command without
    // a shell in front gets no expansion or quoting.
    test::Launch launch{dir_.path()};
    launch.command = std::move(command);
    return test::run_program(launch);
  }

  // Runs a command as another user (util-linux).
  static constexpr const char* setpriv = "/usr/bin/setpriv";

  // Declared in the fixture, so it exists before a test's body begins and is destroyed after it
  // ends. Background writers must therefore be joined inside the test, while the directory is
  // still there.
  support::ScratchDir dir_;
};

// A place as an editor counts it, worked out apart from the tool: a line
// ends at LF, at CR LF and at a lone CR.
std::pair<std::size_t, std::size_t> editor_place(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t start = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    // In CR LF only the LF counts, so the pair ends one line and not two. A CR counts when another
    // byte follows it or when it is the last byte of the text; the size is tested first, so that
    // text[i + 1] is never read past the end. The byte after the CR is looked at even if it lies
    // at the offset itself, so an offset between CR and LF is still on the line they end.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++line;
      // The next line begins at the byte after its predecessor's end. As i is below the offset
      // here, start never exceeds the offset, and the unsigned subtraction in the return cannot
      // wrap round.
      start = i + 1;
    }
  }
  // An example from the reports below: in "3\r\n3\r\n1 2\r\n2 3x\r\n" the token 3x is at offset
  // 13. The LFs at 2, 5 and 10 come before it, so the line is 4 and start is 11, and the column is
  // 13 - 11 + 1 = 3. The report says in.be:4:3.
  return {line, offset - start + 1};
}

// ASCII as UTF-16LE writes it: a NUL after each byte.
std::string utf16(std::string_view ascii) {
  // Nothing here adds a byte-order mark; the cases that want one put FF FE in front themselves. A
  // byte from 0x80 up also comes out as one UTF-16 unit, the Latin-1 character of that value: the
  // case with \xE9 in a comment uses this to get a letter that ASCII cannot hold but Latin-1 can.
  std::string out;
  for (const char ch : ascii) {
    out += ch;
    out += '\0';
  }
  return out;
}

// ASCII as UTF-16BE writes it: a NUL before each byte.
std::string utf16_big(std::string_view ascii) {
  // The mirror of utf16: the high byte comes first. With FE FF in front, "3\r\n" becomes FE FF 00
  // 33 00 0D 00 0A. The token at the start then ends at the NUL, which funnels reads as a blank,
  // so the malformed number is the mark alone, while in the little-endian form it is the mark and
  // the digit 3.
  std::string out;
  for (const char ch : ascii) {
    out += '\0';
    out += ch;
  }
  return out;
}

// A cycle through nodes 1 to n, every node a funnel node.
std::string cycle_text(int n) {
  // Each node has exactly one link out, to its successor. Every node reaches every other, and
  // taking any one node away breaks the only cycle, which is what makes each of them a funnel
  // node.
  std::vector<support::Link> links;
  // node % n + 1 is the successor with a wrap at the end: for n = 3 the links are 1 2, 2 3 and 3
  // 1, as 3 % 3 + 1 is 1. For n = 1 the one link is 1 1, a node linked to itself.
  for (int node = 1; node <= n; ++node)
    links.push_back({node, node % n + 1});
  // M is left to graph_text, which gets the links themselves, so the count and the list cannot
  // drift apart.
  return support::graph_text(n, links);
}

// The result of a graph whose every node of 1 to max_nodes is a funnel
// node: the longest the program writes.
std::string longest_result() {
  // The line takes 694 bytes: 9 numbers of one digit, 90 of two and 101 of three, each with a
  // blank after it, give 18 + 270 + 404 = 692, and CR LF adds 2. The reports name the same bound,
  // 694, as the length above which TRAVIK.KI cannot hold a result, so the case that uses this line
  // checks that the bound itself is still accepted.
  std::vector<int> nodes;
  for (int node = 1; node <= max_nodes; ++node)
    nodes.push_back(node);
  // The line is made by the test support, not by the report's writer, so the file's content and
  // the report's idea of the result come from two separate calls and their agreement says
  // something.
  return support::result_line(nodes);
}

// 200 nodes, M = 40001, and 200 links into each node, which fill the store,
// then one link more.
std::string every_row_full_then(const std::string& last) {
  // The header is a literal, while the loops run to max_nodes: 40001 is 200 * 200 + 1, the links
  // of the loops and the one in last. If max_nodes changed, both numbers here would have to change
  // with it, or the input would fail for another reason than the one under test.
  std::string text = "200\r\n40001\r\n";
  // The outer loop runs over the target, so links 1 to 200 lead into node 1, links 201 to 400 into
  // node 2, and so on. Every node is then at its limit of 200 incoming links, and whatever node
  // the last link leads into, it is the 201st there.
  for (int to = 1; to <= max_nodes; ++to) {
    for (int from = 1; from <= max_nodes; ++from)
      text += std::to_string(from) + " " + std::to_string(to) + "\r\n";
  }
  return text + last + "\r\n";
}

// Repeats raw bytes with nothing between them, so a line passed in must bring its own line end.
// repeated("1 1\r\n", 201) gives 201 link lines, one more than a node takes, and repeated("1 ",
// 500) gives 1000 bytes, above the longest result. A count of zero or less gives an empty string.
std::string repeated(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += text;
  return out;
}

// The diagnostics that the JSON form's findings stand for, in the form the
// text form writes them on standard error.
std::string diagnostics_of(const nlohmann::json& report) {
  // Rebuilds standard error from the JSON alone, so that comparing it with the real text shows
  // that both forms tell the same findings, with the same words, places and order. The wording
  // that joins commands to a fix exists only in the text form and is therefore repeated here; a
  // change to it in the writer must be made here as well.
  std::string out;
  // Takes the file and the place as two arguments because a note carries a place but is printed
  // under the file of the finding it belongs to. Any JSON object with a "line" member will do as
  // the place, which lets the caller pass one made on the spot for lines that have none.
  const auto line = [&out](const nlohmann::json& file, const nlohmann::json& at,
                           const std::string& severity, const std::string& message) {
    // The JSON holds the name as it is, and the text shows it escaped if it has a control byte: a
    // file whose name holds a newline must appear as a\nb.be on one line, or the diagnostic would
    // break in two.
    out += explain::shown_name(file.get<std::string>()) + ":";
    // A null line means that the finding is about the file as a whole, and the place is left out
    // with its colons: "in.be: warning: the file is empty..." against "in.be:4:3: error: ...". The
    // column is read only when there is a line.
    if (!at["line"].is_null())
      out += std::to_string(at["line"].get<int>()) + ":" + std::to_string(at["column"].get<int>()) +
             ":";
    // The JSON's messages carry no full stop and neither does standard error. The report on
    // standard output adds one, which is why the expected output and the expected errors of a case
    // differ in the last character of the same sentence.
    out += " " + severity + ": " + message + "\n";
  };
  // One finding becomes several lines in a fixed order: its own message, its notes, then what to
  // do about it. The severity comes from the caller, as the rebuilt text takes it from where the
  // finding stands in the JSON, under "failure" or under "warnings".
  const auto finding = [&line, &out](const nlohmann::json& found, const std::string& severity) {
    // The finding doubles as its own place, since line and column are members of the same object
    // as the message.
    line(found["file"], found, severity, found["message"]);
    for (const nlohmann::json& note : found["notes"])
      line(found["file"], note, "note", note["message"]);
    // A fix is a change the tool can spell out; "decide" further down is advice for when the
    // choice is the user's. Each is null when there is none. A finding may have neither, as the
    // warning about a token cut after 32 bytes does.
    if (!found["fix"].is_null()) {
      // The commands follow the words, each alone on an indented line,
      // after the shells they are for.
      const nlohmann::json& commands = found["fix"]["commands"];
      // A copy, since the words are extended below with the introduction to the commands while the
      // parsed report stays as it is.
      std::string words = found["fix"]["words"];
      // "sh" is the only shell name tested for; any other is put down as PowerShell. A third kind
      // of shell in the JSON would be misnamed here and show up as a difference from the expected
      // errors.
      const auto shell = [](const nlohmann::json& command) {
        return command["shell"] == "sh" ? std::string("a POSIX shell") : std::string("PowerShell");
      };
      // With no command the words stand alone: the case with a letter beyond Latin-1 ends in
      // "remove the byte-order mark and every NUL byte" with no colon. One command occurs where
      // the fix is offered for a POSIX shell only, as for the file name with a newline in it.
      if (commands.size() == 1)
        words += ", with this command for " + shell(commands[0]) + ":";
      else if (commands.size() == 2)
        words += ", with one of these commands, for " + shell(commands[0]) + " and for " +
                 shell(commands[1]) + ":";
      // The object with a null "line" makes the helper print no place, giving "in.be: note: fix:
      // ...". A fix speaks of the whole file, and where it concerns a spot its words name that
      // spot, as in "at 4:1".
      line(found["file"], nlohmann::json{{"line", nullptr}}, "note", "fix: " + words);
      // Four blanks set a command off on standard error. The report on standard output indents the
      // same command by six, so this text matches only the diagnostics.
      for (const nlohmann::json& command : commands)
        out += "    " + command["line"].get<std::string>() + "\n";
    }
    // Unlike the fix, the advice gets no word in front of it: the message begins right after
    // "note: ", for example "in.be: note: decide which node link 1 starts at: ...".
    if (!found["decide"].is_null())
      line(found["file"], nlohmann::json{{"line", nullptr}}, "note",
           found["decide"].get<std::string>());
  };
  // The failure comes first even when a warning lies earlier in the file: in the case of 201 links
  // into node 5 the error at 203:3 is printed before the warning at 3:3.
  if (!report["failure"].is_null())
    finding(report["failure"], "error");
  // The warnings keep the order of the JSON list. For a repeated kind the list holds the ones that
  // are told, and the count of the others is a note on the last of them, so nothing has to be left
  // out or added up here.
  for (const nlohmann::json& warning : report["warnings"])
    finding(warning, "warning");
  return out;
}

// Every place a finding of the JSON form gives: its offset, in the input,
// is at its line and column.
void expect_places_agree(const nlohmann::json& report, std::string_view input) {
  // Findings and their notes go into one list, because a note such as "M = 5 announced here" has a
  // place of its own that must be right too.
  std::vector<nlohmann::json> places;
  // Copies the whole finding, not just its place, so that a failed check can print it and show
  // which message has the wrong place.
  const auto add = [&places](const nlohmann::json& found) {
    places.push_back(found);
    places.insert(places.end(), found["notes"].begin(), found["notes"].end());
  };
  // The key is present in every report and null when the input reads through, so it must be tested
  // before its members are asked for.
  if (!report["failure"].is_null())
    add(report["failure"]);
  for (const nlohmann::json& warning : report["warnings"])
    add(warning);
  // Checks the tool's own line and column against editor_place, which works them out from the
  // input by a scan of its own. A mistake in the tool's counting of line ends cannot hide in both,
  // as it would if the tool's own class were used here.
  for (const nlohmann::json& at : places) {
    // The three parts of a place stand or fall together: without an offset, line and column must
    // be null as well. That holds for findings about the whole file, such as an empty input, and
    // for those about TRAVIK.KI, whose offsets would otherwise be looked up in the wrong text.
    if (at["offset"].is_null()) {
      EXPECT_TRUE(at["line"].is_null() && at["column"].is_null()) << at;
      continue;
    }
    // The offset counts bytes from 0, as the JSON gives it; line and column count from 1.
    const auto [line, column] = editor_place(input, at["offset"].get<std::size_t>());
    EXPECT_EQ(at["line"], line) << at;
    EXPECT_EQ(at["column"], column) << at;
  }
}

// The report of a file as funnels-explain writes it, made in this process:
// its exit status, the text form, the messages and the JSON form.
struct Written {
  // Worked out from the report by explain_here, not an exit status seen from outside. The tests
  // that start the real program check that the process ends with the same numbers.
  int status;
  // The three forms are kept as complete strings and compared as wholes, so an extra blank or a
  // missing line end counts as a difference.
  std::string output;
  std::string errors;
  std::string json;
  // Every fix offered.
  std::vector<explain::Fix> fixes;
};

// Makes the same report without starting a process. That lets the large table of cases run quickly
// and also on a host where no process can be started; whatever needs a real exit status, a pipe or
// another user goes through explain() or run_in_scratch.
Written explain_here(const std::string& file) {
  // One report feeds all three writers. The input and the result file are looked at once, so the
  // text, the diagnostics and the JSON cannot differ because a file changed between them.
  const explain::Report report = explain::explain_file(file);
  // Separate streams keep what would go to standard output apart from what would go to standard
  // error, which the cases expect to be exact in each.
  std::ostringstream output;
  std::ostringstream errors;
  std::ostringstream json;
  explain::write_text(output, report);
  explain::write_diagnostics(errors, report);
  explain::write_json(json, report);
  // The values follow the order of Written's fields. Only a failure of the reading gives 1; a
  // result file that is stale or cannot be written leaves the status at 0, as it does for funnels
  // itself.
  return {report.reading.failure ? input_failure : read_fine, output.str(), errors.str(),
          json.str(), support::fixes_of(report.reading)};
}

// A small input, and the whole report of it: standard output and standard
// error of the text form, and the fields of the JSON form that the text
// does not show whole.
struct ReportCase {
  // A sentence about what the case is for. It is printed with every failed check of that case, so
  // it should be unique enough to find the case in the table.
  const char* name;
  // The exact bytes of the file, line ends included. A case must write \r\n itself where it wants
  // a normal line, since \n and \r alone are read differently and are the point of many cases.
  std::string input;
  // The input's name; TRAVIK.BE is read with FILE left out.
  std::string file;
  // What TRAVIK.KI is beforehand: its bytes, "dir" for a directory, or none.
  std::optional<std::string> result_file;
  // The status expected of explain_here: 0 or 1, as wrong usage and a report that cannot be
  // written do not arise when the report is made in this process.
  int status;
  // Both texts are compared byte for byte. An input that gives no warning and no failure must have
  // an empty string for the errors.
  std::string output;
  std::string errors;
  // node_count, pair_count, links_stored, result_file, result, funnels, and
  // the kinds of the failure and of the warnings, in order.
  std::string json;
};

// Runs each case through the same steps: clear the directory, write the input and TRAVIK.KI, make
// the report, and compare the text, the errors and the JSON. It then checks what must hold for any
// report: the JSON and the diagnostics tell the same things, places agree with offsets, and each
// offered fix works on the input. A new case therefore gets all of those checks by being added to
// the table.
TEST_F(ExplainTest, WritesTheWholeReportOfEachInput) {
  // The whole reports, one a case, read best as they are printed.
  // clang-format off
  const std::vector<ReportCase> cases = {
      {"the example",
       "3\r\n3\r\n1 2\r\n2 3\r\n3 1\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 3: 3 links stored.
Result: funnels writes the line "1 2 3 \r\n" to TRAVIK.KI.
Verdicts:
  funnel nodes 1-3: every node reaches each of them, and without any one of them the graph has no cycle.
)--",
       R"--()--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 3, "result_file": null, "result": "1 2 3 \r\n", "funnels": [1, 2, 3], "skipped": [], "kinds": []})--"},
      {"verdicts in node order",
       "5\r\n6\r\n1 3\r\n2 3\r\n3 4\r\n4 3\r\n4 5\r\n5 3\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 5, M = 6: 6 links stored.
Result: funnels writes the line "3 4 \r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not a funnel node: 2, since node 1 has no path to it.
  funnel nodes 3, 4: every node reaches each of them, and without any one of them the graph has no cycle.
  not a funnel node: 5, since the cycle 3 -> 4 -> 3 avoids it.
)--",
       R"--()--",
       R"--({"node_count": 5, "pair_count": 6, "links_stored": 6, "result_file": null, "result": "3 4 \r\n", "funnels": [3, 4], "skipped": [], "kinds": []})--"},
      {"a malformed number",
       "3\r\n3\r\n1 2\r\n2 3x\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 4, column 3: malformed number "3x": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits.
    decide what number the end of link 2 is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:4:3: error: malformed number "3x": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits
in.be: note: decide what number the end of link 2 is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks
)--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 1, "result_file": null, "result": null, "funnels": [], "skipped": [], "kinds": ["malformed_number"]})--"},
      {"a decimal number beyond 32 bits signed",
       "2147483648\r\n0\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 1, column 1: malformed number "2147483648": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits.
    decide what number N is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:1:1: error: malformed number "2147483648": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits
in.be: note: decide what number N is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks
)--",
       R"--({"node_count": null, "pair_count": null, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 1, "length": 1, "line": 2, "offset": 12, "why": "after_failure"}], "kinds": ["malformed_number"]})--"},
      {"N beyond the limits, as read",
       "201\r\n0\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 1, column 1: N = 201 is beyond the limits: N must lie from 0 to 200.
    funnels reads no graph of more than 200 nodes: decide which graph within that the file is to hold.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:1:1: error: N = 201 is beyond the limits: N must lie from 0 to 200
in.be: note: funnels reads no graph of more than 200 nodes: decide which graph within that the file is to hold
)--",
       R"--({"node_count": 201, "pair_count": null, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 1, "length": 1, "line": 2, "offset": 5, "why": "after_failure"}], "kinds": ["beyond_limits"]})--"},
      {"N written in hexadecimal",
       "$FFFFFFFF\r\n0\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 1, column 1: N = $FFFFFFFF, that is -1, is beyond the limits: N must lie from 0 to 200.
    funnels reads no graph of more than 200 nodes: decide which graph within that the file is to hold.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:1:1: error: N = $FFFFFFFF, that is -1, is beyond the limits: N must lie from 0 to 200
in.be: note: funnels reads no graph of more than 200 nodes: decide which graph within that the file is to hold
)--",
       R"--({"node_count": -1, "pair_count": null, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 1, "length": 1, "line": 2, "offset": 11, "why": "after_failure"}], "kinds": ["beyond_limits"]})--"},
      {"M beyond the limits, as read",
       "3\r\n65536\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 2, column 1: M = 65536 is beyond the limits: M must lie from 0 to 65535.
    decide how many links the file holds, and write that as M: any M above 40000 fails, since the store holds no more.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:2:1: error: M = 65536 is beyond the limits: M must lie from 0 to 65535
in.be: note: decide how many links the file holds, and write that as M: any M above 40000 fails, since the store holds no more
)--",
       R"--({"node_count": 3, "pair_count": 65536, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [], "kinds": ["beyond_limits"]})--"},
      {"a link from a node above N",
       "3\r\n1\r\n4 2\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 3, column 1: link 1 starts at node 4, beyond the limits: a link starts at a node from 1 to N = 3.
    decide which node link 1 starts at: one from 1 to N = 3, or raise N to 4 where the graph has that many nodes.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:3:1: error: link 1 starts at node 4, beyond the limits: a link starts at a node from 1 to N = 3
in.be: note: decide which node link 1 starts at: one from 1 to N = 3, or raise N to 4 where the graph has that many nodes
)--",
       R"--({"node_count": 3, "pair_count": 1, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [], "kinds": ["beyond_limits"]})--"},
      {"a link to a node above 200",
       "3\r\n1\r\n1 201\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 3, column 3: link 1 leads to node 201, beyond the limits: a link leads to a node from 1 to 200.
    decide which node link 1 leads to: one from 1 to 200, the most nodes funnels reads.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:3:3: error: link 1 leads to node 201, beyond the limits: a link leads to a node from 1 to 200
in.be: note: decide which node link 1 leads to: one from 1 to 200, the most nodes funnels reads
)--",
       R"--({"node_count": 3, "pair_count": 1, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [], "kinds": ["beyond_limits"]})--"},
      {"one link too many into a node",
       support::dos_lines({"1", "201"}) + repeated("1 1\r\n", 201),
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 203, column 3: link 201 is one link too many into node 1: at most 200 links lead into one node.
    funnels reads no graph with more than 200 links into one node: decide which links into node 1 to leave out.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:203:3: error: link 201 is one link too many into node 1: at most 200 links lead into one node
in.be: note: funnels reads no graph with more than 200 links into one node: decide which links into node 1 to leave out
)--",
       R"--({"node_count": 1, "pair_count": 201, "links_stored": 200, "result_file": null, "result": null, "funnels": [], "skipped": [], "kinds": ["beyond_limits"]})--"},
      {"200 links stored into a node above N, the 201st refused",
       support::dos_lines({"1", "201"}) + repeated("1 5\r\n", 201),
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 203, column 3: link 201 is one link too many into node 5: at most 200 links lead into one node.
    funnels reads no graph with more than 200 links into one node: decide which links into node 5 to leave out.
  funnels stops reading there and writes no result.
Warnings:
  line 3, column 3: 200 links lead into nodes above N = 1, this one the first: funnels stores them, and they play no part.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:203:3: error: link 201 is one link too many into node 5: at most 200 links lead into one node
in.be: note: funnels reads no graph with more than 200 links into one node: decide which links into node 5 to leave out
in.be:3:3: warning: 200 links lead into nodes above N = 1, this one the first: funnels stores them, and they play no part
)--",
       R"--({"node_count": 1, "pair_count": 201, "links_stored": 200, "result_file": null, "result": null, "funnels": [], "skipped": [], "kinds": ["beyond_limits", "link_above_n"]})--"},
      {"fewer links than M",
       "3\r\n5\r\n1 2\r\n2 3\r\n3 1\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 6, column 1: funnels reaches the end of the text after 3 links, fewer than the M = 5 announced.
    line 2, column 1: note: M = 5 announced here.
    fix: change M on line 2 from 5 to 3.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:6:1: error: funnels reaches the end of the text after 3 links, fewer than the M = 5 announced
in.be:2:1: note: M = 5 announced here
in.be: note: fix: change M on line 2 from 5 to 3
)--",
       R"--({"node_count": 3, "pair_count": 5, "links_stored": 3, "result_file": null, "result": null, "funnels": [], "skipped": [], "kinds": ["too_few_links"]})--"},
      {"fewer links than M, a Ctrl-Z before the rest",
       "2\r\n2\r\n1 2\r\n\x1A""2 1\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 4, column 1: funnels reaches the Ctrl-Z that ends the text after 1 link, fewer than the M = 2 announced.
    line 2, column 1: note: M = 2 announced here.
    fix: remove the Ctrl-Z at 4:1, so that funnels reads on to the links after it.
  funnels stops reading there and writes no result.
Warnings:
  line 4, column 1: a Ctrl-Z ends the text here: funnels reads nothing after it, and leaves the numbers 2 and 1 after it unread.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:4:1: error: funnels reaches the Ctrl-Z that ends the text after 1 link, fewer than the M = 2 announced
in.be:2:1: note: M = 2 announced here
in.be: note: fix: remove the Ctrl-Z at 4:1, so that funnels reads on to the links after it
in.be:4:1: warning: a Ctrl-Z ends the text here: funnels reads nothing after it, and leaves the numbers 2 and 1 after it unread
)--",
       R"--({"node_count": 2, "pair_count": 2, "links_stored": 1, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 2, "length": 3, "line": 4, "offset": 12, "why": "after_ctrl_z"}], "kinds": ["too_few_links", "text_after_ctrl_z"]})--"},
      {"a byte-order mark",
       "\xEF""\xBB""\xBF""3\r\n3\r\n1 2\r\n2 3\r\n3 1\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 1, column 1: the file starts with a UTF-8 byte-order mark, which funnels reads as part of N: "\xEF\xBB\xBF3" is a malformed number.
    fix: remove the 3 bytes of the byte-order mark at 1:1, with one of these commands, for a POSIX shell and for PowerShell:
      sed -i -z '1s/^\xEF\xBB\xBF//' 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p))
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:1:1: error: the file starts with a UTF-8 byte-order mark, which funnels reads as part of N: "\xEF\xBB\xBF3" is a malformed number
in.be: note: fix: remove the 3 bytes of the byte-order mark at 1:1, with one of these commands, for a POSIX shell and for PowerShell:
    sed -i -z '1s/^\xEF\xBB\xBF//' 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p))
)--",
       R"--({"node_count": null, "pair_count": null, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 1, "length": 16, "line": 2, "offset": 6, "why": "after_failure"}], "kinds": ["byte_order_mark"]})--"},
      {"M written in hexadecimal, and too few links",
       "2\r\n$10\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 3, column 1: funnels reaches the end of the text after 0 links, fewer than the M = 16 announced.
    line 2, column 1: note: M = $10, that is 16, announced here.
    fix: change M on line 2 from $10 to 0.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:3:1: error: funnels reaches the end of the text after 0 links, fewer than the M = 16 announced
in.be:2:1: note: M = $10, that is 16, announced here
in.be: note: fix: change M on line 2 from $10 to 0
)--",
       R"--({"node_count": 2, "pair_count": 16, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [], "kinds": ["too_few_links"]})--"},
      {"the M line ends with LF alone",
       "3\r\n3\n1 2\r\n2 3\r\n3 1\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 6, column 1: funnels reaches the end of the text after 2 links, fewer than the M = 3 announced.
    line 2, column 1: note: M = 3 announced here.
    line 2, column 2: note: this line ends with LF alone, so funnels reads the next line as part of it.
    fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
      sed -i -z 's/\r*\n/\r\n/g' 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
  funnels stops reading there and writes no result.
Warnings:
  line 2, column 2: this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next as one, skipping all after M, and with it the numbers 1 and 2.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:6:1: error: funnels reaches the end of the text after 2 links, fewer than the M = 3 announced
in.be:2:1: note: M = 3 announced here
in.be:2:2: note: this line ends with LF alone, so funnels reads the next line as part of it
in.be: note: fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
    sed -i -z 's/\r*\n/\r\n/g' 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
in.be:2:2: warning: this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next as one, skipping all after M, and with it the numbers 1 and 2
)--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 2, "result_file": null, "result": null, "funnels": [], "skipped": [{"after": "M", "column": 1, "length": 3, "line": 3, "offset": 5, "why": "rest_of_line"}], "kinds": ["too_few_links", "lf_line_ends"]})--"},
      {"a cut token beyond the limits",
       "2\r\n1\r\n1 0000000000000000000000000000000023\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 3, column 3: link 1 leads to node 00000000000000000000000000000000, that is 0, beyond the limits: a link leads to a node from 1 to 200.
    line 3, column 35: note: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000000" as the end of link 1, and skips the rest, "23", with the line.
    decide which node link 1 leads to: one from 1 to 200, the most nodes funnels reads.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:3:3: error: link 1 leads to node 00000000000000000000000000000000, that is 0, beyond the limits: a link leads to a node from 1 to 200
in.be:3:35: note: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000000" as the end of link 1, and skips the rest, "23", with the line
in.be: note: decide which node link 1 leads to: one from 1 to 200, the most nodes funnels reads
)--",
       R"--({"node_count": 2, "pair_count": 1, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 35, "length": 2, "line": 3, "offset": 40, "why": "after_failure"}], "kinds": ["beyond_limits"]})--"},
      {"LF line ends",
       "3\n3\n1 2\n2 3\n3 1\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 0: 0 links stored.
Warnings:
  line 1, column 2: the lines end with LF alone: funnels ends a line only at CR, so it reads all after N as the rest of line 1 and finds no links.
    fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
      sed -i -z 's/\r*\n/\r\n/g' 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not funnel nodes: 2, 3, since node 1 has no path to them.
)--",
       R"--(in.be:1:2: warning: the lines end with LF alone: funnels ends a line only at CR, so it reads all after N as the rest of line 1 and finds no links
in.be: note: fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
    sed -i -z 's/\r*\n/\r\n/g' 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
)--",
       R"--({"node_count": 3, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"after": "N", "column": 1, "length": 13, "line": 2, "offset": 2, "why": "rest_of_line"}], "kinds": ["lf_line_ends"]})--"},
      {"LF inside the links",
       "3\r\n3\r\n1 2\n2 3\n3 1\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 6, column 1: funnels reaches the end of the text after 1 link, fewer than the M = 3 announced.
    line 2, column 1: note: M = 3 announced here.
    line 3, column 4: note: this line ends with LF alone, so funnels reads the next 2 lines as part of it.
    fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
      sed -i -z 's/\r*\n/\r\n/g' 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
  funnels stops reading there and writes no result.
Warnings:
  line 3, column 4: this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next 2 as one, skipping all after link 1, and with it the numbers 2, 3, 3 and 1.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:6:1: error: funnels reaches the end of the text after 1 link, fewer than the M = 3 announced
in.be:2:1: note: M = 3 announced here
in.be:3:4: note: this line ends with LF alone, so funnels reads the next 2 lines as part of it
in.be: note: fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
    sed -i -z 's/\r*\n/\r\n/g' 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
in.be:3:4: warning: this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next 2 as one, skipping all after link 1, and with it the numbers 2, 3, 3 and 1
)--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 1, "result_file": null, "result": null, "funnels": [], "skipped": [{"after": "link 1", "column": 1, "length": 7, "line": 4, "offset": 10, "why": "rest_of_line"}], "kinds": ["too_few_links", "lf_line_ends"]})--"},
      {"lone CR line ends",
       "3\r3\r1 2\r2 3\r3 1\r",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 3: 3 links stored.
Result: funnels writes the line "1 2 3 \r\n" to TRAVIK.KI.
Verdicts:
  funnel nodes 1-3: every node reaches each of them, and without any one of them the graph has no cycle.
)--",
       R"--()--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 3, "result_file": null, "result": "1 2 3 \r\n", "funnels": [1, 2, 3], "skipped": [], "kinds": []})--"},
      {"a lone CR line before a malformed number",
       "3\r3\r1 2\r2 3x\r",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 4, column 3: malformed number "3x": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits.
    decide what number the end of link 2 is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:4:3: error: malformed number "3x": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits
in.be: note: decide what number the end of link 2 is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks
)--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 1, "result_file": null, "result": null, "funnels": [], "skipped": [], "kinds": ["malformed_number"]})--"},
      {"text after a Ctrl-Z",
       "2\r\n1\r\n1 2\r\n\x1A""2 1\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 2, M = 1: 1 link stored.
Warnings:
  line 4, column 1: a Ctrl-Z ends the text here: funnels reads nothing after it, and leaves the numbers 2 and 1 after it unread.
Result: funnels writes the line "2 \r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  funnel node 2: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(in.be:4:1: warning: a Ctrl-Z ends the text here: funnels reads nothing after it, and leaves the numbers 2 and 1 after it unread
)--",
       R"--({"node_count": 2, "pair_count": 1, "links_stored": 1, "result_file": null, "result": "2 \r\n", "funnels": [2], "skipped": [{"column": 2, "length": 3, "line": 4, "offset": 12, "why": "after_ctrl_z"}], "kinds": ["text_after_ctrl_z"]})--"},
      {"text after the links",
       "2\r\n1\r\n1 2\r\n2 1\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 2, M = 1: 1 link stored.
Warnings:
  line 4, column 1: text after link 1, the last of M = 1: funnels does not read it, though it reads as 1 more link.
    fix: change M on line 2 from 1 to 2.
Result: funnels writes the line "2 \r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  funnel node 2: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(in.be:4:1: warning: text after link 1, the last of M = 1: funnels does not read it, though it reads as 1 more link
in.be: note: fix: change M on line 2 from 1 to 2
)--",
       R"--({"node_count": 2, "pair_count": 1, "links_stored": 1, "result_file": null, "result": "2 \r\n", "funnels": [2], "skipped": [{"column": 1, "length": 3, "line": 4, "offset": 11, "why": "after_links"}], "kinds": ["text_after_links"]})--"},
      {"text after M = 0",
       "2\r\n0\r\n1 2\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 2, M = 0: 0 links stored.
Warnings:
  line 3, column 1: text after M = 0: funnels reads no link and nothing after M, though it reads as 1 link.
    fix: change M on line 2 from 0 to 1.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not a funnel node: 2, since node 1 has no path to it.
)--",
       R"--(in.be:3:1: warning: text after M = 0: funnels reads no link and nothing after M, though it reads as 1 link
in.be: note: fix: change M on line 2 from 0 to 1
)--",
       R"--({"node_count": 2, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"column": 1, "length": 3, "line": 3, "offset": 6, "why": "after_links"}], "kinds": ["text_after_links"]})--"},
      {"a link into a node above N",
       "2\r\n2\r\n1 2\r\n1 5\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 2, M = 2: 2 links stored.
Warnings:
  line 4, column 3: this link leads into node 5, above N = 2: funnels stores it, and it plays no part.
Result: funnels writes the line "2 \r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  funnel node 2: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(in.be:4:3: warning: this link leads into node 5, above N = 2: funnels stores it, and it plays no part
)--",
       R"--({"node_count": 2, "pair_count": 2, "links_stored": 2, "result_file": null, "result": "2 \r\n", "funnels": [2], "skipped": [], "kinds": ["link_above_n"]})--"},
      {"links into nodes above N",
       "2\r\n3\r\n1 5\r\n1 2\r\n2 7\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 2, M = 3: 3 links stored.
Warnings:
  line 3, column 3: 2 links lead into nodes above N = 2, this one the first: funnels stores them, and they play no part.
Result: funnels writes the line "2 \r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  funnel node 2: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(in.be:3:3: warning: 2 links lead into nodes above N = 2, this one the first: funnels stores them, and they play no part
)--",
       R"--({"node_count": 2, "pair_count": 3, "links_stored": 3, "result_file": null, "result": "2 \r\n", "funnels": [2], "skipped": [], "kinds": ["link_above_n"]})--"},
      {"a token cut after N's 32nd byte",
       "000000000000000000000000000000003\r\n0\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 0, M = 0: 0 links stored.
Warnings:
  line 1, column 33: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000000" as N = 0, and skips the rest, "3", with the line.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts: none, since the graph has no nodes.
)--",
       R"--(in.be:1:33: warning: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000000" as N = 0, and skips the rest, "3", with the line
)--",
       R"--({"node_count": 0, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"after": "N", "column": 33, "length": 1, "line": 1, "offset": 32, "why": "rest_of_line"}], "kinds": ["token_cut"]})--"},
      {"a token cut after a link's first node",
       "2\r\n1\r\n000000000000000000000000000000012\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 2, M = 1: 1 link stored.
Warnings:
  line 3, column 33: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000001" as node 1, the start of link 1, and "2" as the next number.
Result: funnels writes the line "2 \r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  funnel node 2: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(in.be:3:33: warning: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000001" as node 1, the start of link 1, and "2" as the next number
)--",
       R"--({"node_count": 2, "pair_count": 1, "links_stored": 1, "result_file": null, "result": "2 \r\n", "funnels": [2], "skipped": [], "kinds": ["token_cut"]})--"},
      {"N and M on one line",
       "3 3\r\n1 2\r\n2 3\r\n3 1\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 1: 1 link stored.
Warnings:
  line 1, column 3: funnels takes only the first number of line 1, as N, and reads M from line 2: M = 1; it skips the rest of line 1, and with it the number 3.
    fix: start a new line before 1:3, so that funnels reads 3 as M.
  line 2, column 3: funnels skips the rest of the line after M, and with it the number 2; it reads link 1 from line 3.
    line 1, column 3: note: the cause: line 1 holds N and M, of which funnels reads N alone.
  line 4, column 1: text after link 1, the last of M = 1: funnels does not read it, though it reads as 1 more link.
    line 1, column 3: note: the cause: line 1 holds N and M, of which funnels reads N alone.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not funnel nodes: 2, 3, since node 1 has no path to them.
)--",
       R"--(in.be:1:3: warning: funnels takes only the first number of line 1, as N, and reads M from line 2: M = 1; it skips the rest of line 1, and with it the number 3
in.be: note: fix: start a new line before 1:3, so that funnels reads 3 as M
in.be:2:3: warning: funnels skips the rest of the line after M, and with it the number 2; it reads link 1 from line 3
in.be:1:3: note: the cause: line 1 holds N and M, of which funnels reads N alone
in.be:4:1: warning: text after link 1, the last of M = 1: funnels does not read it, though it reads as 1 more link
in.be:1:3: note: the cause: line 1 holds N and M, of which funnels reads N alone
)--",
       R"--({"node_count": 3, "pair_count": 1, "links_stored": 1, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"after": "N", "column": 3, "length": 1, "line": 1, "offset": 2, "why": "rest_of_line"}, {"after": "M", "column": 3, "length": 1, "line": 2, "offset": 7, "why": "rest_of_line"}, {"column": 1, "length": 3, "line": 4, "offset": 15, "why": "after_links"}], "kinds": ["ignored_numbers", "ignored_numbers", "text_after_links"]})--"},
      {"N and M on one line, and nothing after",
       "3 3\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 0: 0 links stored.
Warnings:
  line 1, column 3: funnels skips the rest of the line after N, and with it the number 3; M reads as 0, so there are no links.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not funnel nodes: 2, 3, since node 1 has no path to them.
)--",
       R"--(in.be:1:3: warning: funnels skips the rest of the line after N, and with it the number 3; M reads as 0, so there are no links
)--",
       R"--({"node_count": 3, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"after": "N", "column": 3, "length": 1, "line": 1, "offset": 2, "why": "rest_of_line"}], "kinds": ["ignored_numbers"]})--"},
      {"a third number on a link line, and a comment",
       "2\r\n1 links\r\n1 2 9 x\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 2, M = 1: 1 link stored.
Warnings:
  line 3, column 5: funnels skips the rest of the line after link 1, and with it the number 9.
Result: funnels writes the line "2 \r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  funnel node 2: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(in.be:3:5: warning: funnels skips the rest of the line after link 1, and with it the number 9
)--",
       R"--({"node_count": 2, "pair_count": 1, "links_stored": 1, "result_file": null, "result": "2 \r\n", "funnels": [2], "skipped": [{"after": "M", "column": 3, "length": 5, "line": 2, "offset": 5, "why": "rest_of_line"}, {"after": "link 1", "column": 5, "length": 3, "line": 3, "offset": 16, "why": "rest_of_line"}], "kinds": ["ignored_numbers"]})--"},
      {"a link across two lines",
       "3\r\n2\r\n1\r\n2 7\r\n2 3\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 2: 2 links stored.
Warnings:
  line 3, column 1: link 1 has one number on its line: funnels takes the second, 2, from line 4 and skips the rest of that line, and with it the number 7.
Result: funnels writes the line "3 \r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not a funnel node: 2, since node 3 has no path to it.
  funnel node 3: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(in.be:3:1: warning: link 1 has one number on its line: funnels takes the second, 2, from line 4 and skips the rest of that line, and with it the number 7
)--",
       R"--({"node_count": 3, "pair_count": 2, "links_stored": 2, "result_file": null, "result": "3 \r\n", "funnels": [3], "skipped": [{"after": "link 1", "column": 3, "length": 1, "line": 4, "offset": 11, "why": "rest_of_line"}], "kinds": ["link_across_lines"]})--"},
      {"N alone",
       "3\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 0: 0 links stored.
Warnings:
  line 2, column 1: the text ends after N: M reads as 0, so there are no links.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not funnel nodes: 2, 3, since node 1 has no path to them.
)--",
       R"--(in.be:2:1: warning: the text ends after N: M reads as 0, so there are no links
)--",
       R"--({"node_count": 3, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [], "kinds": ["no_links"]})--"},
      {"an empty file",
       "",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 0, M = 0: 0 links stored.
Warnings:
  the file is empty: funnels reads N = 0 and writes 0.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts: none, since the graph has no nodes.
)--",
       R"--(in.be: warning: the file is empty: funnels reads N = 0 and writes 0
)--",
       R"--({"node_count": 0, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [], "kinds": ["no_links"]})--"},
      {"blanks alone",
       " \r\n\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 0, M = 0: 0 links stored.
Warnings:
  the file holds no number: funnels reads N = 0 and writes 0.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts: none, since the graph has no nodes.
)--",
       R"--(in.be: warning: the file holds no number: funnels reads N = 0 and writes 0
)--",
       R"--({"node_count": 0, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [], "kinds": ["no_links"]})--"},
      {"a name with a newline, and LF line ends",
       "2\n1\n1 2\n",
       "a\nb.be",
       std::nullopt,
       0,
       R"--(Reading a\nb.be as funnels reads TRAVIK.BE:
  N = 2, M = 0: 0 links stored.
Warnings:
  line 1, column 2: the lines end with LF alone: funnels ends a line only at CR, so it reads all after N as the rest of line 1 and finds no links.
    fix: convert the line ends to CR LF, with this command for a POSIX shell:
      sed -i -z 's/\r*\n/\r\n/g' $'a\nb.be'
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not a funnel node: 2, since node 1 has no path to it.
)--",
       R"--(a\nb.be:1:2: warning: the lines end with LF alone: funnels ends a line only at CR, so it reads all after N as the rest of line 1 and finds no links
a\nb.be: note: fix: convert the line ends to CR LF, with this command for a POSIX shell:
    sed -i -z 's/\r*\n/\r\n/g' $'a\nb.be'
)--",
       R"--({"node_count": 2, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"after": "N", "column": 1, "length": 5, "line": 2, "offset": 2, "why": "rest_of_line"}], "kinds": ["lf_line_ends"]})--"},
      {"a name with backslashes, shown as typed",
       "3\r\n3\r\n1 2\r\n2 3\r\n3 1\r\n",
       "sub\\in.be",
       std::nullopt,
       0,
       R"--(Reading sub\in.be as funnels reads TRAVIK.BE:
  N = 3, M = 3: 3 links stored.
Result: funnels writes the line "1 2 3 \r\n" to TRAVIK.KI.
Verdicts:
  funnel nodes 1-3: every node reaches each of them, and without any one of them the graph has no cycle.
)--",
       R"--()--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 3, "result_file": null, "result": "1 2 3 \r\n", "funnels": [1, 2, 3], "skipped": [], "kinds": []})--"},
      {"LF line ends that lose nothing",
       "1\n0\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 1, M = 0: 0 links stored.
Result: funnels writes the line "1 \r\n" to TRAVIK.KI.
Verdicts:
  funnel node 1: every node reaches it, and without it the graph has no cycle.
)--",
       R"--()--",
       R"--({"node_count": 1, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "1 \r\n", "funnels": [1], "skipped": [{"after": "N", "column": 1, "length": 1, "line": 2, "offset": 2, "why": "rest_of_line"}], "kinds": []})--"},
      {"a name of 100 bytes",
       "1\r\n0\r\n",
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
       std::nullopt,
       0,
       R"--(Reading xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx as funnels reads TRAVIK.BE:
  N = 1, M = 0: 0 links stored.
Result: funnels writes the line "1 \r\n" to TRAVIK.KI.
Verdicts:
  funnel node 1: every node reaches it, and without it the graph has no cycle.
)--",
       R"--()--",
       R"--({"node_count": 1, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "1 \r\n", "funnels": [1], "skipped": [], "kinds": []})--"},
      {"the result file is current",
       "3\r\n3\r\n1 2\r\n2 3\r\n3 1\r\n",
       "TRAVIK.BE",
       "1 2 3 \r\n",
       0,
       R"--(Reading TRAVIK.BE as funnels does:
  N = 3, M = 3: 3 links stored.
Result: funnels writes the line "1 2 3 \r\n" to TRAVIK.KI.
  TRAVIK.KI holds that line already.
Verdicts:
  funnel nodes 1-3: every node reaches each of them, and without any one of them the graph has no cycle.
)--",
       R"--()--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 3, "result_file": {"current": true, "holds": "1 2 3 \r\n", "name": "TRAVIK.KI", "size": 8, "writable": true}, "result": "1 2 3 \r\n", "funnels": [1, 2, 3], "skipped": [], "kinds": []})--"},
      {"the result file is stale",
       "3\r\n3\r\n1 2\r\n2 3\r\n3 1\r\n",
       "TRAVIK.BE",
       "1 2 \r\n",
       0,
       R"--(Reading TRAVIK.BE as funnels does:
  N = 3, M = 3: 3 links stored.
Warnings:
  TRAVIK.KI holds "1 2 \r\n" now, not the "1 2 3 \r\n" funnels writes for this input: it answers another input, or was edited.
Result: funnels writes the line "1 2 3 \r\n" to TRAVIK.KI.
  TRAVIK.KI holds "1 2 \r\n" now.
Verdicts:
  funnel nodes 1-3: every node reaches each of them, and without any one of them the graph has no cycle.
)--",
       R"--(TRAVIK.KI: warning: TRAVIK.KI holds "1 2 \r\n" now, not the "1 2 3 \r\n" funnels writes for this input: it answers another input, or was edited
)--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 3, "result_file": {"current": false, "holds": "1 2 \r\n", "name": "TRAVIK.KI", "size": 6, "writable": true}, "result": "1 2 3 \r\n", "funnels": [1, 2, 3], "skipped": [], "kinds": ["stale_result"]})--"},
      {"the result file is stale after a failure",
       "3\r\nx\r\n",
       "TRAVIK.BE",
       "1 2 3 \r\n",
       1,
       R"--(Reading TRAVIK.BE as funnels does:
  line 2, column 1: malformed number "x": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits.
    decide what number M is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks.
  funnels stops reading there and writes no result.
Warnings:
  TRAVIK.KI holds "1 2 3 \r\n" now, but funnels leaves it empty for this input: it answers another input, or was edited.
Result: none; funnels leaves TRAVIK.KI empty.
  TRAVIK.KI holds "1 2 3 \r\n" now.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(TRAVIK.BE:2:1: error: malformed number "x": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits
TRAVIK.BE: note: decide what number M is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks
TRAVIK.KI: warning: TRAVIK.KI holds "1 2 3 \r\n" now, but funnels leaves it empty for this input: it answers another input, or was edited
)--",
       R"--({"node_count": 3, "pair_count": null, "links_stored": 0, "result_file": {"current": false, "holds": "1 2 3 \r\n", "name": "TRAVIK.KI", "size": 8, "writable": true}, "result": null, "funnels": [], "skipped": [], "kinds": ["malformed_number", "stale_result"]})--"},
      {"the result file is empty after a failure",
       "3\r\nx\r\n",
       "TRAVIK.BE",
       "",
       1,
       R"--(Reading TRAVIK.BE as funnels does:
  line 2, column 1: malformed number "x": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits.
    decide what number M is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
  TRAVIK.KI is empty already.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(TRAVIK.BE:2:1: error: malformed number "x": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits
TRAVIK.BE: note: decide what number M is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks
)--",
       R"--({"node_count": 3, "pair_count": null, "links_stored": 0, "result_file": {"current": true, "holds": "", "name": "TRAVIK.KI", "size": 0, "writable": true}, "result": null, "funnels": [], "skipped": [], "kinds": ["malformed_number"]})--"},
      {"the result file is a directory",
       "3\r\n3\r\n1 2\r\n2 3\r\n3 1\r\n",
       "TRAVIK.BE",
       std::string("dir"),
       0,
       R"--(Reading TRAVIK.BE as funnels does:
  N = 3, M = 3: 3 links stored.
Warnings:
  funnels cannot open its result file for writing: TRAVIK.KI is a directory; it ends with status 0 all the same.
Result: funnels computes the line "1 2 3 \r\n" but cannot write it: TRAVIK.KI is a directory.
Verdicts:
  funnel nodes 1-3: every node reaches each of them, and without any one of them the graph has no cycle.
)--",
       R"--(TRAVIK.KI: warning: funnels cannot open its result file for writing: TRAVIK.KI is a directory; it ends with status 0 all the same
)--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 3, "result_file": {"current": false, "holds": null, "name": "TRAVIK.KI", "size": null, "writable": false}, "result": "1 2 3 \r\n", "funnels": [1, 2, 3], "skipped": [], "kinds": ["result_not_writable"]})--"},
      {"the result file is longer than any result",
       "1\r\n0\r\n",
       "TRAVIK.BE",
       repeated("1 ", 500),
       0,
       R"--(Reading TRAVIK.BE as funnels does:
  N = 1, M = 0: 0 links stored.
Warnings:
  TRAVIK.KI holds 1000 bytes now, more than any result funnels writes (694): funnels did not write it.
Result: funnels writes the line "1 \r\n" to TRAVIK.KI.
  TRAVIK.KI holds 1000 bytes now, more than any result funnels writes (694).
Verdicts:
  funnel node 1: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(TRAVIK.KI: warning: TRAVIK.KI holds 1000 bytes now, more than any result funnels writes (694): funnels did not write it
)--",
       R"--({"node_count": 1, "pair_count": 0, "links_stored": 0, "result_file": {"current": false, "holds": null, "name": "TRAVIK.KI", "size": 1000, "writable": true}, "result": "1 \r\n", "funnels": [1], "skipped": [], "kinds": ["stale_result"]})--"},
      {"one line holding two links",
       "3\r\n2\r\n1 2 2 3\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 4, column 1: funnels reaches the end of the text after 1 link, fewer than the M = 2 announced.
    line 2, column 1: note: M = 2 announced here.
    fix: put each link on a line of its own: start a new line before line 3, column 5.
  funnels stops reading there and writes no result.
Warnings:
  line 3, column 5: funnels skips the rest of the line after link 1, and with it the numbers 2 and 3.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:4:1: error: funnels reaches the end of the text after 1 link, fewer than the M = 2 announced
in.be:2:1: note: M = 2 announced here
in.be: note: fix: put each link on a line of its own: start a new line before line 3, column 5
in.be:3:5: warning: funnels skips the rest of the line after link 1, and with it the numbers 2 and 3
)--",
       R"--({"node_count": 3, "pair_count": 2, "links_stored": 1, "result_file": null, "result": null, "funnels": [], "skipped": [{"after": "link 1", "column": 5, "length": 3, "line": 3, "offset": 10, "why": "rest_of_line"}], "kinds": ["too_few_links", "ignored_numbers"]})--"},
      {"too few links, and no edit is safe",
       "3\r\n3\r\n1 2 9\r\n2 3\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 5, column 1: funnels reaches the end of the text after 2 links, fewer than the M = 3 announced.
    line 2, column 1: note: M = 3 announced here.
    decide which lines are links: the text holds 2 of them as funnels reads it, and M = 3 announces 3; change M, or put each link on a line of its own, ending with CR LF.
  funnels stops reading there and writes no result.
Warnings:
  line 3, column 5: funnels skips the rest of the line after link 1, and with it the number 9.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:5:1: error: funnels reaches the end of the text after 2 links, fewer than the M = 3 announced
in.be:2:1: note: M = 3 announced here
in.be: note: decide which lines are links: the text holds 2 of them as funnels reads it, and M = 3 announces 3; change M, or put each link on a line of its own, ending with CR LF
in.be:3:5: warning: funnels skips the rest of the line after link 1, and with it the number 9
)--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 2, "result_file": null, "result": null, "funnels": [], "skipped": [{"after": "link 1", "column": 5, "length": 1, "line": 3, "offset": 10, "why": "rest_of_line"}], "kinds": ["too_few_links", "ignored_numbers"]})--"},
      {"two bare-LF joins",
       "4\r\n3\r\n1 2\n9 9\r\n2 3\n3 1\r\n3 4\r\n4 1\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 4, M = 3: 3 links stored.
Warnings:
  line 3, column 4: this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next as one, skipping all after link 1, and with it the numbers 9 and 9.
    decide which lines are links: with CR LF line ends funnels would read 1 link, and then fail: link 2 starts at node 9, beyond the limits: a link starts at a node from 1 to N = 4.
  line 5, column 4: this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next as one, skipping all after link 2, and with it the numbers 3 and 1.
  line 8, column 1: text after link 3, the last of M = 3: funnels does not read it, though it reads as 1 more link.
Result: funnels writes the line "4 \r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not a funnel node: 2, since node 3 has no path to it.
  not a funnel node: 3, since node 4 has no path to it.
  funnel node 4: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(in.be:3:4: warning: this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next as one, skipping all after link 1, and with it the numbers 9 and 9
in.be: note: decide which lines are links: with CR LF line ends funnels would read 1 link, and then fail: link 2 starts at node 9, beyond the limits: a link starts at a node from 1 to N = 4
in.be:5:4: warning: this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next as one, skipping all after link 2, and with it the numbers 3 and 1
in.be:8:1: warning: text after link 3, the last of M = 3: funnels does not read it, though it reads as 1 more link
)--",
       R"--({"node_count": 4, "pair_count": 3, "links_stored": 3, "result_file": null, "result": "4 \r\n", "funnels": [4], "skipped": [{"after": "link 1", "column": 1, "length": 3, "line": 4, "offset": 10, "why": "rest_of_line"}, {"after": "link 2", "column": 1, "length": 3, "line": 6, "offset": 19, "why": "rest_of_line"}, {"column": 1, "length": 3, "line": 8, "offset": 29, "why": "after_links"}], "kinds": ["lf_line_ends", "lf_line_ends", "text_after_links"]})--"},
      {"a Ctrl-Z before N",
       "\x1A" "3\r\n3\r\n1 2\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 0, M = 0: 0 links stored.
Warnings:
  line 1, column 1: a Ctrl-Z ends the text here, before N: funnels reads nothing after it, so it reads N = 0 and writes 0, and leaves the numbers 3, 3, 1 and 2 after it unread.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts: none, since the graph has no nodes.
)--",
       R"--(in.be:1:1: warning: a Ctrl-Z ends the text here, before N: funnels reads nothing after it, so it reads N = 0 and writes 0, and leaves the numbers 3, 3, 1 and 2 after it unread
)--",
       R"--({"node_count": 0, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"column": 2, "length": 9, "line": 1, "offset": 1, "why": "after_ctrl_z"}], "kinds": ["text_after_ctrl_z"]})--"},
      {"a first node cut after 32 bytes, which fails",
       "3\r\n1\r\n" + std::string(32, '0') + "1 2\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 3, column 1: link 1 starts at node 00000000000000000000000000000000, that is 0, beyond the limits: a link starts at a node from 1 to N = 3.
    line 3, column 33: note: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000000" as the start of link 1, and "1" as the next number.
    decide which node link 1 starts at: one from 1 to N = 3.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:3:1: error: link 1 starts at node 00000000000000000000000000000000, that is 0, beyond the limits: a link starts at a node from 1 to N = 3
in.be:3:33: note: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000000" as the start of link 1, and "1" as the next number
in.be: note: decide which node link 1 starts at: one from 1 to N = 3
)--",
       R"--({"node_count": 3, "pair_count": 1, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 35, "length": 1, "line": 3, "offset": 40, "why": "after_failure"}], "kinds": ["beyond_limits"]})--"},
      {"a second node cut after 32 bytes, which fails",
       "3\r\n1\r\n1 " + std::string(32, '0') + "5\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 3, column 3: link 1 leads to node 00000000000000000000000000000000, that is 0, beyond the limits: a link leads to a node from 1 to 200.
    line 3, column 35: note: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000000" as the end of link 1, and skips the rest, "5", with the line.
    decide which node link 1 leads to: one from 1 to 200, the most nodes funnels reads.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:3:3: error: link 1 leads to node 00000000000000000000000000000000, that is 0, beyond the limits: a link leads to a node from 1 to 200
in.be:3:35: note: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000000" as the end of link 1, and skips the rest, "5", with the line
in.be: note: decide which node link 1 leads to: one from 1 to 200, the most nodes funnels reads
)--",
       R"--({"node_count": 3, "pair_count": 1, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 35, "length": 1, "line": 3, "offset": 40, "why": "after_failure"}], "kinds": ["beyond_limits"]})--"},
      {"a $ token cut before a malformed rest",
       "3\r\n1\r\n$" + std::string(31, '0') + "1x 2\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 3, column 33: malformed number "1x": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits.
    line 3, column 33: note: funnels cuts this token after 32 bytes: it reads "$0000000000000000000000000000000" as the start of link 1, and "1x" as the next number.
    decide what number the end of link 1 is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:3:33: error: malformed number "1x": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits
in.be:3:33: note: funnels cuts this token after 32 bytes: it reads "$0000000000000000000000000000000" as the start of link 1, and "1x" as the next number
in.be: note: decide what number the end of link 1 is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks
)--",
       R"--({"node_count": 3, "pair_count": 1, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 36, "length": 1, "line": 3, "offset": 41, "why": "after_failure"}], "kinds": ["malformed_number"]})--"},
      {"a cut N with nothing after it",
       std::string(32, '0') + "5",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 0, M = 0: 0 links stored.
Warnings:
  line 1, column 33: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000000" as N = 0, and skips the rest, "5", with the line.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts: none, since the graph has no nodes.
)--",
       R"--(in.be:1:33: warning: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000000" as N = 0, and skips the rest, "5", with the line
)--",
       R"--({"node_count": 0, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"after": "N", "column": 33, "length": 1, "line": 1, "offset": 32, "why": "rest_of_line"}], "kinds": ["token_cut"]})--"},
      {"UTF-16 with its byte-order mark",
       "\xFF\xFE" + utf16("3\r\n0\r\n"),
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 1, column 1: the file is in UTF-16LE, as Windows PowerShell 5 writes with > and Out-File: it starts with the byte-order mark FF FE, and funnels reads bytes, so "\xFF\xFE3" is a malformed number.
    fix: save the file as ASCII, with one of these commands, for a POSIX shell and for PowerShell:
      iconv -f UTF-16 -t ASCII 'in.be' > TRAVIK.tmp && mv TRAVIK.tmp 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p, [Text.Encoding]::Unicode), [Text.Encoding]::ASCII)
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:1:1: error: the file is in UTF-16LE, as Windows PowerShell 5 writes with > and Out-File: it starts with the byte-order mark FF FE, and funnels reads bytes, so "\xFF\xFE3" is a malformed number
in.be: note: fix: save the file as ASCII, with one of these commands, for a POSIX shell and for PowerShell:
    iconv -f UTF-16 -t ASCII 'in.be' > TRAVIK.tmp && mv TRAVIK.tmp 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p, [Text.Encoding]::Unicode), [Text.Encoding]::ASCII)
)--",
       R"--({"node_count": null, "pair_count": null, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 2, "length": 1, "line": 3, "offset": 8, "why": "after_failure"}], "kinds": ["utf16"]})--"},
      {"UTF-16 without a byte-order mark",
       utf16("3\r\n2\r\n1 2\r\n2 3\r\n"),
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 2: 2 links stored.
Warnings:
  the file looks like UTF-16LE without a byte-order mark: every second byte is NUL, which funnels reads as a blank, so it reads the numbers right from a file twice their size.
    fix: save the file as ASCII, with one of these commands, for a POSIX shell and for PowerShell:
      iconv -f UTF-16LE -t ASCII 'in.be' > TRAVIK.tmp && mv TRAVIK.tmp 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p, [Text.Encoding]::Unicode), [Text.Encoding]::ASCII)
Result: funnels writes the line "3 \r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not a funnel node: 2, since node 3 has no path to it.
  funnel node 3: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(in.be: warning: the file looks like UTF-16LE without a byte-order mark: every second byte is NUL, which funnels reads as a blank, so it reads the numbers right from a file twice their size
in.be: note: fix: save the file as ASCII, with one of these commands, for a POSIX shell and for PowerShell:
    iconv -f UTF-16LE -t ASCII 'in.be' > TRAVIK.tmp && mv TRAVIK.tmp 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p, [Text.Encoding]::Unicode), [Text.Encoding]::ASCII)
)--",
       R"--({"node_count": 3, "pair_count": 2, "links_stored": 2, "result_file": null, "result": "3 \r\n", "funnels": [3], "skipped": [], "kinds": ["utf16_without_mark"]})--"},
      {"a byte-order mark as a token of its own",
       "\xEF\xBB\xBF 3\r\n0\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 1, column 1: the file starts with a UTF-8 byte-order mark, which funnels reads as a token of its own, and so as N: "\xEF\xBB\xBF" is a malformed number.
    fix: remove the 3 bytes of the byte-order mark at 1:1, with one of these commands, for a POSIX shell and for PowerShell:
      sed -i -z '1s/^\xEF\xBB\xBF//' 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p))
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:1:1: error: the file starts with a UTF-8 byte-order mark, which funnels reads as a token of its own, and so as N: "\xEF\xBB\xBF" is a malformed number
in.be: note: fix: remove the 3 bytes of the byte-order mark at 1:1, with one of these commands, for a POSIX shell and for PowerShell:
    sed -i -z '1s/^\xEF\xBB\xBF//' 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p))
)--",
       R"--({"node_count": null, "pair_count": null, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 5, "length": 4, "line": 1, "offset": 4, "why": "after_failure"}], "kinds": ["byte_order_mark"]})--"},
      {"a link from node 1 when N = 0",
       "0\r\n1\r\n1 1\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 3, column 1: link 1 starts at node 1, beyond the limits: N = 0 leaves no node for a link to start at.
    decide how many nodes the graph has, and write that as N: N = 0 leaves none for link 1 to start at.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:3:1: error: link 1 starts at node 1, beyond the limits: N = 0 leaves no node for a link to start at
in.be: note: decide how many nodes the graph has, and write that as N: N = 0 leaves none for link 1 to start at
)--",
       R"--({"node_count": 0, "pair_count": 1, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [], "kinds": ["beyond_limits"]})--"},
      {"a link from node 0",
       "3\r\n1\r\n0 1\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 3, column 1: link 1 starts at node 0, beyond the limits: a link starts at a node from 1 to N = 3.
    decide which node link 1 starts at: one from 1 to N = 3.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:3:1: error: link 1 starts at node 0, beyond the limits: a link starts at a node from 1 to N = 3
in.be: note: decide which node link 1 starts at: one from 1 to N = 3
)--",
       R"--({"node_count": 3, "pair_count": 1, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [], "kinds": ["beyond_limits"]})--"},
      {"M above 40,000, and too few links",
       "3\r\n50000\r\n1 2\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 4, column 1: funnels reaches the end of the text after 1 link, fewer than the M = 50000 announced.
    line 2, column 1: note: M = 50000 announced here.
    line 2, column 1: note: an M above 40000 always fails: the store holds at most 40000 links, 200 into each of 200 nodes.
    fix: change M on line 2 from 50000 to 1.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:4:1: error: funnels reaches the end of the text after 1 link, fewer than the M = 50000 announced
in.be:2:1: note: M = 50000 announced here
in.be:2:1: note: an M above 40000 always fails: the store holds at most 40000 links, 200 into each of 200 nodes
in.be: note: fix: change M on line 2 from 50000 to 1
)--",
       R"--({"node_count": 3, "pair_count": 50000, "links_stored": 1, "result_file": null, "result": null, "funnels": [], "skipped": [], "kinds": ["too_few_links"]})--"},
      {"a word of hexadecimal letters in a skipped rest",
       "2\r\n1\r\n1 2 face\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 2, M = 1: 1 link stored.
Result: funnels writes the line "2 \r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  funnel node 2: every node reaches it, and without it the graph has no cycle.
)--",
       R"--()--",
       R"--({"node_count": 2, "pair_count": 1, "links_stored": 1, "result_file": null, "result": "2 \r\n", "funnels": [2], "skipped": [{"after": "link 1", "column": 5, "length": 4, "line": 3, "offset": 10, "why": "rest_of_line"}], "kinds": []})--"},
      {"two ignored numbers on a line",
       "3\r\n1\r\n1 2 3 4\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 1: 1 link stored.
Warnings:
  line 3, column 5: funnels skips the rest of the line after link 1, and with it the numbers 3 and 4.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not a funnel node: 2, since node 3 has no path to it.
  not a funnel node: 3, since node 1 has no path to it.
)--",
       R"--(in.be:3:5: warning: funnels skips the rest of the line after link 1, and with it the numbers 3 and 4
)--",
       R"--({"node_count": 3, "pair_count": 1, "links_stored": 1, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"after": "link 1", "column": 5, "length": 3, "line": 3, "offset": 10, "why": "rest_of_line"}], "kinds": ["ignored_numbers"]})--"},
      {"numbers after a refused link",
       "3\r\n2\r\n4 1 7\r\n2 3\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 3, column 1: link 1 starts at node 4, beyond the limits: a link starts at a node from 1 to N = 3.
    decide which node link 1 starts at: one from 1 to N = 3, or raise N to 4 where the graph has that many nodes.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:3:1: error: link 1 starts at node 4, beyond the limits: a link starts at a node from 1 to N = 3
in.be: note: decide which node link 1 starts at: one from 1 to N = 3, or raise N to 4 where the graph has that many nodes
)--",
       R"--({"node_count": 3, "pair_count": 2, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 5, "length": 6, "line": 3, "offset": 10, "why": "after_failure"}], "kinds": ["beyond_limits"]})--"},
      {"the usual lone Ctrl-Z at the end",
       "3\r\n3\r\n1 2\r\n2 3\r\n3 1\r\n\x1A",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 3: 3 links stored.
Result: funnels writes the line "1 2 3 \r\n" to TRAVIK.KI.
Verdicts:
  funnel nodes 1-3: every node reaches each of them, and without any one of them the graph has no cycle.
)--",
       R"--()--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 3, "result_file": null, "result": "1 2 3 \r\n", "funnels": [1, 2, 3], "skipped": [], "kinds": []})--"},
      {"a link split by a lone CR",
       "3\r\n1\r\n1\r2\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 1: 1 link stored.
Warnings:
  line 3, column 1: link 1 has one number on its line: funnels takes the second, 2, from line 4 and skips the rest of that line.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not a funnel node: 2, since node 3 has no path to it.
  not a funnel node: 3, since node 1 has no path to it.
)--",
       R"--(in.be:3:1: warning: link 1 has one number on its line: funnels takes the second, 2, from line 4 and skips the rest of that line
)--",
       R"--({"node_count": 3, "pair_count": 1, "links_stored": 1, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [], "kinds": ["link_across_lines"]})--"},
      {"a current result file of the longest length",
       cycle_text(max_nodes),
       "TRAVIK.BE",
       longest_result(),
       0,
       R"--(Reading TRAVIK.BE as funnels does:
  N = 200, M = 200: 200 links stored.
Result: funnels writes the line "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 64 65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 90 91 92 93 94 95 96 97 98 99 100 101 102 103 104 105 106 107 108 109 110 111 112 113 114 115 116 117 118 119 120 121 122 123 124 125 126 127 128 129 130 131 132 133 134 135 136 137 138 139 140 141 142 143 144 145 146 147 148 149 150 151 152 153 154 155 156 157 158 159 160 161 162 163 164 165 166 167 168 169 170 171 172 173 174 175 176 177 178 179 180 181 182 183 184 185 186 187 188 189 190 191 192 193 194 195 196 197 198 199 200 \r\n" to TRAVIK.KI.
  TRAVIK.KI holds that line already.
Verdicts:
  funnel nodes 1-200: every node reaches each of them, and without any one of them the graph has no cycle.
)--",
       R"--()--",
       R"--({"node_count": 200, "pair_count": 200, "links_stored": 200, "result_file": {"current": true, "holds": "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 64 65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 90 91 92 93 94 95 96 97 98 99 100 101 102 103 104 105 106 107 108 109 110 111 112 113 114 115 116 117 118 119 120 121 122 123 124 125 126 127 128 129 130 131 132 133 134 135 136 137 138 139 140 141 142 143 144 145 146 147 148 149 150 151 152 153 154 155 156 157 158 159 160 161 162 163 164 165 166 167 168 169 170 171 172 173 174 175 176 177 178 179 180 181 182 183 184 185 186 187 188 189 190 191 192 193 194 195 196 197 198 199 200 \r\n", "name": "TRAVIK.KI", "size": 694, "writable": true}, "result": "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 64 65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 90 91 92 93 94 95 96 97 98 99 100 101 102 103 104 105 106 107 108 109 110 111 112 113 114 115 116 117 118 119 120 121 122 123 124 125 126 127 128 129 130 131 132 133 134 135 136 137 138 139 140 141 142 143 144 145 146 147 148 149 150 151 152 153 154 155 156 157 158 159 160 161 162 163 164 165 166 167 168 169 170 171 172 173 174 175 176 177 178 179 180 181 182 183 184 185 186 187 188 189 190 191 192 193 194 195 196 197 198 199 200 \r\n", "funnels": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200], "skipped": [], "kinds": []})--"},
      {"the result file links into a missing directory",
       "1\r\n0\r\n",
       "TRAVIK.BE",
       "link:nowhere/TRAVIK.KI",
       0,
       R"--(Reading TRAVIK.BE as funnels does:
  N = 1, M = 0: 0 links stored.
Warnings:
  funnels cannot open its result file for writing: TRAVIK.KI is a symbolic link to "nowhere/TRAVIK.KI", whose directory does not exist, so funnels' open fails: No such file or directory; it ends with status 0 all the same.
Result: funnels computes the line "1 \r\n" but cannot write it: TRAVIK.KI is a symbolic link to "nowhere/TRAVIK.KI", whose directory does not exist, so funnels' open fails: No such file or directory.
Verdicts:
  funnel node 1: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(TRAVIK.KI: warning: funnels cannot open its result file for writing: TRAVIK.KI is a symbolic link to "nowhere/TRAVIK.KI", whose directory does not exist, so funnels' open fails: No such file or directory; it ends with status 0 all the same
)--",
       R"--({"node_count": 1, "pair_count": 0, "links_stored": 0, "result_file": {"current": false, "holds": null, "name": "TRAVIK.KI", "size": null, "writable": false}, "result": "1 \r\n", "funnels": [1], "skipped": [], "kinds": ["result_not_writable"]})--"},
      {"the result file links to itself",
       "1\r\n0\r\n",
       "TRAVIK.BE",
       "link:TRAVIK.KI",
       0,
       R"--(Reading TRAVIK.BE as funnels does:
  N = 1, M = 0: 0 links stored.
Warnings:
  funnels cannot open its result file for writing: TRAVIK.KI is a symbolic link that leads round in a loop, so funnels' open fails: Too many levels of symbolic links; it ends with status 0 all the same.
Result: funnels computes the line "1 \r\n" but cannot write it: TRAVIK.KI is a symbolic link that leads round in a loop, so funnels' open fails: Too many levels of symbolic links.
Verdicts:
  funnel node 1: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(TRAVIK.KI: warning: funnels cannot open its result file for writing: TRAVIK.KI is a symbolic link that leads round in a loop, so funnels' open fails: Too many levels of symbolic links; it ends with status 0 all the same
)--",
       R"--({"node_count": 1, "pair_count": 0, "links_stored": 0, "result_file": {"current": false, "holds": null, "name": "TRAVIK.KI", "size": null, "writable": false}, "result": "1 \r\n", "funnels": [1], "skipped": [], "kinds": ["result_not_writable"]})--"},
      {"the result file links to a file not made yet",
       "1\r\n0\r\n",
       "TRAVIK.BE",
       "link:made.ki",
       0,
       R"--(Reading TRAVIK.BE as funnels does:
  N = 1, M = 0: 0 links stored.
Result: funnels writes the line "1 \r\n" to TRAVIK.KI.
  TRAVIK.KI is a symbolic link to "made.ki", which does not exist yet: funnels creates it.
Verdicts:
  funnel node 1: every node reaches it, and without it the graph has no cycle.
)--",
       R"--()--",
       R"--({"node_count": 1, "pair_count": 0, "links_stored": 0, "result_file": {"current": false, "holds": null, "name": "TRAVIK.KI", "size": null, "writable": true}, "result": "1 \r\n", "funnels": [1], "skipped": [], "kinds": []})--"},
      {"the result file is a FIFO",
       "1\r\n0\r\n",
       "TRAVIK.BE",
       "fifo",
       0,
       R"--(Reading TRAVIK.BE as funnels does:
  N = 1, M = 0: 0 links stored.
Result: funnels writes the line "1 \r\n" to TRAVIK.KI.
  TRAVIK.KI is a FIFO: funnels waits at its open until a process opens it for reading, then writes its line there.
Verdicts:
  funnel node 1: every node reaches it, and without it the graph has no cycle.
)--",
       R"--()--",
       R"--({"node_count": 1, "pair_count": 0, "links_stored": 0, "result_file": {"current": false, "holds": null, "name": "TRAVIK.KI", "size": null, "writable": true}, "result": "1 \r\n", "funnels": [1], "skipped": [], "kinds": []})--"},
      {"the result file is a device that refuses writes",
       "1\r\n0\r\n",
       "TRAVIK.BE",
       "link:/dev/full",
       0,
       R"--(Reading TRAVIK.BE as funnels does:
  N = 1, M = 0: 0 links stored.
Warnings:
  funnels cannot write its result file: TRAVIK.KI is a device that refuses every write, so funnels' write fails: No space left on device; it ends with status 0 all the same.
Result: funnels computes the line "1 \r\n" but cannot write it: TRAVIK.KI is a device that refuses every write, so funnels' write fails: No space left on device.
Verdicts:
  funnel node 1: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(TRAVIK.KI: warning: funnels cannot write its result file: TRAVIK.KI is a device that refuses every write, so funnels' write fails: No space left on device; it ends with status 0 all the same
)--",
       R"--({"node_count": 1, "pair_count": 0, "links_stored": 0, "result_file": {"current": false, "holds": null, "name": "TRAVIK.KI", "size": null, "writable": true}, "result": "1 \r\n", "funnels": [1], "skipped": [], "kinds": ["result_not_writable"]})--"},
      {"the result file is missing",
       "1\r\n0\r\n",
       "TRAVIK.BE",
       std::nullopt,
       0,
       R"--(Reading TRAVIK.BE as funnels does:
  N = 1, M = 0: 0 links stored.
Result: funnels writes the line "1 \r\n" to TRAVIK.KI.
  TRAVIK.KI does not exist yet.
Verdicts:
  funnel node 1: every node reaches it, and without it the graph has no cycle.
)--",
       R"--()--",
       R"--({"node_count": 1, "pair_count": 0, "links_stored": 0, "result_file": {"current": false, "holds": null, "name": "TRAVIK.KI", "size": null, "writable": true}, "result": "1 \r\n", "funnels": [1], "skipped": [], "kinds": []})--"},
      {"a token cut twice: the next number is the rest's first 32 bytes",
       "3\r\n1\r\n0000000000000000000000000000000100000000000000000000000000000002777777\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 1: 1 link stored.
Warnings:
  line 3, column 33: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000001" as node 1, the start of link 1, and the first 32 bytes of the rest, "00000000000000000000000000000002", as the next number.
  line 3, column 65: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000002" as node 2, the end of link 1, and skips the rest, "777777", with the line.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not a funnel node: 2, since node 3 has no path to it.
  not a funnel node: 3, since node 1 has no path to it.
)--",
       R"--(in.be:3:33: warning: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000001" as node 1, the start of link 1, and the first 32 bytes of the rest, "00000000000000000000000000000002", as the next number
in.be:3:65: warning: funnels cuts this token after 32 bytes: it reads "00000000000000000000000000000002" as node 2, the end of link 1, and skips the rest, "777777", with the line
)--",
       R"--({"node_count": 3, "pair_count": 1, "links_stored": 1, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"after": "link 1", "column": 65, "length": 6, "line": 3, "offset": 70, "why": "rest_of_line"}], "kinds": ["token_cut", "token_cut"]})--"},
      {"a malformed token cut: nothing is read after it",
       "3\r\n1\r\n1111111111111111111111111111111111111111111111111111111111111111111111 2\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 3, column 1: malformed number "11111111111111111111111111111111": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits.
    line 3, column 33: note: funnels cuts this token after 32 bytes: it reads "11111111111111111111111111111111" as the start of link 1, and stops there: after a malformed number every read gives 0 and takes nothing, so the rest, "11111111111111111111111111111111111111", is not read.
    decide what number the start of link 1 is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:3:1: error: malformed number "11111111111111111111111111111111": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits
in.be:3:33: note: funnels cuts this token after 32 bytes: it reads "11111111111111111111111111111111" as the start of link 1, and stops there: after a malformed number every read gives 0 and takes nothing, so the rest, "11111111111111111111111111111111111111", is not read
in.be: note: decide what number the start of link 1 is to be, and write it as funnels reads numbers: decimal digits, or $ and hexadecimal digits, each number apart from the next by blanks
)--",
       R"--({"node_count": 3, "pair_count": 1, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 33, "length": 40, "line": 3, "offset": 38, "why": "after_failure"}], "kinds": ["malformed_number"]})--"},
      {"UTF-16BE with its byte-order mark, which PowerShell does not write",
       "\xFE\xFF" + utf16_big("3\r\n"),
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 1, column 1: the file is in UTF-16BE: it starts with the byte-order mark FE FF, and funnels reads bytes, so "\xFE\xFF" is a malformed number.
    fix: save the file as ASCII, with one of these commands, for a POSIX shell and for PowerShell:
      iconv -f UTF-16 -t ASCII 'in.be' > TRAVIK.tmp && mv TRAVIK.tmp 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p, [Text.Encoding]::BigEndianUnicode), [Text.Encoding]::ASCII)
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:1:1: error: the file is in UTF-16BE: it starts with the byte-order mark FE FF, and funnels reads bytes, so "\xFE\xFF" is a malformed number
in.be: note: fix: save the file as ASCII, with one of these commands, for a POSIX shell and for PowerShell:
    iconv -f UTF-16 -t ASCII 'in.be' > TRAVIK.tmp && mv TRAVIK.tmp 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p, [Text.Encoding]::BigEndianUnicode), [Text.Encoding]::ASCII)
)--",
       R"--({"node_count": null, "pair_count": null, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 4, "length": 1, "line": 1, "offset": 3, "why": "after_failure"}], "kinds": ["utf16"]})--"},
      {"bare LFs whose mending skips one number",
       "2\n1\n1 2 5\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 2, M = 0: 0 links stored.
Warnings:
  line 1, column 2: the lines end with LF alone: funnels ends a line only at CR, so it reads all after N as the rest of line 1 and finds no links.
    decide which lines are links: with CR LF line ends funnels would read 1 link and skip the number 5.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not a funnel node: 2, since node 1 has no path to it.
)--",
       R"--(in.be:1:2: warning: the lines end with LF alone: funnels ends a line only at CR, so it reads all after N as the rest of line 1 and finds no links
in.be: note: decide which lines are links: with CR LF line ends funnels would read 1 link and skip the number 5
)--",
       R"--({"node_count": 2, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"after": "N", "column": 1, "length": 7, "line": 2, "offset": 2, "why": "rest_of_line"}], "kinds": ["lf_line_ends"]})--"},
      {"bare LFs before a Ctrl-Z that ends the text: the fix leaves the Ctrl-Z alone",
       "3\r\n3\r\n1 2\n2 3\n3 1\n\x1A",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 6, column 1: funnels reaches the Ctrl-Z that ends the text after 1 link, fewer than the M = 3 announced.
    line 2, column 1: note: M = 3 announced here.
    line 3, column 4: note: this line ends with LF alone, so funnels reads the next 2 lines as part of it.
    fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
      sed -i -z 's/\r*\n/\r\n/g' 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
  funnels stops reading there and writes no result.
Warnings:
  line 3, column 4: this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next 2 as one, skipping all after link 1, and with it the numbers 2, 3, 3 and 1.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:6:1: error: funnels reaches the Ctrl-Z that ends the text after 1 link, fewer than the M = 3 announced
in.be:2:1: note: M = 3 announced here
in.be:3:4: note: this line ends with LF alone, so funnels reads the next 2 lines as part of it
in.be: note: fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
    sed -i -z 's/\r*\n/\r\n/g' 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
in.be:3:4: warning: this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next 2 as one, skipping all after link 1, and with it the numbers 2, 3, 3 and 1
)--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 1, "result_file": null, "result": null, "funnels": [], "skipped": [{"after": "link 1", "column": 1, "length": 7, "line": 4, "offset": 10, "why": "rest_of_line"}], "kinds": ["too_few_links", "lf_line_ends"]})--"},
      {"bare LFs and a last line without a line end, which the fix leaves as it is",
       "3\r\n3\r\n1 2\n2 3\n3 1",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 5, column 4: funnels reaches the end of the text after 1 link, fewer than the M = 3 announced.
    line 2, column 1: note: M = 3 announced here.
    line 3, column 4: note: this line ends with LF alone, so funnels reads all after it as part of it.
    fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
      sed -i -z 's/\r*\n/\r\n/g' 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
  funnels stops reading there and writes no result.
Warnings:
  line 3, column 4: this line ends with LF alone: funnels ends a line only at CR, so it skips all after link 1 as the rest of this line.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:5:4: error: funnels reaches the end of the text after 1 link, fewer than the M = 3 announced
in.be:2:1: note: M = 3 announced here
in.be:3:4: note: this line ends with LF alone, so funnels reads all after it as part of it
in.be: note: fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
    sed -i -z 's/\r*\n/\r\n/g' 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
in.be:3:4: warning: this line ends with LF alone: funnels ends a line only at CR, so it skips all after link 1 as the rest of this line
)--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 1, "result_file": null, "result": null, "funnels": [], "skipped": [{"after": "link 1", "column": 1, "length": 7, "line": 4, "offset": 10, "why": "rest_of_line"}], "kinds": ["too_few_links", "lf_line_ends"]})--"},
      {"CR CR LF among bare LFs: the fix makes it CR LF, as its command does",
       "3\r\n3\r\n1 2\n2 3\r\r\n3 1\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 7, column 1: funnels reaches the end of the text after 2 links, fewer than the M = 3 announced.
    line 2, column 1: note: M = 3 announced here.
    line 3, column 4: note: this line ends with LF alone, so funnels reads the next line as part of it.
    fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
      sed -i -z 's/\r*\n/\r\n/g' 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
  funnels stops reading there and writes no result.
Warnings:
  line 3, column 4: this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next as one, skipping all after link 1, and with it the numbers 2 and 3.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:7:1: error: funnels reaches the end of the text after 2 links, fewer than the M = 3 announced
in.be:2:1: note: M = 3 announced here
in.be:3:4: note: this line ends with LF alone, so funnels reads the next line as part of it
in.be: note: fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
    sed -i -z 's/\r*\n/\r\n/g' 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
in.be:3:4: warning: this line ends with LF alone: funnels ends a line only at CR, so it reads this line and the next as one, skipping all after link 1, and with it the numbers 2 and 3
)--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 2, "result_file": null, "result": null, "funnels": [], "skipped": [{"after": "link 1", "column": 1, "length": 3, "line": 4, "offset": 10, "why": "rest_of_line"}], "kinds": ["too_few_links", "lf_line_ends"]})--"},
      {"a file name holding a quote, in the fix's commands",
       "2\r\n1\n1 2\n",
       "it's.be",
       std::nullopt,
       1,
       R"--(Reading it's.be as funnels reads TRAVIK.BE:
  line 4, column 1: funnels reaches the end of the text after 0 links, fewer than the M = 1 announced.
    line 2, column 1: note: M = 1 announced here.
    line 2, column 2: note: this line ends with LF alone, so funnels reads all after it as part of it.
    fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
      sed -i -z 's/\r*\n/\r\n/g' 'it'\''s.be'
      $p = Convert-Path -LiteralPath 'it''s.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
  funnels stops reading there and writes no result.
Warnings:
  line 2, column 2: this line ends with LF alone: funnels ends a line only at CR, so it skips all after M as the rest of this line.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(it's.be:4:1: error: funnels reaches the end of the text after 0 links, fewer than the M = 1 announced
it's.be:2:1: note: M = 1 announced here
it's.be:2:2: note: this line ends with LF alone, so funnels reads all after it as part of it
it's.be: note: fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
    sed -i -z 's/\r*\n/\r\n/g' 'it'\''s.be'
    $p = Convert-Path -LiteralPath 'it''s.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
it's.be:2:2: warning: this line ends with LF alone: funnels ends a line only at CR, so it skips all after M as the rest of this line
)--",
       R"--({"node_count": 2, "pair_count": 1, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"after": "M", "column": 1, "length": 3, "line": 3, "offset": 5, "why": "rest_of_line"}], "kinds": ["too_few_links", "lf_line_ends"]})--"},
      {"a UTF-8 byte-order mark and LF line ends, mended together",
       "\xEF\xBB\xBF""3\n3\n1 2\n2 3\n3 1\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 1, column 1: the file starts with a UTF-8 byte-order mark, which funnels reads as part of N: "\xEF\xBB\xBF3" is a malformed number.
    fix: remove the 3 bytes of the byte-order mark at 1:1, and convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
      sed -i -z '1s/^\xEF\xBB\xBF//; s/\r*\n/\r\n/g' 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:1:1: error: the file starts with a UTF-8 byte-order mark, which funnels reads as part of N: "\xEF\xBB\xBF3" is a malformed number
in.be: note: fix: remove the 3 bytes of the byte-order mark at 1:1, and convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
    sed -i -z '1s/^\xEF\xBB\xBF//; s/\r*\n/\r\n/g' 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
)--",
       R"--({"node_count": null, "pair_count": null, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 1, "length": 13, "line": 2, "offset": 5, "why": "after_failure"}], "kinds": ["byte_order_mark"]})--"},
      {"UTF-16 with a Latin-1 letter in a comment: saved as Latin-1",
       "\xFF\xFE" + utf16("3\r\n0 #\xE9\r\n"),
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 1, column 1: the file is in UTF-16LE, as Windows PowerShell 5 writes with > and Out-File: it starts with the byte-order mark FF FE, and funnels reads bytes, so "\xFF\xFE3" is a malformed number.
    fix: save the file as Latin-1, one byte a character, with one of these commands, for a POSIX shell and for PowerShell:
      iconv -f UTF-16 -t LATIN1 'in.be' > TRAVIK.tmp && mv TRAVIK.tmp 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p, [Text.Encoding]::Unicode), [Text.Encoding]::GetEncoding(28591))
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:1:1: error: the file is in UTF-16LE, as Windows PowerShell 5 writes with > and Out-File: it starts with the byte-order mark FF FE, and funnels reads bytes, so "\xFF\xFE3" is a malformed number
in.be: note: fix: save the file as Latin-1, one byte a character, with one of these commands, for a POSIX shell and for PowerShell:
    iconv -f UTF-16 -t LATIN1 'in.be' > TRAVIK.tmp && mv TRAVIK.tmp 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, [IO.File]::ReadAllText($p, [Text.Encoding]::Unicode), [Text.Encoding]::GetEncoding(28591))
)--",
       R"--({"node_count": null, "pair_count": null, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 2, "length": 7, "line": 3, "offset": 8, "why": "after_failure"}], "kinds": ["utf16"]})--"},
      {"UTF-16 with a letter beyond Latin-1: edits, and no command",
       "\xFF\xFE" + utf16("3\r\n0 #") + "\xAC " + utf16("\r\n"),
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 1, column 1: the file is in UTF-16LE, as Windows PowerShell 5 writes with > and Out-File: it starts with the byte-order mark FF FE, and funnels reads bytes, so "\xFF\xFE3" is a malformed number.
    fix: remove the byte-order mark and every NUL byte.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:1:1: error: the file is in UTF-16LE, as Windows PowerShell 5 writes with > and Out-File: it starts with the byte-order mark FF FE, and funnels reads bytes, so "\xFF\xFE3" is a malformed number
in.be: note: fix: remove the byte-order mark and every NUL byte
)--",
       R"--({"node_count": null, "pair_count": null, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 2, "length": 7, "line": 3, "offset": 8, "why": "after_failure"}], "kinds": ["utf16"]})--"},
      {"numbers separated by ; as a spreadsheet's CSV writes them",
       "3\r\n4\r\n1;2\r\n2;3\r\n3;1\r\n1;3\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 3, column 1: malformed number "1;2": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits.
    line 3, column 2: note: funnels separates numbers only by blanks (spaces, tabs, line ends), so it reads "1;2" as one token, not as the numbers in it.
    fix: separate the numbers by blanks: make each ; and , between two numbers a space.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:3:1: error: malformed number "1;2": a number is an optional sign, then decimal digits within 32 bits signed, or $ and hexadecimal digits within 32 bits
in.be:3:2: note: funnels separates numbers only by blanks (spaces, tabs, line ends), so it reads "1;2" as one token, not as the numbers in it
in.be: note: fix: separate the numbers by blanks: make each ; and , between two numbers a space
)--",
       R"--({"node_count": 3, "pair_count": 4, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 1, "length": 13, "line": 4, "offset": 11, "why": "after_failure"}], "kinds": ["malformed_number"]})--"},
      {"a UTF-8 byte-order mark before an M beyond the limits: what to decide",
       "\xEF\xBB\xBF""3\r\n99999\r\n1 2\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 1, column 1: the file starts with a UTF-8 byte-order mark, which funnels reads as part of N: "\xEF\xBB\xBF3" is a malformed number.
    save the file without the byte-order mark, as ASCII, and decide what it is to hold: without the mark funnels would read 0 links, and then fail: M = 99999 is beyond the limits: M must lie from 0 to 65535.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:1:1: error: the file starts with a UTF-8 byte-order mark, which funnels reads as part of N: "\xEF\xBB\xBF3" is a malformed number
in.be: note: save the file without the byte-order mark, as ASCII, and decide what it is to hold: without the mark funnels would read 0 links, and then fail: M = 99999 is beyond the limits: M must lie from 0 to 65535
)--",
       R"--({"node_count": null, "pair_count": null, "links_stored": 0, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 1, "length": 10, "line": 2, "offset": 6, "why": "after_failure"}], "kinds": ["byte_order_mark"]})--"},
      {"too few links before a Ctrl-Z that hides one: the Ctrl-Z named in what to decide",
       "3\r\n3\r\n1 2\r\n\x1A""2 3\r\n",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 4, column 1: funnels reaches the Ctrl-Z that ends the text after 1 link, fewer than the M = 3 announced.
    line 2, column 1: note: M = 3 announced here.
    decide which lines are links: the text holds 1 of them before the Ctrl-Z that ends it, the cause, and M = 3 announces 3; remove the Ctrl-Z, or change M.
  funnels stops reading there and writes no result.
Warnings:
  line 4, column 1: a Ctrl-Z ends the text here: funnels reads nothing after it, and leaves the numbers 2 and 3 after it unread.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:4:1: error: funnels reaches the Ctrl-Z that ends the text after 1 link, fewer than the M = 3 announced
in.be:2:1: note: M = 3 announced here
in.be: note: decide which lines are links: the text holds 1 of them before the Ctrl-Z that ends it, the cause, and M = 3 announces 3; remove the Ctrl-Z, or change M
in.be:4:1: warning: a Ctrl-Z ends the text here: funnels reads nothing after it, and leaves the numbers 2 and 3 after it unread
)--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 1, "result_file": null, "result": null, "funnels": [], "skipped": [{"column": 2, "length": 3, "line": 4, "offset": 12, "why": "after_ctrl_z"}], "kinds": ["too_few_links", "text_after_ctrl_z"]})--"},
      {"M = 40001 with as many links: one too many into node 1, and any M above 40000 fails",
       every_row_full_then("2 1"),
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 40003, column 3: link 40001 is one link too many into node 1: at most 200 links lead into one node.
    line 2, column 1: note: an M above 40000 always fails: the store holds at most 40000 links, 200 into each of 200 nodes.
    funnels reads no graph with more than 200 links into one node: decide which links into node 1 to leave out.
  funnels stops reading there and writes no result.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:40003:3: error: link 40001 is one link too many into node 1: at most 200 links lead into one node
in.be:2:1: note: an M above 40000 always fails: the store holds at most 40000 links, 200 into each of 200 nodes
in.be: note: funnels reads no graph with more than 200 links into one node: decide which links into node 1 to leave out
)--",
       R"--({"node_count": 200, "pair_count": 40001, "links_stored": 40000, "result_file": null, "result": null, "funnels": [], "skipped": [], "kinds": ["beyond_limits"]})--"},
      {"N and M on one line, as most other formats write them: a new line between them",
       "3 4\r\n1 2\r\n2 3\r\n3 1\r\n1 3\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 1: 1 link stored.
Warnings:
  line 1, column 3: funnels takes only the first number of line 1, as N, and reads M from line 2: M = 1; it skips the rest of line 1, and with it the number 4.
    fix: start a new line before 1:3, so that funnels reads 4 as M.
  line 2, column 3: funnels skips the rest of the line after M, and with it the number 2; it reads link 1 from line 3.
    line 1, column 3: note: the cause: line 1 holds N and M, of which funnels reads N alone.
  line 4, column 1: text after link 1, the last of M = 1: funnels does not read it, though it reads as 2 more links.
    line 1, column 3: note: the cause: line 1 holds N and M, of which funnels reads N alone.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not funnel nodes: 2, 3, since node 1 has no path to them.
)--",
       R"--(in.be:1:3: warning: funnels takes only the first number of line 1, as N, and reads M from line 2: M = 1; it skips the rest of line 1, and with it the number 4
in.be: note: fix: start a new line before 1:3, so that funnels reads 4 as M
in.be:2:3: warning: funnels skips the rest of the line after M, and with it the number 2; it reads link 1 from line 3
in.be:1:3: note: the cause: line 1 holds N and M, of which funnels reads N alone
in.be:4:1: warning: text after link 1, the last of M = 1: funnels does not read it, though it reads as 2 more links
in.be:1:3: note: the cause: line 1 holds N and M, of which funnels reads N alone
)--",
       R"--({"node_count": 3, "pair_count": 1, "links_stored": 1, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"after": "N", "column": 3, "length": 1, "line": 1, "offset": 2, "why": "rest_of_line"}, {"after": "M", "column": 3, "length": 1, "line": 2, "offset": 7, "why": "rest_of_line"}, {"column": 1, "length": 8, "line": 4, "offset": 15, "why": "after_links"}], "kinds": ["ignored_numbers", "ignored_numbers", "text_after_links"]})--"},
      {"M too small for the link lines: M changed to their count",
       "3\r\n3\r\n1 2\r\n2 3\r\n3 1\r\n1 3\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 3: 3 links stored.
Warnings:
  line 6, column 1: text after link 3, the last of M = 3: funnels does not read it, though it reads as 1 more link.
    fix: change M on line 2 from 3 to 4.
Result: funnels writes the line "1 2 3 \r\n" to TRAVIK.KI.
Verdicts:
  funnel nodes 1-3: every node reaches each of them, and without any one of them the graph has no cycle.
)--",
       R"--(in.be:6:1: warning: text after link 3, the last of M = 3: funnels does not read it, though it reads as 1 more link
in.be: note: fix: change M on line 2 from 3 to 4
)--",
       R"--({"node_count": 3, "pair_count": 3, "links_stored": 3, "result_file": null, "result": "1 2 3 \r\n", "funnels": [1, 2, 3], "skipped": [{"column": 1, "length": 3, "line": 6, "offset": 21, "why": "after_links"}], "kinds": ["text_after_links"]})--"},
      {"a Ctrl-Z that hides M and the links: removed",
       "3\r\n\x1A""4\r\n1 2\r\n2 3\r\n3 1\r\n1 3\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 0: 0 links stored.
Warnings:
  line 2, column 1: a Ctrl-Z ends the text here: funnels reads nothing after it, and leaves 9 numbers after it unread.
    fix: remove the Ctrl-Z at 2:1, so that funnels reads on to the links after it.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not funnel nodes: 2, 3, since node 1 has no path to them.
)--",
       R"--(in.be:2:1: warning: a Ctrl-Z ends the text here: funnels reads nothing after it, and leaves 9 numbers after it unread
in.be: note: fix: remove the Ctrl-Z at 2:1, so that funnels reads on to the links after it
)--",
       R"--({"node_count": 3, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"column": 2, "length": 21, "line": 2, "offset": 4, "why": "after_ctrl_z"}], "kinds": ["text_after_ctrl_z"]})--"},
      {"a comment after N and nothing else: M and the links missing",
       "3 nodes\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 0: 0 links stored.
Warnings:
  line 2, column 1: the text ends after N: M reads as 0, so there are no links.
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not funnel nodes: 2, 3, since node 1 has no path to them.
)--",
       R"--(in.be:2:1: warning: the text ends after N: M reads as 0, so there are no links
)--",
       R"--({"node_count": 3, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"after": "N", "column": 3, "length": 5, "line": 1, "offset": 2, "why": "rest_of_line"}], "kinds": ["no_links"]})--"},
      {"a number in a comment, skipped before and after the LF fix",
       "3\n3\n1 2 # w 5\n2 3\n3 1\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 0: 0 links stored.
Warnings:
  line 1, column 2: the lines end with LF alone: funnels ends a line only at CR, so it reads all after N as the rest of line 1 and finds no links.
    fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
      sed -i -z 's/\r*\n/\r\n/g' 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
Result: funnels writes the line "0\r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not funnel nodes: 2, 3, since node 1 has no path to them.
)--",
       R"--(in.be:1:2: warning: the lines end with LF alone: funnels ends a line only at CR, so it reads all after N as the rest of line 1 and finds no links
in.be: note: fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
    sed -i -z 's/\r*\n/\r\n/g' 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
)--",
       R"--({"node_count": 3, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "0\r\n", "funnels": [], "skipped": [{"after": "N", "column": 1, "length": 19, "line": 2, "offset": 2, "why": "rest_of_line"}], "kinds": ["lf_line_ends"]})--"},
      {"a number in a comment, skipped before and after M is changed",
       "3\r\n2\r\n1 2 # w 5\r\n2 3\r\n3 1\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 3, M = 2: 2 links stored.
Warnings:
  line 3, column 9: funnels skips the rest of the line after link 1, and with it the number 5.
  line 5, column 1: text after link 2, the last of M = 2: funnels does not read it, though it reads as 1 more link.
    fix: change M on line 2 from 2 to 3.
Result: funnels writes the line "3 \r\n" to TRAVIK.KI.
Verdicts:
  not a funnel node: 1, since node 2 has no path to it.
  not a funnel node: 2, since node 3 has no path to it.
  funnel node 3: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(in.be:3:9: warning: funnels skips the rest of the line after link 1, and with it the number 5
in.be:5:1: warning: text after link 2, the last of M = 2: funnels does not read it, though it reads as 1 more link
in.be: note: fix: change M on line 2 from 2 to 3
)--",
       R"--({"node_count": 3, "pair_count": 2, "links_stored": 2, "result_file": null, "result": "3 \r\n", "funnels": [3], "skipped": [{"after": "link 1", "column": 5, "length": 5, "line": 3, "offset": 10, "why": "rest_of_line"}, {"column": 1, "length": 3, "line": 5, "offset": 22, "why": "after_links"}], "kinds": ["ignored_numbers", "text_after_links"]})--"},
      {"a kind that repeats: its first three told, and the rest counted",
       "2\r\n5\r\n1 2 # 7\r\n2 1 # 7\r\n1 2 # 8\r\n2 1 # 8\r\n1 2 # 9\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 2, M = 5: 5 links stored.
Warnings:
  line 3, column 7: funnels skips the rest of the line after link 1, and with it the number 7.
  line 4, column 7: funnels skips the rest of the line after link 2, and with it the number 7.
  line 5, column 7: funnels skips the rest of the line after link 3, and with it the number 8.
    line 6, column 7: note: and 2 more warnings like it, this the first of them; the last is on line 7.
Result: funnels writes the line "1 2 \r\n" to TRAVIK.KI.
Verdicts:
  funnel nodes 1, 2: every node reaches each of them, and without any one of them the graph has no cycle.
)--",
       R"--(in.be:3:7: warning: funnels skips the rest of the line after link 1, and with it the number 7
in.be:4:7: warning: funnels skips the rest of the line after link 2, and with it the number 7
in.be:5:7: warning: funnels skips the rest of the line after link 3, and with it the number 8
in.be:6:7: note: and 2 more warnings like it, this the first of them; the last is on line 7
)--",
       R"--({"node_count": 2, "pair_count": 5, "links_stored": 5, "result_file": null, "result": "1 2 \r\n", "funnels": [1, 2], "skipped": [{"after": "link 1", "column": 5, "length": 3, "line": 3, "offset": 10, "why": "rest_of_line"}, {"after": "link 2", "column": 5, "length": 3, "line": 4, "offset": 19, "why": "rest_of_line"}, {"after": "link 3", "column": 5, "length": 3, "line": 5, "offset": 28, "why": "rest_of_line"}, {"after": "link 4", "column": 5, "length": 3, "line": 6, "offset": 37, "why": "rest_of_line"}, {"after": "link 5", "column": 5, "length": 3, "line": 7, "offset": 46, "why": "rest_of_line"}], "warning_counts": {"ignored_numbers": 5}, "kinds": ["ignored_numbers", "ignored_numbers", "ignored_numbers"]})--"},
      {"a link line without CR that runs to the end of the text: all after that link skipped",
       "2\r\n2\r\n1 2\n2 1",
       "in.be",
       std::nullopt,
       1,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  line 4, column 4: funnels reaches the end of the text after 1 link, fewer than the M = 2 announced.
    line 2, column 1: note: M = 2 announced here.
    line 3, column 4: note: this line ends with LF alone, so funnels reads all after it as part of it.
    fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
      sed -i -z 's/\r*\n/\r\n/g' 'in.be'
      $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
  funnels stops reading there and writes no result.
Warnings:
  line 3, column 4: this line ends with LF alone: funnels ends a line only at CR, so it skips all after link 1 as the rest of this line.
Result: none; funnels leaves TRAVIK.KI empty.
Verdicts: none, since funnels does not search a graph it could not read.
)--",
       R"--(in.be:4:4: error: funnels reaches the end of the text after 1 link, fewer than the M = 2 announced
in.be:2:1: note: M = 2 announced here
in.be:3:4: note: this line ends with LF alone, so funnels reads all after it as part of it
in.be: note: fix: convert the line ends to CR LF, with one of these commands, for a POSIX shell and for PowerShell:
    sed -i -z 's/\r*\n/\r\n/g' 'in.be'
    $p = Convert-Path -LiteralPath 'in.be'; [IO.File]::WriteAllText($p, ([IO.File]::ReadAllText($p) -replace '\r*\n', "`r`n"))
in.be:3:4: warning: this line ends with LF alone: funnels ends a line only at CR, so it skips all after link 1 as the rest of this line
)--",
       R"--({"node_count": 2, "pair_count": 2, "links_stored": 1, "result_file": null, "result": null, "funnels": [], "skipped": [{"after": "link 1", "column": 1, "length": 3, "line": 4, "offset": 10, "why": "rest_of_line"}], "kinds": ["too_few_links", "lf_line_ends"]})--"},
      {"a kind that repeats once more than is told: its count in the singular",
       "2\r\n4\r\n1 2 # 7\r\n2 1 # 7\r\n1 2 # 8\r\n2 1 # 8\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 2, M = 4: 4 links stored.
Warnings:
  line 3, column 7: funnels skips the rest of the line after link 1, and with it the number 7.
  line 4, column 7: funnels skips the rest of the line after link 2, and with it the number 7.
  line 5, column 7: funnels skips the rest of the line after link 3, and with it the number 8.
    line 6, column 7: note: and 1 more warning like it, this the first of them; the last is on line 6.
Result: funnels writes the line "1 2 \r\n" to TRAVIK.KI.
Verdicts:
  funnel nodes 1, 2: every node reaches each of them, and without any one of them the graph has no cycle.
)--",
       R"--(in.be:3:7: warning: funnels skips the rest of the line after link 1, and with it the number 7
in.be:4:7: warning: funnels skips the rest of the line after link 2, and with it the number 7
in.be:5:7: warning: funnels skips the rest of the line after link 3, and with it the number 8
in.be:6:7: note: and 1 more warning like it, this the first of them; the last is on line 6
)--",
       R"--({"node_count": 2, "pair_count": 4, "links_stored": 4, "result_file": null, "result": "1 2 \r\n", "funnels": [1, 2], "skipped": [{"after": "link 1", "column": 5, "length": 3, "line": 3, "offset": 10, "why": "rest_of_line"}, {"after": "link 2", "column": 5, "length": 3, "line": 4, "offset": 19, "why": "rest_of_line"}, {"after": "link 3", "column": 5, "length": 3, "line": 5, "offset": 28, "why": "rest_of_line"}, {"after": "link 4", "column": 5, "length": 3, "line": 6, "offset": 37, "why": "rest_of_line"}], "kinds": ["ignored_numbers", "ignored_numbers", "ignored_numbers"]})--"},
      {"a Ctrl-Z with a word after it and no number: nothing to restore",
       "1\r\n0\r\n\x1Ahello\r\n",
       "in.be",
       std::nullopt,
       0,
       R"--(Reading in.be as funnels reads TRAVIK.BE:
  N = 1, M = 0: 0 links stored.
Warnings:
  line 3, column 1: a Ctrl-Z ends the text here: funnels reads nothing after it.
Result: funnels writes the line "1 \r\n" to TRAVIK.KI.
Verdicts:
  funnel node 1: every node reaches it, and without it the graph has no cycle.
)--",
       R"--(in.be:3:1: warning: a Ctrl-Z ends the text here: funnels reads nothing after it
)--",
       R"--({"node_count": 1, "pair_count": 0, "links_stored": 0, "result_file": null, "result": "1 \r\n", "funnels": [1], "skipped": [{"column": 2, "length": 5, "line": 3, "offset": 7, "why": "after_ctrl_z"}], "kinds": ["text_after_ctrl_z"]})--"},
  };
  // clang-format on
  for (const ReportCase& c : cases) {
    // Puts the case's name into each failure message below, which would otherwise show only the
    // line of the check, the same for every case.
    SCOPED_TRACE(c.name);
    // A Windows file name holds no control byte.
    if (!test::posix_host &&
        std::any_of(c.file.begin(), c.file.end(), [](unsigned char byte) { return byte < 0x20; }))
      continue;
    // The cases share one scratch directory, and a TRAVIK.KI left from the case before would
    // change the report of the next one that reads TRAVIK.BE. remove_all is needed, not remove,
    // because a case may leave a directory or a folder with a file in it.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path()))
      fs::remove_all(entry.path());
    // A backslash separates folders on Windows only: there the name is a
    // path into a folder, elsewhere one file's name.
    if (const fs::path folder = fs::path(c.file).parent_path(); !folder.empty())
      fs::create_directories(folder);
    // Comes after the folder has been made, as on Windows the name sub\in.be leads into one. On a
    // POSIX host the same name has no parent path, no folder is made, and the backslash is part of
    // the file's name.
    support::write_file(c.file, c.input);
    // The empty string here stands both for no file at all and for an empty file. That is enough
    // for the comparisons with the special words; the last branch below asks the optional itself
    // and so still tells the two apart, which two cases depend on: "TRAVIK.KI does not exist yet"
    // and "TRAVIK.KI is empty already".
    const std::string made = c.result_file.value_or("");
    // Links, FIFOs and devices are POSIX's, and node's are not the system's.
    if ((!test::posix_host || !test::runs_processes) &&
        (made.starts_with("link:") || made == "fifo"))
      continue;
    // The text of result_file chooses what is made: "dir" a directory, "fifo" a FIFO, "link:" and
    // a target a symbolic link to it, anything else a file of those bytes. substr(5) cuts off
    // "link:", so "link:/dev/full" links to /dev/full. The order matters only in that the plain
    // file comes last; a result file that really held the word dir could not be expressed.
    if (made == "dir")
      fs::create_directory("TRAVIK.KI");
    else if (made == "fifo")
      test::make_fifo("TRAVIK.KI");
    else if (made.starts_with("link:"))
      fs::create_symlink(made.substr(5), "TRAVIK.KI");
    else if (c.result_file)
      support::write_file("TRAVIK.KI", *c.result_file);
    // Must come after both files are in place, as the report describes the state of TRAVIK.KI as
    // well as the input. For a FIFO nothing here opens the other end, so the report has to be made
    // without waiting for one.
    const Written written = explain_here(c.file);
    // The checks that follow are all EXPECT, not ASSERT, so one wrong form does not hide what the
    // other forms say, and the remaining cases of the table still run.
    EXPECT_EQ(written.status, c.status);
    EXPECT_EQ(written.output, c.output);
    EXPECT_EQ(written.errors, c.errors);
    // parse throws on text that is not JSON, which ends the whole test with a failure, not just
    // this case. All checks on the JSON below rest on it having been read.
    const nlohmann::json report = nlohmann::json::parse(written.json);
    // The expectation is a JSON object of some fields, not a whole report. It is parsed as well,
    // so the order of its keys and its blanks do not matter.
    const nlohmann::json expected = nlohmann::json::parse(c.json);
    // Goes through the expected fields, not the report's, so fields a case does not mention are
    // left unchecked. A case may name more than the usual ones: the one with five ignored numbers
    // also expects "warning_counts" with the full 5, although only three warnings are listed.
    for (const auto& [field, value] : expected.items()) {
      // "kinds" is a short form made up for this table and no field of the report; it is compared
      // further down with a list gathered from the findings.
      if (field != "kinds") {
        // The report is const, and nlohmann's operator[] on a const object requires the key to
        // exist. A case may therefore only name fields that the report always writes for its
        // input.
        EXPECT_EQ(report[field], value) << field;
      }
    }
    // Starts as an explicit empty array: a default json value is null, which would not equal the
    // [] that cases without findings expect.
    nlohmann::json kinds = nlohmann::json::array();
    // The failure goes in front, so in "kinds" the first entry is the failure whenever the case's
    // status is 1. For example ["too_few_links", "lf_line_ends"] is a failure and one warning.
    if (!report["failure"].is_null())
      kinds.push_back(report["failure"]["kind"]);
    // back_inserter calls push_back on the JSON array, so the warnings' kinds are added behind the
    // failure's in the order of the report. Repeated kinds stay repeated; they are not gathered
    // into a set.
    std::transform(report["warnings"].begin(), report["warnings"].end(), std::back_inserter(kinds),
                   [](const nlohmann::json& warning) { return warning["kind"]; });
    // Compares the order and the number of findings too. A warning that is given twice, or comes
    // before one it should follow, fails here even if its text were right.
    EXPECT_EQ(kinds, expected["kinds"]);
    // The JSON has the name without any escaping, the newline in a\nb.be included; only the text
    // form rewrites it.
    EXPECT_EQ(report["file"], c.file);
    // Ties the two forms together: the expected errors are now met once by the text writer and
    // once by the text rebuilt from the JSON, so neither can gain or lose a finding, note, command
    // or place alone.
    EXPECT_EQ(diagnostics_of(report), c.errors);
    // Takes the input's own bytes, so it covers every case in the table without a place having to
    // be written down twice.
    expect_places_agree(report, c.input);
    // Every fix mends the file: the program reads it without a failure,
    // and every number it held is still read.
    for (const explain::Fix& fix : written.fixes) {
      // broken_fix returns a description of what is wrong and nothing when all is well. It works
      // on the input's bytes in memory, by the edits the fix carries, so this part runs on hosts
      // that have no shell too.
      const std::optional<std::string> wrong = support::broken_fix(c.input, fix);
      // The streamed text is evaluated only when the check fails, and then the optional has a
      // value, so dereferencing it is fine here.
      EXPECT_FALSE(wrong) << *wrong << ": " << fix.words;
    }
    // Each command for a POSIX shell does what its fix's edits do, run on
    // the file: it ends well, leaves no other file and makes the same bytes.
    // PowerShell is no part of a POSIX host, and a WebAssembly build runs
    // no shell.
    if (!test::posix_host || !test::runs_processes)
      continue;
    // A second pass over the same fixes, kept apart from the first because it needs a shell. The
    // first pass shows that the edits are right, this one that the printed command does the same
    // as the edits.
    for (const explain::Fix& fix : written.fixes) {
      // A fix may carry no command, one or two; with none the inner loop does nothing and the fix
      // has been checked by its edits alone.
      for (const explain::Command& command : fix.commands) {
        if (command.shell != explain::Shell::posix)
          continue;
        // Adds the command to the messages, inside the case's name, as one case can run more than
        // one command.
        SCOPED_TRACE(command.line);
        // Restores the input first: the commands change the file in place, so a second command
        // would otherwise start from a file that is already mended and prove nothing.
        support::write_file(c.file, c.input);
        // Counts the directory's entries before the command runs. Some commands work through a
        // second file, such as iconv ... > TRAVIK.tmp && mv TRAVIK.tmp 'in.be', and must not leave
        // it behind. The count is of the top level only.
        const std::size_t files = static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()));
        // The line is passed on exactly as the report prints it, so its quoting is tested as well:
        // 'it'\''s.be' for a name with a quote, and $'a\nb.be' for one with a newline, a form of
        // quoting that bash knows.
        const test::Outcome ran = run_in_scratch({"/bin/bash", "-c", command.line});
        // On failure the command's own error output is shown, which usually says more than the
        // status does.
        EXPECT_EQ(ran.status, 0) << ran.errors;
        // read_file gives an optional, so a file that the command removed compares unequal and
        // does not crash the test. mended applies the fix's edits to the input in memory, and the
        // command must arrive at the same bytes.
        EXPECT_EQ(support::read_file(c.file), support::mended(c.input, fix));
        // The same count again: a larger one means a leftover file, a smaller one that a file,
        // perhaps TRAVIK.KI, was taken away.
        EXPECT_EQ(static_cast<std::size_t>(
                      std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator())),
                  files);
      }
    }
  }
}

// Host failures are about no byte of the file; what is not a regular file
// is read once, as funnels reads it.
TEST_F(ExplainTest, TellsHostFailuresWithoutAPlaceAndReadsWhatIsNotARegularFile) {
  // GTEST_SKIP leaves the test at once and marks it skipped, not passed. The check stands before
  // anything else because explain() starts a process.
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  // The directory is empty, so there is no file of a similar name and the advice is the general
  // one. Where a likely name lies beside the missing one, the tool offers a rename instead, which
  // another test covers.
  const test::Outcome missing = explain({"missing.be"});
  EXPECT_EQ(missing.status, input_failure);
  // No line or column follows the name: nothing was read, so there is no byte to point to. The
  // system's own words for the error end the first line.
  EXPECT_EQ(missing.errors, "missing.be: error: cannot open the file: No such file or directory\n"
                            "missing.be: note: put the input where funnels looks for it: it reads "
                            "TRAVIK.BE in the directory it runs in\n");

  // A directory can be named like a file, and depending on the host it opens or not. It stands for
  // all inputs that exist but cannot be read.
  fs::create_directory("dir.be");
  // With --json the diagnostics still go to standard error as text while standard output holds
  // only the JSON. That is why one run can be checked for both.
  const test::Outcome directory = explain({"--json", "dir.be"});
  EXPECT_EQ(directory.status, input_failure);
  // Windows refuses a directory at the open, a POSIX host at the first read.
  EXPECT_EQ(directory.errors,
            std::string(test::posix_host
                            ? "dir.be: error: cannot read the file: Is a directory\n"
                            : "dir.be: error: cannot open the file: Is a directory\n") +
                "dir.be: note: decide which file funnels is to read, and make it readable\n");
  // A failure of the host still gives a complete JSON report, so a program that reads it needs no
  // second way of finding out what went wrong.
  const nlohmann::json report = nlohmann::json::parse(directory.output);
  EXPECT_TRUE(report["failure"]["line"].is_null());
  EXPECT_TRUE(report["failure"]["offset"].is_null());
  // Null, not 0: an empty file really reads as N = 0, and a file that was never read must not look
  // like one.
  EXPECT_TRUE(report["node_count"].is_null());
  EXPECT_TRUE(report["pair_count"].is_null());

  // What was checked above stays checked on Windows; only the rest is left out, and the test is
  // then reported as skipped.
  if (!test::posix_host)
    GTEST_SKIP() << "/dev/null, FIFOs and names of any bytes are POSIX's";
  // A character device, not a regular file, that ends at once. It is read as an empty input, with
  // the same warning and status 0 as an empty file.
  const test::Outcome empty = explain({"/dev/null"});
  EXPECT_EQ(empty.status, read_fine);
  EXPECT_EQ(empty.errors,
            "/dev/null: warning: the file is empty: funnels reads N = 0 and writes 0\n");

  // A FIFO gives its bytes once. A tool that opened it again, or looked at the first bytes and
  // then started over, would lose them or wait for ever.
  test::make_fifo("fifo.be");
  // Opening a FIFO for writing waits until someone opens it for reading, so the writer needs a
  // thread of its own: in this thread it would block before the tool is even started.
  std::thread writer([] { support::write_file("fifo.be", support::dos_lines({"2", "1", "1 2"})); });
  const test::Outcome fifo = explain({"--json", "fifo.be"});
  // Joined before any check. A std::thread that is destroyed while it can still be joined ends the
  // whole process, so nothing that could leave the test may stand between its start and this line.
  writer.join();
  // Node 1 links to node 2, so every node reaches 2, and the graph has no cycle at all without it:
  // the result is "2 \r\n". Getting it right shows that all three lines came through in a single
  // pass.
  EXPECT_EQ(fifo.status, read_fine) << fifo.errors;
  EXPECT_EQ(fifo.errors, "");
  EXPECT_EQ(nlohmann::json::parse(fifo.output)["result"], "2 \r\n");

  // A name that is not UTF-8: its bytes as they are in the text, and each
  // byte that is no part of UTF-8 as U+FFFD in JSON.
  support::write_file("\xFF.be", "");
  // The byte FF occurs nowhere in UTF-8. JSON text must be UTF-8, so the name cannot be written
  // there as it is, while standard error can take any byte.
  const test::Outcome named = explain({"--json", "\xFF.be"});
  // FF is no control byte, so the text form does not escape it and hands back the name the user
  // gave, byte for byte.
  EXPECT_EQ(named.errors,
            "\xFF.be: warning: the file is empty: funnels reads N = 0 and writes 0\n");
  // EF BF BD is U+FFFD in UTF-8. The single bad byte becomes one replacement character and the
  // rest of the name stays; the JSON remains readable, but the name in it can no longer be used to
  // open the file.
  EXPECT_EQ(nlohmann::json::parse(named.output)["file"], "\xEF\xBF\xBD.be");
}

// The tokens the JSON says funnels takes: each with its place, its step,
// its member and the value read, in the order of the file; a malformed
// token too, with the 0 the store gets, and none after it.
TEST_F(ExplainTest, NamesInTheJsonEveryTokenFunnelsTakes) {
  // A case for the list "taken": the input and the tokens expected, each as one short line of
  // text. Writing them as strings keeps the table readable and makes a failed comparison show
  // whole tokens.
  struct TakenCase {
    const char* name;
    // The bytes of the file. The offsets in the expected tokens count from its first byte, CR and
    // LF included.
    std::string input;
    // Each token as offset:length line:column step member=value.
    std::vector<std::string> taken;
  };
  // In the first case the line before the links ends at offset 5, so " 1  2 ; c" starts at 6: the
  // 1 is at 7, column 2, and the 2 at 10, column 10 - 6 + 1 = 5. The comment is no token. In the
  // second the length counts the sign or the $, and -0 reads as 0, a node no link may lead to, yet
  // the token is listed since funnels did take it. In the third x gives 0 and the 2 after it is
  // never taken.
  const std::vector<TakenCase> cases = {
      {"a link and a comment",
       "2\r\n1\r\n 1  2 ; c\r\n",
       {"0:1 1:1 N value=2", "3:1 2:1 M value=1", "7:1 3:2 link 1 from=1", "10:1 3:5 link 1 to=2"}},
      {"signs and hexadecimal",
       "+2\r\n1\r\n$1 -0\r\n",
       {"0:2 1:1 N value=2", "4:1 2:1 M value=1", "7:2 3:1 link 1 from=1", "10:2 3:4 link 1 to=0"}},
      {"a malformed first member",
       "2\r\n1\r\nx 2\r\n",
       {"0:1 1:1 N value=2", "3:1 2:1 M value=1", "6:1 3:1 link 1 from=0"}},
  };
  // The cases write the same file in turn, each overwriting the one before. No clearing is needed,
  // since a report on in.be, unlike one on TRAVIK.BE, does not look at a result file.
  for (const TakenCase& c : cases) {
    SCOPED_TRACE(c.name);
    support::write_file("in.be", c.input);
    // The report is made in this process, so this test runs on hosts without processes too. The
    // status is not looked at: two of the three inputs fail, and the list must be right all the
    // same.
    const nlohmann::json report = nlohmann::json::parse(explain_here("in.be").json);
    std::vector<std::string> taken;
    // Turns each JSON token into the form used in the table. A value of another type than expected
    // makes get throw, so the types of the members are checked on the way.
    std::transform(report["taken"].begin(), report["taken"].end(), std::back_inserter(taken),
                   [](const nlohmann::json& token) {
                     // Builds offset:length line:column step member=value, for example "7:1 3:2
                     // link 1 from=1". The member is "value" for N and M, and "from" or "to" for
                     // the two numbers of a link.
                     return std::to_string(token["offset"].get<int>()) + ":" +
                            std::to_string(token["length"].get<int>()) + " " +
                            std::to_string(token["line"].get<int>()) + ":" +
                            std::to_string(token["column"].get<int>()) + " " +
                            token["step"].get<std::string>() + " " +
                            token["member"].get<std::string>() + "=" +
                            std::to_string(token["value"].get<int>());
                   });
    // Compares the lists as wholes, so a token too many after a malformed one fails as surely as a
    // wrong place does.
    EXPECT_EQ(taken, c.taken);
  }
}

// The JSON is the bytes nlohmann's dump with an indent of 2 writes, the
// lists written as they are made included: read back and dumped again,
// each report gives its own bytes. The cases hold each list empty, of one
// element and of many (more than the writer gathers at once), every reason
// to read past a stretch, a failure with notes and a fix, and warnings.
TEST_F(ExplainTest, WritesTheJsonAsItsTreeDumpsIt) {
  // An input that makes the long lists long: N, M and two numbers for each of 4000 links are 8002
  // tokens taken, and each link line adds a skipped stretch for its comment.
  std::string many = "200\r\n4000\r\n";
  // The start runs through 1 to 200 again and again, and link / 20 + 1 gives each node 20 links in
  // turn: links 0 to 19 lead into node 1, and link 3999 into node 200. So no node comes near the
  // limit of 200 links and the input reads through to its last line.
  for (int link = 0; link < 4000; ++link)
    many += std::to_string(link % 200 + 1) + " " + std::to_string(link / 20 + 1) + " ; c\r\n";
  // The inputs are chosen by the shape of the JSON they lead to, not by their meaning. A change to
  // the writer that adds a list or a new kind of stretch needs a case here that fills it.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"an empty file", ""},
      {"one number", "1"},
      {"the example", "3\r\n3\r\n1 2\r\n2 3\r\n3 1\r\n"},
      {"LF line ends, a comment, a Ctrl-Z and what follows it",
       "3\r\n3 x\r\n1 2\n2 3\r\n3 1 ; c\r\n\x1a junk"},
      {"signs, a malformed member, and bytes after the links", "+2\r\n1\r\n$1\t-0\r\nmore\r\n"},
      {"too few links", "2\r\n3\r\n1 2\r\n"},
      {"4,000 commented links", many},
  };
  for (const auto& [name, input] : cases) {
    SCOPED_TRACE(name);
    support::write_file("in.be", input);
    // The text is compared as the writer made it, before any parsing, since the indentation, the
    // order of the keys and the line ends are what this test is about.
    const std::string written = explain_here("in.be").json;
    // ordered_json keeps the keys in the order in which they are read. The plain json type sorts
    // them by name, so its dump would differ from any report whose keys are not in alphabetical
    // order.
    const auto tree = nlohmann::ordered_json::parse(written);
    // The arguments of dump are an indent of 2, blanks for it, no escaping of characters beyond
    // ASCII, and replacement of bytes that are not UTF-8 where the default would throw. dump ends
    // without a line end, which the report has, so one is added.
    EXPECT_EQ(written,
              tree.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
  }
}

// Funnels stops after the last link that M announces, whatever follows. The tool must do so as
// well: the test gives it an input that goes on far beyond the links and sees from the fate of the
// writer whether the tool closed its end early.
TEST_F(ExplainTest, ReadsNoFurtherIntoAnEndlessInputThanItsReaderTakes) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  if (!test::posix_host)
    GTEST_SKIP() << "FIFOs and SIGPIPE are POSIX's";
  // The example, then lines of text without end (cut at 100 MB, so that a
  // tool reading to the end ends too): funnels reads 3 links and stops. The
  // writer is stopped by SIGPIPE only if the tool closes the FIFO first.
  test::make_fifo("fifo.be");
  // Set in the writer's thread and read here only after join, which orders the two, so the plain
  // int needs no lock.
  int writer_status = 0;
  // The shell waits at the opening of the FIFO until the tool opens it for reading, so it has to
  // run beside the tool and not before it.
  std::thread writer([&writer_status] {
    // The status of a pipeline is that of its last command, head. If the tool closes the FIFO,
    // head's next write fails and head is ended by SIGPIPE, which gives a status other than 0; if
    // the tool reads all 100000000 bytes, head ends well with 0. The doubled backslashes reach
    // printf as \r and \n, which it turns into the bytes.
    writer_status = std::system("{ printf '3\\r\\n3\\r\\n1 2\\r\\n2 3\\r\\n3 1\\r\\n'; yes x; } "
                                "| head -c 100000000 > fifo.be");
  });
  // Returns once the tool ends, which must be long before the writer has sent everything.
  const test::Outcome fifo = explain({"fifo.be"});
  // Waits for the shell to end, so that its status is known and the thread is finished before any
  // check.
  writer.join();
  // Not a particular status, as the shell and system() encode an end by a signal in their own
  // ways; 0 is the one value that means all bytes were taken.
  EXPECT_NE(writer_status, 0) << "the tool read the input to its end";
  EXPECT_EQ(fifo.status, read_fine);
  // The warning stops at "does not read it". For an ordinary file the tool may add how many more
  // links the rest would give, but here the rest has no end to count to.
  EXPECT_EQ(fifo.errors, "fifo.be:6:1: warning: text after link 3, the last of M = 3: funnels does "
                         "not read it\n");
  // The report shows the result line with its CR and LF escaped, so the text searched for has a
  // backslash and a letter there, written in C++ as two backslashes.
  EXPECT_NE(fifo.output.find("Result: funnels writes the line \"1 2 3 \\r\\n\" to TRAVIK.KI.\n"),
            std::string::npos)
      << fifo.output;
}

// A missing input beside a file of a similar name: the report names it and
// offers the rename, whose command makes the input funnels reads; a link
// that leads nowhere is told as one.
TEST_F(ExplainTest, NamesTheFileMeantWhereTheInputIsMissing) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  // One node and no links, the smallest input that gives no warning. Once the file has its right
  // name, the tool must end with 0 and say nothing.
  const std::string text = dos_lines({"1", "0"});
  // similar is the name of the only file in the directory, errors the whole of standard error when
  // TRAVIK.BE is asked for and that file is there instead.
  struct Case {
    std::string similar;
    std::string errors;
  };
  // Three ways to miss the name: an ending added, another case of letters, and blanks at the end.
  // The names are printed bare in the sentence but quoted in the commands, so the trailing blanks
  // survive when a command is copied. For travik.be only a POSIX command is offered, and the
  // sentence before it changes to the singular.
  const std::vector<Case> cases = {
      {"TRAVIK.BE.txt",
       "TRAVIK.BE: error: cannot open the file: No such file or directory\n"
       "TRAVIK.BE: note: fix: rename TRAVIK.BE.txt to TRAVIK.BE, the one name funnels opens, "
       "spelt as it is, with one of these commands, for a POSIX shell and for PowerShell:\n"
       "    mv -- 'TRAVIK.BE.txt' 'TRAVIK.BE'\n"
       "    Rename-Item -LiteralPath 'TRAVIK.BE.txt' -NewName 'TRAVIK.BE'\n"},
      {"travik.be",
       "TRAVIK.BE: error: cannot open the file: No such file or directory\n"
       "TRAVIK.BE: note: fix: rename travik.be to TRAVIK.BE, the one name funnels opens, spelt "
       "as it is, with this command for a POSIX shell:\n"
       "    mv -- 'travik.be' 'TRAVIK.BE'\n"},
      {"TRAVIK.BE  ",
       "TRAVIK.BE: error: cannot open the file: No such file or directory\n"
       "TRAVIK.BE: note: fix: rename TRAVIK.BE   to TRAVIK.BE, the one name funnels opens, spelt "
       "as it is, with one of these commands, for a POSIX shell and for PowerShell:\n"
       "    mv -- 'TRAVIK.BE  ' 'TRAVIK.BE'\n"
       "    Rename-Item -LiteralPath 'TRAVIK.BE  ' -NewName 'TRAVIK.BE'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.similar);
    // Windows opens travik.be as TRAVIK.BE, and drops the blanks at the
    // end of a name.
    if (!test::posix_host && c.similar != "TRAVIK.BE.txt")
      continue;
    // Each round ends with the file renamed to TRAVIK.BE. Left there, it would be the input of the
    // next round, and nothing would be missing.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path()))
      fs::remove_all(entry.path());
    support::write_file(c.similar, text);
    // No argument, so the tool looks for TRAVIK.BE. Only that name is fixed by funnels, which is
    // why the message speaks of the one name it opens.
    const test::Outcome outcome = explain({});
    EXPECT_EQ(outcome.status, input_failure);
    // Checked in full, commands included, since the next lines take the command from this same
    // text and run it.
    EXPECT_EQ(outcome.errors, c.errors);
    if (!test::posix_host)
      continue;
    // Cuts the command out of the expected message: the search finds the four blanks of the
    // indentation with mv behind them, and + 4 steps over the blanks. What follows up to the line
    // end is the command, for example mv -- 'TRAVIK.BE.txt' 'TRAVIK.BE'. As the errors were just
    // compared, it is the command the tool printed.
    const std::string mv = c.errors.substr(c.errors.find("    mv") + 4);
    // Run through a shell, so the quotes do their work; without them the name with two blanks at
    // its end would lose them.
    EXPECT_EQ(run_in_scratch({"/bin/bash", "-c", mv.substr(0, mv.find('\n'))}).status, 0);
    // The same call that failed above now finds its input, so the rename did what the message
    // promised.
    EXPECT_EQ(explain({}).status, read_fine);
  }
  // Two such names: the user decides.
  fs::remove("TRAVIK.BE");
  // Two files are now equally likely, and the tool must not choose. On Windows travik.be opens as
  // TRAVIK.BE, so there the input is found, the file is clean, and standard error is expected to
  // be empty.
  support::write_file("travik.be", text);
  support::write_file("TRAVIK.BE.txt", text);
  EXPECT_EQ(explain({}).errors,
            test::posix_host
                ? "TRAVIK.BE: error: cannot open the file: No such file or directory\n"
                  "TRAVIK.BE: note: decide which of TRAVIK.BE.txt and travik.be is the input, and "
                  "rename it to TRAVIK.BE, the one name funnels opens, spelt as it is\n"
                : "");
  // A plain return, not a skip: on Windows the test has done all it has to do and counts as
  // passed.
  if (!test::posix_host)
    return;
  // Both look-alikes go, so that the link made next is the only entry and the message can be about
  // nothing else.
  fs::remove("travik.be");
  fs::remove("TRAVIK.BE.txt");
  // A symbolic link can be made to a target that does not exist. Opening it fails with the same
  // system error as a missing file, although a directory listing shows TRAVIK.BE, so the tool must
  // look at the link itself to explain it.
  fs::create_symlink("gone.be", "TRAVIK.BE");
  // The link's target is named, with the system's words in parentheses behind it, and the advice
  // is the general one, since there is no file to rename.
  EXPECT_EQ(explain({}).errors,
            "TRAVIK.BE: error: cannot open the file: it is a symbolic link to \"gone.be\", which "
            "does not exist (No such file or directory)\n"
            "TRAVIK.BE: note: put the input where funnels looks for it: it reads TRAVIK.BE in the "
            "directory it runs in\n");
}

// An input that never ends is read up to a bound, and told as one that
// funnels never ends on.
TEST_F(ExplainTest, SaysThatFunnelsNeverEndsOnAnEndlessInput) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  if (!test::posix_host)
    GTEST_SKIP() << "/dev/zero is POSIX's";
  // /dev/zero yields NUL bytes without end. A NUL counts as a blank, so funnels would skip blanks
  // for ever and never come to N. The tool must notice this within a bound and not hang as the
  // program would.
  const test::Outcome zeros = explain({"/dev/zero"});
  // Counted as a failure of the input although no byte is malformed: funnels gives no result for
  // it.
  EXPECT_EQ(zeros.status, input_failure);
  // The bound in the message, 67108864 bytes, is 64 * 1024 * 1024. A change to the tool's bound
  // shows up here and in the second message below.
  EXPECT_EQ(zeros.errors, "/dev/zero: error: funnels never ends on this input: after its first "
                          "67108864 bytes it is still skipping the blanks before N, as every byte "
                          "from line 1, column 1 on is one (a NUL byte too), and it reads on as "
                          "long as bytes come\n"
                          "/dev/zero: note: give funnels a file that ends, holding N, M and M "
                          "links: a regular file, or a pipe whose writer stops\n");
  // Beside a result file: funnels never comes to open it, so it keeps what
  // it holds, and is no stale result.
  fs::create_symlink("/dev/zero", "TRAVIK.BE");
  // A result of some earlier input. It matches nothing this input could give, so a careless report
  // would call it stale; the expected text has no such warning, only the failure and its note.
  support::write_file("TRAVIK.KI", "2 \r\n");
  // Reads TRAVIK.BE, which is now the link to /dev/zero. Naming no file is what makes the tool
  // look at TRAVIK.KI as well.
  const test::Outcome beside = explain({});
  EXPECT_EQ(beside.status, input_failure);
  EXPECT_EQ(beside.errors, "TRAVIK.BE: error: funnels never ends on this input: after its first "
                           "67108864 bytes it is still skipping the blanks before N, as every byte "
                           "from line 1, column 1 on is one (a NUL byte too), and it reads on as "
                           "long as bytes come\n"
                           "TRAVIK.BE: note: give funnels a file that ends, holding N, M and M "
                           "links: a regular file, or a pipe whose writer stops\n");
  // For other failures the report says that funnels leaves TRAVIK.KI empty, because the program
  // opens it for writing after reading. Here the reading never ends, so the file keeps its 4
  // bytes, and the report must say so and show them.
  EXPECT_NE(beside.output.find("Result: none; funnels runs until it is stopped and never opens "
                               "TRAVIK.KI, which keeps what it holds; stopped with Ctrl-C, funnels "
                               "ends with status 255 and leaves TRAVIK.KI as it is.\n"
                               "  TRAVIK.KI holds \"2 \\r\\n\" now.\n"),
            std::string::npos)
      << beside.output;
}

// Checks the report on a read-only TRAVIK.KI, then runs funnels itself under the same conditions
// to see that the report was right, and last carries out the offered command and sees funnels
// succeed. The two programs must run as the same user, as the rights depend on it.
TEST_F(ExplainTest, SaysThatAReadOnlyResultFileKeepsWhatItHolds) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  // One node and no links gives the result "1 \r\n". TRAVIK.KI is given "0\r\n" below, a valid
  // result but of another input, so two things are wrong with it at once: it cannot be written and
  // it does not match.
  support::write_file("TRAVIK.BE", support::dos_lines({"1", "0"}));
  support::write_file("TRAVIK.KI", "0\r\n");
  // Without a further argument permissions replaces the whole mode, so the file ends up with no
  // right to write for anyone, its owner included.
  fs::permissions("TRAVIK.KI",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root writes a read-only file, so as root both programs run as nobody,
  // for whom the file is read-only; they only read the directory.
  std::vector<std::string> as_user;
  // Tries the right instead of asking who the user is. Opening for append does not cut the file,
  // so its bytes stay for the comparison further on, and the temporary stream closes it again at
  // the end of the condition. If the opening succeeds, the mode does not bind this user, and
  // another one is needed.
  if (std::ofstream("TRAVIK.KI", std::ios::app)) {
    // Without setpriv there is no way to take on another user here, and the check would test
    // nothing, so the test is skipped, not passed.
    if (!test::posix_host || !fs::exists(setpriv))
      GTEST_SKIP() << "this user writes a read-only file, as root does, and cannot run as another";
    // The other user must be able to enter the directory and open the files in it. With add the
    // owner's rights stay as they are. Writing is not granted, so under this user nothing can be
    // created or removed in the directory.
    fs::permissions(dir_.path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    // 65534 is the usual number of the user nobody. setpriv wants to be told what becomes of the
    // supplementary groups when it sets the group, and clearing them leaves no group of the first
    // user that could still grant a right.
    as_user = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  // as_user is empty for an ordinary user, and the command is then the program alone. One piece of
  // code thus serves both kinds of user.
  std::vector<std::string> command = as_user;
  // No file is named, so the tool reads TRAVIK.BE and reports on TRAVIK.KI.
  command.emplace_back(FUNNELS_EXPLAIN);
  const test::Outcome outcome = run_in_scratch(command);
  // The input is fine, and that alone decides the status. funnels ends with 0 as well when it
  // cannot open its result file, which the warning points out.
  EXPECT_EQ(outcome.status, read_fine);
  // Two warnings, in this order: the file cannot be written, and what it holds answers another
  // input. The second says "computes" where a writable file gets "writes", as funnels will never
  // write this line.
  EXPECT_EQ(outcome.errors,
            "TRAVIK.KI: warning: funnels cannot open its result file for writing: TRAVIK.KI is not "
            "writable; it ends with status 0 all the same\n"
            "TRAVIK.KI: note: fix: make TRAVIK.KI writable, or remove it: funnels never replaces a "
            "read-only result file, with one of these commands, for a POSIX shell and for "
            "PowerShell:\n"
            "    chmod u+w -- 'TRAVIK.KI'\n"
            "    Set-ItemProperty -LiteralPath 'TRAVIK.KI' -Name IsReadOnly -Value $false\n"
            "TRAVIK.KI: warning: TRAVIK.KI holds \"0\\r\\n\" now, not the \"1 \\r\\n\" funnels "
            "computes for this input: it answers another input, or was edited\n");
  // The Result part must not claim that the line is written. It says what funnels computes, why it
  // stays unwritten, and what the file goes on holding.
  EXPECT_NE(outcome.output.find("Result: funnels computes the line \"1 \\r\\n\" but cannot write "
                                "it: TRAVIK.KI is not writable.\n"
                                "  TRAVIK.KI holds \"0\\r\\n\" now.\n"),
            std::string::npos)
      << outcome.output;

  // funnels does as the report says: status 0, the earlier bytes kept.
  command = as_user;
  // Now the program that the report is about, as the same user and in the same directory, so that
  // the report's two claims are tested on funnels and not only on the tool's words.
  command.emplace_back(FUNNELS_PROGRAM);
  EXPECT_EQ(run_in_scratch(command).status, 0);
  // The earlier bytes are still there: funnels neither emptied nor replaced the file.
  EXPECT_EQ(support::read_file("TRAVIK.KI"), "0\r\n");
  // The fix's command, run by the owner, lets funnels write its result.
  if (!test::posix_host)
    return;
  // Run without as_user, by the owner of the file, as only the owner or root may change the mode.
  // The command is the one from the warning above, written out again here.
  EXPECT_EQ(run_in_scratch({"/bin/bash", "-c", "chmod u+w -- 'TRAVIK.KI'"}).status, 0);
  // With the right restored the program writes its result at last, and the stale "0\r\n" gives way
  // to the line the report had computed.
  EXPECT_EQ(run_in_scratch({FUNNELS_PROGRAM}).status, 0);
  EXPECT_EQ(support::read_file("TRAVIK.KI"), "1 \r\n");
}

// Bytes that cannot be read are not taken for a stale result.
TEST_F(ExplainTest, SaysThatAResultFileItCannotReadIsNotKnown) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  // The correct result for this input is "1 \r\n". The file below holds something else, so a tool
  // that managed to read it would have to call it stale.
  support::write_file("TRAVIK.BE", support::dos_lines({"1", "0"}));
  // 8 bytes: three digits, three blanks, CR and LF. The warning gives this number although it
  // cannot show the bytes.
  support::write_file("TRAVIK.KI", "1 2 3 \r\n");
  // The reverse of the test before: everyone may write and nobody may read. funnels only writes
  // its result file, so it would not be hindered; the tool alone is in difficulty here.
  fs::permissions("TRAVIK.KI",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
  std::vector<std::string> command;
  // Probes by opening, as a mode without read rights does not stop root. If the opening succeeds,
  // the tool would read the file as well and the case would not arise, so it has to run as another
  // user.
  if (std::ifstream("TRAVIK.KI")) {
    if (!test::posix_host || !fs::exists(setpriv))
      GTEST_SKIP() << "this user reads a file without the right to, as root does, and cannot "
                      "run as another";
    // As in the test before, the other user only needs to list and enter the directory; the rights
    // on TRAVIK.KI itself stay without reading.
    fs::permissions(dir_.path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    // Put in front of the tool. For an ordinary user the vector stays empty, and the tool,
    // appended next, is the whole command.
    command = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  command.emplace_back(FUNNELS_EXPLAIN);
  const test::Outcome outcome = run_in_scratch(command);
  // Not knowing what the result file holds is worth a warning, but it says nothing against the
  // input.
  EXPECT_EQ(outcome.status, read_fine);
  // This is the whole of standard error, so the check also shows that no second warning calls the
  // file stale: what could not be read is not judged.
  EXPECT_EQ(outcome.errors, "TRAVIK.KI: warning: TRAVIK.KI holds 8 bytes, which cannot be read "
                            "(Permission denied), so whether they are this input's result is not "
                            "known\n");
}

TEST_F(ExplainTest, ExitsWith3WhenItCannotWriteItsReport) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  // The device /dev/full accepts being opened and refuses every write as if the disk were full.
  // That is the simplest way to make the output fail without filling anything.
  if (!test::posix_host)
    GTEST_SKIP() << "/dev/full is POSIX's";
  // A clean input, so that the status can only come from the output: with a bad one, 1 and 3 would
  // compete.
  support::write_file("in.be", dos_lines({"2", "1", "1 2"}));
  // In sh -c the first argument after the script becomes $0, so the tool's path needs no quoting
  // inside the script. exec puts the tool in the shell's place, and the status seen is the tool's
  // own. Only standard output goes to the device; standard error still reaches the test.
  const test::Outcome outcome =
      run_in_scratch({"/bin/sh", "-c", "exec \"$0\" in.be > /dev/full", FUNNELS_EXPLAIN});
  // A status of its own, so that a script can tell a lost report from a bad input or wrong usage.
  EXPECT_EQ(outcome.status, 3);
  // Prefixed with the tool's name and not with a file's, since the trouble is the tool's output.
  // The test for a reader that stops early looks for this same prefix and expects not to find it.
  EXPECT_EQ(outcome.errors, "funnels-explain: cannot write the report\n");
}

// A reader that stops early, as `| head` does, is no failure: no message,
// and the status the input gives.
TEST_F(ExplainTest, EndsQuietlyWhenItsReaderStopsEarly) {
  if (!test::posix_host)
    GTEST_SKIP() << "SIGPIPE is POSIX's";
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  // One input that reads through and one with a malformed number, since the status must follow the
  // input in both cases: a broken pipe may neither turn 0 into a failure nor hide a 1.
  support::write_file("good.be", dos_lines({"2", "1", "1 2"}));
  support::write_file("bad.be", dos_lines({"2", "1", "1 x"}));
  const std::vector<std::pair<const char*, int>> inputs = {{"good.be", read_fine},
                                                           {"bad.be", input_failure}};
  for (const auto& [file, status] : inputs) {
    // Two forms that write to standard output in their own ways, the JSON and the graph drawing,
    // so each must cope with a reader that is gone.
    for (const char* form : {"--json", "--dot"}) {
      SCOPED_TRACE(std::string(file) + " " + form);
      // A fresh pipe for each round. It is a local variable of the loop's body and so outlives the
      // run that opens it by its path.
      const test::PipeWithoutReader pipe;
      // The tool's path is $0, the form $1, the file $2 and the pipe $3. $1 and $2 may go unquoted
      // because the values used here hold no blanks; the path is quoted as it is not chosen here.
      const test::Outcome outcome = run_in_scratch({"/bin/sh", "-c", "exec \"$0\" $1 $2 > \"$3\"",
                                                    FUNNELS_EXPLAIN, form, file, pipe.path()});
      // An end by SIGPIPE, or status 3 for a report not written, would both show here as something
      // else than the input's status.
      EXPECT_EQ(outcome.status, status);
      // Looks only for messages of the tool about itself. bad.be has a diagnostic of its own on
      // standard error, which begins with the file's name and is quite in order, so standard error
      // is not required to be empty.
      EXPECT_EQ(outcome.errors.find("funnels-explain:"), std::string::npos) << outcome.errors;
    }
  }
}

// The reader reads the bytes from memory, so the environment's directory
// for temporary files plays no part, and nothing is written.
TEST_F(ExplainTest, ReadsWithoutADirectoryForTemporaryFiles) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  if (!test::posix_host)
    GTEST_SKIP() << "setting the environment of one command is the POSIX shell's";
  support::write_file("in.be", dos_lines({"2", "1", "1 2"}));
  // An empty TMPDIR and one that names a directory that does not exist. Either would break a tool
  // that puts its input into a temporary file first.
  for (const char* tmpdir : {"TMPDIR=", "TMPDIR=/nonexistent"}) {
    SCOPED_TRACE(tmpdir);
    // An assignment in front of exec puts the variable into the environment of the tool that takes
    // the shell's place; the environment of the test's own process is not touched.
    const test::Outcome outcome = run_in_scratch(
        {"/bin/sh", "-c", std::string(tmpdir) + " exec \"$0\" --json in.be", FUNNELS_EXPLAIN});
    EXPECT_EQ(outcome.status, read_fine) << outcome.errors;
    // The result is checked and not only the status, to show that the input was really read under
    // this environment.
    EXPECT_EQ(nlohmann::json::parse(outcome.output)["result"], "2 \r\n");
  }
  // in.be is the one entry there should be. This looks at the scratch directory, where the tool
  // runs and where a stray file would most likely be left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1)
      << "the tool writes no file";
}

// A pipe longer than the first bytes it is asked about is read on for as
// long as the reader takes more.
TEST_F(ExplainTest, ReadsAPipeAsFarAsTheReaderTakes) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  if (!test::posix_host)
    GTEST_SKIP() << "pipes by name are POSIX's";
  // Built to be long enough in bytes, with few links into each node, so that no limit of the input
  // comes into play.
  std::vector<support::Link> links;
  // Each node links to the nodes 37, 74 and 111 places further on, with a wrap after 200: from
  // node 200 the first goes to (200 + 37 - 1) % 200 + 1 = 37. That makes 3 links out of and 3 into
  // each node, 600 in all, and no link occurs twice.
  for (int from = 1; from <= 200; ++from) {
    for (int step = 1; step <= 3; ++step)
      links.push_back({from, (from + step * 37 - 1) % 200 + 1});
  }
  const std::string text = support::graph_text(200, links);
  // Guards the point of the test: with a text of 4096 bytes or fewer, the first piece read would
  // already hold everything, and the checks below would pass without the tool ever reading on.
  // Hence ASSERT, which stops here.
  ASSERT_GT(text.size(), 4096U);
  support::write_file("in.be", text);
  // The pipe is read under the name /dev/stdin, so the tool opens it like any file but can neither
  // learn its size nor go back in it. The status of the pipeline is that of its last part, the
  // tool.
  const test::Outcome outcome = run_in_scratch(
      {"/bin/sh", "-c", "cat in.be | exec \"$0\" --json /dev/stdin", FUNNELS_EXPLAIN});
  // ASSERT, because without a good run there is no JSON to parse, and parse would throw and bury
  // the real message.
  ASSERT_EQ(outcome.status, read_fine) << outcome.errors;
  EXPECT_EQ(outcome.errors, "");
  const nlohmann::json report = nlohmann::json::parse(outcome.output);
  // All 200 * 3 links arrived. Had the text been cut after the first piece, there would be fewer
  // links than M announces and the run would have failed.
  EXPECT_EQ(report["links_stored"], 600);
  // The same bytes, now under the name that funnels reads, so that the tool's answer can be held
  // against the program's own.
  support::write_file("TRAVIK.BE", text);
  EXPECT_EQ(run_in_scratch({FUNNELS_PROGRAM}).status, 0);
  // read_file gives an optional, and it is dereferenced at once: the program has just ended with
  // 0, with a writable directory, so the file is there.
  EXPECT_EQ(report["result"], *support::read_file("TRAVIK.KI"));
}

// A file that reads cleanly leaves standard error empty in every form: the
// report goes to standard output alone, and a script that takes any line on
// standard error for trouble is right to.
TEST_F(ExplainTest, WritesNothingToStandardErrorOfACleanFile) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  // Two cycles that share node 1, and a self-link: every kind of picture.
  support::write_file("in.be", dos_lines({"4", "6", "1 2", "2 1", "1 3", "3 4", "4 1", "3 3"}));
  // The forms, each given before the file name. The empty one is the plain text report. Those with
  // --node are asked about node 2, and about node 1, where the two cycles meet, since these take
  // different ways through the drawing.
  const std::vector<std::vector<std::string>> forms = {{},
                                                       {"--json"},
                                                       {"--dot"},
                                                       {"--dot", "--whole"},
                                                       {"--node", "2"},
                                                       {"--dot", "--node", "2"},
                                                       {"--dot", "--node", "1"},
                                                       {"--strict"}};
  // By value, not by reference: the file name is appended to the arguments below, and the table is
  // const.
  for (std::vector<std::string> arguments : forms) {
    // Must come before the trace. front() on an empty vector is undefined, and the first form is
    // empty until the file name is added; its trace then reads in.be.
    arguments.emplace_back("in.be");
    SCOPED_TRACE(arguments.front());
    const test::Outcome outcome = explain(arguments);
    EXPECT_EQ(outcome.status, read_fine);
    // No exceptions for any form: even a harmless remark would break scripts that take a line on
    // standard error as trouble.
    EXPECT_EQ(outcome.errors, "");
    // Without this a tool that did nothing at all would pass, since it too leaves standard error
    // empty and ends with 0.
    EXPECT_NE(outcome.output, "");
  }
}

TEST_F(ExplainTest, RefusesWrongUsageWithStatus2) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  // A graph of 2 nodes, which makes --node 3 a wrong request and gives the case of two file names
  // a file that exists.
  support::write_file("in.be", dos_lines({"2", "1", "1 2"}));
  // An unknown option, a second file, forms and options that exclude each other, and then --node
  // with a value that is too small, no number, above N, left out, and given twice. Most cases name
  // no file and there is no TRAVIK.BE here; they must still end with 2 and not with the 1 of a
  // missing input, so the wrong usage has to win. Whether 3 is too large is known only once in.be
  // has been read.
  const std::vector<std::vector<std::string>> wrong = {{"--bogus"},
                                                       {"in.be", "in.be"},
                                                       {"--json", "--dot"},
                                                       {"--json", "--node", "1"},
                                                       {"--dot", "--node", "0"},
                                                       {"--dot", "--node", "x"},
                                                       {"--dot", "--node", "3", "in.be"},
                                                       {"--dot", "--node"},
                                                       {"--dot", "--node", "1", "--node", "2"}};
  for (const auto& arguments : wrong) {
    // Every entry of the table has at least one argument, so front() has something to name.
    SCOPED_TRACE(arguments.front());
    const test::Outcome outcome = explain(arguments);
    // The three checks together define a refusal: its own status, the usage line on standard
    // error, and nothing on standard output that a script could take for a report.
    EXPECT_EQ(outcome.status, usage);
    EXPECT_NE(outcome.errors.find("usage: funnels-explain"), std::string::npos) << outcome.errors;
    EXPECT_EQ(outcome.output, "");
  }
  // A node asked of a graph without nodes.
  support::write_file("empty.be", dos_lines({"0", "0"}));
  // No number would be valid here, so the message says that there are no nodes and gives no range.
  // The file itself reads without a failure; it is the question that cannot be answered, hence
  // status 2.
  const test::Outcome no_nodes = explain({"--node", "1", "empty.be"});
  EXPECT_EQ(no_nodes.status, usage);
  EXPECT_NE(no_nodes.errors.find("--node 1: the graph has no nodes\n"), std::string::npos)
      << no_nodes.errors;
  // Asked for, this text is the output and no error: it goes to standard output with status 0,
  // while the same usage line given for a mistake goes to standard error.
  for (const char* asked : {"--help", "--version"}) {
    const test::Outcome outcome = explain({asked});
    EXPECT_EQ(outcome.status, read_fine);
    EXPECT_NE(outcome.output.find("funnels-explain"), std::string::npos);
  }
}

TEST_F(ExplainTest, WritesJsonThatReadsBack) {
  if (!test::runs_processes)
    GTEST_SKIP() << test::skip_without_processes;
  // Node 1 links to 2 and 3, and node 2 to itself. Node 2 reaches nothing else, so it can reach
  // neither 1 nor 3, and node 3 has no link out; no node is reached from everywhere.
  support::write_file("in.be", dos_lines({"3", "3", "1 2", "2 2", "1 3"}));
  const test::Outcome outcome = explain({"--json", "in.be"});
  // ASSERT, as each check below needs the parsed report.
  ASSERT_EQ(outcome.status, read_fine);
  const nlohmann::json report = nlohmann::json::parse(outcome.output);
  EXPECT_TRUE(report["failure"].is_null());
  EXPECT_EQ(report["result"], "0\r\n");
  EXPECT_EQ(report["funnels"], nlohmann::json::array());
  // Checked before nodes[0] and nodes[2] are asked for: on this const value an index past the end
  // would be undefined.
  ASSERT_EQ(report["nodes"].size(), 3U);
  // The list starts with node 1 at index 0. Node 1 is no funnel node because node 2 has no path to
  // it, and "reach" proves it by listing all that node 2 reaches: only itself, by its self-link.
  // The object is compared as a whole, so a further member would fail as well.
  EXPECT_EQ(report["nodes"][0], (nlohmann::json{{"node", 1},
                                                {"funnel", false},
                                                {"unreached_from", 2},
                                                {"reach", nlohmann::json::array({2})}}));
  // Index 2 is node 3. Node 3 does have a link into it, from node 1, but that does not help node
  // 2, which is again the node that cannot reach it.
  EXPECT_EQ(report["nodes"][2]["unreached_from"], 2);

  // The reach in ascending order, whatever the order of the walk; a funnel
  // node's own entry of next_toward is null.
  support::write_file("reach.be", dos_lines({"5", "5", "2 5", "5 3", "3 2", "1 2", "4 4"}));
  // From node 2 the links lead to 5, then to 3, then back to 2. A list in the order of that walk
  // would be 5, 3, 2; the report must give 2, 3, 5.
  const nlohmann::json reach = nlohmann::json::parse(explain({"--json", "reach.be"}).output);
  // Nodes 2, 3, 4 and 5 all fail to reach node 1, and the report names the lowest of them.
  EXPECT_EQ(reach["nodes"][0]["unreached_from"], 2);
  EXPECT_EQ(reach["nodes"][0]["reach"], nlohmann::json::array({2, 3, 5}));
  // The cycle 1 -> 2 -> 3 -> 1, in which each node is a funnel node. For such a node the report
  // gives the way to it from everywhere in place of a reach.
  support::write_file("cycle.be", dos_lines({"3", "3", "1 2", "2 3", "3 1"}));
  const nlohmann::json cycle = nlohmann::json::parse(explain({"--json", "cycle.be"}).output);
  // Entry i belongs to node i + 1 and names the next node on the way to node 1. Node 1 is there
  // already and has null, node 2 goes on to 3, and node 3 to 1. Following the entries from any
  // node therefore ends at node 1.
  EXPECT_EQ(cycle["nodes"][0]["next_toward"], nlohmann::json::parse("[null, 3, 1]"));

  support::write_file("bad.be", dos_lines({"3", "1", "1 x"}));
  const test::Outcome failed = explain({"--json", "bad.be"});
  // The tool ends with 1 and still writes its report, which is read next.
  ASSERT_EQ(failed.status, input_failure);
  const nlohmann::json failure = nlohmann::json::parse(failed.output);
  EXPECT_EQ(failure["failure"]["kind"], "malformed_number");
  EXPECT_EQ(failure["failure"]["line"], 3);
  EXPECT_EQ(failure["failure"]["column"], 3);
  EXPECT_EQ(failure["failure"]["offset"], 8);
  // Null and not an empty string: there is no result at all. The list of nodes is present but
  // empty, so a program may loop over it without asking first whether the input failed.
  EXPECT_TRUE(failure["result"].is_null());
  EXPECT_EQ(failure["nodes"], nlohmann::json::array());
}

// The kinds that the manual lists after ".B kind" and "one of", for the
// failure and then for the warnings, up to the line that ends the list.
std::vector<std::vector<std::string>> manual_kinds() {
  // The manual is found relative to the examples' directory, one level up. If it is not there, no
  // line is read and the function returns no lists, which the test notices by their number.
  std::ifstream page(std::string(FUNNELS_EXAMPLES_DIR) + "/../funnels-explain.1");
  std::vector<std::vector<std::string>> lists;
  // listing is true between "one of" and the end of a list. gloss is true within a remark in
  // parentheses, which may run over several lines. before holds the line above the current one, as
  // the start of a list can only be told from two lines together.
  bool listing = false;
  bool gloss = false;
  std::string before;
  // The line is remembered in the loop's third part, not at the end of the body, so that it is
  // also done after a continue. Otherwise the lines skipped outside a list, ".B kind" among them,
  // would never be seen as the line before.
  for (std::string line; std::getline(page, line); before = line) {
    // "one of" alone may occur elsewhere in the manual; only right after ".B kind" does it open a
    // list of kinds. Each such place starts a new list, the first for the failure and the second
    // for the warnings.
    if (line == "one of" && before == ".B kind") {
      lists.emplace_back();
      listing = true;
      continue;
    }
    if (!listing)
      continue;
    // A gloss in parentheses may name the programs: it names no kind.
    gloss = gloss || line.starts_with("(");
    // Splits a line such as ".BR name ," into the macro and the name. Punctuation that follows as
    // a separate argument is simply not read, so it does not end up in the name. A line of plain
    // text has no such macro as its first word and is passed over.
    std::istringstream words(line);
    std::string macro;
    std::string name;
    // gloss is tested first, so names set in bold inside a remark are not taken for kinds.
    if (!gloss && (words >> macro >> name) && (macro == ".B" || macro == ".BR"))
      lists.back().push_back(name);
    // Done after the name has been dealt with, so the line holding the closing parenthesis still
    // counts as part of the remark. A remark that opens and closes on one line is over again here.
    gloss = gloss && line.find(')') == std::string::npos;
    // A list ends with a semicolon, or with a remark and a full stop behind it. The line that ends
    // it has already been read for a name above, so the last kind is not lost. Rewording the
    // manual's punctuation there can make a list run on or stop early.
    listing = !line.ends_with(";") && !line.ends_with(").");
  }
  return lists;
}

// Keeps the manual and the table of kinds in step in both directions: a kind that is new in the
// code but not in the manual fails, and so does one that is described but no longer exists.
TEST(FindingKinds, AreTheOnesTheManualLists) {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  // Splits the table by severity, in the table's order. The choice in parentheses yields one of
  // the two vectors itself, not a copy, so the name is added to the right one.
  for (const explain::KindInfo& kind : explain::kinds)
    (kind.severity == explain::Severity::error ? errors : warnings).emplace_back(kind.name);
  const std::vector<std::vector<std::string>> listed = manual_kinds();
  // ASSERT, since listed[0] and listed[1] are read next. It is also where a manual that was not
  // found, or whose wording no longer opens the lists, comes to light.
  ASSERT_EQ(listed.size(), 2U);
  // Compared as ordered lists, so the manual must also name the kinds in the order of the table.
  EXPECT_EQ(listed[0], errors);
  EXPECT_EQ(listed[1], warnings);
}

TEST(Places, CountLinesAsAnEditorDoes) {
  // LF, CR LF and a lone CR each end one line; an offset past the end is on
  // the last line.
  const explain::Lines lines("a\nb\r\nc\rd\r");
  const std::vector<std::pair<std::size_t, std::pair<std::size_t, std::size_t>>> places = {
      {0, {1, 1}}, {1, {1, 2}}, {2, {2, 1}}, {4, {2, 3}},
      {5, {3, 1}}, {7, {4, 1}}, {8, {4, 2}}, {9, {5, 1}}};
  for (const auto& [offset, expected] : places) {
    // Tests the tool's own counting directly. The large table of reports holds it against
    // editor_place as well, but only at offsets that some finding happens to name.
    const explain::Place place = lines.place_of(offset);
    EXPECT_EQ(std::make_pair(place.line, place.column), expected) << offset;
  }
}

TEST(Places, TellNumbersFromOtherWords) {
  // The shape alone decides: an optional sign, then digits, or $ and hexadecimal digits in either
  // case. Size plays no part: 2147483648 is one more than the largest signed number of 32 bits,
  // and $123456789 has nine hexadecimal digits, yet both look like numbers, though funnels would
  // refuse them as malformed.
  for (const char* number : {"0", "+7", "-7", "$1A", "-$ff", "2147483648", "$123456789"})
    EXPECT_TRUE(explain::looks_like_number(number)) << number;
  // A sign or a $ with nothing after it is no number, and neither is one with a letter at its end.
  // The sign comes before the $ and only once, so -$ff above is a number while $-1 and --1 are
  // not.
  for (const char* word : {"", "+", "-", "$", "12x", "x", "$G", "1-2", "--1", "$-1"})
    EXPECT_FALSE(explain::looks_like_number(word)) << word;
}

TEST(Places, ShowNamesAsTypedAndEscapeOnlyThoseWithControlBytes) {
  // Pairs of a name and how it is shown. Without a control byte the name stays as typed,
  // backslashes and quotes included, so a Windows path stays readable. With one, the backslashes
  // are doubled too, or an escaped newline could not be told from a typed backslash and n. The
  // byte 7F counts as a control byte; letters in UTF-8 and quotes stay as they are in both forms.
  const std::vector<std::pair<std::string_view, std::string_view>> names = {
      {"TRAVIK.BE", "TRAVIK.BE"},
      {"Z:\\tmp\\TRAVIK.BE", "Z:\\tmp\\TRAVIK.BE"},
      {"a\\nb \"c\xC3\xA9", "a\\nb \"c\xC3\xA9"},
      {"a\nb\\c\x01\x7F\xC3\xA9\"d", "a\\nb\\\\c\\x01\\x7F\xC3\xA9\"d"},
      {"Z:\\tmp\\a\tb", "Z:\\\\tmp\\\\a\\tb"}};
  for (const auto& [name, shown] : names)
    EXPECT_EQ(explain::shown_name(name), shown) << name;
  // escaped is the stricter form: every byte beyond ASCII becomes \x and two digits, and a quote
  // gets a backslash. The reports show tokens and file contents between quotes, as in
  // "\xEF\xBB\xBF3", and there each byte must be visible.
  EXPECT_EQ(explain::escaped("\xC3\xA9\"\r"), "\\xC3\\xA9\\\"\\r");
}

TEST(Report, ListsNodesWithRuns) {
  // Three or more nodes in a row become a run, 1-3; two in a row stay apart, as 7, 8, which is why
  // a report can say "funnel nodes 3, 4". The input here is in ascending order.
  EXPECT_EQ(explain::node_list({1, 2, 3, 5, 7, 8}), "1-3, 5, 7, 8");
  // One node is shown as its bare number, and the list without nodes as an empty string, with no
  // word for "none"; the sentence around it has to deal with that case.
  EXPECT_EQ(explain::node_list({4}), "4");
  EXPECT_EQ(explain::node_list({}), "");
}

} // namespace
} // namespace funnels
