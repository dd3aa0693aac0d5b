// funnels-explain's report command: its options, and the report each asks for.
#include "explain/report_command.h"

#include "checks/check_command.h"
#include "explain/pictures/dot_report.h"
#include "explain/report/certificate_text.h"
#include "explain/report/json_report.h"
#include "explain/report/text_report.h"

#include "graph_io/read_input.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <exception>
#include <getopt.h>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace funnels::explain {

namespace {

// These numbers are also spelled out in words in help_end, so a change here needs the same change
// there. --help and --version end with status_read too.
constexpr int status_read = 0;
constexpr int status_input_failure = 1;
constexpr int status_usage = 2;
constexpr int status_own_failure = 3;

constexpr const char* usage_text =
    "usage: funnels-explain [--json | [--dot [--whole]] [--node V]] [FILE]\n";

constexpr const char* help_intro =
    "Tells what funnels does with an input file, and why: how it reads the file,\n"
    "what it writes to TRAVIK.KI, and for every node whether it is a funnel node,\n"
    "with a certificate that can be checked by hand.\n"
    "\n"
    "  FILE        the input file; TRAVIK.BE in the current directory when left out\n";

constexpr const char* help_end =
    "\n"
    "Messages go to standard error as FILE:LINE:COLUMN: error|warning|note: ...,\n"
    "or FILE: ... when they are about no byte of the file.\n"
    "Exit status: 0 when funnels reads the file without a failure, 1 when it writes\n"
    "no result because of the input, 2 on a usage error, 3 when funnels-explain\n"
    "itself fails; a reader that stops early, as | head does, changes nothing.\n";

// The ids start at 256, above every character code, so in parse's switch none of them can be
// mistaken for the ':' or '?' that getopt_long itself returns.
enum FlagId : int { json_flag = 256, dot_flag, whole_flag, node_flag, help_flag, version_flag };

// A flag, and its lines of --help beside it, so that the help tells what
// the code does: the sizes it names are the constants the pictures use.
struct Flag {
  const char* name;
  int has_arg;
  FlagId id;
  std::string help;
};

// Both parse and help_text walk this one table, and its order is the order of the help. A new flag
// needs an entry here and a case in parse; with the entry alone it would be accepted by
// getopt_long and then refused as unknown by the default case.
const std::vector<Flag>& flags() {
  static const std::vector<Flag> all = {
      {"json", no_argument, json_flag, "  --json      one JSON object, for scripts\n"},
      {"dot", no_argument, dot_flag,
       "  --dot       the graph as Graphviz DOT: funnels-explain --dot | dot -Tsvg > graph.svg\n"},
      {"whole", no_argument, whole_flag,
       "  --whole     with --dot: every node and link, however many; without it a graph\n"
       "              of more than " +
           std::to_string(whole_graph_nodes) + " nodes or " + std::to_string(whole_graph_links) +
           " distinct links is drawn as its\n"
           "              components\n"},
      {"node", required_argument, node_flag,
       "  --node V    node V's whole certificate, link by link; with --dot, its picture\n"},
      {"help", no_argument, help_flag, "  --help      this text\n"},
      {"version", no_argument, version_flag, "  --version   the version\n"},
  };
  return all;
}

std::string help_text() {
  std::string text = help_intro;
  for (const Flag& flag : flags())
    text += flag.help;
  return text + help_end;
}

enum class Form { text, json, dot };

struct Options {
  Form form = Form::text;
  // 0 stands for no --node: node_number never yields less than 1, so parse can also use it to
  // notice a second --node.
  int node = 0;
  bool whole = false;
  std::string file = funnels::input_file_name;
};

// Hands back the status, so that parse and run can print the message and end in one return
// statement.
int usage_error(const std::string& message) {
  std::cerr << "funnels-explain: " << message << "\n" << usage_text;
  return status_usage;
}

// The whole text must be a number: "12" gives 12, while "12x" stops before its end and is refused.
// So are "0" and "-3" as below 1, an empty text, a leading space or plus sign, and a number too
// large for an int.
std::optional<int> node_number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 1)
    return std::nullopt;
  return value;
}

