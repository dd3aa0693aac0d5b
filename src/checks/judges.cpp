// The checkers that judging systems call, one per convention.
#include "checks/judges.h"

#include "checks/answer_check.h"
#include "checks/strict_input.h"
#include "explain/report/text_report.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace funnels::explain {

namespace {

// The team's output and the jury's answer checked against INPUT; a judge
// failure's words when the set-up is at fault.
struct Judgement {
  Report report;
  std::optional<AnswerCheck> team;
  std::string judge_error;
};

Judgement judge(const std::string& input, const std::string& jury, const std::string& team_name,
                std::string team_bytes, bool exact) {
  Judgement judgement;
  judgement.report = explain_file(input);
  const std::optional<Finding>& failure = judgement.report.reading.failure;
  // A failure without a place is the host's: the input cannot be read.
  if (failure && !failure->place) {
    judgement.judge_error = "cannot read INPUT " + shown_name(input) + ": " + failure->message;
    return judgement;
  }
  std::string error;
  const std::optional<std::string> jury_bytes = file_bytes(jury, error);
  if (!jury_bytes) {
    judgement.judge_error = "cannot read ANSWER " + shown_name(jury) + ": " + error;
    return judgement;
  }
  const AnswerCheck jury_check = check_answer(judgement.report, jury, *jury_bytes, false);
  if (!is_right(jury_check)) {
    judgement.judge_error = "ANSWER, the jury's answer, is not what funnels writes for INPUT " +
                            shown_name(input) + ": " + check_summary(jury_check);
    return judgement;
  }
  judgement.team = check_answer(judgement.report, team_name, std::move(team_bytes), exact);
  return judgement;
}

// The team's output as a file: one that cannot be read is an empty answer,
// as a judging system that finds no output file counts it.
std::string team_file(const std::string& path) {
  std::string ignored;
  return file_bytes(path, ignored).value_or("");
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

// The words of the check, as --check writes them.
std::string check_words(const Report& report, const AnswerCheck& check) {
  std::ostringstream words;
  write_check_text(words, report, check);
  return words.str();
}

namespace testlib {

constexpr int right = 0;
constexpr int wrong = 1;
constexpr int presentation_error = 2;
constexpr int judge_failure = 3;

constexpr const char* usage =
    "usage: funnels-check-testlib [--exact] INPUT OUTPUT ANSWER [REPORT]\n"
    "       funnels-check-testlib < INPUT\n";

int run(const std::vector<std::string>& arguments, const Console& console) {
  bool exact = false;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // A validator is also called with the test's set and group, which
    // change nothing here.
    if ((arguments[i] == "--testset" || arguments[i] == "--group") && i + 1 < arguments.size())
      ++i;
    else if (arguments[i] == "--exact")
      exact = true;
    else
      files.push_back(arguments[i]);
  }
  if (files.empty())
    return clean_standard_input(console) ? right : judge_failure;
  if (files.size() < 3 || files.size() > 4) {
    console.err << "FAIL " << usage;
    return judge_failure;
  }
  const Judgement judgement = judge(files[0], files[2], files[1], team_file(files[1]), exact);
  int status = judge_failure;
  std::string message = "FAIL " + judgement.judge_error;
  if (judgement.team) {
    const AnswerCheck& team = *judgement.team;
    status = is_right(team) ? right : departs_in_layout_alone(team) ? presentation_error : wrong;
    const char* words = status == right                ? "ok "
                        : status == presentation_error ? "wrong output format "
                                                       : "wrong answer ";
    message = words + (is_right(team) ? verdict_text(team) : check_summary(team));
  }
  if (files.size() < 4) {
    console.err << message << "\n";
    return status;
  }
  if (!write_file(files[3], message + "\n")) {
    console.err << "FAIL cannot write REPORT " << shown_name(files[3]) << "\n";
    return judge_failure;
  }
  return status;
}

} // namespace testlib

namespace cms {

constexpr int judge_failure = 1;

constexpr const char* usage = "usage: funnels-check-cms INPUT ANSWER OUTPUT\n";

int run(const std::vector<std::string>& arguments, const Console& console) {
  if (arguments.size() != 3) {
    console.err << usage;
    return judge_failure;
  }
  const Judgement judgement =
      judge(arguments[0], arguments[1], arguments[2], team_file(arguments[2]), false);
  if (!judgement.team) {
    console.err << judgement.judge_error << "\n";
    return judge_failure;
  }
  const AnswerCheck& team = *judgement.team;
  const std::string summary = check_summary(team);
  console.out << (is_right(team) ? "1.0" : "0.0") << "\n";
  console.err << verdict_text(team) << (summary.empty() ? "" : ": " + summary) << "\n";
  return 0;
}

} // namespace cms

namespace kattis {

constexpr int right = 42;
constexpr int wrong = 43;
constexpr int judge_failure = 1;

constexpr const char* usage =
    "usage: funnels-check-kattis INPUT ANSWER FEEDBACK_DIR [exact] < OUTPUT\n"
    "       funnels-check-kattis < INPUT\n";

int run(const std::vector<std::string>& arguments, const Console& console) {
  if (arguments.empty())
    return clean_standard_input(console) ? right : wrong;
  if (arguments.size() < 3) {
    console.err << usage;
    return judge_failure;
  }
  const std::filesystem::path feedback(arguments[2]);
  const auto fail = [&](const std::string& message) {
    console.err << "funnels-check-kattis: " << message << "\n";
    write_file(feedback / "judgeerror.txt", message + "\n");
    return judge_failure;
  };
  bool exact = false;
  for (std::size_t i = 3; i < arguments.size(); ++i) {
    if (arguments[i] != "exact")
      return fail("unknown flag '" + arguments[i] + "': the one flag is exact");
    exact = true;
  }
  const Judgement judgement =
      judge(arguments[0], arguments[1], "standard input", stream_bytes(console.in), exact);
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
