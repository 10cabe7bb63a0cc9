// Units that use the predefined library analysed from its sources: the names of Standard, System,
// Ada.Exceptions, Ada.Tags, Ada.Task_Identification, Ada.Finalization and Interfaces resolve
// without a message, and the objects declared with them are typed by the library's declarations.
#include <gtest/gtest.h>
#include <strings.h>

#include <string>
#include <vector>

#include "ada/front/host_messages.h"
#include "ada/library/ac_model.h"
#include "ada/library/al_structure.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

// One row is a single compilation unit whose name must be P, because the test derives the file
// name from the text and looks up P by that name.
struct UseRow {
  const char *what;
  const char *text;      // the file p.ads, or p.adb for a procedure P
  const char *object;    // long name of a declaration of the text
  const char *typeName;  // long name of the type or subtype that types it
  // Left out, this means that P must make no call at all, not that its calls go unchecked. The
  // names are compared exactly, including case, while typeName is compared without regard to case.
  std::vector<std::string> calls = {};  // the subprograms P calls, in order
};

// Each row is analysed on its own, so rows may reuse the names P and X. For the row "a tag and its
// name", the text becomes p.ads, P.T must be typed by Ada.Tags.Tag, and the one expected call,
// Ada.Tags.Expanded_Name, comes from the initial value of N, not from T.
const UseRow kRows[] = {
    {"a subtype of Standard", "package P is\n   X : Natural := 1;\nend P;\n", "P.X", "Standard.Natural"},
    {"Long_Float with a real literal", "package P is\n   X : Long_Float := 2.0;\nend P;\n", "P.X",
     "Standard.Long_Float"},
    {"a catenation of string literals", "package P is\n   S : String := \"ab\" & \"c\";\nend P;\n", "P.S",
     "Standard.String"},
    {"a constant of package ASCII", "package P is\n   C : Character := ASCII.NUL;\nend P;\n", "P.C",
     "Standard.Character"},
    {"Duration", "package P is\n   D : Duration := 1.5;\nend P;\n", "P.D", "Standard.Duration"},
    {"a short-circuit Boolean", "package P is\n   B : Boolean := 1 < 2 and then True;\nend P;\n", "P.B",
     "Standard.Boolean"},
    {"a constrained Wide_String", "package P is\n   W : Wide_String (1 .. 2);\nend P;\n", "P.W",
     "Standard.Wide_String"},
    {"an attribute and a conversion", "package P is\n   I : Integer := Integer'Last;\n   F : Float := Float (I);\nend P;\n",
     "P.F", "Standard.Float"},
    {"System's address and its null constant",
     "with System;\npackage P is\n   A : System.Address := System.Null_Address;\nend P;\n", "P.A", "System.Address"},
    {"System's bit order", "with System;\npackage P is\n   O : System.Bit_Order := System.Default_Bit_Order;\nend P;\n",
     "P.O", "System.Bit_Order"},
    {"a tag and its name",
     "with Ada.Tags;\npackage P is\n   T : Ada.Tags.Tag;\n   N : String := Ada.Tags.Expanded_Name (T);\nend P;\n", "P.T",
     "Ada.Tags.Tag", {"Ada.Tags.Expanded_Name"}},
    {"the current task",
     "with Ada.Task_Identification;\npackage P is\n"
     "   Id : Ada.Task_Identification.Task_Id := Ada.Task_Identification.Current_Task;\nend P;\n",
     "P.Id", "Ada.Task_Identification.Task_Id", {"Ada.Task_Identification.Current_Task"}},
    {"an exception identity through a use clause",
     "with Ada.Exceptions; use Ada.Exceptions;\npackage P is\n   Id : Exception_Id := Null_Id;\nend P;\n", "P.Id",
     "Ada.Exceptions.Exception_Id"},
    {"an Interfaces integer", "with Interfaces;\npackage P is\n   I : Interfaces.Integer_32 := 0;\n"
     "   U : Interfaces.Unsigned_8 := Interfaces.Shift_Left (1, 2);\nend P;\n",
     "P.U", "Interfaces.Unsigned_8", {"Interfaces.Shift_Left"}},
    {"a controlled type",
     "with Ada.Finalization;\npackage P is\n   type R is new Ada.Finalization.Controlled with null record;\n"
     "   procedure Initialize (Object : in out R);\n   X : R;\nend P;\n",
     "P.X", "P.R"},
    {"the predefined exceptions in handlers and an occurrence's message",
     "with Ada.Exceptions;\nprocedure P is\n   M : String (1 .. 10);\nbegin\n   null;\nexception\n"
     "   when Program_Error | Storage_Error | Tasking_Error => null;\n"
     "   when E : Constraint_Error => M := Ada.Exceptions.Exception_Message (E);\nend P;\n",
     "P.M", "Standard.String", {"Ada.Exceptions.Exception_Message"}},
    // A predefined operator is no callee.
    {"an operator of Standard by its expanded name", "package P is\n   X : Integer := Standard.\"+\" (1, 2);\nend P;\n",
     "P.X", "Standard.Integer"},
    {"a Long_Integer bound", "package P is\n   L : Long_Integer := Long_Integer'Last;\nend P;\n", "P.L",
     "Standard.Long_Integer"},
    {"a catenation with an ASCII constant", "package P is\n   S : String := ASCII.LF & \"x\";\nend P;\n", "P.S",
     "Standard.String"},
    {"a Positive index", "package P is\n   I : Positive := Character'Pos ('A');\nend P;\n", "P.I",
     "Standard.Positive"},
    {"raising with a message",
     "with Ada.Exceptions;\nprocedure P is\n   Failed : exception;\n   N : Natural := 0;\nbegin\n"
     "   Ada.Exceptions.Raise_Exception (Failed'Identity, \"no\");\n   raise Constraint_Error;\nend P;\n",
     "P.N", "Standard.Natural", {"Ada.Exceptions.Raise_Exception"}},
    {"an address compared with the null address",
     "with System;\npackage P is\n   A : System.Address;\n   B : Boolean := System.\"=\" (A, System.Null_Address);\nend P;\n",
     "P.B", "Standard.Boolean", {"System.="}},
    {"a Wide_Character literal", "package P is\n   W : Wide_Character := 'x';\nend P;\n", "P.W",
     "Standard.Wide_Character"},
    {"an occurrence saved", "with Ada.Exceptions;\npackage P is\n   X, Y : Ada.Exceptions.Exception_Occurrence;\n"
     "   procedure Keep;\nend P;\n", "P.Y", "Ada.Exceptions.Exception_Occurrence"},
};

