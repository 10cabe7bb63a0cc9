// Metrics gathered while reading: the real preprocessor and lexer over small
// fixtures, with file scopes opened and closed by a double of the recorder's
// file records (handed to the preprocessor's record table), and class,
// function and statement calls made by the test as the recorder and the
// parser make them.
#include "analyse_c/parse/metrics.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "analyse_c/pp/record_ops.h"
#include "base/mem.h"
#include "qdb/kinds/metric.h"
#include "tests/analyse_c/front_end_fixture.h"

// The recorder's file records: a file whose metrics are gathered opens a file scope, its end closes it.
struct FileScopes {
  // Entries are keyed by base name alone, so a second file with the same base name overwrites the
  // first. Reading a missing entry through operator[] gives 0, so an expected 0 does not prove
  // that the file was closed.
  static inline std::map<std::string, std::map<int, int>> closed;  // base name: metric id -> value
  // Base names of the files begun and not yet ended, innermost last. An empty string stands for an
  // include that got no metric scope of its own.
  static inline std::vector<std::string> open;
  // Closes the innermost file scope and copies its values under the name on top of the stack. The
  // array from metFileEnd() belongs to the caller, so it is freed once copied; ids start at 1, and
  // slot 0 is left out.
  static void end() {
    int *values = metFileEnd();
    if (!values || open.empty()) return;
    std::string name = open.back();
    open.pop_back();
    for (int id = 1; id < QDB_METRIC_ID_SLOTS; id++) closed[name][id] = values[id];
    met_valuesFree(values);
  }
};

namespace {
// Only its address is used, as a non-null file pointer for the preprocessor to pass around. It is
// no DeclFile, so nothing may read through that pointer.
int fileHandle;
std::string baseName(const char *path) { return std::filesystem::path(path).filename().string(); }

// The metric scope and the name are pushed together, because FileScopes::end() later takes one of
// each.
DeclFile *codeFileBegin(const char *path, int lineCount, int) {
  met_scopeAlloc(path, MET_SCOPE_FILE, 1, lineCount);
  FileScopes::open.push_back(baseName(path));
  return reinterpret_cast<DeclFile *>(&fileHandle);
}
// An include that is not recorded opens no metric scope, so what is counted inside it falls to the
// file that includes it. The empty name pushed instead tells includeFileEnd() that there is no
// scope to close.
DeclFile *includeFileBegin(DeclEntity *, const char *path, DeclFile *, int lineCount, int recorded) {
  if (recorded) {
    met_scopeAlloc(path, MET_SCOPE_FILE, 1, lineCount);
    FileScopes::open.push_back(baseName(path));
  } else {
    FileScopes::open.push_back("");
  }
  return reinterpret_cast<DeclFile *>(&fileHandle);
}
// An empty name on top is just dropped. Calling FileScopes::end() for it would close the
// includer's scope while that file is still being read.
void includeFileEnd() {
  if (!FileScopes::open.empty() && FileScopes::open.back().empty()) FileScopes::open.pop_back();
  else FileScopes::end();
}
// Both ends are included: 4 to 5 marks two lines, and a first line beyond the last marks none.
void inactiveLines(int first, int last, DeclFile *) {
  for (int line = first; line <= last; line++) MetLine(line, MET_LINE_INACTIVE);
}

// The preprocessor records its files here; the rest goes where the front end's fixture sends it.
void recordFileScopes() {
  // Starts from a copy of the current table, so the entries not replaced below keep what the
  // fixture has set. This must therefore run after FrontEnd::SetUp().
  PpRecordOps ops = ppRecord;
  ops.codeFileBegin = codeFileBegin;
  ops.includeFileBegin = includeFileBegin;
  ops.includeFileEnd = includeFileEnd;
  ops.includeCached = [](const char *) { return 1; };
  ops.refInclude = [](const char *, int, int, DeclFile *, int, int) -> DeclEntity * { return nullptr; };
  ops.refNamed = [](int, int, const char *, int, int, DeclFile *, int) -> DeclEntity * { return nullptr; };
  ops.inactiveLines = inactiveLines;
  ops.macroDefine = [](const char *, const char *, const char *, int, int, int, DeclFile *) -> DeclEntity * {
    return nullptr;
  };
  ppRecordOpsSet(ops);
}

}  // namespace

