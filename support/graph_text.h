// Graphs as the text of an input file, and whole files read and written.
#pragma once

#include "link.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funnels::support {

// The text of lines, each ended with CR LF.
std::string dos_lines(std::initializer_list<std::string_view> lines);

// An input file in the usual layout: N, M, then one link "a b" a line.
std::string graph_text(int node_count, const std::vector<Link>& links);

// Writes the bytes to the file, replacing it. Throws std::runtime_error.
void write_file(const std::filesystem::path& path, std::string_view bytes);

// The bytes of a file, or nothing when it cannot be opened.
std::optional<std::string> read_file(const std::filesystem::path& path);

// The bytes of the result file for these funnel nodes, in ascending order.
std::string result_line(const std::vector<int>& funnel_nodes);

} // namespace funnels::support
