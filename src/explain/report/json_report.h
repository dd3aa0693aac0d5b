// The report as one JSON object, for scripts and checks.
#pragma once

#include "explain/report/report.h"

#include <ostream>

namespace funnels::explain {

void write_json(std::ostream& out, const Report& report);

} // namespace funnels::explain
