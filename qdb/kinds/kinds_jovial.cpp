// The Jovial kinds: the two tables the kind registry builds for the language,
// and its kind predicates. All kinds have category 0 and every reference kind
// has relation flags 0.
#include "qdb/kinds/kinds_jovial.h"

#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric_classes.h"

#include <iterator>

namespace {

// The kinds with the word Local, "Jovial Close" and "Jovial Switch" are not global.
const QdbEntityKindRow entityKinds[] = {
    {65537, "Jovial Close", "Close", 0, 0x00, jovMetricClassSubroutines},
    {65538, "Jovial Copy File", "File", 0, 0x05, jovMetricClassFiles},
    {65539, "Jovial CompoolFile", "CompoolFile", 0, 0x01, nullptr},
    {65540, "Jovial External Constant Variable Item", "External Item Variable", 0, 0x01, nullptr},
    {65541, "Jovial External Constant Variable Table", "External Table Variable", 0, 0x01, nullptr},
    {65542, "Jovial External Constant Component Variable Item", "External Component Item", 0, 0x01, nullptr},
    {65543, "Jovial External Constant Component Variable Table", "External Component Table", 0, 0x01, nullptr},
    {65544, "Jovial External Variable Array", "External Array Variable", 0, 0x01, nullptr},
    {65545, "Jovial External Variable Block", "External Block Variable", 0, 0x01, nullptr},
    {65546, "Jovial External Variable FileVar", "External File Variable", 0, 0x01, nullptr},
    {65547, "Jovial External Variable Item", "External Item Variable", 0, 0x01, nullptr},
    {65548, "Jovial External Variable Table", "External Table Variable", 0, 0x01, nullptr},
    {65549, "Jovial External Component Variable Block", "External Block Component", 0, 0x01, nullptr},
    {65550, "Jovial External Component Variable Item", "External Item Component", 0, 0x01, nullptr},
    {65551, "Jovial External Component Variable String", "External String Component", 0, 0x01, nullptr},
    {65552, "Jovial External Component Variable Table", "External Table Component", 0, 0x01, nullptr},
    {65553, "Jovial Local Constant Variable Item", "Item Variable", 0, 0x00, nullptr},
    {65554, "Jovial Local Constant Variable Table", "Table Variable", 0, 0x00, nullptr},
    {65555, "Jovial Local Constant Component Variable Item", "Item Variable", 0, 0x00, nullptr},
    {65556, "Jovial Local Constant Component Variable Table", "Table Variable", 0, 0x00, nullptr},
    {65557, "Jovial Local Variable Array", "Array Variable", 0, 0x00, nullptr},
    {65558, "Jovial Local Variable Block", "Block Variable", 0, 0x00, nullptr},
    {65559, "Jovial Local Variable FileVar", "File Variable", 0, 0x00, nullptr},
    {65560, "Jovial Local Variable Item", "Item Variable", 0, 0x00, nullptr},
    {65561, "Jovial Local Variable Table", "Table Variable", 0, 0x00, nullptr},
    {65562, "Jovial Local Component Variable Block", "Block Variable", 0, 0x00, nullptr},
    {65563, "Jovial Local Component Variable Item", "Item Variable", 0, 0x00, nullptr},
    {65564, "Jovial Local Component Variable String", "String Variable", 0, 0x00, nullptr},
    {65565, "Jovial Local Component Variable Table", "Table Variable", 0, 0x00, nullptr},
    {65566, "Jovial File", "File", 0, 0x05, jovMetricClassFiles},
    {65567, "Jovial External Macro", "Macro", 0, 0x01, nullptr},
    {65568, "Jovial Local Macro", "Macro", 0, 0x00, nullptr},
    {65569, "Jovial Compool Module", "Compool", 0, 0x01, jovMetricClassCompools},
    {65570, "Jovial Parameter In", "In Parameter", 0, 0x01, nullptr},
    {65571, "Jovial Parameter Out", "Out Parameter", 0, 0x01, nullptr},
    {65572, "Jovial Program Procedure Subroutine", "Main Program", 0, 0x01, jovMetricClassCompools},
    {65573, "Jovial Statusname", "Statusname", 0, 0x01, nullptr},
    {65574, "Jovial External Function Subroutine", "External Function", 0, 0x01, jovMetricClassSubroutines},
    {65575, "Jovial External Procedure Subroutine", "External Procedure", 0, 0x01, jovMetricClassSubroutines},
    {65576, "Jovial Local Function Subroutine", "Function", 0, 0x00, jovMetricClassSubroutines},
    {65577, "Jovial Local Procedure Subroutine", "Procedure", 0, 0x00, jovMetricClassSubroutines},
    {65578, "Jovial Switch", "Switch", 0, 0x00, nullptr},
    {65579, "Jovial External Type Block", "Block Type", 0, 0x01, nullptr},
    {65580, "Jovial External Type Item", "Item Type", 0, 0x01, nullptr},
    {65581, "Jovial External Type Table", "Table Type", 0, 0x01, nullptr},
    {65582, "Jovial External Component Type Block", "Component Block Type", 0, 0x01, nullptr},
    {65583, "Jovial External Component Type Item", "Component Item Type", 0, 0x01, nullptr},
    {65584, "Jovial External Component Type Table", "Component Table Type", 0, 0x01, nullptr},
    {65585, "Jovial Local Type Block", "Block Type", 0, 0x00, nullptr},
    {65586, "Jovial Local Type Item", "Item Type", 0, 0x00, nullptr},
    {65587, "Jovial Local Type Table", "Table Type", 0, 0x00, nullptr},
    {65588, "Jovial Local Component Type Block", "Component Block Type", 0, 0x00, nullptr},
    {65589, "Jovial Local Component Type Item", "Component Item Type", 0, 0x00, nullptr},
    {65590, "Jovial Local Component Type Table", "Component Table Type", 0, 0x00, nullptr},
    {65591, "Jovial Unknown", "Unknown", 0, 0x61, nullptr},
    {65592, "Jovial Unknown Copy File", "Include File", 0, 0x65, nullptr},
    {65593, "Jovial Unresolved Compool", "Unresolved Compool", 0, 0x61, nullptr},
    {65594, "Jovial Unresolved Copy File", "Include File", 0, 0x45, nullptr},
    {65595, "Jovial Unresolved Macro", "Unresolved Macro", 0, 0x61, nullptr},
    {65596, "Jovial Unresolved Subroutine", "Unresolved Subroutine", 0, 0x61, nullptr},
    {65597, "Jovial Unresolved Type", "Unresolved Type", 0, 0x61, nullptr},
    {65598, "Jovial Unresolved Variable", "Unresolved Variable", 0, 0x61, nullptr},
};

// One row per reference kind and its inverse.
const QdbReferenceKindRow referenceKinds[] = {
    {131073, "Jovial Asm Use", "Asm Use", 0, 131074, "Jovial Asm Useby", "Asm Use", 0},
    {131075, "Jovial Call", "Call", 0, 131076, "Jovial Callby", "Call", 0},
    {131077, "Jovial Call Ptr", "Call Ptr", 0, 131078, "Jovial Callby Ptr", "Call Ptr", 0},
    {131079, "Jovial Cast", "Cast", 0, 131080, "Jovial Castby", "Cast", 0},
    {131081, "Jovial CompoolAccess All", "Access", 0, 131082, "Jovial CompoolAccessby All", "Access", 0},
    {131083, "Jovial CompoolAccess", "Access", 0, 131084, "Jovial CompoolAccessby", "Access", 0},
    {131085, "Jovial CompoolFileAccess", "CompoolFileAccess", 0, 131086, "Jovial CompoolFileAccessby", "CompoolFileAccess", 0},
    {131087, "Jovial ItemAccess", "Access", 0, 131088, "Jovial ItemAccessby", "Access", 0},
    {131089, "Jovial ItemAccess All", "Access", 0, 131090, "Jovial ItemAccessby All", "Access", 0},
    {131091, "Jovial ItemAccess Implicit", "Access Implicit", 0, 131092, "Jovial ItemAccessby Implicit", "Access Implicit", 0},
    {131093, "Jovial Copy", "Copy", 0, 131094, "Jovial Copyby", "Copy", 0},
    {131095, "Jovial Declare", "Declare", 0, 131096, "Jovial Declarein", "Declare", 0},
    {131097, "Jovial Define", "Define", 0, 131098, "Jovial Definein", "Define", 0},
    {131099, "Jovial End", "End", 0, 131100, "Jovial Endby", "End", 0},
    {131101, "Jovial Declare Inline", "Inline", 0, 131102, "Jovial Declarein Inline", "Inline", 0},
    {131103, "Jovial Like", "Like", 0, 131104, "Jovial Likeby", "Like", 0},
    {131105, "Jovial Overlay", "Overlay", 0, 131106, "Jovial Overlayby", "Overlay", 0},
    {131107, "Jovial Overlay Implicit", "Overlay Implicit", 0, 131108, "Jovial Overlayby Implicit", "Overlay", 0},
    {131109, "Jovial Typed Ptr", "Typed Ptr", 0, 131110, "Jovial Typedby Ptr", "Typed Ptr", 0},
    {131111, "Jovial Set", "Set", 0, 131112, "Jovial Setby", "Set", 0},
    {131113, "Jovial Set Init", "Set", 0, 131114, "Jovial Setby Init", "Set", 0},
    {131115, "Jovial Typed", "Typed", 0, 131116, "Jovial Typedby", "Typed", 0},
    {131117, "Jovial Use", "Use", 0, 131118, "Jovial Useby", "Use", 0},
    {131119, "Jovial Value", "Value", 0, 131120, "Jovial Valueof", "Value", 0},
};

}  // namespace

