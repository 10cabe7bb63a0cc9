// The C/C++ reports that list entities with their places and references:
// the data dictionary, the file contents, the five cross references and the
// invocation tree, with the frame every writer runs in. References are
// shown in the order the database gives them; where a report lists entities
// named by references (file contents, invocation tree) each appears once.
#include <cstdint>
#include <span>
#include <string>

#include "base/list.h"
#include "publish/reports/c_report_html.h"
#include "publish/reports/c_report_queries.h"
#include "publish/reports/c_report_state.h"
#include "publish/reports/c_report_text.h"
#include "publish/reports/c_report_writers.h"
#include "qdb/index/comment.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kinds_c.h"
#include "qdb/index/reference.h"

// Turns entity lists into report rows. creport_WriteReport opens the outputs, hands the entities
// one by one to a writer's lambda and closes the outputs again. A lambda gathers an entity's
// values, passes them to the text writer and then to the HTML pages, and sends the returned line
// counts through creport_Counted into the run's total. The five cross references share
// crossReference and differ in heading and filters, while the invocation tree builds its own list
// of calls.
void creport_Counted(int written) { creport_AddOutput(written); }

// Text goes first, so a file that cannot be created returns 1 before any HTML is begun and before
// the header's lines are counted.
int creport_ReportOpen(int report) {
  int count = 0;
  if (creport_TextOn() && creporttextOpen(report, &count)) return 1;
  creport_Counted(count);
  if (creport_HtmlOn()) creport_Counted(creporthtmlReportBegin(report));
  return 0;
}

void creport_ReportClose(int report) {
  if (creport_TextOn()) creporttextClose();
  if (creport_HtmlOn()) creport_Counted(creporthtmlReportEnd(report));
}

int creport_WriteReport(int report, LsList *entities, const std::function<void(QdbEntity *)> &each,
                        int forceProgress) {
  int total = lsCount(entities);
  if (creport_ReportOpen(report)) return 1;
  int done = 0;
  // The stop is looked at before each entity, so the one in work is finished. A stopped report is
  // still closed and returns 0, so the caller has to check for the stop itself.
  for (LsElement *e = entities ? entities->first : nullptr; e && !creport_Stopped(); e = e->next) {
    each(static_cast<QdbEntity *>(e->datum));
    creport_Progress(forceProgress, ++done, total);
  }
  creport_ReportClose(report);
  return 0;
}

