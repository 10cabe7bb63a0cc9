// The lists of the C/C++ information tree: the list table that most headings
// share (which references, of which kinds, to which entities, one row per
// entity or one per reference, with which extra filter), the grouping
// headings of files, and the relations with rules of their own: calls and
// callbys through virtual functions, parameters, exceptions, overloads,
// metrics and the lines of a macro definition.
#include <string>
#include <unordered_set>
#include <vector>

#include "base/list.h"
#include "base/str.h"
#include "browse/cinfo.h"
#include "browse/cinfo_internal.h"
#include "browse/info.h"
#include "browse/info_internal.h"
#include "browse/info_refrows.h"
#include "browse/info_rows.h"
#include "qdb/index/c_names.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kinds_c.h"
#include "qdb/index/reference.h"

// The "Metrics" heading is tested against this same list before its rows are made from it, so the
// two agree on which metrics count.
const char *const cinfo_Metrics[] = {"CountLine",       "CountLineCode",           "CountLineComment",
                                     "CountLineInactive", "PercentComment",        "CountDeclModule",
                                     "Cyclomatic",      "CountDeclInstanceMethod", "PercentLackOfCohesion",
                                     "CountClassCoupled", "CountDeclMethodAll",    nullptr};

namespace {

// Where a list gets its references: those cached for the viewed entity, those located in the
// viewed file, the macro definitions cinfoMacroDefs collects, or those of the enum behind a
// typedef. NOTHING leaves the array null.
enum Source { FROM_ENTITY, FROM_FILE, FROM_MACRO_DEFINITIONS, FROM_ENUM_OR_TYPEDEF, NOTHING };
// One row for each entity, or one for each reference; UNLESS_FULL leaves the choice to the
// reference option. It has no effect on the macro lists, since cinfoMacroDefs takes no such flag.
enum Unique { ALWAYS, UNLESS_FULL, NEVER };
// Tests run on the references after the kind filters have selected them.
enum Extra { PLAIN, KEEP_CONST, KEEP_NON_CONST, EXTERNAL };

// The list behind one heading, found by the heading's full name. The kind columns are filter
// texts, and a null entityKinds accepts any entity.
struct ListRow {
  const char *fullName;
  Source source;
  const char *referenceKinds, *entityKinds;
  // For a viewed file whose kind matches codeFiles, these kinds instead (null: the same).
  const char *codeFiles, *codeReferenceKinds, *codeEntityKinds;
  Unique unique;
  Extra extra;
  // With expands set, a row opens to the same list for its own entity, as a base class shows its
  // own bases. placeIsScope is handed on to cinfoRows.
  bool expands, placeIsScope;
};

// The order here doesn't affect the display, which follows the order of the cinfo_Heading calls.
// "C++ Global Variables" shows the code-file columns at work: a header lists objects it defines or
// declares, unresolved ones too, while a code file lists just the global objects it defines.
const ListRow kLists[] = {
    {"C++ Base Classes", FROM_ENTITY, "base", "type ~typedef", nullptr, nullptr, nullptr, UNLESS_FULL, PLAIN, true,
     false},
    {"C++ Derived Classes", FROM_ENTITY, "derive", "type", nullptr, nullptr, nullptr, UNLESS_FULL, PLAIN, true, false},
    {"C++ Enumerators", FROM_ENUM_OR_TYPEDEF, "declare,define", "enumerator", nullptr, nullptr, nullptr, ALWAYS, PLAIN,
     false, false},
    {"C++ External Files Used", NOTHING, nullptr, nullptr, nullptr, nullptr, nullptr, ALWAYS, PLAIN, false, false},
    {"C++ External Functions Used", FROM_FILE, "use ptr, call", "function ~member ~static, function member static",
     nullptr, nullptr, nullptr, UNLESS_FULL, EXTERNAL, false, false},
    {"C++ External Variables Used", FROM_FILE, "use,set,modify",
     "object ~member ~unresolved ~unknown,object member static ~unresolved ~unknown", nullptr, nullptr, nullptr,
     UNLESS_FULL, EXTERNAL, false, false},
    {"C++ External Types Used", FROM_FILE, "use,typedby", "type ~unresolved ~unknown", nullptr, nullptr, nullptr,
     UNLESS_FULL, EXTERNAL, false, false},
    {"C++ External Macros Used", FROM_FILE, "use", "macro", nullptr, nullptr, nullptr, UNLESS_FULL, EXTERNAL, false,
     false},
    {"C++ Friends", FROM_ENTITY, "friend", nullptr, nullptr, nullptr, nullptr, UNLESS_FULL, PLAIN, false, false},
    {"C++ Global Constants", FROM_FILE, "define,declare", "global object ~static", nullptr, nullptr, nullptr, ALWAYS,
     KEEP_CONST, false, false},
    {"C++ Global Variables", FROM_FILE, "define,declare", "global object ~static,unresolved object", "code file",
     "define", "global object ~static", ALWAYS, KEEP_NON_CONST, false, false},
    {"C++ Global Functions", FROM_FILE, "define,declare", "function ~static,function member static",
     "code file,asm file", "define", nullptr, ALWAYS, PLAIN, false, false},
    {"C++ Global Macros", FROM_MACRO_DEFINITIONS, nullptr, nullptr, nullptr, nullptr, nullptr, NEVER, PLAIN, false,
     false},
    {"C++ Local Macros", FROM_MACRO_DEFINITIONS, nullptr, nullptr, nullptr, nullptr, nullptr, NEVER, PLAIN, false,
     false},
    {"C++ Global Types", FROM_ENTITY, "declare,define", "type", nullptr, nullptr, nullptr, ALWAYS, PLAIN, false, false},
    {"C++ Local Types", FROM_ENTITY, "declare,define", "type", nullptr, nullptr, nullptr, ALWAYS, PLAIN, false, false},
    {"C++ Globals Used", FROM_ENTITY, "set,use,modify", "object global,member object static", nullptr, nullptr,
     nullptr, UNLESS_FULL, PLAIN, false, false},
    {"C++ Includes", FROM_ENTITY, "include", "file", nullptr, nullptr, nullptr, UNLESS_FULL, PLAIN, true, false},
    {"C++ Includebys", FROM_ENTITY, "includeby", nullptr, nullptr, nullptr, nullptr, UNLESS_FULL, PLAIN, true, false},
    {"C++ Local Constants", FROM_ENTITY, "declare,define", "static object,local object", nullptr, nullptr, nullptr,
     ALWAYS, KEEP_CONST, false, false},
    {"C++ Local Variables", FROM_ENTITY, "declare,define", "static object,local object", nullptr, nullptr, nullptr,
     ALWAYS, KEEP_NON_CONST, false, false},
    {"C++ Local Labels", FROM_ENTITY, "declare,define", "asm label local", nullptr, nullptr, nullptr, ALWAYS, PLAIN,
     false, false},
    {"C++ Local Function-Static Variables", FROM_FILE, "define", "object local static", nullptr, nullptr, nullptr,
     ALWAYS, PLAIN, false, true},
    {"C++ Local Functions", FROM_FILE, "define,declare", "static function ~member", "code file,asm file", "define",
     nullptr, ALWAYS, PLAIN, false, false},
    {"C++ Member Functions", FROM_ENTITY, "define,declare", "function", nullptr, nullptr, nullptr, ALWAYS, PLAIN,
     false, false},
    {"C++ Member Variables", FROM_ENTITY, "define,declare", "object", nullptr, nullptr, nullptr, ALWAYS, PLAIN, false,
     false},
    {"C++ Member Types", FROM_ENTITY, "define,declare", "type", nullptr, nullptr, nullptr, ALWAYS, PLAIN, false,
     false},
    {"C++ Member Namespaces", FROM_ENTITY, "declare", "namespace", nullptr, nullptr, nullptr, ALWAYS, PLAIN, false,
     false},
    {"C++ Overrides", FROM_ENTITY, "overrides", nullptr, nullptr, nullptr, nullptr, ALWAYS, PLAIN, false, false},
    {"C++ Overridden By", FROM_ENTITY, "overriddenby", nullptr, nullptr, nullptr, nullptr, ALWAYS, PLAIN, false, false},
    {"C++ References", FROM_ENTITY,
     "callby ~inactive,declarein,definein,derive,exception allowby,exception catchby,exception throwby,friendby,"
     "includeby ~inactive,modifyby,setby,useby ~inactive,usingby,typedby ~implicit",
     nullptr, nullptr, nullptr, nullptr, UNLESS_FULL, PLAIN, false, false},
};

// The references of "C++ References" with the "Inactive" option on.
const char kReferencesInactive[] =
    "callby,declarein ~implicit,definein,derive,exception allowby,exception catchby,exception throwby,friendby,"
    "includeby,modifyby,setby,useby,usingby,typedby ~implicit";

// The nearest title is used so that a row below a heading finds the heading's list too, which lets
// cinfo_listExpand serve both. The result is null when there is no title or the title has no row
// in kLists.
const ListRow *listOf(InfoField *field) {
  static const InfoNameMap<const ListRow *> byName = [] {
    InfoNameMap<const ListRow *> rows;
    for (const ListRow &row : kLists) rows.emplace(row.fullName, &row);  // the first of a name wins
    return rows;
  }();
  const char *title = infoFieldNearestTitle(field);
  auto found = title ? byName.find(title) : byName.end();
  return found == byName.end() ? nullptr : found->second;
}

// The viewed entity's enumerators live in the enum a typedef names, through any chain of typedefs. A chain
// that comes back to an entity already passed ends there.
QdbEntity *enumOf(InfoField *field, QdbEntity *entity) {
  static CinfoKinds typedefKinds("typedef");
  std::unordered_set<QdbEntity *> passed;
  // With A a typedef of B, and B a typedef of enum E, this moves from A to B to E and stops, as E
  // is no typedef. insert() reports false for an entity seen before, which ends a circular chain.
  while (entity && typedefKinds.of(entity) && passed.insert(entity).second) {
    QdbEntity *named = cinfo_Typed(field, entity);
    // A typedef without a "typed" reference is itself the answer, so the caller still has an
    // entity to ask.
    if (!named) break;
    entity = named;
  }
  return entity;
}

// The result may be null. The caller owns it and passes it to cinfoRows, which frees it.
QdbReference **listReferences(InfoField *field, const ListRow &list) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  bool full = infoOptReference(field) != 0;
  // "C++ Includes" is marked UNLESS_FULL: a header included twice is one row normally, and two
  // with the reference option on, when unique becomes 0.
  int unique = list.unique == ALWAYS || (list.unique == UNLESS_FULL && !full) ? 1 : 0;
  const char *referenceKinds = list.referenceKinds, *entityKinds = list.entityKinds;
  // Each column is replaced on its own: "C++ Global Functions" gives code files other reference
  // kinds but keeps its entity kinds.
  if (list.codeFiles && qdbEntityKindCheck(entity, list.codeFiles)) {
    if (list.codeReferenceKinds) referenceKinds = list.codeReferenceKinds;
    if (list.codeEntityKinds) entityKinds = list.codeEntityKinds;
  }
  if (strCmp(list.fullName, "C++ References") == 0 && infoOptInactive(field)) referenceKinds = kReferencesInactive;
  QdbReference **refs = nullptr;
  switch (list.source) {
    case FROM_ENTITY: refs = cinfo_EntityRefs(field, entity, referenceKinds, entityKinds, unique); break;
    case FROM_ENUM_OR_TYPEDEF:
      refs = cinfo_EntityRefs(field, enumOf(field, entity), referenceKinds, entityKinds, unique);
      break;
    // The references located in the file, not those of the file entity: a function-static
    // variable, for one, belongs to its function.
    case FROM_FILE: {
      QdbReference **located = infoFieldFileRefs(field);
      if (located) qdbListReferenceFilterText(located, referenceKinds, entityKinds, unique, &refs);
      break;
    }
    case FROM_MACRO_DEFINITIONS: cinfoMacroDefs(field, &refs); break;
    case NOTHING: break;
  }
  // The constants and variables lists run one filter with opposite flags, so whether an object's
  // type is const decides which of the two shows it.
  if (list.extra == KEEP_CONST || list.extra == KEEP_NON_CONST) cinfo_constFilter(refs, list.extra == KEEP_CONST);
  if (list.extra == EXTERNAL) cinfo_externalFilter(refs);
  return refs;
}

