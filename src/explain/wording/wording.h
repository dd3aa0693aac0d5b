// The words of the explain tool's messages: counts with their nouns, lists,
// bytes and names as messages show them, shell words, and sentences filled
// in from one pattern, so that a sentence a user saw stands whole on one
// line of the source.
#pragma once

#include "explain/wording/places.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funnels::explain {

// The pattern with each "{}" replaced by the next of `parts`, in order:
// fill("M = {} announced here", {"3"}). Asserts that the counts agree.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> parts);

// A count and its noun: "1 link", "3 links".
std::string plural(std::uint64_t count, const char* one, const char* many);

// "3", "3 and 4", "3, 4 and 5".
std::string word_list(const std::vector<std::string>& words);

// Numbers as a message lists them: "the number 3", "the numbers 3 and 4",
// and beyond a few, their count: "12 numbers".
std::string the_numbers(const std::vector<std::string>& numbers);

// The bytes as C escapes them: printable ASCII as it is, \r, \n, \t, \\, \"
// and \xHH for the rest.
std::string escaped(std::string_view bytes);

// The bytes escaped and in double quotes, as messages show a token or a
// line: "3x", "1 2 3 \r\n".
std::string in_quotes(std::string_view bytes);

// A file name as messages show it: as it is when it holds no control byte,
// so that a Windows path reads with its backslashes as typed; otherwise with
// control bytes and backslashes escaped as above, so that no name can break
// a message's line and the escapes read one way. The bytes from 128 up stay
// as they are, so that a UTF-8 name reads as it is spelt.
std::string shown_name(std::string_view name);

// A shell word that stands for `text` as it is, on one line: in single
// quotes, or, when it holds a control byte, in the $'...' quotes of bash,
// which read the C escapes of shown_name().
std::string shell_quoted(std::string_view text);

// Whether PowerShell can name the file: a Windows file name holds no
// control byte, so one that does is a POSIX host's alone.
bool powershell_names(std::string_view name);

// A word of PowerShell that stands for `text` as it is: in single quotes,
// each quote doubled. A Windows file name holds no control byte.
std::string powershell_quoted(std::string_view text);

// "line L, column C: " before a message about a byte of the file; empty
// without a place.
std::string place_text(const std::optional<Place>& place);

// Node numbers as a short list, runs written as ranges: "1-3, 5".
std::string node_list(const std::vector<int>& nodes);

// A cycle as its nodes with arrows between them: "1 -> 3 -> 1".
std::string cycle_text(const std::vector<int>& cycle);

} // namespace funnels::explain
