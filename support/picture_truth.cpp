// A picture's arrows read back from its DOT and held against the file's links.
//
// The DOT is read as the explain tool writes it: a statement a line, a shape
// as `  ID [attributes];` or `  ID;`, an arrow as `  TAIL -> HEAD
// [attributes];`, a label as label="..." with DOT's \n for a line break.
#include "picture_truth.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace funnels::support {

namespace {

// Shapes of one node each that link alike are one box from this many on.
constexpr std::size_t least_alike = 5;

// The value of attribute `name` in a statement's attributes, or "".
std::string attribute(const std::string& attributes, const std::string& name) {
  const std::regex pattern("(^|[ \\[,])" + name + "=(\"((\\\\.|[^\"\\\\])*)\"|[^,\\]]*)");
  std::smatch match;
  if (!std::regex_search(attributes, match, pattern))
    return "";
  return match[3].matched ? match[3].str() : match[2].str();
}

// The nodes a label names: numbers and ranges "a-b" between commas, spaces
// and DOT's line breaks; none when it names something else.
std::vector<int> named_nodes(const std::string& label) {
  std::vector<int> nodes;
  const std::string text = std::regex_replace(label, std::regex("\\\\n"), " ");
  const std::regex item("^ *(\\d+)(-(\\d+))?,?");
  std::smatch match;
  for (std::string rest = text; !rest.empty(); rest = match.suffix()) {
    if (std::all_of(rest.begin(), rest.end(), [](char ch) { return ch == ' '; }))
      break;
    if (!std::regex_search(rest, match, item))
      return {};
    const int first = std::stoi(match[1]);
    const int last = match[3].matched ? std::stoi(match[3]) : first;
    for (int node = first; node <= last; ++node)
      nodes.push_back(node);
  }
  return nodes;
}

} // namespace

std::vector<std::string> picture_untruths(std::string_view dot, int node_count,
                                          const std::vector<Link>& links, bool whole) {
  std::map<Link, int> times; // each distinct link of nodes 1 to N, and how often it is given
  for (const Link& link : links) {
    if (link.first >= 1 && link.first <= node_count && link.second >= 1 &&
        link.second <= node_count)
      ++times[link];
  }
  std::vector<std::string> untruths;
  std::map<std::string, std::vector<int>> shapes;
  struct Arrow {
    std::string tail;
    std::string head;
    std::string label;
  };
  std::vector<Arrow> arrows;
  const std::regex arrow_line("  (\\w+) -> (\\w+)( \\[(.*)\\])?;");
  const std::regex shape_line("  (\\w+)( \\[(.*)\\])?;");
  std::istringstream lines{std::string(dot)};
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, match, arrow_line)) {
      const std::string attributes = match[4];
      if (attribute(attributes, "style") == "invis")
        continue; // it only holds shapes in place
      // A loop's end meets the arrows that come round to its shape's side,
      // and two heads there read as one arrow given twice; a line without a
      // head between two shapes has no direction.
      const bool loop = match[1] == match[2];
      if (const bool headless = attribute(attributes, "arrowhead") == "none"; headless != loop)
        untruths.push_back(match[1].str() + " -> " + match[2].str() +
                           (loop ? ": a loop drawn with a head" : ": a line without a head"));
      Arrow arrow{match[1], match[2], attribute(attributes, "label")};
      if (attribute(attributes, "dir") == "back")
        std::swap(arrow.tail, arrow.head);
      arrows.push_back(std::move(arrow));
    } else if (std::regex_match(line, match, shape_line) && match[1] != "graph" &&
               match[1] != "node" && match[1] != "edge") {
      const std::string label = attribute(match[3], "label");
      shapes[match[1]] = named_nodes(label.empty() ? match[1].str() : label);
    }
  }
  std::set<Link> drawn;
  std::map<std::string, std::pair<std::set<std::string>, std::set<std::string>>> ends;
  for (const Arrow& arrow : arrows) {
    const std::string name = arrow.tail + " -> " + arrow.head;
    if (!shapes.contains(arrow.tail) || !shapes.contains(arrow.head)) {
      untruths.push_back(name + ": an arrow between shapes the picture does not have");
      continue;
    }
    ends[arrow.tail].second.insert(arrow.head);
    ends[arrow.head].first.insert(arrow.tail);
    int between = 0;
    for (const int from : shapes[arrow.tail]) {
      for (const int to : shapes[arrow.head]) {
        if (!times.contains({from, to}))
          continue;
        ++between;
        drawn.insert({from, to});
      }
    }
    if (between == 0) {
      untruths.push_back(name + ": no link of the file");
      continue;
    }
    if (whole) {
      const int given = shapes[arrow.tail].size() == 1 && shapes[arrow.head].size() == 1
                            ? times[{shapes[arrow.tail][0], shapes[arrow.head][0]}]
                            : 0;
      if (given == 0)
        untruths.push_back(name + ": an arrow of the whole graph not between two nodes");
      else if (!arrow.label.empty() && arrow.label != "x" + std::to_string(given))
        untruths.push_back(name + ": labelled " + arrow.label + ", the file gives it " +
                           std::to_string(given) + " times");
      continue;
    }
    const std::string count = arrow.label.empty() ? "1" : arrow.label;
    if (count != std::to_string(between)) {
      std::string untruth = name;
      for (const std::string& part :
           {std::string(": labelled "), count, std::string(", for "), std::to_string(between)})
        untruth += part;
      untruths.push_back(untruth + " distinct links");
    }
    if (arrow.label == "1")
      untruths.push_back(name + ": a count of 1");
  }
  if (whole) {
    for (const auto& [link, given] : times) {
      if (!drawn.contains(link))
        untruths.push_back(std::to_string(link.first) + " -> " + std::to_string(link.second) +
                           ": a link of the file without an arrow");
    }
    if (arrows.size() != times.size())
      untruths.push_back(std::to_string(arrows.size()) + " arrows for " +
                         std::to_string(times.size()) + " distinct links");
    return untruths;
  }
  // Shapes of one node that link alike, by their arrows in and out.
  std::map<std::pair<std::set<std::string>, std::set<std::string>>, std::size_t> alike;
  for (const auto& [name, nodes] : shapes) {
    if (nodes.size() == 1 && ends.contains(name))
      ++alike[ends[name]];
  }
  for (const auto& [arrows_of, count] : alike) {
    if (count >= least_alike)
      untruths.push_back(std::to_string(count) +
                         " shapes of one node with the same arrows, not one box");
  }
  return untruths;
}

} // namespace funnels::support