// One child per comma-separated piece of the text, as stored.
InfoField **pieces(InfoField *field, const std::string &text) {
  // A row is added before the test for the end, so the text after the last comma gets one even
  // when empty: "a,,b" gives "a", "" and "b". Blanks stay, so the second row of "a, b" starts with
  // one.
  LsList *list = nullptr;
  size_t from = 0;
  for (;;) {
    size_t at = text.find(',', from);
    std::string piece = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
    InfoField *child = infoFieldNew(nullptr, field, nullptr);
    infoTokenAdd(child, InfoTokenText, piece.c_str(), nullptr);
    infoFieldsListAppend(&list, child);
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return infoFieldsList(list);
}


InfoField **freetextPieces(InfoField *field, int number) {
  const char *text = qdbEntityFreetext(infoFieldEntity(field, 1), number);
  return text ? pieces(field, text) : nullptr;
}

// The headings of a grouping heading of files, in order; some only for header files, some only for others.
enum Files { ANY_FILE, HEADER_FILES, OTHER_FILES };
struct GroupRow {
  const char *fullName, *title;
  Files files;
};
// The local and global lists of macros select the same references, and so do those of types. The
// file column decides which group shows them: a header's are global, another file's are local.
// With ANY_FILE in both tables they would appear twice.
const GroupRow kLocal[] = {{"C++ Local Macros", "Macros", OTHER_FILES},
                           {"C++ Local Types", "Types", OTHER_FILES},
                           {"C++ Local Constants", "Constants", ANY_FILE},
                           {"C++ Local Variables", "Variables", ANY_FILE},
                           {"C++ Local Function-Static Variables", "Function-Static Variables", ANY_FILE},
                           {"C++ Local Functions", "Functions", ANY_FILE},
                           {nullptr, nullptr, ANY_FILE}};
const GroupRow kGlobal[] = {{"C++ Global Macros", "Macros", HEADER_FILES},
                            {"C++ Global Types", "Types", HEADER_FILES},
                            {"C++ Global Constants", "Constants", ANY_FILE},
                            {"C++ Global Variables", "Variables", ANY_FILE},
                            {"C++ Global Functions", "Functions", ANY_FILE},
                            {nullptr, nullptr, ANY_FILE}};
const GroupRow kExternalsUsed[] = {{"C++ External Files Used", "Files", ANY_FILE},
                                   {"C++ External Functions Used", "Functions", ANY_FILE},
                                   {"C++ External Variables Used", "Variables", ANY_FILE},
                                   {"C++ External Types Used", "Types", ANY_FILE},
                                   {"C++ External Macros Used", "Macros", ANY_FILE},
                                   {nullptr, nullptr, ANY_FILE}};

InfoField **groupExpand(InfoField *field, const GroupRow *rows) {
  bool header = qdbEntityKindCheck(infoFieldEntity(field, 1), "header file") != 0;
  LsList *list = nullptr;
  // For a header, an OTHER_FILES row compares false with true and is skipped. For another file the
  // same row compares false with false and stays, while a HEADER_FILES row is skipped.
  for (const GroupRow *row = rows; row->fullName; row++)
    if (row->files == ANY_FILE || (row->files == HEADER_FILES) == header)
      cinfo_Heading(&list, field, row->fullName, row->title, cinfo_listExpand);
  return infoFieldsList(list);
}

}  // namespace

