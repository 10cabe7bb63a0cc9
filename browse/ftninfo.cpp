// The Fortran information tree: the field definitions of the language label
// "Ftn", registered once, the tree builder that gives a Fortran entity its
// headings in a fixed order, the list table behind most of them, and the
// rows, sort and type rendering of the language. Lists that expand into the
// same list for a row's entity (calls, callbys, includes, uses, usedbys) mark
// a row whose entity stands above it "recursive" and stop there, so a cycle
// of includes or uses in the database ends.
#include "browse/ftninfo.h"

#include <string>

#include "base/list.h"
#include "base/str.h"
#include "browse/cinfo_internal.h"
#include "browse/info.h"
#include "browse/info_refrows.h"
#include "browse/info_rows.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kinds_fortran.h"
#include "qdb/index/reference.h"

namespace {

// In the order of registration; the option words give the options and their defaults.
const InfoDefinitionRow kDefinitions[] = {
    {"Arguments", 0, 1, 1, 0},
    {"Blocks", 512, 1, 0, 0},
    {"Block Variables", 512, 1, 0, 0},
    {"Callbys", 680, 1, 0, 1},
    {"Calls", 680, 1, 0, 1},
    {"Components", 512, 1, 0, 0},
    {"Equivalences", 544, 1, 0, 0},
    {"Fullname", 0, 0, 0, 0},
    {"Includes", 544, 1, 0, 1},
    {"Interfaces", 544, 1, 0, 0},
    {"Metrics", 0, 1, 0, 0},
    {"Modules", 544, 1, 0, 0},
    {"Namelist Elements", 544, 1, 0, 0},
    {"Private", 0, 1, 0, 0},
    {"Private Subprograms", 648, 1, 0, 0},
    {"Private Types", 512, 1, 0, 0},
    {"Private Variables", 512, 1, 0, 0},
    {"Public", 0, 1, 0, 0},
    {"Public Subprograms", 648, 1, 0, 0},
    {"Public Types", 512, 1, 0, 0},
    {"Public Variables", 512, 1, 0, 0},
    {"References", 4195480, 1, 0, 0},
    {"Subprograms", 680, 1, 0, 0},
    {"Title", 0, 0, 0, 0},
    {"Type", 0, 0, 0, 0},
    {"Types", 544, 1, 0, 0},
    {"Usedby", 544, 1, 0, 1},
    {"Uses", 544, 1, 0, 1},
    {"Variables", 544, 1, 0, 0},
};

// The list is passed on without a count, so the closing null must stay last.
const char *const kMetrics[] = {"CountLine",       "CountLineCode",           "CountLineComment",
                                "PercentComment",  "CountDeclModule",         "Cyclomatic",
                                "CountDeclInstanceMethod", "PercentLackOfCohesion", "CountClassCoupled",
                                "CountDeclMethodAll", nullptr};

// Sets of kinds built from kind texts: has() tests a kind number, of() tests the kind of an
// entity. The first three sets and pointerKinds are asked about references, the rest about
// entities.
CinfoKinds forwardKinds("call,contain,declare,define,equivalence,include,interfaceref,moduleuse,ref,set,typed,use"),
    inverseKinds(
        "callby,containin,declarein,definein,equivalenceby,includeby,interfacerefby,moduleuseby,refby,setby,typedby,"
        "useby"),
    // Calls and callbys stop at an entity on the path; so do includes and module uses, which expand the same way.
    recursionKinds("call,callby,include,moduleuse,moduleuseby"), pointerKinds("ptr"), fileKinds("file"),
    argumentOwners("function,subroutine,entry,program"), programKinds("program"), namelistKinds("namelist"),
    blockKinds("common,datapool"), typeKinds("type"), moduleKinds("module"), interfaceKinds("interface");

// Decides the unique argument in listRows: ALWAYS passes 1, while UNLESS_FULL passes 0 when the
// field's reference option is 1.
enum Unique { ALWAYS, UNLESS_FULL };

// One list of the tree, found by its full name. Null referenceKinds lets listRows choose them by
// the entity; null entityKinds sets no entity kinds for the reference filter.
struct List {
  const char *fullName, *referenceKinds, *entityKinds;
  Unique unique;
  // With expands set, each row gets listExpand as its own builder and opens the same list for its
  // entity.
  bool sorted, showKinds, showType, expands;
};

// The full names must match the heading names given in ftninfoTree and groupExpand, because
// listExpand finds its row by that text. The five expanding lists use exactly the reference kinds
// in recursionKinds; another expanding list needs its kind added there too, or its cycles go
// unmarked.
const List kLists[] = {
    {"Ftn Arguments", "define", "dummy argument", ALWAYS, false, false, true, false},
    {"Ftn Namelist Elements", "contain", "variable", ALWAYS, true, false, true, false},
    {"Ftn Block Variables", "contain", "variable", ALWAYS, true, false, true, false},
    {"Ftn Components", "define", nullptr, ALWAYS, false, false, true, false},
    {"Ftn Private Subprograms", "define private", "function,subroutine", ALWAYS, false, false, true, false},
    {"Ftn Private Interfaces", "define private", "interface", ALWAYS, false, false, true, false},
    {"Ftn Private Types", "define private", "type", ALWAYS, false, false, true, false},
    {"Ftn Private Variables", "define private", "variable", ALWAYS, false, false, true, false},
    {"Ftn Public Subprograms", "define ~private", "function,subroutine", ALWAYS, false, false, true, false},
    {"Ftn Public Interfaces", "define ~private", "interface", ALWAYS, false, false, true, false},
    {"Ftn Public Types", "define ~private", "type", ALWAYS, false, false, true, false},
    {"Ftn Public Variables", "define ~private", "variable", ALWAYS, false, false, true, false},
    {"Ftn Modules", "define", "module", ALWAYS, false, false, true, false},
    {"Ftn Interfaces", "define", "interface", ALWAYS, false, false, true, false},
    {"Ftn Types", "define", "type", ALWAYS, false, false, true, false},
    {"Ftn Blocks", "define", "common,datapool", ALWAYS, true, false, false, false},
    {"Ftn Subprograms", nullptr, "function,subroutine,main program", ALWAYS, false, false, true, false},
    {"Ftn Variables", "define", "variable", ALWAYS, true, false, true, false},
    {"Ftn Usedby", "moduleuseby", nullptr, UNLESS_FULL, true, false, false, true},
    {"Ftn Uses", "moduleuse", nullptr, UNLESS_FULL, true, false, false, true},
    {"Ftn Calls", "call", "entry,function,subroutine,interface,dummy argument", UNLESS_FULL, true, false, false, true},
    {"Ftn Callbys", "callby", "block data,program,function,subroutine,interface", UNLESS_FULL, true, false, false,
     true},
    {"Ftn Includes", "include", "file", UNLESS_FULL, true, false, false, true},
    {"Ftn Equivalences", "equivalence", "variable", ALWAYS, true, false, false, false},
    {"Ftn References",
     "callby,containin,declarein,definein ~implicit,equivalenceby,includeby,interfacerefby,moduleuseby,refby,setby,"
     "typedby,useby",
     nullptr, UNLESS_FULL, true, true, false, false},
};

int isForward(int32_t kind) { return forwardKinds.has(kind); }
int isInverse(int32_t kind) { return inverseKinds.has(kind); }
int marksRecursion(int32_t kind) { return recursionKinds.has(kind); }

void typeTokens(InfoField *row, QdbEntity *entity) { ftninfoTokensType(row, entity); }

// Adds what follows an entity's name in a row: parameters first, then the type. An object of type
// REAL gets ": REAL" if the list shows types, whereas a function gets " REAL" only if the return
// type option is on. An entity without a stored type gets no type text.
void afterName(const InfoRowCall &call) {
  QdbEntity *e = call.reference->entity;
  int32_t kind = qdbEntityKind(e);
  const char *type = qdbEntityType(e);
  // Reduced to a flag at once, since the parameter tokens may fetch other types and the database
  // reuses its text buffer.
  bool typed = type && *type;
  if (call.options->parameter) infoParameterTokens(call.row, e, "define", "dummy argument", 0, typeTokens);
  if ((call.show & INFO_ROW_TYPE) && ftnKindIsObject(kind) && typed) {
    infoTokenAdd(call.row, InfoTokenText, ": ", nullptr);
    ftninfoTokensType(call.row, e);
  }
  if (call.options->returnType && ftnKindIsFunction(kind) && typed) {
    infoTokenAdd(call.row, InfoTokenText, " ", nullptr);
    ftninfoTokensType(call.row, e);
  }
}

// Marks a row reached through a pointer reference at its end; a row already cut off as recursive
// gets no such note.
void lastNotes(const InfoRowCall &call, int recursive) {
  if (recursive || !pointerKinds.has(call.reference->kind)) return;
  infoTokenAdd(call.row, InfoTokenText, "  ", nullptr);
  infoTokenAdd(call.row, InfoTokenNote, "pointer", nullptr);
}

// The initializers are positional: each null or 0 holds the place of a member Fortran does not
// supply, so the order must follow InfoRowLanguage.
const InfoRowLanguage kRows = {isForward, isInverse, 0,      nullptr,   nullptr, nullptr, nullptr,
                               nullptr,   0,         marksRecursion, nullptr, afterName, lastNotes};

// Turns one kLists row into tree rows: fetch the references, sort them if asked, then render. The
// self builder reaches the rows only if the list expands; otherwise they are leaves.
InfoField **listRows(InfoField *field, const List &list, InfoFieldBuilder self) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  const char *referenceKinds = list.referenceKinds;
  // Only the Subprograms list comes without reference kinds: an interface declares its
  // subprograms, while other entities define them, and implicit definitions are left out.
  if (!referenceKinds) referenceKinds = interfaceKinds.of(entity) ? "declare" : "define ~implicit";
  QdbReference **refs = nullptr;
  // For Calls (UNLESS_FULL) with the reference option at 1, both tests fail and unique is 0, so
  // repeated references stay. For Types (ALWAYS) the option is not even read.
  infoFieldRefsFilter(field, referenceKinds, list.entityKinds,
                      list.unique == ALWAYS || infoOptReference(field) != 1, &refs);
  // Unsorted lists, such as the arguments, keep the order in which the filter delivered the
  // references.
  if (list.sorted) ftninfoSort(field, refs);
  return ftninfoRows(field, list.expands ? self : nullptr, refs, list.showKinds, list.showType);
}

