// The checkers that judging systems call, one per convention.
#include "checks/judges.h"

#include "checks/answer_check.h"
#include "checks/answer_text.h"
#include "checks/strict_input.h"
#include "explain/report/text_report.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace funnels::explain {

namespace {

// The most bytes of the words of a check written for a jury: DOMjudge
// keeps 50,000 bytes of judgemessage.txt, and problemtools reads 128 KiB.
constexpr std::size_t most_feedback_bytes = 50'000;

// The team's output and the jury's answer checked against INPUT; a judge
// failure's words when the set-up is at fault.
struct Judgement {
  Report report;
  std::optional<AnswerCheck> team;
  std::string judge_error;
};

// The jury's answer is read as the team's output is, the same nodes written
// otherwise being the same answer.
Judgement judge(const std::string& input, const std::string& jury, const std::string& team_name,
                AnswerText team, const LayoutRule& rule) {
  Judgement judgement;
  judgement.report = explain_file(input);
  const std::optional<Finding>& failure = judgement.report.reading.failure;
  // A failure without a place is the host's: the input cannot be read.
  if (failure && !failure->place) {
    judgement.judge_error = "cannot read INPUT " + shown_name(input) + ": " + failure->message;
    return judgement;
  }
  LayoutRule jury_rule = rule;
  jury_rule.exact = false;
  std::string error;
  std::optional<AnswerText> jury_text = read_answer_file(jury, jury_rule, error);
  if (!jury_text) {
    judgement.judge_error = "cannot read ANSWER " + shown_name(jury) + ": " + error;
    return judgement;
  }
  const AnswerCheck jury_check =
      check_answer(judgement.report, jury, std::move(*jury_text), jury_rule);
  if (!is_right(jury_check)) {
    judgement.judge_error = "ANSWER, the jury's answer, is not what funnels writes for INPUT " +
                            shown_name(input) + ": " + check_summary(jury_check);
    return judgement;
  }
  judgement.team = check_answer(judgement.report, team_name, std::move(team), rule);
  return judgement;
}

// Standard input checked as clean test data: the message on standard error.
bool clean_standard_input(const Console& console) {
  const std::optional<StrictDeparture> departure =
      strict_departure("standard input", stream_bytes(console.in));
  if (departure)
    write_diagnostic(console.err, departure->file, departure->place, "error", departure->message);
  return !departure;
}

// A checker as its main runs it: --help alone shows its usage; a failure
// of the checker itself is a judge failure.
struct Form {
  const char* program;
  const char* usage;
  int failure_status;
  int (*run)(const std::vector<std::string>& arguments, const Console& console);
};

int run_form(const Form& form, const std::vector<std::string>& arguments, const Console& console) {
  if (arguments.size() == 1 && arguments[0] == "--help") {
    console.out << form.usage;
    return 0;
  }
  try {
    return form.run(arguments, console);
  } catch (const std::exception& failure) {
    console.err << form.program << ": " << failure.what() << "\n";
    return form.failure_status;
  }
}

bool write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  return static_cast<bool>(file);
}

// The words of the check, as --check writes them, within what a judging
// system keeps of them.
std::string check_words(const Report& report, const AnswerCheck& check) {
  std::ostringstream words;
  write_check_text(words, report, check, most_feedback_bytes);
  return words.str();
}

