// The Jovial information tree: the field definitions of the language label
// "Jovial", registered once, the tree builder that gives a Jovial entity its
// headings in a fixed order, and the child builders behind them. A table's
// contents end with a "Like" heading for the table it is declared like; that
// heading is left out for a table already on the path, so a cycle of "like"
// references in the database ends.
#include "browse/jovinfo.h"

#include <string>

#include "base/list.h"
#include "base/str.h"
#include "browse/cinfo_internal.h"
#include "browse/info.h"
#include "browse/info_refrows.h"
#include "browse/info_rows.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kinds_jovial.h"
#include "qdb/index/reference.h"

namespace {

// In the order of registration; the option words give the options and their defaults.
const InfoDefinitionRow kDefinitions[] = {
    {"Accesses", 544, 1, 0, 0},
    {"Called By", 554, 1, 0, 1},
    {"Calls", 554, 1, 0, 1},
    {"Contents", 5152, 1, 0, 0},
    {"Copy", 546, 1, 0, 0},
    {"Copy By", 546, 1, 0, 0},
    {"Defined As", 0, 0, 0, 0},
    {"Defined In", 2, 0, 0, 0},
    {"External", 0, 1, 0, 0},
    {"External Constants", 5152, 1, 0, 0},
    {"External Macros", 1056, 1, 0, 0},
    {"External Subroutines", 9256, 1, 0, 0},
    {"External Types", 5152, 1, 0, 0},
    {"External Variables", 5152, 1, 0, 0},
    {"Like", 546, 1, 0, 0},
    {"Local", 0, 1, 0, 0},
    {"Local Constants", 5152, 1, 0, 0},
    {"Local Subroutines", 9256, 1, 0, 0},
    {"Local Types", 5152, 1, 0, 0},
    {"Local Variables", 5152, 1, 0, 0},
    {"Metrics", 0, 1, 0, 0},
    {"Overlays", 544, 1, 0, 0},
    {"Parameters", 0, 1, 1, 0},
    {"Parameters Input", 4096, 1, 1, 0},
    {"Parameters Output", 4096, 1, 1, 0},
    {"References", 4195354, 1, 0, 0},
    {"Return Type", 0, 0, 0, 0},
    {"Title", 0, 0, 0, 0},
    {"Type", 0, 0, 0, 0},
};

// The texts are kind filters, a comma separating alternatives. All but setbyKinds are asked about
// an entity through of(); setbyKinds is asked about a bare kind number through has().
CinfoKinds fileKinds("file"), macroKinds("macro"), moduleKinds("module"), subroutineKinds("subroutine"),
    contentOwners("table,block,parameter"), compoolKinds("compool"), setbyKinds("setby");

int isForward(int32_t kind) { return jovRefIsForward(kind); }
int isInverse(int32_t kind) { return jovRefIsInverse(kind); }
// Answers 0 for the kinds setbyKinds matches and 1 for the others; the row code reaches it through
// its slot in kRows.
int marksRecursion(int32_t kind) { return !setbyKinds.has(kind); }

// Runs as a kRows hook for one reference's row and appends to what the row already holds. The type
// needs two consents: the list must ask for it with INFO_ROW_TYPE and the user's option must be
// on. Calls, with showType false, therefore shows no return types whatever the option says.
void afterName(const InfoRowCall &call) {
  QdbEntity *e = call.reference->entity;
  int32_t kind = qdbEntityKind(e);
  // Objects obey the type option and functions the returnType option, so either can be switched
  // off without the other.
  if ((call.show & INFO_ROW_TYPE) &&
      ((call.options->type && jovKindIsObject(kind)) || (call.options->returnType && jovKindIsFunction(kind)))) {
    infoTokenAdd(call.row, InfoTokenText, " ", nullptr);
    jovinfoTokensType(call.row, e);
  }
  // The parameter option is tested without call.show, so subroutines carry their parameters even
  // in lists that show no types. jovinfoTokensType goes along as the callback that writes the
  // parameter types.
  if (call.options->parameter && jovKindIsSubroutine(kind))
    infoParameterTokens(call.row, e, "define", "parameter", 1, jovinfoTokensType);
}

// The initializer is positional: the entries must keep the field order of InfoRowLanguage, and a
// null or 0 marks a feature the Jovial rows do without.
const InfoRowLanguage kRows = {isForward, isInverse, 0,      nullptr, nullptr,   nullptr, nullptr,
                               nullptr,   0,         marksRecursion, nullptr, afterName, nullptr};

// Decides the unique flag handed to the reference query: ALWAYS gives 1, NEVER gives 0, and
// UNLESS_FULL gives 1 until the field's reference option equals 1.
enum Unique { ALWAYS, UNLESS_FULL, NEVER };
// OF_FIELD reads the references of the field's own entity; OF_UNIT first passes that entity
// through unitOf, which may replace a file by its compool.
enum Source { OF_FIELD, OF_UNIT };

// One row describes a whole list, so a new plain list needs a table row and a heading rather than
// a new builder. fullName is the key listExpand searches by, ignoring case, and must equal the
// heading's full name.
struct List {
  const char *fullName;
  Source source;
  // A null compoolReferenceKinds means that compools use referenceKinds like any other owner.
  const char *referenceKinds, *compoolReferenceKinds, *entityKinds;  // compool: when the owner is a compool
  Unique unique;
  // With expands set, each row gets the list's own builder and opens the same list for the row's
  // entity, as in a call tree; otherwise the rows are flat.
  bool expands, showKind, showType;
};

// Order matters in one place: contentsExpand takes the last entry by position, so "Jovial
// Contents" must stay at the end. The other entries are found by name.
const List kLists[] = {
    {"Jovial Accesses", OF_FIELD, "compoolaccess", nullptr, nullptr, UNLESS_FULL, true, false, false},
    {"Jovial Calls", OF_FIELD, "call,asm use", nullptr, "subroutine", UNLESS_FULL, true, false, false},
    {"Jovial Called By", OF_FIELD, "callby,asm useby", nullptr, "subroutine", UNLESS_FULL, true, false, false},
    {"Jovial Copy", OF_FIELD, "copy", nullptr, nullptr, UNLESS_FULL, true, false, false},
    {"Jovial Copy By", OF_FIELD, "copyby", nullptr, nullptr, UNLESS_FULL, true, false, false},
    {"Jovial References", OF_FIELD,
     "compoolaccessby,callby,declarein,definein,itemaccessby ~implicit,likeby,setby,typedby,useby", nullptr, nullptr,
     NEVER, false, true, true},
    {"Jovial External Subroutines", OF_UNIT, "define", "declare", "external subroutine,program", ALWAYS, false, false,
     true},
    {"Jovial External Types", OF_UNIT, "define", "declare,define", "external type", ALWAYS, false, false, true},
    {"Jovial External Constants", OF_UNIT, "define", "declare,define", "external constant", ALWAYS, false, false,
     true},
    {"Jovial External Variables", OF_UNIT, "define", "declare,define", "external variable", ALWAYS, false, false,
     true},
    {"Jovial External Macros", OF_UNIT, "define", "declare,define", "external macro", ALWAYS, false, false, false},
    {"Jovial Local Subroutines", OF_FIELD, "define", "declare", "local subroutine", ALWAYS, false, false, true},
    {"Jovial Local Types", OF_FIELD, "define", "declare,define", "local type", ALWAYS, false, false, true},
    {"Jovial Local Constants", OF_FIELD, "define", "declare,define", "local constant", ALWAYS, false, false, true},
    {"Jovial Local Variables", OF_FIELD, "define", "declare,define", "local variable", ALWAYS, false, false, true},
    // The members of tables and blocks are their components.
    {"Jovial Contents", OF_FIELD, "define", "declare", "component", ALWAYS, false, false, true},
};

// The unit whose declarations the External lists show: a file shows those of the compool it defines.
QdbEntity *unitOf(InfoField *field) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  if (!fileKinds.of(entity)) return entity;
  // If a file defines several compools, the first one found stands for it; a file that defines
  // none stays its own unit.
  QdbEntity *compool = infoFirstRefEntity(field, entity, "define", "compool");
  return compool ? compool : entity;
}

