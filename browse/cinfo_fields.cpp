// The C/C++ information tree: the field definitions of the language label
// "C++", registered once, and the tree builder that gives a C or C++ entity
// its headings in a fixed order, each only when it applies to the entity.
// Single-line facts (title, qualified name, defining file, type, value) come
// first, then the lists, whose headings are kept only when they have rows.
#include <string>

#include "base/file.h"
#include "base/list.h"
#include "base/str.h"
#include "browse/cinfo.h"
#include "browse/cinfo_internal.h"
#include "browse/cinfo_members.h"
#include "browse/info.h"
#include "browse/info_rows.h"
#include "qdb/index/c_names.h"
#include "qdb/index/declaration_lookup.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kinds_c.h"
#include "qdb/index/library.h"

namespace {

// In the order of registration; the option words give the options and their defaults.
const InfoDefinitionRow kDefinitions[] = {
    {"Bases", 0x201, 1, 0, 0},
    {"Base Classes", 0x221, 1, 0, 0},
    {"Callbys", 0x4042AA, 1, 0, 1},
    {"Calls", 0x4042AA, 1, 0, 1},
    {"Defined As", 0x0, 0, 0, 0},
    {"Defined In", 0x2, 0, 0, 0},
    {"Derived Classes", 0x400221, 1, 0, 0},
    {"Enumerators", 0x2400220, 1, 0, 0},
    {"Exceptions Allowed", 0x0, 1, 0, 0},
    {"Exceptions Thrown", 0x0, 1, 0, 0},
    {"External Files Used", 0x400200, 1, 0, 0},
    {"External Functions Used", 0x400221, 1, 0, 0},
    {"External Macros Used", 0x400220, 1, 0, 0},
    {"External Types Used", 0x400221, 1, 0, 0},
    {"External Variables Used", 0x400221, 1, 0, 0},
    {"Externals Used", 0x0, 1, 0, 0},
    {"Friends", 0x4002AA, 1, 0, 0},
    {"Fullname", 0x0, 0, 0, 0},
    {"Global", 0x0, 1, 0, 0},
    {"Global Constants", 0x401220, 1, 0, 0},
    {"Global Functions", 0x4002AA, 1, 0, 0},
    {"Global Macros", 0x400220, 1, 0, 0},
    {"Global Types", 0x401220, 1, 0, 0},
    {"Global Variables", 0x401221, 1, 0, 0},
    {"Globals Used", 0x400221, 1, 0, 0},
    {"Includebys", 0x400220, 1, 0, 1},
    {"Includes", 0x400220, 1, 0, 1},
    {"Library", 0x2, 0, 0, 0},
    {"Local", 0x0, 1, 0, 0},
    {"Local Constants", 0x401220, 1, 0, 0},
    {"Local Defined In", 0x4002, 0, 0, 0},
    {"Local Functions", 0x4002AA, 1, 0, 0},
    {"Local Function-Static Variables", 0x401212, 1, 0, 0},
    {"Local Labels", 0x400220, 1, 0, 0},
    {"Local Macros", 0x400220, 1, 0, 0},
    {"Local Types", 0x401220, 1, 0, 0},
    {"Local Variables", 0x401220, 1, 0, 0},
    {"Member Functions", 0x288, 1, 0, 0},
    {"Member Namespaces", 0x200, 1, 0, 0},
    {"Member Types", 0x1200, 1, 0, 0},
    {"Member Variables", 0x1200, 1, 0, 0},
    {"Members", 0x0, 1, 0, 0},
    {"Metrics", 0x0, 1, 0, 0},
    {"Overrides", 0x201, 1, 0, 0},
    {"Overridden By", 0x201, 1, 0, 0},
    {"Overloads", 0x4084, 1, 0, 0},
    {"Parameters", 0x1000, 1, 1, 0},
    {"Private Functions", 0x288, 1, 0, 0},
    {"Private Members", 0x0, 1, 0, 0},
    {"Private Objects", 0x1200, 1, 0, 0},
    {"Private Types", 0x1200, 1, 0, 0},
    {"Protected Functions", 0x288, 1, 0, 0},
    {"Protected Members", 0x0, 1, 0, 0},
    {"Protected Objects", 0x1200, 1, 0, 0},
    {"Protected Types", 0x1200, 1, 0, 0},
    {"Public Functions", 0x288, 1, 0, 0},
    {"Public Members", 0x0, 1, 0, 0},
    {"Public Objects", 0x1200, 1, 0, 0},
    {"Public Types", 0x1200, 1, 0, 0},
    {"References", 0x44041A, 1, 0, 0},
    {"Return Type", 0x0, 0, 0, 0},
    {"Same Name", 0x4084, 1, 0, 0},
    {"Title", 0x0, 0, 0, 0},
    {"Type", 0x0, 0, 0, 0},
    {"Value", 0x0, 0, 0, 0},
};

// These can't be const: the first has() or of() on one parses its text and keeps the list, so a
// filter costs one parse for the run and not one for each entity viewed.
CinfoKinds localOrParameter("local,parameter"), macroKinds("macro"), functionKinds("function"),
    asmFunction("asm function"), macroOrType("macro,type"), virtualMember("virtual member function"),
    fileKinds("file");

// The title of a constructor or destructor by its kind; null for other entities.
const char *structorTitle(QdbEntity *entity) {
  struct Rule {
    const char *filter, *title;
  };
  // The first row whose filter fits gives the title, so each explicit row stands before the plain
  // row of the same access. A public explicit constructor fits "public" too, and with the two
  // swapped it would be titled "Public Constructor".
  static const Rule constructors[] = {{"public explicit", "Explicit Public Constructor"},
                                      {"public", "Public Constructor"},
                                      {"private explicit", "Explicit Private Constructor"},
                                      {"private", "Private Constructor"},
                                      {"protected explicit", "Explicit Protected Constructor"},
                                      {"protected", "Protected Constructor"}};
  static const Rule destructors[] = {
      {"public", "Public Destructor"}, {"private", "Private Destructor"}, {"protected", "Protected Destructor"}};
  bool constructor = cEntityIsConstructor(entity) != 0;
  if (!constructor && !cEntityIsDestructor(entity)) return nullptr;
  // Tested before the access rules, so an implicit constructor gets this title whatever its access
  // is.
  if (cEntityIsImplicit(entity)) return constructor ? "Implicit Constructor" : "Implicit Destructor";
  int32_t kind = qdbEntityKind(entity);
  if (constructor) {
    for (const Rule &rule : constructors)
      if (qdbKindCheck(kind, rule.filter)) return rule.title;
  } else {
    for (const Rule &rule : destructors)
      if (qdbKindCheck(kind, rule.filter)) return rule.title;
  }
  // A constructor or destructor that fits no row is still titled, by the name of its kind.
  return qdbKindName(kind);
}

// facts gives the lazy field no entity of its own, so the entity is asked for with 1, where
// cinfoTree asks the root for its own with 0.
void titleTokens(InfoField *field) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  const char *title = structorTitle(entity);
  infoTokenAdd(field, InfoTokenTitle, title ? title : qdbKindName(qdbEntityKind(entity)), nullptr);
  infoTokenAdd(field, InfoTokenText, " ", nullptr);
  infoTokenAdd(field, InfoTokenEntity, qdbEntityName(entity), entity);
  // Free text 4 of a macro is its parameter text, and an empty one counts: a macro defined as F()
  // has no parameters but is still called with parentheses. A null text marks an object-like
  // macro, which gets no "()".
  if (macroKinds.of(entity) && qdbEntityFreetext(entity, 4)) infoTokenAdd(field, InfoTokenText, "()", nullptr);
}

