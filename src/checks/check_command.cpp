// funnels-explain's two checks, as commands of their own.
#include "checks/check_command.h"

#include "checks/answer_check.h"
#include "checks/strict_input.h"
#include "explain/host/host_calls.h"
#include "explain/report/text_report.h"

#include "graph_io/read_input.h"

#include <exception>
#include <iterator>
#include <string_view>

namespace funnels::explain {

// Runs the --check and --strict commands from argument list to exit status. asks_for_check tells
// whether the arguments call for these commands, and run_check_command parses them into a
// CheckOptions before any file is read, then hands that to one of the two commands. --check reads
// the answer, computes the report for the input and compares the two; --strict examines the bytes
// of the input alone. Reports go to console.out, diagnostics and failures to console.err, and a
// standard exception becomes a failure status.
const char* const check_usage_text =
    "       funnels-explain --check ANSWER [--exact] [--json] [FILE]\n"
    "       funnels-explain --strict [FILE]\n";

// The exit statuses are spelled out here as digits while the code returns named constants, so a
// change to one needs the same change in the other.
const char* const check_help_text =
    "Checking a result that another program wrote, or an input:\n"
    "  --check ANSWER\n"
    "              compares ANSWER, a result that another program wrote, with what\n"
    "              funnels writes for FILE, and tells each node listed that is no\n"
    "              funnel node and each funnel node left out, with its certificate;\n"
    "              the same nodes with other blanks or line ends are right, each\n"
    "              difference named\n"
    "  --exact     with --check: only the bytes funnels writes are right\n"
    "  --json      with --check: the check as one JSON object\n"
    "  --strict    whether FILE is clean test data: CR LF line ends, N from 1 to 200,\n"
    "              M from 0 to 40,000, exactly M lines of two node numbers in plain\n"
    "              decimal with one space between, at most 200 links into one node,\n"
    "              nothing else but a final Ctrl-Z; the first departure is told\n"
    "\n"
    "Exit status of --check: 0 right, 4 wrong, 2 on a usage error, 3 when\n"
    "funnels-explain itself fails; of --strict: 0 clean, 1 not clean.\n"
    "The judging systems' checkers are funnels-check-testlib, funnels-check-cms\n"
    "and funnels-check-kattis.\n";

namespace {

// An absent answer differs from an empty one: "--check=" sets an empty name and still counts as
// --check given. An absent file stands for input_file_name in both commands.
struct CheckOptions {
  std::optional<std::string> answer;
  bool exact = false;
  bool json = false;
  bool strict = false;
  std::optional<std::string> file;
};

// --check, with its value after it or as --check=ANSWER.
constexpr std::string_view check_option = "--check";
constexpr std::string_view check_option_joined = "--check=";

// The joined form is matched with its "=", so "--check=out" passes and "--checked" does not;
// substr cuts short arguments without throwing.
bool is_check_option(std::string_view argument) {
  return argument == check_option ||
         argument.substr(0, check_option_joined.size()) == check_option_joined;
}

int usage_error(const Console& console, const std::string& message) {
  // The usage lines are indented to follow "usage:".
  constexpr std::string_view lead = "usage:";
  // check_usage_text starts with seven blanks. Dropping six, the length of "usage:", leaves one
  // blank after the lead and keeps the second usage line aligned under the first.
  console.err << "funnels-explain: " << message << "\n"
              << lead << std::string_view(check_usage_text).substr(lead.size());
  return status_check_usage;
}

// Parses the arguments; a message when they are not a check's.
std::optional<std::string> parse(const std::vector<std::string>& arguments, CheckOptions& options) {
  bool positional_only = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // This test comes first so that after "--" even "--json" or a second "--" is taken as FILE. A
    // lone "-" and an empty argument count as FILE too.
    if (positional_only || argument == "-" || argument.empty() || argument[0] != '-') {
      if (options.file)
        return "one FILE at most";
      options.file = argument;
    } else if (argument == "--") {
      positional_only = true;
    } else if (is_check_option(argument)) {
      if (options.answer)
        return "--check given twice";
      // The separate form takes the next argument whatever it looks like, so "--check --json"
      // names an answer "--json" and leaves the json option unset.
      if (argument != check_option)
        options.answer = argument.substr(check_option_joined.size());
      else if (i + 1 < arguments.size())
        options.answer = arguments[++i];
      else
        return "--check needs a value";
    } else if (argument == "--exact") {
      options.exact = true;
    } else if (argument == "--json") {
      options.json = true;
    } else if (argument == "--strict") {
      options.strict = true;
    } else {
      return "'" + argument + "' does not go with --check or --strict";
    }
  }
  if (options.strict && (options.answer || options.exact || options.json))
    return "--strict goes alone with FILE";
  // With this test passed, a run without --strict has an answer, which check() relies on when it
  // dereferences options.answer.
  if (!options.strict && !options.answer)
    return "--exact and --json go with --check ANSWER here";
  return std::nullopt;
}

int check(const CheckOptions& options, const Console& console) {
  // The answer is the result file of a DOS program too, whose text a
  // Ctrl-Z may end.
  LayoutRule rule;
  rule.exact = options.exact;
  rule.dos_end = true;
  std::string error;
  // The answer is read before the report is computed, so an unreadable one ends the command early,
  // as a usage error. The same rule goes to the reading and to check_answer, which requires it.
  std::optional<AnswerText> answer = read_answer_file(*options.answer, rule, error);
  if (!answer)
    return usage_error(console, "cannot read ANSWER " + shown_name(*options.answer) + ": " + error);
  const Report report = explain_file(options.file.value_or(input_file_name));
  const AnswerCheck check = check_answer(report, *options.answer, std::move(*answer), rule);
  write_diagnostics(console.err, report);
  write_check_diagnostics(console.err, check);
  if (options.json)
    write_check_json(console.out, report, check);
  else
    write_check_text(console.out, report, check);
  // A buffered write may fail only when flushed, so the stream is tested after the flush;
  // otherwise a lost report could still end with the status for a right answer.
  console.out.flush();
  if (!console.out) {
    console.err << "funnels-explain: cannot write the report\n";
    return status_check_failure;
  }
  return is_right(check) ? status_answer_right : status_answer_wrong;
}

// A file that cannot be read gets the same status as one that departs from the format, unlike
// check(), where an unreadable answer is a usage error. Only the first departure is reported.
int strict(const CheckOptions& options, const Console& console) {
  const std::string name = options.file.value_or(input_file_name);
  std::string error;
  const std::optional<std::string> text = file_bytes(name, error);
  if (!text) {
    write_diagnostic(console.err, name, std::nullopt, "error", "cannot open the file: " + error);
    return status_input_not_clean;
  }
  if (const std::optional<StrictDeparture> departure = strict_departure(name, *text)) {
    write_diagnostic(console.err, name, departure->place, "error", departure->message);
    return status_input_not_clean;
  }
  console.out << shown_name(name) << ": clean test data.\n";
  return status_answer_right;
}

} // namespace

