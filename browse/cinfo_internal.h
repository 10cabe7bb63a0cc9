// What the C/C++ information files share among themselves: kind tests by
// filter lists parsed once, and the reading of a stored parameter text.
#pragma once
#include <cstdint>

#include "browse/info.h"

struct InfoField;
struct LsList;
struct QdbEntity;
struct QdbReference;

// 1 when the kind is in the filter's list; the list is parsed on first use and kept (one per call site).
struct CinfoKinds {
  const char *filter;
  struct QdbKindList *list = nullptr;
  bool parsed = false;
  explicit CinfoKinds(const char *text) : filter(text) {}
  bool has(int32_t kind);
  bool of(QdbEntity *entity);  // the entity's kind; false for none
};

// The entity of the first "typed" reference among the entity's cached references, or null.
QdbEntity *cinfo_Typed(InfoField *field, QdbEntity *entity);
// A new array of copies of the entity's cached references of the listed kinds to entities of the listed
// kinds (null: any); unique keeps one per entity.
QdbReference **cinfo_EntityRefs(InfoField *field, QdbEntity *entity, const char *referenceKinds,
                                const char *entityKinds, int unique);

// A heading of the usual shape: made with its child builder and a title token (null: the definition's
// title), appended to the list only when it has children, else freed. The kept heading, or null.
InfoField *cinfo_Heading(LsList **list, InfoField *parent, const char *fullName, const char *title,
                         InfoFieldBuilder builder);

// Child builders of the C/C++ headings.
InfoField **cinfo_listExpand(InfoField *field);  // every list of the list table, by the nearest definition
InfoField **cinfo_callsExpand(InfoField *field);
InfoField **cinfo_callbysExpand(InfoField *field);
InfoField **cinfo_parametersExpand(InfoField *field);
InfoField **cinfo_exceptionsallowedExpand(InfoField *field);
InfoField **cinfo_exceptionsthrownExpand(InfoField *field);
InfoField **cinfo_overloadsExpand(InfoField *field);
InfoField **cinfo_metricsExpand(InfoField *field);
InfoField **cinfo_definedasExpand(InfoField *field);
InfoField **cinfo_localExpand(InfoField *field);
InfoField **cinfo_globalExpand(InfoField *field);
InfoField **cinfo_externalsusedExpand(InfoField *field);
// Reference kinds that sort first, in this order, where a sort compares kinds; null-terminated.
extern const char *const cinfo_KindOrder[];
// The metrics a C/C++ entity may show, in their order; null-terminated.
extern const char *const cinfo_Metrics[];
