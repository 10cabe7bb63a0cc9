// The layering check. It reads the tree as text, as the compiler and CMake would find it: every include line
// resolved the way the compiler resolves it (beside the file first for a quoted name, then from the tree's
// root), the link lines of every CMake file below the code folders, and the symbols nm lists for the built
// libraries; nothing it reads is trusted to follow the project's own habits.
#include "tests/layers/layering_check.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>

namespace layering {

namespace fs = std::filesystem;

namespace {

// Folders outside the order: never included by code.
const std::vector<std::string> kOutside = {"tests", "bench"};

// The extension is compared with its dot and in its exact letter case; files with other extensions
// are not checked.
bool isSource(const fs::path &file) {
  static const std::vector<std::string> extensions = {".h", ".hpp", ".cpp", ".cc", ".c", ".inc", ".y"};
  return std::find(extensions.begin(), extensions.end(), file.extension().string()) != extensions.end();
}

// A path without a slash is returned whole, as find gives npos: "base/mem.h" and "base" both give
// "base".
std::string firstPart(const std::string &path) { return path.substr(0, path.find('/')); }
// "ada/library/x.h" gives "library/x.h". A bare folder name gives an empty text, which no element
// of an inner order matches.
std::string restPart(const std::string &path) {
  const size_t slash = path.find('/');
  return slash == std::string::npos ? "" : path.substr(slash + 1);
}

// The folders outside the order count as well, so that an include from tests or bench is noticed
// and reported instead of passing for a system header.
bool isFolder(const std::string &name) {
  return folderPlaces().count(name) || std::find(kOutside.begin(), kOutside.end(), name) != kOutside.end();
}

// A module's name: its file's path without extension, an x_internal.h counted with x.
std::string moduleOf(const std::string &path) {
  // Only the last extension is dropped, so gui/tree.h, gui/tree.cpp and gui/tree_internal.h all
  // give "gui/tree" and count as one module.
  std::string stem = fs::path(path).replace_extension().string();
  static const std::string internal = "_internal";
  // The length is compared first because the subtraction is unsigned: for a shorter stem it would
  // wrap and compare would throw.
  if (stem.size() > internal.size() && stem.compare(stem.size() - internal.size(), internal.size(), internal) == 0)
    stem.resize(stem.size() - internal.size());
  return stem;
}

// The source files of one code folder, relative to the root, in path order.
std::vector<std::string> sourcesOf(const fs::path &root, const std::string &folder) {
  std::vector<std::string> files;
  // A folder of the order need not exist in the tree; the iterator below would throw for a missing
  // one.
  if (!fs::is_directory(root / folder)) return files;
  for (const auto &entry : fs::recursive_directory_iterator(root / folder))
    if (entry.is_regular_file() && isSource(entry.path())) files.push_back(fs::relative(entry.path(), root).string());
  // The directory iterator has no fixed order. Sorting keeps the reports the same from run to run,
  // and also which include moduleCycles names for an edge.
  std::sort(files.begin(), files.end());
  return files;
}

struct Include {
  int line;
  std::string written;  // as written, with its delimiters
  std::string target;   // resolved, relative to the root
};

// The includes of one file that name a file of the tree (or of a folder of the order, found or not).
std::vector<Include> includesOf(const fs::path &root, const std::string &file) {
  // Blanks are allowed around the '#', and nothing else may stand before it, so a line commented
  // out with // does not count. Group 1 is the delimiter, group 2 the name.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::vector<Include> found;
  std::ifstream in(root / file);
  std::string line;
  const fs::path dir = fs::path(file).parent_path();
  for (int number = 1; std::getline(in, line); number++) {
    if (line.find("include") == std::string::npos) continue;  // the regular expression is slow
    std::smatch match;
    if (!std::regex_search(line, match, include)) continue;
    const bool quoted = match[1] == "\"";
    const std::string name = match[2];
    std::string target;
    // The order follows the compiler's search. An explicit ./ or ../ is resolved from the file's
    // folder without looking whether it exists: "../base/mem.h" in gui/x.cpp gives base/mem.h. A
    // name beside the file comes next, then one from the root, where the first part alone is
    // enough, so an include of a missing file is still judged.
    if (quoted && (name.rfind("./", 0) == 0 || name.rfind("../", 0) == 0))
      target = (dir / name).lexically_normal().string();
    else if (quoted && fs::is_regular_file(root / dir / name))
      target = (dir / name).lexically_normal().string();
    else if (isFolder(firstPart(name)) || fs::is_regular_file(root / name))
      target = fs::path(name).lexically_normal().string();
    if (target.empty() || target.rfind("..", 0) == 0) continue;  // a system header, or outside the tree
    found.push_back({number, quoted ? "\"" + name + "\"" : "<" + name + ">", target});
  }
  return found;
}

std::string where(const std::string &file, int line) { return file + ":" + std::to_string(line); }

// The element of an order a module (its path inside the folder) belongs to, with its place; -1 if none.
std::pair<int, std::string> innerPlace(const std::vector<std::vector<std::string>> &order, const std::string &module) {
  // The longest matching element wins: with "library" and "library/io" in the order, the module
  // "library/io/x" belongs to the second. The slash added to the element keeps "tree" from
  // claiming "tree_view".
  std::pair<int, std::string> best{-1, ""};
  for (size_t layer = 0; layer < order.size(); layer++)
    for (const std::string &element : order[layer])
      if ((module == element || module.rfind(element + "/", 0) == 0) && element.size() >= best.second.size())
        best = {static_cast<int>(layer), element};
  return best;
}

// A file that cannot be opened gives an empty text, hence no commands and no error.
std::string readFile(const fs::path &file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One command of a CMake file: its name, arguments and line.
struct Command {
  std::string name;
  std::vector<std::string> arguments;
  int line;
};

// Only the five commands that make or link a target are picked out; variables and conditions are
// not evaluated, so a command inside an if() counts whatever its condition.
std::vector<Command> cmakeCommands(const fs::path &file) {
  std::string text = readFile(file);
  // Comments out, line ends kept for the line numbers (quotes around a '#' are not looked for: the
  // commands read here carry none).
  for (size_t at = 0; (at = text.find('#', at)) != std::string::npos;) {
    // The line end itself stays, since the line numbers are counted from the line ends in front of
    // a command. The last line may have none, and then everything to the end goes.
    const size_t end = text.find('\n', at);
    text.erase(at, end == std::string::npos ? std::string::npos : end - at);
  }
  // An underscore is a word character, so \b keeps add_library from being found inside
  // q_add_library or another longer name.
  static const std::regex command(R"(\b(q_add_library|add_library|target_link_libraries|q_add_program|add_executable)\s*\()");
  std::vector<Command> commands;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), command); it != std::sregex_iterator(); ++it) {
    const size_t open = it->position(0) + it->length(0);
    const size_t close = text.find(')', open);
    if (close == std::string::npos) break;
    Command found{(*it)[1], {}, static_cast<int>(std::count(text.begin(), text.begin() + it->position(0), '\n')) + 1};
    // Arguments are split at blanks and line ends alike, so a command may run over several lines.
    std::istringstream words(text.substr(open, close - open));
    for (std::string word; words >> word;) found.arguments.push_back(word);
    // Commands without arguments are dropped; libraries reads arguments[0] without asking.
    if (!found.arguments.empty()) commands.push_back(found);
  }
  return commands;
}