QdbEntity *definingFile(QdbEntity *entity) {
  QdbEntity *file = nullptr;
  cEntityDefine(entity, &file, nullptr, nullptr);
  return file;
}

// Looks the file up again when the line is rendered, and relies on facts having added the field
// after the same lookup found a file.
void definedInTokens(InfoField *field) {
  QdbEntity *file = definingFile(infoFieldEntity(field, 1));
  infoTokenAdd(field, InfoTokenTitle, "Defined in: ", nullptr);
  infoTokenAdd(field, InfoTokenEntity, infoOptFullname(field) ? qdbEntityNameLong(file) : qdbEntityName(file), file);
}

// Relies on facts having found both a file and a library name. The text shown is the library's
// name, but the token's entity is the defining file.
void libraryTokens(InfoField *field) {
  QdbEntity *file = definingFile(infoFieldEntity(field, 1));
  const char *name = qdbLibraryName(qdbEntityLibrary(file));
  infoTokenAdd(field, InfoTokenTitle, "Library: ", nullptr);
  infoTokenAdd(field, InfoTokenEntity, infoOptFullname(field) ? name : filNameShort(name), file);
}

// For locals and parameters, which belong to a parent such as a function rather than directly to a
// file. facts adds the field when there is a parent.
void localDefinedInTokens(InfoField *field) {
  QdbEntity *parent = qdbEntityParent(infoFieldEntity(field, 1));
  infoTokenAdd(field, InfoTokenTitle, "Defined in: ", nullptr);
  if (infoOptFullname(field))
    cinfoTokensFullname(field, parent, qdbEntityNameLong(parent));
  else
    infoTokenAdd(field, InfoTokenEntity, qdbEntityName(parent), parent);
  cinfoTokensDefnFile(field, parent);
}