// Takes a list from its description to finished rows: owner, reference kinds, query, sort, rows.
// For "Jovial External Types" on a file that defines a compool, the owner becomes the compool and
// the query asks for "declare,define"; on a module the owner stays and the query asks for
// "define".
InfoField **listRows(InfoField *field, const List &list, InfoFieldBuilder self) {
  QdbEntity *owner = list.source == OF_UNIT ? unitOf(field) : infoFieldEntity(field, 1);
  // The test is made on the resolved owner, not on the field's entity, so a file replaced by its
  // compool also gets the compool's reference kinds.
  const char *kinds = list.compoolReferenceKinds && compoolKinds.of(owner) ? list.compoolReferenceKinds
                                                                           : list.referenceKinds;
  int unique = list.unique == ALWAYS || (list.unique == UNLESS_FULL && infoOptReference(field) != 1);
  QdbReference **refs = cinfo_EntityRefs(field, owner, kinds, list.entityKinds, unique);
  // Sorting must come before jovinfoRows, which frees the array; nothing is left to release here.
  jovinfoSort(field, refs);
  return jovinfoRows(field, list.expands ? self : nullptr, refs, list.showKind, list.showType);
}

// Serves every heading whose list is fully described in kLists. The nearest title above the field
// selects the description, so a row inside an expanding list finds the same list again. A title
// that matches no entry gives null.
InfoField **listExpand(InfoField *field) {
  const char *nearest = infoFieldNearestTitle(field);
  for (const List &l : kLists)
    if (nearest && strICmp(l.fullName, nearest) == 0) return listRows(field, l, listExpand);
  return nullptr;
}

