// The report in words for people, and its messages in the form compilers
// use.
#include "explain/text_report.h"

#include "explain/messages.h"
#include "explain/wording.h"
#include "graph_io/read_input.h"
#include "graph_io/write_result.h"

#include <map>
#include <string>
#include <vector>

namespace funnels::explain {

namespace {

// The full stops are added here, so a finding's message, notes, fix and decision come without one,
// and write_diagnostics can print the same words bare.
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
    // A count that the reading did not get prints as 0, so a text that gave no M shows M = 0.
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
  const std::string name = file ? shown_name(file->name) : std::string(result_file_name);
  out << "Result: ";
  // Writability is asked first, so that a line which is computed but cannot be stored is not
  // reported as written.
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
  // A file that does not match yet has its contents told only when no open or write error is
  // recorded and it is no directory.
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
  // The failure is tested before the empty list, so that a reading that failed is not reported as
  // a graph without nodes.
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
  // Maps a reason's text to its index in lines. An index stays right when push_back moves the
  // elements; a pointer would not.
  std::map<std::string, std::size_t> by_reason;
  for (const Verdict& verdict : report.verdicts) {
    // Stays empty for a funnel node, so that the funnels share one key. The other reasons end in a
    // space, since "it" or "them" follows once the size of the group is known.
    std::string reason;
    if (verdict.kind == VerdictKind::unreached)
      reason = "node " + std::to_string(verdict.unreached_from) + " has no path to ";
    else if (verdict.kind == VerdictKind::cycle)
      reason = "the cycle " + cycle_text(verdict.cycle) + " avoids ";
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

void write_text(std::ostream& out, const Report& report) {
  write_reading(out, report);
  write_warnings(out, report);
  write_result(out, report);
  write_verdicts(out, report);
}

// The failure goes before the warnings, and a report with neither writes nothing. The computed
// result and the verdicts are left to write_text.
void write_diagnostics(std::ostream& out, const Report& report) {
  const auto line = [&out](const std::string& file, const std::optional<Place>& place,
                           const char* severity, const std::string& message) {
    out << shown_name(file) << ":";
    if (place)
      out << place->line << ":" << place->column << ":";
    out << " " << severity << ": " << message << "\n";
  };
  // Only the head line carries the severity; what belongs to it follows as notes. A fix or a
  // decision has no place of its own, so its line is FILE: note: ...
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
  if (!reading.failure && warnings == 0)
    return "";
  // A failure with two warnings gives "1 failure and 2 warnings, the first: "; one warning alone
  // gives "1 warning: ".
  std::string counts = reading.failure ? "1 failure" : "";
  if (warnings > 0)
    counts += (counts.empty() ? "" : " and ") + plural(warnings, "warning", "warnings");
  // The return above rules out a reading with neither, so front() has an element whenever there is
  // no failure.
  const Finding& first = reading.failure ? *reading.failure : reading.warnings.front();
  const std::size_t findings = warnings + (reading.failure ? 1 : 0);
  return counts + (findings > 1 ? ", the first: " : ": ") + place_text(first.place) + first.message;
}

} // namespace funnels::explain
