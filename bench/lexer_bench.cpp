// Source lexer throughput on a generated C file of 50k lines (about 3800
// functions with comments, strings, numbers, directives and an #ifdef block
// each). Rates are bytes of source text and lexemes kept, per second of the
// timed loop. Timed, per iteration:
//   Text       lexerNew, lexerRunText over the text in memory, lexerDelete;
//   File       the same with the file loaded from disk (lexerRun);
//   Public     qdbLexerNew over the file entity of a database (file load, the
//              stored inactive ranges, and with lookup 1 reading the file's
//              ~27k references and attaching them), then qdbLexerDelete;
//   Inactive   Text with an inactive range every `step` lines, their lexemes
//              kept (keep 1) or dropped (keep 0).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/file_table.h"
#include "qdb/index/lexer.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"

namespace {

constexpr int32_t kCodeFile = 260, kFunction = 263, kObjectLocal = 275, kDefine = 533, kCall = 519, kSet = 575,
                  kUse = 585;
constexpr int kLangCpp = 4;
constexpr int kLines = 50000;

struct Source {
  std::string text;
  int lines = 0;
  std::vector<std::pair<int, int>> ifdefs;  // the lines between each #ifdef and its #endif
};

// A reference to write: from the function or its local, at a line and column.
struct Ref {
  int function;
  bool local;
  int32_t kind;
  int target;  // for calls
  int line, column;
};

std::string dir, sourcePath, dbPath;
Source source;
std::vector<Ref> refs;
int functionCount = 0;

// "f" and the number (without operator+ on a literal, which GCC 12 warns about falsely).
std::string functionName(int n) {
  char name[16];
  snprintf(name, sizeof name, "f%d", n);
  return name;
}

void append(std::string &text, int &line, const std::string &s) {
  text += s;
  text += '\n';
  line++;
}

// Thirteen lines per function; the columns of the names are recorded for the references.
void generateSource() {
  std::string &t = source.text;
  int line = 1;
  for (int n = 0; line + 13 <= kLines; n++) {
    const std::string f = functionName(n), g = functionName(n ? (n * 7 + 3) % n : 0);
    append(t, line, "/* " + f + ": computes a value from a and b; see the notes in the header */");
    refs.push_back({n, false, kDefine, 0, line, 11});
    append(t, line, "static int " + f + "(int a, int b)");
    append(t, line, "{");
    refs.push_back({n, true, kSet, 0, line, 12});
    append(t, line, "\tint x = a + b * 3;\t\t// scaled sum");
    refs.push_back({n, true, kUse, 0, line, 8});
    append(t, line, "    if (x > 10 && b != 0 || a <= -1.5e3) {");
    refs.push_back({n, false, kCall, n ? (n * 7 + 3) % n : 0, line, 12});
    refs.push_back({n, true, kSet, 0, line, 8});
    append(t, line, "        x = " + g + "(x, b) + 0x1Ful - 'c';");
    append(t, line, "    }");
    append(t, line, "#ifdef DEBUG");
    source.ifdefs.push_back({line, line});
    append(t, line, "    printf(\"x=%d, don't\\n\", x);");
    append(t, line, "#endif");
    refs.push_back({n, true, kUse, 0, line, 11});
    append(t, line, "    return x;");
    append(t, line, "}");
    append(t, line, "");
    functionCount = n + 1;
  }
  while (line <= kLines) append(t, line, "");
  source.lines = line - 1;
}

void removeAll() {
  qdbDbClose();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void fail(const char *what) {
  fprintf(stderr, "lexer_bench: %s\n", what);
  exit(1);
}

// The source file, and a C++ database holding it with its functions, locals, references and #ifdef ranges.
void setUp() {
  if (!dir.empty()) return;
  char pattern[] = "/tmp/qdblexbenchXXXXXX";
  if (!mkdtemp(pattern)) fail("no temporary folder");
  dir = pattern;
  atexit(removeAll);
  generateSource();
  sourcePath = dir + "/big.c";
  std::ofstream(sourcePath) << source.text;
  dbPath = dir + "/lexer.qdb";
  qorvexStart(nullptr);
  if (qdbDbCreate(dbPath.c_str(), kLangCpp) || qdbDbOpen(dbPath.c_str()) || qdbDbUpdateBegin()) fail("no database");
  QdbWEntity *own = qdbWriteFileBegin(sourcePath.c_str(), nullptr, kCodeFile, kLangCpp);
  std::vector<QdbWEntity *> functions, locals;
  for (int n = 0; n < functionCount; n++) {
    const std::string name = functionName(n);
    functions.push_back(qdbWriteEntity(name.c_str(), nullptr, nullptr, "int (int, int)", kFunction, nullptr));
    locals.push_back(qdbWriteEntity("x", nullptr, nullptr, "int", kObjectLocal, functions.back()));
  }
  for (const Ref &r : refs) {
    QdbWEntity *to = r.kind == kDefine ? functions[r.function]
                     : r.kind == kCall ? functions[r.target]
                                       : locals[r.function];
    QdbWEntity *from = r.kind == kDefine ? own : functions[r.function];
    qdbWriteReference(from, to, r.kind, r.line, r.column, nullptr, 0);
  }
  for (auto [first, last] : source.ifdefs) qdbWriteInactive(first, last);
  if (qdbWriteFileEnd()) fail("file not written");
  qdbDbUpdateEnd();
}

QdbEntity *fileEntity() {
  QdbEntity **files = nullptr;
  if (qdb_fList(qdbDbCurrent(), &files) < 1 || !files[0]) fail("no file entity");
  return files[0];
}

int64_t countLexemes(SourceLexeme *first) {
  int64_t n = 0;
  for (; first; first = first->next) n++;
  return n;
}

void report(benchmark::State &state, int64_t lexemes) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.text.size()));
  state.counters["lexemes/s"] = benchmark::Counter(double(lexemes) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
  state.counters["lexemes"] = double(lexemes);
  state.counters["lines"] = source.lines;
}

