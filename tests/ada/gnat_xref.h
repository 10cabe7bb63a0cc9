// gcc's own view of Ada code, for comparing an analysis with it: the .ali files that
// "gcc -c -gnatc" writes (units with their with lines, the files they depend on, and the
// cross-reference entities with their declarations and references), read into one corpus.
//
//   GnatXref x;
//   x.add(readFile("calc.ali"));
//   const GnatEntity *add = x.find("calc.ads", 8, "Add");   // its body, end and call references
//
// gnatCheck runs gcc on each file in a folder of its own, one process per file, as a build does.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct GnatRef {
  std::string file;  // the base name of the file it lies in
  int line = 0, column = 0;
  char type = 0;     // b body, e/t end of spec/body, l end label, s call, R dispatching call, w with, r, m ...
  int instance = 0;  // the line of the instantiation it lies in, 0 outside one
  bool operator<(const GnatRef &o) const;
  bool operator==(const GnatRef &o) const = default;
};

struct GnatEntity {
  std::string file;  // where it is declared (base name)
  int line = 0, column = 0;
  char type = 0;        // U procedure, V function, u/v generic subprograms, K/k packages, T/t tasks ...
  bool library = false;  // '*': declared at library level
  std::string name;      // as spelt in the declaration
  int renamesLine = 0, renamesColumn = 0;  // the renamed name's position in the same file, 0 for none
  std::set<GnatRef> refs;
  bool isSubprogram() const;  // procedures and functions, generic and abstract ones included
};

struct GnatUnit {
  std::string name;   // the dotted name in lower case
  bool body = false;  // %b
  std::string file;   // its source's base name
  std::set<std::string> attributes;  // PK, SU, GE ...
  std::vector<std::string> withs;    // the names of its W lines, in order
};

class GnatXref {
 public:
  // Reads one .ali text into the corpus; false when it is not one.
  bool add(const std::string &aliText);
  const std::vector<GnatUnit> &units() const { return units_; }
  // Every entity of the corpus once, keyed by where it is declared.
  const std::map<std::string, GnatEntity> &entities() const { return entities_; }
  const GnatEntity *find(const std::string &file, int line, const std::string &name) const;  // name in any case
  const GnatEntity *at(const std::string &file, int line, int column) const;                 // declared there
  // The unit name (lower case, without %s/%b) a D line gives for a source file; "" when none.
  std::string unitOfFile(const std::string &file) const;
  // The corpus's entity declared where e is, made from e when it is new (each .ali repeats the
  // entities of the files it depends on that it refers to).
  GnatEntity &declare(const GnatEntity &e);

 private:
  std::vector<GnatUnit> units_;
  std::map<std::string, GnatEntity> entities_;
  std::map<std::string, std::string> fileUnits_;
};

// The key of a declaration position: "file:line:column".
std::string gnatKey(const std::string &file, int line, int column);

// gcc -c -gnatc <flags> on every file, each its own process in the folder (its .ali files land there);
// the files gcc refused. True when a gcc that compiles Ada was found at all.
bool gnatAvailable();
std::vector<std::string> gnatCheck(const std::vector<std::string> &files, const std::string &folder,
                                   const std::vector<std::string> &flags);
bool gnatIsSubunit(const std::string &path);  // the file's unit is a subunit ("separate (...)")
// The files gcc is to compile of a project's: each body (compiled with its spec), each spec without a
// body, no subunit (compiled with its parent body).
std::vector<std::string> gnatCompiledFiles(const std::vector<std::string> &files);
// Every .ali text of a folder read into one corpus.
GnatXref gnatReadFolder(const std::string &folder);
