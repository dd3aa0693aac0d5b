// The reading of one input file as the program does it.
#include "explain/reading/reading.h"

#include "driver/graph_store.h"
#include "explain/host/host_calls.h"
#include "explain/reading/findings.h"
#include "explain/wording/messages.h"
#include "explain/wording/wording.h"
#include "files/served_host.h"
#include "files/text_file.h"
#include "graph_io/read_graph.h"
#include "graph_io/write_result.h"
#include "search/find_funnels.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <numeric>
#include <utility>

namespace funnels::explain {

namespace {

// What the program does with the bytes: what its reader told the watcher,
// its first failure, and when there is none, its funnel nodes and the bytes
// its writer writes.
struct ProgramRun {
  Watcher watcher;
  FirstFailure failure{status::ok, 0, no_offset};
  std::vector<int> funnels;
  std::optional<std::string> result;
};

std::vector<int> funnel_nodes() {
  std::vector<int> nodes;
  for (int node = 1; node <= graph_store.node_count; ++node) {
    if (graph_store.funnel_set.test(slot(static_cast<std::uint16_t>(node))))
      nodes.push_back(node);
  }
  return nodes;
}

// The name the program's file layer opens the bytes by; the host serves
// them, so it is no file of the working directory.
constexpr const char* served_input_name = "TRAVIK.BE";

// Runs the program's reader on the bytes, with the graph store and the file
// status reset first; with `whole`, also its search and its writer, as the
// program runs them. The host serves the bytes to the reader and catches
// what the writer writes.
ProgramRun run_program(std::string_view bytes, bool whole) {
  clear_graph_store();
  clear_status();
  ProgramRun run;
  const served_host::Serving serving(served_input_name, bytes, result_file_name);
  read_input_from(served_input_name, run.watcher);
  run.failure = first_failure;
  if (!whole || run.failure.code != status::ok)
    return run;
  find_funnels();
  run.funnels = funnel_nodes();
  write_result();
  run.result = serving.written();
  return run;
}

Watcher run_reader(std::string_view bytes) { return run_program(bytes, false).watcher; }

// Whether the reading of these first bytes of an input takes fewer of them
// than there are: then it never meets their end, and no byte after them can
// change it.
bool reading_ends_within(std::string_view bytes) {
  return run_reader(bytes).received < bytes.size();
}

int links_stored(int from_node) {
  int total = 0;
  for (int node = from_node; node <= max_nodes; ++node)
    total += graph_store.incoming_count[slot(static_cast<std::uint16_t>(node))];
  return total;
}

// An input that may never end, read up to the bound without the reader
// finishing: what the reader is doing when the bytes run out.
Finding endless(const Input& input) {
  const ReadTrace& trace = input.trace;
  const TextIndex end = input.text.size();
  // The first step that met the end of the bytes: its value was missing,
  // or the rest of its line ran to the end. Those after it only stand for
  // what the reader would make of bytes that never come.
  std::string doing;
  for (std::size_t step = 0; step < trace.steps() && doing.empty(); ++step) {
    const bool has_value = trace.token_of(step, Member::value) != nullptr ||
                           trace.token_of(step, Member::from) != nullptr;
    const bool last = step + 1 == trace.steps();
    if (!has_value) {
      const Place start = input.lines.place_of(trace.starts[step]);
      doing = fill(say::endless_blanks,
                   {step_name(step), std::to_string(start.line), std::to_string(start.column)});
    } else if ((last ? trace.stop : trace.starts[step + 1]) >= end) {
      doing = fill(say::endless_line, {step_name(step)});
    }
  }
  return input.about(Kind::endless_input,
                     fill(say::endless, {plural(end, "byte", "bytes"), doing}));
}

// A file the host cannot open; where it does not exist, a symbolic link
// that leads nowhere, or the file of a similar name that was meant.
Finding cannot_open(const std::string& path, int error) {
  Finding finding{Kind::cannot_open, path, std::nullopt,
                  fill(say::cannot_open, {host_message(error)})};
  if (error != ENOENT) {
    finding.decide = say::decide_reading;
    return finding;
  }
  const MissingInput missing = look_for_missing_input(path);
  if (missing.link_target)
    finding.message =
        fill(say::cannot_open_link, {in_quotes(*missing.link_target), host_message(error)});
  if (missing.similar.size() == 1) {
    const std::string& similar = missing.similar.front();
    finding.fix = Fix{fill(say::fix_rename, {shown_name(similar), shown_name(path)}), {}, {}};
    finding.fix->commands.push_back(
        {Shell::posix, fill(say::command_mv, {shell_quoted(similar), shell_quoted(path)})});
    // Windows names do not differ by case alone, and keep no control byte.
    const bool by_case = similar.size() == path.size();
    if (!by_case && powershell_names(similar) && powershell_names(path))
      finding.fix->commands.push_back(
          {Shell::powershell,
           fill(say::command_rename_item,
                {powershell_quoted(similar),
                 powershell_quoted(std::filesystem::path(path).filename().string())})});
    return finding;
  }
  std::vector<std::string> names;
  std::transform(missing.similar.begin(), missing.similar.end(), std::back_inserter(names),
                 [](const std::string& name) { return shown_name(name); });
  finding.decide = missing.similar.empty()
                       ? say::decide_missing
                       : fill(say::decide_similar, {word_list(names), shown_name(path)});
  return finding;
}

// The warnings of one kind told one by one; the rest are counted, as
// compilers count a diagnostic that repeats, so that a file of many lines
// alike gets a report of a few.
constexpr std::size_t most_told_of_a_kind = 3;

// Keeps the first warnings of each kind; the last kept of a kind that
// repeats gets a note at the first left out, with their count and the line
// of the last.
void tell_repeats_once(Reading& reading) {
  std::vector<Finding> told;
  std::array<std::size_t, kinds.size()> seen{};
  std::array<std::size_t, kinds.size()> last_told{};
  std::array<std::optional<Place>, kinds.size()> first_untold{};
  std::array<std::uint64_t, kinds.size()> last_line{};
  for (Finding& warning : reading.warnings) {
    const auto kind = static_cast<std::size_t>(warning.kind);
    // One about no byte of the file has no place to count it at.
    if (++seen[kind] <= most_told_of_a_kind || !warning.place) {
      last_told[kind] = told.size();
      told.push_back(std::move(warning));
      continue;
    }
    if (!first_untold[kind])
      first_untold[kind] = warning.place;
    last_line[kind] = warning.place->line;
    ++reading.untold[kind];
  }
  for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
    if (reading.untold[kind] == 0)
      continue;
    const bool error = info(kinds[kind].kind).severity == Severity::error;
    const std::string more = error ? plural(reading.untold[kind], "more error", "more errors")
                                   : plural(reading.untold[kind], "more warning", "more warnings");
    told[last_told[kind]].notes.push_back(
        {*first_untold[kind], fill(say::more_like_it, {more, std::to_string(last_line[kind])})});
  }
  reading.warnings = std::move(told);
}

} // namespace