namespace {

bool textOn() { return creport_TextOn(); }
bool htmlOn() { return creport_HtmlOn(); }

// The first filter when inactive references are hidden, else the second.
const char *inactiveRule(const char *hidden, const char *shown) {
  return creport_Options().hideInactive ? hidden : shown;
}
const char *unresolvedRule(const char *hidden, const char *shown) {
  return creport_Options().hideUnresolved ? hidden : shown;
}

// A new array of the entity's references of the kinds (and, when given, to entities of the kinds).
QdbReference **references(QdbEntity *entity, const char *referenceKinds, const char *entityKinds, int unique) {
  QdbReference **selected = nullptr;
  qdbEntityRefsFilter(entity, referenceKinds, entityKinds, unique, &selected);
  return selected;
}

// Rows run up to the null entry that ends the array. The end calls come even when refs is null or
// empty, because the heading is already written and its block has to be closed.
void referenceRows(QdbReference **refs) {
  for (int32_t i = 0; refs && refs[i]; i++) {
    std::string kind = crep_RefKindText(refs[i]), file = crep_RefFileText(refs[i]), line = crep_RefLineText(refs[i]);
    QdbEntity *other = nullptr;
    const char *otherName = crep_RefEntityText(refs[i], &other);
    int fill = creport_RefFill(kind.c_str(), file.c_str(), line.c_str());
    if (textOn()) creport_Counted(creporttextRef(kind.c_str(), file.c_str(), line.c_str(), fill, otherName));
    if (htmlOn())
      creport_Counted(creporthtmlRef(kind.c_str(), file.c_str(), line.c_str(), qdbReferenceFile(refs[i]), fill, other,
                                     otherName));
  }
  if (textOn()) creport_Counted(creporttextEntityEnd());
  if (htmlOn()) creport_Counted(creporthtmlEntityEnd());
}

// Picks the shape of the heading: WITH_KIND passes name, kind and type, MACRO drops the kind,
// INCLUDE has the name alone. In HTML a macro goes through creporthtmlEntity with a null kind.
enum Heading { WITH_KIND, MACRO, INCLUDE };

// One cross-reference report: each entity's heading, then its references of the kinds.
int crossReference(int report, LsList *entities, Heading heading, const char *hidden, const char *shown,
                   bool virtualCalls = false) {
  // Capturing by reference works because creport_WriteReport runs the lambda before it returns; it
  // must not be kept for later.
  return creport_WriteReport(report, entities, [&](QdbEntity *entity) {
    std::string name = crep_EntityNameText(entity);
    const char *type = crep_EntityTypeText(entity);
    const char *kind = heading == WITH_KIND ? crep_EntityKindText(entity) : nullptr;
    if (textOn()) {
      if (heading == WITH_KIND) creport_Counted(creporttextEntity(name.c_str(), kind, type));
      else if (heading == MACRO) creport_Counted(creporttextMacro(name.c_str(), type));
      else creport_Counted(creporttextInclude(name.c_str()));
    }
    if (htmlOn()) {
      if (heading == INCLUDE) creport_Counted(creporthtmlInclude(entity, name.c_str()));
      else creport_Counted(creporthtmlEntity(report, entity, name.c_str(), kind, type));
    }
    QdbReference **refs = references(entity, inactiveRule(hidden, shown), nullptr, 0);
    if (virtualCalls) {  // calls through a base function are listed under each function overriding it
      // If D::f overrides B::f, a virtual call made through B::f is recorded at B::f alone. The
      // loop adds those callby references to the ones D::f has itself, before referenceRows writes
      // them all as one block under D::f.
      QdbReference **overridden = references(entity, "overrides", nullptr, 1);
      for (int32_t i = 0; overridden && overridden[i]; i++)
        qdbListReferenceAppend(&refs,
                               references(qdbReferenceEntity(overridden[i]),
                                          inactiveRule("virtual callby ~inactive", "virtual callby"), nullptr, 0),
                               1);
      qdbListReferenceFree(overridden);
    }
    referenceRows(refs);
    qdbListReferenceFree(refs);
  });
}

// A reference is listed when it passes referenceKinds and the entity it names passes entityKinds.
// In the filters a comma separates alternatives and ~ excludes a kind.
struct Section {
  const char *title;
  bool locatedInFile;  // from the references located in the file, else from the file's own
  const char *referenceKinds, *entityKinds;
};

// The sections come out in table order. The ~ terms keep them apart: a class is not repeated under
// Types, and a static object or function is listed as local, not as global.
const Section kCodeFileSections[] = {
    {"Classes", false, "c define", "c class ~unnamed"},
    {"Types", false, "c define", "c type ~class ~unnamed"},
    {"Local Variables", false, "c define", "c static object"},
    {"Global Variables", false, "c define", "c global object ~static"},
    {"Local Functions", true, "c define", "c static function"},
    {"Global Functions", true, "c define", "c function ~static"},
};
// Headers also list what they merely declare, so a prototype is enough for Functions, whereas a
// code file needs the definition. There are no local sections here, so a static function in a
// header is not listed.
const Section kHeaderSections[] = {
    {"Classes", false, "c define", "c class ~unnamed"},
    {"Types", false, "c define", "c type ~class ~unnamed"},
    {"Variables", false, "c declare,c define", "c global object ~static"},
    {"Functions", true, "c declare,c define", "c function ~static"},
};

// Borrows refs, which the caller reuses for the next section. The title waits until the selection
// is known, so a section without entities leaves no trace in either output.
void fileSection(const Section &section, QdbReference **refs) {
  QdbReference **selected = nullptr;
  qdbListReferenceFilterText(refs, section.referenceKinds, section.entityKinds, 1, &selected);
  LsList *named = creport_SortRefEntities(selected);
  if (!lsEmpty(named)) {
    if (textOn()) creport_Counted(creporttextSection(section.title));
    if (htmlOn()) creport_Counted(creporthtmlSection(section.title));
    for (LsElement *e = named->first; e; e = e->next) {
      QdbEntity *entity = static_cast<QdbEntity *>(e->datum);
      const char *name = crep_EntityNameText(entity);
      if (textOn()) creport_Counted(creporttextSectionItem(name));
      if (htmlOn()) creport_Counted(creporthtmlSectionItem(entity, name));
    }
    if (textOn()) creport_Counted(creporttextSectionEnd());
    if (htmlOn()) creport_Counted(creporthtmlSectionEnd());
  }
  lsDestroy(named);
}

// The invocation tree's note of a call.
const char *callNote(int32_t kind) {
  // Virtual is tested first, so a call that is both virtual and inactive is noted as Virtual.
  if (cRefIsVirtualCall(kind)) return "Virtual";
  if (cRefIsInactive(kind)) return "Inactive";
  return nullptr;
}

}  // namespace

