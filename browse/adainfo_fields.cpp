// The Ada information tree: the field definitions of the language label "Ada",
// registered once, the tree builder that gives an Ada entity its headings in a
// fixed order, and the child builders behind them. Calls and callbys follow
// instances to their generic unit, renamings to the renamed entity, tasks to
// their entries and dispatching calls to every overriding operation. Builders
// that make their rows' children at once (instances, renamings, ancestors)
// skip an entity already passed, so that no cycle in the database hangs them.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/list.h"
#include "base/str.h"
#include "browse/adainfo.h"
#include "browse/cinfo_internal.h"
#include "browse/info.h"
#include "browse/info_rows.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"

namespace {

// In the order of registration; the option words give the options and their defaults.
const InfoDefinitionRow kDefinitions[] = {
    {"Callbys", 682, 1, 0, 1},
    {"Calls", 682, 1, 0, 1},
    {"Children", 552, 1, 0, 0},
    {"Components", 544, 1, 0, 0},
    {"Derived Types", 34, 1, 0, 0},
    {"Entries", 544, 1, 0, 0},
    {"Enumeration Literals", 544, 1, 0, 0},
    {"Formal Parameters", 0, 1, 0, 0},
    {"Fullname", 0, 0, 0, 0},
    {"Global Constants", 4640, 1, 0, 0},
    {"Global Exceptions", 544, 1, 0, 0},
    {"Global Objects", 4640, 1, 0, 0},
    {"Global Objects Used", 546, 1, 0, 0},
    {"Global Packages", 544, 1, 0, 0},
    {"Global Protected", 544, 1, 0, 0},
    {"Global Protected Types", 544, 1, 0, 0},
    {"Global Subprograms", 680, 1, 0, 0},
    {"Global Tasks", 544, 1, 0, 0},
    {"Global Task Types", 544, 1, 0, 0},
    {"Global Types", 544, 1, 0, 0},
    {"Global", 0, 1, 0, 0},
    {"Handles", 546, 1, 0, 0},
    {"Instantiated From", 0, 0, 0, 0},
    {"Instantiation Actuals", 546, 1, 0, 0},
    {"Instantiation Formals", 546, 1, 0, 0},
    {"Instantiations", 546, 1, 0, 0},
    {"Local Constants", 4640, 1, 0, 0},
    {"Local Exceptions", 544, 1, 0, 0},
    {"Local Objects", 4640, 1, 0, 0},
    {"Local Packages", 544, 1, 0, 0},
    {"Local Protected", 544, 1, 0, 0},
    {"Local Protected Types", 544, 1, 0, 0},
    {"Local Subprograms", 680, 1, 0, 0},
    {"Local Tasks", 544, 1, 0, 0},
    {"Local Task Types", 544, 1, 0, 0},
    {"Local Types", 544, 1, 0, 0},
    {"Local", 0, 1, 0, 0},
    {"Metrics", 0, 1, 0, 0},
    {"Operations", 682, 1, 0, 0},
    {"Overrides", 682, 1, 0, 0},
    {"Overridden By", 682, 1, 0, 0},
    {"Parameters", 0, 1, 1, 0},
    {"Parent Types", 34, 1, 0, 0},
    {"Priority", 0, 1, 1, 0},
    {"Raises", 546, 1, 0, 0},
    {"References", 6292634, 1, 0, 0},
    {"ReferencesAllRenames", 6291610, 1, 0, 0},
    {"Renamed By", 546, 1, 0, 0},
    {"Renames", 0, 0, 0, 0},
    {"Return Type", 0, 0, 0, 0},
    {"Title", 0, 0, 0, 0},
    {"Type", 0, 0, 0, 0},
    {"Uses", 546, 1, 0, 1},
    {"Withbys", 546, 1, 0, 1},
    {"Withs", 546, 1, 0, 1},
};

// The closing null ends the list, since infoMetricRows is given no count.
const char *const kMetrics[] = {"CountLine",       "CountLineCode",           "CountLineComment",
                                "PercentComment",  "CountDeclModule",         "Cyclomatic",
                                "CountDeclInstanceMethod", "PercentLackOfCohesion", "CountClassCoupled",
                                "CountDeclMethodAll", nullptr};

// ALWAYS asks for one reference per entity whatever the options say. UNLESS_FULL gives that up
// when the field's reference option is 1, so that an entity used five times can then have five
// rows.
enum Unique { ALWAYS, UNLESS_FULL };

int uniqueFor(InfoField *field, Unique unique) { return unique == ALWAYS || infoOptReference(field) != 1; }

// The plain lists: references of the field's entity of the kinds, rows expanding into the same list.
struct PlainList {
  // fullName is what plainListExpand compares with the nearest title, so it must equal the name
  // given to heading(). A null entityKinds passes no entity filter on.
  const char *fullName, *referenceKinds, *entityKinds;
  Unique unique;
  // Without sorted the rows stay in the order the filter returned, as both parameter lists need.
  // With expands each row gets plainListExpand again as its own builder.
  bool sorted, expands, showType;
};

const PlainList kPlainLists[] = {
    {"Ada Instantiation Actuals", "InstanceParamFormalFor", nullptr, UNLESS_FULL, true, false, false},
    {"Ada Instantiation Formals", "InstanceParamFormal", nullptr, UNLESS_FULL, true, false, false},
    {"Ada Renamed By", "renameby", nullptr, ALWAYS, true, false, false},
    {"Ada Enumeration Literals", "declare", "enumeration literal", ALWAYS, true, false, false},
    {"Ada Entries", "declare", "entry", ALWAYS, true, false, true},
    {"Ada Parameters", "declare ~formal", "parameter", ALWAYS, false, false, true},
    {"Ada Formal Parameters", "declare formal", nullptr, ALWAYS, false, false, true},
    {"Ada Children", "child libunit", nullptr, UNLESS_FULL, true, true, false},
    {"Ada Parent Types", "derivefrom", nullptr, ALWAYS, false, true, false},
    {"Ada Derived Types", "derive", nullptr, ALWAYS, false, true, false},
    {"Ada Instantiations", "instance ~declare ~declarein", nullptr, UNLESS_FULL, true, false, false},
    {"Ada Withs", "with", nullptr, UNLESS_FULL, true, true, false},
    {"Ada Uses", "usepackage,usetype", nullptr, UNLESS_FULL, true, true, false},
    {"Ada Withbys", "withby", nullptr, UNLESS_FULL, true, true, false},
    {"Ada Handles", "handle", nullptr, UNLESS_FULL, true, false, false},
    {"Ada Raises", "raise", nullptr, UNLESS_FULL, true, false, false},
};

// TYPE_OPTION leaves the choice to the field's type option. TYPE_LOCAL_ONLY shows the type under
// "Ada Local" but not under "Ada Global"; groupListExpand resolves both.
enum TypeShown { TYPE_NO, TYPE_YES, TYPE_OPTION, TYPE_LOCAL_ONLY };

// The sub-fields of the Global and Local groups, in their order.
struct GroupList {
  // One row serves two headings: the suffix "Tasks" stands for "Ada Global Tasks" with globalKinds
  // and for "Ada Local Tasks" with localKinds. The reference kinds are the same for both.
  const char *suffix, *referenceKinds, *globalKinds, *localKinds;
  Unique unique;
  // When set, the rows open through typesExpand into literals or components; otherwise they are
  // flat.
  bool types;
  TypeShown type;
};

const GroupList kGroupLists[] = {
    {"Constants", "declare", "constant object ~local", "constant object local", UNLESS_FULL, false, TYPE_OPTION},
    {"Types", "declare ~formal", "type ~local ~task ~protected", "type local ~task ~protected", ALWAYS, true,
     TYPE_YES},
    {"Exceptions", "declare", "exception ~local", "exception local", UNLESS_FULL, false, TYPE_OPTION},
    {"Objects", "declare", "object ~local ~constant ~task ~protected", "object local ~constant ~task ~protected",
     UNLESS_FULL, false, TYPE_OPTION},
    {"Subprograms", "declare ~formal", "function ~local,procedure ~local", "function local,procedure local",
     UNLESS_FULL, false, TYPE_NO},
    {"Packages", "declare ~formal", "package ~local", "package local", UNLESS_FULL, false, TYPE_LOCAL_ONLY},
    {"Tasks", "declare", "task ~type ~local", "task ~type local", UNLESS_FULL, false, TYPE_NO},
    {"Task Types", "declare", "task type ~local", "task type local", UNLESS_FULL, false, TYPE_NO},
    {"Protected", "declare", "protected ~type ~local", "protected ~type local", UNLESS_FULL, false, TYPE_NO},
    {"Protected Types", "declare", "protected type ~local", "protected type local", UNLESS_FULL, false, TYPE_NO},
};

// Kind sets shared by the builders below, each tested against an entity with of().
CinfoKinds functionKinds("function"), parameterOwners("function,procedure,entry,type access subprogram"),
    taskKinds("task ~object"), enumerationType("type enumeration"), recordType("type record");

// The result may be null. The caller owns it and must either free it with qdbListReferenceFree or
// pass it to adainfoRows, which frees the array together with its references.
QdbReference **filtered(InfoField *field, const char *referenceKinds, const char *entityKinds, int unique) {
  QdbReference **refs = nullptr;
  infoFieldRefsFilter(field, referenceKinds, entityKinds, unique, &refs);
  return refs;
}

// The first entity of a reference of the kind among the field's references, or null.
QdbEntity *firstOf(InfoField *field, const char *referenceKinds) {
  // The entity is read out before the references are freed. It belongs to the database and not to
  // the list, so the callers may go on using it.
  QdbReference **refs = filtered(field, referenceKinds, nullptr, 1);
  QdbEntity *found = refs && refs[0] ? refs[0]->entity : nullptr;
  qdbListReferenceFree(refs);
  return found;
}

// The result can be null, so a caller that wants to change the new field has to test it first, as
// adainfoTree does for the formal parameters.
InfoField *heading(LsList **list, InfoField *parent, const char *fullName, InfoFieldBuilder builder,
                   const char *title = nullptr) {
  return cinfo_Heading(list, parent, fullName, title, builder);
}

// Finds its table row by the nearest title at or above the field, which lets one builder serve all
// the plain lists. A row without a title of its own falls back on the heading: a unit opened below
// "Ada Withs" lists its own withs in turn.
InfoField **plainListExpand(InfoField *field) {
  const char *nearest = infoFieldNearestTitle(field);
  for (const PlainList &l : kPlainLists) {
    if (!nearest || strICmp(nearest, l.fullName) != 0) continue;
    // The field supplies the entity and the options, the table row supplies the kinds. The array
    // passes to adainfoRows below, so it is not freed here.
    QdbReference **refs = filtered(field, l.referenceKinds, l.entityKinds, uniqueFor(field, l.unique));
    if (l.sorted) adainfoSort(field, refs);
    return adainfoRows(field, l.expands ? plainListExpand : nullptr, refs, 0, l.showType);
  }
  return nullptr;
}

// An empty list becomes a "none" note, so that a subprogram without parameters says so. The empty
// array is released before the note replaces it.
InfoField **parametersExpand(InfoField *field) {
  InfoField **rows = plainListExpand(field);
  if (rows && rows[0]) return rows;
  infoFieldFreeList(rows);
  return infoNoteRows(field, "none");
}

// A member list of the field's own entity: "declare" components or operations.
InfoField **memberRows(InfoField *field, bool operations) {
  // Works on the entity of whichever field it is given, so the same code lists the members of the
  // type itself and, through the two wrappers below, those of an ancestor row.
  QdbReference **refs = operations ? filtered(field, "operation", nullptr, 1) : filtered(field, "declare", "component", 1);
  adainfoSort(field, refs);
  return adainfoRows(field, nullptr, refs, 0, 1);
}

InfoField **ancestorComponentsExpand(InfoField *field) { return memberRows(field, false); }
InfoField **ancestorOperationsExpand(InfoField *field) { return memberRows(field, true); }

// The ancestors along "derivefrom", nearest first, each one once.
InfoField **parentsExpand(InfoField *field, bool operations) {
  // The starting type counts as passed from the outset. With A derived from B, B from C and C from
  // A, the rows are B and C; the insertion of A then fails and ends the loop.
  QdbEntity *current = infoFieldEntity(field, 1);
  std::unordered_set<QdbEntity *> passed{current};
  LsList *list = nullptr;
  for (;;) {
    QdbReference **refs = nullptr;
    qdbEntityRefsFilter(current, "derivefrom", nullptr, 1, &refs);
    // Just the first "derivefrom" reference is followed, so the ancestors form a single chain and
    // not a tree.
    QdbEntity *next = refs && refs[0] ? refs[0]->entity : nullptr;
    qdbListReferenceFree(refs);
    if (!next || !passed.insert(next).second) break;
    // Moves on before the row is judged, so an ancestor without members gets no row but does not
    // hide the ancestors above it.
    current = next;
    InfoField *row = infoFieldNew(nullptr, field, operations ? ancestorOperationsExpand : ancestorComponentsExpand);
    infoFieldEntitySet(row, current);
    infoTokenAdd(row, InfoTokenType, qdbEntityName(current), current);
    // Builds the members at once, which is why the row's entity must be set before this call. A
    // row that stays empty is not added to the list and has to be freed here.
    if (infoFieldChildren(row, nullptr))
      infoFieldsListAppend(&list, row);
    else
      infoFieldFree(row);
  }
  return infoFieldsList(list);
}

InfoField **componentParentsExpand(InfoField *field) { return parentsExpand(field, false); }
InfoField **operationParentsExpand(InfoField *field) { return parentsExpand(field, true); }

// Puts a "Parents" field beside the type's own members. Asking for its children walks the whole
// ancestor chain right away; if no ancestor has members, the field is freed and the own rows are
// returned unchanged.
InfoField **membersWithParents(InfoField *field, bool operations) {
  InfoField **rows = memberRows(field, operations);
  InfoField *parents = infoFieldNew("Ada Parents", field, operations ? operationParentsExpand : componentParentsExpand);
  infoTokenAdd(parents, InfoTokenTitle, "Parents", nullptr);
  if (!infoFieldChildren(parents, nullptr)) {
    infoFieldFree(parents);
    return rows;
  }
  return infoFieldsListAdd(parents, rows);
}

InfoField **componentsExpand(InfoField *field) { return membersWithParents(field, false); }
InfoField **operationsExpand(InfoField *field) { return membersWithParents(field, true); }

// Does the work of the plain list of the same name, but cannot go through plainListExpand: below a
// type row the nearest title is "Ada Global Types" or "Ada Local Types", which that table does not
// hold.
InfoField **enumerationLiteralsExpand(InfoField *field) {
  QdbReference **refs = filtered(field, "declare", "enumeration literal", 1);
  adainfoSort(field, refs);
  return adainfoRows(field, nullptr, refs, 0, 0);
}

// Opens a row of a "Types" list by the kind of type: literals for an enumeration, components for a
// record, nothing for other types.
InfoField **typesExpand(InfoField *field) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  if (enumerationType.of(entity)) return enumerationLiteralsExpand(field);
  if (recordType.of(entity)) return componentsExpand(field);
  return nullptr;
}

