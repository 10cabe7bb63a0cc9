/*
 * Tests the rules that decide whether two file-entities, one newly read and one already there,
 * stand for the same entity. A rule answers 0 for no match, 1 if the new one is to lead and 2 if
 * the existing one is. Each language has its own rule with a table of pairs, and runTable builds
 * every pair in a new World of file records before asking the rule. Further tests cover the rule
 * that joins across languages and the kinds it accepts. The rules work from kind ids, so qdb_kInit
 * has to run before they are asked.
 */
#include "qdb/index/entity_match.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "qdb/store/file_record.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"

namespace {

// The kinds the tables use, by the names the kind tables give them.
enum : int32_t {
  // The match tables use these ids as plain numbers, so they must agree with the kind tables. A
  // constant added here needs a row in TableKindsAreTheNamedOnes as well; otherwise a wrong id
  // would quietly turn a match case into one about some other kind.
  cCodeFile = 260,
  cFunction = 263,
  cFunctionStatic = 266,
  cHeaderFile = 267,
  cMacro = 269,
  cMacroProject = 271,
  cNamespace = 272,
  cObjectGlobal = 273,
  cObjectGlobalStatic = 274,
  cObjectLocal = 275,
  cPublicMemberClassType = 308,
  cPublicMemberFunction = 313,
  cPublicMemberObject = 318,
  cStructType = 323,
  cTypedefType = 324,
  cUnknownHeaderFile = 328,
  cUnknownFunction = 329,
  cUnknownMacro = 330,
  cUnknownObject = 334,
  cUnresolvedFunction = 358,
  cUnresolvedFunctionStatic = 361,
  cUnresolvedHeaderFile = 362,
  cUnresolvedObjectGlobal = 364,
  cUnresolvedObjectGlobalStatic = 365,
  cUnresolvedStructType = 412,
  cUnresolvedTypedefType = 413,
  cAsmSection = 427,
  cAsmUnknown = 430,

  // The ids of one language lie together. Among the constants here C runs from 260 to 430, Fortran
  // from 1033 to 1050, Ada from 4124 to 4194, Java from 16405 to 16479, Jovial from 65560 to 65594
  // and Pascal from 262207 to 262407.
  adaFunctionExternal = 4124,
  adaProcedure = 4143,
  adaProcedureExternal = 4144,
  adaImplicit = 4135,
  adaUnknown = 4190,
  adaUnresolved = 4191,
  adaUnresolvedExternalProcedure = 4194,

  ftnFunction = 1033,
  ftnSubroutine = 1042,
  ftnUnknownModule = 1044,
  ftnUnresolved = 1046,
  ftnUnresolvedSubroutine = 1049,
  ftnVariable = 1050,

  javaClassTypePublicMember = 16405,
  javaMethodPublicMember = 16437,
  javaUnknownMethodMember = 16472,
  javaUnknownClassTypeMember = 16471,
  javaUnused = 16479,

  jovLocalVariableItem = 65560,
  jovExternalProcedureSubroutine = 65575,
  jovUnknown = 65591,
  jovUnresolvedCopyFile = 65594,

  pasRoutineFunctionLocal = 262207,
  pasRoutineFunctionGlobal = 262209,
  pasUnknownFunction = 262375,
  pasSqlUnresolved = 262407,

