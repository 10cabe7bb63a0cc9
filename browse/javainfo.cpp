// The Java information tree: the field definitions of the language label
// "Java", registered once, the tree builder that gives a Java entity its
// headings in a fixed order, and the child builders behind them. A call of a
// method that others override becomes a "dynamic" row listing every method
// the call may reach; the chains of overridden methods behind "Called By",
// "Overrides" and "Overridden By" stop at a method passed already, so a
// cyclic database ends.
#include "browse/javainfo.h"

#include <string>
#include <unordered_set>

#include "base/list.h"
#include "base/str.h"
#include "browse/cinfo_internal.h"
#include "browse/info.h"
#include "browse/info_refrows.h"
#include "browse/info_rows.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kinds_java.h"
#include "qdb/index/reference.h"

namespace {

// In the order of registration; the option words give the options and their defaults.
const InfoDefinitionRow kDefinitions[] = {
    {"Calledby", 16938, 1, 0, 1},
    {"Calls", 16938, 1, 0, 1},
    {"Classes", 512, 1, 0, 0},
    {"Contains", 512, 1, 0, 0},
    {"Couples", 0, 1, 0, 0},
    {"Default", 0, 1, 0, 0},
    {"Default Classes", 512, 1, 0, 0},
    {"Default Interfaces", 512, 1, 0, 0},
    {"Default Methods", 648, 1, 0, 0},
    {"Default Variables", 4608, 1, 0, 0},
    {"Defined In", 2, 0, 0, 0},
    {"Extended By", 34, 0, 0, 1},
    {"Extends", 34, 0, 0, 1},
    {"Implemented By", 546, 0, 0, 0},
    {"Implements", 546, 0, 0, 0},
    {"Imported By", 546, 1, 0, 0},
    {"Imports", 546, 1, 0, 0},
    {"Interfaces", 512, 1, 0, 0},
    {"Members", 0, 1, 0, 0},
    {"Metrics", 0, 1, 0, 0},
    {"Overrides", 545, 1, 0, 0},
    {"Overridden By", 545, 1, 0, 0},
    {"Package", 2, 1, 0, 0},
    {"Parameters", 4096, 1, 1, 0},
    {"Private", 0, 1, 0, 0},
    {"Private Classes", 512, 1, 0, 0},
    {"Private Interfaces", 512, 1, 0, 0},
    {"Private Methods", 648, 1, 0, 0},
    {"Private Variables", 4608, 1, 0, 0},
    {"Protected", 0, 1, 0, 0},
    {"Protected Classes", 512, 1, 0, 0},
    {"Protected Interfaces", 512, 1, 0, 0},
    {"Protected Methods", 648, 1, 0, 0},
    {"Protected Variables", 4608, 1, 0, 0},
    {"Public", 0, 1, 0, 0},
    {"Public Classes", 512, 1, 0, 0},
    {"Public Interfaces", 512, 1, 0, 0},
    {"Public Methods", 648, 1, 0, 0},
    {"Public Variables", 4608, 1, 0, 0},
    {"References", 4195354, 1, 0, 0},
    {"Return Type", 0, 0, 0, 0},
    {"Throws", 514, 1, 0, 0},
    {"Title", 1, 0, 0, 0},
    {"Type", 0, 0, 0, 0},
    {"Variables", 4608, 1, 0, 0},
};

// Ends with null because infoMetricsApply and infoMetricRows walk the list up to it. The order
// here is the order of the lines under "Metrics", and a name that isn't defined for an entity
// gives no line.
const char *const kMetrics[] = {"CountLine", "CountLineCode", "CountLineComment", "PercentComment", "Cyclomatic",
                                nullptr};

CinfoKinds fileKinds("file"), filesAndPackages("file,package"), classKinds("class,interface"),
    methodKinds("method"), constructorKinds("constructor");

int isForward(int32_t kind) { return javaRefIsForward(kind); }
int isInverse(int32_t kind) { return javaRefIsInverse(kind); }

// The type goes in front of the name only when the list asks for it (INFO_ROW_TYPE) and the
// display option for that sort of entity is on: "type" for objects, "returnType" for plain
// methods. The two options are independent, so a list can show variable types and still leave out
// return types.
void beforeName(const InfoRowCall &call) {
  QdbEntity *e = call.reference->entity;
  int32_t kind = qdbEntityKind(e);
  if ((call.show & INFO_ROW_TYPE) &&
      ((call.options->type && javaKindIsObject(kind)) || (call.options->returnType && javaKindIsPlainMethod(kind)))) {
    javainfoTokensType(call.row, e);
    infoTokenAdd(call.row, InfoTokenText, " ", nullptr);
  }
}

// Unlike the type, parameters don't depend on the list's row bits: a method row in any list gets
// them when the option is on. The 1 asks for the parentheses even when there are no parameters, so
// such a method still reads as "name()". Catch parameters are left out, since they aren't part of
// the signature.
void afterName(const InfoRowCall &call) {
  QdbEntity *e = call.reference->entity;
  if (call.options->parameter && javaKindIsMethod(qdbEntityKind(e)))
    infoParameterTokens(call.row, e, "define", "parameter ~catch", 1, javainfoTokensType);
}

// Filled by position, so the values must stay in the order of InfoRowLanguage's members.
const InfoRowLanguage kRows = {isForward,  isInverse, 1,       "call ~nondynamic", "callby ~nondynamic", "overrideby",
                               "dynamic ", "dynamic", 1,       nullptr,            beforeName,           afterName,
                               nullptr};

// When a list is cut down to one row per entity: in every case, in every case but a "Reference"
// option of 1, or not at all. uniqueFor turns this into the filter's flag.
enum Unique { ALWAYS, UNLESS_FULL, NEVER };
// Bits for List::rows and GroupList::rows, which rowsOf unpacks into the arguments of
// javainfoRows. DROP_FLAGGED is the reverse of keepFlaggedFiles, so a list that sets no bits keeps
// its references in flagged files.
enum { PLAIN = 0, KIND = 1, TYPE = 2, SIMPLE = 4, DROP_FLAGGED = 8 };

// One heading and the references it lists. listExpand finds the entry by the heading's full name,
// so fullName has to match the name given to cinfo_Heading or infoTitleLine, apart from case.
struct List {
  const char *fullName, *referenceKinds, *entityKinds;
  Unique unique;
  int rows;  // the bits above
  // Rows get listExpand as their own builder. Opened, such a row finds the same nearest heading
  // title again and lists the references of its own entity, so inheritance can be followed step by
  // step.
  bool expands;
};

const List kLists[] = {
    {"Java Parameters", "define", "parameter ~catch", ALWAYS, TYPE, false},
    {"Java Throws", "throw", nullptr, UNLESS_FULL, PLAIN, false},
    {"Java Extends", "extend ~implicit", "class ~anonymous,interface", UNLESS_FULL, PLAIN, true},
    {"Java Extended By", "extendby ~implicit", "class ~anonymous,interface", UNLESS_FULL, PLAIN, true},
    {"Java Implements", "implement", nullptr, UNLESS_FULL, PLAIN, false},
    {"Java Implemented By", "implementby", nullptr, UNLESS_FULL, PLAIN, false},
    {"Java Contains", "contain", nullptr, UNLESS_FULL, PLAIN, false},
    {"Java Classes", "define", "class", UNLESS_FULL, PLAIN, false},
    {"Java Interfaces", "define", "interface", UNLESS_FULL, PLAIN, false},
    {"Java Variables", "define", "variable", UNLESS_FULL, TYPE | SIMPLE, false},
    {"Java Imports", "import", nullptr, UNLESS_FULL, PLAIN, false},
    {"Java Imported By", "importby", nullptr, UNLESS_FULL, PLAIN, false},
    {"Java Couples", "couple ~extend ~implement", nullptr, NEVER, PLAIN, false},
    {"Java References",
     "callby,createby,definein,dotrefby,extendby ~implicit,implementby,importby,modifyby,setby,throwby,typedby,useby",
     nullptr, NEVER, KIND | TYPE | SIMPLE | DROP_FLAGGED, false},
};

// The lists of an access group: their member word and the entity kind word, with what their rows show.
struct GroupList {
  const char *suffix, *kind;
  int rows;
};
// The suffix is both the heading's title and the end of its full name; the kind is the word the
// reference filter takes. groupExpand builds the names from this table and listExpand takes them
// apart with it, so the two stay in step.
const GroupList kGroupLists[] = {
    {"Classes", "class", SIMPLE}, {"Interfaces", "interface", SIMPLE}, {"Methods", "method", TYPE | SIMPLE},
    {"Variables", "variable", TYPE | SIMPLE}};

// Sorting comes first because javainfoRows frees the array. The masked bits are passed as they
// are, for example 4 for SIMPLE, which works because javainfoRows tests them only for being
// nonzero. "Java Couples" is the one list ordered by name when its sort choice is None.
InfoField **rowsOf(InfoField *field, QdbReference **refs, int rows, InfoFieldBuilder builder) {
  javainfoSort(field, refs, strCmp(infoFieldNearestTitle(field), "Java Couples") == 0);
  return javainfoRows(field, builder, refs, rows & KIND, rows & TYPE, !(rows & DROP_FLAGGED), rows & SIMPLE);
}

int uniqueFor(InfoField *field, Unique unique) {
  return unique == ALWAYS || (unique == UNLESS_FULL && infoOptReference(field) != 1);
}

// Shared builder for the table-driven headings: the nearest title decides which references are
// listed. It tries the exact names of kLists first, then names made of an access word and a member
// word, and gives null when neither fits.
InfoField **listExpand(InfoField *field) {
  const char *nearest = infoFieldNearestTitle(field);
  for (const List &l : kLists) {
    if (!nearest || strICmp(l.fullName, nearest) != 0) continue;
    QdbReference **refs = nullptr;
    // The filter gives a list of its own in refs, and that is what goes on to the rows. The array
    // from infoFieldRefs belongs to the view's cache and lives until the view is destroyed, so it
    // must not be handed to javainfoRows, which frees what it gets.
    infoFieldRefsFilter(field, l.referenceKinds, l.entityKinds, uniqueFor(field, l.unique), &refs);
    // Parameters skip rowsOf, since sorting them would lose the order of the signature.
    if (strICmp(l.fullName, "Java Parameters") == 0)  // in the order of the references
      return javainfoRows(field, nullptr, refs, 0, 1, 1, 0);
    return rowsOf(field, refs, l.rows, l.expands ? listExpand : nullptr);
  }
  // A list of an access group: "Java Public Methods" lists "method public" entities.
  for (const GroupList &g : kGroupLists) {
    std::string name = nearest ? nearest : "", suffix = std::string(" ") + g.suffix;
    // The 5 is the length of "Java ". The length test makes sure at least one character is left
    // for the access word: "Java Classes" has 12 characters, not more than 5 + 8, and is passed
    // over.
    if (name.size() <= 5 + suffix.size() || strICmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) != 0)
      continue;
    // For "Java Public Methods" (19 characters) and " Methods" (8), this takes 6 characters from
    // position 5, "Public", and lowers them to "public". The filter text then becomes "method
    // public".
    std::string group = strLowerTemp(name.substr(5, name.size() - 5 - suffix.size()).c_str());
    QdbReference **refs = nullptr;
    infoFieldRefsFilter(field, "define", (std::string(g.kind) + " " + group).c_str(), uniqueFor(field, UNLESS_FULL),
                        &refs);
    return rowsOf(field, refs, g.rows, nullptr);
  }
  return nullptr;
}