InfoField **groupListExpand(InfoField *field) {
  const char *nearest = infoFieldNearestTitle(field);
  for (const GroupList &l : kGroupLists) {
    // Whole names are compared, ignoring case, so "Ada Global Task Types" matches neither the
    // "Types" nor the "Tasks" row.
    bool global = nearest && strICmp(nearest, ("Ada Global " + std::string(l.suffix)).c_str()) == 0;
    bool local = nearest && strICmp(nearest, ("Ada Local " + std::string(l.suffix)).c_str()) == 0;
    if (!global && !local) continue;
    QdbReference **refs =
        filtered(field, l.referenceKinds, global ? l.globalKinds : l.localKinds, uniqueFor(field, l.unique));
    adainfoSort(field, refs);
    // For "Packages", global gives 0 and local gives 1. For "Objects" the type option decides in
    // both groups.
    int showType = l.type == TYPE_YES || (l.type == TYPE_OPTION && infoOptType(field)) ||
                   (l.type == TYPE_LOCAL_ONLY && local);
    return adainfoRows(field, l.types ? typesExpand : nullptr, refs, 0, showType);
  }
  return nullptr;
}

// The prefix must end in a space, because it is joined directly to the suffix: "Ada Local " and
// "Task Types" give "Ada Local Task Types", the name groupListExpand looks for. The suffix alone
// is the title shown.
InfoField **groupExpand(InfoField *field, const char *prefix) {
  LsList *list = nullptr;
  for (const GroupList &l : kGroupLists)
    heading(&list, field, (prefix + std::string(l.suffix)).c_str(), groupListExpand, l.suffix);
  return infoFieldsList(list);
}