// A library's place: its top folder's, then its place in that folder's order.
struct Place {
  std::string top;
  // The layer's number counted from 0, or -1 if the folder has no order or the library is in no
  // part of it.
  int inner;
  std::string part;  // "ada/library", or the top folder
};

// With "library" in the first layer of ada, the folder "ada/library" gives top "ada", inner 0 and
// part "ada/library". The folder "ada" alone has no rest to look up and gives inner -1 and part
// "ada".
Place placeOf(const fs::path &root, const std::string &folder) {
  const std::string top = firstPart(folder);
  const auto [inner, element] = innerPlace(innerOrder(root, top), restPart(folder));
  return {top, inner, inner < 0 ? top : top + "/" + element};
}

// Why `to` is not to the left of `from`, or empty where it is (or where both share a folder without order).
std::string notToTheLeft(const Place &from, const Place &to) {
  // Different top folders are compared by their places, and equal places fail too: ada and
  // analyse_c both have 3, so neither may use the other. Both tops must be in folderPlaces, as at
  // throws for others.
  if (from.top != to.top) {
    if (folderPlaces().at(to.top) < folderPlaces().at(from.top)) return "";
    return to.top + " is not to the left of " + from.top;
  }
  // Inside one folder a use is accepted within the same part, towards an earlier layer, or where
  // one side has no place. Two different parts of the same layer may not use each other.
  if (from.inner < 0 || to.inner < 0 || from.part == to.part || to.inner < from.inner) return "";
  return to.part + " is not to the left of " + from.part;
}