InfoField **contentsExpand(InfoField *field) {
  // The entry is taken by position because this builder also runs under a "Jovial Like" heading,
  // where a search by nearest title would find no entry in kLists.
  InfoField **rows = listRows(field, kLists[sizeof kLists / sizeof kLists[0] - 1], nullptr);
  QdbEntity *like = jovinfoLike(infoFieldEntity(field, 1));
  // Without this test a cycle would expand forever. If A is like B and B is like A, A shows a
  // heading for B; below it the next candidate is A, which an ancestor already shows, so the chain
  // stops there.
  if (!like || infoFieldAncestorShows(field, like)) return rows;
  InfoField *heading = infoFieldNew("Jovial Like", field, contentsExpand);
  // The heading must carry the other table as its entity: when it is opened, contentsExpand reads
  // the entity from the field and would otherwise list the outer table's members again.
  infoFieldEntitySet(heading, like);
  infoTokenAdd(heading, InfoTokenTitle, "Like", nullptr);
  infoTokenAdd(heading, InfoTokenText, " ", nullptr);
  infoTokenAdd(heading, InfoTokenEntity, qdbEntityName(like), like);
  return infoFieldsJoin(rows, infoFieldsListAdd(heading, nullptr));
}

// The unique flag is 0, so an entity that sets or uses the overlaid one several times keeps a row
// for each reference, with the kind shown to tell them apart.
InfoField **overlayUsersExpand(InfoField *field) {
  QdbReference **refs = nullptr;
  infoFieldRefsFilter(field, "setby,useby", nullptr, 0, &refs);
  jovinfoSort(field, refs);
  return jovinfoRows(field, nullptr, refs, 1, 1);
}

// Works in two levels: the overlaid entities, one row each with their type, and below each of them
// its setters and users. The second level passes no builder and so ends the tree.
InfoField **overlaysExpand(InfoField *field) {
  QdbReference **refs = nullptr;
  infoFieldRefsFilter(field, "overlay", nullptr, 1, &refs);
  jovinfoSort(field, refs);
  return jovinfoRows(field, overlayUsersExpand, refs, 0, 1);
}

// The references are not sorted, so the parameters keep the order in which the query returns them.
// A missing row list becomes a "none" note.
InfoField **parameterListExpand(InfoField *field, const char *entityKinds) {
  QdbReference **refs = nullptr;
  infoFieldRefsFilter(field, "define", entityKinds, 1, &refs);
  InfoField **rows = jovinfoRows(field, nullptr, refs, 0, 1);
  return rows ? rows : infoNoteRows(field, "none");
}

InfoField **inputExpand(InfoField *field) { return parameterListExpand(field, "parameter in"); }
InfoField **outputExpand(InfoField *field) { return parameterListExpand(field, "parameter out"); }

