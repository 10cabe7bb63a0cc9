// The Pascal information tree: the field definitions of the language label
// "Pascal", registered once, the tree builder that gives a Pascal entity its
// headings in a fixed order by the project's dialect, and the child builders
// behind them. The fields of a type are those of the end of its typed chain;
// the chain stops at a type passed already, and the callers gathered along a
// chain of overridden methods stop the same way, so a cyclic database ends.
#include "browse/pasinfo.h"

#include <string>
#include <unordered_set>

#include "base/list.h"
#include "base/str.h"
#include "browse/cinfo_internal.h"
#include "browse/info.h"
#include "browse/info_refrows.h"
#include "browse/info_rows.h"
#include "project/pascal_settings.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kinds_pascal.h"
#include "qdb/index/reference.h"

namespace {

// In the order of registration; the option words give the options and their defaults.
const InfoDefinitionRow kDefinitions[] = {
    {"Called By", 554, 1, 0, 1},
    {"Calls", 554, 1, 0, 1},
    {"Columns", 512, 1, 0, 0},
    {"Compilation Units", 512, 1, 0, 0},
    {"Contains", 544, 1, 0, 0},
    {"Defined In", 2, 0, 0, 0},
    {"Enumerators", 4194848, 1, 0, 0},
    {"Extended By", 34, 0, 0, 1},
    {"Extends", 34, 0, 0, 1},
    {"Fields", 5152, 1, 0, 0},
    {"Globals", 0, 1, 0, 0},
    {"Global Constants", 544, 1, 0, 0},
    {"Global Routines", 680, 1, 0, 0},
    {"Global Types", 8736, 1, 0, 0},
    {"Global Variables", 8736, 1, 0, 0},
    {"Helper Classes", 546, 1, 0, 0},
    {"Helper For", 2, 1, 0, 0},
    {"Implemented By", 546, 0, 0, 0},
    {"Implements", 546, 0, 0, 0},
    {"Inherited By", 544, 1, 0, 0},
    {"Inherits", 544, 1, 0, 0},
    {"Locals", 0, 1, 0, 0},
    {"Local Constants", 544, 1, 0, 0},
    {"Local Routines", 680, 1, 0, 0},
    {"Local Types", 8736, 1, 0, 0},
    {"Local Variables", 8736, 1, 0, 0},
    {"Members", 0, 1, 0, 0},
    {"Metrics", 0, 1, 0, 0},
    {"Overrides", 513, 1, 0, 0},
    {"Overridden By", 513, 1, 0, 0},
    {"Parameters", 4096, 1, 1, 0},
    {"Private", 0, 1, 0, 0},
    {"Private Fields", 5152, 1, 0, 0},
    {"Private Methods", 680, 1, 0, 0},
    {"Private Properties", 5152, 1, 0, 0},
    {"Protected", 0, 1, 0, 0},
    {"Protected Fields", 5152, 1, 0, 0},
    {"Protected Methods", 680, 1, 0, 0},
    {"Protected Properties", 5152, 1, 0, 0},
    {"Public", 0, 1, 0, 0},
    {"Public Fields", 5152, 1, 0, 0},
    {"Public Methods", 680, 1, 0, 0},
    {"Public Properties", 5152, 1, 0, 0},
    {"Published", 0, 1, 0, 0},
    {"Published Fields", 5152, 1, 0, 0},
    {"Published Methods", 680, 1, 0, 0},
    {"Published Properties", 5152, 1, 0, 0},
    {"References", 4195354, 1, 0, 0},
    {"Return Type", 0, 0, 0, 0},
    {"Title", 0, 0, 0, 0},
    {"Type", 0, 0, 0, 0},
    {"Used By", 544, 1, 0, 0},
    {"Uses", 544, 1, 0, 0},
    {"Value", 0, 0, 0, 0},
};

// Ends with null. The same array decides in pasinfoTree whether the heading appears and in
// metricsExpand which rows it has, so the two cannot disagree.
const char *const kMetrics[] = {"CountLine", "CountLineCode", "CountLineComment", "PercentComment", "Cyclomatic",
                                nullptr};

// Filters built from kind texts, a comma separating alternatives. They answer for an entity
// through of() or for a kind number already at hand through has(), as facts does.
CinfoKinds unnamedKinds("unnamed"), fileKinds("file"), moduleKinds("module"), virtualMethods("virtual method"),
    sqlTables("sql table"), unitFiles("file"), environments("environment"), moduleOrUnit("module,unit"),
    routineKinds("function,procedure"), typeKinds("type"), recordKinds("record");

int isForward(int32_t kind) { return pasRefIsForward(kind); }
int isInverse(int32_t kind) { return pasRefIsInverse(kind); }

// A function's return type goes in front of its name, followed by a blank, whereas afterName puts
// the type of a typed entity behind the name after a colon. Both need the list to ask for types
// and the matching option to be on.
void beforeName(const InfoRowCall &call) {
  QdbEntity *e = call.reference->entity;
  if ((call.show & INFO_ROW_TYPE) && call.options->returnType && pasKindIsFunction(qdbEntityKind(e))) {
    pasinfoTokensType(call.row, e);
    infoTokenAdd(call.row, InfoTokenText, " ", nullptr);
  }
}

// The type depends on call.show, but the parameters do not: with the parameter option on, they
// appear even in lists that show no types, such as Calls.
void afterName(const InfoRowCall &call) {
  QdbEntity *e = call.reference->entity;
  int32_t kind = qdbEntityKind(e);
  if ((call.show & INFO_ROW_TYPE) && call.options->type && pasKindIsTyped(kind)) {
    infoTokenAdd(call.row, InfoTokenText, ": ", nullptr);
    pasinfoTokensType(call.row, e);
  }
  if (call.options->parameter && pasKindIsProgramUnit(kind))
    infoParameterTokens(call.row, e, "define", "parameter", 1, pasinfoTokensType);
}

// The initializer is positional and must follow the field order of InfoRowLanguage. Unlike the
// Jovial rows, these name the virtual call kinds and "overrideby", and have a hook on each side of
// the name.
const InfoRowLanguage kRows = {isForward,  isInverse, 1,       "call virtual", "callby virtual", "overrideby",
                               "virtual ", "virtual", 0,       nullptr,        beforeName,       afterName,
                               nullptr};

// uniqueFor turns this into the query's unique flag: ALWAYS is 1, NEVER is 0, and UNLESS_FULL is 1
// except when the field's reference option equals 1.
enum Unique { ALWAYS, UNLESS_FULL, NEVER };

// A list of the nearest entity's references; sorted by the field's Sort unless database order is kept.
struct List {
  // fullName is compared with the heading's full name, ignoring case. A null entityKinds is passed
  // on as it is, for lists described by their reference kinds alone.
  const char *fullName, *referenceKinds, *entityKinds;
  Unique unique;
  // Parameters is the one list with sorted off, because their order carries meaning; References is
  // the one list that shows the reference kinds.
  bool sorted, showKinds, showTypes;
};

// Entries are found by name, so their order is free, but the names are fixed: headings and
// scopeGroupExpand spell them out, and four builders dereference the result of listNamed without a
// test. "Pascal Extends", "Pascal Extended By", "Pascal Implements" and "Pascal Implemented By"
// must therefore stay in the table.
const List kLists[] = {
    {"Pascal Parameters", "define,declare", "parameter", ALWAYS, false, false, true},
    {"Pascal Enumerators", "define", "enumerator", ALWAYS, true, false, false},
    {"Pascal Inherits", "inherit", nullptr, UNLESS_FULL, true, false, false},
    {"Pascal Inherited By", "inheritby", nullptr, UNLESS_FULL, true, false, false},
    {"Pascal Overrides", "override", nullptr, ALWAYS, true, false, false},
    {"Pascal Overridden By", "overrideby", nullptr, ALWAYS, true, false, false},
    {"Pascal Uses", "inherit ~implicit", nullptr, UNLESS_FULL, true, false, false},
    {"Pascal Used By", "inheritby ~implicit", nullptr, UNLESS_FULL, true, false, false},
    {"Pascal Extends", "derivefrom", nullptr, UNLESS_FULL, true, false, false},
    {"Pascal Extended By", "derive", nullptr, UNLESS_FULL, true, false, false},
    {"Pascal Implements", "implement", nullptr, UNLESS_FULL, true, false, false},
    {"Pascal Implemented By", "implementby", nullptr, UNLESS_FULL, true, false, false},
    {"Pascal Contains", "contain", nullptr, UNLESS_FULL, true, false, false},
    {"Pascal Columns", "define", "sql column", ALWAYS, true, false, false},
    {"Pascal Compilation Units", "define,contain", "compunit", NEVER, true, false, false},
    {"Pascal Helper Classes", "helperforby", nullptr, UNLESS_FULL, true, false, false},
    {"Pascal References", "callby,classofby,definein,declarein,inheritby,inheritenvby,setby,typedby,useby", nullptr,
     NEVER, true, true, true},
    {"Pascal Global Routines", "define,declare", "function global,procedure global", ALWAYS, true, false, true},
    {"Pascal Global Types", "define,declare", "type global ~unnamed", ALWAYS, true, false, true},
    {"Pascal Global Constants", "define,declare", "const global", ALWAYS, true, false, false},
    {"Pascal Global Variables", "define,declare", "variable global", ALWAYS, true, false, true},
    {"Pascal Local Routines", "define", "function local,procedure local", ALWAYS, true, false, true},
    {"Pascal Local Types", "define", "type local ~unnamed", ALWAYS, true, false, true},
    {"Pascal Local Constants", "define", "const local", ALWAYS, true, false, false},
    {"Pascal Local Variables", "define", "variable local", ALWAYS, true, false, true},
};

// Returns a pointer into the constant table, so nobody frees it; a null or unknown name gives
// null.
const List *listNamed(const char *fullName) {
  for (const List &l : kLists)
    if (fullName && strICmp(l.fullName, fullName) == 0) return &l;
  return nullptr;
}

int uniqueFor(InfoField *field, Unique unique) {
  return unique == ALWAYS || (unique == UNLESS_FULL && infoOptReference(field) != 1);
}

// Query, optional sort, then rows. pasinfoRows passes the references to the shared row code, which
// frees them, so they must be sorted first and not touched afterwards. rowBuilder decides whether
// the rows open further.
InfoField **listRows(InfoField *field, const List &list, InfoFieldBuilder rowBuilder) {
  QdbReference **refs = nullptr;
  infoFieldRefsFilter(field, list.referenceKinds, list.entityKinds, uniqueFor(field, list.unique), &refs);
  if (list.sorted) pasinfoSort(field, refs, 0);
  return pasinfoRows(field, rowBuilder, refs, list.showKinds, list.showTypes);
}

// Serves the headings that need no more than their table entry. Its rows get no builder and stay
// flat; a title outside the table gives null.
InfoField **listExpand(InfoField *field) {
  const List *list = listNamed(infoFieldNearestTitle(field));
  return list ? listRows(field, *list, nullptr) : nullptr;
}

// Passes itself as the row builder, so each row opens the list of its own entity, level by level.
// The list is named outright instead of being looked up by title.
InfoField **extendsExpand(InfoField *field) { return listRows(field, *listNamed("Pascal Extends"), extendsExpand); }
InfoField **extendedByExpand(InfoField *field) {
  // The fixed name matters here: this builder also opens rows below "Implemented By", where the
  // nearest title would select the wrong list.
  return listRows(field, *listNamed("Pascal Extended By"), extendedByExpand);
}
InfoField **implementsExpand(InfoField *field) {
  return listRows(field, *listNamed("Pascal Implements"), implementsExpand);
}
// A class's subclasses implement what it implements; a class has no "Implemented By" list of its own, so an
// implementing class's row expands into the classes that extend it.
InfoField **implementedByExpand(InfoField *field) {
  return listRows(field, *listNamed("Pascal Implemented By"), extendedByExpand);
}

// Tells a module from a routine when there are no rows: a module gives null, anything else a
// "none" note.
InfoField **parametersExpand(InfoField *field) {
  InfoField **rows = listExpand(field);
  if (rows || moduleKinds.of(infoFieldEntity(field, 1))) return rows;
  return infoNoteRows(field, "none");
}

// The entity kinds of a member list by its full name ("Pascal Public Properties": "public property").
std::string memberKinds(const char *fullName) {
  // The lowered text comes from a temporary, so it is copied into a string before it is cut up.
  std::string name = strLowerTemp(fullName ? fullName : "");
  // Position 7 is just past "pascal ". In "pascal public properties" the next blank is at 13, so
  // the group is the 6 characters "public" and the rest is "properties".
  size_t blank = name.find(' ', 7);
  // A name with one word after the label, such as "Pascal Fields", has no second blank and gives
  // an empty text; a null name ends here too.
  if (name.size() < 7 || blank == std::string::npos) return "";
  std::string group = name.substr(7, blank - 7), members = name.substr(blank + 1);
  // Anything other than methods and fields counts as properties, so a new member group needs its
  // own case here.
  const char *kind = members == "methods" ? "method" : members == "fields" ? "field" : "property";
  return group + " " + kind;
}

// The fields of the end of the typed chain: "field" entities for "Pascal Fields", whose rows expand into the
// fields of their own type, else those of the visibility group's kinds.
InfoField **fieldsExpand(InfoField *field) {
  const char *nearest = infoFieldNearestTitle(field);
  bool plain = nearest && strICmp(nearest, "Pascal Fields") == 0;
  // The nearest title chooses the mode. Rows below "Pascal Fields" have that same nearest title,
  // so every deeper level stays in plain mode; under "Pascal Private Fields" the kinds become
  // "private field".
  std::string kinds = plain ? "field" : memberKinds(nearest);
  // Fields belong to the type at the end of the chain: for a variable of type A, where A is
  // another name for record B, the fields listed are those of B.
  QdbEntity *end = pasinfoTypedEnd(infoFieldEntity(field, 1));
  QdbReference **refs = cinfo_EntityRefs(field, end, "define", kinds.c_str(), infoOptReference(field) != 1);
  pasinfoSort(field, refs, 0);
  // Plain fields can be opened again to show the fields of their own type; the members of a
  // visibility group are flat.
  return pasinfoRows(field, plain ? fieldsExpand : nullptr, refs, 0, 1);
}

// Takes the methods from the field's own entity, without following the typed chain as fieldsExpand
// does. For "Pascal Public Methods" the entity kinds are "public method", and the unique flag is
// always set, so a method both declared and defined is not listed for each reference.
InfoField **methodsExpand(InfoField *field) {
  QdbReference **refs = nullptr;
  infoFieldRefsFilter(field, "define,declare", memberKinds(infoFieldNearestTitle(field)).c_str(), 1, &refs);
  pasinfoSort(field, refs, 0);
  return pasinfoRows(field, nullptr, refs, 0, 1);
}

InfoField **visibilityExpand(InfoField *field) {
  // The group's full name is the stem of its three lists: "Pascal Public" gives "Pascal Public
  // Methods" and so on. memberKinds later takes these names apart, so the form of label, group and
  // members must be kept.
  std::string group = infoFieldTitle(field);
  LsList *list = nullptr;
  cinfo_Heading(&list, field, (group + " Methods").c_str(), "Methods", methodsExpand);
  cinfo_Heading(&list, field, (group + " Fields").c_str(), "Fields", fieldsExpand);
  // Properties share the builder of the fields; the heading's name alone makes memberKinds answer
  // "property".
  cinfo_Heading(&list, field, (group + " Properties").c_str(), "Properties", fieldsExpand);
  return infoFieldsList(list);
}

InfoField **membersExpand(InfoField *field) {
  LsList *list = nullptr;
  // The order here is the order of the headings, from the widest visibility to the narrowest. Each
  // word is also part of the full name that visibilityExpand extends.
  for (const char *group : {"Published", "Public", "Protected", "Private"})
    cinfo_Heading(&list, field, (std::string("Pascal ") + group).c_str(), group, visibilityExpand);
  return infoFieldsList(list);
}

InfoField **scopeGroupExpand(InfoField *field) {
  // One builder serves both groups: "Pascal Globals" yields names such as "Pascal Global Types",
  // any other title the "Pascal Local" ones. The results must match entries of kLists, where
  // listExpand looks them up.
  std::string prefix = infoFieldTitle(field) == std::string("Pascal Globals") ? "Pascal Global " : "Pascal Local ";
  LsList *list = nullptr;
  for (const char *title : {"Routines", "Types", "Constants", "Variables"})
    cinfo_Heading(&list, field, (prefix + title).c_str(), title, listExpand);
  return infoFieldsList(list);
}

InfoField **callsExpand(InfoField *field) {
  QdbReference **refs = nullptr;
  // The virtual case is tried first. When infoVirtualCallRefs returns 0, the plain "call"
  // references of the field's entity are used instead, and these drop duplicates unless the
  // reference option is 1.
  if (!infoVirtualCallRefs(field, "overrideby", &refs))
    refs = cinfo_EntityRefs(field, infoFieldEntity(field, 1), "call", nullptr, infoOptReference(field) != 1);
  pasinfoSort(field, refs, 0);
  return pasinfoRows(field, callsExpand, refs, 0, 0);
}

// Plain and virtual callers are asked for separately, since the virtual ones are also gathered
// along the overridden methods. The rows open with the same builder, so the tree climbs from
// caller to caller.
InfoField **calledByExpand(InfoField *field) {
  QdbReference **refs = infoCallbyChain(field, "callby ~virtual", "callby virtual", infoOptReference(field) != 1);
  pasinfoSort(field, refs, 0);
  return pasinfoRows(field, calledByExpand, refs, 0, 0);
}

InfoField **metricsExpand(InfoField *field) { return infoMetricRows(field, kMetrics); }

void helperForTokens(InfoField *field) { infoFirstRefTokens(field, "helperfor", nullptr, "Helper for: "); }

// Adds the lines that do not depend on the dialect. Each one tests the kind itself, so an entity
// shows just the facts that apply to it.
void facts(LsList **list, InfoField *root, QdbEntity *entity) {
  int32_t kind = qdbEntityKind(entity);
  InfoField *title = infoTitleLine(list, root, "Pascal Title", qdbKindName(kind));
  // An unnamed entity shows its kind alone, which keeps a placeholder name out of the title.
  if (!unnamedKinds.has(kind)) {
    infoTokenAdd(title, InfoTokenText, " ", nullptr);
    infoTokenAdd(title, InfoTokenEntity, qdbEntityName(entity), entity);
  }
  if (!fileKinds.has(kind)) infoLazyLine(list, root, "Pascal Defined In", infoDefinedInTokens, 0);
  if (pasKindIsFunction(kind)) pasinfoTokensType(infoTitleLine(list, root, "Pascal Return Type", "Return Type: "), entity);
  // The value is asked for on objects alone, and a null or empty one adds no line.
  const char *value = pasKindIsObject(kind) ? qdbEntityValue(entity) : nullptr;
  if (value && *value) {
    std::string text = value;  // the database's buffer is reused
    infoTokenAdd(infoTitleLine(list, root, "Pascal Value", "Value: "), InfoTokenText, text.c_str(), nullptr);
  }
  if (pasKindIsTyped(kind)) pasinfoTokensType(infoTitleLine(list, root, "Pascal Type", "Type: "), entity);
  if (pasKindIsProgramUnit(kind)) {
    // The two calls go with parametersExpand: a module may come back with no rows at all, while a
    // routine's line always opens to something, at least "none".
    if (moduleKinds.has(kind))
      cinfo_Heading(list, root, "Pascal Parameters", "Parameters", parametersExpand);
    else
      infoTitleLine(list, root, "Pascal Parameters", "Parameters", parametersExpand);
  }
}

// Adds the headings of dialect 2 in display order. Extends, Extended By, Implements and
// Implemented By have builders of their own because their rows open further; the others are flat
// lists.
void dialectTwo(LsList **list, InfoField *root, QdbEntity *entity) {
  infoLazyLine(list, root, "Pascal Helper For", helperForTokens, 0);
  // Overriding is offered for virtual methods alone, in both directions.
  if (virtualMethods.of(entity)) {
    cinfo_Heading(list, root, "Pascal Overrides", "Overrides", listExpand);
    cinfo_Heading(list, root, "Pascal Overridden By", "Overridden By", listExpand);
  }
  cinfo_Heading(list, root, "Pascal Uses", "Uses", listExpand);
  cinfo_Heading(list, root, "Pascal Used By", "Used By", listExpand);
  cinfo_Heading(list, root, "Pascal Extends", "Extends", extendsExpand);
  cinfo_Heading(list, root, "Pascal Extended By", "Extended By", extendedByExpand);
  cinfo_Heading(list, root, "Pascal Implements", "Implements", implementsExpand);
  cinfo_Heading(list, root, "Pascal Implemented By", "Implemented By", implementedByExpand);
  cinfo_Heading(list, root, "Pascal Contains", "Contains", listExpand);
}

// The first matching branch wins. Files and environments list compilation units, modules and units
// get both scope groups, routines just the local one.
void scopeFields(LsList **list, InfoField *root, QdbEntity *entity, int dialect) {
  if (fileKinds.of(entity) || environments.of(entity)) {
    cinfo_Heading(list, root, "Pascal Compilation Units", "Compilation Units", listExpand);
  } else if (moduleOrUnit.of(entity)) {
    cinfo_Heading(list, root, "Pascal Globals", "Globals", scopeGroupExpand);
    cinfo_Heading(list, root, "Pascal Locals", "Locals", scopeGroupExpand);
  } else if (routineKinds.of(entity)) {
    cinfo_Heading(list, root, "Pascal Locals", "Locals", scopeGroupExpand);
  } else if (typeKinds.of(entity)) {
    // In dialect 1 any type offers "Fields", read through its typed chain. In dialect 2 a type
    // must also match the record filter, and its members are split by visibility.
    if (dialect == 1) cinfo_Heading(list, root, "Pascal Fields", "Fields", fieldsExpand);
    if (dialect == 2 && recordKinds.of(entity)) cinfo_Heading(list, root, "Pascal Members", "Members", membersExpand);
  }
}

}  // namespace