// Finds a list by full name without regard to case; a null or unknown name gives null.
const List *listNamed(const char *fullName) {
  for (const List &l : kLists)
    if (fullName && strICmp(l.fullName, fullName) == 0) return &l;
  return nullptr;
}

// One builder serves nearly all headings because it learns its list from the nearest title. A row
// under "Ftn Calls" therefore finds the same list again and shows the calls of its own entity. A
// title without a list gives no rows.
InfoField **listExpand(InfoField *field) {
  const List *list = listNamed(infoFieldNearestTitle(field));
  return list ? listRows(field, *list, listExpand) : nullptr;
}

// The interface lists of a module's groups have no definition: their builders name their list.
InfoField **privateInterfacesExpand(InfoField *field) {
  // The result is dereferenced directly, so this name must stay the same as its kLists row; the
  // same holds for the public list below.
  return listRows(field, *listNamed("Ftn Private Interfaces"), nullptr);
}
InfoField **publicInterfacesExpand(InfoField *field) {
  return listRows(field, *listNamed("Ftn Public Interfaces"), nullptr);
}

// Says "none" for a function, subroutine or entry without arguments. A program is left without the
// note.
InfoField **argumentsExpand(InfoField *field) {
  InfoField **rows = listExpand(field);
  if (rows || programKinds.of(infoFieldEntity(field, 1))) return rows;
  return infoNoteRows(field, "none");
}