InfoField **parametersExpand(InfoField *field) {
  // Tests for parameters of either direction first, so a subroutine without any shows a single
  // "none". With two inputs and no output both headings appear, and "Output" opens to its own
  // "none".
  if (!infoFirstRefEntity(field, infoFieldEntity(field, 1), "define", "parameter")) return infoNoteRows(field, "none");
  LsList *list = nullptr;
  infoTitleLine(&list, field, "Jovial Parameters Input", "Input", inputExpand);
  infoTitleLine(&list, field, "Jovial Parameters Output", "Output", outputExpand);
  return infoFieldsList(list);
}

// Both arrays are read by the same index and the null in names ends the loop, so titles must be at
// least as long as names. With kLocal the loop stops after four and never reaches "Macros".
InfoField **groupExpand(InfoField *field, const char *const *names, const char *const *titles) {
  LsList *list = nullptr;
  for (int i = 0; names[i]; i++) cinfo_Heading(&list, field, names[i], titles[i], listExpand);
  return infoFieldsList(list);
}

const char *const kExternal[] = {"Jovial External Subroutines", "Jovial External Types", "Jovial External Constants",
                                 "Jovial External Variables", "Jovial External Macros", nullptr};
const char *const kLocal[] = {"Jovial Local Subroutines", "Jovial Local Types", "Jovial Local Constants",
                              "Jovial Local Variables", nullptr};
// Shared by kExternal and kLocal, so the three arrays must keep the same order: subroutines,
// types, constants, variables, then macros for the external group.
const char *const kTitles[] = {"Subroutines", "Types", "Constants", "Variables", "Macros", nullptr};

InfoField **externalExpand(InfoField *field) { return groupExpand(field, kExternal, kTitles); }
InfoField **localExpand(InfoField *field) { return groupExpand(field, kLocal, kTitles); }

// The branches exclude each other, and an entity that matches none gets no heading here. A file
// gets its lists in two groups, while a module shows the external lists directly under the root.
void kindHeadings(LsList **list, InfoField *root, QdbEntity *entity) {
  if (fileKinds.of(entity)) {
    cinfo_Heading(list, root, "Jovial External", "External", externalExpand);
    cinfo_Heading(list, root, "Jovial Local", "Local", localExpand);
  } else if (moduleKinds.of(entity)) {
    for (int i = 0; kExternal[i]; i++) cinfo_Heading(list, root, kExternal[i], kTitles[i], listExpand);
  } else if (subroutineKinds.of(entity)) {
    // Starting at 1 skips "Jovial Local Subroutines", so a subroutine offers its local types,
    // constants and variables.
    for (int i = 1; kLocal[i]; i++) cinfo_Heading(list, root, kLocal[i], kTitles[i], listExpand);
  } else if (contentOwners.of(entity)) {
    cinfo_Heading(list, root, "Jovial Contents", "Contents", contentsExpand);
  }
}

}  // namespace

int jovinfoDefinitionCount() { return int(sizeof kDefinitions / sizeof kDefinitions[0]); }

const char *jovinfoDefinitionName(int index) {
  return infoDefinitionRowName("Jovial", kDefinitions, jovinfoDefinitionCount(), index);
}

// With 29 rows the valid indexes are 0 to 28. A result of 0 does not prove a bad index, since rows
// such as "Title" have the option word 0 themselves.
uint32_t jovinfoDefinitionOptionWord(int index) {
  return index < 0 || index >= jovinfoDefinitionCount() ? 0 : kDefinitions[index].optionWord;
}

void jovinfoRegister() {
  infoViewRegister("jovial", jovinfoTree);
  infoDefinitionsRegister("Jovial", kDefinitions, jovinfoDefinitionCount());
}