InfoField **globalExpand(InfoField *field) { return groupExpand(field, "Ada Global "); }
InfoField **localExpand(InfoField *field) { return groupExpand(field, "Ada Local "); }

// Whether the entity is the field's own or that of a field above it.
bool onPath(InfoField *field, QdbEntity *entity) {
  // Looks at the entity the field works on first, then climbs through the parents. leadRows relies
  // on this to end its recursion.
  if (infoFieldEntity(field, 1) == entity) return true;
  for (InfoField *f = field; f; f = infoFieldParent(f))
    if (infoFieldEntity(f, 0) == entity) return true;
  return false;
}

// Rows titled by the relation that lead on to the same builder for their entity; kept only with children.
void leadRows(LsList **list, InfoField *field, QdbReference **refs, const char *title, InfoFieldBuilder builder) {
  // Takes over refs and frees them at the end, so callers must not free or reuse the array. A null
  // array adds nothing.
  for (int32_t i = 0; refs && refs[i]; i++) {
    QdbEntity *e = refs[i]->entity;
    // Must come before the row is built. Asking for the row's children below runs the builder at
    // once, and that builder calls leadRows again; two entities renaming each other would
    // otherwise recurse without end.
    if (onPath(field, e)) continue;
    InfoField *row = infoFieldNew(nullptr, field, builder);
    infoFieldEntitySet(row, e);
    infoTokenAdd(row, InfoTokenTitle, title, nullptr);
    infoTokenAdd(row, InfoTokenRefEntity,
                 infoOptFullname(field) && !qdbEntityIsFile(e) ? qdbEntityNameLong(e) : qdbEntityName(e), e);
    if (infoFieldChildren(row, nullptr))
      infoFieldsListAppend(list, row);
    else
      infoFieldFree(row);
  }
  qdbListReferenceFree(refs);
}

