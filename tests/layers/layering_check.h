// The layering check of a source tree: the order of the code folders, the orders their CMake files declare
// inside them, the cycles between modules, the libraries' link lines and their undefined symbols. Each check
// returns its faults as lines naming the file and line (or the library) and what is wrong, in path order.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layering {

// Each code folder with its place; folders on one place are siblings and do not include each other.
const std::map<std::string, int> &folderPlaces();

// The order a code folder declares inside itself in its CMakeLists.txt, in a comment paragraph
// "# Order inside <folder>/: a <- b, c <- d." (left to right; ',' between siblings). Each element is a
// subfolder or a module (its path inside the folder, without extension); a file belongs to the longest
// element its module's path starts with. Empty where the folder declares none.
std::vector<std::vector<std::string>> innerOrder(const std::filesystem::path &root, const std::string &folder);

// Every include of every form ("x/y.h", <x/y.h>, "../x/y.h", "y.h" beside the file) that reaches a folder not
// to the left of the file's own, a folder outside the order (tests/, bench/), or, inside a folder with an
// order, a part not to the left of the file's part; and every file of such a folder in no part of its order,
// and every part that names nothing.
std::vector<std::string> includeFaults(const std::filesystem::path &root);

// A set of modules of one code folder that include each other, directly or through others. A module is a
// .cpp with its .h (and its x_internal.h); `modules` are their paths inside the folder, sorted; `path` shows
// one round of includes through the first of them, file and line of each.
struct Cycle {
  std::string folder;
  std::vector<std::string> modules;
  std::string path;
  std::string key() const;  // "folder: module module ..."
};
std::vector<Cycle> moduleCycles(const std::filesystem::path &root);

// The libraries the CMake files of the code folders make, each with the folder (or subfolder, "ada/library")
// whose code it holds, and the libraries each links ("CMakeLists.txt:line" of each link).
struct Library {
  std::string folder;
  bool program = false;  // an executable, not a library
  std::vector<std::pair<std::string, std::string>> links;  // linked name, where
};
std::map<std::string, Library> libraries(const std::filesystem::path &root);

// Every link from a library to one of ours that is not to its left.
std::vector<std::string> linkFaults(const std::filesystem::path &root);

// A library's external symbols, as nm lists them.
struct Symbols {
  std::set<std::string> defined, undefined;
};
Symbols parseNm(const std::string &listing);
// nm's listing of a static or shared library (empty with `error` set where nm fails).
Symbols readSymbols(const std::string &file, std::string &error);

// Every undefined symbol of a library that only libraries not to its left define.
std::vector<std::string> symbolFaults(const std::filesystem::path &root,
                                      const std::map<std::string, Symbols> &symbolsByLibrary);

std::string listed(const std::vector<std::string> &faults);

}  // namespace layering
