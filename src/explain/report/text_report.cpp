// The report in words for people, and its messages in the form compilers
// use.
#include "explain/report/text_report.h"

#include "explain/wording/messages.h"
#include "explain/wording/wording.h"
#include "graph_io/read_input.h"
#include "graph_io/write_result.h"

#include <cassert>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace funnels::explain {

namespace {

const char* shell_name(Shell shell) {
  return shell == Shell::posix ? say::shell_posix : say::shell_powershell;
}

// The words of a fix, and where it has commands, the shells they are for:
// the commands follow, each on a line of its own.
std::string fix_lead(const Fix& fix) {
  const std::vector<Command>& commands = fix.commands;
  assert(commands.size() <= 2 && "a fix has a command for each of the two shells at most");
  if (commands.empty())
    return fix.words + ".";
  if (commands.size() == 1)
    return fill(say::fix_command, {fix.words, shell_name(commands[0].shell)});
  return fill(say::fix_commands,
              {fix.words, shell_name(commands[0].shell), shell_name(commands[1].shell)});
}

// Where a command stands under its fix: indented, so that an editor that
// jumps to messages passes it by, and alone, so that a copy of it runs.
constexpr std::size_t text_command_indent = 6;
constexpr std::size_t diagnostic_command_indent = 4;

void write_finding(std::ostream& out, const Finding& finding) {
  out << "  " << place_text(finding.place) << finding.message << ".\n";
  for (const Note& note : finding.notes)
    out << "    " << place_text(note.place) << "note: " << note.message << ".\n";
  if (finding.fix) {
    out << "    fix: " << fix_lead(*finding.fix) << "\n";
    for (const Command& command : finding.fix->commands)
      out << std::string(text_command_indent, ' ') << command.line << "\n";
  }
  if (finding.decide)
    out << "    " << *finding.decide << ".\n";
}

// One line of the report, indented by `indent` spaces.
void put_line(std::ostream& out, const std::string& text, std::size_t indent = 0) {
  out << std::string(indent, ' ') << text << "\n";
}

void write_reading(std::ostream& out, const Report& report) {
  const Reading& reading = report.reading;
  if (reading.name == input_file_name)
    put_line(out, say::reading_input);
  else
    put_line(out, fill(say::reading_other, {shown_name(reading.name)}));
  if (!reading.failure) {
    put_line(out,
             fill(say::read_counts,
                  {std::to_string(reading.trace.node_count.value_or(0)),
                   std::to_string(reading.trace.pair_count.value_or(0)),
                   plural(static_cast<std::size_t>(reading.links_stored), "link", "links")}),
             2);
    return;
  }
  write_finding(out, *reading.failure);
  // A failure without a place is the host's: no byte was read to stop at.
  put_line(out, reading.failure->place ? say::stops_there : say::writes_nothing, 2);
}

void write_warnings(std::ostream& out, const Report& report) {
  if (report.reading.warnings.empty())
    return;
  put_line(out, say::warnings_heading);
  for (const Finding& warning : report.reading.warnings)
    write_finding(out, warning);
}

void write_result(std::ostream& out, const Report& report) {
  const std::optional<ResultFile>& file = report.result_file;
  const std::string name = file ? shown_name(file->name) : std::string(result_file_name);
  if (never_ends(report.reading)) {
    put_line(out, fill(say::result_never, {name, name}));
  } else if (file && cannot_write(*file)) {
    if (report.reading.result)
      put_line(out, fill(say::result_computed_unwritable,
                         {in_quotes(*report.reading.result), unwritable_reason(*file)}));
    else
      put_line(out, fill(say::result_none_unopenable, {name, unwritable_reason(*file)}));
  } else if (report.reading.result) {
    put_line(out, fill(say::result_line, {in_quotes(*report.reading.result), name}));
  } else {
    put_line(out, fill(say::result_none, {name}));
  }
  if (!file)
    return;
  if (file->current)
    put_line(
        out,
        fill(report.reading.result ? say::result_current_line : say::result_current_empty, {name}),
        2);
  else if (file->state.open_error == 0 && file->state.write_error == 0 && !file->state.directory)
    put_line(out, holding(*file) + ".", 2);
}

// One line of verdicts: the nodes that share a reason, and the reason.
struct VerdictLine {
  VerdictKind kind;
  // unreached: the node with no path; cycle: the cycle's text.
  std::string reason;
  std::vector<int> nodes;
};

// The sentence of a verdict line: for one node, or for several.
std::string verdict_sentence(const VerdictLine& verdict) {
  const bool one = verdict.nodes.size() == 1;
  const std::string nodes = node_list(verdict.nodes);
  switch (verdict.kind) {
  case VerdictKind::funnel:
    return fill(one ? say::verdict_funnel : say::verdict_funnels, {nodes});
  case VerdictKind::unreached:
    return fill(one ? say::verdict_unreached : say::verdicts_unreached, {nodes, verdict.reason});
  case VerdictKind::cycle:
    return fill(one ? say::verdict_cycle : say::verdicts_cycle, {nodes, verdict.reason});
  }
  assert(false && "every kind of verdict has a sentence");
  return "";
}

void write_verdicts(std::ostream& out, const Report& report) {
  if (report.reading.failure) {
    put_line(out, say::verdicts_after_failure);
    return;
  }
  if (report.verdicts.empty()) {
    put_line(out, say::verdicts_no_nodes);
    return;
  }
  put_line(out, say::verdicts_heading);
  std::vector<VerdictLine> lines;
  std::map<std::pair<VerdictKind, std::string>, std::size_t> by_reason;
  for (const Verdict& verdict : report.verdicts) {
    std::string reason;
    if (verdict.kind == VerdictKind::unreached)
      reason = std::to_string(verdict.unreached_from);
    else if (verdict.kind == VerdictKind::cycle)
      reason = cycle_text(verdict.cycle);
    const auto [entry, fresh] = by_reason.try_emplace({verdict.kind, reason}, lines.size());
    if (fresh)
      lines.push_back({verdict.kind, reason, {}});
    lines[entry->second].nodes.push_back(verdict.node);
  }
  // The verdicts come node by node, so each line's nodes are in order and
  // the lines are in the order of their first nodes.
  for (const VerdictLine& verdict : lines)
    put_line(out, verdict_sentence(verdict), 2);
}

} // namespace