// Walks the whole relation list without stopping, so the last AC_REL_TYPED target wins. The answer
// is null for a null declaration, one without relations, or one that nothing types.
AcDeclEntity *typeOf(const AcDeclEntity *d) {
  AcDeclEntity *mark = nullptr;
  for (AcDeclRef *r = d && d->relations ? d->relations->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_TYPED) mark = r->target;
  return mark;
}

// The calls made from d and from what it declares (a handler's statements call from the handler).
void callsWithin(const AdaAnalysis &a, const AcDeclEntity *d, std::vector<std::string> &calls, int depth = 0) {
  // The depth limit ends the recursion should the declared items ever lead back to one another.
  if (!d || depth > 50) return;
  // A declaration's own calls go in before those of the items it declares, which fixes the order a
  // row has to list them in. The kind must match in full, so a longer kind such as Ada Call
  // Dispatch is not collected.
  for (const AdaPendingRef &r : a.pendingRefs(d))
    if (r.kind == "Ada Call") calls.push_back(r.to);
  // Only items whose parent is d are entered, so a declaration that is listed here but belongs
  // elsewhere does not add its calls to d's.
  for (AcDeclRef *r = d->declaredItems ? d->declaredItems->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_DECLARE && r->target && r->target->parent == d) callsWithin(a, r->target, calls, depth + 1);
}

// The parameter is an index into kRows, not the row itself.
class LibraryUses : public testing::TestWithParam<size_t> {};

TEST_P(LibraryUses, ResolveWithoutAMessageAndTypeByTheLibrary) {
  const UseRow &row = kRows[GetParam()];
  SCOPED_TRACE(row.what);
  // A new analysis for each row keeps messages and declarations of one row out of the next.
  AdaAnalysis a(AdaStandardKind::analysed);
  // The search includes the name P, so a package that merely declares a procedure, such as
  // Initialize or Keep, still goes into p.ads.
  const bool body = std::string(row.text).find("procedure P is") != std::string::npos;
  a.parse({{body ? "p.adb" : "p.ads", row.text}});
  std::vector<AdaMessage> reported;
  for (const AdaMessage &m : a.messages)
    if (m.code == QORADA_MSG_ERROR || m.code == QORADA_MSG_WARNING) reported.push_back(m);
  // Comparing with an empty vector, rather than testing for emptiness, makes a failure print the
  // messages.
  EXPECT_EQ(reported, std::vector<AdaMessage>{});
  AcDeclEntity *object = a.decl(row.object);
  ASSERT_NE(object, nullptr);
  AcDeclEntity *mark = typeOf(object);
  ASSERT_NE(mark, nullptr);
  // Ada names do not depend on case, so the spelling in the library's sources may differ from the
  // row's.
  EXPECT_STRCASEEQ(mark->longName, row.typeName);
  std::vector<std::string> calls;
  // The search starts at the unit P, not at the row's object, so calls made by the other
  // declarations of the text count too.
  callsWithin(a, a.decl("P"), calls);
  EXPECT_EQ(calls, row.calls);
  // Writing comes last, after the declarations and pending references have been read; no
  // expectation looks at its outcome.
  a.write();
}

// The range excludes its end, so a new row in kRows gets its own test without a change here.
INSTANTIATE_TEST_SUITE_P(Rows, LibraryUses, testing::Range<size_t>(0, std::size(kRows)));

}  // namespace
