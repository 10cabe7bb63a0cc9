/*
 * Runs the Ada front end inside a test and turns what it leaves behind into plain values that can
 * be compared. The constructor starts the modules and diverts the message callback and one
 * semantic service to the running bench; parsing then fills the store and queues each compilation,
 * and write() moves the queue to the database and cleans the units up. The callbacks carry no
 * context, so they reach the bench through one file-wide pointer, which allows one live bench at a
 * time. Model queries such as decl() and pendingRefs() read the store, while dbRefs() reads the
 * database and so finds only what has been written.
 */
#include "tests/ada/semantics/analysis_fixture.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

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

// A null text is kept as an empty string, and a message that comes while no bench is running is
// dropped.
void keepMessage(int code, const char *, int line, float, const char *text) {
  if (running) running->messages.push_back({code, text ? text : "", line});
}

std::string text(const char *t) { return t ? t : ""; }

// The line is taken from the scanner at the moment of the call, so it tells how far the parse had
// come when the unit was recorded.
void keepParseCount(const char *name, const char *parent, int keyKind, ASYMHandle unit) {
  if (running) running->parseCounts.push_back({text(name), text(parent), keyKind, unit.declaration, int(lexLine())});
}

// The services in force with the record of analysed units replaced.
AdaSemanticServices countingServices;

// An id missing from the table gives an empty string, which pendingRefs() passes on as the
// reference's kind.
const char *kindName(int32_t id) {
  for (int i = 0; i < qdbi_KindNameCount; i++)
    if (qdbi_KindNames[i].id == id) return qdbi_KindNames[i].longName;
  return "";
}

// Depth-first search that returns the first match and gives up below 200 levels, which bounds the
// recursion.
AcDeclEntity *findIn(AcDeclEntity *d, const char *longName, int depth) {
  if (!d || depth > 200) return nullptr;
  if (d->longName && strcasecmp(d->longName, longName) == 0) return d;
  // Only declarations whose parent is d are entered, so an item that d lists but another
  // declaration owns is not searched from here.
  for (AcDeclRef *r = d->declaredItems ? d->declaredItems->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_DECLARE && r->target && r->target->parent == d)
      if (AcDeclEntity *found = findIn(r->target, longName, depth + 1)) return found;
  return nullptr;
}

}  // namespace

std::ostream &operator<<(std::ostream &out, const AdaMessage &m) {
  return out << m.code << " \"" << m.text << "\" line " << m.line;
}

std::ostream &operator<<(std::ostream &out, const AdaParseCount &c) {
  // The unit by address: a written unit is gone.
  return out << c.name << " parent \"" << c.parent << "\" kind " << c.keyKind << " unit "
             << static_cast<const void *>(c.unit) << " line " << c.line;
}

std::ostream &operator<<(std::ostream &out, const AdaPendingRef &r) {
  return out << r.kind << " " << r.from << " -> " << r.to << " " << r.line << ":" << r.column;
}

std::ostream &operator<<(std::ostream &out, const AdaDbRef &r) {
  return out << r.kind << " " << r.from << " -> " << r.to << " " << r.line << ":" << r.column;
}

AdaAnalysis::AdaAnalysis(AdaMiniStandardOptions options) : standard(options) {
  // Set before the callbacks are installed, so that messages sent while the modules start are kept
  // too.
  running = this;
  frontServices = adaSemanticServices();
  // The services in force are copied whole and one entry is replaced, so every other service works
  // as before. The copy has static storage because the setter is handed its address, not a value.
  countingServices = *frontServices;
  countingServices.adadecrParseCount = keepParseCount;
  adaSemanticServicesSet(&countingServices);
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
  // Gives the library handle that parseFile() passes to fileOpen(), so it has to come before the
  // first parse.
  expCurrentLibrary(&library);
}

// For the analysed kind the delegated constructor gets none = true, so no mini Standard stands
// beside the parsed one. Clearing messages and parseCounts afterwards lets a test count from zero,
// while compilations is left alone so that write() stores the library as well.
AdaAnalysis::AdaAnalysis(AdaStandardKind kind) : AdaAnalysis(AdaMiniStandardOptions{.none = kind == AdaStandardKind::analysed}) {
  if (kind != AdaStandardKind::analysed) return;
  parseLibrary(2);
  // The library's own messages are its test's; only its progress lines are expected here.
  for (const AdaMessage &m : messages)
    if (m.code == QORADA_MSG_ERROR || m.code == QORADA_MSG_WARNING) ADD_FAILURE() << "the library reports " << m;
  messages.clear();
  parseCounts.clear();
}