// Parses the command line; a status to end with when it is not to run.
std::optional<int> parse(int argc, char** argv, Options& options) {
  // The entries point at the names held by the static table in flags(), which outlives this
  // vector.
  std::vector<option> long_options;
  std::transform(flags().begin(), flags().end(), std::back_inserter(long_options),
                 [](const Flag& flag) -> option {
                   return {flag.name, flag.has_arg, nullptr, flag.id};
                 });
  // getopt_long is given no length; it finds the end of the table by this entry of zeros.
  long_options.push_back({nullptr, 0, nullptr, 0});
  bool json = false;
  bool dot = false;
  // Silences getopt_long's own messages, as usage_error words them here. The ':' that opens the
  // option string makes a missing value come back as ':' instead of '?', which gives it a case of
  // its own.
  opterr = 0;
  for (int option = 0;
       (option = getopt_long(argc, argv, ":", long_options.data(), nullptr)) != -1;) {
    switch (option) {
    case json_flag:
      json = true;
      break;
    case dot_flag:
      dot = true;
      break;
    case whole_flag:
      options.whole = true;
      break;
    case node_flag: {
      if (options.node != 0)
        return usage_error("--node given twice");
      const std::optional<int> node = node_number(optarg);
      if (!node)
        return usage_error(std::string("--node takes a node number from 1 up, not '") + optarg +
                           "'");
      options.node = *node;
      break;
    }
    // Ends at once, before the checks on combinations below: --json --dot --help prints the help
    // and returns 0.
    case help_flag:
      std::cout << usage_text << check_usage_text << "\n" << help_text() << "\n" << check_help_text;
      return status_read;
    case version_flag:
      std::cout << "funnels-explain " FUNNELS_VERSION "\n";
      return status_read;
    case ':':
      return usage_error(std::string(argv[optind - 1]) + " needs a value");
    default:
      return usage_error(std::string("unknown option '") + argv[optind - 1] + "'");
    }
  }
  // The combinations are checked after the loop, so the order in which the flags were given makes
  // no difference.
  if (json && dot)
    return usage_error("--json and --dot are two forms; choose one");
  if (options.whole && (!dot || options.node != 0))
    return usage_error("--whole goes with --dot alone");
  if (options.node != 0 && json)
    return usage_error("--node goes with the words or --dot; the JSON holds every certificate");
  options.form = json ? Form::json : dot ? Form::dot : Form::text;
  // getopt_long leaves optind at the first argument that is no option; with none left,
  // options.file keeps its default name.
  if (argc - optind > 1)
    return usage_error("one FILE at most");
  if (argc - optind == 1) {
    options.file = argv[optind];
  }
  return std::nullopt;
}

int run(const Options& options) {
  const Report report = explain_file(options.file);
  // The upper bound is known only once the graph is read: with 5 nodes, --node 6 is a usage error.
  // After a failed reading explain_file leaves the graph unfilled, so the check is skipped and the
  // failure itself is reported.
  if (options.node > report.graph.node_count && !report.reading.failure)
    return usage_error(
        "--node " + std::to_string(options.node) +
        (report.graph.node_count == 0
             ? std::string(": the graph has no nodes")
             : ": the graph has nodes 1 to " + std::to_string(report.graph.node_count)));
  // Goes to standard error in every form, so that standard output carries the report alone and can
  // be piped.
  write_diagnostics(std::cerr, report);
  // The report is made whole before it is written, so that the error of the
  // one write that fails is the one looked at.
  std::ostringstream text;
  switch (options.form) {
  case Form::text:
    if (options.node != 0)
      write_certificate(text, report, options.node);
    else
      write_text(text, report);
    break;
  case Form::json:
    write_json(text, report);
    break;
  case Form::dot:
    write_dot(text, report, options.node, options.whole);
    break;
  }
  const int status = report.reading.failure ? status_input_failure : status_read;
  // Cleared so that a value left by an earlier call is not taken for the reason this write failed.
  errno = 0;
  std::cout << text.str();
  // Without the flush, a write error could show up only after the status had been chosen.
  std::cout.flush();
  // EPIPE can be seen below only where SIGPIPE does not end the process first, as it does by
  // default.
  if (std::cout)
    return status;
  // A reader that goes early, as `| head` does, wants no more of the
  // report: that is no failure to tell, and the status still tells of the
  // input.
  if (errno == EPIPE)
    return status;
  std::cerr << "funnels-explain: cannot write the report\n";
  return status_own_failure;
}

} // namespace

// A status from parse ends the command before any file is read. A std::exception out of run, such
// as explain_file's when a certificate disagrees with the search, becomes a message and status 3.
int run_report_command(int argc, char** argv) {
  Options options;
  if (const std::optional<int> status = parse(argc, argv, options))
    return *status;
  try {
    return run(options);
  } catch (const std::exception& failure) {
    std::cerr << "funnels-explain: " << failure.what() << "\n";
    return status_own_failure;
  }
}

} // namespace funnels::explain
