// The explanation as one JSON object, for scripts and checks.
#include "explain/report/json_report.h"
#include "explain/report/certificate_json.h"
#include "explain/report/json_fields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <optional>

namespace funnels::explain {

using json = nlohmann::ordered_json;

void add_place(json& object, const std::optional<Place>& place) {
  object["line"] = place ? json(place->line) : json(nullptr);
  object["column"] = place ? json(place->column) : json(nullptr);
  object["offset"] = place ? json(place->offset) : json(nullptr);
}

json notes_json(const std::vector<Note>& notes) {
  json entries = json::array();
  for (const Note& note : notes) {
    json entry;
    add_place(entry, note.place);
    entry["message"] = note.message;
    entries.push_back(std::move(entry));
  }
  return entries;
}

json verdict_json(const Verdict& verdict) {
  json object = {{"node", verdict.node}, {"funnel", verdict.kind == VerdictKind::funnel}};
  add_witness(object, verdict);
  return object;
}

namespace {

template <typename T> json or_null(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

json fix_json(const std::optional<Fix>& fix) {
  if (!fix)
    return nullptr;
  json edits = json::array();
  std::transform(
      fix->edits.begin(), fix->edits.end(), std::back_inserter(edits), [](const Edit& edit) {
        return json{
            {"offset", edit.offset}, {"length", edit.length}, {"replacement", edit.replacement}};
      });
  json commands = json::array();
  std::transform(fix->commands.begin(), fix->commands.end(), std::back_inserter(commands),
                 [](const Command& command) {
                   return json{{"shell", command.shell == Shell::posix ? "sh" : "powershell"},
                               {"line", command.line}};
                 });
  return {{"words", fix->words}, {"edits", std::move(edits)}, {"commands", std::move(commands)}};
}

json finding_json(const Finding& finding) {
  json object = {
      {"kind", info(finding.kind).name}, {"file", finding.file}, {"message", finding.message}};
  add_place(object, finding.place);
  object["notes"] = notes_json(finding.notes);
  object["fix"] = fix_json(finding.fix);
  object["decide"] = or_null(finding.decide);
  return object;
}

const char* why_name(Why why) {
  switch (why) {
  case Why::rest_of_line:
    return "rest_of_line";
  case Why::after_ctrl_z:
    return "after_ctrl_z";
  case Why::after_links:
    return "after_links";
  case Why::after_failure:
    return "after_failure";
  }
  return "";
}

// How many warnings of each kind there are, told or not, in the order of
// the first of each kind.
json warning_counts(const Reading& reading) {
  json object = json::object();
  for (const Finding& warning : reading.warnings) {
    const char* name = info(warning.kind).name;
    if (!object.contains(name))
      object[name] = reading.untold[static_cast<std::size_t>(warning.kind)];
    object[name] = object[name].get<std::size_t>() + 1;
  }
  return object;
}

// Every stretch the reader reads past, with its place.
json skipped_json(const Reading& reading) {
  json stretches = json::array();
  for (const Skipped& each : reading.trace.skipped) {
    const Place place = reading.lines.place_of(each.from);
    json object = {{"offset", each.from},
                   {"length", each.to - each.from},
                   {"line", place.line},
                   {"column", place.column},
                   {"why", why_name(each.why)}};
    if (each.why == Why::rest_of_line)
      object["after"] = step_name(each.step);
    stretches.push_back(std::move(object));
  }
  return stretches;
}

const char* member_name(Member member) {
  switch (member) {
  case Member::value:
    return "value";
  case Member::from:
    return "from";
  case Member::to:
    return "to";
  }
  return "";
}

// Every token the reader takes, with its place and what it takes it as.
json taken_json(const Reading& reading) {
  json tokens = json::array();
  for (const Taken& each : reading.trace.taken) {
    const Place place = reading.lines.place_of(each.token.start);
    tokens.push_back({{"offset", each.token.start},
                      {"length", each.token.length},
                      {"line", place.line},
                      {"column", place.column},
                      {"step", step_name(each.step)},
                      {"member", member_name(each.member)},
                      {"value", each.value}});
  }
  return tokens;
}

json result_file_json(const std::optional<ResultFile>& file) {
  if (!file)
    return nullptr;
  return {
      {"name", file->name},
      {"writable", file->state.writable},
      {"holds", or_null(file->state.bytes)},
      {"size", file->state.regular ? json(file->state.size) : json(nullptr)},
      {"current", file->current},
  };
}

} // namespace

void write_json(std::ostream& out, const Report& report) {
  const Reading& reading = report.reading;
  json warnings = json::array();
  std::transform(reading.warnings.begin(), reading.warnings.end(), std::back_inserter(warnings),
                 finding_json);
  json nodes = json::array();
  std::transform(report.verdicts.begin(), report.verdicts.end(), std::back_inserter(nodes),
                 verdict_json);
  const json object = {
      {"file", reading.name},
      {"node_count", or_null(reading.trace.node_count)},
      {"pair_count", or_null(reading.trace.pair_count)},
      {"links_stored", reading.links_stored},
      {"failure", reading.failure ? finding_json(*reading.failure) : json(nullptr)},
      {"warnings", warnings},
      {"warning_counts", warning_counts(reading)},
      {"skipped", skipped_json(reading)},
      {"taken", taken_json(reading)},
      {"result_file", result_file_json(report.result_file)},
      {"result", or_null(report.reading.result)},
      {"funnels", report.reading.funnels},
      {"nodes", nodes},
  };
  // A file name, or the bytes a result file holds, need not be UTF-8: each
  // byte that is not part of a valid UTF-8 sequence comes out as U+FFFD.
  out << object.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

} // namespace funnels::explain
