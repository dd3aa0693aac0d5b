// Graphs as the text of an input file, and whole files read and written.
#include "graph_text.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace funnels::support {

std::string dos_lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string graph_text(int node_count, const std::vector<Link>& links) {
  // M is the number of links given, repeats included: 3 nodes and the link (1, 2) give "3", "1"
  // and "1 2".
  std::string text = std::to_string(node_count) + "\r\n" + std::to_string(links.size()) + "\r\n";
  for (const auto& [from, to] : links)
    text += std::to_string(from) + " " + std::to_string(to) + "\r\n";
  return text;
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  // Binary mode keeps each CR LF as given, where text mode on Windows would write CR CR LF.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the test, since closing flushes the buffer and a failure there would go
  // unnoticed in the destructor.
  out.close();
  if (!out)
    throw std::runtime_error("cannot write " + path.string());
}

std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  // An empty file gives an empty string, not nullopt.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string result_line(const std::vector<int>& funnel_nodes) {
  if (funnel_nodes.empty())
    return "0\r\n";
  std::string line;
  // The last node keeps its space too: 2 and 5 give "2 5 " before the CR LF.
  for (const int node : funnel_nodes)
    line += std::to_string(node) + " ";
  return line + "\r\n";
}

} // namespace funnels::support
