// The "C++ Members" heading of C/C++ information trees: what a namespace
// declares, or what a class, struct or union declares and inherits, grouped
// by access (Public, Protected, Private) and category (Functions, Objects,
// Types). A class record collects the members once, walking the base classes
// depth first; inherited members are shown per base class under a "base
// classes" line, with the access the base reference from their class's
// immediate derived class gives them.
#pragma once
#include <cstdint>
#include <unordered_set>

#include "browse/info.h"

struct LsList;
struct QdbEntity;
struct QdbReference;

// The nine member lists of a class record: access (private, protected, public) by category.
enum {
  CINFO_PRIVATE_FUNCTIONS,
  CINFO_PRIVATE_OBJECTS,
  CINFO_PRIVATE_TYPES,
  CINFO_PROTECTED_FUNCTIONS,
  CINFO_PROTECTED_OBJECTS,
  CINFO_PROTECTED_TYPES,
  CINFO_PUBLIC_FUNCTIONS,
  CINFO_PUBLIC_OBJECTS,
  CINFO_PUBLIC_TYPES,
  CINFO_MEMBER_LISTS
};

// The members of one class, kept as the user data of its "C++ Members" heading and freed with it.
struct CinfoClass {
  InfoField *field;                       // made under it: its view caches the references of every class
  LsList *own[CINFO_MEMBER_LISTS];        // reference copies, declared by the class itself; null while empty
  LsList *inherited[CINFO_MEMBER_LISTS];  // CinfoBase records, one per base class; null while empty
};

// The members of one category and access that one base class contributes.
struct CinfoBase {
  QdbEntity *entity;  // the base class
  const char *name;   // its long name, the database's text
  LsList *members;    // reference copies
};

using CinfoVisited = std::unordered_set<const QdbEntity *>;  // classes collected already

// The heading of the viewed entity for the tree builder: appended to the list only when it has rows.
void cinfoMembersHeading(LsList **list, InfoField *root, QdbEntity *entity);

CinfoClass *cinfoClassAlloc(InfoField *field);
void cinfoClassFree(CinfoClass *record);  // its lists with their copies and records; null allowed
CinfoBase *cinfoBaseAlloc(QdbEntity *base);
void cinfoBaseFree(CinfoBase *record);  // null allowed
// Files the members of the class (base: the reference by which the walk reached it, null for the viewed
// class) and of its bases not yet visited, depth first along the first path; enters every class in visited.
void cinfoClassCollect(CinfoClass *record, QdbEntity *entity, QdbReference *base, CinfoVisited *visited);

// Appends one row per member reference, sorted first, to the list of fields; rows never expand.
void cinfoFieldsMembers(InfoField *field, LsList *members, LsList **fields);
// The children of a category list: its own member rows, then the "base classes" line; null when both are empty.
InfoField **cinfoFieldsMemberGroup(InfoField *field, LsList *own, LsList *inherited);
// With "Sort" Name or File: constructors, destructors (both in list order), then the others by the sort.
void cinfoMembersSort(InfoField *field, LsList *members);
// By long name, without regard to case; of equal names the first in list order stays, the others are freed.
void cinfoBasesSort(InfoField *field, LsList *bases);
