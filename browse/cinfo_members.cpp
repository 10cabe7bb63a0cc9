// Members of C++ classes and namespaces. A class's members are collected once,
// when the heading is made (its children are tested at once), into a record
// that the heading keeps: nine lists of its own members and nine of inherited
// ones, each inherited list holding one record per base class. The walk over
// the bases is depth first and enters every class in a visited table, so a
// class reached twice (a diamond) or a cycle of bases is collected once. The
// access of an inherited member is mapped only by the base reference from its
// class's immediate derived class, not combined along the path: that is how
// this browser has always shown inheritance.
#include "browse/cinfo_members.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "browse/cinfo.h"
#include "browse/cinfo_internal.h"
#include "browse/info.h"
#include "browse/info_rows.h"
#include "qdb/index/c_names.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kinds_c.h"
#include "qdb/index/reference.h"

namespace {

CinfoKinds namespaceKinds("namespace"), typedefKinds("typedef"), classLike("class,struct,union"), privateBase("private base"),
    protectedBase("protected base"), publicBase("public base"), implicitOrUnknown("implicit,unknown"),
    staticMember("static member"), virtualMember("virtual member"), usingDeclare("using declare");

enum { ACCESS_NONE = 1, ACCESS_PRIVATE = 2, ACCESS_PROTECTED = 3, ACCESS_PUBLIC = 4 };

// The category lists of a class, in the order of the record's lists.
struct MemberList {
  const char *fullName, *title;
};
const MemberList kMemberLists[CINFO_MEMBER_LISTS] = {
    {"C++ Private Functions", "Functions"},   {"C++ Private Objects", "Objects"},
    {"C++ Private Types", "Types"},           {"C++ Protected Functions", "Functions"},
    {"C++ Protected Objects", "Objects"},     {"C++ Protected Types", "Types"},
    {"C++ Public Functions", "Functions"},    {"C++ Public Objects", "Objects"},
    {"C++ Public Types", "Types"},
};

struct AccessGroup {
  const char *fullName, *title;
  int firstList;
};
const AccessGroup kAccessGroups[] = {{"C++ Public Members", "Public", CINFO_PUBLIC_FUNCTIONS},
                                     {"C++ Protected Members", "Protected", CINFO_PROTECTED_FUNCTIONS},
                                     {"C++ Private Members", "Private", CINFO_PRIVATE_FUNCTIONS}};

void freeReference(void *datum) { qdbReferenceFree(static_cast<QdbReference *>(datum)); }
void freeBase(void *datum) { cinfoBaseFree(static_cast<CinfoBase *>(datum)); }
void freeClass(void *datum) { cinfoClassFree(static_cast<CinfoClass *>(datum)); }

// 0 functions, 1 objects, 2 types; -1 for categories that are not listed.
int categoryOf(int32_t kind) {
  switch (qdbKindCategory(kind)) {
    case 3: return 0;
    case 7: return 1;
    case 1:
    case 10: return 2;
    default: return -1;
  }
}

// The access a member of a base class has in the viewed class by the kind of the base reference that
// reached its class; 0 drops it.
int inheritedAccess(int32_t baseKind, int access) {
  if (access != ACCESS_PROTECTED && access != ACCESS_PUBLIC) return 0;
  if (privateBase.has(baseKind)) return ACCESS_PRIVATE;
  if (protectedBase.has(baseKind)) return ACCESS_PROTECTED;
  if (publicBase.has(baseKind)) return access;
  return 0;
}

std::vector<void *> listData(LsList *list) {
  std::vector<void *> data;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) data.push_back(e->datum);
  return data;
}

