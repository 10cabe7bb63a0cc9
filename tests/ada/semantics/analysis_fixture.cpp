#include "tests/ada/semantics/analysis_fixture.h"

#include <strings.h>

#include <fstream>

#include "ada/front/comments.h"
#include "ada/front/counters.h"
#include "ada/front/driver.h"
#include "ada/front/host_messages.h"
#include "ada/front/parse_state.h"
#include "ada/front/parser.h"
#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "ada/front/scanner.h"
#include "ada/front/semantic_errors.h"
#include "ada/front/source_file.h"
#include "ada/library/ac_model.h"
#include "ada/library/qdbi.h"
#include "ada/library/qdbi_kinds.h"
#include "ada/semantics/exp.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/reference.h"

namespace {

AdaAnalysis *running = nullptr;

void keepMessage(int code, const char *, int line, float, const char *text) {
  if (running) running->messages.push_back({code, text ? text : "", line});
}

std::string text(const char *t) { return t ? t : ""; }

const char *kindName(int32_t id) {
  for (int i = 0; i < qdbi_KindNameCount; i++)
    if (qdbi_KindNames[i].id == id) return qdbi_KindNames[i].longName;
  return "";
}

AcDeclEntity *findIn(AcDeclEntity *d, const char *longName, int depth) {
  if (!d || depth > 200) return nullptr;
  if (d->longName && strcasecmp(d->longName, longName) == 0) return d;
  for (AcDeclRef *r = d->declaredItems ? d->declaredItems->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_DECLARE && r->target && r->target->parent == d)
      if (AcDeclEntity *found = findIn(r->target, longName, depth + 1)) return found;
  return nullptr;
}

}  // namespace

std::ostream &operator<<(std::ostream &out, const AdaMessage &m) {
  return out << m.code << " \"" << m.text << "\" line " << m.line;
}

std::ostream &operator<<(std::ostream &out, const AdaPendingRef &r) {
  return out << r.kind << " " << r.from << " -> " << r.to << " " << r.line << ":" << r.column;
}

std::ostream &operator<<(std::ostream &out, const AdaDbRef &r) {
  return out << r.kind << " " << r.from << " -> " << r.to << " " << r.line << ":" << r.column;
}

AdaAnalysis::AdaAnalysis() : AdaAnalysis(AdaMiniStandardOptions{}) {}

AdaAnalysis::AdaAnalysis(AdaMiniStandardOptions options) : standard(options) {
  running = this;
  qorada_SetCallbacks(keepMessage, QORADA_PHASE_ANALYSIS);
  yaccSemErrorsOn();
  ppKindSet(0);  // the driver's default: no preprocessing
  ppMacroInit();
  evalInit();
  fileInit();
  cmmtInit();
  cntInit(qorada_CounterEnd);
  qdbi_LanguageSet();
  qdbi_SetALDB(al);
  expInit(al, nullptr, nullptr);
  lexInit(1);
  yaccInit();
  expCurrentLibrary(&library);
}

AdaAnalysis::~AdaAnalysis() {
  // The driver's order, as far as this bench started the modules; the store and the scopes end
  // with the mini Standard.
  cmmtFinish();
  cntFinish();
  lexFileStackDestroy();
  yaccFinish();
  exp_Finish();
  fileFinish();
  evalTerm();
  macroTerm();
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  running = nullptr;
}

std::vector<ASYMHandle> AdaAnalysis::parse(std::initializer_list<AdaSource> sources) {
  std::vector<ASYMHandle> parsed;
  for (const AdaSource &source : sources) {
    const std::string file = path(source.name);
    std::ofstream(file) << source.text;
    parsed.push_back(parseFile(file));
  }
  return parsed;
}

ASYMHandle AdaAnalysis::parseFile(const std::string &file) {
  ASYMHandle unit{};
  if (fileOpen(library, file.c_str(), nullptr) != 0) {
    ADD_FAILURE() << "cannot open " << file;
    fileErrClear();
    return unit;
  }
  yaccReset();
  yyparse();
  fileCurrentUnit(&unit);
  if (!asymHandleIsNull(unit)) {
    cnt_EndFile(unit, lexLine());
    expFileEnd(unit);
    compilations.push_back(unit);
  }
  fileClose();
  return unit;
}

AcDeclEntity *AdaAnalysis::decl(const char *longName) const {
  for (LsElement *e = al && al->units ? al->units->first : nullptr; e; e = e->next)
    if (AcDeclEntity *found = findIn(static_cast<AcDeclEntity *>(e->datum), longName, 0)) return found;
  return nullptr;
}

std::vector<AdaPendingRef> AdaAnalysis::pendingRefs(const AcDeclEntity *d) const {
  std::vector<AdaPendingRef> refs;
  const AcDeclRefList *chain = d && d->temp ? d->temp->pendingRefs : nullptr;
  for (const AcDeclRef *r = chain ? chain->first : nullptr; r; r = r->next)
    refs.push_back({kindName(qdbi_RefKind(const_cast<AcDeclEntity *>(d), r, r->target)), text(d->longName),
                    r->target ? text(r->target->longName) : "", r->line, r->column});
  return refs;
}

void AdaAnalysis::write(std::vector<AcDeclEntity *> units) {
  if (units.empty())
    for (const ASYMHandle &h : compilations) units.push_back(h.declaration);
  compilations.clear();
  db.begin();
  for (AcDeclEntity *unit : units) {
    AcDeclEntity *compilation = unit;
    while (compilation && compilation->kind != AC_COMPILATION) compilation = compilation->parent;
    if (!compilation) continue;
    if (!qdb_pFileFind(compilation->name)) qdb_pFileAdd(compilation->name);
    EXPECT_EQ(qdbiWriteUnit(compilation, 1, acEntityList()), 0) << compilation->name;
  }
  db.end();
  decReset();
  for (AcDeclEntity *unit : units) {
    AcDeclEntity *compilation = unit;
    while (compilation && compilation->kind != AC_COMPILATION) compilation = compilation->parent;
    if (compilation) acUnitCleanup(compilation);
  }
}

std::vector<AdaDbRef> dbRefs(const char *entity, const char *refKind, const char *entityKind) {
  std::vector<AdaDbRef> result;
  QdbEntity *e = dbEntity(entity, entityKind);
  if (!e) return result;
  QdbReference **refs = nullptr;
  int32_t count = 0;
  qdbEntityRefs(e, &refs, &count);
  for (int32_t i = 0; i < count; i++) {
    const char *name = qdb_kNameLong(qdbReferenceKind(refs[i]));
    if (refKind && strcasecmp(name, refKind) != 0) continue;
    result.push_back({name, text(qdbEntityNameLong(e)), text(qdbEntityNameLong(qdbReferenceEntity(refs[i]))),
                      qdbReferenceLine(refs[i]), qdbReferenceColumn(refs[i])});
  }
  for (int32_t i = 0; i < count; i++) qdbReferenceFree(refs[i]);
  memFree(refs, "dbRefs");
  return result;
}