namespace testlib {

constexpr int right = 0;
constexpr int wrong = 1;
constexpr int presentation_error = 2;
constexpr int judge_failure = 3;

constexpr const char* usage =
    "usage: funnels-check-testlib [--testset SET] [--group GROUP] [--exact]\n"
    "                             INPUT OUTPUT ANSWER [REPORT [-appes]]\n"
    "       funnels-check-testlib [--testset SET] [--group GROUP]\n"
    "                             [--testOverviewLogFileName FILE]\n"
    "                             [--testMarkupFileName FILE] [--testCase N]\n"
    "                             [--testCaseFileName FILE] < INPUT\n";

// The options that testlib's programs take with a value: the test's set and
// group, which a checker and a validator are given, and the files and the
// test case that a validator is given. None changes the check.
bool takes_value(const std::string& option) {
  constexpr std::array<std::string_view, 6> options = {
      "--testset",  "--group",           "--testOverviewLogFileName", "--testMarkupFileName",
      "--testCase", "--testCaseFileName"};
  return std::find(options.begin(), options.end(), option) != options.end();
}

// The flag after REPORT that asks for testlib's XML result, in any case.
bool is_appes(const std::string& argument) {
  std::string lower = argument;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return lower == "-appes";
}

// The outcomes of testlib's XML result, by exit status.
const char* outcome(int status) {
  constexpr std::array<const char*, 4> outcomes = {"accepted", "wrong-answer", "presentation-error",
                                                   "fail"};
  return outcomes.at(static_cast<std::size_t>(status));
}

// The message as XML text, its markup bytes written as entities.
std::string xml_text(std::string_view message) {
  std::string text;
  for (const char ch : message) {
    switch (ch) {
    case '&':
      text += "&amp;";
      break;
    case '<':
      text += "&lt;";
      break;
    case '>':
      text += "&gt;";
      break;
    case '"':
      text += "&quot;";
      break;
    default:
      text += ch;
    }
  }
  return text;
}

// REPORT as testlib writes it: the message alone, or its XML result.
std::string report_text(int status, const std::string& message, bool appes) {
  if (!appes)
    return message;
  return "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"" +
         std::string(outcome(status)) + "\">" + xml_text(message) + "</result>\n";
}

// The verdict and its message, as testlib tells them.
struct Told {
  int status;
  std::string message;
};

// testlib's blanks are space, tab, CR and LF, and it skips a byte-order
// mark at the start of the output.
LayoutRule layout(bool exact) {
  LayoutRule rule;
  rule.exact = exact;
  rule.vertical_blanks = false;
  rule.skips_byte_order_mark = true;
  return rule;
}

Told told(const std::vector<std::string>& files, bool exact) {
  std::string error;
  std::optional<AnswerText> output = read_answer_file(files[1], layout(exact), error);
  // testlib counts an output it cannot open as a presentation error.
  if (!output)
    return {presentation_error, "output file not found: " + shown_name(files[1]) + ": " + error};
  const Judgement judgement =
      judge(files[0], files[2], files[1], std::move(*output), layout(exact));
  if (!judgement.team)
    return {judge_failure, judgement.judge_error};
  const AnswerCheck& team = *judgement.team;
  const int status = is_right(team)                  ? right
                     : departs_in_layout_alone(team) ? presentation_error
                                                     : wrong;
  return {status, is_right(team) ? verdict_text(team) : check_summary(team)};
}

int run(const std::vector<std::string>& arguments, const Console& console) {
  bool exact = false;
  std::vector<std::string> files;
  std::vector<std::string> unknown;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (takes_value(arguments[i]) && i + 1 < arguments.size())
      ++i;
    else if (arguments[i] == "--exact")
      exact = true;
    else if (arguments[i].substr(0, 2) == "--")
      unknown.push_back(arguments[i]);
    else
      files.push_back(arguments[i]);
  }
  // A validator ignores the arguments it does not know, as testlib's do.
  if (files.empty())
    return clean_standard_input(console) ? right : judge_failure;
  const bool appes = files.size() == 5 && is_appes(files[4]);
  if (!unknown.empty() || files.size() < 3 || files.size() > 5 || (files.size() == 5 && !appes)) {
    console.err << "FAIL " << usage;
    return judge_failure;
  }
  const Told verdict = told(files, exact);
  constexpr std::array<const char*, 4> words = {"ok ", "wrong answer ", "wrong output format ",
                                                "FAIL "};
  if (files.size() < 4) {
    console.err << words.at(static_cast<std::size_t>(verdict.status)) << verdict.message << "\n";
    return verdict.status;
  }
  if (!write_file(files[3], report_text(verdict.status, verdict.message, appes))) {
    console.err << "FAIL cannot write REPORT " << shown_name(files[3]) << "\n";
    return judge_failure;
  }
  return verdict.status;
}

} // namespace testlib

namespace cms {

constexpr int judge_failure = 1;

// The start of a line of standard error that CMS shows the jury alone.
constexpr const char* admin_prefix = "ADMIN_MESSAGE: ";

constexpr const char* usage = "usage: funnels-check-cms INPUT ANSWER OUTPUT [batch|outputonly]\n";

// The fourth argument of CMS's task type with both a program and an output
// to send, which says which of the two the contestant sent.
bool is_submission_kind(const std::string& argument) {
  return argument == "batch" || argument == "outputonly";
}

int run(const std::vector<std::string>& arguments, const Console& console) {
  if (arguments.size() < 3 || arguments.size() > 4 ||
      (arguments.size() == 4 && !is_submission_kind(arguments[3]))) {
    console.err << usage;
    return judge_failure;
  }
  // CMS compares an output line by line, blanks within a line collapsed.
  LayoutRule rule;
  rule.one_line = true;
  // The contestant knows their file as the output, whatever the sandbox
  // names it; one that cannot be read is an empty answer.
  std::string ignored;
  AnswerText output = read_answer_file(arguments[2], rule, ignored).value_or(answer_text("", rule));
  const Judgement judgement = judge(arguments[0], arguments[1], "output", std::move(output), rule);
  if (!judgement.team) {
    console.err << judgement.judge_error << "\n";
    return judge_failure;
  }
  const AnswerCheck& team = *judgement.team;
  // The first line is shown to the contestant: CMS's own words for the
  // outcome, which tell nothing of the hidden files. The reasons go on the
  // lines that CMS keeps for the jury.
  console.out << (is_right(team) ? "1.0" : "0.0") << "\n";
  console.err << (is_right(team) ? "translate:success" : "translate:wrong") << "\n";
  std::istringstream words(check_words(judgement.report, team));
  for (std::string line; std::getline(words, line);)
    console.err << admin_prefix << line << "\n";
  return 0;
}

} // namespace cms

