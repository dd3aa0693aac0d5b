// funnels-explain's two checks, as commands of their own: --check ANSWER,
// an answer that another program wrote, against what funnels writes; and
// --strict, whether an input is clean test data.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace funnels::explain {

// The exit statuses of the checks, beside the report's 0 to 3.
inline constexpr int status_answer_right = 0;
inline constexpr int status_input_not_clean = 1;
inline constexpr int status_check_usage = 2;
inline constexpr int status_check_failure = 3;
inline constexpr int status_answer_wrong = 4;

// The usage lines and the help of the checks' options, for --help.
extern const char* const check_usage_text;
extern const char* const check_help_text;

// The standard streams, or strings in a test.
struct Console {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// Whether the arguments (the program's name left out) ask for a check:
// --check, --exact or --strict among the options.
bool asks_for_check(const std::vector<std::string>& arguments);

// Runs the check the arguments ask for and gives the exit status.
int run_check_command(const std::vector<std::string>& arguments, const Console& console);

// The bytes of a file as the explain tool reads it once; none when it
// cannot be opened or read, with the host's words in `error`.
std::optional<std::string> file_bytes(const std::string& path, std::string& error);

// Reads all of a stream, in binary.
std::string stream_bytes(std::istream& in);

} // namespace funnels::explain