void write_text(std::ostream& out, const Report& report) {
  write_reading(out, report);
  write_warnings(out, report);
  write_result(out, report);
  write_verdicts(out, report);
}

void write_diagnostic(std::ostream& out, std::string_view file, const std::optional<Place>& place,
                      const char* severity, const std::string& message) {
  out << shown_name(file) << ":";
  if (place)
    out << place->line << ":" << place->column << ":";
  out << " " << severity << ": " << message << "\n";
}

void write_diagnostics(std::ostream& out, const Report& report) {
  const auto finding = [&out](const Finding& found, const char* severity) {
    write_diagnostic(out, found.file, found.place, severity, found.message);
    for (const Note& note : found.notes)
      write_diagnostic(out, found.file, note.place, "note", note.message);
    if (found.fix) {
      const std::string lead = fix_lead(*found.fix);
      // Without commands, the words end the message without a full stop,
      // as every message does.
      write_diagnostic(out, found.file, std::nullopt, "note",
                       "fix: " + (found.fix->commands.empty() ? found.fix->words : lead));
      for (const Command& command : found.fix->commands)
        out << std::string(diagnostic_command_indent, ' ') << command.line << "\n";
    }
    if (found.decide)
      write_diagnostic(out, found.file, std::nullopt, "note", *found.decide);
  };
  if (report.reading.failure)
    finding(*report.reading.failure, "error");
  for (const Finding& warning : report.reading.warnings)
    finding(warning, "warning");
}

std::string findings_legend(const Reading& reading) {
  const std::size_t warnings = reading.warnings_found();
  if (!reading.failure && warnings == 0)
    return "";
  std::string counts = reading.failure ? "1 failure" : "";
  if (warnings > 0)
    counts += (counts.empty() ? "" : " and ") + plural(warnings, "warning", "warnings");
  const Finding& first = reading.failure ? *reading.failure : reading.warnings.front();
  const std::size_t findings = warnings + (reading.failure ? 1 : 0);
  return counts + (findings > 1 ? ", the first: " : ": ") + place_text(first.place) + first.message;
}

} // namespace funnels::explain