// Collects callers from several sources into one list: direct calls, calls through renamings,
// calls of a task's entries, and dispatching calls to operations this one overrides. Renamings
// become lead rows of their own, which open into their callers.
InfoField **callbysExpand(InfoField *field) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  int unique = infoOptReference(field) != 1;
  LsList *lead = nullptr;
  QdbReference **instances = filtered(field, "instance ~declare ~declarein", nullptr, 1);
  // An entity with instantiations shows just those, each leading to its own callers, and the steps
  // below are skipped. leadRows frees the array on this path; the free after the block serves the
  // empty case.
  if (instances && instances[0]) {
    leadRows(&lead, field, instances, "instantiation ", callbysExpand);
    return infoFieldsList(lead);
  }
  qdbListReferenceFree(instances);
  leadRows(&lead, field, filtered(field, "renameby", nullptr, 1), "rename ", callbysExpand);
  QdbReference **callbys = filtered(field, "callby ~indirect,renamecallby", nullptr, unique);
  // Passes the field's references as well as the entity, and may rebuild the array, hence the
  // address of callbys.
  if (taskKinds.of(entity)) adainfoTaskEntryCallbys(entity, infoFieldRefs(field), unique, &callbys);
  // A dispatching call is recorded at the operation it names. If Circle.Draw overrides Shape.Draw,
  // a dispatching call of Shape.Draw may end in Circle.Draw, so it is listed among the callers of
  // Circle.Draw.
  QdbReference **overridden = adainfoOverridesRefs(entity);
  for (int32_t i = 0; overridden && overridden[i]; i++) {
    QdbReference **dispatching = nullptr;
    qdbEntityRefsFilter(overridden[i]->entity, "callby dispatch", nullptr, unique, &dispatching);
    qdbListReferenceAppend(&callbys, dispatching, 1);
  }
  qdbListReferenceFree(overridden);
  // Sorted once the sources are merged, so that direct, entry and dispatching callers mix in one
  // order.
  adainfoSort(field, callbys);
  return infoFieldsJoin(infoFieldsList(lead), adainfoRows(field, callbysExpand, callbys, 0, 0));
}