int creport_genDataDictionary(LsList *entities) {
  return creport_WriteReport(CREP_DICTIONARY, entities, [](QdbEntity *entity) {
    const char *line = nullptr;
    QdbEntity *fileEntity = nullptr;
    const char *file = crep_EntityDefWhere(entity, &line, &fileEntity);
    // A std::string cannot be built from null, so crep_EntityDefWhere has to set line even for an
    // entity without a place.
    std::string where = line, name = crep_EntityNameText(entity);
    const char *kind = crep_EntityKindText(entity);
    const char *comment = qdbComment(entity, creport_Options().commentStyle, 0, nullptr);
    if (textOn()) creport_Counted(creporttextDD(name.c_str(), kind, comment, file, where.c_str()));
    if (htmlOn()) creport_Counted(creporthtmlDD(entity, name.c_str(), kind, file, fileEntity, where.c_str(), comment));
  });
}

int creport_genFileContents(LsList *entities) {
  return creport_WriteReport(CREP_FILE_CONTENTS, entities, [](QdbEntity *file) {
    const char *name = crep_EntityNameText(file);
    if (textOn()) creport_Counted(creporttextFile(name));
    if (htmlOn()) creport_Counted(creporthtmlFile(file, name));
    QdbReference **own = nullptr, **located = nullptr;
    int32_t count = 0;
    qdbEntityRefs(file, &own, &count);
    qdbEntityFileRefs(file, &located, &count);
    // Headers are the default: a file that does not match the code file kind gets the header
    // sections.
    std::span<const Section> sections = kHeaderSections;
    if (qdbEntityKindCheck(file, "c code file")) sections = kCodeFileSections;
    for (const Section &section : sections) fileSection(section, section.locatedInFile ? located : own);
    qdbListReferenceFree(own);
    qdbListReferenceFree(located);
  });
}

// The two filters differ only in callby and useby, so references that set or modify an object are
// listed whether or not inactive ones are hidden.
int creport_genObjectCrossRef(LsList *entities) {
  return crossReference(CREP_OBJECTS, entities, WITH_KIND,
                        "declarein,definein,callby ~inactive,useby ~inactive,setby,modifyby",
                        "declarein,definein,callby,useby,setby,modifyby");
}

int creport_genClassTypeCrossRef(LsList *entities) {
  return crossReference(CREP_TYPES, entities, WITH_KIND, "declarein,definein,useby ~inactive,typedby",
                        "declarein,definein,useby,typedby");
}

int creport_genFunctionCrossRef(LsList *entities) {
  return crossReference(CREP_FUNCTIONS, entities, WITH_KIND, "callby ~inactive,declarein,definein,useby ~inactive",
                        "callby,declarein,definein,useby", true);
}

int creport_genMacroCrossRef(LsList *entities) {
  return crossReference(CREP_MACROS, entities, MACRO, "declarein,definein,useby ~inactive", "declarein,definein,useby");
}