std::size_t Reading::warnings_found() const {
  return std::accumulate(untold.begin(), untold.end(), warnings.size());
}

ReadTrace trace_bytes(std::string_view bytes) {
  const ProgramRun run = run_program(bytes, false);
  return trace_of(run.watcher, run.failure, bytes);
}

Reading read_input_file(const std::string& path) {
  clear_graph_store();
  clear_status();
  Reading reading;
  reading.name = path;
  FileBytes file = read_once(path, reading_ends_within);
  reading.text = std::move(file.bytes);
  // A failure of the host is about no byte of the file: the program reads
  // nothing of a file it cannot open, and stores nothing when its first read
  // fails.
  if (!file.opened) {
    reading.failure = cannot_open(path, file.error);
    return reading;
  }
  if (file.error != 0 && reading.text.empty()) {
    reading.failure = Finding{Kind::read_error, path, std::nullopt,
                              fill(say::cannot_read, {host_message(file.error)})};
    reading.failure->decide = say::decide_reading;
    return reading;
  }
  ProgramRun run = run_program(reading.text, true);
  reading.trace = trace_of(run.watcher, run.failure, reading.text);
  reading.funnels = std::move(run.funnels);
  reading.result = std::move(run.result);
  const ReadTrace& trace = reading.trace;
  reading.links_stored = links_stored(1);
  reading.lines = Lines(reading.text);
  const Input input{reading.name, reading.text, reading.lines, trace};
  // The program asks for more bytes once it has taken all those that came:
  // then the host's failure, or the bytes that never end, is what it meets.
  const bool reads_on = trace.stop >= reading.text.size();
  if (file.error != 0 && reads_on)
    reading.failure =
        input.about(Kind::read_error,
                    fill(say::cannot_read_after,
                         {plural(reading.text.size(), "byte", "bytes"), host_message(file.error)}));
  else if (file.endless && reads_on && !trace.failed())
    reading.failure = endless(input);
  else
    reading.failure = failure_of(input);
  // The bytes the program ran on ended where the input did not, or the
  // input failed to be read: no search, no result.
  if (reading.failure) {
    reading.funnels.clear();
    reading.result.reset();
  }
  const int n = graph_store.node_count;
  reading.warnings = warnings_of(input, reading.failure.has_value(), links_stored(n + 1));
  // The fixes are checked by reading the mended bytes, which fills the
  // store anew: it is put back afterwards.
  const GraphStore store = graph_store;
  add_fixes(input, reading.failure, reading.warnings);
  tell_repeats_once(reading);
  graph_store = store;
  clear_status();
  return reading;
}

} // namespace funnels::explain