void facts(LsList **list, InfoField *root, QdbEntity *entity) {
  int32_t kind = qdbEntityKind(entity);
  infoFieldsListAppend(list, infoFieldNewLazy("C++ Title", root, titleTokens));

  std::string shortName = qdbEntityName(entity) ? qdbEntityName(entity) : "";
  // The line is left out when it would repeat the title: a function main whose long name is also
  // main gets none, while a member f with the long name A::f gets "Fullname: A::f". A file is
  // compared by its relative path.
  const char *longName = qdbEntityIsFile(entity) ? qdbEntityNameRelative(entity) : qdbEntityNameLong(entity);
  if (longName && shortName != longName) {
    std::string name = longName;  // the renderer asks the database again
    cinfoTokensFullname(infoTitleLine(list, root, "C++ Fullname", "Fullname: "), entity, name.c_str());
  }

  bool local = localOrParameter.has(kind);
  QdbEntity *file = definingFile(entity);
  // A file can be its own defining file, and saying so would tell nothing, so it gets no "Defined
  // in" line. The library test below has no such exception: a file that belongs to a library still
  // names it.
  if (file && file != entity && !local) infoFieldsListAppend(list, infoFieldNewLazy("C++ Defined In", root, definedInTokens));
  if (file && !local && qdbLibraryName(qdbEntityLibrary(file)))
    infoFieldsListAppend(list, infoFieldNewLazy("C++ Library", root, libraryTokens));
  if (local && qdbEntityParent(entity))
    infoFieldsListAppend(list, infoFieldNewLazy("C++ Local Defined In", root, localDefinedInTokens));

  if (cKindIsObject(kind)) {
    if (const char *value = qdbEntityValue(entity)) {
      std::string text = value;
      infoTokenAdd(infoTitleLine(list, root, "C++ Value", "Value: "), InfoTokenText, text.c_str(), nullptr);
    }
  }
  // An ordinary function's type is what it returns, hence the other label. The "..." of a variadic
  // function is skipped, as it has no type to show. The 0 asks for no trailing blank, since
  // nothing follows the type on the line.
  if (cEntityIsOrdinaryFunction(entity))
    cinfoTokensType(infoTitleLine(list, root, "C++ Return Type", "Return Type: "), entity, 0);
  else if (cKindIsTyped(kind) && shortName != "...")
    cinfoTokensType(infoTitleLine(list, root, "C++ Type", "Type: "), entity, 0);
}