// The counterpart of firstOf for an entity that has no field of its own, used to follow renamings
// and instances.
QdbEntity *firstRefOf(QdbEntity *entity, const char *referenceKinds, int unique) {
  QdbReference **refs = nullptr;
  qdbEntityRefsFilter(entity, referenceKinds, nullptr, unique, &refs);
  QdbEntity *found = refs && refs[0] ? refs[0]->entity : nullptr;
  qdbListReferenceFree(refs);
  return found;
}

// Has two modes. A row flagged INFO_FIELD_VIRTUAL lists the operations its dispatching call may
// reach; other fields list the calls made by the entity, or by the unit it renames or
// instantiates.
InfoField **callsExpand(InfoField *field) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  if (infoFieldFlags(field) & INFO_FIELD_VIRTUAL) {
    QdbReference *call = infoFieldSavedRef(field);
    // Without the reference of the call there is no position to give the targets, so the row stays
    // empty.
    if (!call) return nullptr;
    QdbReference **targets = adainfoOverriddenByRefs(entity);
    for (int32_t i = 0; targets && targets[i]; i++) {
      QdbReference *t = targets[i];
      // The override references say where the overriding takes place. Giving them the position and
      // kind of the call makes each target row stand for the call itself.
      t->file = call->file, t->scope = call->scope, t->kind = call->kind, t->line = call->line,
      t->column = call->column;
    }
    // The operation named in the call is a possible target too, so it joins the overriding ones
    // before the sort.
    qdbListReferenceAppendOne(&targets, call, 0);
    adainfoSort(field, targets);
    return adainfoRows(field, callsExpand, targets, 0, 0);
  }
  int unique = infoOptReference(field) != 1;
  QdbEntity *renamed = adainfoRenamed(entity, nullptr);
  QdbEntity *generic = renamed ? firstRefOf(renamed, "instanceof", unique) : firstOf(field, "instanceof");
  if (generic) {
    if (QdbEntity *final = adainfoRenamed(generic, nullptr)) generic = final;
  }
  const char *kinds = "call ~indirect,renamecall";
  QdbReference **calls = nullptr;
  // The generic wins over the renamed entity, and the field's own references are used when there
  // is neither.
  if (generic || renamed)
    qdbEntityRefsFilter(generic ? generic : renamed, kinds, nullptr, unique, &calls);
  else
    calls = filtered(field, kinds, nullptr, unique);
  // Uses the original entity and the field's references, even when the calls above came from a
  // renamed or generic unit.
  if (taskKinds.of(entity)) adainfoTaskEntryCalls(entity, infoFieldRefs(field), unique, &calls);
  adainfoSort(field, calls);
  return adainfoRows(field, callsExpand, calls, 0, 0);
}