// Whether a heading has rows is learned by building them, so each call runs the builder; for a
// group heading that builder calls back here for each of its lists. The field has to exist first,
// because the builder reads its title and options from it.
InfoField *cinfo_Heading(LsList **list, InfoField *parent, const char *fullName, const char *title,
                         InfoFieldBuilder builder) {
  InfoField *heading = infoFieldNew(fullName, parent, builder);
  infoTokenAdd(heading, InfoTokenTitle, title ? title : infoFieldShortTitle(heading), nullptr);
  if (!infoFieldChildren(heading, nullptr)) return infoFieldFree(heading);
  infoFieldsListAppend(list, heading);
  return heading;
}

InfoField **cinfo_listExpand(InfoField *field) {
  const ListRow *list = listOf(field);
  if (!list) return nullptr;
  QdbReference **refs = listReferences(field, *list);
  cinfoSort(field, refs);
  // The references list mixes many kinds of use, so its rows name them. "C++ Globals Used" does so
  // with one row per reference; with one row per entity, a single kind would stand for several.
  int showKinds = strCmp(list->fullName, "C++ References") == 0 ||
                  (strCmp(list->fullName, "C++ Globals Used") == 0 && infoOptReference(field));
  return cinfoRows(field, list->expands ? cinfo_listExpand : nullptr, refs, showKinds, list->placeIsScope);
}

