// The sample project's bodies, compiled once for every test that uses it.
#include "tests/publish/sample_project.h"

#include <filesystem>
#include <fstream>

#include "qdb/kinds/metric.h"

// Writes a small C project to disk together with a hand-made database that describes it, and a
// smaller Ada one. The source texts in this table are the single origin for the C sample: write()
// stores them as files, then records entities, references and metrics whose lines and columns are
// found by searching the same texts. Names such as "a&b", "operator<" and the folder "it's &
// <odd>" hold characters that HTML must escape. Changing a text moves the positions by itself, but
// the first match of a searched name must stay the intended one.
const SampleSource kSampleSources[5] = {
    {"inc/x.h",
     "#define LIMIT 10\n"
     "enum colour { red };\n"
     "template <> class vector<int> { };\n"
     "bool operator<(vector<int> left, vector<int> right);\n"
     "extern int a&b;\n"},
    {"src/a.c",
     "#include \"x.h\"\n"
     "int a&b = LIMIT;\n"
     "/* Compares two vectors by size. */\n"
     "bool operator<(vector<int> left, vector<int> right) {\n"
     "  int count = red;\n"
     "  a&b = count;\n"
     "  return missing(left);\n"
     "}\n"},
    {"src/B.c", "int b_main() {\n  return operator<(0, 0);\n}\n"},
    {"lib/x.c", "#include \"x.h\"\nint lib_value = LIMIT;\n"},
    {"src/it's & <odd>/q.c", "#include \"x.h\"\nint q = red;\n"},
};

// Brackets one file's records: the body runs between opening and ending the file, and the metrics
// are written while it is still open. The current path is set first because define() searches that
// file's text for positions.
template <typename Body>
void SampleProject::writeSmallFile(const char *path, Body body) {
  current_ = path;
  QdbWEntity *file = db_.file(path, "c code file");
  body(file);
  fileMetrics(file, path);
  db_.endFile();
}

void SampleProject::write() {
  // The files go to disk before the database is begun. Binary mode keeps each newline a single
  // byte, so the stored files match the texts that positions are computed from.
  for (const SampleSource &source : kSampleSources) {
    std::string path = db_.path(source.path);
    makeParents(path);
    std::ofstream(path, std::ios::binary) << source.text;
  }
  db_.begin();
  writeHeader();
  writeA();
  writeSmallFile("src/B.c", [&](QdbWEntity *file) {
    QdbWEntity *main = define(file, "b_main", "c function", "b_main");
    // The function is defined in src/a.c, so this call makes a reference across files. It is named
    // by the same name and kind as there.
    refAt(main, entity("operator<", "c function"), "c call", at("src/B.c", "operator<"));
  });
  writeSmallFile("lib/x.c", [&](QdbWEntity *file) {
    include(file, "lib/x.c");
    QdbWEntity *value = define(file, "lib_value", "c object global", "lib_value");
    refAt(value, entity("LIMIT", "c macro"), "c use", at("lib/x.c", "LIMIT"));
  });
  writeSmallFile("src/it's & <odd>/q.c", [&](QdbWEntity *file) {
    include(file, "src/it's & <odd>/q.c");
    QdbWEntity *q = define(file, "q", "c object global", "q");
    refAt(q, entity("red", "c enumerator"), "c use", at("src/it's & <odd>/q.c", "red"));
  });
  db_.end();
}

// Finds the first occurrence of the name as plain text, with lines and columns counted from 1. In
// inc/x.h "red" follows the 14 characters of "enum colour { " on the second line, which gives {2,
// 15}. An unknown path or name is reported as a test failure and yields {1, 1}, so the caller can
// go on.
std::pair<int, int> SampleProject::position(const std::string &path, const std::string &name) {
  for (const SampleSource &source : kSampleSources) {
    if (path != source.path) continue;
    std::string text = source.text;
    size_t at = text.find(name);
    if (at == std::string::npos) break;
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < at; i++)
      if (text[i] == '\n') line++, lineStart = i + 1;
    return {line, int(at - lineStart) + 1};
  }
  ADD_FAILURE() << "no " << name << " in " << path;
  return {1, 1};
}

void SampleProject::makeParents(const std::string &path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
}

SampleProject::Where SampleProject::at(const std::string &path, const std::string &name) {
  auto [line, column] = position(path, name);
  return {line, column};
}

QdbWEntity *SampleProject::entity(const char *name, const char *kind, QdbWEntity *parent) {
  return db_.entity(name, kind, parent);
}

void SampleProject::refAt(QdbWEntity *from, QdbWEntity *to, const char *kind, Where where) {
  db_.ref(from, to, kind, where.line, where.column);
}

// Records the definition as a reference from the file, at the place where textName first occurs in
// the current file. Parameters and locals do not go through here, since their defining reference
// starts at the function.
QdbWEntity *SampleProject::define(QdbWEntity *file, const char *name, const char *kind, const char *textName) {
  QdbWEntity *e = entity(name, kind);
  refAt(file, e, "c define", at(current_, textName));
  return e;
}