// The Parameters line is kept for every method, so an empty list gets a "none" row instead of
// opening to nothing.
InfoField **parametersExpand(InfoField *field) {
  InfoField **rows = listExpand(field);
  return rows ? rows : infoNoteRows(field, "none");
}

// The plain "call" references are read only when infoVirtualCallRefs returns 0; otherwise refs is
// already filled. Rows get this same builder, so each call can be opened to show the calls below
// it.
InfoField **callsExpand(InfoField *field) {
  QdbReference **refs = nullptr;
  if (!infoVirtualCallRefs(field, "overrideby", &refs))
    refs = cinfo_EntityRefs(field, infoFieldEntity(field, 1), "call", nullptr, infoOptReference(field) != 1);
  return rowsOf(field, refs, PLAIN, callsExpand);
}

// The mirror of callsExpand: each row opens to its own callers through the same builder.
InfoField **calledByExpand(InfoField *field) {
  QdbReference **refs =
      infoCallbyChain(field, "callby nondynamic", "callby ~nondynamic", infoOptReference(field) != 1);
  return rowsOf(field, refs, PLAIN, calledByExpand);
}

// Every reference of the kind along the chain that follows the first of each step's references.
InfoField **overrideChain(InfoField *field, const char *kind) {
  // From A, where A overrides B and B overrides C, the steps give [B], then [C], then nothing, so
  // both are listed. Where a step has several references, all are listed but only the first is
  // followed further.
  QdbReference **all = nullptr;
  std::unordered_set<QdbEntity *> passed;
  // A failed insert means the method was passed before. With A and B pointing at each other, the
  // list becomes B, A and the loop ends on returning to A.
  for (QdbEntity *current = infoFieldEntity(field, 1); current && passed.insert(current).second;) {
    QdbReference **refs = cinfo_EntityRefs(field, current, kind, nullptr, 1);
    // The next method is taken before refs is handed to the append, so the walk doesn't rely on
    // the array afterwards.
    current = refs && refs[0] ? refs[0]->entity : nullptr;
    qdbListReferenceAppend(&all, refs, 1);
  }
  // No builder, because the list already holds the whole chain.
  return rowsOf(field, all, PLAIN, nullptr);
}

