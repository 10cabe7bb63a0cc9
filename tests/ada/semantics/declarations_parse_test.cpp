// Records, objects, numbers and exceptions as the parser hands them to the analysis: Ada texts
// parsed with the semantic bench over the installed predefined library, checked in the model, in
// the messages of the semantic report mode and in the database after the write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

// A predefined library is parsed once per test, then one Ada text goes through parse(), which
// returns its semantic messages in the order they were given. The tests then look entities up by
// long name and compare their kind, text, type mark and pending references. Pending references are
// read before a.write(), and database rows after it. The same position has a column counted from 1
// in the pending references and from 0 in the database, so a name at column 7 comes back at column
// 6.
struct Parsed : testing::Test {
  AdaAnalysis a{{.none = true}};
  // The library has to come first, because the texts name Integer, Natural and Constraint_Error
  // without declaring them.
  Parsed() { a.parseLibrary(2); }
  // The semantic messages of the texts parsed after the library.
  std::vector<AdaMessage> parse(const std::string &text, const char *file = "p.ads") {
    // Messages pile up in the analysis, so those of the library, or of an earlier call, would
    // otherwise be returned with this text's.
    a.messages.clear();
    a.parse({{file, text}});
    std::vector<AdaMessage> semantic;
    // Messages with other codes stay in a.messages and do not make a test fail.
    for (const AdaMessage &m : a.messages)
      if (m.code == 12 || m.code == 13) semantic.push_back(m);
    return semantic;
  }
  AcDeclEntity *typeMark(const char *longName) {
    // The result code is not looked at: when no type mark is stored the caller gets null, which is
    // why callers assert it before use.
    AcDeclEntity *mark = nullptr;
    alTypeMark(a.al, a.decl(longName), &mark);
    return mark;
  }
  std::string text(const char *longName) {
    AcDeclEntity *d = a.decl(longName);
    // A missing entity and one without text both give an empty string, so a comparison with real
    // text fails instead of reading through null.
    return d && d->text ? d->text : "";
  }
  int32_t kind(const char *longName) {
    AcDeclEntity *d = a.decl(longName);
    return d ? d->kind : 0;
  }
};

TEST_F(Parsed, Records) {
  // Adjacent literals form one text with one Ada line per literal, so the last number of an
  // expected message can be counted off: the record marked abstract is the 7th literal, the
  // unknown name Nothing is in the 12th.
  EXPECT_EQ(parse("package P is\n"
                  "   type R is record\n"
                  "      X, Y : aliased Integer := 0;\n"
                  "   end record;\n"
                  "   Obj : R;\n"
                  "   Z : Integer := Obj.X;\n"
                  "   type Ab is abstract record\n"
                  "      C : Integer;\n"
                  "   end record;\n"
                  "   type T is tagged null record;\n"
                  "   type U is record\n"
                  "      C : Integer := Nothing;\n"
                  "   end record;\n"
                  "end P;\n"),
            (std::vector<AdaMessage>{{13, "Only tagged types may be declared as abstract (LRM - 3.8, 7.3)", 7},
                                     {13, "Expression type not compatible: Nothing", 12}}));
  // One declaration with two names yields two components, each carrying the full text after the
  // colon. The word aliased is missing from that text and shows only through alIsAliased.
  for (const char *c : {"P.R.X", "P.R.Y"}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(kind(c), AC_COMPONENT);
    EXPECT_EQ(text(c), "Integer := 0");
    EXPECT_TRUE(alIsAliased(a.al, a.decl(c)));
    EXPECT_TRUE(alHasDefault(a.al, a.decl(c)));
  }
  // The initialization is charged to the record type, not to the package: X stands at column 7
  // after six blanks, Y at column 10.
  EXPECT_EQ(a.pendingRefs(a.decl("P.R")), (std::vector<AdaPendingRef>{{"Ada Set Init", "P.R", "P.R.X", 3, 7},
                                                                      {"Ada Set Init", "P.R", "P.R.Y", 3, 10}}));
  // After the message the type stays incomplete and its component list is not entered, so P.Ab.C
  // does not exist.
  EXPECT_EQ(kind("P.Ab"), AC_INCOMPLETE_TYPE);
  EXPECT_EQ(a.decl("P.Ab.C"), nullptr);
  EXPECT_EQ(kind("P.T"), AC_RECORD_TYPE);
  EXPECT_TRUE(alIsTagged(a.al, a.decl("P.T")));
  // The text does not mention T'Class; being tagged is enough for T to have a class-wide type.
  AcDeclEntity *classWide = nullptr;
  alClassWideType(a.al, a.decl("P.T"), &classWide);
  EXPECT_NE(classWide, nullptr);
  // A default that fails to resolve is kept in the text but does not count as a default.
  EXPECT_EQ(text("P.U.C"), "Integer := Nothing");
  EXPECT_FALSE(alHasDefault(a.al, a.decl("P.U.C")));
  a.write();
  EXPECT_EQ(dbRefs("R", "Ada Set Init"),
            (std::vector<AdaDbRef>{{"Ada Set Init", "P.R", "P.R.X", 3, 6}, {"Ada Set Init", "P.R", "P.R.Y", 3, 9}}));
  EXPECT_NE(dbEntity("Z", "Ada Object"), nullptr);
}