namespace {

using Values = std::map<int, int>;

class Metrics : public FrontEnd {
 protected:
  // The maps are static and the counting mode is set through a global call, so both are reset
  // here; otherwise one test's files or mode would reach the next.
  void SetUp() override {
    FrontEnd::SetUp();
    recordFileScopes();
    FileScopes::closed.clear();
    FileScopes::open.clear();
    metSetOldCountLineCode(0);
  }
  void TearDown() override {
    metSetOldCountLineCode(0);
    FrontEnd::TearDown();
  }
  // Lexes the main file, calling the action after each token, then ends the file.
  void read(const std::string &text, const std::function<void(const LexedToken &)> &action = nullptr,
            const std::string &name = "main.c") {
    // A failed assertion leaves only read(), not the test that called it, which then goes on with
    // no values for the file.
    ASSERT_TRUE(open(text, 1, name));
    for (;;) {
      int line = 0, column = 0, length = 0;
      const char *t = nullptr;
      DeclFile *f = nullptr;
      int code = lexToken(&line, &column, &t, &length, &f, nullptr);
      if (code == 0) break;
      // The token is copied by its length into a string, so the action can compare whole words
      // such as "if". It runs before the next token is read, which lets it open or close scopes at
      // the right place in the text.
      if (action) action({code, std::string(t, size_t(length)), line, column, 0});
    }
    // The main file is no include, so includeFileEnd() does not close it; its scope is closed
    // here, after the last action has run.
    FileScopes::end();
    close();
  }
  // Takes over the array and frees it. A null array gives an empty map, in which each metric then
  // reads as 0.
  static Values taken(int *values) {
    Values v;
    if (!values) return v;
    for (int id = 1; id < QDB_METRIC_ID_SLOTS; id++) v[id] = values[id];
    met_valuesFree(values);
    return v;
  }
  // A function per "{" ... "}" pair at depth 0, statements at "if", "return" and "do" as the parser reports them.
  std::vector<Values> functions(const std::string &text) {
    std::vector<Values> found;
    // Inner braces only move the depth: in "{ switch (x) { } }" it goes 1, 2, 1, 0, so one scope
    // is opened at the first brace and closed at the last. Since that scope starts at the brace,
    // the function's head lies before it.
    int depth = 0;
    read(text, [&](const LexedToken &t) {
      if (t.text == "{" && depth++ == 0) met_scopeAlloc("f", MET_SCOPE_FUNCTION, t.line, 0);
      if (t.text == "}" && --depth == 0) found.push_back(taken(metFunctionEnd(t.line)));
      if (t.text == "if" || t.text == "return" || t.text == "do" || t.text == "switch") MetStmtExe();
    });
    return found;
  }
};

TEST_F(Metrics, Complexities) {
  struct Case {
    const char *text;
    int cyclomatic, modified, strict, statements;
  };
  // Each count starts at 1. In f the "if" makes 2, and strict adds one for "&&", giving 3. In g
  // the three case labels make 4, while modified counts the switch once and gives 2; default adds
  // nothing. In k the for, the "?" and the while make 4, and "||" makes strict 5. Statements are
  // only those the helper reports, hence 0 for k.
  const Case cases[] = {
      {"int f(int a) { if (a && b) return 1; return 0; }", 2, 2, 3, 3},
      {"int g(int x) { switch (x) { case 1: case 2: case 3: default: ; } }", 4, 2, 4, 1},
      {"int h(int x) { do x--; while (x); }", 2, 2, 2, 1},
      {"int k(int x) { for (;;) x = x ? 1 : x || 0; while (x) ; }", 4, 4, 5, 0},
  };
  for (const Case &c : cases) {
    std::vector<Values> found = functions(c.text);
    ASSERT_EQ(found.size(), 1u) << c.text;
    Values &v = found[0];
    EXPECT_EQ(v[QDB_METRIC_CYCLOMATIC], c.cyclomatic) << c.text;
    EXPECT_EQ(v[QDB_METRIC_CYCLOMATIC_MODIFIED], c.modified) << c.text;
    EXPECT_EQ(v[QDB_METRIC_CYCLOMATIC_STRICT], c.strict) << c.text;
    EXPECT_EQ(v[QDB_METRIC_COUNT_STMT_EXE], c.statements) << c.text;
  }
  // Two semicolons in "for (;;)", one after the assignment and one as the empty body of the while.
  EXPECT_EQ(FileScopes::closed["main.c"][QDB_METRIC_COUNT_SEMICOLON], 4);  // the last file's
}

TEST_F(Metrics, AverageLinesRoundHalvesUp) {
  // Builds one function per length: a head line, n - 2 body lines and a closing line. Lengths must
  // be at least 2, as a 1 would still give two lines.
  auto text = [](const std::vector<int> &lengths) {
    std::string all;
    for (int n : lengths) {
      all += "void f() {\n";
      for (int i = 2; i < n; i++) all += "  x;\n";
      all += "}\n";
    }
    return all;
  };
  // 61 lines over three functions are 20.33, giving 20; 62 are 20.67, giving 21. Plain integer
  // division would give 20 for both.
  const std::pair<std::vector<int>, int> cases[] = {{{10, 20, 31}, 20}, {{10, 20, 32}, 21}};
  for (const auto &[lengths, average] : cases) {
    FileScopes::closed.clear();
    std::vector<Values> found = functions(text(lengths));
    ASSERT_EQ(found.size(), 3u);
    Values &file = FileScopes::closed["main.c"];
    EXPECT_EQ(file[QDB_METRIC_AVG_LINE], average);
    EXPECT_EQ(file[QDB_METRIC_COUNT_DECL_FUNCTION], 3);
    EXPECT_EQ(file[QDB_METRIC_AVG_CYCLOMATIC], 1);
  }
}

TEST_F(Metrics, NestedScopesCountTheirOwnLines) {
  // A class of 12 lines holding an inline member function of 5 lines.
  std::string text = "class C {\n int a;\n int b;\n void m() {\n  a = 1;\n  b = 2;\n  a = b;\n }\n int c;\n"
                     " int d;\n int e;\n};\n";
  Values cls, member;
  read(text, [&](const LexedToken &t) {
    // The scopes open at the names, before their braces, as the test plays the parser here.
    // Closing braces all look alike, so those that end a scope are picked by line number.
    if (t.text == "C") met_scopeAlloc("C", MET_SCOPE_CLASS, t.line, 0);
    if (t.text == "m") met_scopeAlloc("m", MET_SCOPE_FUNCTION, t.line, 0);
    if (t.text == "}" && t.line == 8) member = taken(metFunctionEnd(t.line));
    if (t.text == "}" && t.line == 12) cls = taken(metClassEnd(t.line));
    if (t.text == "int") metStmtDecl(t.line);
  });
  EXPECT_EQ(member[QDB_METRIC_COUNT_LINE], 5);
  EXPECT_EQ(cls[QDB_METRIC_COUNT_LINE], 7);
  EXPECT_EQ(cls[QDB_METRIC_COUNT_LINE_CODE], 7);
  EXPECT_EQ(cls[QDB_METRIC_COUNT_STMT_DECL], 5);
  Values &file = FileScopes::closed["main.c"];
  EXPECT_EQ(file[QDB_METRIC_COUNT_DECL_CLASS], 1);
  EXPECT_EQ(file[QDB_METRIC_COUNT_LINE], 12);

  // A function of 10 lines holding a local class of 4 lines.
  std::string local = "void f() {\n x;\n struct S {\n  int a;\n  int b;\n };\n x;\n x;\n x;\n}\n";
  Values function, structure;
  read(local, [&](const LexedToken &t) {
    if (t.text == "f") met_scopeAlloc("f", MET_SCOPE_FUNCTION, t.line, 0);
    if (t.text == "S") met_scopeAlloc("S", MET_SCOPE_STRUCT, t.line, 0);
    if (t.text == "}" && t.line == 6) structure = taken(metClassEnd(t.line));
    if (t.text == "}" && t.line == 10) function = taken(metFunctionEnd(t.line));
  });
  EXPECT_EQ(structure[QDB_METRIC_COUNT_LINE], 4);
  // Unlike the class above, the function keeps the lines of what is nested in it: all 10,
  // including the 4 of the local struct.
  EXPECT_EQ(function[QDB_METRIC_COUNT_LINE], 10);
  EXPECT_EQ(FileScopes::closed["main.c"][QDB_METRIC_COUNT_DECL_CLASS], 0);  // a struct is no class
}

TEST_F(Metrics, LineKindsNormalAndOld) {
  const std::string text = "#define A 1\nint x; // c\n#if 0\n\nfoo\n#endif\n\n/* c */\n";
  struct Expect {
    int old, blank, code, comment, inactive, preprocessor;
  };
  // Old counting: the directive lines are code too, and so is the inactive "foo", which the
  // preprocessor marked as code before the recorder marked it inactive; the empty inactive line is blank.
  for (Expect e : {Expect{0, 1, 1, 2, 2, 3}, Expect{1, 2, 5, 2, 2, 3}}) {
    metSetOldCountLineCode(e.old);
    FileScopes::closed.clear();
    read(text);
    Values &file = FileScopes::closed["main.c"];
    EXPECT_EQ(file[QDB_METRIC_COUNT_LINE], 8) << e.old;
    EXPECT_EQ(file[QDB_METRIC_COUNT_LINE_BLANK], e.blank) << e.old;
    EXPECT_EQ(file[QDB_METRIC_COUNT_LINE_CODE], e.code) << e.old;
    EXPECT_EQ(file[QDB_METRIC_COUNT_LINE_COMMENT], e.comment) << e.old;
    EXPECT_EQ(file[QDB_METRIC_COUNT_LINE_INACTIVE], e.inactive) << e.old;
    EXPECT_EQ(file[QDB_METRIC_COUNT_LINE_PREPROCESSOR], e.preprocessor) << e.old;
  }
}

TEST_F(Metrics, IncludedFiles) {
  file("gathered.h", "int g1;\nint g2;\n\n");
  file("plain.h", "int p1; int p2;\n");
  // Must come before read(), since the header is met while the main file is being lexed.
  pp_analyzeAdd(dir.at("gathered.h").c_str(), 1);  // a file of the run: its metrics are gathered
  read("#include \"gathered.h\"\n#include \"plain.h\"\nint m;\n");
  Values &header = FileScopes::closed["gathered.h"];
  Values &main = FileScopes::closed["main.c"];
  EXPECT_EQ(header[QDB_METRIC_COUNT_LINE], 3);
  EXPECT_EQ(header[QDB_METRIC_COUNT_LINE_CODE], 2);
  EXPECT_EQ(header[QDB_METRIC_COUNT_SEMICOLON], 2);
  // Only "int m;" counts: the code line of plain.h is not added to the includer, although its
  // semicolons are.
  EXPECT_EQ(main[QDB_METRIC_COUNT_LINE_CODE], 1);
  EXPECT_EQ(main[QDB_METRIC_COUNT_LINE_PREPROCESSOR], 2);
  EXPECT_EQ(main[QDB_METRIC_COUNT_SEMICOLON], 3);  // plain.h's two and its own
}

TEST_F(Metrics, FileEndPopsLostScopes) {
  debugSet("met:scope");
  testing::internal::CaptureStdout();
  // The text ends without a closing brace, so the function scope is still open when read() ends
  // the file. The end must drop it and still return the file's own values.
  read("void f() {\n if (x) ;\n", [](const LexedToken &t) {
    if (t.text == "{") met_scopeAlloc("f", MET_SCOPE_FUNCTION, t.line, 0);
  });
  std::string out = testing::internal::GetCapturedStdout();
  debugSet("met:scope=off");
  EXPECT_NE(out.find("Enter Function Scope 'f' [start=1]"), std::string::npos) << out;
  EXPECT_NE(out.find("LOST\n"), std::string::npos) << out;
  EXPECT_EQ(FileScopes::closed["main.c"][QDB_METRIC_COUNT_LINE], 2);
  EXPECT_EQ(metFileEnd(), nullptr);  // no scope left
  EXPECT_EQ(metFunctionEnd(1), nullptr);
}

TEST_F(Metrics, ResumedScopesTakeNoLineEvents) {
  met_scopeAlloc("file", MET_SCOPE_FILE, 1, 10);
  met_scopeAlloc("f", MET_SCOPE_FUNCTION, 2, 0);
  // Takes the open scopes off and hands them back as one pointer, which metResume() reinstates.
  // Line events are ignored from then on, but statements and nesting still count.
  MetScope *kept = metSuspend();
  ASSERT_NE(kept, nullptr);
  metResume(kept);
  MetLine(3, MET_LINE_IF);
  MetLine(3, MET_LINE_SEMICOLON);
  MetStmtExe();
  metNesting(1);
  metNesting(1);
  metNesting(-1);
  Values v = taken(metFunctionEnd(4));
  // Just the starting 1: the MET_LINE_IF event was dropped.
  EXPECT_EQ(v[QDB_METRIC_CYCLOMATIC], 1);
  EXPECT_EQ(v[QDB_METRIC_COUNT_SEMICOLON], 0);
  EXPECT_EQ(v[QDB_METRIC_COUNT_STMT_EXE], 1);  // statements come through the parser
  // The depth goes 1, 2, 1, and the peak is kept.
  EXPECT_EQ(v[QDB_METRIC_MAX_NESTING], 2);
  Values file = taken(metFileEnd());
  // The statement was reported once, inside the function, and reaches the enclosing file too.
  EXPECT_EQ(file[QDB_METRIC_COUNT_STMT_EXE], 1);
  EXPECT_EQ(metValue(nullptr, qdbMetricById(QDB_METRIC_CYCLOMATIC)), 0);
}

TEST_F(Metrics, FunctionTrace) {
  debugSet("met:function");
  testing::internal::CaptureStdout();
  functions("int f(int a) { if (a && b) return 1; return 0; }");
  std::string out = testing::internal::GetCapturedStdout();
  debugSet("met:function=off");
  EXPECT_NE(out.find("Met: Function 'f'\n  CountLine             = 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n  CyclomaticStrict      = 3\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n  RatioComment/Code     = 0\n"), std::string::npos) << out;
  // A values array is indexed by metric id, so setting one slot is enough to check that the lookup
  // by name leads to the same id.
  int *values = met_valuesAlloc();
  values[QDB_METRIC_MAX_NESTING] = 7;
  EXPECT_EQ(metValue(values, qdbMetricLookup("MaxNesting")), 7);
  met_valuesFree(values);
}

}  // namespace