  noLanguage = 200,  // below every language's ids
};

// Ties the constants to the kind tables by their long names. If the ids move, this test fails and
// prints the id concerned, which is easier to act on than odd answers from the match tables.
TEST(EntityMatch, TableKindsAreTheNamedOnes) {
  qdb_kInit();
  const struct {
    int32_t kind;
    const char *name;
  } kinds[] = {
      {cCodeFile, "C Code File"},
      {cFunction, "C Function"},
      {cFunctionStatic, "C Function Static"},
      {cHeaderFile, "C Header File"},
      {cMacro, "C Macro"},
      {cMacroProject, "C Macro Project"},
      {cNamespace, "C Namespace"},
      {cObjectGlobal, "C Object Global"},
      {cObjectGlobalStatic, "C Object Global Static"},
      {cObjectLocal, "C Object Local"},
      {cPublicMemberClassType, "C Public Member Class Type"},
      {cPublicMemberFunction, "C Public Member Function"},
      {cPublicMemberObject, "C Public Member Object"},
      {cStructType, "C Struct Type"},
      {cTypedefType, "C Typedef Type"},
      {cUnknownHeaderFile, "C Unknown Header File"},
      {cUnknownFunction, "C Unknown Function"},
      {cUnknownMacro, "C Unknown Macro"},
      {cUnknownObject, "C Unknown Object"},
      {cUnresolvedFunction, "C Unresolved Function"},
      {cUnresolvedFunctionStatic, "C Unresolved Function Static"},
      {cUnresolvedHeaderFile, "C Unresolved Header File"},
      {cUnresolvedObjectGlobal, "C Unresolved Object Global"},
      {cUnresolvedObjectGlobalStatic, "C Unresolved Object Global Static"},
      {cUnresolvedStructType, "C Unresolved Struct Type"},
      {cUnresolvedTypedefType, "C Unresolved Typedef Type"},
      {cAsmSection, "C Asm Section"},
      {cAsmUnknown, "C Asm Unknown"},
      {adaFunctionExternal, "Ada Function External"},
      {adaProcedure, "Ada Procedure"},
      {adaProcedureExternal, "Ada Procedure External"},
      {adaImplicit, "Ada Implicit"},
      {adaUnknown, "Ada Unknown"},
      {adaUnresolved, "Ada Unresolved"},
      {adaUnresolvedExternalProcedure, "Ada Unresolved External Procedure"},
      {ftnFunction, "Fortran Function"},
      {ftnSubroutine, "Fortran Subroutine"},
      {ftnUnknownModule, "Fortran Unknown Module"},
      {ftnUnresolved, "Fortran Unresolved"},
      {ftnUnresolvedSubroutine, "Fortran Unresolved Subroutine"},
      {ftnVariable, "Fortran Variable"},
      {javaClassTypePublicMember, "Java Class Type Public Member"},
      {javaMethodPublicMember, "Java Method Public Member"},
      {javaUnknownMethodMember, "Java Unknown Method Member"},
      {javaUnknownClassTypeMember, "Java Unknown Class Type Member"},
      {javaUnused, "Java Unused"},
      {jovLocalVariableItem, "Jovial Local Variable Item"},
      {jovExternalProcedureSubroutine, "Jovial External Procedure Subroutine"},
      {jovUnknown, "Jovial Unknown"},
      {jovUnresolvedCopyFile, "Jovial Unresolved Copy File"},
      {pasRoutineFunctionLocal, "Pascal Routine Function Local"},
      {pasRoutineFunctionGlobal, "Pascal Routine Function Global"},
      {pasUnknownFunction, "Pascal Unknown Function"},
      {pasSqlUnresolved, "Pascal Sql Unresolved"},
  };
  for (const auto &k : kinds) EXPECT_STREQ(qdbKindNameLong(k.kind), k.name) << k.kind;
  // The later tests use this id as a kind that no rule may accept, which only makes sense while it
  // belongs to no language.
  EXPECT_EQ(qdbKindLanguage(noLanguage), 0);
}

// Where a file-entity lies, and what encloses it.
enum File { fileCode, fileHeader, fileHeaderUnindexed, fileOther };
// Parents matter to two groups of rows in the C table: static global objects, where the header's
// object needs its file as parent to match, and locals, which belong to a function. The other rows
// leave the parent out.
enum Parent { parentNone, parentFile, parentFunction };

// One side of a pair as a table row spells it, in the order of these fields. What a row leaves out
// is null, in the first code file and without a parent. So {cMacro, "M", nullptr, "#1", nullptr,
// fileOther} is a macro M with no long name, external name "#1", no type text, in the second code
// file.
struct Side {
  int32_t kind;
  const char *name = nullptr;
  const char *longName = nullptr;
  const char *external = nullptr;
  const char *typeText = nullptr;
  File file = fileCode;
  Parent parent = parentNone;
};

// Four file records: a code file, a header whose own file-entity the index has
// noted, a header the index has not reached yet (only its first file-entity
// says what it is) and another code file. Each holds its own file-entity and a
// function that local objects can belong to.
class World {
 public:
  World() {
    // The position in this list is the File enumerator's value: 0 for fileCode, 1 for fileHeader,
    // 2 for fileHeaderUnindexed and 3 for fileOther. The two lists have to be changed together, or
    // rows would land in a file of the wrong kind.
    const int32_t kinds[] = {cCodeFile, cHeaderFile, cHeaderFile, cCodeFile};
    for (int i = 0; i < 4; i++) {
      // Record 0 is the file itself and record 1 a function inside it. make() relies on these
      // positions when it picks a parent, and a file's first file-entity is what tells a header
      // that is not yet indexed from a code file.
      QdbFEntity *own = &records_[i][0], *function = &records_[i][1];
      own->file = function->file = &files_[i];
      own->kind = kinds[i];
      // The name fields take non-const pointers while the texts are literals, so a rule under test
      // may read them but must not write through them.
      own->name = const_cast<char *>("file");
      function->kind = cFunction;
      function->name = const_cast<char *>("f");
      function->parent = own;
      files_[i].fentities = records_[i];
      files_[i].entityCount = 2;
    }
    // This is the only record that gets the pointer. The code files leave it null just as the
    // unindexed header does, so a null here does not tell what sort of file it is; the kind of the
    // first file-entity has to be asked.
    files_[fileHeader].ownFEntity = &records_[fileHeader][0];
  }

  // Returns a file-entity that stands beside the file's own two records and is not counted among
  // them. It points into this World's arrays, so it must not be used once the World is gone. The
  // fields a Side does not name stay zero.
  QdbFEntity make(const Side &side) {
    QdbFEntity fe{};
    fe.file = &files_[side.file];
    fe.kind = side.kind;
    fe.name = const_cast<char *>(side.name);
    fe.longName = const_cast<char *>(side.longName);
    fe.externalName = const_cast<char *>(side.external);
    fe.typeText = const_cast<char *>(side.typeText);
    // The parent comes from the same file as the side itself: record 0 for parentFile, record 1
    // for parentFunction. Without a parent the pointer stays null, which the row "static object
    // without a parent" depends on.
    if (side.parent != parentNone) fe.parent = &records_[side.file][side.parent == parentFile ? 0 : 1];
    return fe;
  }

