// The kind table of C, C++ and assembly (one table: assembly kinds are the
// "C Asm" ones) and the C kind predicates. The predicates test membership in
// filters parsed once, at the end of the registry's build, because they run
// for every entity the analyser names and every row of the C reports.
#include "qdb/kinds/kinds_c.h"

#include <iterator>

#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric_classes.h"

namespace {

// Rows as the database files know them: ids, names, categories and flags are
// stored or matched by filters, so each value stays as it is, odd ones too
// (265 is global while 266 is not; 373 lacks the overloadable bit).
const QdbEntityKindRow cEntityKinds[] = {
    {257, "C Abstract Class Type", "Abstract Class", 1, 0x11, cMetricClassClasses},
    {258, "C Abstract Struct Type", "Abstract Struct", 1, 0x11, cMetricClassClasses},
    {259, "C Class Type", "Class", 1, 0x11, cMetricClassClasses},
    {260, "C Code File", "File", 2, 0x05, cMetricClassFiles},
    {261, "C Enum Type", "Enum", 10, 0x11, nullptr},
    {262, "C Enumerator", "Enumerator", 7, 0x01, nullptr},
    {263, "C Function", "Function", 3, 0x11, cMetricClassFunctions},
    {264, "C Function Interrupt", "Interrupt Function", 3, 0x11, cMetricClassFunctions},
    {265, "C Function Interrupt Static", "Static Interrupt Function", 3, 0x11, cMetricClassFunctions},
    {266, "C Function Static", "Static Function", 3, 0x10, cMetricClassFunctions},
    {267, "C Header File", "File", 2, 0x05, cMetricClassFiles},
    {268, "C Inactive Macro", "Macro", 5, 0x11, nullptr},
    {269, "C Macro", "Macro", 5, 0x11, nullptr},
    {270, "C Macro Functional", "Macro", 5, 0x11, nullptr},
    {271, "C Macro Project", "Macro", 5, 0x11, nullptr},
    {272, "C Namespace", "Namespace", 6, 0x01, nullptr},
    {273, "C Object Global", "Global Object", 7, 0x01, nullptr},
    {274, "C Object Global Static", "Static Global Object", 7, 0x00, nullptr},
    {275, "C Object Local", "Local Object", 7, 0x00, nullptr},
    {276, "C Object Local Static", "Static Local Object", 7, 0x00, nullptr},
    {277, "C Parameter", "Parameter", 7, 0x00, nullptr},
    {278, "C Private Member Class Type", "Private Class", 1, 0x09, cMetricClassClasses},
    {279, "C Private Member Const Function", "Private Const Function", 3, 0x19, cMetricClassFunctions},
    {280, "C Private Member Const Function Virtual", "Private Virtual Const Function", 3, 0x19, cMetricClassFunctions},
    {281, "C Private Member Const Function Virtual Pure", "Private Pure Virtual Const Function", 3, 0x19, cMetricClassFunctions},
    {282, "C Private Member Enum Type", "Private Enum", 10, 0x09, nullptr},
    {283, "C Private Member Function", "Private Function", 3, 0x19, cMetricClassFunctions},
    {284, "C Private Member Function Explicit", "Explicit Private Function", 3, 0x19, cMetricClassFunctions},
    {285, "C Private Member Function Static", "Private Static Function", 3, 0x19, cMetricClassFunctions},
    {286, "C Private Member Function Virtual", "Private Virtual Function", 3, 0x19, cMetricClassFunctions},
    {287, "C Private Member Function Virtual Pure", "Private Pure Virtual Function", 3, 0x19, cMetricClassFunctions},
    {288, "C Private Member Object", "Private Object", 7, 0x09, nullptr},
    {289, "C Private Member Object Static", "Private Static Object", 7, 0x09, nullptr},
    {290, "C Private Member Struct Type", "Private Struct", 1, 0x09, cMetricClassClasses},
    {291, "C Private Member Typedef Type", "Private Typedef", 10, 0x09, nullptr},
    {292, "C Private Member Union Type", "Private Union", 1, 0x09, cMetricClassClasses},
    {293, "C Protected Member Class Type", "Protected Class", 1, 0x09, cMetricClassClasses},
    {294, "C Protected Member Const Function", "Protected Const Function", 3, 0x19, cMetricClassFunctions},
    {295, "C Protected Member Const Function Virtual", "Protected Virtual Const Function", 3, 0x19, cMetricClassFunctions},
    {296, "C Protected Member Const Function Virtual Pure", "Protected Pure Virtual Const Function", 3, 0x19, cMetricClassFunctions},
    {297, "C Protected Member Enum Type", "Protected Enum", 10, 0x09, nullptr},
    {298, "C Protected Member Function", "Protected Function", 3, 0x19, cMetricClassFunctions},
    {299, "C Protected Member Function Explicit", "Explicit Protected Function", 3, 0x19, cMetricClassFunctions},
    {300, "C Protected Member Function Static", "Protected Static Function", 3, 0x19, cMetricClassFunctions},
    {301, "C Protected Member Function Virtual", "Protected Virtual Function", 3, 0x19, cMetricClassFunctions},
    {302, "C Protected Member Function Virtual Pure", "Protected Pure Virtual Function", 3, 0x19, cMetricClassFunctions},
    {303, "C Protected Member Object", "Protected Object", 7, 0x09, nullptr},
    {304, "C Protected Member Object Static", "Protected Static Object", 7, 0x09, nullptr},
    {305, "C Protected Member Struct Type", "Protected Struct", 1, 0x09, cMetricClassClasses},
    {306, "C Protected Member Typedef Type", "Protected Typedef", 10, 0x09, nullptr},
    {307, "C Protected Member Union Type", "Protected Union", 1, 0x09, cMetricClassClasses},
    {308, "C Public Member Class Type", "Public Class", 1, 0x09, cMetricClassClasses},
    {309, "C Public Member Const Function", "Public Const Function", 3, 0x19, cMetricClassFunctions},
    {310, "C Public Member Const Function Virtual", "Public Virtual Const Function", 3, 0x19, cMetricClassFunctions},
    {311, "C Public Member Const Function Virtual Pure", "Public Pure Virtual Const Function", 3, 0x19, cMetricClassFunctions},
    {312, "C Public Member Enum Type", "Public Enum", 10, 0x09, nullptr},
    {313, "C Public Member Function", "Public Function", 3, 0x19, cMetricClassFunctions},
    {314, "C Public Member Function Explicit", "Explicit Public Function", 3, 0x19, cMetricClassFunctions},
    {315, "C Public Member Function Static", "Public Static Function", 3, 0x19, cMetricClassFunctions},
    {316, "C Public Member Function Virtual", "Public Virtual Function", 3, 0x19, cMetricClassFunctions},
    {317, "C Public Member Function Virtual Pure", "Public Pure Virtual Function", 3, 0x19, cMetricClassFunctions},
    {318, "C Public Member Object", "Public Object", 7, 0x09, nullptr},
    {319, "C Public Member Object Static", "Public Static Object", 7, 0x09, nullptr},
    {320, "C Public Member Struct Type", "Public Struct", 1, 0x09, cMetricClassClasses},
    {321, "C Public Member Typedef Type", "Public Typedef", 10, 0x09, nullptr},
    {322, "C Public Member Union Type", "Public Union", 1, 0x09, cMetricClassClasses},
    {323, "C Struct Type", "Struct", 1, 0x11, cMetricClassClasses},
    {324, "C Typedef Type", "Typedef", 10, 0x11, nullptr},
    {325, "C Union Type", "Union", 1, 0x11, cMetricClassClasses},
    {326, "C Unknown Class Type", "Unknown Class", 1, 0x71, nullptr},
    {327, "C Unknown Enum Type", "Unknown Enum", 10, 0x71, nullptr},
    {328, "C Unknown Header File", "Unknown File", 2, 0x65, nullptr},
    {329, "C Unknown Function", "Unknown Function", 3, 0x61, nullptr},
    {330, "C Unknown Macro", "Unknown Macro", 5, 0x71, nullptr},
    {331, "C Unknown Member Function", "Unknown Member Function", 3, 0x69, nullptr},
    {332, "C Unknown Member Object", "Unknown Member Object", 7, 0x69, nullptr},
    {333, "C Unknown Member Type", "Unknown Member Type", 10, 0x69, nullptr},
    {334, "C Unknown Object", "Unknown Object", 7, 0x61, nullptr},
    {335, "C Unknown Struct Type", "Unknown Struct", 1, 0x71, nullptr},
    {336, "C Unknown Type", "Unknown Type", 10, 0x71, nullptr},
    {337, "C Unknown Union Type", "Unknown Union", 1, 0x71, nullptr},
    {338, "C Unnamed Class Type", "Class", 1, 0x00, cMetricClassClasses},
    {339, "C Unnamed Enum Type", "Enum", 10, 0x00, nullptr},
    {340, "C Unnamed Parameter", "Parameter", 7, 0x00, nullptr},
    {341, "C Unnamed Private Member Class Type", "Private Class", 1, 0x08, cMetricClassClasses},
    {342, "C Unnamed Private Member Enum Type", "Private Enum", 10, 0x08, nullptr},
    {343, "C Unnamed Private Member Struct Type", "Private Struct", 1, 0x08, cMetricClassClasses},
    {344, "C Unnamed Private Member Union Type", "Private Union", 1, 0x08, cMetricClassClasses},
    {345, "C Unnamed Protected Member Class Type", "Protected Class", 1, 0x08, cMetricClassClasses},
    {346, "C Unnamed Protected Member Enum Type", "Protected Enum", 10, 0x08, nullptr},
    {347, "C Unnamed Protected Member Struct Type", "Protected Struct", 1, 0x08, cMetricClassClasses},
    {348, "C Unnamed Protected Member Union Type", "Protected Union", 1, 0x08, cMetricClassClasses},
    {349, "C Unnamed Public Member Class Type", "Public Class", 1, 0x08, cMetricClassClasses},
    {350, "C Unnamed Public Member Enum Type", "Public Enum", 10, 0x08, nullptr},
    {351, "C Unnamed Public Member Struct Type", "Public Struct", 1, 0x08, cMetricClassClasses},
    {352, "C Unnamed Public Member Union Type", "Public Union", 1, 0x08, cMetricClassClasses},
    {353, "C Unnamed Struct Type", "Struct", 1, 0x00, cMetricClassClasses},
    {354, "C Unnamed Union Type", "Union", 1, 0x00, cMetricClassClasses},
    {355, "C Unresolved Class Type", "Class", 1, 0x51, nullptr},
    {356, "C Unresolved Enum Type", "Enum", 10, 0x51, nullptr},
    {357, "C Unresolved Enumerator", "Enumerator", 7, 0x41, nullptr},
    {358, "C Unresolved Function", "Function", 3, 0x51, nullptr},
    {359, "C Unresolved Function Interrupt", "Interrupt Function", 3, 0x51, nullptr},
    {360, "C Unresolved Function Interrupt Static", "Static Interrupt Function", 3, 0x51, nullptr},
    {361, "C Unresolved Function Static", "Static Function", 3, 0x51, nullptr},
    {362, "C Unresolved Header File", "File", 2, 0x45, nullptr},
    {363, "C Unresolved Macro", "Macro", 5, 0x51, nullptr},
    {364, "C Unresolved Object Global", "Global Object", 7, 0x41, nullptr},
    {365, "C Unresolved Object Global Static", "Static Global Object", 7, 0x41, nullptr},
    {366, "C Unresolved Private Member Class Type", "Private Class", 1, 0x49, nullptr},
    {367, "C Unresolved Private Member Const Function", "Private Const Function", 3, 0x59, nullptr},
    {368, "C Unresolved Private Member Const Function Virtual", "Private Virtual Const Function", 3, 0x59, nullptr},
    {369, "C Unresolved Private Member Const Function Virtual Pure", "Private Pure Virtual Const Function", 3, 0x59, nullptr},
    {370, "C Unresolved Private Member Enum Type", "Private Enum", 10, 0x49, nullptr},
    {371, "C Unresolved Private Member Function", "Private Function", 3, 0x59, nullptr},
    {372, "C Unresolved Private Member Function Explicit", "Explicit Private Function", 3, 0x59, nullptr},
    {373, "C Unresolved Private Member Function Static", "Private Static Function", 3, 0x49, nullptr},
    {374, "C Unresolved Private Member Function Virtual", "Private Virtual Function", 3, 0x59, nullptr},
    {375, "C Unresolved Private Member Function Virtual Pure", "Private Pure Virtual Function", 3, 0x59, nullptr},
    {376, "C Unresolved Private Member Object", "Private Object", 7, 0x49, nullptr},
    {377, "C Unresolved Private Member Object Static", "Private Static Object", 7, 0x49, nullptr},
    {378, "C Unresolved Private Member Struct Type", "Private Struct", 1, 0x49, nullptr},
    {379, "C Unresolved Private Member Typedef Type", "Private Typedef", 10, 0x49, nullptr},
    {380, "C Unresolved Private Member Union Type", "Private Union", 1, 0x49, nullptr},
    {381, "C Unresolved Protected Member Class Type", "Protected Class", 1, 0x49, nullptr},
    {382, "C Unresolved Protected Member Const Function", "Protected Const Function", 3, 0x59, nullptr},
    {383, "C Unresolved Protected Member Const Function Virtual", "Protected Virtual Const Function", 3, 0x59, nullptr},
    {384, "C Unresolved Protected Member Const Function Virtual Pure", "Protected Pure Virtual Const Function", 3, 0x59, nullptr},
    {385, "C Unresolved Protected Member Enum Type", "Protected Enum", 10, 0x49, nullptr},
    {386, "C Unresolved Protected Member Function", "Protected Function", 3, 0x59, nullptr},
    {387, "C Unresolved Protected Member Function Explicit", "Explicit Protected Function", 3, 0x59, nullptr},
    {388, "C Unresolved Protected Member Function Static", "Protected Static Function", 3, 0x59, nullptr},
    {389, "C Unresolved Protected Member Function Virtual", "Protected Virtual Function", 3, 0x59, nullptr},
    {390, "C Unresolved Protected Member Function Virtual Pure", "Protected Pure Virtual Function", 3, 0x59, nullptr},
    {391, "C Unresolved Protected Member Object", "Protected Object", 7, 0x49, nullptr},
    {392, "C Unresolved Protected Member Object Static", "Protected Static Object", 7, 0x49, nullptr},
    {393, "C Unresolved Protected Member Struct Type", "Protected Struct", 1, 0x49, nullptr},
    {394, "C Unresolved Protected Member Typedef Type", "Protected Typedef", 10, 0x49, nullptr},
    {395, "C Unresolved Protected Member Union Type", "Protected Union", 1, 0x49, nullptr},
    {396, "C Unresolved Public Member Class Type", "Public Class", 1, 0x49, nullptr},
    {397, "C Unresolved Public Member Const Function", "Public Const Function", 3, 0x59, nullptr},
    {398, "C Unresolved Public Member Const Function Virtual", "Public Virtual Const Function", 3, 0x59, nullptr},
    {399, "C Unresolved Public Member Const Function Virtual Pure", "Public Pure Virtual Const Function", 3, 0x59, nullptr},
    {400, "C Unresolved Public Member Enum Type", "Public Enum", 10, 0x49, nullptr},
    {401, "C Unresolved Public Member Function", "Public Function", 3, 0x59, nullptr},
    {402, "C Unresolved Public Member Function Explicit", "Explicit Public Function", 3, 0x59, nullptr},
    {403, "C Unresolved Public Member Function Implicit", "Public Function", 3, 0x59, nullptr},
    {404, "C Unresolved Public Member Function Static", "Public Static Function", 3, 0x59, nullptr},
    {405, "C Unresolved Public Member Function Virtual", "Public Virtual Function", 3, 0x59, nullptr},
    {406, "C Unresolved Public Member Function Virtual Pure", "Public Pure Virtual Function", 3, 0x59, nullptr},
    {407, "C Unresolved Public Member Object", "Public Object", 7, 0x49, nullptr},
    {408, "C Unresolved Public Member Object Static", "Public Static Object", 7, 0x49, nullptr},
    {409, "C Unresolved Public Member Struct Type", "Public Struct", 1, 0x49, nullptr},
    {410, "C Unresolved Public Member Typedef Type", "Public Typedef", 10, 0x49, nullptr},
    {411, "C Unresolved Public Member Union Type", "Public Union", 1, 0x49, nullptr},
    {412, "C Unresolved Struct Type", "Struct", 1, 0x51, nullptr},
    {413, "C Unresolved Typedef Type", "Typedef", 10, 0x51, nullptr},
    {414, "C Unresolved Union Type", "Union", 1, 0x51, nullptr},
    {415, "C Unresolved Unnamed Class Type", "Class", 1, 0x41, nullptr},
    {416, "C Unresolved Unnamed Struct Type", "Struct", 1, 0x41, nullptr},
    {417, "C Unresolved Unnamed Union Type", "Union", 1, 0x41, nullptr},
    {418, "C Asm File", "File", 2, 0x05, nullptr},
    {419, "C Asm Function Global", "Global Function", 3, 0x01, nullptr},
    {420, "C Asm Function Local", "Local Function", 3, 0x00, nullptr},
    {421, "C Asm Header File", "File", 2, 0x05, nullptr},
    {422, "C Asm Label Global", "Global Label", 4, 0x01, nullptr},
    {423, "C Asm Label Local", "Local Label", 4, 0x00, nullptr},
    {424, "C Asm Macro", "Macro", 5, 0x11, nullptr},
    {425, "C Asm Macro Functional", "Macro", 5, 0x11, nullptr},
    {426, "C Asm Parameter", "Parameter", 7, 0x00, nullptr},
    {427, "C Asm Section", "Section", 8, 0x01, nullptr},
    {428, "C Asm Symbol Global", "Global Symbol", 9, 0x01, nullptr},
    {429, "C Asm Symbol Local", "Local Symbol", 9, 0x00, nullptr},
    {430, "C Asm Unknown", "Unknown", 9, 0x20, nullptr},
    {431, "C Asm Unresolved Function", "Function", 3, 0x41, nullptr},
    {432, "C Asm Unresolved Header File", "File", 2, 0x45, nullptr},
    {433, "C Asm Unresolved Macro", "Macro", 5, 0x51, nullptr},
};

// Each row defines a kind and its inverse, here always the next id, so the 45 rows fill the 90 ids
// from 513 to 602. Kinds can share relation flags: 515, 519, 521 and 523 all have 0x2 and differ
// by name only, while the inactive call 553 has 0x100. The bits are C's own: 0x1 marks a base
// class here but a call in the Ada table. The inverse of 0x1 is 0x80, not the next bit, so an
// inverse flag cannot be computed by a fixed shift.
const QdbReferenceKindRow cReferenceKinds[] = {
    {513, "C Alias", "Alias", 0x0, 514, "C Aliasby", "Alias", 0x0},
    {515, "C Asm Call", "Asm Call", 0x2, 516, "C Asm Callby", "Asm Call", 0x4},
    {517, "C Asm Use", "Asm Use", 0x4000, 518, "C Asm Useby", "Asm Use", 0x8000},
    {519, "C Call", "Call", 0x2, 520, "C Callby", "Call", 0x4},
    {521, "C Call Virtual", "Call", 0x2, 522, "C Callby Virtual", "Call", 0x4},
    {523, "C Implicit Call", "Call", 0x2, 524, "C Implicit Callby", "Call", 0x4},
    {525, "C Cast Use", "Cast", 0x0, 526, "C Cast Useby", "Cast", 0x0},
    {527, "C Declare", "Declare", 0x8, 528, "C Declarein", "Declare", 0x10},
    {529, "C Declare Implicit", "Declare", 0x8, 530, "C Declarein Implicit", "Declare", 0x10},
    {531, "C Declare Using", "Using", 0x0, 532, "C Declarein Using", "Using", 0x0},
    {533, "C Define", "Define", 0x20, 534, "C Definein", "Define", 0x40},
    {535, "C Deref Modify", "Deref Modify", 0x0, 536, "C Deref Modifyby", "Deref Modify", 0x0},
    {537, "C Deref Set", "Deref Set", 0x0, 538, "C Deref Setby", "Deref Set", 0x0},
    {539, "C Deref Use", "Deref Use", 0x0, 540, "C Deref Useby", "Deref Use", 0x0},
    {541, "C Deref Use Return", "Return", 0x0, 542, "C Deref Useby Return", "Return", 0x0},
    {543, "C End", "End", 0x0, 544, "C Endby", "End", 0x0},
    {545, "C Allow Exception", "Allow", 0x0, 546, "C Allowby Exception", "Allow", 0x0},
    {547, "C Catch Exception", "Catch", 0x0, 548, "C Catchby Exception", "Catch", 0x0},
    {549, "C Throw Exception", "Throw", 0x0, 550, "C Throwby Exception", "Throw", 0x0},
    {551, "C Friend", "Friend", 0x0, 552, "C Friendby", "Friend", 0x0},
    {553, "C Inactive Call", "Call", 0x100, 554, "C Inactive Callby", "Call", 0x200},
    {555, "C Inactive Include", "Include", 0x400, 556, "C Inactive Includeby", "Include", 0x800},
    {557, "C Inactive Use", "Use", 0x0, 558, "C Inactive Useby", "Use", 0x0},
    {559, "C Include", "Include", 0x400, 560, "C Includeby", "Include", 0x800},
    {561, "C Implicit Include", "Include", 0x400, 562, "C Implicit Includeby", "Include", 0x800},
    {563, "C Modify", "Modify", 0x0, 564, "C Modifyby", "Modify", 0x0},
    {565, "C Name", "Name", 0x0, 566, "C Nameby", "Name", 0x0},
    {567, "C Overrides", "Override", 0x0, 568, "C Overriddenby", "Override", 0x0},
    {569, "C Private Base", "Private", 0x1, 570, "C Private Derive", "Private", 0x80},
    {571, "C Protected Base", "Protected", 0x1, 572, "C Protected Derive", "Protected", 0x80},
    {573, "C Public Base", "Public", 0x1, 574, "C Public Derive", "Public", 0x80},
    {575, "C Set", "Set", 0x0, 576, "C Setby", "Set", 0x0},
    {577, "C Set Init", "Init", 0x0, 578, "C Setby Init", "Init", 0x0},
    {579, "C Set Init Implicit", "Init", 0x0, 580, "C Setby Init Implicit", "Init", 0x0},
    {581, "C Typed", "Type", 0x1000, 582, "C Typedby", "Type", 0x2000},
    {583, "C Typed Implicit", "Type", 0x1000, 584, "C Typedby Implicit", "Type", 0x2000},
    {585, "C Use", "Use", 0x4000, 586, "C Useby", "Use", 0x8000},
    {587, "C Use Macrodefine", "Macro", 0x0, 588, "C Useby Macrodefine", "Macro", 0x0},
    {589, "C Use Macroexpand", "Macro", 0x0, 590, "C Useby Macroexpand", "Macro", 0x0},
    {591, "C Use Ptr", "Pointer", 0x10000, 592, "C Useby Ptr", "Pointer", 0x20000},
    {593, "C Use Return", "Return", 0x4000, 594, "C Useby Return", "Return", 0x8000},
    {595, "C Using", "Using", 0x0, 596, "C Usingby", "Using", 0x0},
    {597, "C Virtual Private Base", "Virtual Private", 0x1, 598, "C Virtual Private Derive", "Virtual Private", 0x80},
    {599, "C Virtual Protected Base", "Virtual Protected", 0x1, 600, "C Virtual Protected Derive", "Virtual Protected", 0x80},
    {601, "C Virtual Public Base", "Virtual Public", 0x1, 602, "C Virtual Public Derive", "Virtual Public", 0x80},
};

// Bounds of the entity block, one id beyond the rows at each end because the first and last slot
// of a block stay empty. The rows use 257 to 433, so the block has 434 - 256 + 1 = 179 slots for
// 177 kinds. Adding a kind 434 means raising cEntityLast to 435 at least, and it must stay below
// the reference block, which starts at 512.
constexpr int32_t cEntityFirst = 256, cEntityLast = 434;
// The same margin for ids 513 to 602. The upper bound has to clear the largest inverse id, 602,
// and not merely the last row's own id, 601.
constexpr int32_t cReferenceFirst = 512, cReferenceLast = 603;
// These repeat the ids of C Declarein and C Definein, which are inverse kinds in the rows for 527
// and 533. Nothing here checks the match, so the table and these values must change together.
constexpr int32_t cDeclarein = 528, cDefinein = 534;
// The category the entity rows give to functions, whether member, unknown, unresolved or assembly
// ones. Functional macros have category 5 instead.
constexpr int32_t cCategoryFunction = 3;

}  // namespace

