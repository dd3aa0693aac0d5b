// What must hold of the explain tool's reading for every input, checked
// apart from the tool's own code by the tests and the fuzz target: every
// byte of a token is accounted for once, and every fix mends the file.
#pragma once

#include "explain/reading/finding.h"
#include "explain/reading/read_trace.h"
#include "explain/reading/reading.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funnels::support {

// Each byte above 32 of the text lies in exactly one of the tokens taken and
// the stretches skipped, and each of those starts and ends at such a byte;
// otherwise what is wrong, with its offset.
std::optional<std::string> unaccounted_byte(std::string_view text, const explain::ReadTrace& trace);

// The text with the fix's edits made, each checked to stand after the one
// before it and within the text; none when they do not.
std::optional<std::string> mended(std::string_view text, const explain::Fix& fix);

// The fix gives a file that the program's reader reads without a failure,
// and that keeps every number of the text (a whole token) that no edit
// touches, taken as N, M or a link member; otherwise what is wrong. Reads
// the mended bytes as TRAVIK.BE in the current directory, so the program's
// state is changed.
std::optional<std::string> broken_fix(std::string_view text, const explain::Fix& fix);

// Every fix the reading offers, the failure's first.
std::vector<explain::Fix> fixes_of(const explain::Reading& reading);

} // namespace funnels::support
