// The explanation as one JSON object, for scripts and checks.
#include "explain/certificate_json.h"
#include "explain/json_fields.h"
#include "explain/report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <optional>

namespace funnels::explain {

using json = nlohmann::ordered_json;

// Absence is written as three nulls rather than by leaving the keys out, so a script finds the
// same keys with or without a place.
void add_place(json& object, const std::optional<Place>& place) {
  object["line"] = place ? json(place->line) : json(nullptr);
  object["column"] = place ? json(place->column) : json(nullptr);
  object["offset"] = place ? json(place->offset) : json(nullptr);
}

json notes_json(const std::vector<Note>& notes) {
  // Starts as an array because a default json is null: without notes the result is [], not null.
  json entries = json::array();
  for (const Note& note : notes) {
    json entry;
    // The ordered json keeps insertion order, so the place's keys come out ahead of the message.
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
  // Only an empty optional becomes null; a held zero or empty string stays a value. Both branches
  // are json because the conditional needs one common type.
  return value ? json(*value) : json(nullptr);
}

// Serves the failure and each warning alike, so both have the same shape.
json finding_json(const Finding& finding) {
  json object = {{"kind", finding.kind}, {"file", finding.file}, {"message", finding.message}};
  add_place(object, finding.place);
  object["notes"] = notes_json(finding.notes);
  object["fix"] = or_null(finding.fix);
  return object;
}

json result_file_json(const std::optional<ResultFile>& file) {
  if (!file)
    return nullptr;
  // An empty regular file gives holds "" and size 0. One longer than the limit, or unreadable,
  // gives holds null beside its size, and a directory gives null for both.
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
  // The braces become an object because every element is a pair that starts with a string.
  const json object = {
      {"file", reading.name},
      {"node_count", or_null(reading.node_count)},
      {"pair_count", or_null(reading.pair_count)},
      {"links_stored", reading.links_stored},
      {"failure", reading.failure ? finding_json(*reading.failure) : json(nullptr)},
      {"warnings", warnings},
      {"result_file", result_file_json(report.result_file)},
      {"result", or_null(report.result)},
      {"funnels", report.funnels},
      {"nodes", nodes},
  };
  // A file name, or the bytes a result file holds, need not be UTF-8: each
  // byte that is not part of a valid UTF-8 sequence comes out as U+FFFD.
  out << object.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

} // namespace funnels::explain
