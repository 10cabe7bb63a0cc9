// The Java kinds: the two tables the kind registry builds for the language,
// and the Java kind predicates. Every Java reference kind has relation flags 0.
#include "qdb/kinds/kinds_java.h"

#include <iterator>

#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric_classes.h"

namespace {

// Names are matched by filters and ids are stored in database files, so each
// row stays exactly as it is, odd spellings included: 16392 says "Enul", so a
// filter word enum does not select it.
const QdbEntityKindRow javaEntityKinds[] = {
    {16385, "Java Abstract Class Type Default Member", "Abstract Class", 13, 0x01, javaMetricClassTypes},
    {16386, "Java Abstract Class Type Private Member", "Abstract Class", 13, 0x01, javaMetricClassTypes},
    {16387, "Java Abstract Class Type Protected Member", "Abstract Class", 13, 0x01, javaMetricClassTypes},
    {16388, "Java Abstract Class Type Public Member", "Abstract Class", 13, 0x01, javaMetricClassTypes},
    {16389, "Java Abstract Enum Type Default Member", "Abstract Enum", 13, 0x01, javaMetricClassTypes},
    {16390, "Java Abstract Enum Type Private Member", "Abstract Enum", 13, 0x01, javaMetricClassTypes},
    {16391, "Java Abstract Enum Type Protected Member", "Abstract Enum", 13, 0x01, javaMetricClassTypes},
    {16392, "Java Abstract Enul Type Public Member", "Abstract Enum", 13, 0x01, javaMetricClassTypes},
    {16393, "Java Abstract Method Default Member", "Abstract Method", 11, 0x11, javaMetricClassMethods},
    {16394, "Java Abstract Method Protected Member", "Abstract Method", 11, 0x11, javaMetricClassMethods},
    {16395, "Java Abstract Method Public Member", "Abstract Method", 11, 0x11, javaMetricClassMethods},
    {16396, "Java Annotation Interface Type Default", "Annotation", 13, 0x01, javaMetricClassTypes},
    {16397, "Java Annotation Interface Type Private", "Annotation", 13, 0x01, javaMetricClassTypes},
    {16398, "Java Annotation Interface Type Protected", "Annotation", 13, 0x01, javaMetricClassTypes},
    {16399, "Java Annotation Interface Type Public", "Annotation", 13, 0x01, javaMetricClassTypes},
    {16400, "Java Catch Parameter", "Catch Parameter", 0, 0x01, nullptr},
    {16401, "Java Class Type Anonymous Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16402, "Java Class Type Default Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16403, "Java Class Type Private Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16404, "Java Class Type Protected Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16405, "Java Class Type Public Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16406, "Java Method Constructor Member Default", "Constructor", 11, 0x11, javaMetricClassMethods},
    {16407, "Java Method Constructor Member Protected", "Constructor", 11, 0x11, javaMetricClassMethods},
    {16408, "Java Method Constructor Member Private", "Constructor", 11, 0x11, javaMetricClassMethods},
    {16409, "Java Method Constructor Member Public", "Constructor", 11, 0x11, javaMetricClassMethods},
    {16410, "Java Variable EnumConstant Public Member", "EnumConstant", 14, 0x01, nullptr},
    {16411, "Java Enum Class Type Default Member", "Enum Type", 13, 0x01, javaMetricClassTypes},
    {16412, "Java Enum Class Type Private Member", "Enum Type", 13, 0x01, javaMetricClassTypes},
    {16413, "Java Enum Class Type Protected Member", "Enum Type", 13, 0x01, javaMetricClassTypes},
    {16414, "Java Enum Class Type Public Member", "Enum Type", 13, 0x01, javaMetricClassTypes},
    {16415, "Java File", "File", 0, 0x05, javaMetricClassFiles},
    {16416, "Java File Jar", "File", 0, 0x05, javaMetricClassFiles},
    {16417, "Java Final Class Type Default Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16418, "Java Final Class Type Private Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16419, "Java Final Class Type Protected Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16420, "Java Final Class Type Public Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16421, "Java Final Method Default Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16422, "Java Final Method Private Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16423, "Java Final Method Protected Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16424, "Java Final Method Public Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16425, "Java Final Variable Default Member", "Variable", 14, 0x01, nullptr},
    {16426, "Java Final Variable Local", "Variable", 14, 0x01, nullptr},
    {16427, "Java Final Variable Private Member", "Variable", 14, 0x01, nullptr},
    {16428, "Java Final Variable Protected Member", "Variable", 14, 0x01, nullptr},
    {16429, "Java Final Variable Public Member", "Variable", 14, 0x01, nullptr},
    {16430, "Java Interface Type Default", "Interface", 13, 0x01, javaMetricClassTypes},
    {16431, "Java Interface Type Private", "Interface", 13, 0x01, javaMetricClassTypes},
    {16432, "Java Interface Type Protected", "Interface", 13, 0x01, javaMetricClassTypes},
    {16433, "Java Interface Type Public", "Interface", 13, 0x01, javaMetricClassTypes},
    {16434, "Java Method Default Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16435, "Java Method Private Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16436, "Java Method Protected Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16437, "Java Method Public Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16438, "Java Package", "Package", 12, 0x01, nullptr},
    {16439, "Java Package Unnamed", "Package", 12, 0x01, nullptr},
    {16440, "Java Parameter", "Parameter", 0, 0x01, nullptr},
    {16441, "Java Static Abstract Class Type Default Member", "Abstract Class", 13, 0x01, javaMetricClassTypes},
    {16442, "Java Static Abstract Class Type Private Member", "Abstract Class", 13, 0x01, javaMetricClassTypes},
    {16443, "Java Static Abstract Class Type Protected Member", "Abstract Class", 13, 0x01, javaMetricClassTypes},
    {16444, "Java Static Abstract Class Type Public Member", "Abstract Class", 13, 0x01, javaMetricClassTypes},
    {16445, "Java Static Class Type Default Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16446, "Java Static Class Type Private Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16447, "Java Static Class Type Protected Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16448, "Java Static Class Type Public Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16449, "Java Static Final Class Type Default Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16450, "Java Static Final Class Type Private Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16451, "Java Static Final Class Type Protected Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16452, "Java Static Final Class Type Public Member", "Class", 13, 0x01, javaMetricClassTypes},
    {16453, "Java Static Final Method Default Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16454, "Java Static Final Method Private Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16455, "Java Static Final Method Protected Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16456, "Java Static Final Method Public Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16457, "Java Static Final Variable Default Member", "Variable", 14, 0x01, nullptr},
    {16458, "Java Static Final Variable Private Member", "Variable", 14, 0x01, nullptr},
    {16459, "Java Static Final Variable Protected Member", "Variable", 14, 0x01, nullptr},
    {16460, "Java Static Final Variable Public Member", "Variable", 14, 0x01, nullptr},
    {16461, "Java Static Method Default Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16462, "Java Static Method Private Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16463, "Java Static Method Protected Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16464, "Java Static Method Public Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16465, "Java Static Method Public Main Member", "Method", 11, 0x11, javaMetricClassMethods},
    {16466, "Java Static Variable Default Member", "Variable", 14, 0x01, nullptr},
    {16467, "Java Static Variable Private Member", "Variable", 14, 0x01, nullptr},
    {16468, "Java Static Variable Protected Member", "Variable", 14, 0x01, nullptr},
    {16469, "Java Static Variable Public Member", "Variable", 14, 0x01, nullptr},
    {16470, "Java Class Type TypeVariable", "TypeVariable", 13, 0x01, javaMetricClassTypes},
    {16471, "Java Unknown Class Type Member", "Unknown Class", 13, 0x61, nullptr},
    {16472, "Java Unknown Method Member", "Unknown Method", 11, 0x61, nullptr},
    {16473, "Java Unknown Package", "Unknown Package", 12, 0x61, nullptr},
    {16474, "Java Unknown Variable Member", "Unknown Variable", 14, 0x61, nullptr},
    {16475, "Java Unresolved Method", "Unresolved", 11, 0x61, nullptr},
    {16476, "Java Unresolved Package", "Unresolved", 12, 0x61, nullptr},
    {16477, "Java Unresolved Type", "Unresolved", 13, 0x61, nullptr},
    {16478, "Java Unresolved Variable", "Unresolved", 14, 0x61, nullptr},
    {16479, "Java Unused", "Unused", 0, 0x00, nullptr},
    {16480, "Java Variable Default Member", "Variable", 14, 0x01, nullptr},
    {16481, "Java Variable Local", "Variable", 14, 0x01, nullptr},
    {16482, "Java Variable Private Member", "Variable Private", 14, 0x01, nullptr},
    {16483, "Java Variable Protected Member", "Variable Protected", 14, 0x01, nullptr},
    {16484, "Java Variable Public Member", "Variable", 14, 0x01, nullptr},
};

// Each row holds a forward kind and its inverse, and the inverse id is the forward id plus one:
// 32769 is Call and 32770 is Callby. Inverse names end the main word in "by", except Containin and
// Definein. Variants such as Nondynamic, Implicit or Demand have their own ids but share the label
// of the basic kind, so a label alone does not tell 32787, 32789 and 32791 apart. The extend and
// implement rows also carry the word Couple, so a filter on couple selects more than the plain
// couple row 32777.
const QdbReferenceKindRow javaReferenceKinds[] = {
    {32769, "Java Call", "Call", 0x0, 32770, "Java Callby", "Call", 0x0},
    {32771, "Java Call Nondynamic", "Call", 0x0, 32772, "Java Callby Nondynamic", "Call", 0x0},
    {32773, "Java Cast", "Cast", 0x0, 32774, "Java Castby", "Cast", 0x0},
    {32775, "Java Contain", "Contain", 0x0, 32776, "Java Containin", "Contain", 0x0},
    {32777, "Java Couple", "Couple", 0x0, 32778, "Java Coupleby", "Couple", 0x0},
    {32779, "Java Create", "Create", 0x0, 32780, "Java Createby", "Create", 0x0},
    {32781, "Java Define", "Define", 0x0, 32782, "Java Definein", "Define", 0x0},
    {32783, "Java DotRef", "DotRef", 0x0, 32784, "Java DotRefby", "DotRef", 0x0},
    {32785, "Java End", "End", 0x0, 32786, "Java Endby", "End", 0x0},
    {32787, "Java Extend Couple", "Extend", 0x0, 32788, "Java Extendby Coupleby", "Extend", 0x0},
    {32789, "Java Extend Couple External", "Extend", 0x0, 32790, "Java Extendby Coupleby External", "Extend", 0x0},
    {32791, "Java Extend Couple Implicit", "Extend", 0x0, 32792, "Java Extendby Coupleby Implicit", "Extend", 0x0},
    {32793, "Java Implement Couple", "Implement", 0x0, 32794, "Java Implementby Coupleby", "Implement", 0x0},
    {32795, "Java Import", "Import", 0x0, 32796, "Java Importby", "Import", 0x0},
    {32797, "Java Import Demand", "Import", 0x0, 32798, "Java Importby Demand", "Import", 0x0},
    {32799, "Java Modify", "Modify", 0x0, 32800, "Java Modifyby", "Modify", 0x0},
    {32801, "Java Override", "Override", 0x0, 32802, "Java Overrideby", "Override", 0x0},
    {32803, "Java Set", "Set", 0x0, 32804, "Java Setby", "Set", 0x0},
    {32805, "Java Set Init", "Set", 0x0, 32806, "Java Setby Init", "Set", 0x0},
    {32807, "Java Throw", "Throw", 0x0, 32808, "Java Throwby", "Throw", 0x0},
    {32809, "Java Typed", "Typed", 0x0, 32810, "Java Typedby", "Typed", 0x0},
    {32811, "Java Use", "Use", 0x0, 32812, "Java Useby", "Use", 0x0},
};

}  // namespace

// Sets up the three Java metric classes and then passes both tables to the registry. The entity
// rows store the class functions uncalled, so a new class used in a row also needs its call added
// here, ahead of the table call.
void javaKindInit() {
  // The classes exist before any kind record points at them.
  javaMetricClassFiles();
  // Shared by the abstract, final, static and ordinary methods and by the constructors. The
  // unknown and unresolved method rows, 16472 and 16475, have nullptr instead.
  javaMetricClassMethods();
  // Shared by classes, enums, annotations, interfaces and the type variable row 16470. The unknown
  // class 16471 and the unresolved type 16477 have no metric class.
  javaMetricClassTypes();
  // Both number pairs lie just outside the ids in use. Entities fill 16385 to 16484, one hundred
  // rows, between 16384 and 16485. References fill 32769 to 32812 between 32768 and 32813; that is
  // 44 ids from 22 rows, since each row supplies two. The counts passed are rows, not ids, and
  // follow the arrays by themselves, but the bounds are written by hand and must be changed
  // together with the first or last id.
  qdb_kInitTables(16384, 16485, javaEntityKinds, static_cast<int>(std::size(javaEntityKinds)), 32768, 32813,
                  javaReferenceKinds, static_cast<int>(std::size(javaReferenceKinds)));
}

// Accepts every row with the word Method in its long name, whatever its access or modifiers. That
// includes constructors, for example 16406 "Java Method Constructor Member Default", as well as
// the unknown method 16472 and the unresolved method 16475. A caller that needs a method with a
// known definition cannot rely on this test alone.
int javaKindIsMethod(int32_t kind) { return qdbKindCheck(kind, "java method"); }

// Narrows javaKindIsMethod by the four constructor kinds 16406 to 16409: 16409 passes there but
// fails here, while 16437 passes both. Unknown and unresolved methods still pass, because their
// names do not contain Constructor.
int javaKindIsPlainMethod(int32_t kind) { return qdbKindCheck(kind, "java method ~constructor"); }

// Covers fields, local variables and both parameter kinds. Enum constants count as well, since
// 16410 is named "Java Variable EnumConstant Public Member", and so do the unknown variable 16474
// and the unresolved variable 16478. The type variable 16470 is a type: its name has the single
// word TypeVariable, not the word Variable.
int javaKindIsObject(int32_t kind) { return qdbKindCheck(kind, "java parameter, java variable"); }

// Selects two kinds, the ordinary parameter 16440 and the catch parameter 16400. Both also satisfy
// javaKindIsObject, so code that treats parameters differently from variables has to ask this
// question first.
int javaKindIsParameter(int32_t kind) { return qdbKindCheck(kind, "java parameter"); }

// Accepts 16 of the 22 forward kinds in the table. Cast, contain, plain couple, end, override and
// typed are left out, so a 0 does not mean that the kind is an inverse one.
int javaRefIsForward(int32_t kind) {
  // One listed word covers all variants of a kind: "java extend" takes 32787, 32789 and 32791, and
  // "java import" takes 32795 and the demand form 32797. Callby is a different word from Call,
  // which keeps 32770 out. Plain couple 32777 stays out although the extend names contain Couple,
  // because couple itself is not listed.
  return qdbKindCheck(kind,
                      "java call,java create,java define,java dotref,java extend,java implement,java import,"
                      "java modify,java set,java throw,java use");
}

// Mirrors javaRefIsForward row by row: when that accepts an id from the table, this accepts the id
// plus one. For example, 32803 Set passes there and 32804 Setby passes here. The two are not
// complements, as 32773 Cast and 32774 Castby both get 0 from each of them.
int javaRefIsInverse(int32_t kind) {
  // These eleven words are the inverses of the eleven in javaRefIsForward, in the same order, with
  // definein as the one that does not end in "by". A kind added to or removed from one list needs
  // the same change in the other, or the pairing of forward and inverse answers breaks.
  return qdbKindCheck(kind,
                      "java callby,java createby,java definein,java dotrefby,java extendby,java implementby,"
                      "java importby,java modifyby,java setby,java throwby,java useby");
}