// Fills the C blocks as the second builder that qdb_kInit runs. The predicate filters are not
// parsed here: some, such as "use" or "function ~asm", are not bound to C and have to see the
// kinds of languages built later, so that step waits for cKindPredicatesInit. Like the Ada
// builder, this one counts on being run once.
void cKindInit() {
  // The metric registry builds the C classes on first request; ask before any row points at one.
  cMetricClassClasses();
  // This call and its two neighbours cover the three accessors that the rows name. A row that
  // names a further accessor needs its request added here too. The assembly rows have null and
  // need none.
  cMetricClassFiles();
  cMetricClassFunctions();
  // Passes row counts, 177 and 45. The second stands for 90 kinds, as each reference row brings
  // its inverse along.
  qdb_kInitTables(cEntityFirst, cEntityLast, cEntityKinds, static_cast<int>(std::size(cEntityKinds)),
                  cReferenceFirst, cReferenceLast, cReferenceKinds, static_cast<int>(std::size(cReferenceKinds)));
}

namespace {

// Parsed filter lists, one for each row of cFilters. At namespace scope they start as null, and
// c_Check relies on that to recognise a list that has not been parsed. cKindPredicatesInit sets
// them, and they are then held for the rest of the run.
QdbKindList *listObject, *listCallable, *listFunction, *listTyped, *listAsmSection, *listCall, *listCallOrPointer,
    *listClass, *listGlobalFunction, *listUnnamedResolved, *listEnumerator, *listFunctionalMacro, *listAnyFunction,
    *listHeaderFile, *listImplicit, *listInactive, *listInclude, *listIncludeby, *listLocal, *listMacro,
    *listNonProjectMacro, *listProjectMacro, *listNonStaticFunction, *listNonStaticGlobalObject, *listParameter,
    *listLexemeRefInactive, *listLexemeRef, *listStaticFunction, *listStaticNonFunction, *listTypedef,
    *listNonMemberTypedef, *listUnnamed, *listUnresolved, *listUse, *listUseby, *listVirtualCall,
    *listVirtualCallby, *listMemberPrivate, *listMemberProtected, *listMemberPublic, *listMemberNoAccess;

// Ties each handle to its filter. Commas part the alternatives, one of which must match; the words
// of an alternative must all occur in the long name, and a word after ~ must not. So "c static
// function ~member" accepts 266, C Function Static, but not 315, C Public Member Function Static.
// Assembly kinds have the word C too, so ~asm is needed wherever they should stay out. A new
// predicate needs both a handle and a row: without the row its handle stays null and c_Check
// answers 0 for every kind.
const struct {
  // The address of the handle, so that cKindPredicatesInit can store the parsed list through this
  // constant table.
  QdbKindList **list;
  // A filter without the word c takes in other languages: "function ~asm" accepts 4125, Ada
  // Function, and "use" accepts 8289, Ada Use.
  const char *filter;
} cFilters[] = {
    {&listObject, "c enumerator,c object"},
    {&listCallable, "c function ~asm, c macro functional"},
    {&listFunction, "c function ~asm"},
    {&listTyped, "c enumerator,c object,c parameter,c typedef type"},
    {&listAsmSection, "asm section"},
    {&listCall, "call,callby"},
    {&listCallOrPointer, "call,callby,use ptr,useby ptr"},
    {&listClass, "c class,c struct,c union"},
    {&listGlobalFunction, "c function ~static ~member ~unresolved ~unknown"},
    {&listUnnamedResolved, "c unnamed ~unresolved"},
    {&listEnumerator, "c enumerator"},
    {&listFunctionalMacro, "c macro functional"},
    {&listAnyFunction, "function ~asm"},
    {&listHeaderFile, "c header file"},
    {&listImplicit, "implicit"},
    {&listInactive, "inactive"},
    {&listInclude, "c include"},
    {&listIncludeby, "c includeby"},
    {&listLocal, "c local"},
    {&listMacro, "c macro"},
    {&listNonProjectMacro, "c macro ~project"},
    {&listProjectMacro, "c macro project"},
    {&listNonStaticFunction, "c ~static function"},
    {&listNonStaticGlobalObject, "c ~static global object"},
    {&listParameter, "c parameter"},
    {&listLexemeRefInactive,
     "c callby,c declarein,c definein,c derive,c exception allowby,c exception catchby,c exception throwby,"
     "c friendby,c includeby,c modifyby,c nameby,c setby,c typedby,c useby,c usingby"},
    {&listLexemeRef,
     "c callby ~inactive,c declarein,c definein,c derive,c exception allowby,c exception catchby,"
     "c exception throwby,c friendby,c includeby ~inactive,c modifyby,c nameby,c setby,c typedby,"
     "c useby ~inactive,c usingby"},
    {&listStaticFunction, "c static function ~member"},
    {&listStaticNonFunction, "c static ~function"},
    {&listTypedef, "c typedef"},
    {&listNonMemberTypedef, "c typedef ~member"},
    {&listUnnamed, "c unnamed"},
    {&listUnresolved, "c unresolved"},
    {&listUse, "use"},
    {&listUseby, "useby"},
    {&listVirtualCall, "virtual call"},
    {&listVirtualCallby, "virtual callby"},
    {&listMemberPrivate, "c member private"},
    {&listMemberProtected, "c member protected"},
    {&listMemberPublic, "c member public"},
    {&listMemberNoAccess, "c member ~private ~protected ~public"},
};

// Becomes true when all the lists are in place. It keeps cKindPredicatesInit from doing its work
// twice and spares later predicate calls the trip through qdb_kInit.
bool cFiltersParsed;

// A predicate asked before the registry exists builds it; one asked during
// the build, before the filters are parsed, finds null lists and answers 0
// (a null list alone would mean "every kind" to qdbKindListCheck). The
// handle is taken by reference so that it is read after that build.
int c_Check(QdbKindList *const &list, int32_t kind) {
  // If cKindIsMacro(269) is the program's first question, the flag is false, qdb_kInit builds the
  // tables and ends with cKindPredicatesInit, which writes listMacro; the return below then reads
  // the new value through the reference. A handle passed by value would still be the null from
  // before the build, and the answer would be 0. If tests set their own builders and a finish step
  // that does not parse these filters, the flag stays false and the lists stay null.
  if (!cFiltersParsed) qdb_kInit();
  // The null test has to stand first, since && stops there. It also covers a filter that no kind
  // matches, for which qdb_kParseList gives null. The result is brought down to exactly 0 or 1.
  return list && qdbKindListCheck(kind, list) ? 1 : 0;
}

}  // namespace