// The list a member of the class goes to by its access in the viewed class, or null when it is not listed.
LsList *listFor(CinfoClass *record, QdbEntity *entity, QdbReference *base, QdbEntity *member) {
  int32_t kind = qdbEntityKind(member);
  int access = cKindMemberAccess(kind), category = categoryOf(kind);
  if (category < 0) return nullptr;
  if (!base) {
    if (access == ACCESS_NONE) access = ACCESS_PUBLIC;
  } else {
    access = inheritedAccess(base->kind, access);
  }
  if (access < ACCESS_PRIVATE || access > ACCESS_PUBLIC) return nullptr;
  int index = (access - ACCESS_PRIVATE) * 3 + category;
  if (!base) {
    if (!record->own[index]) record->own[index] = lsCBNew(freeReference);
    return record->own[index];
  }
  LsList *&bases = record->inherited[index];
  if (!bases) bases = lsCBNew(freeBase);
  // A class's members are filed before any other class is collected: its record, if any, is the last.
  CinfoBase *from = bases->last ? static_cast<CinfoBase *>(bases->last->datum) : nullptr;
  if (!from || from->entity != entity) {
    from = cinfoBaseAlloc(entity);
    lsAdd(bases, LS_LAST, from);
  }
  return from->members;
}

// The own and inherited members of one class, filed by their access in the viewed class. The filtered
// array holds copies already: the filed ones move into the lists, the others are freed with the array.
void collectMembers(CinfoClass *record, QdbEntity *entity, QdbReference *base) {
  QdbReference **refs = cinfo_EntityRefs(record->field, entity, "declare,define", nullptr, 1);
  int32_t unfiled = 0;
  for (int32_t i = 0; refs && refs[i]; i++) {
    if (LsList *list = listFor(record, entity, base, refs[i]->entity))
      lsAdd(list, LS_LAST, refs[i]);
    else
      refs[unfiled++] = refs[i];
  }
  if (refs) refs[unfiled] = nullptr;
  qdbListReferenceFree(refs);
}

InfoField **memberListExpand(InfoField *field) {
  // The record is the user data of "C++ Members", two levels up.
  auto *record = static_cast<CinfoClass *>(infoFieldUserData(infoFieldParent(infoFieldParent(field))));
  const char *title = infoFieldTitle(field);
  for (int i = 0; record && i < CINFO_MEMBER_LISTS; i++)
    if (strICmp(kMemberLists[i].fullName, title) == 0)
      return cinfoFieldsMemberGroup(field, record->own[i], record->inherited[i]);
  return nullptr;
}

InfoField **accessGroupExpand(InfoField *field) {
  const char *title = infoFieldTitle(field);
  LsList *list = nullptr;
  for (const AccessGroup &group : kAccessGroups) {
    if (strICmp(group.fullName, title) != 0) continue;
    for (int i = group.firstList; i < group.firstList + 3; i++)
      cinfo_Heading(&list, field, kMemberLists[i].fullName, kMemberLists[i].title, memberListExpand);
  }
  return infoFieldsList(list);
}

InfoField **classMembersExpand(InfoField *field) {
  LsList *list = nullptr;
  for (const AccessGroup &group : kAccessGroups)
    cinfo_Heading(&list, field, group.fullName, group.title, accessGroupExpand);
  return infoFieldsList(list);
}

InfoField **namespaceMembersExpand(InfoField *field) {
  LsList *list = nullptr;
  cinfo_Heading(&list, field, "C++ Member Functions", "Functions", cinfo_listExpand);
  cinfo_Heading(&list, field, "C++ Member Variables", "Variables", cinfo_listExpand);
  cinfo_Heading(&list, field, "C++ Member Types", "Types", cinfo_listExpand);
  cinfo_Heading(&list, field, "C++ Member Namespaces", "Namespaces", cinfo_listExpand);
  return infoFieldsList(list);
}

// The class whose members a typedef shows: followed through typedefs; null when the chain names nothing,
// names itself or comes back to an entity passed already.
QdbEntity *classOf(QdbEntity *entity) {
  std::unordered_set<QdbEntity *> passed;
  while (entity && typedefKinds.of(entity)) {
    if (!passed.insert(entity).second) return nullptr;
    QdbEntity *named = qdbEntityTyped(entity);
    if (named == entity) return nullptr;
    entity = named;
  }
  return entity;
}

