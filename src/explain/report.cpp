// The whole explanation of one input file, and the words for people.
#include "explain/report.h"

#include "explain/messages.h"
#include "explain/wording.h"

#include "driver/graph_store.h"
#include "graph_io/read_input.h"
#include "graph_io/write_result.h"
#include "search/find_funnels.h"

#include <cerrno>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>

namespace funnels::explain {

namespace {

// The longest result the program can write: every node from 1 to max_nodes,
// each with its digits and a space, then CR LF.
constexpr std::uint64_t longest_result() {
  // The sum can't fall short of the line "0" with its CR LF: that takes 3 bytes, while even a
  // single node gives 2 + 2 = 4.
  std::uint64_t length = 2; // CR LF
  // Nodes 1 to 9 take 2 bytes, 10 to 99 take 3 and larger ones 4. If max_nodes were 50, the sum
  // would be 2 + 9 * 2 + 41 * 3 = 143.
  for (int node = 1; node <= max_nodes; ++node)
    length += node < 10 ? 2U : node < 100 ? 3U : 4U;
  return length;
}
// The sum above stops at 4 bytes a node, so a four-digit node would make the limit too small and a
// full result would count as too long.
static_assert(max_nodes < 1000, "a node number has at most three digits");

// The result line as the writer puts it: each funnel node and a space, or
// "0"; then CR LF.
std::string result_bytes(const std::vector<int>& funnels) {
  if (funnels.empty())
    return "0\r\n";
  std::string line;
  // The space after the last node stays: nodes 2 and 14 give "2 14 " and then CR LF. explain_file
  // compares these bytes with the file's, so one space less would make a current result look
  // stale.
  for (const int node : funnels)
    line += std::to_string(node) + " ";
  return line + "\r\n";
}

// Copies the search's answer out of the shared graph_store, in ascending order. It is meaningful
// only after find_funnels() has run on the graph now in the store.
std::vector<int> searched_funnels() {
  std::vector<int> nodes;
  for (int node = 1; node <= graph_store.node_count; ++node) {
    if (graph_store.funnel_set.test(slot(static_cast<std::uint16_t>(node))))
      nodes.push_back(node);
  }
  return nodes;
}

// Why the program cannot create or truncate the result file, or write it.
std::string unwritable_reason(const ResultFile& file) {
  // Callers ask only once cannot_write() holds. The tests run from the most specific cause to the
  // least, and the last return is what remains when no error is recorded and nothing exists under
  // the name.
  const std::string name = shown_name(file.name);
  const ResultFileState& state = file.state;
  if (state.open_error == ELOOP)
    return fill(say::result_link_loop, {name, host_message(ELOOP)});
  // This has to come before the plain open error below, which would give the same host message but
  // lose the link's target.
  if (state.open_error != 0 && state.link_target)
    return fill(say::result_link_nowhere,
                {name, in_quotes(*state.link_target), host_message(state.open_error)});
  if (state.open_error != 0)
    return fill(say::result_no_directory, {name, host_message(state.open_error)});
  if (state.write_error != 0)
    return fill(say::result_write_fails, {name, host_message(state.write_error)});
  // Tested before existence, so that a directory is named as one and not called a read-only file.
  if (state.directory)
    return fill(say::result_directory, {name});
  if (state.exists)
    return fill(say::result_read_only, {name});
  return fill(say::result_directory_read_only, {name});
}

// Whether the program's run leaves no result in the file.
bool cannot_write(const ResultFile& file) {
  // Two separate ways to fail: the file may not open for writing at all, or it may count as
  // writable and still have a write error recorded.
  return !file.state.writable || file.state.write_error != 0;
}

// What the result file holds now, as a sentence without its full stop.
std::string holding(const ResultFile& file) {
  const std::string name = shown_name(file.name);
  const ResultFileState& state = file.state;
  // A link whose target is missing is told apart first, since the next test would call it simply
  // missing. For both, the wording depends on whether a run could create the file.
  if (!state.exists && state.link_target)
    return fill(state.writable ? say::result_link_creates : say::result_link_missing,
                {name, in_quotes(*state.link_target)});
  if (!state.exists)
    return fill(state.writable ? say::result_missing_yet : say::result_missing, {name});
  if (state.directory)
    return fill(say::result_directory, {name});
  if (state.fifo)
    return fill(say::result_fifo, {name});
  if (state.device)
    return fill(say::result_device, {name});
  if (!state.regular)
    return fill(say::result_not_regular, {name});
  // Must precede the test for absent bytes: a file that could not be read would otherwise be
  // described as too long.
  if (state.read_error != 0)
    return fill(say::result_unreadable,
                {name, plural(state.size, "byte", "bytes"), host_message(state.read_error)});
  // With read errors ruled out, absent bytes mean that the file is longer than the limit
  // explain_file passed, so only its size is given.
  if (!state.bytes)
    return fill(say::result_too_long,
                {name, plural(state.size, "byte", "bytes"), std::to_string(longest_result())});
  if (state.bytes->empty())
    return fill(say::result_empty, {name});
  return fill(say::result_holds, {name, in_quotes(*state.bytes)});
}

// Needs report.result_file to be set, with its `current` flag already worked out. The warnings
// join the reader's own list, so the text, the diagnostics and the legend show them with no extra
// work. One file can get two: not writable, and unreadable or stale.
void add_result_file_warnings(Report& report) {
  const ResultFile& file = *report.result_file;
  std::vector<Finding>& warnings = report.reading.warnings;
  if (cannot_write(file))
    warnings.push_back(
        {Kind::result_not_writable, file.name, std::nullopt,
         fill(file.state.write_error != 0 ? say::result_write_refused : say::result_not_writable,
              {unwritable_reason(file)})});
  // Unknown contents can't be compared with the result, so nothing is said about staleness.
  if (file.state.read_error != 0) {
    warnings.push_back({Kind::result_unreadable, file.name, std::nullopt, holding(file)});
    return;
  }
  if (!file.state.regular || file.current)
    return;
  std::string message = holding(file);
  // A stale file that can't be written stays stale after a run, so the wording must not promise
  // that the program replaces it.
  const bool writes = !cannot_write(file);
  if (!file.state.bytes)
    message = fill(say::stale_too_long, {message});
  else if (report.result)
    message = fill(say::stale_other_result,
                   {message, in_quotes(*report.result), writes ? "writes" : "computes"});
  else
    message = fill(writes ? say::stale_left_empty : say::stale_no_result, {message});
  // The message is the sentence from holding() wrapped in a longer one, which is why holding()
  // gives no full stop.
  warnings.push_back({Kind::stale_result, file.name, std::nullopt, std::move(message)});
}

// Messages are stored without a full stop and get it here; write_diagnostics prints the same
// messages without one.
void write_finding(std::ostream& out, const Finding& finding) {
  out << "  " << place_text(finding.place) << finding.message << ".\n";
  for (const Note& note : finding.notes)
    out << "    " << place_text(note.place) << "note: " << note.message << ".\n";
  if (finding.fix)
    out << "    fix: " << finding.fix->words << ".\n";
  if (finding.decide)
    out << "    " << *finding.decide << ".\n";
}

void write_reading(std::ostream& out, const Report& report) {
  const Reading& reading = report.reading;
  if (reading.name == input_file_name)
    out << "Reading TRAVIK.BE as funnels does:\n";
  else
    out << "Reading " << shown_name(reading.name) << " as funnels reads TRAVIK.BE:\n";
  if (!reading.failure) {
    out << "  N = " << reading.node_count.value_or(0) << ", M = " << reading.pair_count.value_or(0)
        << ": " << plural(static_cast<std::size_t>(reading.links_stored), "link", "links")
        << " stored.\n";
    return;
  }
  write_finding(out, *reading.failure);
  // A failure without a place is the host's: no byte was read to stop at.
  out << (reading.failure->place ? "  funnels stops reading there and writes no result.\n"
                                 : "  funnels writes no result.\n");
}

void write_warnings(std::ostream& out, const Report& report) {
  if (report.reading.warnings.empty())
    return;
  out << "Warnings:\n";
  for (const Finding& warning : report.reading.warnings)
    write_finding(out, warning);
}

void write_result(std::ostream& out, const Report& report) {
  const std::optional<ResultFile>& file = report.result_file;
  // Without a result file to look at, the name falls back to the constant one, and the text
  // describes what the program would do.
  const std::string name = file ? shown_name(file->name) : std::string(result_file_name);
  out << "Result: ";
  // A missing result means that the reading failed, so each branch has a form for a computed line
  // and one for a file left empty.
  if (file && cannot_write(*file)) {
    if (report.result)
      out << "funnels computes the line " << in_quotes(*report.result)
          << " but cannot write it: " << unwritable_reason(*file) << ".\n";
    else
      out << "none; funnels would leave " << name
          << " empty, but cannot open it: " << unwritable_reason(*file) << ".\n";
  } else if (report.result) {
    out << "funnels writes the line " << in_quotes(*report.result) << " to " << name << ".\n";
  } else {
    out << "none; funnels leaves " << name << " empty.\n";
  }
  if (!file)
    return;
  // With no result, `current` means that the file is empty, hence the two wordings. Files with an
  // open or write error, and directories, get no second line, as unwritable_reason() has its own
  // words for them.
  if (file->current)
    out << "  " << name << (report.result ? " holds that line" : " is empty") << " already.\n";
  else if (file->state.open_error == 0 && file->state.write_error == 0 && !file->state.directory)
    out << "  " << holding(*file) << ".\n";
}

// One line of verdicts: the nodes that share a reason, and the reason.
struct VerdictLine {
  std::vector<int> nodes;
  std::string reason; // after "since", or empty for the funnel nodes
};

void write_verdicts(std::ostream& out, const Report& report) {
  // Tested before the empty list, because a failed reading leaves the verdicts empty too and would
  // be reported as a graph without nodes.
  if (report.reading.failure) {
    out << "Verdicts: none, since funnels does not search a graph it could not read.\n";
    return;
  }
  if (report.verdicts.empty()) {
    out << "Verdicts: none, since the graph has no nodes.\n";
    return;
  }
  out << "Verdicts:\n";
  std::vector<VerdictLine> lines;
  // Maps a reason to its index in `lines`. An index stays valid when the vector grows, where a
  // pointer or reference to an element would not.
  std::map<std::string, std::size_t> by_reason;
  for (const Verdict& verdict : report.verdicts) {
    // Stays empty for a funnel node, so all funnel nodes share the key "" and end up on one line.
    std::string reason;
    if (verdict.kind == VerdictKind::unreached)
      reason = "node " + std::to_string(verdict.unreached_from) + " has no path to ";
    else if (verdict.kind == VerdictKind::cycle)
      reason = "the cycle " + cycle_text(verdict.cycle) + " avoids ";
    // lines.size() is the index a new line would get, and it is stored only if the reason is new.
    // If nodes 1 and 3 are funnels and a cycle avoids node 2, the lines become {1, 3} and {2}.
    const auto [entry, fresh] = by_reason.try_emplace(reason, lines.size());
    if (fresh)
      lines.push_back({{}, reason});
    lines[entry->second].nodes.push_back(verdict.node);
  }
  // The verdicts come node by node, so each line's nodes are in order and
  // the lines are in the order of their first nodes.
  for (const VerdictLine& line : lines) {
    const bool one = line.nodes.size() == 1;
    if (line.reason.empty())
      out << "  funnel " << (one ? "node " : "nodes ") << node_list(line.nodes)
          << ": every node reaches " << (one ? "it" : "each of them") << ", and without "
          << (one ? "it" : "any one of them") << " the graph has no cycle.\n";
    else
      out << "  not " << (one ? "a funnel node: " : "funnel nodes: ") << node_list(line.nodes)
          << ", since " << line.reason << (one ? "it" : "them") << ".\n";
  }
}

} // namespace

// The steps hand the graph on through the global graph_store, so their order matters and two calls
// must not overlap. After a failed reading the funnels, result, graph and verdicts keep their
// empty defaults.
Report explain_file(const std::string& path) {
  Report report;
  report.reading = read_input_file(path);
  if (!report.reading.failure) {
    find_funnels();
    report.funnels = searched_funnels();
    report.result = result_bytes(report.funnels);
    report.graph = stored_graph();
    report.verdicts = verdicts(report.graph);
    for (const Verdict& verdict : report.verdicts) {
      // The search and the certificates reach their answers separately, and a report must not show
      // two that differ. A mismatch is an error in the program, not in the input, so it throws
      // instead of becoming a finding.
      const bool searched =
          graph_store.funnel_set.test(slot(static_cast<std::uint16_t>(verdict.node)));
      if (searched != (verdict.kind == VerdictKind::funnel))
        throw std::logic_error("the certificate of node " + std::to_string(verdict.node) +
                               " disagrees with the search");
    }
  }
  const std::filesystem::path input(path);
  // Only the last part of the path counts, so an input in another directory gets the result file
  // of that directory; a bare name has an empty parent and leads to the current one.
  if (input.filename() == input_file_name) {
    const std::string name = (input.parent_path() / result_file_name).string();
    ResultFile file{name, look_at_result_file(name, longest_result()), false};
    // Absent bytes compare unequal to any string, so a file that was not read is never current.
    // After a failed reading the expected contents are the empty string.
    file.current = file.state.bytes == report.result.value_or("");
    // Must be in the report before the next call, which reads it from there.
    report.result_file = std::move(file);
    add_result_file_warnings(report);
  }
  return report;
}

void write_text(std::ostream& out, const Report& report) {
  write_reading(out, report);
  write_warnings(out, report);
  write_result(out, report);
  write_verdicts(out, report);
}

void write_diagnostics(std::ostream& out, const Report& report) {
  // Without a place, the severity follows the file name directly, as in "FILE: error: ...".
  const auto line = [&out](const std::string& file, const std::optional<Place>& place,
                           const char* severity, const std::string& message) {
    out << shown_name(file) << ":";
    if (place)
      out << place->line << ":" << place->column << ":";
    out << " " << severity << ": " << message << "\n";
  };
  // Notes, the fix and the decision all come out as "note" lines under the finding's own file.
  const auto finding = [&line](const Finding& found, const char* severity) {
    line(found.file, found.place, severity, found.message);
    for (const Note& note : found.notes)
      line(found.file, note.place, "note", note.message);
    if (found.fix)
      line(found.file, std::nullopt, "note", "fix: " + found.fix->words);
    if (found.decide)
      line(found.file, std::nullopt, "note", *found.decide);
  };
  if (report.reading.failure)
    finding(*report.reading.failure, "error");
  for (const Finding& warning : report.reading.warnings)
    finding(warning, "warning");
}

std::string findings_legend(const Reading& reading) {
  const std::size_t warnings = reading.warnings.size();
  // Past this point there is at least one finding, which makes front() below valid when there is
  // no failure.
  if (!reading.failure && warnings == 0)
    return "";
  std::string counts = reading.failure ? "1 failure" : "";
  if (warnings > 0)
    counts += (counts.empty() ? "" : " and ") + plural(warnings, "warning", "warnings");
  // A failure comes before any warning. With one failure and two warnings the text starts "1
  // failure and 2 warnings, the first: "; a single finding gets just a colon.
  const Finding& first = reading.failure ? *reading.failure : reading.warnings.front();
  const std::size_t findings = warnings + (reading.failure ? 1 : 0);
  return counts + (findings > 1 ? ", the first: " : ": ") + place_text(first.place) + first.message;
}

} // namespace funnels::explain
