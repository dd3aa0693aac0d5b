// The explanation as one JSON object, for scripts and checks.
#include "explain/certificate_json.h"
#include "explain/report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>

namespace funnels::explain {

namespace {

using json = nlohmann::ordered_json;

json finding_json(const Finding& finding) {
  json object = {{"kind", finding.kind}, {"message", finding.message}};
  if (finding.place) {
    object["line"] = finding.place->line;
    object["column"] = finding.place->column;
    object["offset"] = finding.place->offset;
  } else {
    object["line"] = nullptr;
    object["column"] = nullptr;
    object["offset"] = nullptr;
  }
  return object;
}

json verdict_json(const Verdict& verdict) {
  json object = {{"node", verdict.node}, {"funnel", verdict.kind == VerdictKind::funnel}};
  if (verdict.kind == VerdictKind::unreached)
    object["unreached_from"] = verdict.unreached_from;
  if (verdict.kind == VerdictKind::cycle)
    object["cycle"] = verdict.cycle;
  add_witness(object, verdict);
  return object;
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
      {"node_count", reading.node_count},
      {"pair_count", reading.pair_count},
      {"links_stored", reading.links_stored},
      {"failure", reading.failure ? finding_json(*reading.failure) : json(nullptr)},
      {"warnings", warnings},
      {"result", report.result ? json(*report.result) : json(nullptr)},
      {"funnels", report.funnels},
      {"nodes", nodes},
  };
  // A file name need not be UTF-8; such bytes are replaced rather than
  // ending the output.
  out << object.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

} // namespace funnels::explain
