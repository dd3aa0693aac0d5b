// One node's certificate in words, for a person to check by hand.
#pragma once

#include "explain/report/report.h"

#include <ostream>

namespace funnels::explain {

// Writes the verdict on `node` (1 to N) and its whole certificate, link by
// link; or that there is no verdict, after a failed reading.
void write_certificate(std::ostream& out, const Report& report, int node);

} // namespace funnels::explain
