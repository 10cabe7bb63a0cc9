// Report-script services at their sizes: a lexeme walk over a generated C
// file of 50,000 lines (next, text and token per lexeme) in Perl beside the
// same walk in C++ and beside the handle registry's share of it (one
// registration and three checks per lexeme); and ent_ib of 1,000 C++
// functions with 20 callers each, from Perl, per entity.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/generated_databases.h"
#include "bench/perl_start.h"
#include "qdb/index/lexer.h"
#include "qdb/index/writer.h"
#include "qperl/handles.h"
#include "qperl/runners.h"

namespace {

constexpr int32_t kCodeFile = 260, kFunction = 263, kCall = 519, kDefine = 533;
constexpr int kLangCpp = 4;
constexpr int kLines = 50000;

std::string sourcePath() { return generatedDatabaseDir() + "/src/big.c"; }

// 50,000 lines: five-line functions with a comment, a string, numbers and a call each.
void writeBigFile() {
  std::filesystem::create_directories(generatedDatabaseDir() + "/src");
  FILE *out = std::fopen(sourcePath().c_str(), "w");
  for (int n = 0; n < kLines / 5; n++)
    std::fprintf(out, "/* f%d: adds */\nstatic int f%d(int a, int b)\n{\n  return a + b * %d + g(\"s%d\");\n}\n", n, n, n, n);
  std::fclose(out);
  qdbWriteFileBegin(sourcePath().c_str(), nullptr, kCodeFile, kLangCpp);
  if (qdbWriteFileEnd()) abort();
}

// callees.c: 1,000 functions, each called by 20 of 20,000 callers.
void writeCallers() {
  const std::string path = generatedDatabaseDir() + "/src/callees.c";
  QdbWEntity *file = qdbWriteFileBegin(path.c_str(), nullptr, kCodeFile, kLangCpp);
  std::vector<QdbWEntity *> callees;
  for (int i = 0; i < 1000; i++) {
    QdbWEntity *e = qdbWriteEntity(("callee" + std::to_string(i)).c_str(), nullptr, nullptr, "int", kFunction, nullptr);
    qdbWriteReference(file, e, kDefine, i + 1, 5, nullptr, 0);
    callees.push_back(e);
  }
  for (int c = 0; c < 20000; c++) {
    QdbWEntity *e = qdbWriteEntity(("caller" + std::to_string(c)).c_str(), nullptr, nullptr, "void", kFunction, nullptr);
    qdbWriteReference(file, e, kDefine, 1001 + c, 5, nullptr, 0);
    qdbWriteReference(e, callees[c % 1000], kCall, 1001 + c, 20, nullptr, 0);
  }
  if (qdbWriteFileEnd()) abort();
}

void setUp(benchmark::State &state) {
  static bool started = false;
  if (started) return;
  started = true;
  benchPerlStart();
  const std::string script = generatedDatabaseDir() + "/services.pl";
  FILE *out = std::fopen(script.c_str(), "w");
  std::fputs(
      "package Bench; use Qorvex;\n"
      "sub walk { my ($l) = Qorvex::Api::ent_lexer($_[0], 0); my $n = 0;"
      " for (my $x = Qorvex::Api::lexer_first($l); defined $x; $x = Qorvex::Api::lexeme_next($x)) {"
      " Qorvex::Api::lexeme_text($x); Qorvex::Api::lexeme_token($x); $n++ }"
      " Qorvex::Api::lexer_destroy($l); return $n }\n"
      "sub ib { my $lines = 0; $lines += scalar(() = Qorvex::Api::ent_ib($_))"
      " for grep { Qorvex::Api::ent_name($_) =~ /^callee/ } Qorvex::Api::db_ents(42, 'c function'); return $lines }\n"
      "1;\n",
      out);
  std::fclose(out);
  if (ScriptRunFile(script.c_str(), nullptr, nullptr, nullptr) != 0) state.SkipWithError("no interpreter");
}

// The database's one entity, the file.
QdbEntity *bigFile() {
  generatedDatabaseUse("lexemes", kLangCpp, writeBigFile);
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  QdbEntity *file = count == 1 ? all[0] : nullptr;
  qdbListEntityFree(all);
  if (!file) abort();
  return file;
}

void BM_LexemeWalkInCpp(benchmark::State &state) {
  QdbEntity *file = bigFile();
  int64_t lexemes = 0;
  for (auto _ : state) {
    QdbLexer *lexer = nullptr;
    qdbLexerNew(file, 0, &lexer, 8, 1);
    for (SourceLexeme *x = qdbLexerFirst(lexer); x && qdbLexemeToken(x) != LEXER_EOF; x = qdbLexemeNext(x)) {
      benchmark::DoNotOptimize(qdbLexemeText(x));
      benchmark::DoNotOptimize(qdbLexemeToken(x));
      lexemes++;
    }
    qdbLexerDelete(lexer);
  }
  state.counters["lexemes/s"] = benchmark::Counter(double(lexemes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LexemeWalkInCpp)->Unit(benchmark::kMillisecond);

void BM_LexemeWalkInPerl(benchmark::State &state) {
  setUp(state);
  const int file = qdbEntityId(bigFile());
  int64_t lexemes = 0;
  for (auto _ : state) {
    const char *count = nullptr;
    PackageFunction("Bench", "walk", &count, new Arg(file));
    lexemes += count ? std::atoll(count) : 0;
  }
  state.counters["lexemes/s"] = benchmark::Counter(double(lexemes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LexemeWalkInPerl)->Unit(benchmark::kMillisecond);

// The registry's work in the Perl walk alone: each lexeme registered once (by lexeme_next) and checked
// three times (lexeme_next, lexeme_text, lexeme_token), then forgotten with its lexer.
void BM_RegistryInLexemeWalk(benchmark::State &state) {
  QdbEntity *file = bigFile();
  QdbLexer *lexer = nullptr;
  qdbLexerNew(file, 0, &lexer, 8, 1);
  std::vector<SourceLexeme *> all;
  for (SourceLexeme *x = qdbLexerFirst(lexer); x && qdbLexemeToken(x) != LEXER_EOF; x = qdbLexemeNext(x))
    all.push_back(x);
  int64_t lexemes = 0;
  for (auto _ : state) {
    for (SourceLexeme *x : all) {
      scriptHandleAddOwned(x, SCRIPT_HANDLE_LEXEME, lexer->lexer);
      for (int check = 0; check < 3; check++) benchmark::DoNotOptimize(scriptHandleIs(x, SCRIPT_HANDLE_LEXEME));
    }
    scriptHandleDropOwner(lexer->lexer);
    lexemes += int64_t(all.size());
  }
  qdbLexerDelete(lexer);
  state.counters["lexemes/s"] = benchmark::Counter(double(lexemes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RegistryInLexemeWalk)->Unit(benchmark::kMillisecond);

// Every line of the trees, as a script reads them; the time per entity is the time over 1,000.
void BM_InfoTreesFromPerl(benchmark::State &state) {
  setUp(state);
  generatedDatabaseUse("callers", kLangCpp, writeCallers);
  int64_t lines = 0;
  for (auto _ : state) {
    const char *count = nullptr;
    PackageFunction("Bench", "ib", &count, nullptr);
    lines = count ? std::atoll(count) : 0;
  }
  state.counters["lines"] = double(lines);
  state.counters["entities"] = 1000;
}
BENCHMARK(BM_InfoTreesFromPerl)->Unit(benchmark::kMillisecond);

}  // namespace