// Last step of the registry's build, after all the language builders, so that filters not bound to
// C find the kinds of every language. It parses the lists, marks them ready and only then gives
// the registry the C answers; in that order no question from the registry meets a list that is
// still missing.
void cKindPredicatesInit() {
  // A second pass would overwrite the handles and lose the references they hold.
  if (cFiltersParsed) return;
  // Parsing here leaves each later predicate call with a membership test on a ready list, with no
  // filter text to look up.
  for (const auto &f : cFilters) *f.list = qdbKindParse(f.filter);
  // Has to follow the loop, or lists that are still null would pass as ready. It also precedes the
  // hand-over below, so that cKindIsCallable and cRefIsLexemeRef, once the registry can reach
  // them, do not call back into qdb_kInit.
  cFiltersParsed = true;
  // Static because the registry keeps the pointer and does not copy the struct; an automatic
  // variable would be gone after the return. The order must follow the fields of
  // QdbKindCQuestions: cRefIsDeclarein and cRefIsDefinein have the same signature, so swapping
  // them would compile and answer wrongly.
  static const QdbKindCQuestions questions = {cKindIsCallable, cRefIsDeclarein, cRefIsDefinein, cRefIsLexemeRef};
  // With no questions set, the registry answers 0 for C kinds in its per-language tests. From here
  // on qdb_kHasParameters(263) can reach cKindIsCallable and give 1.
  qdb_kCQuestionsSet(&questions);
}