 private:
  // The two arrays point at each other by address. A copied World would still point into the one
  // it was copied from, so each pair gets a World built in place.
  QdbFile files_[4] = {};
  QdbFEntity records_[4][2] = {};
};

// n is the new file-entity and e the existing one, in the order the rule receives them, so
// swapping the sides of a row asks a different question. The kinds after the call are filled in
// only where a rule is expected to rewrite one, as when an included code file becomes a header.
struct Case {
  const char *what;
  Side n;
  Side e;
  int expected;
  int32_t nKindAfter = 0;  // 0: the kind stays
  int32_t eKindAfter = 0;
};

using Rule = int (*)(QdbFEntity *, QdbFEntity *);

// Runs one table against one rule. The length is deduced from the array, so rows can be added to a
// table without a count to keep in step.
template <size_t count>
void runTable(Rule rule, const Case (&cases)[count]) {
  qdb_kInit();
  for (const Case &c : cases) {
    // Built anew for every row, together with both file-entities. A rule may change a kind in
    // place, and a shared pair would carry that change into the rows that follow.
    World world;
    QdbFEntity n = world.make(c.n), e = world.make(c.e);
    EXPECT_EQ(rule(&n, &e), c.expected) << c.what;
    // The kinds are compared even where nothing should change. That catches a rule which rewrites
    // a kind and then refuses the pair, or which rewrites the wrong side.
    EXPECT_EQ(n.kind, c.nKindAfter ? c.nKindAfter : c.n.kind) << c.what;
    EXPECT_EQ(e.kind, c.eKindAfter ? c.eKindAfter : c.e.kind) << c.what;
  }
}

// Special cases come before the general comparison. A static function and an unresolved static one
// in a header give 1, but with the external name "#s" on the first the answer is 0, so the "#"
// test has to come earlier. A function and an unknown object match even with the external names
// "f" and "g", although the same names keep a function and an unknown function apart.
TEST(EntityMatch, C) {
  // Swapping the sides is not always a mirror image, mainly because of missing external names. An
  // unknown function without one matches an unknown function that has "x" and gives 2, but the
  // other way round gives 0. An unresolved function with "f" accepts a resolved function that has
  // none, yet refuses an unresolved one that has none. Whoever changes the order of the tests in
  // the rule should expect such rows to move first.
  const Case cases[] = {
      // "#" names stay within their file, whatever the kinds.
      {"# macros of two files", {cMacro, "M", nullptr, "#1"}, {cMacro, "M", nullptr, "#1", nullptr, fileOther}, 0},
      {"# macros of one file", {cMacro, "M", nullptr, "#1"}, {cMacro, "M", nullptr, "#1"}, 2},
      {"# on the existing side only", {cMacro, "M", nullptr, "1"}, {cMacro, "M", nullptr, "#1", nullptr, fileOther}, 0},
      {"# on the new side only", {cMacro, "M", nullptr, "#1"}, {cMacro, "M", nullptr, "1", nullptr, fileOther}, 0},
      {"# before the static pairs",
       {cFunctionStatic, "s", nullptr, "#s"},
       {cUnresolvedFunctionStatic, "s", nullptr, nullptr, nullptr, fileHeader},
       0},
      {"# with no hash at the start",
       {cMacro, "M", nullptr, "a#"},
       {cMacro, "M", nullptr, "a#", nullptr, fileOther},
       2},

      // Static functions and their unresolved or unknown declarations.
      {"static function, unresolved static arrived first",
       {cFunctionStatic, "s"},
       {cUnresolvedFunctionStatic, "s", nullptr, nullptr, nullptr, fileHeader},
       1},
      {"unresolved static, static function arrived first",
       {cUnresolvedFunctionStatic, "s", nullptr, nullptr, nullptr, fileHeader},
       {cFunctionStatic, "s"},
       2},
      {"static function, unknown function of a noted header",
       {cFunctionStatic, "s"},
       {cUnknownFunction, "s", nullptr, nullptr, nullptr, fileHeader},
       1},
      {"static function, unknown function of a header not yet indexed",
       {cFunctionStatic, "s"},
       {cUnknownFunction, "s", nullptr, nullptr, nullptr, fileHeaderUnindexed},
       1},
      {"static function, unknown function of a code file",
       {cFunctionStatic, "s"},
       {cUnknownFunction, "s", nullptr, nullptr, nullptr, fileOther},
       0},
      {"unknown function of a header, static function arrived first",
       {cUnknownFunction, "s", nullptr, nullptr, nullptr, fileHeader},
       {cFunctionStatic, "s"},
       2},
      {"unknown function of a code file, static function arrived first",
       {cUnknownFunction, "s", nullptr, nullptr, nullptr, fileOther},
       {cFunctionStatic, "s"},
       0},

      // Static global objects of headers.
      {"static object of a header, unresolved arrived first",
       {cObjectGlobalStatic, "o", nullptr, nullptr, nullptr, fileHeader, parentFile},
       {cUnresolvedObjectGlobalStatic, "o", nullptr, nullptr, nullptr, fileCode},
       1},
      {"static object of a code file",
       {cObjectGlobalStatic, "o", nullptr, nullptr, nullptr, fileCode, parentFile},
       {cUnresolvedObjectGlobalStatic, "o", nullptr, nullptr, nullptr, fileOther},
       0},
      {"static object without a parent",
       {cObjectGlobalStatic, "o", nullptr, nullptr, nullptr, fileHeader},
       {cUnresolvedObjectGlobalStatic, "o"},
       0},
      {"unresolved static object, the header's arrived first",
       {cUnresolvedObjectGlobalStatic, "o"},
       {cObjectGlobalStatic, "o", nullptr, nullptr, nullptr, fileHeader, parentFile},
       2},
      {"unresolved static object, a code file's arrived first",
       {cUnresolvedObjectGlobalStatic, "o"},
       {cObjectGlobalStatic, "o", nullptr, nullptr, nullptr, fileOther, parentFile},
       0},

      // An unknown object that is really a function.
      {"unknown object, function arrived first",
       {cUnknownObject, "f"},
       {cFunction, "f", nullptr, "f", nullptr, fileOther},
       2},
      {"unknown object, member function arrived first",
       {cUnknownObject, "f"},
       {cPublicMemberFunction, "f", nullptr, "x", nullptr, fileOther},
       2},
      {"function, unknown object arrived first",
       {cFunction, "f", nullptr, "f"},
       {cUnknownObject, "f", nullptr, "g", nullptr, fileOther},
       1},
      {"unknown object, unresolved function",
       {cUnknownObject, "f"},
       {cUnresolvedFunction, "f", nullptr, nullptr, nullptr, fileOther},
       0},
      {"unknown object, global object",
       {cUnknownObject, "o"},
       {cObjectGlobal, "o", nullptr, "o", nullptr, fileOther},
       2},

      // Locals never join.
      {"locals of one function",
       {cObjectLocal, "i", nullptr, nullptr, nullptr, fileCode, parentFunction},
       {cObjectLocal, "i", nullptr, nullptr, nullptr, fileCode, parentFunction},
       0},

      // Kind flags and categories.
      {"static function and unresolved function",
       {cFunctionStatic, "f"},
       {cUnresolvedFunction, "f", nullptr, nullptr, nullptr, fileOther},
       0},
      {"function and unresolved object",
       {cFunction, "f", nullptr, "f"},
       {cUnresolvedObjectGlobal, "f", nullptr, "f", nullptr, fileOther},
       0},
      {"member and non-member object",
       {cPublicMemberObject, "o", "S::o", "o"},
       {cUnresolvedObjectGlobal, "o", "S::o", "o", nullptr, fileOther},
       0},
      {"member and non-member class",
       {cPublicMemberClassType, "S", "T::S", "x"},
       {cUnresolvedStructType, "S", "T::S", "x", nullptr, fileOther},
       1},

      // Long names, case-sensitive, the name standing in for a missing long name.
      {"long names differ",
       {cUnresolvedFunction, "f", "A::f", "f"},
       {cFunction, "f", "B::f", "f", nullptr, fileOther},
       0},
      {"long names differ in case",
       {cUnresolvedFunction, "f", nullptr, "f"},
       {cFunction, "F", nullptr, "f", nullptr, fileOther},
       0},
      {"name against long name",
       {cUnresolvedFunction, "f", nullptr, "f"},
       {cFunction, "g", "f", "f", nullptr, fileOther},
       2},

      // Typedefs of one name with other types are other types.
      {"typedefs, types differ",
       {cTypedefType, "t", nullptr, nullptr, "int"},
       {cTypedefType, "t", nullptr, nullptr, "long", fileOther},
       0},
      {"typedefs, one type",
       {cTypedefType, "t", nullptr, nullptr, "int"},
       {cTypedefType, "t", nullptr, nullptr, "int", fileOther},
       2},
      {"typedefs, one without a type",
       {cTypedefType, "t", nullptr, nullptr, "int"},
       {cTypedefType, "t", nullptr, nullptr, nullptr, fileOther},
       0},
      {"typedefs, both without a type",
       {cTypedefType, "t"},
       {cTypedefType, "t", nullptr, nullptr, nullptr, fileOther},
       2},
      {"unresolved typedef with another type",
       {cUnresolvedTypedefType, "t", nullptr, nullptr, "int"},
       {cTypedefType, "t", nullptr, nullptr, "long", fileOther},
       0},
      {"unresolved typedef with the same type",
       {cUnresolvedTypedefType, "t", nullptr, nullptr, "int"},
       {cTypedefType, "t", nullptr, nullptr, "int", fileOther},
       2},

      {"namespaces", {cNamespace, "ns"}, {cNamespace, "ns", nullptr, nullptr, nullptr, fileOther}, 2},

      // Resolved pairs: only macros, typedefs, sections and headers join.
      {"two functions", {cFunction, "f", nullptr, "f"}, {cFunction, "f", nullptr, "f", nullptr, fileOther}, 0},
      {"two global objects",
       {cObjectGlobal, "o", nullptr, "o"},
       {cObjectGlobal, "o", nullptr, "o", nullptr, fileOther},
       0},
      {"two macros", {cMacro, "M", nullptr, "1"}, {cMacro, "M", nullptr, "2", nullptr, fileOther}, 2},
      {"two project macros", {cMacroProject, "M"}, {cMacroProject, "M", nullptr, nullptr, nullptr, fileOther}, 2},
      {"project and non-project macro", {cMacroProject, "M"}, {cMacro, "M", nullptr, nullptr, nullptr, fileOther}, 0},
      {"non-project and project macro", {cMacro, "M"}, {cMacroProject, "M", nullptr, nullptr, nullptr, fileOther}, 0},
      {"two sections", {cAsmSection, ".text"}, {cAsmSection, ".text", nullptr, nullptr, nullptr, fileOther}, 2},
      {"two header files", {cHeaderFile, "a.h"}, {cHeaderFile, "a.h", nullptr, nullptr, nullptr, fileOther}, 2},
      {"two code files", {cCodeFile, "a.c"}, {cCodeFile, "a.c", nullptr, nullptr, nullptr, fileOther}, 0},
      {"two unknown asm symbols", {cAsmUnknown, "x"}, {cAsmUnknown, "x", nullptr, nullptr, nullptr, fileOther}, 0},

      // Unknown and unresolved: by external name; the resolved side leads.
      {"function, unresolved arrived first",
       {cFunction, "f", nullptr, "f"},
       {cUnresolvedFunction, "f", nullptr, "f", nullptr, fileHeader},
       1},
      {"unresolved, function arrived first",
       {cUnresolvedFunction, "f", nullptr, "f", nullptr, fileHeader},
       {cFunction, "f", nullptr, "f"},
       2},
      {"unresolved, function of another external name",
       {cUnresolvedFunction, "f", nullptr, "f"},
       {cFunction, "f", nullptr, "g", nullptr, fileOther},
       0},
      {"unresolved, function without external name",
       {cUnresolvedFunction, "f", nullptr, "f"},
       {cFunction, "f", nullptr, nullptr, nullptr, fileOther},
       2},
      {"unresolved, unresolved without external name",
       {cUnresolvedFunction, "f", nullptr, "f"},
       {cUnresolvedFunction, "f", nullptr, nullptr, nullptr, fileOther},
       0},
      {"two unresolved without external names",
       {cUnresolvedFunction, "f"},
       {cUnresolvedFunction, "f", nullptr, nullptr, nullptr, fileOther},
       2},
      {"external names differ in case",
       {cUnresolvedFunction, "f", nullptr, "f"},
       {cFunction, "f", nullptr, "F", nullptr, fileOther},
       0},
      {"function without external name, unresolved",
       {cFunction, "f"},
       {cUnresolvedFunction, "f", nullptr, "f", nullptr, fileOther},
       1},
      {"function of another external name, unresolved",
       {cFunction, "f", nullptr, "g"},
       {cUnresolvedFunction, "f", nullptr, "f", nullptr, fileOther},
       0},
      {"unknown without external name, function",
       {cUnknownFunction, "f"},
       {cFunction, "f", nullptr, "f", nullptr, fileOther},
       2},
      {"unknown of another external name, function",
       {cUnknownFunction, "f", nullptr, "g"},
       {cFunction, "f", nullptr, "f", nullptr, fileOther},
       0},
      {"function, unknown without external name",
       {cFunction, "f", nullptr, "f"},
       {cUnknownFunction, "f", nullptr, nullptr, nullptr, fileOther},
       1},
      {"function, unknown of another external name",
       {cFunction, "f", nullptr, "f"},
       {cUnknownFunction, "f", nullptr, "g", nullptr, fileOther},
       0},
      {"unknown macro, macro", {cUnknownMacro, "M"}, {cMacro, "M", nullptr, "1", nullptr, fileOther}, 2},
      {"unknown with external name, unknown without",
       {cUnknownFunction, "f", nullptr, "x"},
       {cUnknownFunction, "f", nullptr, nullptr, nullptr, fileOther},
       0},
      {"unknown without external name, unknown with",
       {cUnknownFunction, "f"},
       {cUnknownFunction, "f", nullptr, "x", nullptr, fileOther},
       2},
      {"unresolved, unknown without external name",
       {cUnresolvedFunction, "f", nullptr, "f"},
       {cUnknownFunction, "f", nullptr, nullptr, nullptr, fileOther},
       1},

      // A code file that another file includes becomes a header.
      {"code file, unresolved header arrived first",
       {cCodeFile, "b.c"},
       {cUnresolvedHeaderFile, "b.c", nullptr, nullptr, nullptr, fileOther},
       1,
       cHeaderFile},
      {"unresolved header, code file arrived first",
       {cUnresolvedHeaderFile, "b.c", nullptr, nullptr, nullptr, fileOther},
       {cCodeFile, "b.c"},
       2,
       0,
       cHeaderFile},
      {"unknown header, code file arrived first",
       {cUnknownHeaderFile, "b.c", nullptr, nullptr, nullptr, fileOther},
       {cCodeFile, "b.c"},
       2,
       0,
       cHeaderFile},
      {"code file, unknown header arrived first",
       {cCodeFile, "b.c"},
       {cUnknownHeaderFile, "b.c", nullptr, nullptr, nullptr, fileOther},
       1,
       cHeaderFile},
      {"header file, unresolved header",
       {cHeaderFile, "b.h"},
       {cUnresolvedHeaderFile, "b.h", nullptr, nullptr, nullptr, fileOther},
       1},
      {"code file, unresolved header of another external name",
       {cCodeFile, "b.c", nullptr, "x"},
       {cUnresolvedHeaderFile, "b.c", nullptr, "y", nullptr, fileOther},
       0},
  };
  // The rows on included files also test the change of kind. The code file becomes a header
  // whichever side it is on, so the new kind stands in nKindAfter when the code file is read
  // second and in eKindAfter when it was there first. When the external names "x" and "y" keep the
  // pair apart, it must remain a code file.
  runTable(cEntityMatch, cases);
}

// Case is ignored in the name, the long name and the external name. Kinds need not be equal: a
// procedure and an external function join as long as both are global. An external name must be
// present on both sides, and an empty one counts as present, so two empty ones match while two
// null ones do not.
TEST(EntityMatch, Ada) {
  // The new side's kind settles who leads. If it is unknown or unresolved the answer is 2,
  // otherwise 1, and that includes two resolved procedures. A missing long name is replaced by the
  // name, which is why "Pkg.P" without a long name matches the long name "pkg.p".
  const Case cases[] = {
      {"names differ only in case", {adaProcedure, "P", "Pkg.P", "pkg.p"}, {adaProcedure, "p", "PKG.P", "PKG.P"}, 1},
      {"name against long name", {adaProcedure, "Pkg.P", nullptr, "x"}, {adaProcedure, "P", "pkg.p", "X"}, 1},
      {"kinds differ, both global", {adaProcedure, "P", "Pkg.P", "x"}, {adaFunctionExternal, "P", "Pkg.P", "x"}, 1},
      {"empty external names", {adaProcedure, "P", nullptr, ""}, {adaProcedure, "P", nullptr, ""}, 1},
      {"no external name, new", {adaProcedure, "P", nullptr, nullptr}, {adaProcedure, "P", nullptr, "x"}, 0},
      {"no external name, existing", {adaProcedure, "P", nullptr, "x"}, {adaProcedure, "P", nullptr, nullptr}, 0},
      {"no external names", {adaProcedure, "P"}, {adaProcedure, "P"}, 0},
      {"not global, new", {adaImplicit, "P", nullptr, "x"}, {adaProcedure, "P", nullptr, "x"}, 0},
      {"not global, existing", {adaProcedure, "P", nullptr, "x"}, {adaImplicit, "P", nullptr, "x"}, 0},
      {"long names differ", {adaProcedure, "P", "A.P", "x"}, {adaProcedure, "P", "B.P", "x"}, 0},
      {"external names differ", {adaProcedure, "P", nullptr, "x"}, {adaProcedure, "P", nullptr, "y"}, 0},
      {"unknown, equal external names", {adaUnknown, "P", nullptr, "X"}, {adaProcedure, "P", nullptr, "x"}, 2},
      {"unknown, other external name", {adaUnknown, "P", nullptr, "x"}, {adaProcedure, "P", nullptr, "y"}, 0},
      {"unresolved, equal external names", {adaUnresolved, "P", nullptr, "x"}, {adaProcedure, "P", nullptr, "x"}, 2},
      {"unresolved external, equal external names",
       {adaUnresolvedExternalProcedure, "P", nullptr, "x"},
       {adaProcedureExternal, "P", nullptr, "x"},
       2},
      {"unresolved, other external name", {adaUnresolved, "P", nullptr, "x"}, {adaProcedure, "P", nullptr, "y"}, 0},
      {"resolved, unresolved arrived first", {adaProcedure, "P", nullptr, "x"}, {adaUnresolved, "P", nullptr, "x"}, 1},
      {"resolved, unknown arrived first", {adaProcedure, "P", nullptr, "x"}, {adaUnknown, "P", nullptr, "x"}, 1},
  };
  // This table and those of the languages after it name no kind after the call, so runTable also
  // holds these rules to leaving both kinds as they were, in matches and refusals alike.
  runTable(adaEntityMatch, cases);
}

// Works along the lines of Ada: "SOLVE" with "solve_" equals "solve" with "SOLVE_", a subroutine
// can join a function, and one missing external name is enough to refuse the pair.
TEST(EntityMatch, Fortran) {
  // The two unknown modules give 2, so an unknown new side yields to the existing one even if that
  // is no better known. The external names still have to agree, as the row with "m" and "n" shows.
  const Case cases[] = {
      {"names differ only in case",
       {ftnSubroutine, "SOLVE", nullptr, "solve_"},
       {ftnSubroutine, "solve", nullptr, "SOLVE_"},
       1},
      {"subroutine and function", {ftnSubroutine, "s", nullptr, "s"}, {ftnFunction, "s", nullptr, "s"}, 1},
      {"no external name", {ftnSubroutine, "s"}, {ftnSubroutine, "s", nullptr, "s"}, 0},
      {"long names differ", {ftnSubroutine, "s", "m%s", "s"}, {ftnSubroutine, "s", "n%s", "s"}, 0},
      {"external names differ", {ftnVariable, "v", nullptr, "a"}, {ftnVariable, "v", nullptr, "b"}, 0},
      {"unresolved subroutine, subroutine arrived first",
       {ftnUnresolvedSubroutine, "s", nullptr, "s"},
       {ftnSubroutine, "s", nullptr, "S"},
       2},
      {"subroutine, unresolved arrived first",
       {ftnSubroutine, "s", nullptr, "s"},
       {ftnUnresolved, "s", nullptr, "s"},
       1},
      {"unknown module", {ftnUnknownModule, "m", nullptr, "m"}, {ftnUnknownModule, "M", nullptr, "M"}, 2},
      {"unknown module, other external name",
       {ftnUnknownModule, "m", nullptr, "m"},
       {ftnUnknownModule, "m", nullptr, "n"},
       0},
  };
  runTable(ftnEntityMatch, cases);
}

// A method and a type do not join in either order, even when every name is equal, and the split
// holds for unknown kinds too: an unknown type is refused by a method, while an unknown method is
// accepted.
TEST(EntityMatch, Java) {
  // The external name is compared as a whole and without case, so "a.B.run()" equals "A.B.RUN()".
  // Equal texts are not enough on their own: two javaUnused entries with the same name and
  // external name are refused because the kind is not global.
  const Case cases[] = {
      {"methods, names differ only in case",
       {javaMethodPublicMember, "run", "a.B.run", "a.B.run()"},
       {javaMethodPublicMember, "Run", "A.b.RUN", "A.B.RUN()"},
       1},
      {"method and type",
       {javaMethodPublicMember, "X", "a.X", "a.X"},
       {javaClassTypePublicMember, "X", "a.X", "a.X"},
       0},
      {"type and method",
       {javaClassTypePublicMember, "X", "a.X", "a.X"},
       {javaMethodPublicMember, "X", "a.X", "a.X"},
       0},
      {"unknown method, method",
       {javaUnknownMethodMember, "run", "a.B.run", "x"},
       {javaMethodPublicMember, "run", "a.B.run", "x"},
       2},
      {"unknown type, method",
       {javaUnknownClassTypeMember, "X", nullptr, "x"},
       {javaMethodPublicMember, "X", nullptr, "x"},
       0},
      {"method, unknown method",
       {javaMethodPublicMember, "run", nullptr, "x"},
       {javaUnknownMethodMember, "run", nullptr, "x"},
       1},
      {"not global", {javaUnused, "u", nullptr, "x"}, {javaUnused, "u", nullptr, "x"}, 0},
      {"no external name", {javaMethodPublicMember, "run"}, {javaMethodPublicMember, "run"}, 0},
      {"external names differ",
       {javaMethodPublicMember, "run", nullptr, "x"},
       {javaMethodPublicMember, "run", nullptr, "y"},
       0},
  };
  runTable(javaEntityMatch, cases);
}

// Two local items with the same name and external name are refused, since such a name means
// something only inside its own routine. The external procedures are the ones that can join.
TEST(EntityMatch, Jovial) {
  // The long names "a" and "b" keep two procedures apart although name and external name agree.
  // When a long name is given, it is what gets compared, and the short name no longer helps.
  const Case cases[] = {
      {"names differ only in case",
       {jovExternalProcedureSubroutine, "PROC", nullptr, "proc"},
       {jovExternalProcedureSubroutine, "proc", nullptr, "PROC"},
       1},
      {"local items", {jovLocalVariableItem, "i", nullptr, "i"}, {jovLocalVariableItem, "i", nullptr, "i"}, 0},
      {"unknown, procedure", {jovUnknown, "p", nullptr, "p"}, {jovExternalProcedureSubroutine, "p", nullptr, "p"}, 2},
      {"procedure, unknown", {jovExternalProcedureSubroutine, "p", nullptr, "p"}, {jovUnknown, "p", nullptr, "p"}, 1},
      {"unresolved copy file",
       {jovUnresolvedCopyFile, "c", nullptr, "c"},
       {jovUnresolvedCopyFile, "C", nullptr, "C"},
       2},
      {"no external name",
       {jovExternalProcedureSubroutine, "p"},
       {jovExternalProcedureSubroutine, "p", nullptr, "p"},
       0},
      {"long names differ",
       {jovExternalProcedureSubroutine, "p", "a", "p"},
       {jovExternalProcedureSubroutine, "p", "b", "p"},
       0},
  };
  runTable(jovEntityMatch, cases);
}

// A global function joins another, and a local one does not, even with identical texts. The kinds
// differ only in "Global" and "Local", so the decision has to come from the kind.
TEST(EntityMatch, Pascal) {
  // The unresolved side here is an SQL kind and still joins an ordinary function: 2 when it is
  // new, 1 when it was there first. With external names "f" and "F" the match also shows that case
  // is ignored.
  const Case cases[] = {
      {"names differ only in case",
       {pasRoutineFunctionGlobal, "Sum", "Unit1.Sum", "unit1.sum"},
       {pasRoutineFunctionGlobal, "SUM", "UNIT1.SUM", "UNIT1.SUM"},
       1},
      {"local functions",
       {pasRoutineFunctionLocal, "f", nullptr, "f"},
       {pasRoutineFunctionLocal, "f", nullptr, "f"},
       0},
      {"unknown, function", {pasUnknownFunction, "f", nullptr, "f"}, {pasRoutineFunctionGlobal, "f", nullptr, "f"}, 2},
      {"unknown, other external name",
       {pasUnknownFunction, "f", nullptr, "f"},
       {pasRoutineFunctionGlobal, "f", nullptr, "g"},
       0},
      {"unresolved, function", {pasSqlUnresolved, "f", nullptr, "f"}, {pasRoutineFunctionGlobal, "f", nullptr, "F"}, 2},
      {"function, unresolved", {pasRoutineFunctionGlobal, "f", nullptr, "f"}, {pasSqlUnresolved, "f", nullptr, "f"}, 1},
      {"no external name", {pasRoutineFunctionGlobal, "f", nullptr, "f"}, {pasRoutineFunctionGlobal, "f"}, 0},
  };
  runTable(pasEntityMatch, cases);
}

// Absent file-entities, and kinds of no language, match nothing under any rule.
TEST(EntityMatch, AbsentOrLanguagelessFileEntities) {
  qdb_kInit();
  // Runs in step with kinds below: kinds[i] is a kind that rules[i] joins with itself. A rule
  // added here needs an entry there at the same position, and not just any kind will do; two plain
  // C functions, for instance, give 0 under the C rule.
  const Rule rules[] = {cEntityMatch,   adaEntityMatch, ftnEntityMatch,    javaEntityMatch,
                        jovEntityMatch, pasEntityMatch, qdb_eEntityMatchML};
  const int32_t kinds[] = {cMacro,     adaUnknown,         ftnUnknownModule,       javaUnknownMethodMember,
                           jovUnknown, pasUnknownFunction, ftnUnresolvedSubroutine};
  for (size_t i = 0; i < std::size(rules); i++) {
    World world;
    // The external name is given on purpose. The tables above show the Ada, Fortran, Java, Jovial
    // and Pascal rules refusing pairs that lack one, and a 0 further down must not come from that.
    QdbFEntity fe = world.make({kinds[i], "x", nullptr, "x"});
    QdbFEntity same = fe;
    // Without this check a rule that always answered 0 would pass everything else in the loop.
    EXPECT_NE(rules[i](&fe, &same), 0) << i;  // the rule does answer for its own kinds
    // Each side is left out in turn and then both, so a rule has to test both pointers before it
    // reads either kind.
    EXPECT_EQ(rules[i](nullptr, &same), 0) << i;
    EXPECT_EQ(rules[i](&fe, nullptr), 0) << i;
    EXPECT_EQ(rules[i](nullptr, nullptr), 0) << i;
    // 2049 and 1024 are there because an id can belong to a language's numbers and still not be an
    // entity kind. A rule that only looked at the range of the id could let them through.
    for (int32_t none :
         {0, int32_t(noLanguage), 2049 /* a Fortran reference kind */, 1024 /* a block's empty slot */}) {
      QdbFEntity odd = world.make({none, "x", nullptr, "x"});
      QdbFEntity odd2 = odd;
      // The odd kind is tried as the new side, as the existing side, and against a copy of itself.
      // In the last case kinds and names are all equal, and equality alone must not count as a
      // match.
      EXPECT_EQ(rules[i](&odd, &same), 0) << i << " " << none;
      EXPECT_EQ(rules[i](&fe, &odd), 0) << i << " " << none;
      EXPECT_EQ(rules[i](&odd, &odd2), 0) << i << " " << none;
    }
  }
}

// Linkable is narrower than global. For Ada the kind must be an external one, for C static
// functions and objects are out and so are macros, and for Fortran only functions and subroutines
// count. ftnUnresolved is refused while ftnUnresolvedSubroutine is accepted, so an unresolved kind
// has to say that it is a subprogram. The Java, Jovial and Pascal kinds listed here all answer 0.
TEST(EntityMatch, Linkable) {
  qdb_kInit();
  const struct {
    int32_t kind;
    int linkable;
  } cases[] = {
      {adaProcedureExternal, 1},
      {adaFunctionExternal, 1},
      {adaUnresolvedExternalProcedure, 1},
      {adaProcedure, 0},
      {adaUnknown, 0},
      {cFunction, 1},
      {cPublicMemberFunction, 1},
      {cUnresolvedFunction, 1},
      {cUnknownFunction, 1},
      {cFunctionStatic, 0},
      {cUnresolvedFunctionStatic, 0},
      {cObjectGlobal, 1},
      {cUnresolvedObjectGlobal, 1},
      {cObjectGlobalStatic, 0},
      {cMacro, 0},
      {ftnSubroutine, 1},
      {ftnFunction, 1},
      {ftnUnresolvedSubroutine, 1},
      {ftnUnresolved, 0},
      {ftnVariable, 0},
      {javaMethodPublicMember, 0},
      {jovExternalProcedureSubroutine, 0},
      {pasRoutineFunctionGlobal, 0},
      {noLanguage, 0},
      {0, 0},
  };
  for (const auto &c : cases) EXPECT_EQ(qdb_eKindIsLinkable(c.kind), c.linkable) << c.kind;
}

// Across languages only linkable kinds join, and a real declaration takes the
// place of an unknown or unresolved one, whichever file is read first.
TEST(EntityMatch, MultiLanguage) {
  qdb_kInit();
  // Once both kinds are linkable, the answers fit this order of questions: is the existing side
  // unknown (1), is the new side unknown (2), is the existing side unresolved (1), is the new side
  // unresolved (2), and otherwise 0. Two unknown or two unresolved sides therefore give 1. An
  // unresolved subroutine meeting an unknown function gives 1 as well, and the reverse gives 2.
  const struct {
    const char *what;
    int32_t a, b;  // new, existing
    int expected;
  } cases[] = {
      {"C function, unresolved Fortran subroutine first", cFunction, ftnUnresolvedSubroutine, 1},
      {"unresolved Fortran subroutine, C function first", ftnUnresolvedSubroutine, cFunction, 2},
      {"unresolved, unknown: the unknown is asked first", ftnUnresolvedSubroutine, cUnknownFunction, 1},
      {"unknown, unresolved: the new unknown is asked before", cUnknownFunction, ftnUnresolvedSubroutine, 2},
      {"two unknown", cUnknownFunction, cUnknownFunction, 1},
      {"two unresolved", cUnresolvedFunction, ftnUnresolvedSubroutine, 1},
      {"two resolved", cFunction, ftnSubroutine, 0},
      {"C global object, unresolved Fortran subroutine", cObjectGlobal, ftnUnresolvedSubroutine, 1},
      {"Ada external, unknown C function", adaProcedureExternal, cUnknownFunction, 1},
      {"unresolved Ada external, C function", adaUnresolvedExternalProcedure, cFunction, 2},
      {"static C function", cFunctionStatic, ftnUnresolvedSubroutine, 0},
      {"static C object", ftnUnresolvedSubroutine, cObjectGlobalStatic, 0},
      {"Ada procedure without external flag", adaProcedure, cUnknownFunction, 0},
      {"Fortran variable", ftnVariable, cUnknownFunction, 0},
      {"Java method", javaMethodPublicMember, cUnknownFunction, 0},
      {"Pascal function", cUnknownFunction, pasRoutineFunctionGlobal, 0},
  };
  for (const auto &c : cases) {
    World world;
    // The two sides have different names, "solve_" and "SOLVE", and only one has an external name,
    // yet matches are expected. This rule goes by the kinds alone, so its answer does not show
    // that the names agree; that has to be settled before it is asked.
    QdbFEntity a = world.make({c.a, "solve_", nullptr, "solve_"});
    QdbFEntity b = world.make({c.b, "SOLVE", nullptr, nullptr, nullptr, fileOther});
    EXPECT_EQ(qdb_eEntityMatchML(&a, &b), c.expected) << c.what;
  }
}

}  // namespace