std::string demangled(const std::string &symbol) {
  // nm can append a version after an '@', which the demangler would not accept as part of the
  // name.
  const std::string plain = symbol.substr(0, symbol.find('@'));
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter. A plain C name is
  // not a mangled one; it gives a non-zero status and is returned as it is.
  std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(plain.c_str(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && text ? text.get() : plain;
}

}  // namespace

// Code may use folders with a smaller number only; folders sharing a number are siblings that may
// not use each other. Loops over this map run by name and not by place, so nothing may count on
// meeting the lower folders first.
const std::map<std::string, int> &folderPlaces() {
  static const std::map<std::string, int> places = {
      {"base", 0},    {"qdb", 1},     {"project", 2}, {"analyse_c", 3}, {"ada", 3},      {"browse", 4},
      {"qgraph", 4},  {"publish", 5}, {"qperl", 6},   {"gui", 6},       {"programs", 7},
  };
  return places;
}

// The order is read from a comment in the folder's CMakeLists.txt. "# Order inside ada/: library
// <- tree, store <- main." gives three layers: library, then tree and store side by side, then
// main. Without a file or such a comment the result is empty, and the folder has no inner order.
std::vector<std::vector<std::string>> innerOrder(const fs::path &root, const std::string &folder) {
  std::vector<std::vector<std::string>> order;
  std::ifstream in(root / folder / "CMakeLists.txt");
  const std::string opening = "Order inside " + folder + "/:";
  std::string line, text;
  bool inOrder = false;
  while (std::getline(in, line)) {
    const size_t hash = line.find_first_not_of(" \t");
    const bool comment = hash != std::string::npos && line[hash] == '#';
    // Once the order has begun, the first line that is not a comment ends it, even without a full
    // stop.
    if (inOrder && !comment) break;
    if (!comment) continue;
    const size_t at = line.find(opening);
    if (!inOrder && at == std::string::npos) continue;
    // The first line counts from behind the opening words, later ones from behind their '#'. The
    // blank put in front keeps words of two lines apart, and also means text is not empty when
    // back() is called below.
    text += " " + (inOrder ? line.substr(hash + 1) : line.substr(at + opening.size()));
    inOrder = true;
    if (text.find(". ") != std::string::npos || text.back() == '.') break;
  }
  // Whatever follows the first sentence is cut off. A dot inside a name does not end the sentence,
  // as no blank follows it.
  text = text.substr(0, text.find(". "));
  if (!text.empty() && text.back() == '.') text.pop_back();
  std::stringstream layers(text);
  for (std::string layer; std::getline(layers, layer, '<');) {
    // Splitting at '<' leaves the '-' of each arrow at the start of the next layer. Only that one
    // is removed, so a hyphen inside a name stays.
    if (!layer.empty() && layer[0] == '-') layer.erase(0, 1);
    std::vector<std::string> elements;
    std::stringstream siblings(layer);
    for (std::string element; std::getline(siblings, element, ',');) {
      std::stringstream word(element);
      // Reading one word trims the blanks and drops anything after the name; an element of blanks
      // only is left out.
      if (word >> element) elements.push_back(element);
    }
    if (!elements.empty()) order.push_back(elements);
  }
  return order;
}

// Three things are checked for each folder: that every element of its inner order exists, that
// every source file has a place in that order if there is one, and that every include goes to the
// left.
std::vector<std::string> includeFaults(const fs::path &root) {
  std::vector<std::string> faults;
  for (const auto &[folder, place] : folderPlaces()) {
    const auto order = innerOrder(root, folder);
    const std::vector<std::string> files = sourcesOf(root, folder);
    for (const auto &layer : order)
      for (const std::string &element : layer)
        if (!fs::exists(root / folder / element) &&
            std::none_of(files.begin(), files.end(), [&](const std::string &file) {
              // An element may be a module instead of a subfolder. It then has no path of its own
              // on disk, since its files carry extensions, so it is sought among the module names.
              return moduleOf(file) == folder + "/" + element;
            }))
          faults.push_back(folder + "/CMakeLists.txt: the order inside " + folder + "/ names " + element +
                           ", which is neither a subfolder nor a module");
    for (const std::string &file : files) {
      // The file is placed by its module, so x_internal.h has the same place as x.h.
      const auto own = innerPlace(order, restPart(moduleOf(file)));
      if (!order.empty() && own.first < 0)
        faults.push_back(file + ": in no part of the order inside " + folder + "/ (" + folder + "/CMakeLists.txt)");
      for (const Include &include : includesOf(root, file)) {
        const std::string target = firstPart(include.target);
        std::string why;
        // This comes first because tests and bench have no place in folderPlaces, and the next
        // branch would let them pass.
        if (std::find(kOutside.begin(), kOutside.end(), target) != kOutside.end()) {
          why = "code never includes " + target + "/";
        } else if (target != folder) {
          // The count guards at, which throws for a folder without a place. Equality is a fault as
          // well: a file in ada (3) may not include one from analyse_c (3).
          if (folderPlaces().count(target) && folderPlaces().at(target) >= place)
            why = target + " is not to the left of " + folder;
        } else if (own.first >= 0) {
          // With own at layer 1 in "tree", a target at layer 1 in "store" is a fault, while one in
          // "tree" itself is not. A target without a place has -1 and passes here; its own file is
          // reported above.
          const auto other = innerPlace(order, restPart(moduleOf(include.target)));
          if (other.first >= own.first && other.second != own.second)
            why = folder + "/" + other.second + " is not to the left of " + folder + "/" + own.second;
        }
        if (!why.empty()) faults.push_back(where(file, include.line) + ": includes " + include.written + ", " + why);
      }
    }
  }
  return faults;
}

// The modules are listed in sorted order, so a cycle has the same key wherever the search entered
// it.
std::string Cycle::key() const {
  std::string text = folder + ":";
  for (const std::string &module : modules) text += " " + module;
  return text;
}

// Headers and sources of a module are one node, so a cycle can also run through source files,
// which the compiler would accept. Each strongly connected part gives one Cycle, with a shortest
// round as its example, however many rounds it contains.
std::vector<Cycle> moduleCycles(const fs::path &root) {
  std::vector<Cycle> cycles;
  for (const auto &[folder, place] : folderPlaces()) {
    // The include graph between the folder's modules, with the first include that makes each edge.
    std::map<std::string, std::map<std::string, std::string>> edges;
    for (const std::string &file : sourcesOf(root, folder)) {
      const std::string module = moduleOf(file);
      // This makes an entry even for a module that includes nothing, so it is a node of the graph
      // too.
      edges[module];
      for (const Include &include : includesOf(root, file)) {
        const std::string target = moduleOf(include.target);
        // A module including its own header is no edge. Of several includes between the same two
        // modules the first is kept, to be quoted in the report.
        if (firstPart(target) == folder && target != module && !edges[module].count(target))
          edges[module][target] = where(file, include.line) + " includes " + include.written;
      }
    }
    // Its strongly connected parts (Tarjan).
    std::map<std::string, int> index, low;
    // The stack holds the modules not yet given to a part. index numbers the modules as they are
    // met, and low is the smallest number known to be reachable among those on the stack.
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int next = 0;
    std::function<void(const std::string &)> visit = [&](const std::string &module) {
      index[module] = low[module] = next++;
      stack.push_back(module);
      onStack.insert(module);
      // A target known only from an include gets its empty row here, while loops over edges are
      // still running; inserting into a std::map leaves their iterators valid.
      for (const auto &[target, how] : edges[module]) {
        if (!index.count(target)) {
          visit(target);
          low[module] = std::min(low[module], low[target]);
        } else if (onStack.count(target)) {
          // Only targets still on the stack count. One that has left it belongs to a finished part
          // and cannot lead back to this module.
          low[module] = std::min(low[module], index[target]);
        }
      }
      // A smaller low means the part reaches back to an earlier module; the members stay on the
      // stack until that one collects them.
      if (low[module] != index[module]) return;
      std::set<std::string> part;
      // member starts empty and so differs from module; the loop ends once module itself has been
      // taken off and put into the part.
      for (std::string member; member != module;) {
        member = stack.back();
        stack.pop_back();
        onStack.erase(member);
        part.insert(member);
      }
      // A single module is no cycle, since includes of itself were left out of the graph.
      if (part.size() < 2) return;
      Cycle cycle{folder, {}, ""};
      for (const std::string &member : part) cycle.modules.push_back(restPart(member));
      // The shortest round through the first module, inside the part.
      const std::string first = *part.begin();
      std::map<std::string, std::string> cameFrom;
      // A breadth-first search that ends when it comes back to first, which is not in cameFrom at
      // the start. With a to b, b to c, c to a and also a to c, it finds a, c, a and not the
      // longer way through b.
      std::vector<std::string> queue = {first};
      for (size_t at = 0; at < queue.size() && !cameFrom.count(first); at++)
        for (const auto &[target, how] : edges[queue[at]])
          if (part.count(target) && !cameFrom.count(target)) {
            cameFrom[target] = queue[at];
            queue.push_back(target);
          }
      std::vector<std::string> round;
      // The way is followed backwards from first until first comes round again; round.empty() lets
      // the loop start there. In a strongly connected part there is always such a way back, so
      // every lookup in cameFrom finds an entry.
      for (std::string at = first; round.empty() || at != first; at = cameFrom[at])
        round.push_back(edges[cameFrom[at]][at]);
      std::reverse(round.begin(), round.end());
      for (const std::string &step : round) cycle.path += (cycle.path.empty() ? "" : "; ") + step;
      cycles.push_back(cycle);
    };
    for (const auto &entry : edges)
      if (!index.count(entry.first)) visit(entry.first);
  }
  std::sort(cycles.begin(), cycles.end(), [](const Cycle &a, const Cycle &b) { return a.key() < b.key(); });
  return cycles;
}

// Targets are collected by name over all code folders. The target_link_libraries commands are set
// aside and added at the end, because they may be read before the command that makes their target.
std::map<std::string, Library> libraries(const fs::path &root) {
  std::map<std::string, Library> found;
  std::vector<std::pair<std::string, Command>> links;
  for (const auto &[folder, place] : folderPlaces()) {
    if (!fs::is_directory(root / folder)) continue;
    std::vector<fs::path> files;
    for (const auto &entry : fs::recursive_directory_iterator(root / folder))
      if (entry.is_regular_file() && entry.path().filename() == "CMakeLists.txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path &file : files) {
      const std::string cmake = fs::relative(file, root).string();
      const std::string dir = fs::relative(file.parent_path(), root).string();
      for (const Command &command : cmakeCommands(file)) {
        const std::string &name = command.arguments[0];
        // A name built from a variable cannot be resolved by reading the text, so the whole
        // command is passed over.
        if (name.find('$') != std::string::npos) continue;
        if (command.name == "q_add_library") {
          // The second argument names the library's folder; without one it is the folder of the
          // CMake file itself.
          found[name].folder = command.arguments.size() > 1 ? command.arguments[1] : dir;
          // Every further word is stored as a link. Words that name no target, such as PUBLIC, do
          // no harm, since linkFaults skips whatever is not in the map.
          for (size_t at = 2; at < command.arguments.size(); at++)
            found[name].links.push_back({command.arguments[at], where(cmake, command.line)});
        } else if (command.name == "target_link_libraries") {
          links.push_back({cmake, command});
        } else {  // add_library, add_executable, q_add_program
          found[name].folder = dir;
          found[name].program = command.name != "add_library";
          // Only q_add_program lists its libraries in the command itself, behind LIBS; the other
          // targets get theirs from target_link_libraries.
          const auto libs = std::find(command.arguments.begin(), command.arguments.end(), "LIBS");
          if (command.name == "q_add_program" && libs != command.arguments.end())
            for (auto at = std::next(libs); at != command.arguments.end(); ++at)
              found[name].links.push_back({*at, where(cmake, command.line)});
        }
      }
    }
  }
  // A target that no command read here makes gets an entry with an empty folder, by which
  // linkFaults and symbolFaults recognise it.
  for (const auto &[cmake, command] : links)
    for (size_t at = 1; at < command.arguments.size(); at++)
      found[command.arguments[0]].links.push_back({command.arguments[at], where(cmake, command.line)});
  return found;
}

// Programs are judged like libraries, by the folder they are made in. Each fault starts with the
// file and line of the linking command, so the final sort groups them by CMake file.
std::vector<std::string> linkFaults(const fs::path &root) {
  std::vector<std::string> faults;
  const auto all = libraries(root);
  for (const auto &[name, library] : all) {
    if (library.folder.empty()) continue;  // links of a target made elsewhere
    for (const auto &[linked, at] : library.links) {
      const auto other = all.find(linked);
      if (other == all.end() || other->second.folder.empty() || linked == name) continue;  // not one of ours
      const std::string why = notToTheLeft(placeOf(root, library.folder), placeOf(root, other->second.folder));
      if (!why.empty()) faults.push_back(at + ": " + name + " links " + linked + ", " + why);
    }
  }
  std::sort(faults.begin(), faults.end());
  return faults;
}

// Expects the portable format of nm, where each line starts with the name and a one-letter type.
Symbols parseNm(const std::string &listing) {
  Symbols symbols;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name, type;
    if (!(words >> name >> type) || type.size() != 1) continue;  // an archive member's heading
    // The lower-case w and v are weak symbols without a definition. The upper-case ones are
    // definitions, as for inline functions and templates, and go to defined below.
    if (type == "U" || type == "w" || type == "v")
      symbols.undefined.insert(name);
    else if (type != "N" && type != "n" && type != "a")
      symbols.defined.insert(name);
  }
  for (const std::string &name : symbols.defined) symbols.undefined.erase(name);  // one member uses another's
  return symbols;
}