// With by set, lists the operations that override this one, otherwise those it overrides. Both
// walks go beyond the direct neighbours, and the rows are flat.
InfoField **overridesList(InfoField *field, bool by) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  if (!entity) return nullptr;
  QdbReference **refs = by ? adainfoOverriddenByRefs(entity) : adainfoOverridesRefs(entity);
  adainfoSort(field, refs);
  return adainfoRows(field, nullptr, refs, 0, 0);
}

InfoField **overridesExpand(InfoField *field) { return overridesList(field, false); }
InfoField **overriddenByExpand(InfoField *field) { return overridesList(field, true); }

InfoField **globalObjectsUsedExpand(InfoField *field) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  int unique = infoOptReference(field) != 1;
  QdbReference **refs = filtered(field, "use,set,ref", "exception,object", unique);
  int32_t kept = 0;
  // Drops the objects the entity declares itself, closing the gaps in place. With b local, the
  // array a, b, c becomes a, c. kept never passes i, so no unread reference is overwritten, and a
  // dropped one must be freed here because the array no longer holds it.
  for (int32_t i = 0; refs && refs[i]; i++) {
    if (qdbEntityParent(refs[i]->entity) == entity)
      qdbReferenceFree(refs[i]);
    else
      refs[kept++] = refs[i];
  }
  // The terminator moves down to the new end; without it the loops over this array would meet
  // freed or repeated references.
  if (refs) refs[kept] = nullptr;
  // Comes after the loop above, so what the task's entries add does not go through that filter.
  if (taskKinds.of(entity)) adainfoTaskEntryObjects(entity, infoFieldRefs(field), unique, &refs);
  adainfoSort(field, refs);
  // The kind of reference is shown when the reference option is 1, the same setting that turned
  // off merging by entity above.
  return adainfoRows(field, nullptr, refs, infoOptReference(field) == 1, 0);
}

InfoField **referencesExpand(InfoField *field) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  std::string kinds = "associationby,callby ~indirect,";
  // A file counts as the declaring place only when there is no other. An entity declared in a
  // package and in a file shows the package; one declared just in a file still shows that file.
  kinds += qdbEntityRefsCount(entity, "declarein ~file") > 0 ? "declarein ~file" : "declarein";
  // Dotted prefixes are left out unless the option asks for them.
  if (infoOptDotRef(field)) kinds += ",dotby";
  kinds +=
      ",handleby,instance ~declare ~declarein ~copy,raiseby,refby,renameby,renamecallby,separate,setby,"
      "typedby ~implicit,useby,usepackageby,usetypeby,withby";
  QdbReference **refs = filtered(field, kinds.c_str(), nullptr, infoOptReference(field) != 1);
  adainfoSort(field, refs);
  return adainfoRows(field, nullptr, refs, 1, 0);
}

