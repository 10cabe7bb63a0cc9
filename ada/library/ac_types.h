// The records of the Ada analysis model: one AcDeclEntity per entity the
// analysis meets (library, compilation, unit, every declaration inside it,
// attributes, unknown names, the predefined pseudo entities), its relations as
// chains of AcDeclRef, and the AL store that owns the compilations. The
// numbers stored in them are named in ada/library/ac_numbers.h; the
// operations are in ac_records.h (records), ac_model.h (the model's state)
// and al_store.h (the store). Fields are pointer-sized where they hold
// pointers; nothing mirrors an older word layout.
#pragma once
#include <cstdint>

#include "ada/library/ac_numbers.h"

struct AcDeclEntity;
struct FlowGraph;
struct HshTable;
struct LsList;

// One relation or reference: stored on its owner X, pointing at target Y.
struct AcDeclRef {
  int32_t kind;           // relation code
  AcDeclEntity *target;   // not owned; may be null
  uint32_t line;          // 0 for none
  int16_t column;         // counted from 1; 0 for none
  AcDeclRef *next;
};

// The head of a chain; records are appended after last and keep their order.
struct AcDeclRefList {
  AcDeclRef *first;
  AcDeclRef *last;
};

// A named text of a declaration; name and value are private copies.
struct AcDeclProperty {
  char *name;
  char *value;
  AcDeclProperty *next;
};

enum { AC_METRIC_COUNT = 22, AC_COUNTER_WORDS = 29 };

// The metrics of a program unit, copied from the front end's counters by acMetrics.
struct AcMetricRecord {
  int32_t values[AC_METRIC_COUNT];
};

// What a declaration keeps only while its unit is analysed and written.
struct AcDeclEntityTempData {
  uint32_t line;    // position of the declaration; 0 for none
  int16_t column;   // counted from 1; 0 for none
  AcDeclRefList *pendingRefs;  // references made from here, in order; owned
  AcDeclProperty *properties;  // in the order added; owned
  AcDeclProperty *lastProperty;
  AcMetricRecord *metrics;     // owned; program units only
  FlowGraph *flowGraph;        // owned; program units only
  HshTable *useTable;          // use clauses visible here; owned, frees its records
  int32_t useCount;            // records in useTable
};

// What a lookup reads of every declaration it meets (kind, flags, relations) comes first, so that
// it mostly sits in one cache line.
struct AcDeclEntity {
  int32_t kind;    // AC_ATTRIBUTE ... AC_OBJECT
  int32_t origin;  // AC_ORIGIN_*
  uint32_t flags;  // 1 << AC_FLAG_*
  int32_t id;      // unique for the run, in creation order
  AcDeclRefList *relations;      // every other relation in the order added; owned; relationsHead once made
  AcDeclRefList relationsHead;   // the head of relations, kept in the record: no line of its own to read
  AcDeclEntity *parent;  // not owned; null for the library, attributes, pseudo entities
  char *name;      // owned; null for nameless kinds
  char *longName;  // owned; may be null
  AcDeclRefList *declaredItems;  // AC_REL_DECLARE records in declaration order; owned
  AcDeclEntityTempData *temp;    // owned; null once the unit is finished
  double initialValue;  // static value of the initial or default expression
  LsList *replacementList;       // a generic instance's formal-to-actual list; owned
  uint32_t operatorMask;         // predefined operators a type has
  char *dbExtensionName;         // owned, for the database writer
  char *text;                    // declaration text; owned; may be null
};

// The AL store of one analysis run. Its units list owns every compilation and,
// through them, every declaration of the run.
struct ALDatabase {
  int32_t reserved;
  int32_t info1;  // nothing sets the info words; alDBInfo reports them
  int32_t info2;
  LsList *units;  // compilations (AC_COMPILATION) in the order made
  AcDeclEntity *predefOp;    // "_predef_op_"
  AcDeclEntity *predefEnum;  // "_predef_enum_"
  AcDeclEntity *universalInteger;  // set when package Standard is declared
  AcDeclEntity *universalFloat;
  AcDeclEntity *universalFixed;
};