InfoField **overridesExpand(InfoField *field) { return overrideChain(field, "override"); }
InfoField **overriddenByExpand(InfoField *field) { return overrideChain(field, "overrideby"); }

// Joins the group's full name and a member word, so "Java Public" gives "Java Public Methods", the
// form listExpand splits up again.
InfoField **groupExpand(InfoField *field) {
  std::string group = infoFieldTitle(field);
  LsList *list = nullptr;
  for (const GroupList &g : kGroupLists) cinfo_Heading(&list, field, (group + " " + g.suffix).c_str(), g.suffix, listExpand);
  return infoFieldsList(list);
}

// Each word serves twice: as the heading's title and, lowered by listExpand, as the access word of
// the kind filter. Changing one for display would also change what is listed.
InfoField **membersExpand(InfoField *field) {
  LsList *list = nullptr;
  for (const char *access : {"Public", "Protected", "Default", "Private"})
    cinfo_Heading(&list, field, (std::string("Java ") + access).c_str(), access, groupExpand);
  return infoFieldsList(list);
}

void titleTokens(InfoField *field) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  infoTokenAdd(field, InfoTokenTitle, qdbKindName(qdbEntityKind(entity)), nullptr);
  infoTokenAdd(field, InfoTokenText, " ", nullptr);
  infoTokenAdd(field, InfoTokenEntity, infoOptFullname(field) ? qdbEntityNameLong(entity) : qdbEntityNameSimple(entity),
               entity);
}

