// A generated C project for the publisher's benchmarks (metrics pages, site,
// reports), written without a C analyser: the sources on disk in a temporary
// folder and the matching database through the writer, the way the analyser
// writes one. Seeded, so every run builds the same project.
//
// The default shape: 650 code files and 50 headers of about 430 lines each
// (some 300,000 lines); 8,000 functions with 16,000 parameters and 20,000
// locals, 4,000 globals, 2,000 macros and 1,500 types; every name in the text
// has its reference (include, define, declare, call, use, set) at the name's
// line and column, about 200,000 in all; metrics of every file and function,
// a few functions with none; a comment before each function.
//
//   GeneratedProject project;   // generated here; the database is left open
//   ... project.root, project.database, project.files ...
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "programs/start.h"
#include "project/c_settings.h"
#include "qdb/index/db.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/writer.h"

struct ProjectShape {
  int codeFiles = 650, headers = 50;
  int functions = 8000, parameters = 2, locals = 20000;
  int globals = 4000, macros = 2000, types = 1500;
  int fillerLines = 22;   // per function, without references: the text's bulk
  int zeroEvery = 97;     // every so many functions get no metrics
  uint32_t seed = 20261217;
};

class GeneratedProject {
 public:
  explicit GeneratedProject(const ProjectShape &shape = ProjectShape()) : shape_(shape), random_(shape.seed) {
    qorvexStart(nullptr);
    root = (std::filesystem::temp_directory_path() / "qorvex-project-XXXXXX").string();
    if (!mkdtemp(root.data())) std::abort();
    database = root + "/project.qdb";
    for (int h = 0; h < shape_.headers; h++) files.push_back(root + "/include/h" + std::to_string(h) + ".h");
    for (int c = 0; c < shape_.codeFiles; c++) files.push_back(root + "/src/m" + std::to_string(c) + ".c");
    std::filesystem::create_directories(root + "/include");
    std::filesystem::create_directories(root + "/src");
    qdbDbClose();
    if (qdbDbCreate(database.c_str(), 4) || qdbDbOpen(database.c_str())) std::abort();
    std::vector<const char *> names;
    for (const std::string &file : files) names.push_back(file.c_str());
    cProjSetSources(names.data(), int(names.size()));
    if (qdbDbUpdateBegin()) std::abort();
    qdbWriteCommentAssociation(1);
    for (int h = 0; h < shape_.headers; h++) writeHeader(h);
    for (int c = 0; c < shape_.codeFiles; c++) writeCode(c);
    qdbWriteCommentAssociation(0);
    qdbDbUpdateEnd();
  }
  ~GeneratedProject() {
    qdbDbClose();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  GeneratedProject(const GeneratedProject &) = delete;
  GeneratedProject &operator=(const GeneratedProject &) = delete;

  // Code file c written again, its picks drawn from another seed: an update of one changed file, as
  // the analyser makes it (the file record replaced, its entities indexed anew).
  void rewriteCode(int c, uint32_t seed) {
    random_.seed(seed);
    if (qdbDbUpdateBegin()) std::abort();
    writeCode(c);
    qdbDbUpdateEnd();
  }

  std::string root, database;
  std::vector<std::string> files;  // headers first, then code files
  long lines = 0, references = 0;  // written: text lines, references (without inverses)

 private:
  // C kinds by id.
  static constexpr int32_t kCodeFile = 260, kHeaderFile = 267, kMacro = 269, kGlobal = 273, kLocal = 275,
                           kParameter = 277, kFunction = 263, kTypedef = 324;
  static constexpr int32_t kCall = 519, kDeclare = 527, kDefine = 533, kInclude = 559, kSet = 575, kUse = 585;

  // The text of one file and its current line, with the references placed at their names.
  struct Text {
    std::string text;
    int line = 0;
    std::string current;
    void begin() { current.clear(); }
    int column() const { return int(current.size()) + 1; }  // where the next piece goes
    void add(const std::string &piece) { current += piece; }
    void end() {
      text += current;
      text += '\n';
      line++;
    }
    void whole(const std::string &piece) {
      begin();
      add(piece);
      end();
    }
  };

  uint32_t pick(int count) { return count > 0 ? uint32_t(random_() % uint32_t(count)) : 0; }
  void ref(QdbWEntity *from, QdbWEntity *to, int32_t kind, int line, int column) {
    qdbWriteReference(from, to, kind, line, column, nullptr, 0);
    references++;
  }
  static std::string name(const char *prefix, int n) { return prefix + std::to_string(n); }
  // A piece of the line that names an entity: its reference from `from` at the name's place.
  void named(Text &t, const std::string &text, QdbWEntity *from, QdbWEntity *to, int32_t kind) {
    ref(from, to, kind, t.line + 1, t.column());
    t.add(text);
  }
  QdbWEntity *entity(const std::string &text, int32_t kind, QdbWEntity *parent = nullptr) {
    return qdbWriteEntity(text.c_str(), nullptr, nullptr, kind == kFunction ? "int" : nullptr, kind, parent);
  }
  static void metric(QdbWEntity *e, const char *metricName, int value) {
    qdbWriteMetric(e, qdbMetricLookup(metricName), value);
  }
  void finish(QdbWEntity *file, const std::string &path, Text &t, int comments, int blanks) {
    std::ofstream(path, std::ios::binary) << t.text;
    metric(file, "CountLine", t.line);
    metric(file, "CountLineBlank", blanks);
    metric(file, "CountLineComment", comments);
    metric(file, "CountLineCode", t.line - blanks - comments);
    lines += t.line;
    qdbWriteFileEnd();
  }
  // Items [first, last) of n spread over parts: part p's share.
  static int share(int n, int parts, int p) { return int(int64_t(n) * p / parts); }

  void writeHeader(int h) {
    const std::string &path = files[size_t(h)];
    QdbWEntity *file = qdbWriteFileBegin(path.c_str(), nullptr, kHeaderFile, 4);
    Text t;
    int comments = 0, blanks = 0;
    t.whole("/* Generated header " + std::to_string(h) + ". */");
    comments++;
    for (int m = share(shape_.macros, shape_.headers, h); m < share(shape_.macros, shape_.headers, h + 1); m++) {
      t.begin();
      t.add("#define ");
      named(t, name("MAC_", m), file, entity(name("MAC_", m), kMacro), kDefine);
      t.add(" " + std::to_string(m % 64));
      t.end();
    }
    t.whole("");
    blanks++;
    for (int y = share(shape_.types, shape_.headers, h); y < share(shape_.types, shape_.headers, h + 1); y++) {
      t.begin();
      t.add("typedef int ");
      named(t, name("T_", y), file, entity(name("T_", y), kTypedef), kDefine);
      t.add(";");
      t.end();
    }
    // The declarations of the globals that the code files define, and text to the files' usual length.
    for (int g = share(shape_.globals, shape_.headers, h); g < share(shape_.globals, shape_.headers, h + 1); g++) {
      t.begin();
      t.add("extern int ");
      named(t, name("g_", g), file, entity(name("g_", g), kGlobal), kDeclare);
      t.add(";");
      t.end();
    }
    while (t.line < 430) {
      t.whole(t.line % 3 ? "" : "/* reserved */");
      (t.line % 3 == 1 ? comments : blanks)++;
    }
    finish(file, path, t, comments, blanks);
  }

  void writeCode(int c) {
    const std::string &path = files[size_t(shape_.headers + c)];
    QdbWEntity *file = qdbWriteFileBegin(path.c_str(), nullptr, kCodeFile, 4);
    Text t;
    int comments = 0, blanks = 0;
    for (int i = 0; i < 3; i++) {
      int h = int(pick(shape_.headers));
      std::string header = name("h", h) + ".h";
      t.begin();
      t.add("#include \"");
      named(t, header, file, qdbWriteEntity(header.c_str(), files[size_t(h)].c_str(), nullptr, nullptr, kHeaderFile,
                                            nullptr),
            kInclude);
      t.add("\"");
      t.end();
    }
    t.whole("");
    blanks++;
    const int firstGlobal = share(shape_.globals, shape_.codeFiles, c);
    const int lastGlobal = share(shape_.globals, shape_.codeFiles, c + 1);
    for (int g = firstGlobal; g < lastGlobal; g++) {
      t.begin();
      t.add("int ");
      named(t, name("g_", g), file, entity(name("g_", g), kGlobal), kDefine);
      t.add(" = " + std::to_string(g % 100) + ";");
      t.end();
    }
    const int firstFunction = share(shape_.functions, shape_.codeFiles, c);
    const int lastFunction = share(shape_.functions, shape_.codeFiles, c + 1);
    for (int f = firstFunction; f < lastFunction; f++) writeFunction(t, file, f, comments, blanks);
    finish(file, path, t, comments, blanks);
  }

  void writeFunction(Text &t, QdbWEntity *file, int f, int &comments, int &blanks) {
    t.whole("");
    blanks++;
    t.whole("/* Step " + std::to_string(f) + ": folds its two inputs into the running totals. */");
    comments++;
    const int start = t.line + 1;
    QdbWEntity *function = entity(name("fn_", f), kFunction);
    t.begin();
    t.add("int ");
    named(t, name("fn_", f), file, function, kDefine);
    t.add("(");
    std::vector<QdbWEntity *> parameters, locals;
    for (int p = 0; p < shape_.parameters; p++) {
      if (p) t.add(", ");
      t.add("int ");
      std::string text = name("p", p);
      parameters.push_back(entity(text, kParameter, function));
      named(t, text, function, parameters.back(), kDefine);
    }
    t.add(")");
    t.end();
    t.whole("{");
    // Locals: the shape's total spread over the functions.
    const int localCount = share(shape_.locals, shape_.functions, f + 1) - share(shape_.locals, shape_.functions, f);
    for (int l = 0; l < localCount; l++) {
      std::string text = name("l", l);
      locals.push_back(entity(text, kLocal, function));
      t.begin();
      t.add("  int ");
      named(t, text, function, locals.back(), kDefine);
      t.add(" = ");
      named(t, "p" + std::to_string(l % shape_.parameters), function, parameters[size_t(l) % parameters.size()],
            kUse);
      t.add(";");
      t.end();
    }
    QdbWEntity *target = locals.empty() ? parameters[0] : locals[0];
    const std::string targetName = locals.empty() ? "p0" : "l0";
    // A call with a macro argument, a global set from a cast, a use of a global.
    int callee = int(pick(shape_.functions)), macro = int(pick(shape_.macros)), type = int(pick(shape_.types)),
        global = int(pick(shape_.globals));
    t.begin();
    t.add("  ");
    named(t, targetName, function, target, kSet);
    t.add(" = ");
    named(t, name("fn_", callee), function, entity(name("fn_", callee), kFunction), kCall);
    t.add("(");
    named(t, name("MAC_", macro), function, entity(name("MAC_", macro), kMacro), kUse);
    t.add(", ");
    named(t, "p1", function, parameters.back(), kUse);
    t.add(");");
    t.end();
    // A second call, into a nearby function, with the first result.
    QdbWEntity *second = locals.size() > 1 ? locals[1] : parameters.back();
    const std::string secondName = locals.size() > 1 ? "l1" : "p" + std::to_string(shape_.parameters - 1);
    int near = int(pick(shape_.functions / shape_.codeFiles + 1)) + f - f % (shape_.functions / shape_.codeFiles + 1);
    near = near < shape_.functions ? near : f;
    t.begin();
    t.add("  ");
    named(t, secondName, function, second, kSet);
    t.add(" = ");
    named(t, name("fn_", near), function, near == f ? function : entity(name("fn_", near), kFunction), kCall);
    t.add("(");
    named(t, targetName, function, target, kUse);
    t.add(", 1);");
    t.end();
    QdbWEntity *globalEntity = entity(name("g_", global), kGlobal);
    t.begin();
    t.add("  ");
    named(t, name("g_", global), function, globalEntity, kSet);
    t.add(" = (");
    named(t, name("T_", type), function, entity(name("T_", type), kTypedef), kUse);
    t.add(") ");
    named(t, targetName, function, target, kUse);
    t.add(";");
    t.end();
    t.begin();
    t.add("  if (");
    named(t, targetName, function, target, kUse);
    t.add(" > ");
    named(t, name("g_", global), function, globalEntity, kUse);
    t.add(") {");
    t.end();
    for (int i = 0; i < shape_.fillerLines; i++) {
      bool comment = i % 4 == 3;
      t.whole(comment ? "    /* keep the running totals apart */" : "    ;");
      comments += comment;
    }
    t.whole("  }");
    t.begin();
    t.add("  return ");
    named(t, targetName, function, target, kUse);
    t.add(";");
    t.end();
    t.whole("}");
    if (shape_.zeroEvery > 0 && f % shape_.zeroEvery == 0) return;  // a few functions without metrics
    const int count = t.line - start + 1;
    metric(function, "CountLine", count);
    metric(function, "CountLineCode", count - shape_.fillerLines / 4);
    metric(function, "CountLineComment", shape_.fillerLines / 4);
    metric(function, "CountLineBlank", 0);
    metric(function, "CountStmtDecl", localCount);
    metric(function, "CountStmtExe", 4 + shape_.fillerLines - shape_.fillerLines / 4);
    metric(function, "Cyclomatic", 2);
  }

  ProjectShape shape_;
  std::mt19937 random_;
};