void BM_Text(benchmark::State &state) {
  setUp();
  const unsigned language = unsigned(state.range(0));
  int64_t lexemes = 0;
  for (auto _ : state) {
    SourceLexer *lexer = lexerNew("", language, 8, 0, 0, 1);
    lexerRunText(lexer, source.text.c_str());
    benchmark::DoNotOptimize(lexer->first);
    if (!lexemes) lexemes = countLexemes(lexer->first);
    lexerDelete(lexer);
  }
  report(state, lexemes);
}
BENCHMARK(BM_Text)->Arg(QDB_CODE_C)->Arg(QDB_CODE_CPP)->Arg(QDB_CODE_JAVA)->Arg(QDB_CODE_ADA95)->Unit(benchmark::kMillisecond);

void BM_File(benchmark::State &state) {
  setUp();
  int64_t lexemes = 0;
  for (auto _ : state) {
    SourceLexer *lexer = lexerNew(sourcePath.c_str(), QDB_CODE_CPP, 8, 0, 0, 1);
    lexerRun(lexer);
    if (!lexemes) lexemes = countLexemes(lexer->first);
    lexerDelete(lexer);
  }
  report(state, lexemes);
}
BENCHMARK(BM_File)->Unit(benchmark::kMillisecond);

void BM_Public(benchmark::State &state) {
  setUp();
  QdbEntity *file = fileEntity();
  const int lookup = int(state.range(0));
  int64_t lexemes = 0, attached = 0;
  for (auto _ : state) {
    QdbLexer *lexer = nullptr;
    const int status = qdbLexerNew(file, lookup, &lexer, 8, 1);
    if (status != QDB_OK || !lexer->lexer) fail(qdbStatusText(status));
    if (!lexemes) {
      lexemes = countLexemes(qdbLexerFirst(lexer));
      for (SourceLexeme *l = qdbLexerFirst(lexer); l; l = l->next) attached += l->entity != nullptr;
    }
    qdbLexerDelete(lexer);
  }
  report(state, lexemes);
  state.counters["attached"] = double(attached);
  state.counters["references"] = double(refs.size() * 2);
}
BENCHMARK(BM_Public)->ArgName("lookup")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Inactive(benchmark::State &state) {
  setUp();
  const int step = int(state.range(0)), keep = int(state.range(1));
  int64_t lexemes = 0, ranges = 0;
  for (auto _ : state) {
    SourceLexer *lexer = lexerNew("", QDB_CODE_CPP, 8, 0, 0, keep);
    ranges = 0;
    for (int line = 1; line <= source.lines; line += step, ranges++) lexerInactivePush(lexer, line, line);
    lexerRunText(lexer, source.text.c_str());
    if (!lexemes) lexemes = countLexemes(lexer->first);
    lexerDelete(lexer);
  }
  report(state, lexemes);
  state.counters["ranges"] = double(ranges);
}
BENCHMARK(BM_Inactive)->ArgNames({"step", "keep"})->Args({13, 1})->Args({13, 0})->Args({2, 1})->Args({2, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