// Hands both Jovial tables to the kind registry, which the predicates below depend on, since they
// test kinds by words such as those in the tables' long names. The rows are constant data, but
// their metric class column holds functions such as jovMetricClassFiles rather than finished
// classes, so the three calls here come before the tables are passed on. Their return values are
// dropped because only the existence of the classes matters at this point.
void jovKindInit() {
  // The classes exist before any kind record points at them.
  jovMetricClassFiles();
  // Two rows share this class: the compool module (65569) and the main program (65572). The main
  // program therefore gets its metrics from here and not from the subroutine class, although its
  // kind name contains Subroutine.
  jovMetricClassCompools();
  // Five rows use this class: the external and local functions and procedures (65574 to 65577) and
  // also "Jovial Close" (65537), whose name lacks the word Subroutine. Membership of this class
  // and the answer of jovKindIsSubroutine therefore differ, and one can't stand in for the other.
  jovMetricClassSubroutines();
  // Each pair of bounds lies just outside the ids in use. The 62 entity rows run from 65537 to
  // 65598 between 65536 and 65599. The 24 reference rows hold two ids each, 48 in all, from 131073
  // to 131120 between 131072 and 131121. A row added at the end must move the upper bound as well,
  // by one for an entity kind and by two for a reference kind, while the row counts follow by
  // themselves through std::size.
  qdb_kInitTables(65536, 65599, entityKinds, int(std::size(entityKinds)), 131072, 131121, referenceKinds,
                  int(std::size(referenceKinds)));
}