// The users of an equivalenced variable.
InfoField **equivalenceUsersExpand(InfoField *field) {
  QdbReference **refs = nullptr;
  // Unique is fixed at 1 here, whatever the reference option says.
  infoFieldRefsFilter(field, "useby,setby", nullptr, 1, &refs);
  ftninfoSort(field, refs);
  // The null builder ends the nesting at this level, and showing kinds tells a use from a set.
  return ftninfoRows(field, nullptr, refs, 1, 0);
}

// Builds two different levels: the equivalenced variables, and below each of them its users. The
// general listExpand cannot do this, as it hands rows either itself or nothing.
InfoField **equivalencesExpand(InfoField *field) {
  QdbReference **refs = nullptr;
  infoFieldRefsFilter(field, "equivalence", "variable", 1, &refs);
  ftninfoSort(field, refs);
  return ftninfoRows(field, equivalenceUsersExpand, refs, 0, 0);
}

InfoField **metricsExpand(InfoField *field) { return infoMetricRows(field, kMetrics); }

// Builds the four headings of a module's private or public group. With access "Private" the prefix
// is "Ftn Private ", and the first heading becomes "Ftn Private Subprograms", the name listExpand
// later looks up. The access word must therefore match the spelling in kLists, apart from case.
InfoField **groupExpand(InfoField *field, const char *access, InfoFieldBuilder interfaces) {
  LsList *list = nullptr;
  std::string prefix = std::string("Ftn ") + access + " ";
  cinfo_Heading(&list, field, (prefix + "Subprograms").c_str(), "Subprograms", listExpand);
  cinfo_Heading(&list, field, (prefix + "Interfaces").c_str(), "Interfaces", interfaces);
  cinfo_Heading(&list, field, (prefix + "Types").c_str(), "Types", listExpand);
  cinfo_Heading(&list, field, (prefix + "Variables").c_str(), "Variables", listExpand);
  return infoFieldsList(list);
}