// A file reaches its package through a "define" reference, other entities through "containin".
void packageTokens(InfoField *field) {
  if (fileKinds.of(infoFieldEntity(field, 1))) {
    QdbEntity *package = infoFirstRefEntity(field, infoFieldEntity(field, 1), "define", "package");
    // Leaving without a token keeps the field without an end marker, so infoFieldHasTokens returns
    // 0 for it.
    if (!package) return;
    infoTokenAdd(field, InfoTokenTitle, "Package: ", nullptr);
    infoTokenAdd(field, InfoTokenEntity, qdbEntityNameSimple(package), package);
    return;
  }
  infoFirstRefTokens(field, "containin", nullptr, "Package: ");
}

// Used both by the full tree and by javainfoKindFields. Files get only Public and Default, as
// top-level Java types can be neither protected nor private. Entities of other kinds get nothing
// here.
void kindFields(LsList **list, InfoField *root) {
  QdbEntity *entity = infoFieldEntity(root, 1);
  if (fileKinds.of(entity)) {
    cinfo_Heading(list, root, "Java Public", "Public", groupExpand);
    cinfo_Heading(list, root, "Java Default", "Default", groupExpand);
  } else if (classKinds.of(entity)) {
    cinfo_Heading(list, root, "Java Members", "Members", membersExpand);
  } else if (methodKinds.of(entity)) {
    cinfo_Heading(list, root, "Java Variables", "Variables", listExpand);
    cinfo_Heading(list, root, "Java Classes", "Classes", listExpand);
    cinfo_Heading(list, root, "Java Interfaces", "Interfaces", listExpand);
  }
}

}  // namespace

int javainfoDefinitionCount() { return int(sizeof kDefinitions / sizeof kDefinitions[0]); }

const char *javainfoDefinitionName(int index) {
  return infoDefinitionRowName("Java", kDefinitions, javainfoDefinitionCount(), index);
}

// 0 is also the word of real rows such as "Couples", so it doesn't tell a caller that the index
// was outside the table.
uint32_t javainfoDefinitionOptionWord(int index) {
  return index < 0 || index >= javainfoDefinitionCount() ? 0 : kDefinitions[index].optionWord;
}

void javainfoRegister() {
  infoViewRegister("java", javainfoTree);
  infoDefinitionsRegister("Java", kDefinitions, javainfoDefinitionCount());
}