// On failure error is set and the result is empty. A library without symbols gives the same
// result, so callers have to look at error.
Symbols readSymbols(const std::string &file, std::string &error) {
  // For a shared library the dynamic table is read, which is still there after stripping; archives
  // have only the ordinary one. Searching the whole name also finds forms such as libx.so.1.
  const bool shared = file.find(".so") != std::string::npos;
  // The error output is joined to the listing, so that nm's own message can be quoted when it
  // fails.
  const std::string command = std::string("nm ") + (shared ? "-D" : "-g") + " -P '" + file + "' 2>&1";
  FILE *pipe = popen(command.c_str(), "r");
  if (!pipe) {
    error = "cannot run nm";
    return {};
  }
  std::string listing;
  char buffer[65536];
  // The output is read to its end before pclose, as nm could otherwise block on a full pipe or
  // fail on a closed one.
  for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) listing.append(buffer, read);
  const int status = pclose(pipe);
  if (status != 0) {
    error = command + ": " + listing.substr(0, 200);
    return {};
  }
  return parseNm(listing);
}

// Finds uses that need no include or link line to show, such as a function declared by hand: each
// undefined symbol is looked up among the definitions of the other libraries given.
std::vector<std::string> symbolFaults(const fs::path &root, const std::map<std::string, Symbols> &symbolsByLibrary) {
  std::vector<std::string> faults;
  const auto all = libraries(root);
  auto placeOfLibrary = [&](const std::string &name) -> std::optional<Place> {
    const auto found = all.find(name);
    if (found == all.end() || found->second.folder.empty()) return std::nullopt;
    return placeOf(root, found->second.folder);
  };
  for (const auto &[name, symbols] : symbolsByLibrary) {
    const auto own = placeOfLibrary(name);
    if (!own) {
      faults.push_back(name + ": no CMake file of a code folder makes this library");
      continue;
    }
    for (const std::string &symbol : symbols.undefined) {
      std::vector<std::string> definers;
      bool fromTheLeft = false;
      for (const auto &[other, otherSymbols] : symbolsByLibrary) {
        if (other == name || !otherSymbols.defined.count(symbol)) continue;
        const auto place = placeOfLibrary(other);
        // One permitted definer is enough. Inline functions and templates are defined in many
        // libraries at once, and a definition further right is then no sign of a wrong use.
        if (place && notToTheLeft(*own, *place).empty()) fromTheLeft = true;
        definers.push_back(other);
      }
      if (definers.empty() || fromTheLeft) continue;  // a system library's, or one to the left
      std::string names;
      for (const std::string &definer : definers) names += (names.empty() ? "" : ", ") + definer;
      faults.push_back(name + ": undefined symbol " + demangled(symbol) + " is defined only by " + names + ", " +
                       notToTheLeft(*own, *placeOfLibrary(definers[0])));
    }
  }
  return faults;
}

// One fault a line, and an empty text if there are none.
std::string listed(const std::vector<std::string> &faults) {
  std::string text;
  for (const std::string &fault : faults) text += fault + "\n";
  return text;
}

}  // namespace layering