// Each call appends to the same list, so the order of the statements is the order on screen. Most
// headings are given a builder and leave their contents to it; a root without an entity gives no
// tree.
InfoField **jovinfoTree(InfoField *root) {
  QdbEntity *entity = infoFieldEntity(root, 0);
  if (!entity) return nullptr;
  LsList *list = nullptr;
  int32_t kind = qdbEntityKind(entity);
  InfoField *title = infoTitleLine(&list, root, "Jovial Title", qdbKindName(kind));
  infoTokenAdd(title, InfoTokenText, " ", nullptr);
  infoTokenAdd(title, InfoTokenEntity, qdbEntityName(entity), entity);
  if (!fileKinds.of(entity)) {
    infoLazyLine(&list, root, "Jovial Defined In", infoDefinedInTokens, 0);
  }
  if (jovKindIsFunction(kind)) jovinfoTokensType(infoTitleLine(&list, root, "Jovial Return Type", "Return Type: "), entity);
  if (jovKindIsObject(kind)) jovinfoTokensType(infoTitleLine(&list, root, "Jovial Type", "Type: "), entity);
  jovinfo_definedasField(root, &list);
  if (jovKindIsSubroutine(kind)) {
    infoTitleLine(&list, root, "Jovial Parameters", "Parameters", parametersExpand);
  }
  kindHeadings(&list, root, entity);
  cinfo_Heading(&list, root, "Jovial Accesses", nullptr, listExpand);
  cinfo_Heading(&list, root, "Jovial Copy", nullptr, listExpand);
  cinfo_Heading(&list, root, "Jovial Copy By", nullptr, listExpand);
  if (subroutineKinds.of(entity)) {
    cinfo_Heading(&list, root, "Jovial Calls", nullptr, listExpand);
    cinfo_Heading(&list, root, "Jovial Called By", nullptr, listExpand);
  }
  cinfo_Heading(&list, root, "Jovial Overlays", nullptr, overlaysExpand);
  cinfo_Heading(&list, root, "Jovial References", nullptr, listExpand);
  return infoFieldsList(list);
}

// Turns the two switches into the INFO_ROW bits that afterName tests later, and adds the Jovial
// hooks of kRows.
InfoField **jovinfoRows(InfoField *field, InfoFieldBuilder builder, QdbReference **references, int showKind,
                        int showType) {
  return infoRefRows(field, builder, references, (showKind ? INFO_ROW_KIND : 0) | (showType ? INFO_ROW_TYPE : 0),
                     kRows);
}

void jovinfoSort(InfoField *field, QdbReference **references) { infoRefsSort(field, references, cinfo_KindOrder); }

int jovinfoRecursive(InfoField *row) { return infoRowRecursive(row); }

QdbEntity *jovinfoLike(QdbEntity *entity) {
  QdbReference **refs = nullptr;
  qdbEntityRefsFilter(entity, "like", nullptr, 1, &refs);
  // The entity has to be read out before the next statement frees the references; the array may be
  // null or start with null when there is no "like".
  QdbEntity *like = refs && refs[0] ? refs[0]->entity : nullptr;
  qdbListReferenceFree(refs);
  return like;
}

// The entity found through the "typed" reference goes along with the type text, and a null field
// or entity adds nothing.
void jovinfoTokensType(InfoField *field, QdbEntity *entity) {
  if (!field || !entity) return;
  infoTokensTypeCut(field, qdbEntityType(entity), infoFirstRefEntity(field, entity, "typed"), "unknown");
}

void jovinfo_definedasField(InfoField *root, LsList **list) {
  QdbEntity *entity = infoFieldEntity(root, 1);
  // For a macro the definition text is kept where other entities keep their type, hence the call
  // to qdbEntityType. Other kinds, and macros with no text, add no line.
  const char *stored = macroKinds.of(entity) ? qdbEntityType(entity) : nullptr;
  if (!stored || !*stored) return;
  std::string text;
  for (const char *p = stored; *p; p++) {
    // A newline counts as a space and a run of spaces shrinks to one, so "a", newline, two spaces,
    // "b" becomes "a b". Tabs pass unchanged, and a leading run still leaves one space.
    char c = *p == '\n' ? ' ' : *p;
    if (c == ' ' && !text.empty() && text.back() == ' ') continue;
    text += c;
  }
  // The length is measured after the blanks are squeezed. A text of 40 stays whole; one of 41
  // becomes 36 plus the four of " ...", again 40.
  if (text.size() > 40) text = text.substr(0, 36) + " ...";
  infoTokenAdd(infoTitleLine(list, root, "Jovial Defined As", "Defined As: "), InfoTokenText, text.c_str(), nullptr);
}