InfoField **cinfo_localExpand(InfoField *field) { return groupExpand(field, kLocal); }
InfoField **cinfo_globalExpand(InfoField *field) { return groupExpand(field, kGlobal); }
InfoField **cinfo_externalsusedExpand(InfoField *field) { return groupExpand(field, kExternalsUsed); }

InfoField **cinfo_callsExpand(InfoField *field) {
  QdbReference **refs = nullptr;
  // A virtual row lists every function the call may reach, placed where the call is.
  if (!infoVirtualCallRefs(field, "overriddenby", &refs)) {
    // For a field that is no virtual row: the entity's own active calls and pointer uses, one row
    // per entity unless the reference option is on.
    refs = cinfo_EntityRefs(field, infoFieldEntity(field, 1), "call ~inactive,use ptr", nullptr,
                            !infoOptReference(field));
  }
  cinfoSort(field, refs);
  return cinfoRows(field, cinfo_callsExpand, refs, 0, 0);
}

// A function that overrides another can also be reached by virtual calls to the overridden one. If
// B::f overrides A::f, a virtual call of A::f is listed among the callers of B::f.
InfoField **cinfo_callbysExpand(InfoField *field) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  int unique = !infoOptReference(field);
  QdbReference **refs = cinfo_EntityRefs(field, entity, "callby ~inactive,useby ptr", nullptr, unique);
  // Serves to find the overridden functions and makes no rows itself, so it is freed here and not
  // by cinfoRows. It holds each function once whatever the option says, or the same callers would
  // be fetched twice.
  QdbReference **overridden = cinfo_EntityRefs(field, entity, "overrides", nullptr, 1);
  for (int32_t i = 0; overridden && overridden[i]; i++)
    qdbListReferenceAppend(&refs, cinfo_EntityRefs(field, overridden[i]->entity, "virtual callby ~inactive", nullptr,
                                                   unique),
                           1);
  qdbListReferenceFree(overridden);
  cinfoSort(field, refs);
  return cinfoRows(field, cinfo_callbysExpand, refs, 0, 0);
}