InfoField **privateExpand(InfoField *field) { return groupExpand(field, "Private", privateInterfacesExpand); }
InfoField **publicExpand(InfoField *field) { return groupExpand(field, "Public", publicInterfacesExpand); }

// Writes the kind name, a space and the entity's name; the last token carries the entity itself.
// It is handed to infoLazyLine as a callback, so it takes the entity from the field instead of
// from facts.
void titleTokens(InfoField *field) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  infoTokenAdd(field, InfoTokenTitle, qdbKindName(qdbEntityKind(entity)), nullptr);
  infoTokenAdd(field, InfoTokenText, " ", nullptr);
  infoTokenAdd(field, InfoTokenEntity, qdbEntityName(entity), entity);
}

// Adds the lines above the headings in a fixed order: title, full name for files only, container,
// then type. Lines that do not apply are left out.
void facts(LsList **list, InfoField *root, QdbEntity *entity) {
  infoLazyLine(list, root, "Ftn Title", titleTokens, 1);
  if (fileKinds.of(entity))
    infoTokenAdd(infoTitleLine(list, root, "Ftn Fullname", "Fullname: "), InfoTokenEntity, qdbEntityNameLong(entity),
                 entity);
  // A containin reference wins over a definein one; if the entity has neither, there is no
  // "Defined in" line.
  QdbEntity *container = infoFirstRefEntity(root, entity, "containin");
  if (!container) container = infoFirstRefEntity(root, entity, "definein");
  if (container)
    infoTokenAdd(infoTitleLine(list, root, nullptr, "Defined in: "), InfoTokenEntity, qdbEntityName(container),
                 container);
  int32_t kind = qdbEntityKind(entity);
  bool function = ftnKindIsFunction(kind) != 0;
  // Functions and objects always get a type line, with the note "unknown" when no type is stored.
  // Other kinds get no line at all.
  if (function || ftnKindIsObject(kind)) {
    InfoField *line = infoTitleLine(list, root, function ? "Ftn Return Type" : "Ftn Type",
                                    function ? "Return Type: " : "Type: ");
    const char *type = qdbEntityType(entity);
    if (type && *type)
      ftninfoTokensType(line, entity);
    else
      infoTokenAdd(line, InfoTokenNote, "unknown", nullptr);
  }
}

}  // namespace