// Matches the kinds whose long name has both words: the main program (65572), the four function
// and procedure kinds (65574 to 65577) and the unresolved subroutine (65596). "Jovial Close" and
// "Jovial Switch" give 0.
int jovKindIsSubroutine(int32_t kind) { return qdbKindCheck(kind, "jovial subroutine"); }

// A narrower test than jovKindIsSubroutine: just the external function (65574) and the local one
// (65576) match. An unresolved subroutine gives 0 here, since its kind doesn't tell whether it is
// a function.
int jovKindIsFunction(int32_t kind) { return qdbKindCheck(kind, "jovial function"); }

// The comma separates alternatives, and one match is enough. Constants, components and the
// unresolved variable (65598) count as well, because their long names also contain Variable, as in
// "Jovial Local Constant Component Variable Item". Type kinds such as "Jovial Local Type Item"
// have neither word and give 0.
int jovKindIsObject(int32_t kind) { return qdbKindCheck(kind, "jovial parameter, jovial variable"); }

// "jovial point" names no Jovial kind: that alternative selects nothing.
int jovRefIsForward(int32_t kind) {
  // Words in between or after don't prevent a match, so "jovial use" also takes "Jovial Asm Use",
  // and "jovial declare" takes "Jovial Declare Inline". Words are compared whole: "Jovial Callby"
  // isn't selected by "jovial call". CompoolFileAccess, Copy and Value are absent from the list
  // and give 0.
  return qdbKindCheck(kind,
                      "jovial call,jovial cast,jovial compoolaccess,jovial itemaccess,jovial declare,"
                      "jovial define,jovial end,jovial like,jovial overlay,jovial point,jovial set,"
                      "jovial typed,jovial use");
}

// Not the negation of jovRefIsForward: the inverses of CompoolFileAccess, Copy and Value are left
// out here just as their forward kinds are left out there. For example, 131093 (Copy) and 131094
// (Copyby) give 0 from both functions, so a caller can't take a 0 from one as a 1 from the other.
int jovRefIsInverse(int32_t kind) {
  // These alternatives mirror the forward list, with the ending of the inverse name: "by" in most
  // cases, but "in" for Declare and Define. A reference kind added to one list needs its partner
  // in the other, or the two directions of the same relation would be treated differently.
  return qdbKindCheck(kind,
                      "jovial callby,jovial castby,jovial compoolaccessby,jovial itemaccessby,"
                      "jovial declarein,jovial definein,jovial endby,jovial likeby,jovial overlayby,"
                      "jovial setby,jovial typedby,jovial useby");
}