void parameters(LsList **list, InfoField *root, QdbEntity *entity) {
  int32_t kind = qdbEntityKind(entity);
  bool shown = (functionKinds.has(kind) && !cEntityIsDestructor(entity)) ||
               (macroKinds.has(kind) && qdbEntityFreetext(entity, 4));
  if (!shown) return;
  // For an assembler function the builder can return no rows at all, and cinfo_Heading then drops
  // the heading.
  if (asmFunction.has(kind)) {
    cinfo_Heading(list, root, "C++ Parameters", "Parameters", cinfo_parametersExpand);
    return;
  }
  // Kept without asking for children: where there are no parameters the builder answers with a
  // "none" or "unknown" row, so the heading still has something to say.
  InfoField *heading = infoFieldNew("C++ Parameters", root, cinfo_parametersExpand);
  infoTokenAdd(heading, InfoTokenTitle, "Parameters", nullptr);
  infoFieldsListAppend(list, heading);
}

// A macro text of one line is shown beside the title with a limit of 60; a longer one becomes a
// heading that opens to its lines. A blank value, as after a bare "#define X", gets neither.
void definedAs(LsList **list, InfoField *root, QdbEntity *entity) {
  const char *value = cKindIsMacro(qdbEntityKind(entity)) ? qdbEntityValue(entity) : nullptr;
  std::string text = value ? value : "";
  size_t start = text.find_first_not_of(" \t\n");
  if (start == std::string::npos) return;
  // The search starts at the first character that isn't blank, so leading newlines don't count. In
  // "\n 42" start is 2 and no newline follows, which makes one line; in "a\nb" start is 0 and the
  // newline at 1 makes a heading.
  if (text.find('\n', start) != std::string::npos) {
    InfoField *heading = infoFieldNew("C++ Defined As", root, cinfo_definedasExpand);
    infoTokenAdd(heading, InfoTokenTitle, "Defined As: ", nullptr);
    infoFieldsListAppend(list, heading);
    return;
  }
  cinfoTokensDefinedAs(infoTitleLine(list, root, "C++ Defined As", "Defined As: "), entity, 60, nullptr);
}

void exceptions(LsList **list, InfoField *root, QdbEntity *entity) {
  if (!functionKinds.of(entity)) return;
  // Null and empty differ: null gives no heading, while an empty list means that no exception is
  // allowed. That case is complete in one line, "Exceptions Allowed: none", so it gets no builder,
  // and its title ends in a blank before the note.
  if (const char *stored = qdbEntityFreetext(entity, 1)) {
    bool empty = !*stored;
    InfoField *heading = infoFieldNew("C++ Exceptions Allowed", root, empty ? nullptr : cinfo_exceptionsallowedExpand);
    infoTokenAdd(heading, InfoTokenTitle, empty ? "Exceptions Allowed: " : "Exceptions Allowed:", nullptr);
    if (empty) infoTokenAdd(heading, InfoTokenNote, "none", nullptr);
    infoFieldsListAppend(list, heading);
  }
  if (qdbEntityFreetext(entity, 6)) {
    InfoField *heading = infoFieldNew("C++ Exceptions Thrown", root, cinfo_exceptionsthrownExpand);
    infoTokenAdd(heading, InfoTokenTitle, "Exceptions Thrown:", nullptr);
    infoFieldsListAppend(list, heading);
  }
}