int ftninfoDefinitionCount() { return int(sizeof kDefinitions / sizeof kDefinitions[0]); }

// The label "Ftn" must be the one used in ftninfoRegister and at the start of the heading names.
const char *ftninfoDefinitionName(int index) {
  return infoDefinitionRowName("Ftn", kDefinitions, ftninfoDefinitionCount(), index);
}

// The table has 29 rows, so indexes 0 to 28 are valid and -1 or 29 gives 0. Rows such as Title
// hold 0 as well, so the result does not reveal a bad index.
uint32_t ftninfoDefinitionOptionWord(int index) {
  return index < 0 || index >= ftninfoDefinitionCount() ? 0 : kDefinitions[index].optionWord;
}

// Ties both halves together: the tree builder under the view name "fortran", and the definitions
// under the label "Ftn".
void ftninfoRegister() {
  infoViewRegister("fortran", ftninfoTree);
  infoDefinitionsRegister("Ftn", kDefinitions, ftninfoDefinitionCount());
}

// Gives the facts first and then the headings in the order of the calls below, which is the order
// shown. Each heading only receives its builder here; the builders fetch the references. A root
// without an entity gives null.
InfoField **ftninfoTree(InfoField *root) {
  QdbEntity *entity = infoFieldEntity(root, 0);
  if (!entity) return nullptr;
  LsList *list = nullptr;
  facts(&list, root, entity);
  if (argumentOwners.of(entity)) cinfo_Heading(&list, root, "Ftn Arguments", "Arguments", argumentsExpand);
  if (namelistKinds.of(entity)) cinfo_Heading(&list, root, "Ftn Namelist Elements", "Elements", listExpand);
  if (blockKinds.of(entity)) cinfo_Heading(&list, root, "Ftn Block Variables", "Variables", listExpand);
  // A module gets the Private and Public groups in place of the separate Modules, Interfaces,
  // Types, Subprograms and Variables headings. A type shows its defined entities as Components, so
  // it gets no Variables heading either.
  bool module = moduleKinds.of(entity), type = typeKinds.of(entity);
  if (type) cinfo_Heading(&list, root, "Ftn Components", "Components", listExpand);
  if (module) {
    cinfo_Heading(&list, root, "Ftn Private", "Private", privateExpand);
    cinfo_Heading(&list, root, "Ftn Public", "Public", publicExpand);
  } else {
    cinfo_Heading(&list, root, "Ftn Modules", "Modules", listExpand);
    cinfo_Heading(&list, root, "Ftn Interfaces", "Interfaces", listExpand);
    cinfo_Heading(&list, root, "Ftn Types", "Types", listExpand);
  }
  cinfo_Heading(&list, root, "Ftn Blocks", "Blocks", listExpand);
  if (!module) cinfo_Heading(&list, root, "Ftn Subprograms", "Subprograms", listExpand);
  if (!module && !type) cinfo_Heading(&list, root, "Ftn Variables", "Variables", listExpand);
  cinfo_Heading(&list, root, "Ftn Usedby", "Usedby", listExpand);
  cinfo_Heading(&list, root, "Ftn Uses", "Uses", listExpand);
  cinfo_Heading(&list, root, "Ftn Calls", "Calls", listExpand);
  cinfo_Heading(&list, root, "Ftn Callbys", "Callbys", listExpand);
  cinfo_Heading(&list, root, "Ftn Includes", "Includes", listExpand);
  // Uses its own builder because its rows open into users, not into further equivalences.
  cinfo_Heading(&list, root, "Ftn Equivalences", "Equivalences", equivalencesExpand);
  cinfo_Heading(&list, root, "Ftn References", "References", listExpand);
  cinfo_Heading(&list, root, "Ftn Metrics", "Metrics", metricsExpand);
  return infoFieldsList(list);
}

