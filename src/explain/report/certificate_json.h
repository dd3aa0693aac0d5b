// The certificates' own fields in a node's JSON object.
#pragma once

#include "explain/verdicts/certificates.h"

#include <nlohmann/json.hpp>

namespace funnels::explain {

// Adds the certificate of the verdict: "next_toward" and "order_without" for
// a funnel node, "unreached_from" and "reach" for a node that some node does
// not reach, "cycle" for a node that a cycle avoids.
void add_witness(nlohmann::ordered_json& object, const Verdict& verdict);

} // namespace funnels::explain