// Both filters are the same, so hiding inactive references does not change this report.
int creport_genIncludeCrossRef(LsList *entities) {
  return crossReference(CREP_INCLUDES, entities, INCLUDE, "includeby", "includeby");
}

// Collects the direct calls and uses first, then adds the overriders of each virtually called
// function. If f calls B::g virtually and D1::g and D2::g override it, the result names B::g,
// D1::g and D2::g. The filter on unresolved functions is applied to the called function, not to
// the overriders. The caller frees the array.
QdbReference **creport_InvocationCalls(QdbEntity *function) {
  const char *called = unresolvedRule("function ~unresolved ~unknown", "function");
  QdbReference **all = nullptr, **calls = nullptr, **virtualCalls = nullptr;
  qdbEntityRefs(function, &all, nullptr);
  qdbListReferenceFilterText(all, inactiveRule("call ~inactive,use ~inactive", "call,use"), called, 1, &calls);
  qdbListReferenceFilterText(all, "call virtual", called, 1, &virtualCalls);
  qdbListReferenceFree(all);
  for (int32_t i = 0; virtualCalls && virtualCalls[i]; i++) {
    QdbReference *call = virtualCalls[i];
    QdbReference **overriders = references(qdbReferenceEntity(call), "overriddenby", nullptr, 1);
    // The new reference copies file, scope, kind, line and column from the call and changes only
    // the entity. Because the kind is kept, callNote marks the overrider as Virtual too.
    for (int32_t k = 0; overriders && overriders[k]; k++)
      qdbListReferenceAppendOne(&calls,
                                qdbReferenceAlloc(call->file, qdbReferenceEntity(overriders[k]), call->scope,
                                                  call->kind, call->line, call->column),
                                1);
    qdbListReferenceFree(overriders);
  }
  qdbListReferenceFree(virtualCalls);
  return calls;
}

// Keeps the order of functions. With emptyInv set the calls are not even collected; otherwise they
// are built just to see whether there is a first one.
LsList *creport_InvocationRoots(LsList *functions) {
  LsList *roots = lsNew();
  for (LsElement *e = functions ? functions->first : nullptr; e; e = e->next) {
    QdbEntity *function = static_cast<QdbEntity *>(e->datum);
    bool listed = creport_Options().emptyInv != 0;
    if (!listed) {
      QdbReference **calls = creport_InvocationCalls(function);
      listed = calls && calls[0];
      qdbListReferenceFree(calls);
    }
    if (listed) lsAdd(roots, LS_LAST, function);
  }
  return roots;
}

// One level deep: the calls of each function, virtual calls through a base also to every overrider.
int creport_genInvocationTree(LsList *entities) {
  return creport_WriteReport(CREP_INVOCATION, entities, [](QdbEntity *function) {
    QdbReference **calls = creport_InvocationCalls(function);
    // The same condition as in creport_InvocationRoots; the two must change together, or the roots
    // no longer match the trees written.
    if ((calls && calls[0]) || creport_Options().emptyInv) {
      std::string name = crep_EntityNameText(function);
      if (textOn()) creport_Counted(creporttextTreeNode(0, name.c_str(), nullptr));
      if (htmlOn()) creport_Counted(creporthtmlTreeNode(0, function, name.c_str(), nullptr));
      // Callees are written at depth 1 and not followed further, so a function that calls itself
      // shows up once below itself and cannot cause endless descent.
      for (int32_t i = 0; calls && calls[i]; i++) {
        QdbEntity *callee = qdbReferenceEntity(calls[i]);
        const char *calleeName = crep_EntityNameText(callee);
        const char *note = callNote(qdbReferenceKind(calls[i]));
        if (textOn()) creport_Counted(creporttextTreeNode(1, calleeName, note));
        if (htmlOn()) creport_Counted(creporthtmlTreeNode(1, callee, calleeName, note));
      }
    }
    qdbListReferenceFree(calls);
    // Passing 1 keeps the report's file open for the next function's tree; creport_ReportClose
    // closes it after the last one.
    if (textOn()) creport_Counted(creporttextTreeClose(1));
    if (htmlOn()) creport_Counted(creporthtmlTreeEnd(1));
  });
}