TEST_F(Parsed, DiscriminantsAndVariants) {
  // Just two messages are expected. D repeated across two discriminant declarations of B is
  // reported, while D repeated within the one list of C, and the unknown choice Nothing in V,
  // bring none.
  EXPECT_EQ(parse("package P is\n"
                  "   type A (D : Natural := 1) is null record;\n"
                  "   type B (D : Integer; D : Natural) is null record;\n"
                  "   type C (D, D : Integer) is null record;\n"
                  "   type T is null record;\n"
                  "   type E (Acc : access T := null) is limited null record;\n"
                  "   type V (D : Integer) is record\n"
                  "      case D is\n"
                  "         when 1 | 3 .. 5 => V1 : Integer;\n"
                  "         when Nothing => V2 : Integer;\n"
                  "         when others => null;\n"
                  "      end case;\n"
                  "   end record;\n"
                  "   type W (D : Integer) is record\n"
                  "      case F is\n"
                  "         when others => null;\n"
                  "      end case;\n"
                  "   end record;\n"
                  "end P;\n"),
            (std::vector<AdaMessage>{{13, "Name of entity already declared in this context: D", 3},
                                     {13, "Name is not a discriminant of the record: F (LRM - 3.7.3)", 15}}));
  EXPECT_EQ(text("P.A.D"), "Natural := 1");
  EXPECT_EQ(a.decl("P.A.D")->initialValue, 1.0);
  EXPECT_EQ(a.pendingRefs(a.decl("P.A")), (std::vector<AdaPendingRef>{{"Ada Set Init", "P.A", "P.A.D", 2, 12}}));
  EXPECT_EQ(kind("P.C.D"), AC_DISCRIMINANT);
  EXPECT_EQ(text("P.E.Acc"), "access T := null");
  // The type mark of an access discriminant is an anonymous access type, and it belongs to package
  // P rather than to the record E that uses it.
  AcDeclEntity *anonymous = typeMark("P.E.Acc");
  ASSERT_NE(anonymous, nullptr);
  EXPECT_EQ(anonymous->kind, AC_ACCESS_TYPE);
  EXPECT_EQ(anonymous->parent, a.decl("P"));
  // The null default of an access discriminant is recorded as "Ada Set", where the Natural
  // discriminant of A has "Ada Set Init".
  EXPECT_EQ(a.pendingRefs(a.decl("P.E")), (std::vector<AdaPendingRef>{{"Ada Set", "P.E", "P.E.Acc", 6, 12}}));
  EXPECT_EQ(kind("P.V.V1"), AC_VARIANT_COMPONENT);
  // V2 is entered although the choice in front of it does not resolve.
  EXPECT_EQ(kind("P.V.V2"), AC_VARIANT_COMPONENT);
  a.write();
  EXPECT_NE(dbEntity("V1", "Ada Variant Component"), nullptr);
  bool usedD = false;  // the variant part's discriminant, used where the part names it
  // In "      case D is" the D is the 12th character, hence database column 11.
  for (const AdaDbRef &r : dbRefs("P", "Ada Use"))
    usedD = usedD || (r.to == "P.V.D" && r.line == 8 && r.column == 11);
  EXPECT_TRUE(usedD);
}