// The sources are tried in turn: a macro's stored text, the parameter entities, then the text
// stored for an unresolved function. An assembler function without parameter entities gives null,
// which makes cinfo_Heading drop the heading; for others a "none" or "unknown" note fills the gap.
InfoField **cinfo_parametersExpand(InfoField *field) {
  static CinfoKinds macro("macro"), asmFunction("asm function"), unknownMember("unknown member"),
      unresolved("unresolved");
  QdbEntity *entity = infoFieldEntity(field, 1);
  if (macro.of(entity)) {
    const char *text = qdbEntityFreetext(entity, 4);
    return text && *text ? pieces(field, text) : infoNoteRows(field, "none");
  }
  InfoField **rows = cinfoRows(field, nullptr, cinfo_EntityRefs(field, entity, "declare,define", "parameter", 1), 0, 0);
  if (rows) return rows;
  if (asmFunction.of(entity)) return nullptr;
  if (unknownMember.of(entity)) return infoNoteRows(field, "unknown");
  const char *stored = unresolved.of(entity) ? qdbEntityFreetext(entity, 4) : nullptr;
  std::string text = stored ? stored : "";
  // A lone void is C's way of saying that there are no parameters.
  if (text.empty() || text == "void") return infoNoteRows(field, "none");
  LsList *list = nullptr;
  int typeOn = infoOptType(field);
  for (const CParameterItem &item : cParameterItems(text.c_str())) {
    InfoField *child = infoFieldNew(nullptr, field, nullptr);
    if (typeOn) {
      infoTokenAdd(child, InfoTokenType, item.type.c_str(), nullptr);
      // The 0 stands in for the last character of an empty type, on which back() must not be
      // called. A type that ends in a pointer, reference or array sign meets its name without a
      // blank: "char *" and "p" give "char *p", while "int" and "n" give "int n".
      char last = item.type.empty() ? 0 : item.type.back();
      if (last != '*' && last != '&' && last != ']') infoTokenAdd(child, InfoTokenText, " ", nullptr);
    }
    // With types off, an unnamed parameter would leave an empty row, so its type is shown as a
    // note after "unnamed". With types on, the type is already there.
    if (!item.name.empty()) {
      infoTokenAdd(child, InfoTokenText, item.name.c_str(), nullptr);
    } else if (!typeOn) {
      infoTokenAdd(child, InfoTokenNote, "unnamed ", nullptr);
      infoTokenAdd(child, InfoTokenNote, item.type.c_str(), nullptr);
    }
    infoFieldsListAppend(&list, child);
  }
  return infoFieldsList(list);
}