int pasinfoDefinitionCount() { return int(sizeof kDefinitions / sizeof kDefinitions[0]); }

const char *pasinfoDefinitionName(int index) {
  return infoDefinitionRowName("Pascal", kDefinitions, pasinfoDefinitionCount(), index);
}

// An index below 0 or past the last row gives 0, which is also the word of rows such as "Title";
// use the count, not the result, to test an index.
uint32_t pasinfoDefinitionOptionWord(int index) {
  return index < 0 || index >= pasinfoDefinitionCount() ? 0 : kDefinitions[index].optionWord;
}

// The tree builder is filed under "pascal" and the definitions under the label "Pascal", which
// begins the full name of every heading built here.
void pasinfoRegister() {
  infoViewRegister("pascal", pasinfoTree);
  infoDefinitionsRegister("Pascal", kDefinitions, pasinfoDefinitionCount());
}

// The common facts come first, then the headings of the dialect, the scope lists, and last the
// calls, references and metrics. Each step appends to one list, so moving a statement moves its
// heading. A root without an entity gives null.
InfoField **pasinfoTree(InfoField *root) {
  QdbEntity *entity = infoFieldEntity(root, 0);
  if (!entity) return nullptr;
  // Read once and passed on, so the whole tree follows one dialect. With a value other than 1 or 2
  // the dialect blocks are skipped and the common headings remain.
  int dialect = pasProjGetLanguage();
  LsList *list = nullptr;
  facts(&list, root, entity);
  cinfo_Heading(&list, root, "Pascal Enumerators", "Enumerators", listExpand);
  if (dialect == 1) {
    cinfo_Heading(&list, root, "Pascal Inherits", "Inherits", listExpand);
    cinfo_Heading(&list, root, "Pascal Inherited By", "Inherited By", listExpand);
  }
  if (dialect == 2) dialectTwo(&list, root, entity);
  if (sqlTables.of(entity)) cinfo_Heading(&list, root, "Pascal Columns", "Columns", listExpand);
  scopeFields(&list, root, entity, dialect);
  cinfo_Heading(&list, root, "Pascal Helper Classes", "Helper Classes", listExpand);
  cinfo_Heading(&list, root, "Pascal Calls", "Calls", callsExpand);
  cinfo_Heading(&list, root, "Pascal Called By", "Called By", calledByExpand);
  cinfo_Heading(&list, root, "Pascal References", "References", listExpand);
  if (infoMetricsApply(entity, kMetrics)) {
    InfoField *metrics = infoTitleLine(&list, root, "Pascal Metrics", "Metrics", metricsExpand);
    // The metric rows are built by metricsExpand, so the line is told here that it has children.
    infoFieldHasChildrenSet(metrics, 1);
    infoFieldMarkSet(metrics, 1);
  }
  return infoFieldsList(list);
}