std::ostream &operator<<(std::ostream &out, AdaStandardKind kind) { return out << adaStandardName(kind); }

std::string adaStandardName(AdaStandardKind kind) { return kind == AdaStandardKind::analysed ? "Analysed" : "Made"; }

// Null when the lookup fails, for example before any Standard has been entered.
AcDeclEntity *adaInteger() {
  ASYMHandle integer{};
  return asymLookupInteger(&integer) == 0 ? integer.declaration : nullptr;
}

// The body runs before the members are destroyed, so the modules finish while the store and the
// scopes still exist; the mini Standard goes after it and the database last, in reverse order of
// declaration.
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
  // Puts back the table saved by the constructor, so that the next bench copies the original
  // services and not this bench's replacement.
  adaSemanticServicesSet(frontServices);
  running = nullptr;
}

std::vector<ASYMHandle> AdaAnalysis::parse(std::initializer_list<AdaSource> sources) {
  std::vector<ASYMHandle> parsed;
  for (const AdaSource &source : sources) {
    const std::string file = path(source.name);
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before parseFile() opens the file.
    std::ofstream(file) << source.text;
    parsed.push_back(parseFile(file));
  }
  return parsed;
}

// Returns a null handle when the file cannot be opened or leaves no current unit. parse() and
// parseLibrary() keep that null in their results, so result i still belongs to source i.
ASYMHandle AdaAnalysis::parseFile(const std::string &file) {
  ASYMHandle unit{};
  if (fileOpen(library, file.c_str(), nullptr) != 0) {
    ADD_FAILURE() << "cannot open " << file;
    fileErrClear();
    return unit;
  }
  // The parser keeps state between files, so it is reset before each one.
  yaccReset();
  yyparse();
  // The unit is asked for while the file is still open, and its end-of-file steps run before
  // fileClose(); only a unit that exists is queued for write().
  fileCurrentUnit(&unit);
  if (!asymHandleIsNull(unit)) {
    cnt_EndFile(unit, lexLine());
    expFileEnd(unit);
    compilations.push_back(unit);
  }
  fileClose();
  return unit;
}

// Version 1 selects the Ada 83 folder and every other value the Ada 95 one.
std::vector<std::string> adaLibraryFiles(int version) {
  const std::filesystem::path folder =
      std::filesystem::path(QORVEX_BUILD_HOME) / (version == 1 ? "conf/qorvex/ada/ada83" : "conf/qorvex/ada/ada95");
  std::vector<std::string> files;
  for (const auto &entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  // Standard, System and Ada come before the units that need them.
  auto rank = [](const std::string &file) {
    const std::string name = std::filesystem::path(file).filename().string();
    return name == "standard.ads" ? 0 : name == "system.ads" ? 1 : name == "ada.ads" ? 2 : 3;
  };
  // All paths share one folder, so comparing them whole within a rank gives the order of the file
  // names.
  std::sort(files.begin(), files.end(), [&](const std::string &a, const std::string &b) {
    return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
  });
  return files;
}

namespace {

// The library's files in an order a compiler could take them: each unit after its parent and after the
// units its context clause names (the files are named for their units: a-b.ads holds A.B).
std::vector<std::string> dependencyOrder(const std::vector<std::string> &files) {
  auto lower = [](std::string text) {
    for (char &c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::map<std::string, std::set<std::string>> needs;  // unit -> units it needs
  std::map<std::string, std::string> fileOf;
  std::vector<std::string> units;
  // Matches a clause that starts a line and has its semicolon on the same line: "with Ada.Text_IO,
  // System;" captures "Ada.Text_IO, System", which is split below into ada.text_io and system.
  const std::regex withClause(R"(^\s*with\s+([A-Za-z0-9_.,\s]+);)", std::regex::icase);
  for (const std::string &file : files) {
    std::string unit = lower(std::filesystem::path(file).stem().string());
    std::replace(unit.begin(), unit.end(), '-', '.');
    units.push_back(unit);
    fileOf[unit] = file;
    std::set<std::string> &need = needs[unit];
    // The direct parent is enough: a.b.c needs a.b, which in turn needs a.
    if (size_t dot = unit.rfind('.'); dot != std::string::npos) need.insert(unit.substr(0, dot));
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (!std::regex_search(line, m, withClause)) continue;
      std::stringstream names(m[1].str());
      for (std::string name; std::getline(names, name, ',');) {
        name.erase(std::remove_if(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); }),
                   name.end());
        need.insert(lower(name));
      }
    }
  }
  std::vector<std::string> ordered;
  std::set<std::string> done;
  // Each pass takes the units whose needs are already placed, including those placed earlier in
  // the same pass. Given ada, ada.b and c, where ada.b names c, the first pass places ada and c
  // and the second ada.b.
  while (ordered.size() < units.size()) {
    bool progress = false;
    for (const std::string &unit : units) {
      if (done.count(unit)) continue;
      bool ready = true;
      // A needed unit that has no file in the list counts as met; otherwise its dependant could
      // never become ready.
      for (const std::string &need : needs[unit]) ready = ready && (done.count(need) || !fileOf.count(need));
      if (!ready) continue;
      done.insert(unit);
      ordered.push_back(fileOf[unit]);
      progress = true;
    }
    if (!progress)  // a cycle: the rest in name order
      for (const std::string &unit : units)
        if (done.insert(unit).second) ordered.push_back(fileOf[unit]);
  }
  return ordered;
}

}  // namespace