// The numbers have to match the free texts that the headings of the tree test: 1 for allowed, 6
// for thrown.
InfoField **cinfo_exceptionsallowedExpand(InfoField *field) { return freetextPieces(field, 1); }
InfoField **cinfo_exceptionsthrownExpand(InfoField *field) { return freetextPieces(field, 6); }

// This also builds "Same Name" for macros and types, hence the kind tests: type, return type and
// parameters each need both their option and a fitting kind.
InfoField **cinfo_overloadsExpand(InfoField *field) {
  QdbEntity **found = nullptr;
  int32_t count = cEntityOverloads(infoFieldEntity(field, 1), &found);
  std::vector<QdbEntity *> overloads(found, found + count);  // the array is reused by the next call
  LsList *list = nullptr;
  for (QdbEntity *overload : overloads) {
    int32_t kind = qdbEntityKind(overload);
    InfoField *row = infoFieldNew(nullptr, field, nullptr);
    infoFieldEntitySet(row, overload);
    if ((infoOptType(row) && cKindIsTyped(kind)) || (infoOptReturnType(row) && cKindIsFunction(kind)))
      cinfoTokensType(row, overload, 1);
    infoTokenAdd(row, InfoTokenEntity, qdbEntityName(overload), overload);
    if (infoOptParameter(row) && cKindIsCallable(kind)) cinfoTokensParameters(row, overload);
    cinfoTokensDefnFile(row, overload);
    // Marks functions local to a file; ~member leaves out static member functions, where the word
    // means something else.
    if (qdbKindCheck(kind, "static ~member function")) infoTokenAdd(row, InfoTokenNote, "  static", nullptr);
    infoFieldsListAppend(&list, row);
  }
  return infoFieldsList(list);
}

InfoField **cinfo_metricsExpand(InfoField *field) { return infoMetricRows(field, cinfo_Metrics); }

InfoField **cinfo_definedasExpand(InfoField *field) {
  LsList *list = nullptr;
  InfoField *first = infoFieldNew(nullptr, field, nullptr);
  // The limit of 0 keeps the text whole, unlike the 60 of the single-line form.
  cinfoTokensDefinedAs(first, infoFieldEntity(field, 1), 0, &list);
  // The renderer puts the first field on the list along with the others, so a list still null
  // means the field was not used and has no other owner to free it.
  if (!list) infoFieldFree(first);
  return infoFieldsList(list);
}