// The order of the calls is the order of the lines shown. Lines made with infoTitleLine are always
// kept, which is why each of them stands behind a test of the kind or of the metrics.
InfoField **javainfoTree(InfoField *root) {
  QdbEntity *entity = infoFieldEntity(root, 0);
  if (!entity) return nullptr;
  int32_t kind = qdbEntityKind(entity);
  LsList *list = nullptr;
  infoLazyLine(&list, root, "Java Title", titleTokens, 1);
  if (!filesAndPackages.has(kind)) infoLazyLine(&list, root, "Java Defined In", infoDefinedInTokens, 0);
  // The type tokens are added after the title token of the new line, so it reads like "Return
  // Type: int".
  if (javaKindIsPlainMethod(kind)) javainfoTokensType(infoTitleLine(&list, root, "Java Return Type", "Return Type: "), entity);
  if (javaKindIsObject(kind)) javainfoTokensType(infoTitleLine(&list, root, "Java Type", "Type: "), entity);
  if (javaKindIsMethod(kind)) infoTitleLine(&list, root, "Java Parameters", "Parameters", parametersExpand);
  cinfo_Heading(&list, root, "Java Throws", "Throws", listExpand);
  cinfo_Heading(&list, root, "Java Overrides", "Overrides", overridesExpand);
  cinfo_Heading(&list, root, "Java Overridden By", "Overridden By", overriddenByExpand);
  if (fileKinds.has(kind) || classKinds.has(kind)) infoLazyLine(&list, root, "Java Package", packageTokens, 0);
  cinfo_Heading(&list, root, "Java Extends", "Extends", listExpand);
  cinfo_Heading(&list, root, "Java Extended By", "Extended By", listExpand);
  cinfo_Heading(&list, root, "Java Implements", "Implements", listExpand);
  cinfo_Heading(&list, root, "Java Implemented By", "Implemented By", listExpand);
  cinfo_Heading(&list, root, "Java Contains", "Contains", listExpand);
  kindFields(&list, root);
  cinfo_Heading(&list, root, "Java Calls", "Calls", callsExpand);
  // The full name must be spelled as in the definition table, "Calledby", while the title shown is
  // "Called By".
  cinfo_Heading(&list, root, "Java Calledby", "Called By", calledByExpand);
  cinfo_Heading(&list, root, "Java Imports", "Imports", listExpand);
  cinfo_Heading(&list, root, "Java Imported By", "Imported By", listExpand);
  cinfo_Heading(&list, root, "Java Couples", "Couples", listExpand);
  cinfo_Heading(&list, root, "Java References", "References", listExpand);
  // Tested with the same list that javainfoMetrics reads, so the heading can be marked as having
  // children without building them first.
  if (infoMetricsApply(entity, kMetrics)) {
    InfoField *metrics = infoTitleLine(&list, root, "Java Metrics", "Metrics", javainfoMetrics);
    infoFieldHasChildrenSet(metrics, 1);
    infoFieldMarkSet(metrics, 1);
  }
  return infoFieldsList(list);
}

InfoField **javainfoKindFields(InfoField *root) {
  LsList *list = nullptr;
  kindFields(&list, root);
  return infoFieldsList(list);
}

InfoField **javainfoMetrics(InfoField *field) { return infoMetricRows(field, kMetrics); }

InfoField **javainfoRows(InfoField *heading, InfoFieldBuilder builder, QdbReference **references, int showKind,
                         int showType, int keepFlaggedFiles, int simpleNames) {
  int32_t kept = 0;
  // Closes the gaps in place: with b in a flagged file, [a, b, c] becomes [a, c]. Dropped
  // references are freed here because infoRefRows no longer sees them. With keepFlaggedFiles set
  // the loop doesn't run and the array stays as it is.
  for (int32_t i = 0; !keepFlaggedFiles && references && references[i]; i++) {
    if (qdbEntityFileFlag(references[i]->file))
      qdbReferenceFree(references[i]);
    else
      references[kept++] = references[i];
  }
  // Without the new end, the old entries behind the kept ones would still be read, among them
  // references already freed or listed twice.
  if (!keepFlaggedFiles && references) references[kept] = nullptr;
  int show = (showKind ? INFO_ROW_KIND : 0) | (showType ? INFO_ROW_TYPE : 0) | (simpleNames ? INFO_ROW_SIMPLE : 0);
  return infoRefRows(heading, builder, references, show, kRows);
}

void javainfoSort(InfoField *heading, QdbReference **references, int sortByNameWhenNone) {
  uint32_t sort = infoOptSort(heading);
  // 0x100 is the None choice and 0x200 is Name; any other choice of the user stands.
  if (sortByNameWhenNone && sort == 0x100) sort = 0x200;
  infoRefsSortAs(references, cinfo_KindOrder, sort, infoOptFullname(heading));
}

// Also the callback that writes each parameter's type in infoParameterTokens. A type text such as
// "int = 3" gives "int". Constructors add nothing, as they have no return type.
void javainfoTokensType(InfoField *field, QdbEntity *entity) {
  if (!field || !entity || constructorKinds.of(entity)) return;
  infoTokensTypeCut(field, qdbEntityType(entity), infoFirstRefEntity(field, entity, "typed"), "unknown");
}