// The member sort's keys: the short name, then the place, then the kind order.
int compareMembers(QdbReference *a, QdbReference *b, uint32_t sort) {
  auto place = [](QdbReference *x, QdbReference *y) {
    int c = strICmp(qdbEntityName(x->file), qdbEntityName(y->file));
    if (!c) c = x->line < y->line ? -1 : x->line > y->line ? 1 : 0;
    if (!c) c = x->column < y->column ? -1 : x->column > y->column ? 1 : 0;
    return c;
  };
  int c = 0;
  if (sort == 0x200) {
    c = strICmp(qdbEntityName(a->entity), qdbEntityName(b->entity));
    if (!c) c = place(a, b);
  } else {
    c = place(a, b);
    if (!c) c = strICmp(qdbEntityName(a->entity), qdbEntityName(b->entity));
  }
  return c ? c : infoKindOrderCompare(a->kind, b->kind, cinfo_KindOrder);
}

void memberNotes(InfoField *row, QdbReference *r) {
  QdbEntity *member = r->entity;
  if (implicitOrUnknown.of(member)) infoTokenAdd(row, InfoTokenNote, "  implicit", nullptr);
  if (staticMember.of(member)) infoTokenAdd(row, InfoTokenNote, "  static", nullptr);
  if (virtualMember.of(member)) infoTokenAdd(row, InfoTokenNote, "  virtual", nullptr);
  if (usingDeclare.has(r->kind)) {
    infoTokenAdd(row, InfoTokenNote, "  using ", nullptr);
    infoTokenAdd(row, InfoTokenNote, qdbEntityNameLong(member), member);
  }
}

}  // namespace

void cinfoMembersHeading(LsList **list, InfoField *root, QdbEntity *entity) {
  if (!entity) return;
  if (namespaceKinds.of(entity)) {
    cinfo_Heading(list, root, "C++ Members", "Members", namespaceMembersExpand);
    return;
  }
  // Only classes, structs and unions: a file that defines member functions out of their class declares
  // members too, but they are not the file's.
  QdbEntity *viewed = classOf(entity);
  if (!viewed || !classLike.of(viewed)) return;
  CinfoClass *record = cinfoClassAlloc(root);
  CinfoVisited visited;
  cinfoClassCollect(record, viewed, nullptr, &visited);
  InfoField *heading = infoFieldNew("C++ Members", root, classMembersExpand);
  infoFieldUserDataSet(heading, record, freeClass);
  infoTokenAdd(heading, InfoTokenTitle, "Members", nullptr);
  if (!infoFieldChildren(heading, nullptr)) {
    infoFieldFree(heading);
    return;
  }
  infoFieldsListAppend(list, heading);
}

CinfoClass *cinfoClassAlloc(InfoField *field) {
  auto *record = static_cast<CinfoClass *>(memAlloc(sizeof(CinfoClass), "cinfoClassAlloc"));
  *record = CinfoClass{};
  record->field = field;
  return record;
}

void cinfoClassFree(CinfoClass *record) {
  if (!record) return;
  for (int i = 0; i < CINFO_MEMBER_LISTS; i++) {
    lsDestroy(record->own[i]);
    lsDestroy(record->inherited[i]);
  }
  memFree(record, "cinfoClassFree");
}

CinfoBase *cinfoBaseAlloc(QdbEntity *base) {
  auto *record = static_cast<CinfoBase *>(memAlloc(sizeof(CinfoBase), "cinfoBaseAlloc"));
  record->entity = base;
  record->name = qdbEntityNameLong(base);
  record->members = lsCBNew(freeReference);
  return record;
}

void cinfoBaseFree(CinfoBase *record) {
  if (!record) return;
  lsDestroy(record->members);
  memFree(record, "cinfoBaseFree");
}

void cinfoClassCollect(CinfoClass *record, QdbEntity *entity, QdbReference *base, CinfoVisited *visited) {
  if (!record || !entity || !visited) return;
  // Depth first with a stack of its own: a long chain of bases must not exhaust the call stack.
  struct Frame {
    QdbReference **bases;
    int32_t next;
  };
  std::vector<Frame> stack;
  auto enter = [&](QdbEntity *cls, QdbReference *by) {
    collectMembers(record, cls, by);
    visited->insert(cls);
    stack.push_back({cinfo_EntityRefs(record->field, cls, "base", nullptr, 1), 0});
  };
  enter(entity, base);
  while (!stack.empty()) {
    Frame &top = stack.back();
    QdbReference *next = top.bases ? top.bases[top.next] : nullptr;
    if (!next) {
      qdbListReferenceFree(top.bases);
      stack.pop_back();
      continue;
    }
    top.next++;
    if (!visited->count(next->entity)) enter(next->entity, next);
  }
}