// Packs the two switches into the show bits, which afterName tests later, and adds the Fortran
// callbacks. With showKinds 1 and showType 0 only INFO_ROW_KIND is set.
InfoField **ftninfoRows(InfoField *field, InfoFieldBuilder builder, QdbReference **references, int showKinds,
                        int showType) {
  return infoRefRows(field, builder, references, (showKinds ? INFO_ROW_KIND : 0) | (showType ? INFO_ROW_TYPE : 0),
                     kRows);
}

// Sorts in place: callers go on with the same array. The order comes from cinfo_KindOrder and the
// field's sort option.
void ftninfoSort(InfoField *field, QdbReference **references) {
  infoRefsSortAs(references, cinfo_KindOrder, infoOptSort(field), 0);
}

// Writes the entity's type so that the part naming a known type carries that type's entity. For
// "TYPE(point)" with the typed entity point, the match is at 5, giving the tokens "TYPE(", "point"
// and ")". A missing field or an empty type adds nothing.
void ftninfoTokensType(InfoField *field, QdbEntity *entity) {
  const char *stored = entity ? qdbEntityType(entity) : nullptr;
  if (!field || !stored || !*stored) return;
  std::string text = stored;  // the database's buffer is reused
  QdbEntity *typed = infoFirstRefEntity(field, entity, "typed");
  // Both sides are lowered for the search, since Fortran names ignore case. The positions found
  // are then applied to the original text, which relies on lowering to keep the length.
  std::string lower = strLowerTemp(text.c_str()), name;
  size_t at = std::string::npos;
  // The long name is tried first, then the short one, for types stored without their qualifier.
  for (const char *candidate : {typed ? qdbEntityNameLong(typed) : nullptr, typed ? qdbEntityName(typed) : nullptr}) {
    // Once a match is found the other candidate is passed over, so name and at stay a pair. An
    // empty name has to be skipped because it would match at 0.
    if (!candidate || !*candidate || at != std::string::npos) continue;
    name = candidate;
    at = lower.find(strLowerTemp(candidate));
  }
  // Without a typed entity, or when the text does not spell its name, the whole type becomes plain
  // text.
  if (at == std::string::npos) {
    ftninfoTokensTypetext(field, text.c_str(), 0);
    return;
  }
  // A match at 0 has nothing before it, and the test avoids an empty token.
  if (at) ftninfoTokensTypetext(field, text.substr(0, at).c_str(), 0);
  // The token shows the entity's own spelling, which may differ in case from the stored text.
  infoTokenAdd(field, InfoTokenType, name.c_str(), typed);
  if (at + name.size() < text.size()) ftninfoTokensTypetext(field, text.substr(at + name.size()).c_str(), 0);
}

// Adds type text as a plain token, by default without the mark for implicit typing: "REAL
// (implicit)" becomes "REAL". The mark includes its leading space, so no blank is left behind. A
// nonzero keepMark leaves the text as it is, and null counts as empty text.
void ftninfoTokensTypetext(InfoField *field, const char *text, int keepMark) {
  std::string copy = text ? text : "";
  static const std::string mark = " (implicit)";
  // Searches again after each removal, so every occurrence goes.
  for (size_t at; !keepMark && (at = copy.find(mark)) != std::string::npos;) copy.erase(at, mark.size());
  infoTokenAdd(field, InfoTokenText, copy.c_str(), nullptr);
}