// Enumerators count as objects, so 262 gives 1 along with 273 and 318. Parameters do not: 277
// gives 0.
int cKindIsObject(int32_t kind) { return c_Check(listObject, kind); }
// Functional macros count next to functions: 270 gives 1, the plain macro 269 gives 0. The ~asm
// belongs to the function alternative alone, so the assembly function 419 gives 0 while 425, C Asm
// Macro Functional, gives 1.
int cKindIsCallable(int32_t kind) { return c_Check(listCallable, kind); }
// Unknown and unresolved functions count too, such as 329 and 358. Unlike cKindIsCallable it
// leaves out functional macros.
int cKindIsFunction(int32_t kind) { return c_Check(listFunction, kind); }
// Adds parameters and typedefs to what cKindIsObject accepts: 277 and 324 give 1, the function 263
// gives 0.
int cKindIsTyped(int32_t kind) { return c_Check(listTyped, kind); }
int cKindIsAsmSection(int32_t kind) { return c_Check(listAsmSection, kind); }
// Structs and unions count as well, named or unnamed, resolved or not: 325, 338 and 412 all give
// 1.
int cKindIsClass(int32_t kind) { return c_Check(listClass, kind); }
// 263 gives 1, while 266, 313, 358 and 329 each fail on one of the exclusions: static, member,
// unresolved and unknown. The filter has no ~asm, so 419, C Asm Function Global, gives 1.
int cKindIsGlobalFunction(int32_t kind) { return c_Check(listGlobalFunction, kind); }
// 338 gives 1, but 415, C Unresolved Unnamed Class Type, gives 0 although cKindIsUnnamed accepts
// it.
int cKindIsUnnamedResolved(int32_t kind) { return c_Check(listUnnamedResolved, kind); }
int cKindIsEnumerator(int32_t kind) { return c_Check(listEnumerator, kind); }
// Goes by category rather than by name and needs no parsed list. Unlike cKindIsFunction it accepts
// assembly functions: 419 has category 3 and gives 1.
int cKindCategoryIsFunction(int32_t kind) { return qdbKindCategory(kind) == cCategoryFunction ? 1 : 0; }
int cKindIsFunctionalMacro(int32_t kind) { return c_Check(listFunctionalMacro, kind); }
// Not bound to C: 4125, Ada Function, gives 1 just as 263 does, while ~asm turns 419 away.
int cKindIsAnyFunction(int32_t kind) { return c_Check(listAnyFunction, kind); }
// Unresolved and assembly headers count, such as 362 and 421. A code file, 260, gives 0.
int cKindIsHeaderFile(int32_t kind) { return c_Check(listHeaderFile, kind); }
// Besides the local objects 275 and 276 this accepts assembly kinds with the word Local, such as
// the label 423. Parameters lack the word and give 0.
int cKindIsLocal(int32_t kind) { return c_Check(listLocal, kind); }
// Inactive and assembly macros are included: 268 and 424 give 1.
int cKindIsMacro(int32_t kind) { return c_Check(listMacro, kind); }
// Everything cKindIsMacro accepts except 271, C Macro Project, the one kind in the table that
// cKindIsProjectMacro accepts.
int cKindIsNonProjectMacro(int32_t kind) { return c_Check(listNonProjectMacro, kind); }
int cKindIsProjectMacro(int32_t kind) { return c_Check(listProjectMacro, kind); }
// Returns the masked flag, so a member gives 8 and not 1: 278 has flags 0x09, and 0x09 & 0x08 is
// 8. Test the result for nonzero instead of comparing it with 1. It reads the kind's record and
// needs no parsed list.
int cKindIsMember(int32_t kind) { return static_cast<int>(qdb_kIsMember(kind)); }
// Members stay in: 313 gives 1, and the static member 315 gives 0.
int cKindIsNonStaticFunction(int32_t kind) { return c_Check(listNonStaticFunction, kind); }
// 273 and its unresolved counterpart 364 give 1. 274 fails for being static, 275 for lacking the
// word Global.
int cKindIsNonStaticGlobalObject(int32_t kind) { return c_Check(listNonStaticGlobalObject, kind); }
int cKindIsParameter(int32_t kind) { return c_Check(listParameter, kind); }
// Static members are left out, so this is not the opposite of cKindIsNonStaticFunction: for 315
// both give 0.
int cKindIsStaticFunction(int32_t kind) { return c_Check(listStaticFunction, kind); }
// Accepts static objects of global, local and member kind, such as 274, 276 and 289.
int cKindIsStaticNonFunction(int32_t kind) { return c_Check(listStaticNonFunction, kind); }
int cKindIsTypedef(int32_t kind) { return c_Check(listTypedef, kind); }
// 324 and the unresolved 413 give 1; the member typedef 291 gives 0.
int cKindIsNonMemberTypedef(int32_t kind) { return c_Check(listNonMemberTypedef, kind); }
int cKindIsUnnamed(int32_t kind) { return c_Check(listUnnamed, kind); }
// Goes by the word in the name, not by the flag. 326, C Unknown Class Type, gives 0 here although
// its flags 0x71 include the unresolved bit 0x40, so qdb_kIsUnresolved answers differently.
int cKindIsUnresolved(int32_t kind) { return c_Check(listUnresolved, kind); }