void cinfoMembersSort(InfoField *field, LsList *members) {
  uint32_t sort = infoOptSort(field);
  if (lsEmpty(members) || (sort != 0x200 && sort != 0x400)) return;
  std::vector<QdbReference *> constructors, destructors, others;
  for (void *datum : listData(members)) {
    auto *r = static_cast<QdbReference *>(datum);
    if (cEntityIsConstructor(r->entity))
      constructors.push_back(r);
    else if (cEntityIsDestructor(r->entity))
      destructors.push_back(r);
    else
      others.push_back(r);
  }
  std::stable_sort(others.begin(), others.end(),
                   [&](QdbReference *a, QdbReference *b) { return compareMembers(a, b, sort) < 0; });
  constructors.insert(constructors.end(), destructors.begin(), destructors.end());
  constructors.insert(constructors.end(), others.begin(), others.end());
  size_t i = 0;
  for (LsElement *e = members->first; e; e = e->next) e->datum = constructors[i++];
}

void cinfoBasesSort(InfoField *, LsList *bases) {
  if (lsEmpty(bases)) return;
  std::vector<void *> sorted = listData(bases);
  std::stable_sort(sorted.begin(), sorted.end(), [](void *a, void *b) {
    return strICmp(static_cast<CinfoBase *>(a)->name, static_cast<CinfoBase *>(b)->name) < 0;
  });
  void *datum = nullptr;
  while (lsPop(bases, &datum)) continue;  // the records stay alive: they are sorted already
  CinfoBase *kept = nullptr;
  for (void *d : sorted) {
    auto *record = static_cast<CinfoBase *>(d);
    if (kept && strICmp(kept->name, record->name) == 0) {
      cinfoBaseFree(record);
      continue;
    }
    lsAdd(bases, LS_LAST, record);
    kept = record;
  }
}

void cinfoFieldsMembers(InfoField *field, LsList *members, LsList **fields) {
  if (lsEmpty(members)) return;
  cinfoMembersSort(field, members);
  int type = infoOptType(field), returnType = infoOptReturnType(field), parameter = infoOptParameter(field);
  for (void *datum : listData(members)) {
    auto *r = static_cast<QdbReference *>(datum);
    QdbEntity *member = r->entity;
    int32_t kind = qdbEntityKind(member);
    InfoField *row = infoFieldNew(nullptr, field, nullptr);
    infoFieldEntitySet(row, member);
    if ((type && cKindIsTyped(kind)) || (returnType && cKindIsFunction(kind))) cinfoTokensType(row, member, 1);
    infoTokenAdd(row, InfoTokenRefEntity, qdbEntityName(member), member);
    if (parameter) cinfoTokensParameters(row, member);
    memberNotes(row, r);
    infoFieldsListAppend(fields, row);
  }
}

InfoField **cinfoFieldsMemberGroup(InfoField *field, LsList *own, LsList *inherited) {
  if (lsEmpty(own) && lsEmpty(inherited)) return nullptr;
  LsList *list = nullptr;
  cinfoFieldsMembers(field, own, &list);
  if (!lsEmpty(inherited)) {
    InfoField *bases = infoFieldNew("C++ Bases", field, nullptr);
    infoTokenAdd(bases, InfoTokenText, "base classes", nullptr);
    cinfoBasesSort(bases, inherited);
    LsList *rows = nullptr;
    for (void *datum : listData(inherited)) {
      auto *from = static_cast<CinfoBase *>(datum);
      InfoField *row = infoFieldNew(nullptr, bases, nullptr);
      infoFieldEntitySet(row, from->entity);
      infoTokenAdd(row, InfoTokenEntity, from->name, from->entity);
      LsList *members = nullptr;
      cinfoFieldsMembers(row, from->members, &members);
      infoFieldChildrenSet(row, infoFieldsList(members));
      infoFieldsListAppend(&rows, row);
    }
    infoFieldChildrenSet(bases, infoFieldsList(rows));
    infoFieldsListAppend(&list, bases);
  }
  return infoFieldsList(list);
}