void lists(LsList **list, InfoField *root, QdbEntity *entity) {
  int32_t kind = qdbEntityKind(entity);
  bool file = qdbKindIsFile(kind) != 0;
  // A file uses the same definitions for its constants and variables, but under its "Local"
  // heading; a function shows them at the top level.
  if (functionKinds.has(kind)) {
    cinfo_Heading(list, root, "C++ Local Constants", "Constants", cinfo_listExpand);
    cinfo_Heading(list, root, "C++ Local Labels", "Labels", cinfo_listExpand);
    cinfo_Heading(list, root, "C++ Local Variables", "Variables", cinfo_listExpand);
  }
  if (file) {
    cinfo_Heading(list, root, "C++ Local", "Local", cinfo_localExpand);
    cinfo_Heading(list, root, "C++ Global", "Global", cinfo_globalExpand);
  }
  // Both headings share one builder; the separate definitions give each its own label and options.
  if (functionKinds.has(kind))
    cinfo_Heading(list, root, "C++ Overloads", "Overloads", cinfo_overloadsExpand);
  else if (macroOrType.has(kind))
    cinfo_Heading(list, root, "C++ Same Name", "Same Name", cinfo_overloadsExpand);
  if (virtualMember.has(kind)) {
    cinfo_Heading(list, root, "C++ Overrides", "Overrides", cinfo_listExpand);
    cinfo_Heading(list, root, "C++ Overridden By", "Overridden By", cinfo_listExpand);
  }
  cinfo_Heading(list, root, "C++ Base Classes", "Base Classes", cinfo_listExpand);
  cinfo_Heading(list, root, "C++ Derived Classes", "Derived Classes", cinfo_listExpand);
  cinfo_Heading(list, root, "C++ Friends", "Friends", cinfo_listExpand);
  cinfo_Heading(list, root, "C++ Includes", "Includes", cinfo_listExpand);
  if (fileKinds.has(kind)) cinfo_Heading(list, root, "C++ Includebys", "Includebys", cinfo_listExpand);
  cinfo_Heading(list, root, "C++ Calls", "Calls", cinfo_callsExpand);
  cinfo_Heading(list, root, "C++ Callbys", "Callbys", cinfo_callbysExpand);
  if (qdbEntityIsFile(entity)) cinfo_Heading(list, root, "C++ Externals Used", "Externals Used", cinfo_externalsusedExpand);
  if (!fileKinds.has(kind)) cinfo_Heading(list, root, "C++ Globals Used", "Globals Used", cinfo_listExpand);
  cinfo_Heading(list, root, "C++ References", "References", cinfo_listExpand);
}

// The heading is declared to have children without building them, so the metrics needn't be worked
// out just to show it. The test has to come first, because nothing later drops a heading without
// rows.
void metrics(LsList **list, InfoField *root, QdbEntity *entity) {
  if (!infoMetricsApply(entity, cinfo_Metrics)) return;
  InfoField *heading = infoFieldNew("C++ Metrics", root, cinfo_metricsExpand);
  infoFieldHasChildrenSet(heading, 1);
  infoFieldMarkSet(heading, 1);
  infoTokenAdd(heading, InfoTokenTitle, "Metrics", nullptr);
  infoFieldsListAppend(list, heading);
}

}  // namespace

int cinfoDefinitionCount() { return int(sizeof kDefinitions / sizeof kDefinitions[0]); }

const char *cinfoDefinitionName(int index) {
  return infoDefinitionRowName("C++", kDefinitions, cinfoDefinitionCount(), index);
}

// 0 is also a valid word, as for "Title", so it doesn't tell a bad index from a row without
// options; cinfoDefinitionName does, by returning null.
uint32_t cinfoDefinitionOptionWord(int index) {
  return index < 0 || index >= cinfoDefinitionCount() ? 0 : kDefinitions[index].optionWord;
}

// The label and a row's name together form the full name the builders use: the row "Calls" is the
// definition behind "C++ Calls". A row renamed in the table has to be renamed in the builders too.
void cinfoRegister() {
  infoViewRegister("c", cinfoTree);
  infoDefinitionsRegister("C++", kDefinitions, cinfoDefinitionCount());
}

// The order of the calls is the order of the headings. Each helper appends to the one list, which
// starts out null and becomes the returned array at the end. A root without an entity has no tree.
InfoField **cinfoTree(InfoField *root) {
  QdbEntity *entity = infoFieldEntity(root, 0);
  if (!entity) return nullptr;
  LsList *list = nullptr;
  facts(&list, root, entity);
  cinfoMembersHeading(&list, root, entity);
  cinfo_Heading(&list, root, "C++ Enumerators", "Enumerators", cinfo_listExpand);
  parameters(&list, root, entity);
  definedAs(&list, root, entity);
  exceptions(&list, root, entity);
  lists(&list, root, entity);
  metrics(&list, root, entity);
  return infoFieldsList(list);
}