void SampleProject::include(QdbWEntity *file, const std::string &path) {
  // Each including file names the header with the same full path, so the include references are
  // all about one header. The position is that of the name between the quotes.
  QdbWEntity *header = db_.entity("x.h", "c header file", nullptr, db_.path("inc/x.h").c_str());
  refAt(file, header, "c include", at(path, "x.h"));
}

void SampleProject::metric(QdbWEntity *e, const char *name, int value) {
  QdbMetric *m = qdbMetricLookup(name);
  // An unknown metric name fails the test and leaves only this function, before the null pointer
  // would be used.
  ASSERT_NE(m, nullptr) << name;
  qdbWriteMetric(e, m, value);
}

void SampleProject::fileMetrics(QdbWEntity *file, const std::string &path) {
  std::string text;
  for (const SampleSource &source : kSampleSources)
    if (path == source.path) text = source.text;
  int lines = 0;
  // Each source line ends in a newline, so counting newlines counts lines. For src/a.c that gives
  // 8 lines, of which 7 are code and 1 is the comment.
  for (char c : text) lines += c == '\n';
  metric(file, "CountLine", lines);
  metric(file, "CountLineCode", lines - (path == "src/a.c" ? 1 : 0));
  metric(file, "CountLineComment", path == "src/a.c" ? 1 : 0);
  metric(file, "CountLineBlank", 0);
  metric(file, "CountLineCodeDecl", 1);  // a count the table of contents hides
  metric(file, "CountStmtDecl", 1);
}

// The header defines the macro, the enumerator and the class, but only declares the function and
// the object, whose definitions are recorded for src/a.c.
void SampleProject::writeHeader() {
  current_ = "inc/x.h";
  QdbWEntity *file = db_.file("inc/x.h", "c header file");
  define(file, "LIMIT", "c macro", "LIMIT");
  define(file, "red", "c enumerator", "red");
  define(file, "vector<int>", "c class type", "vector<int>");
  refAt(file, entity("operator<", "c function"), "c declare", at("inc/x.h", "operator<"));
  refAt(file, entity("a&b", "c object global"), "c declare", at("inc/x.h", "a&b"));
  fileMetrics(file, "inc/x.h");
  db_.endFile();
}

void SampleProject::writeA() {
  current_ = "src/a.c";
  // Comment association is on for this file alone, the one with a comment above a function. It is
  // switched on before the file is opened and off after it has ended, so the files written later
  // are not affected.
  qdbWriteCommentAssociation(1);
  QdbWEntity *file = db_.file("src/a.c", "c code file");
  include(file, "src/a.c");
  QdbWEntity *object = define(file, "a&b", "c object global", "a&b");
  refAt(object, entity("LIMIT", "c macro"), "c use", at("src/a.c", "LIMIT"));
  QdbWEntity *compare = define(file, "operator<", "c function", "operator<");
  // Parameter and local have the function as parent, which ties these common names to it.
  QdbWEntity *left = entity("left", "c parameter", compare);
  refAt(compare, left, "c define", at("src/a.c", "left"));
  QdbWEntity *count = entity("count", "c object local", compare);
  refAt(compare, count, "c define", at("src/a.c", "count"));
  refAt(compare, entity("red", "c enumerator"), "c use", at("src/a.c", "red"));
  refAt(compare, object, "c set", at("src/a.c", "a&b = count"));
  // The sample has no definition of this name, so the call leads to an entity of an unresolved
  // kind.
  refAt(compare, entity("missing", "c unresolved function"), "c call", at("src/a.c", "missing"));
  metric(compare, "CountLine", 5);
  metric(compare, "CountLineCode", 5);
  fileMetrics(file, "src/a.c");
  db_.endFile();
  qdbWriteCommentAssociation(0);
}

// Unlike the C sample, the positions here are written by hand, so they must be corrected whenever
// the texts change. The package name in the specification, for example, follows the 8 characters
// of "package " and is at column 9. The references also run the other way, from the entity to the
// file or parent that declares it.
void writeAdaSample(DbFixture &db) {
  std::filesystem::create_directories(db.path("src"));
  std::ofstream(db.path("src/p.ads"), std::ios::binary)
      << "package P is\n   procedure Q (X : Integer);  -- it's <q>\nend P;\n";
  std::ofstream(db.path("src/p.adb"), std::ios::binary)
      << "package body P is\n   procedure Q (X : Integer) is\n   begin\n      null;\n   end Q;\nend P;\n";
  db.begin();
  QdbWEntity *spec = db.file("src/p.ads", "ada file");
  QdbWEntity *p = db.entity("P", "ada package");
  db.ref(p, spec, "ada declarein spec file", 1, 9);
  // Q gets the package as parent and "P.Q" as its long name, and its reference points at the
  // package and not at the file.
  QdbWEntity *q = db.entity("Q", "ada procedure", p, "P.Q");
  db.ref(q, p, "ada declarein spec", 2, 14);
  db.endFile();
  QdbWEntity *body = db.file("src/p.adb", "ada file");
  // The body names the package with the same name and kind as the specification, so that both
  // files are tied to P. The procedure's body is not recorded.
  QdbWEntity *pb = db.entity("P", "ada package");
  db.ref(pb, body, "ada declarein body file", 1, 14);
  db.endFile();
  db.end();
}
