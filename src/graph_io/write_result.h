// Writes the funnel set to the result file.
#pragma once

namespace funnels {

inline constexpr const char* result_file_name = "TRAVIK.KI";

// Writes one line: every funnel node in ascending order, each followed by a
// space, or "0" when there is none; then CR LF.
void write_result();

} // namespace funnels
