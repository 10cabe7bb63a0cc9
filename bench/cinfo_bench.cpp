// C/C++ information trees at the sizes the entity pages meet:
//   - one function called from 10,000 call sites in 200 files, with 10,000
//     further references (its uses of 10,000 globals): the first level of its
//     view, every heading built as the tree builder builds them, and then the
//     rows of "References"; the entity's references are read once per view;
//   - the first level of every entity of a database of 20,000 entities and
//     200,000 references, as the publisher's entity pages need them;
//   - the "Members" heading of a class at the bottom of a chain of 50 bases
//     with 100 members each, plus 1,000 own members, built and expanded to
//     the member rows.
// The databases are written through the writer once per process.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <string>

#include "bench/generated_databases.h"
#include "bench/info_headings.h"
#include "browse/info.h"
#include "qdb/index/writer.h"

namespace {

constexpr int32_t kCodeFile = 260, kFunction = 263, kObject = 273, kUnresolvedFunction = 358, kCall = 519,
                  kDefine = 533, kUse = 585;
constexpr int kLangCpp = 4;

QdbWEntity *beginFile(int number) {
  std::string path = generatedDatabaseDir() + "/src/f" + std::to_string(number) + ".c";
  return qdbWriteFileBegin(path.c_str(), nullptr, kCodeFile, kLangCpp);
}

// hub.c defines hub, which uses 10,000 globals; 200 files of 50 callers each call it.
void writeHub() {
  QdbWEntity *own = beginFile(0);
  QdbWEntity *h = qdbWriteEntity("hub", nullptr, nullptr, "int", kFunction, nullptr);
  qdbWriteReference(own, h, kDefine, 1, 5, nullptr, 0);
  for (int i = 0; i < 10000; i++) {
    std::string name = "g" + std::to_string(i);
    QdbWEntity *global = qdbWriteEntity(name.c_str(), nullptr, nullptr, "int", kObject, nullptr);
    qdbWriteReference(own, global, kDefine, i + 2, 1, nullptr, 0);
    qdbWriteReference(h, global, kUse, i + 2, 9, nullptr, 0);
  }
  if (qdbWriteFileEnd()) abort();
  for (int f = 1; f <= 200; f++) {
    QdbWEntity *file = beginFile(f);
    // As the analyser names a function of another file: unresolved, to be matched with its definition.
    QdbWEntity *callee = qdbWriteEntity("hub", nullptr, nullptr, "int", kUnresolvedFunction, nullptr);
    for (int c = 0; c < 50; c++) {
      std::string name = "c" + std::to_string(f) + "_" + std::to_string(c);
      QdbWEntity *caller = qdbWriteEntity(name.c_str(), nullptr, nullptr, "void", kFunction, nullptr);
      qdbWriteReference(file, caller, kDefine, c * 3 + 1, 5, nullptr, 0);
      qdbWriteReference(caller, callee, kCall, c * 3 + 2, 3, nullptr, 0);
    }
    if (qdbWriteFileEnd()) abort();
  }
}

// 200 files of 50 functions and 50 globals; each function calls 9 functions and uses 9 globals of its file.
void writeWide() {
  for (int f = 0; f < 200; f++) {
    QdbWEntity *file = beginFile(f);
    QdbWEntity *functions[50], *globals[50];
    for (int i = 0; i < 50; i++) {
      std::string suffix = std::to_string(f) + "_" + std::to_string(i);
      functions[i] = qdbWriteEntity(("fn" + suffix).c_str(), nullptr, nullptr, "int", kFunction, nullptr);
      globals[i] = qdbWriteEntity(("gl" + suffix).c_str(), nullptr, nullptr, "int", kObject, nullptr);
      qdbWriteReference(file, functions[i], kDefine, i * 20 + 1, 5, nullptr, 0);
      qdbWriteReference(file, globals[i], kDefine, 1001 + i, 5, nullptr, 0);
    }
    for (int i = 0; i < 50; i++)
      for (int k = 1; k <= 9; k++) {
        qdbWriteReference(functions[i], functions[(i + k) % 50], kCall, i * 20 + 1 + k, 3, nullptr, 0);
        qdbWriteReference(functions[i], globals[(i + k) % 50], kUse, i * 20 + 10 + k, 3, nullptr, 0);
      }
    if (qdbWriteFileEnd()) abort();
  }
}

constexpr int32_t kHeaderFile = 267, kClass = 259, kPublicFunction = 313, kPublicObject = 318, kDeclare = 527,
                  kPublicBase = 573;

// chain.h: class c0 with 1,000 own members, publicly derived from c1, c1 from c2 ... c49 from c50; c1 to c50
// have 100 members each, functions and objects in turn.
void writeChain() {
  std::string path = generatedDatabaseDir() + "/src/chain.h";
  QdbWEntity *file = qdbWriteFileBegin(path.c_str(), nullptr, kHeaderFile, kLangCpp);
  QdbWEntity *previous = nullptr;
  int line = 1;
  for (int c = 0; c <= 50; c++) {
    std::string name = "c" + std::to_string(c);
    QdbWEntity *cls = qdbWriteEntity(name.c_str(), nullptr, nullptr, nullptr, kClass, nullptr);
    qdbWriteReference(file, cls, kDefine, line++, 7, nullptr, 0);
    if (previous) qdbWriteReference(previous, cls, kPublicBase, line, 12, nullptr, 0);
    for (int m = 0; m < (c ? 100 : 1000); m++) {
      std::string member = "m" + std::to_string(m), longName = name + "::" + member;
      QdbWEntity *e = qdbWriteEntity(member.c_str(), longName.c_str(), nullptr, "int",
                                     m % 2 ? kPublicObject : kPublicFunction, cls);
      qdbWriteReference(cls, e, kDeclare, line++, 5, nullptr, 0);
    }
    previous = cls;
  }
  if (qdbWriteFileEnd()) abort();
}

// Every line below the field, children built on the way.
int64_t expandAll(InfoField *field) {
  InfoField **children = nullptr;
  int count = infoFieldChildren(field, &children);
  int64_t lines = count;
  for (int i = 0; i < count; i++) lines += expandAll(children[i]);
  return lines;
}

void BM_FunctionWithTenThousandCallers(benchmark::State &state) {
  generatedDatabaseUse("cinfo_hub", kLangCpp, writeHub);
  QdbEntity *hub = generatedDatabaseEntity("hub");
  int64_t references = 0;
  for (auto _ : state) {
    InfoView *view = infoView(hub);
    InfoField **fields = nullptr;
    infoViewFields(view, &fields);
    references = infoFieldChildren(firstLevelHeading(fields, "C++ References"), nullptr);
    infoViewDestroy(view);
  }
  if (references != 10001) state.SkipWithError("References has the wrong rows");
  state.counters["references"] = double(references);
}
BENCHMARK(BM_FunctionWithTenThousandCallers)->Unit(benchmark::kMillisecond);

void BM_FirstLevelOfEveryEntity(benchmark::State &state) {
  generatedDatabaseUse("cinfo_wide", kLangCpp, writeWide);
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  int64_t headings = 0;
  for (auto _ : state) {
    headings = 0;
    for (int32_t i = 0; i < count; i++) {
      InfoView *view = infoView(all[i]);
      InfoField **fields = nullptr;
      infoViewFields(view, &fields);
      for (int h = 0; fields && fields[h]; h++) headings++;
      infoViewDestroy(view);
    }
  }
  state.counters["entities"] = double(count);
  state.counters["headings"] = double(headings);
}
BENCHMARK(BM_FirstLevelOfEveryEntity)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MembersOfAClassAtTheEndOfFiftyBases(benchmark::State &state) {
  generatedDatabaseUse("cinfo_chain", kLangCpp, writeChain);
  QdbEntity *bottom = generatedDatabaseEntity("c0");
  int64_t lines = 0;
  for (auto _ : state) {
    InfoView *view = infoView(bottom);
    InfoField **fields = nullptr;
    infoViewFields(view, &fields);
    lines = expandAll(firstLevelHeading(fields, "C++ Members"));
    infoViewDestroy(view);
  }
  // Public > Functions and Objects > 500 own rows each, base classes > 50 classes > 50 rows each.
  if (lines != 1 + 2 * (1 + 500 + 1 + 50 * 51)) state.SkipWithError("Members has the wrong lines");
  state.counters["lines"] = double(lines);
}
BENCHMARK(BM_MembersOfAClassAtTheEndOfFiftyBases)->Unit(benchmark::kMillisecond);

}  // namespace