bool asks_for_check(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    // What follows "--" is a file name, so an "--exact" there does not ask for a check. --json
    // alone does not either.
    if (argument == "--")
      return false;
    if (is_check_option(argument) || argument == "--exact" || argument == "--strict")
      return true;
  }
  return false;
}

int run_check_command(const std::vector<std::string>& arguments, const Console& console) {
  CheckOptions options;
  if (const std::optional<std::string> message = parse(arguments, options))
    return usage_error(console, *message);
  try {
    return options.strict ? strict(options, console) : check(options, console);
  } catch (const std::exception& failure) {
    console.err << "funnels-explain: " << failure.what() << "\n";
    return status_check_failure;
  }
}

std::optional<std::string> file_bytes(const std::string& path, std::string& error) {
  FileBytes file =
      read_once(path, [](std::string_view bytes) { return bytes.size() > longest_clean_input; });
  // An error after opening also yields none, so bytes read before the failure are not passed on as
  // the input.
  if (!file.opened || file.error != 0) {
    error = host_message(file.error);
    return std::nullopt;
  }
  // A member of a local object is not moved implicitly on return, hence the std::move.
  return std::move(file.bytes);
}

// Stream buffer iterators skip no blanks, so line ends and spaces arrive unchanged. Unlike
// file_bytes, this reads to the end of the stream with no bound on length.
std::string stream_bytes(std::istream& in) {
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace funnels::explain
