// Writing an analysed Ada compilation into the database: a synthetic unit of
// 50,000 declarations (package body Main with 500 procedures, each with one
// parameter and 98 local objects) and 200,000 references (400 from each
// procedure, 40 of them to objects of another unit), written by qdbiWriteUnit;
// beside it the writer alone given the same entities and references directly.
// The walk's share is the difference. Each run writes into an open update of a
// database in a temporary folder; the update's end is not measured.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "ada/library/ac_records.h"
#include "ada/library/qdbi.h"
#include "programs/start.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/writer.h"
#include "tests/ada/model_builder.h"

namespace {

constexpr int kProcedures = 500;
constexpr int kObjectsPerProcedure = 98;
constexpr int kReferencesPerProcedure = 400;
constexpr int kOtherUnitReferences = 40;  // of each procedure's
constexpr int kOtherObjects = 1000;

// Holds the temporary folder and keeps its database open until the process exits. A setup failure
// aborts, since neither benchmark can run without an open database. No source text is written to
// main.adb; it serves only as a path.
struct Database {
  std::string dir, path, file;
  Database() {
    qorvexStart(nullptr);
    // mkdtemp fills in the X's in place, so this has to be a writable array, not a pointer to a
    // literal.
    char pattern[] = "/tmp/adawritebenchXXXXXX";
    if (!mkdtemp(pattern)) abort();
    dir = pattern;
    path = dir + "/ada.qdb";
    file = dir + "/main.adb";
    if (qdbDbCreate(path.c_str(), 2) != 0 || qdbDbOpen(path.c_str()) != 0) abort();
    qdb_pFileAdd(file.c_str());
  }
  ~Database() {
    qdbDbClose();
    // With an error_code a failed removal is ignored; an exception leaving the destructor would
    // end the process.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

// The model that both benchmarks write. It is built once and reused by every iteration, so code
// that writes it must leave the declaration and reference lists as they were.
struct Unit {
  AdaModelBuilder b;
  AcDeclEntity *compilation = nullptr;
  std::vector<AcDeclEntity *> others;
  explicit Unit(const std::string &file) {
    const AdaStandard &s = b.standard();
    char name[32];
    AcDeclEntity *other = b.packageSpec(b.unit("other.ads"), "Other");
    for (int o = 0; o < kOtherObjects; o++) {
      std::snprintf(name, sizeof name, "Shared_%04d", o);
      others.push_back(b.run.declare(AC_OBJECT, other, name));
    }
    AcDeclEntity *main = b.packageBody(b.unit(file.c_str(), {1, 14}), "Main", nullptr);
    // The body's parent is the compilation, whose name writeDirectly passes on as the file to
    // write.
    compilation = main->parent;
    for (int p = 0; p < kProcedures; p++) {
      std::snprintf(name, sizeof name, "Procedure_%03d", p);
      const uint32_t line = uint32_t(p * 100 + 2);
      AcDeclEntity *procedure = b.procedureBody(main, name, nullptr, {line, 4});
      b.param(procedure, "X", s.integer, 2, "Integer", {line, 20});
      std::vector<AcDeclEntity *> locals;
      for (int o = 0; o < kObjectsPerProcedure; o++) {
        std::snprintf(name, sizeof name, "Object_%02d", o);
        locals.push_back(b.run.declare(AC_OBJECT, procedure, name, line + 1, 7));
      }
      for (int r = 0; r < kReferencesPerProcedure; r++) {
        // The first 40 references go to the other unit, in a window that moves by 7 a procedure
        // and wraps at 1,000: procedure 0 takes objects 0 to 39, procedure 1 takes 7 to 46, so 33
        // targets repeat. The other 360 cycle through the 98 locals, starting at Object_40.
        AcDeclEntity *target = r < kOtherUnitReferences ? others[size_t(p * 7 + r) % others.size()]
                                                        : locals[size_t(r) % locals.size()];
        // Four references share a line, at columns 5 to 8, so positions within a procedure are
        // distinct: r = 41 lands on line + 12, column 6.
        b.ref(procedure, target, r % 2 ? 3 : 1, {line + 2 + uint32_t(r / 4), 5 + r % 4});
      }
    }
  }
};

Database &database() {
  static Database db;
  return db;
}

Unit &unit() {
  // Evaluating the argument completes the database first, so it is open before the model is built
  // and is destroyed after it. Either benchmark can therefore run alone.
  static Unit u(database().file);
  return u;
}

// What qdbiWriteUnit writes for the unit, written directly.
void writeDirectly(const Unit &u) {
  QdbWEntity *file = qdbWriteFileBegin(u.compilation->name, nullptr, 4123, 2);
  AcDeclEntity *main = u.compilation->declaredItems->first->target;
  QdbWEntity *mainEntity = qdbWriteEntity(main->name, main->longName, nullptr, nullptr, 4140, file);
  // The writer's columns are one less than the model's: 14 for Main becomes 13, like the column -
  // 1 below.
  qdbWriteReference(file, mainEntity, 8214, 1, 13, nullptr, 0);
  qdbWriteReference(file, mainEntity, 8271, 1, 13, nullptr, 0);
  std::unordered_map<const AcDeclEntity *, QdbWEntity *> written;  // what the writer's caller must keep anyway
  for (AcDeclRef *p = main->declaredItems->first; p; p = p->next) {
    AcDeclEntity *procedure = p->target;
    QdbWEntity *procedureEntity =
        qdbWriteEntity(procedure->name, procedure->longName, nullptr, nullptr, 4145, mainEntity);
    qdbWriteReference(mainEntity, procedureEntity, 8213, int32_t(p->line), p->column - 1, nullptr, 0);
    // Parameters and locals must be in the map before the references are walked, or the loop below
    // would write them a second time as entities of another unit.
    for (AcDeclRef *d = procedure->declaredItems->first; d; d = d->next) {
      AcDeclEntity *item = d->target;
      const bool parameter = item->kind == AC_PARAM_IN;
      QdbWEntity *e = qdbWriteEntity(item->name, item->longName, parameter ? "(integer)" : nullptr, item->text,
                                     parameter ? 4142 : 4139, procedureEntity);
      qdbWriteReference(procedureEntity, e, 8213, int32_t(d->line), d->column - 1, nullptr, 0);
      written[item] = e;
    }
    for (AcDeclRef *r = procedure->temp->pendingRefs->first; r; r = r->next) {
      // The reference is to the map's own slot, so an entity created here is found again by later
      // procedures. A null slot means a target not yet written, here an object of Other.
      QdbWEntity *&target = written[r->target];
      if (!target) target = qdbWriteEntity(r->target->name, r->target->longName, "", nullptr, 4191, nullptr);
      qdbWriteReference(procedureEntity, target, r->kind == AC_REL_USE ? 8289 : 8275, int32_t(r->line),
                        r->column - 1, nullptr, 0);
    }
  }
  qdbWriteFileEnd();
}

void BM_AdaWriteUnit(benchmark::State &state) {
  Unit &u = unit();
  qdbi_SetALDB(u.b.al);
  for (auto _ : state) {
    state.PauseTiming();
    qdbDbUpdateBegin();
    state.ResumeTiming();
    qdbiWriteUnit(u.compilation, 1, nullptr);
    state.PauseTiming();
    qdbDbUpdateEnd();
    // The clock must be running again when the loop ends, because the library stops it there
    // itself.
    state.ResumeTiming();
  }
  // The 2 stands for the procedure and its parameter: 500 * (2 + 98) = 50,000.
  state.counters["declarations"] = kProcedures * (2 + kObjectsPerProcedure);
  state.counters["references"] = kProcedures * kReferencesPerProcedure;
}
BENCHMARK(BM_AdaWriteUnit)->Unit(benchmark::kMillisecond);

void BM_AdaWriteDirectly(benchmark::State &state) {
  Unit &u = unit();
  for (auto _ : state) {
    state.PauseTiming();
    qdbDbUpdateBegin();
    state.ResumeTiming();
    writeDirectly(u);
    state.PauseTiming();
    qdbDbUpdateEnd();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AdaWriteDirectly)->Unit(benchmark::kMillisecond);

}  // namespace