const char *familyName(InfoField *field, QdbEntity *entity) {
  return infoOptFullname(field) ? qdbEntityNameLong(entity) : qdbEntityName(entity);
}

// Shows the same family from whichever member it is opened: it climbs the renamings to the entity
// that renames nothing, then walks back down to everything that renames it, directly or not.
InfoField **referencesAllRenamesExpand(InfoField *field) {
  QdbEntity *root = infoFieldEntity(field, 1);
  std::unordered_set<QdbEntity *> passed{root};
  // With C renaming B and B renaming A, root goes from C to B to A. passed ends the climb if the
  // chain returns to an entity already seen.
  while (QdbEntity *renamed = firstRefOf(root, "rename", 0)) {
    if (!passed.insert(renamed).second) return nullptr;  // a rename cycle
    root = renamed;
  }
  struct Member {
    // A copy, so that the sort and the rows do not depend on how long the database keeps its text
    // valid.
    std::string name;
    QdbEntity *entity;
  };
  std::vector<Member> family;
  std::vector<QdbEntity *> work{root};
  std::unordered_set<QdbEntity *> walked{root};
  // A breadth-first walk over a vector that grows while it is read, hence the index and not an
  // iterator. walked lets each entity in once, even if it is reachable by several renamings.
  for (size_t next = 0; next < work.size(); next++) {
    const char *name = familyName(field, work[next]);
    family.push_back({name ? name : "", work[next]});
    QdbReference **refs = nullptr;
    qdbEntityRefsFilter(work[next], "renameby", nullptr, 0, &refs);
    for (int32_t i = 0; refs && refs[i]; i++)
      if (walked.insert(refs[i]->entity).second) work.push_back(refs[i]->entity);
    qdbListReferenceFree(refs);
  }
  // The root is always a member, so a size of one means there are no renamings and the heading has
  // nothing to add to "References".
  if (family.size() <= 1) return nullptr;
  // Names are compared without case; members with equal names keep the order of the walk, the root
  // first.
  std::stable_sort(family.begin(), family.end(),
                   [](const Member &a, const Member &b) { return strICmp(a.name.c_str(), b.name.c_str()) < 0; });
  LsList *list = nullptr;
  for (const Member &m : family) {
    // Each row carries its own member, and referencesExpand then lists the references of that
    // member alone.
    InfoField *row = infoFieldNew(nullptr, field, referencesExpand);
    infoFieldEntitySet(row, m.entity);
    infoTokenAdd(row, InfoTokenEntity, m.name.c_str(), m.entity);
    infoFieldsListAppend(&list, row);
  }
  return infoFieldsList(list);
}

InfoField **metricsExpand(InfoField *field) { return infoMetricRows(field, kMetrics); }

// Adds the lines whose values are known at once, above the headings that are expanded later.
// Optional lines appear only when the database holds the value.
void facts(LsList **list, InfoField *root, QdbEntity *entity) {
  InfoField *title = infoTitleLine(list, root, "Ada Title", qdbKindName(qdbEntityKind(entity)));
  infoTokenAdd(title, InfoTokenText, " ", nullptr);
  infoTokenAdd(title, InfoTokenEntity, qdbEntityName(entity), entity);

  // Files are shown by their relative path, other entities by their long name.
  const char *stored = qdbEntityIsFile(entity) ? qdbEntityNameRelative(entity) : qdbEntityNameLong(entity);
  std::string longName = stored ? stored : "";  // the renderer asks the database again
  adainfoTokensFullname(infoTitleLine(list, root, "Ada Fullname", "Fullname: "), entity, longName.c_str());

  if (const char *priority = qdbEntityFreetext(entity, 5)) {
    // Copied before infoTitleLine and infoTokenAdd are called, for the same reason as the long
    // name above.
    std::string text = priority;
    infoTokenAdd(infoTitleLine(list, root, "Ada Priority", "Priority: "), InfoTokenText, text.c_str(), nullptr);
  }
  if (QdbEntity *generic = firstOf(root, "instanceof")) {
    std::string name = qdbEntityNameLong(generic) ? qdbEntityNameLong(generic) : "";
    adainfoTokensFullname(infoTitleLine(list, root, "Ada Instantiated From", "Instantiated From: "), generic, name.c_str());
  }
  heading(list, root, "Ada Instantiation Actuals", plainListExpand);
  heading(list, root, "Ada Instantiation Formals", plainListExpand);
  // One stored type serves two lines: a function gets "Return Type", any other typed entity gets
  // "Type".
  if (qdbEntityType(entity)) {
    bool function = functionKinds.of(entity);
    adainfoTokensType(infoTitleLine(list, root, function ? "Ada Return Type" : "Ada Type", function ? "Return Type: " : "Type: "),
                      entity, 1);
  }
  // Names the entity renamed directly, whereas callsExpand goes on to the end of the rename chain.
  if (QdbEntity *renamed = firstOf(root, "rename"))
    infoTokenAdd(infoTitleLine(list, root, "Ada Renames", "Renames: "), InfoTokenEntity, qdbEntityNameLong(renamed), renamed);
}

}  // namespace