namespace kattis {

constexpr int right = 42;
constexpr int wrong = 43;
constexpr int judge_failure = 1;

constexpr const char* usage =
    "usage: funnels-check-kattis INPUT ANSWER FEEDBACK_DIR [FLAG...] < OUTPUT\n"
    "       funnels-check-kattis [FLAG...] < INPUT\n";

// The package's validator flags that the check takes: exact, and
// space_change_sensitive, which asks for funnels' blanks and line ends and
// so for its bytes.
bool asks_for_bytes(const std::string& flag) {
  return flag == "exact" || flag == "space_change_sensitive";
}

// The default validator's flags that change nothing here: answers hold no
// letters and no real numbers.
bool changes_nothing(const std::string& flag) { return flag == "case_sensitive"; }

bool takes_tolerance(const std::string& flag) {
  return flag == "float_tolerance" || flag == "float_relative_tolerance" ||
         flag == "float_absolute_tolerance";
}

// Whether the arguments are an output validator's: INPUT and ANSWER, then
// the feedback folder that the judging system makes before each call. An
// input validator gets the package's input validator flags alone, which it
// takes and ignores.
bool is_output_validation(const std::vector<std::string>& arguments) {
  if (arguments.size() < 3)
    return false;
  std::error_code ignored;
  return std::filesystem::is_directory(arguments[2], ignored) ||
         (std::filesystem::is_regular_file(arguments[0], ignored) &&
          std::filesystem::is_regular_file(arguments[1], ignored));
}

int run(const std::vector<std::string>& arguments, const Console& console) {
  if (!is_output_validation(arguments))
    return clean_standard_input(console) ? right : wrong;
  const std::filesystem::path feedback(arguments[2]);
  // Each message goes to one place, as DOMjudge gathers the feedback files
  // and both streams into one: the folder, or the stream when the folder
  // cannot be written.
  const auto fail = [&](const std::string& message) {
    if (!write_file(feedback / "judgeerror.txt", message + "\n"))
      console.err << "funnels-check-kattis: " << message << "\n";
    return judge_failure;
  };
  bool exact = false;
  for (std::size_t i = 3; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    if (asks_for_bytes(flag)) {
      exact = true;
    } else if (takes_tolerance(flag)) {
      if (++i == arguments.size())
        return fail("the validator flag " + shown_name(flag) + " needs a value");
    } else if (!changes_nothing(flag)) {
      return fail("unknown validator flag " + shown_name(flag) +
                  ": the flags are exact, space_change_sensitive, case_sensitive, "
                  "float_tolerance E, float_relative_tolerance E and float_absolute_tolerance E");
    }
  }
  LayoutRule rule;
  rule.exact = exact;
  const Judgement judgement = judge(arguments[0], arguments[1], "standard input",
                                    read_answer_stream(console.in, rule), rule);
  if (!judgement.team)
    return fail(judgement.judge_error);
  if (!write_file(feedback / "judgemessage.txt", check_words(judgement.report, *judgement.team)))
    return fail("cannot write judgemessage.txt in " + shown_name(arguments[2]));
  return is_right(*judgement.team) ? right : wrong;
}

} // namespace kattis

} // namespace

int testlib_checker(const std::vector<std::string>& arguments, const Console& console) {
  return run_form(
      {"FAIL funnels-check-testlib", testlib::usage, testlib::judge_failure, testlib::run},
      arguments, console);
}

int cms_checker(const std::vector<std::string>& arguments, const Console& console) {
  return run_form({"funnels-check-cms", cms::usage, cms::judge_failure, cms::run}, arguments,
                  console);
}

int kattis_checker(const std::vector<std::string>& arguments, const Console& console) {
  return run_form({"funnels-check-kattis", kattis::usage, kattis::judge_failure, kattis::run},
                  arguments, console);
}

} // namespace funnels::explain