// Sorting by dependency moves a unit behind those it names even where the name order puts it
// first.
std::vector<ASYMHandle> AdaAnalysis::parseLibrary(int version) {
  std::vector<ASYMHandle> parsed;
  for (const std::string &file : dependencyOrder(adaLibraryFiles(version))) parsed.push_back(parseFile(file));
  return parsed;
}

// Searches the store's units in their order and returns the first declaration that matches.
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

// The queue is emptied even when the caller names the units, so a later call without arguments
// writes only what was parsed since. Any declaration may be passed: the walk up its parents finds
// the compilation, and one without a compilation is skipped.
void AdaAnalysis::write(std::vector<AcDeclEntity *> units) {
  if (units.empty())
    for (const ASYMHandle &h : compilations) units.push_back(h.declaration);
  compilations.clear();
  db.begin();
  for (AcDeclEntity *unit : units) {
    AcDeclEntity *compilation = unit;
    while (compilation && compilation->kind != AC_COMPILATION) compilation = compilation->parent;
    if (!compilation) continue;
    // The file is registered only when the database does not know it yet, and before its unit is
    // written.
    if (!qdb_pFileFind(compilation->name)) qdb_pFileAdd(compilation->name);
    EXPECT_EQ(qdbiWriteUnit(compilation, 1, acEntityList()), 0) << compilation->name;
  }
  db.end();
  decReset();
  // Cleanup is a loop of its own, so no unit is cleaned up before all are written. Pointers and
  // handles into these units must not be followed after it.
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
  // A separate loop frees every reference, including those the kind filter skipped; the array
  // itself is freed after them.
  for (int32_t i = 0; i < count; i++) qdbReferenceFree(refs[i]);
  memFree(refs, "dbRefs");
  return result;
}

// A null declaration or one without relations gives an empty list; duplicates are kept.
std::vector<AcDeclEntity *> adaRelated(const AcDeclEntity *d, int32_t code) {
  std::vector<AcDeclEntity *> targets;
  for (const AcDeclRef *r = d && d->relations ? d->relations->first : nullptr; r; r = r->next)
    if (r->kind == code) targets.push_back(r->target);
  return targets;
}

std::vector<std::string> adaProperties(const AcDeclEntity *d, const char *name) {
  std::vector<std::string> values;
  // Properties hang on the declaration's temporary part, so a declaration without one has no
  // values here. The name must match exactly, case included.
  for (const AcDeclProperty *p = d && d->temp ? d->temp->properties : nullptr; p; p = p->next)
    if (std::string(p->name) == name) values.push_back(p->value);
  return values;
}

std::vector<AdaMessage> adaSemanticMessages(const AdaAnalysis &a) {
  std::vector<AdaMessage> semantic;
  for (const AdaMessage &m : a.messages)
    if (m.code == 12 || m.code == 13) semantic.push_back(m);
  return semantic;
}