TEST_F(Parsed, ObjectsNumbersAndExceptions) {
  // The second X is a duplicate, but the second K is not: it completes the deferred constant of
  // the visible part.
  EXPECT_EQ(parse("package P is\n"
                  "   A, B : Integer := 0;\n"
                  "   C : constant Integer := 1;\n"
                  "   K : constant Integer;\n"
                  "   X : Integer;\n"
                  "   X : Integer;\n"
                  "   type T is abstract tagged null record;\n"
                  "   O : T;\n"
                  "   Arr : array (1 .. 3) of Integer := (1, 2, 3);\n"
                  "   N : constant := 10;\n"
                  "   Pi : constant := 3.14;\n"
                  "   function F (I : Integer) return Integer;\n"
                  "   M : constant := F (1);\n"
                  "   E1, E2 : exception;\n"
                  "   S1, S2 : Integer range 1 .. N;\n"
                  "private\n"
                  "   K : constant Integer := 5;\n"
                  "end P;\n"),
            (std::vector<AdaMessage>{{13, "Name of entity already declared in this context: X", 6},
                                     {13, "Abstract type can not be used in this context: T (LRM - 3.9.3)", 8},
                                     {13, "Expression not static: F(1)", 13}}));
  for (const char *o : {"P.A", "P.B"}) {
    EXPECT_EQ(kind(o), AC_OBJECT);
    EXPECT_EQ(text(o), "Integer := 0");
    EXPECT_TRUE(alHasDefault(a.al, a.decl(o)));
  }
  EXPECT_EQ(kind("P.C"), AC_CONSTANT);
  EXPECT_EQ(text("P.C"), "constant Integer := 1");
  EXPECT_EQ(text("P.Arr"), "array (1 .. 3) of Integer := (1, 2, 3)");
  // With no named type to refer to, the type mark of Arr is the anonymous array type made for it.
  AcDeclEntity *array = typeMark("P.Arr");
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->kind, AC_ARRAY_TYPE);
  EXPECT_EQ(kind("P.N"), AC_NAMED_NUMBER);
  EXPECT_EQ(text("P.N"), "constant := 10");
  // The value decides the type of a named number: 10 gives universal integer, 3.14 universal
  // float.
  EXPECT_EQ(typeMark("P.N"), a.al->universalInteger);
  EXPECT_EQ(typeMark("P.Pi"), a.al->universalFloat);
  EXPECT_EQ(a.decl("P.M")->kind, AC_OBJECT);  // no number
  EXPECT_EQ(kind("P.E1"), AC_EXCEPTION);
  EXPECT_EQ(text("P.S1"), "Integer range 1 .. N");
  // The constraint is applied for each object: each uses N once.
  EXPECT_EQ(a.pendingRefs(a.decl("P.S1")), (std::vector<AdaPendingRef>{{"Ada Use", "P.S1", "P.N", 15, 32}}));
  EXPECT_EQ(a.pendingRefs(a.decl("P.S2")), (std::vector<AdaPendingRef>{{"Ada Use", "P.S2", "P.N", 15, 32}}));
  std::vector<AdaPendingRef> setInits;
  // Package P has references from its other declarations too, so those to A and B are picked out
  // before the comparison; their order is kept.
  for (const AdaPendingRef &r : a.pendingRefs(a.decl("P")))
    if (r.kind == "Ada Set Init" && (r.to == "P.A" || r.to == "P.B")) setInits.push_back(r);
  EXPECT_EQ(setInits, (std::vector<AdaPendingRef>{{"Ada Set Init", "P", "P.A", 2, 4}, {"Ada Set Init", "P", "P.B", 2, 7}}));
  a.write();
  EXPECT_NE(dbEntity("E2", "Ada Exception"), nullptr);
  EXPECT_NE(dbEntity("K", "Ada Constant Object Deferred"), nullptr);
}

TEST_F(Parsed, ExceptionChoices) {
  // A name of the wrong sort (V, a variable) and an undeclared one get the same message, each at
  // the line of its own handler. The two library exceptions joined by a bar, and others, pass
  // without one.
  EXPECT_EQ(parse("procedure Q is\n"
                  "   V : Integer;\n"
                  "begin\n"
                  "   null;\n"
                  "exception\n"
                  "   when V => null;\n"
                  "   when Missing => null;\n"
                  "   when Constraint_Error | Program_Error => null;\n"
                  "   when others => null;\n"
                  "end Q;\n",
                  "q.adb"),
            (std::vector<AdaMessage>{{13, "Name is not an exception: V", 6}, {13, "Name is not an exception: Missing", 7}}));
}

}  // namespace