// Packs the two switches into the INFO_ROW bits that beforeName and afterName test, and adds the
// Pascal hooks of kRows.
InfoField **pasinfoRows(InfoField *parent, InfoFieldBuilder rowBuilder, QdbReference **references, int showKinds,
                        int showTypes) {
  return infoRefRows(parent, rowBuilder, references, (showKinds ? INFO_ROW_KIND : 0) | (showTypes ? INFO_ROW_TYPE : 0),
                     kRows);
}

void pasinfoSort(InfoField *field, QdbReference **references, int byName) {
  uint32_t sort = infoOptSort(field);
  // byName replaces the one sort setting 0x100 by 0x200 and leaves any other choice alone. The
  // lists in this unit all pass 0 and so follow the field's setting as it stands.
  if (byName && sort == 0x100) sort = 0x200;
  infoRefsSortAs(references, cinfo_KindOrder, sort, infoOptFullname(field));
}

int pasinfoRecursive(InfoField *row) { return infoRowRecursive(row); }

void pasinfoTokensType(InfoField *field, QdbEntity *entity) {
  int32_t kind = qdbEntityKind(entity);
  // An entity that is neither a function nor of a typed kind adds nothing, so callers need not
  // test the kind first.
  if (!field || !entity || (!pasKindIsFunction(kind) && !pasKindIsTyped(kind))) return;
  infoTokensTypeCut(field, qdbEntityType(entity), qdbEntityTyped(entity), "none");
}

QdbEntity *pasinfoTypedEnd(QdbEntity *entity) {
  // The start is in the set from the beginning, so a chain that leads back to it ends as well.
  std::unordered_set<QdbEntity *> passed{entity};
  // insert reports false for a type already passed, which ends the loop before entity moves. With
  // A typed by B and B typed by A, the walk reaches B, meets A again and returns B; an entity with
  // no type returns itself.
  for (QdbEntity *next = qdbEntityTyped(entity); next && passed.insert(next).second; next = qdbEntityTyped(next))
    entity = next;
  return entity;
}
