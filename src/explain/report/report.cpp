// The whole explanation of one input file, and the words about its result file.
#include "explain/report/report.h"

#include "explain/reading/findings.h"
#include "explain/wording/messages.h"
#include "explain/wording/wording.h"

#include "graph_io/read_input.h"
#include "graph_io/write_result.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace funnels::explain {

namespace {

// The longest result the program can write: every node from 1 to max_nodes,
// each with its digits and a space, then CR LF.
constexpr std::uint64_t longest_result() {
  std::uint64_t length = 2; // CR LF
  for (int node = 1; node <= max_nodes; ++node)
    length += node < 10 ? 2U : node < 100 ? 3U : 4U;
  return length;
}
static_assert(max_nodes < 1000, "a node number has at most three digits");

// A result file that exists and that funnels may not replace: neither a
// directory nor a link or device that fails.
bool read_only(const ResultFile& file) {
  const ResultFileState& state = file.state;
  return state.exists && !state.writable && !state.directory && state.open_error == 0 &&
         state.write_error == 0;
}

// What makes a read-only result file writable; no byte of the input
// changes.
Fix writable_fix(const ResultFile& file) {
  Fix fix{fill(say::fix_writable, {shown_name(file.name)}), {}, {}};
  fix.commands.push_back({Shell::posix, fill(say::command_chmod, {shell_quoted(file.name)})});
  if (powershell_names(file.name))
    fix.commands.push_back(
        {Shell::powershell, fill(say::command_ps_writable, {powershell_quoted(file.name)})});
  return fix;
}

void add_result_file_warnings(Report& report) {
  const ResultFile& file = *report.result_file;
  std::vector<Finding>& warnings = report.reading.warnings;
  // funnels never comes to open the result file on an input without end.
  if (never_ends(report.reading))
    return;
  if (cannot_write(file)) {
    warnings.push_back(
        {Kind::result_not_writable, file.name, std::nullopt,
         fill(file.state.write_error != 0 ? say::result_write_refused : say::result_not_writable,
              {unwritable_reason(file)})});
    if (read_only(file))
      warnings.back().fix = writable_fix(file);
  }
  if (file.state.read_error != 0) {
    warnings.push_back({Kind::result_unreadable, file.name, std::nullopt, holding(file)});
    return;
  }
  if (!file.state.regular || file.current)
    return;
  std::string message = holding(file);
  const bool writes = !cannot_write(file);
  if (!file.state.bytes)
    message = fill(say::stale_too_long, {message});
  else if (report.reading.result)
    message = fill(say::stale_other_result,
                   {message, in_quotes(*report.reading.result), writes ? "writes" : "computes"});
  else
    message = fill(writes ? say::stale_left_empty : say::stale_no_result, {message});
  warnings.push_back({Kind::stale_result, file.name, std::nullopt, std::move(message)});
}

} // namespace

bool never_ends(const Reading& reading) {
  return reading.failure && reading.failure->kind == Kind::endless_input;
}

// Why the program cannot create or truncate the result file, or write it.
std::string unwritable_reason(const ResultFile& file) {
  const std::string name = shown_name(file.name);
  const ResultFileState& state = file.state;
  if (state.open_error == ELOOP)
    return fill(say::result_link_loop, {name, host_message(ELOOP)});
  if (state.open_error != 0 && state.link_target)
    return fill(say::result_link_nowhere,
                {name, in_quotes(*state.link_target), host_message(state.open_error)});
  if (state.open_error != 0)
    return fill(say::result_no_directory, {name, host_message(state.open_error)});
  if (state.write_error != 0)
    return fill(say::result_write_fails, {name, host_message(state.write_error)});
  if (state.directory)
    return fill(say::result_directory, {name});
  if (state.exists)
    return fill(say::result_read_only, {name});
  return fill(say::result_directory_read_only, {name});
}

// Whether the program's run leaves no result in the file.
bool cannot_write(const ResultFile& file) {
  return !file.state.writable || file.state.write_error != 0;
}

// What the result file holds now, as a sentence without its full stop.
std::string holding(const ResultFile& file) {
  const std::string name = shown_name(file.name);
  const ResultFileState& state = file.state;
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
  if (state.read_error != 0)
    return fill(say::result_unreadable,
                {name, plural(state.size, "byte", "bytes"), host_message(state.read_error)});
  if (!state.bytes)
    return fill(say::result_too_long,
                {name, plural(state.size, "byte", "bytes"), std::to_string(longest_result())});
  if (state.bytes->empty())
    return fill(say::result_empty, {name});
  return fill(say::result_holds, {name, in_quotes(*state.bytes)});
}

Report explain_file(const std::string& path) {
  Report report;
  report.reading = read_input_file(path);
  if (!report.reading.failure) {
    report.graph = stored_graph();
    report.verdicts = verdicts(report.graph);
    for (const Verdict& verdict : report.verdicts) {
      const bool searched = std::binary_search(report.reading.funnels.begin(),
                                               report.reading.funnels.end(), verdict.node);
      if (searched != (verdict.kind == VerdictKind::funnel))
        throw std::logic_error("the certificate of node " + std::to_string(verdict.node) +
                               " disagrees with the search");
    }
  }
  const std::filesystem::path input(path);
  if (input.filename() == input_file_name) {
    const std::string name = (input.parent_path() / result_file_name).string();
    ResultFile file{name, look_at_result_file(name, longest_result()), false};
    file.current = file.state.bytes == report.reading.result.value_or("");
    report.result_file = std::move(file);
    add_result_file_warnings(report);
  }
  return report;
}

} // namespace funnels::explain