// Accepts both directions, 519 and its inverse 520, and inactive calls such as 553. The filter is
// not bound to C, so 8199, Ada Call, gives 1 too.
int cRefIsCall(int32_t kind) { return c_Check(listCall, kind); }
// Adds the pointer uses 591 and 592 to the kinds of cRefIsCall.
int cRefIsCallOrPointer(int32_t kind) { return c_Check(listCallOrPointer, kind); }
// The bare word matches entity kinds as well: 524 and 530 give 1, but so does 403, C Unresolved
// Public Member Function Implicit.
int cRefIsImplicit(int32_t kind) { return c_Check(listImplicit, kind); }
int cRefIsInactive(int32_t kind) { return c_Check(listInactive, kind); }
// Inactive and implicit includes count, 555 and 561, but not the inverse 560, whose word is
// Includeby.
int cRefIsInclude(int32_t kind) { return c_Check(listInclude, kind); }
int cRefIsIncludeby(int32_t kind) { return c_Check(listIncludeby, kind); }
// Compares with one id, so the variants 530, C Declarein Implicit, and 532, C Declarein Using,
// give 0. It needs no registry and answers during the build as well.
int cRefIsDeclarein(int32_t kind) { return kind == cDeclarein ? 1 : 0; }
int cRefIsDefinein(int32_t kind) { return kind == cDefinein ? 1 : 0; }
// Accepts selected inverse kinds, such as 520, 528 and 576; forward kinds such as 519 give 0, and
// so do inverses that neither filter names, such as 544, C Endby.
int cRefIsLexemeRef(int32_t kind, int inactive) {
  // The flag decides only about the inactive forms of Callby, Includeby and Useby: 554, C Inactive
  // Callby, gives 1 when inactive is nonzero and 0 otherwise, while 520 gives 1 either way.
  return inactive ? c_Check(listLexemeRefInactive, kind) : c_Check(listLexemeRef, kind);
}
// Matches the whole word, so 585 and 591 give 1, but 586, C Useby, and 595, C Using, give 0.
int cRefIsUse(int32_t kind) { return c_Check(listUse, kind); }
int cRefIsUseby(int32_t kind) { return c_Check(listUseby, kind); }
// Both words are needed: 521 gives 1, while 597, C Virtual Private Base, and 519, C Call, give 0.
int cRefIsVirtualCall(int32_t kind) { return c_Check(listVirtualCall, kind); }
int cRefIsVirtualCallby(int32_t kind) { return c_Check(listVirtualCallby, kind); }

// Turns the access word of a member's long name into a code: 283 gives 2, 298 gives 3 and 313
// gives 4. No long name in the table has two access words, so the order of the tests does not
// change the result.
int cKindMemberAccess(int32_t kind) {
  if (c_Check(listMemberPrivate, kind)) return 2;
  if (c_Check(listMemberProtected, kind)) return 3;
  if (c_Check(listMemberPublic, kind)) return 4;
  // Members whose name states no access, which are the unknown ones 331, 332 and 333.
  if (c_Check(listMemberNoAccess, kind)) return 1;
  // Not a member, such as 263. A question asked during the build, before the lists are parsed,
  // also ends here, whatever the kind.
  return 0;
}