int adainfoDefinitionCount() { return int(sizeof kDefinitions / sizeof kDefinitions[0]); }

const char *adainfoDefinitionName(int index) {
  return infoDefinitionRowName("Ada", kDefinitions, adainfoDefinitionCount(), index);
}

// An index outside the table gives 0, which is also the word of rows without options such as
// "Title", so 0 alone does not tell the two apart.
uint32_t adainfoDefinitionOptionWord(int index) {
  return index < 0 || index >= adainfoDefinitionCount() ? 0 : kDefinitions[index].optionWord;
}

// The label "Ada" and a row's name make up the full name the headings use, as in "Ada Calls". A
// new heading therefore needs a row in kDefinitions spelled the same way after the label.
void adainfoRegister() {
  infoViewRegister("ada", adainfoTree);
  infoDefinitionsRegister("Ada", kDefinitions, adainfoDefinitionCount());
}

// The order of the calls is the order of the headings on screen. Most headings just receive a
// builder here, which does its work for the entity when the children are asked for.
InfoField **adainfoTree(InfoField *root) {
  QdbEntity *entity = infoFieldEntity(root, 0);
  if (!entity) return nullptr;
  LsList *list = nullptr;
  facts(&list, root, entity);
  heading(&list, root, "Ada Renamed By", plainListExpand);
  heading(&list, root, "Ada Components", componentsExpand);
  heading(&list, root, "Ada Operations", operationsExpand);
  heading(&list, root, "Ada Enumeration Literals", plainListExpand);
  heading(&list, root, "Ada Entries", plainListExpand);
  // Built by hand and not through heading(), so the field is there for each subprogram, entry or
  // access-to-subprogram type, and parametersExpand can answer "none" when it is opened.
  if (parameterOwners.of(entity)) {
    InfoField *parameters = infoFieldNew("Ada Parameters", root, parametersExpand);
    infoTokenAdd(parameters, InfoTokenTitle, "Parameters", nullptr);
    infoFieldsListAppend(&list, parameters);
  }
  if (InfoField *formals = heading(&list, root, "Ada Formal Parameters", plainListExpand))
    infoFieldStateSet(formals, 2);
  heading(&list, root, "Ada Children", plainListExpand);
  heading(&list, root, "Ada Local", localExpand);
  heading(&list, root, "Ada Global", globalExpand);
  heading(&list, root, "Ada Parent Types", plainListExpand);
  heading(&list, root, "Ada Derived Types", plainListExpand);
  heading(&list, root, "Ada Overrides", overridesExpand);
  heading(&list, root, "Ada Overridden By", overriddenByExpand);
  heading(&list, root, "Ada Instantiations", plainListExpand);
  heading(&list, root, "Ada Withs", plainListExpand);
  heading(&list, root, "Ada Uses", plainListExpand);
  heading(&list, root, "Ada Withbys", plainListExpand);
  heading(&list, root, "Ada Calls", callsExpand);
  // The last argument changes just the title shown. The definition, and with it the options, is
  // still found under "Ada Callbys".
  heading(&list, root, "Ada Callbys", callbysExpand, "Called By");
  heading(&list, root, "Ada Global Objects Used", globalObjectsUsedExpand);
  heading(&list, root, "Ada Handles", plainListExpand);
  heading(&list, root, "Ada Raises", plainListExpand);
  heading(&list, root, "Ada References", referencesExpand);
  heading(&list, root, "Ada ReferencesAllRenames", referencesAllRenamesExpand, "References (All Renames)");
  heading(&list, root, "Ada Metrics", metricsExpand);
  return infoFieldsList(list);
}
