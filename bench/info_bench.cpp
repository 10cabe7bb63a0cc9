// Information trees at the sizes the entity pages meet:
//   - one function with 10,000 references (1,000 calls, 9,000 uses), written
//     through the writer once per process; a tree builder makes 30 headings,
//     each filtering the view's cached reference array by kind texts and making
//     a row of three tokens per kept reference (1,000 rows in all); one
//     iteration builds the first level of a fresh view and destroys it;
//   - tokens alone: 1,000,000 tokens added to 100,000 fields and read back.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <string>

#include "base/list.h"
#include "bench/generated_databases.h"
#include "browse/info.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/reference.h"
#include "qdb/index/writer.h"

namespace {

constexpr int32_t kCodeFile = 260, kFunction = 263, kObject = 273, kCall = 519, kDefine = 533, kUse = 585;
constexpr int kLangCpp = 4;
constexpr int kCalls = 1000, kUses = 9000, kHeadings = 30;

QdbEntity *hub = nullptr;

InfoField **rows(InfoField *heading) {
  // The first heading keeps the calls; the others look for uses of functions, of which there are none.
  bool calls = infoFieldUserData(heading) != nullptr;
  QdbReference **refs = nullptr;
  infoFieldRefsFilter(heading, calls ? "c call" : "c use", calls ? nullptr : "c function", 0, &refs);
  LsList *list = nullptr;
  for (int32_t i = 0; refs[i]; i++) {
    InfoField *row = infoFieldNew(nullptr, heading, nullptr);
    infoFieldEntitySet(row, refs[i]->entity);
    infoTokenAdd(row, InfoTokenRefEntity, qdbEntityName(refs[i]->entity), refs[i]->entity);
    infoTokenAdd(row, InfoTokenText, " ", nullptr);
    infoTokenAdd(row, InfoTokenRefLine, "12", nullptr);
    infoFieldsListAppend(&list, row);
  }
  qdbListReferenceFree(refs);
  return infoFieldsList(list);
}

InfoField **tree(InfoField *root) {
  static int callsMark;
  LsList *list = nullptr;
  for (int i = 0; i < kHeadings; i++) {
    InfoField *heading = infoFieldNew("Bench Calls", root, rows);
    if (i == 0) infoFieldUserDataSet(heading, &callsMark, nullptr);
    infoTokenAdd(heading, InfoTokenTitle, "Calls", nullptr);
    if (infoFieldChildren(heading, nullptr))
      infoFieldsListAppend(&list, heading);
    else
      infoFieldFree(heading);
  }
  return infoFieldsList(list);
}

void writeHub() {
  std::string source = generatedDatabaseDir() + "/hub.c";
  QdbWEntity *own = qdbWriteFileBegin(source.c_str(), nullptr, kCodeFile, kLangCpp);
  QdbWEntity *h = qdbWriteEntity("hub", nullptr, nullptr, nullptr, kFunction, nullptr);
  qdbWriteReference(own, h, kDefine, 1, 5, nullptr, 0);
  for (int i = 0; i < kCalls + kUses; i++) {
    bool call = i < kCalls;
    std::string name = (call ? "f" : "o") + std::to_string(i);
    QdbWEntity *to = qdbWriteEntity(name.c_str(), nullptr, nullptr, nullptr, call ? kFunction : kObject, nullptr);
    qdbWriteReference(h, to, call ? kCall : kUse, i + 2, 3, nullptr, 0);
  }
  if (qdbWriteFileEnd()) abort();
}

void setUp() {
  if (hub) return;
  generatedDatabaseUse("info", kLangCpp, writeHub);
  hub = generatedDatabaseEntity("hub");
  infoFieldDefine("Bench", "Calls", 4195354, 0, 0, 1);
  infoViewRegister("c function", tree);
}

void BM_FirstLevelOfAView(benchmark::State &state) {
  setUp();
  int64_t rowCount = 0;
  for (auto _ : state) {
    InfoView *view = infoView(hub);
    InfoField **fields = nullptr;
    infoViewFields(view, &fields);
    InfoField **children = nullptr;
    rowCount = fields && fields[0] ? infoFieldChildren(fields[0], &children) : 0;
    infoViewDestroy(view);
  }
  if (rowCount != kCalls) state.SkipWithError("the calls heading has the wrong rows");
  state.counters["rows"] = double(rowCount);
}
BENCHMARK(BM_FirstLevelOfAView)->Unit(benchmark::kMillisecond);

void BM_TokensAddedAndRead(benchmark::State &state) {
  constexpr int kFields = 100000, kTokensPerField = 10;
  static InfoField *fields[kFields];
  for (auto _ : state) {
    for (int i = 0; i < kFields; i++) {
      fields[i] = infoFieldNew(nullptr, nullptr, nullptr);
      for (int t = 0; t < kTokensPerField; t++) infoTokenAdd(fields[i], InfoTokenText, "token", nullptr);
    }
    int64_t read = 0;
    const char *text = nullptr;
    for (InfoField *f : fields)
      while (infoFieldTokens(f, &text, nullptr)) read++;
    for (InfoField *f : fields) infoFieldFree(f);
    if (read != int64_t(kFields) * kTokensPerField) state.SkipWithError("tokens lost");
  }
}
BENCHMARK(BM_TokensAddedAndRead)->Unit(benchmark::kMillisecond);

}  // namespace
