// The certificates' own fields in a node's JSON object.
#include "explain/report/certificate_json.h"

#include <algorithm>
#include <iterator>

namespace funnels::explain {

void add_witness(nlohmann::ordered_json& object, const Verdict& verdict) {
  switch (verdict.kind) {
  case VerdictKind::funnel: {
    // Position w - 1 of the list is node w's entry, the unused entry 0 left
    // out; the node's own entry has no next node: null, where the table
    // holds 0.
    nlohmann::ordered_json next = nlohmann::ordered_json::array();
    std::transform(verdict.next_toward.begin() + 1, verdict.next_toward.end(),
                   std::back_inserter(next), [](int step) {
                     return step == 0 ? nlohmann::ordered_json(nullptr)
                                      : nlohmann::ordered_json(step);
                   });
    object["next_toward"] = std::move(next);
    object["order_without"] = verdict.order_without;
    return;
  }
  case VerdictKind::unreached:
    object["unreached_from"] = verdict.unreached_from;
    object["reach"] = verdict.reach;
    return;
  case VerdictKind::cycle:
    object["cycle"] = verdict.cycle;
    return;
  }
}

} // namespace funnels::explain
