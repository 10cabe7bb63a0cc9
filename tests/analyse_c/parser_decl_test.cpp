// Declarations through the real front end into the recorder: what each form
// declares (kind, name, type text, parameter text, value text) and which
// references it makes, read from the recorder's model.
#include <gtest/gtest.h>

#include "tests/analyse_c/parser_fixture.h"

namespace {

// "Kind name [type] (params) = value", the parts a declaration sets.
std::string describe(const DeclEntity *e) {
  // The type is printed even when it is null, as (none), which is why classes, enumerators and
  // constructors appear in the table as "Class Name [(none)]" or "Function P [(none)] (int;a)".
  std::string s = std::string(decl_kindName(e->kind)) + " " + decl_nameOf(e) + " [" + textOr(e->typeText) + "]";
  // Tested for null, not for emptiness: an empty parameter text still prints " ()". So "Function f
  // [int] ()" and "Variable w [Widget]" differ in the parentheses as well as in the kind.
  if (e->params) s += std::string(" (") + e->params + ")";
  // Printed only when set, and the strings are compared whole, so an expected "Enumerator D
  // [(none)]" also asserts that D has no value.
  if (e->initValue) s += std::string(" = ") + e->initValue;
  return s;
}

// Flattens the recorder's entities into strings without saying who owns them: "Member a [int]"
// does not tell which struct holds a. Parameters, locals and members stand in the same list as
// file-level names.
std::vector<std::string> described() {
  std::vector<std::string> out;
  for (DeclEntity *e : declViewEntities())
    if (e->kind != DK_FILE) out.push_back(describe(e));
  return out;
}

// One row of the table, filled by position, so the order of the fields is part of the format. A
// list left as {} checks nothing.
struct DeclCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as googletest requires.
  const char *title;
  const char *source;
  // Also picks the name of the main file, main.cpp or main.c, and file-level references start from
  // that name. Changing the flag of a row means changing its "main.c -> f" strings too.
  bool cpp;
  std::vector<std::string> entities;  // each described entity must be there
  std::vector<std::string> refs;      // each reference must be there
  // Looked up in both lists, so one string may deny an entity or a reference. It has to be spelled
  // just as the recorder's output would be, because a string that matches neither form passes.
  std::vector<std::string> absent;    // neither entities nor references
};

// Parsed sets the preprocessor, lexer and recorder up again for each row, so no declaration of one
// row is known in the next.
class Declarations : public Parsed, public ::testing::WithParamInterface<DeclCase> {};

TEST_P(Declarations, DeclareAndRefer) {
  const DeclCase &c = GetParam();
  parse(c.source, c.cpp);
  // Read while the unit is still open; parse() leaves it so, and the fixture's TearDown() ends it
  // through finish().
  std::vector<std::string> all = described();
  std::string listing;
  for (const std::string &d : all) listing += d + "\n";
  // These loops use EXPECT, not ASSERT, so one run reports every missing string of a row, each
  // with what was recorded instead.
  for (const std::string &want : c.entities)
    EXPECT_NE(std::find(all.begin(), all.end(), want), all.end()) << want << "\nentities:\n" << listing;
  // hasRef() accepts the plain or the qualified form: "Definition D -> ~D" matches the first,
  // "Call main.cpp -> Widget::Widget" the second. Only references held by the main file count.
  for (const std::string &want : c.refs) EXPECT_TRUE(hasRef(want)) << want << "\nrefs:\n" << allRefs();
  for (const std::string &gone : c.absent) {
    EXPECT_EQ(std::find(all.begin(), all.end(), gone), all.end()) << gone << "\nentities:\n" << listing;
    EXPECT_FALSE(hasRef(gone)) << gone;
  }
}

// Parameter texts join type and name with a semicolon and parameters with a comma: "int;a,char
// *;b" is int a, char *b, and an unnamed parameter is its type alone. Values that can be computed
// are stored as numbers: A = 1 << 2 gives 4 and the next enumerator 5. Otherwise the source text
// stays, and the counter is lost: after C = f(), D has no value. Some rows work in pairs, such as
// Widget w(a, b), an object because a and b are objects, against Widget w(int), a function because
// int is a type.
const DeclCase kDeclCases[] = {
    {"FunctionDeclared", "int f();", false, {"Function f [int] ()"}, {"Declaration main.c -> f"}, {}},
    {"ObjectWithConstructorArguments",
     "class Widget { public: Widget(int, int); };\nint a, b;\nWidget w(a, b);", true,
     {"Variable w [Widget]"},
     {"Init main.cpp -> w", "Use main.cpp -> a", "Use main.cpp -> b"},
     {"Function w [Widget] (a,b)"}},
    {"FunctionOfAKnownClass", "class Widget { };\nWidget w(int);", true, {"Function w [Widget] (int)"}, {}, {}},
    {"ObjectOfAKnownClass", "class Widget { };\nWidget w;\nWidget *p;", true,
     {"Variable w [Widget]", "Variable p [Widget *]"}, {"Definition main.cpp -> w"}, {"Init main.cpp -> w"}},
    {"ObjectOfAClassWithAConstructor", "class Widget { public: Widget(); };\nWidget w;", true,
     {"Variable w [Widget]"}, {"Call main.cpp -> Widget::Widget"}, {}},
    {"PointerToAClassWithAConstructor", "class Widget { public: Widget(); };\nWidget *w;", true,
     {"Variable w [Widget *]"}, {}, {"Call main.cpp -> Widget::Widget"}},
    {"ObjectOfAClassWithoutAConstructor", "namespace N { class B { }; }\nN::B b;", true, {"Variable b [N::B]"}, {},
     {"Call main.cpp -> N::B"}},
    {"ConstructorArgumentsCallTheConstructor",
     "class Widget { public: Widget(int, int); };\nint a, b;\nWidget w(a, b);", true, {},
     {"Call main.cpp -> Widget::Widget"}, {}},
    {"OldStyleParameters", "f(a, b) int a; char *b; { }", false,
     {"Function f [(none)] (int;a,char *;b)", "Parameter a [int]", "Parameter b [char *]"},
     {"Definition f -> a", "Definition f -> b"}, {}},
    {"ClassWithVirtualPublicBase", "#define EXPORT\nclass Base { };\nclass EXPORT Name : public virtual Base { };",
     true, {"Class Name [(none)]"}, {"VirtualPublicBase Name -> Base"}, {}},
    {"ClassBehindAnExportWord", "class Base { };\nclass DLL_EXPORT Name : public Base { };", true,
     {"Class Name [(none)]"}, {"PublicBase Name -> Base"}, {}},
    {"ClassMarkedFinal",
     "class Base { };\nclass Name final : public Base { };\nclass DLL_EXPORT Leaf final { };\nclass final { };", true,
     {"Class Name [(none)]", "Class Leaf [(none)]", "Class final [(none)]"}, {"PublicBase Name -> Base"},
     {"PublicBase final -> Base"}},
    {"ScopedEnumerationsAndUnderlyingTypes",
     "enum class Colour : unsigned char { Red = 1, Green };\nenum struct Way { Up };\nenum Plain : long { P = 4, Q };\n"
     "enum class Opaque : int;",
     true,
     {"Enumerator Red [(none)] = 1", "Enumerator Green [(none)] = 2", "Enumerator Up [(none)] = 0",
      "Enumerator Q [(none)] = 5"},
     {}, {"Member Red [(none)]", "Class Colour [(none)]"}},
    {"AttributesAreNotNames",
     "[[nodiscard]] int f();\nint g([[maybe_unused]] int a, int *p) { [[likely]] if (a) return p[a]; return 0; }",
     true, {"Function f [int] ()", "Parameter a [int]"}, {"DerefReturn g -> p", "Use g -> a"},
     {"Variable nodiscard [(none)]", "Use main.cpp -> nodiscard", "Use g -> likely"}},
    {"DecltypeIsAType", "int a;\ndecltype(a) b;\ntypedef decltype(a) T;\nvoid f() { decltype(a) c = a; }", true,
     {"Variable b [(none)]", "Typedef T [(none)]", "LocalVariable c [(none)] = a"}, {"Use main.cpp -> a"},
     {"Variable a [(none)]", "Typedef a [(none)]", "Variable decltype [(none)]"}},
    {"TypedefOfAnUnnamedStruct", "typedef struct { int x; } T, *PT;", false,
     {"Typedef T [(none)]", "Typedef PT [T *]", "Member x [int]"}, {}, {}},
    {"EnumShiftedValue", "enum { A = 1 << 2, B };", false, {"Enumerator A [(none)] = 4", "Enumerator B [(none)] = 5"},
     {}, {}},
    {"EnumCounterAndSum", "enum { A = 5, B, C = B + 2 };", false,
     {"Enumerator A [(none)] = 5", "Enumerator B [(none)] = 6", "Enumerator C [(none)] = 8"}, {}, {}},
    {"EnumCallLosesTheCounter", "int f();\nenum { C = f(), D };", false,
     {"Enumerator C [(none)] = f()", "Enumerator D [(none)]"}, {}, {}},
    {"EnumCounterWrapsAtTheTop", "enum { M = 9223372036854775807, N };", false,
     {"Enumerator N [(none)] = -9223372036854775808"}, {}, {}},
    {"LinkageBlock", "extern \"C\" { int g(void); }", true, {"Function g [int] (void)"}, {"Declaration main.cpp -> g"},
     {}},
    {"LinkageOneDeclaration", "extern \"C\" int v;", true, {"Variable v [int]"}, {"Declaration main.cpp -> v"}, {}},
    {"TemplateClass", "template <class T> class V { };", true, {"Class V [(none)]"}, {}, {}},
    {"TemplateArgumentsLeftOutOfTheType", "template <class T> class vector { };\nvector<int> v;", true,
     {"Variable v [vector]"}, {}, {}},
    {"QualifiedNameWithTemplateArguments",
     "template <class T> class A { public: int f(); };\nint A<int>::f() { return 0; }", true,
     {"Function f [int] ()"}, {"Definition A -> f"}, {}},
    {"VoidParameterListOfADefinition", "int main(void) { return 0; }", false, {"Function main [int] (void)"}, {},
     {"Use main -> void", "Parameter void [(none)]"}},
    {"ParenthesisedFunctionName", "int (f)(int a);", false, {"Function f [int] (int;a)"}, {}, {}},
    {"FunctionPointerObject", "int (*fp)(int);", false, {"Variable fp [int (*) ()]"}, {}, {}},
    {"PointerReturningFunction", "int *f(int);", false, {"Function f [int *] (int)"}, {}, {}},
    {"ArrayOfPointers", "unsigned long *p[4];", false, {"Variable p [unsigned long *[4]]"}, {}, {}},
    {"StrayTokenSkipped", ") ] } int after;", false, {"Variable after [int]"}, {}, {}},
    {"InitialisedObject", "int x = 3 + 4;\nint y = x;", false, {"Variable x [int] = 7", "Variable y [int] = 7"},
     {"Init main.c -> x", "Use main.c -> x"}, {}},
    {"InitialisedFromObjectsWithoutValue", "int a, b;\nint x = a + b;\nint y = 2 * x;", false,
     {"Variable x [int] = a+b", "Variable y [int] = 2*x"}, {}, {"Variable x [int] = 0"}},
    {"InitialisedThroughFunctionLikeMacros",
     "#define MAX(a, b) ((a) > (b) ? (a) : (b))\n#define MIN(a, b) ((a) < (b) ? (a) : (b))\n"
     "int a, b, c;\nint x = MAX(a, MIN(b, c));\nint k = MAX(2, MIN(5, 3));",
     false, {"Variable x [int] = MAX(a, MIN(b, c))", "Variable k [int] = MAX(2, MIN(5, 3))"}, {}, {}},
    {"EnumeratorOfAnUnknownName", "enum { E = UNKNOWN, F };", false,
     {"Enumerator E [(none)] = UNKNOWN", "Enumerator F [(none)]"}, {}, {}},
    {"NamespaceMembers", "namespace N { int v; int f(int); }", true, {"Namespace N [(none)]", "Variable v [int]"},
     {"Declaration N -> f"}, {}},
    {"BitFieldsDeclareEachMember", "struct S { int a : 3, b : 4; };", false, {"Member a [int]", "Member b [int]"}, {},
     {}},
    {"MemberBodyUsesALaterMember",
     "class C { public: int get() { return later; } int later; };", true, {"Member later [int]"},
     {"Return get -> later"}, {}},
    {"ConstructorInitialiserList", "class P { int x; public: P(int a) : x(a) { } };", true,
     {"Function P [(none)] (int;a)"}, {"Use P -> a"}, {}},
    {"OperatorName", "class Q { public: Q &operator=(const Q &); };", true,
     {"Function operator= [Q &] (const Q &)"}, {}, {}},
    {"DestructorDefinedOutside", "class D { public: ~D(); };\nD::~D() { }", true, {"Function ~D [(none)] ()"},
     {"Definition D -> ~D"}, {}},
    {"KnownTypeInParenthesesDeclares", "typedef int T;\nvoid g() { T (x); f (x); }", true, {"LocalVariable x [T]"},
     {"Call g -> f", "Use g -> x"}, {}},
    {"TypedefInC", "typedef unsigned int uint;\nuint count;", false,
     {"Typedef uint [unsigned int]", "Variable count [uint]"}, {}, {}},
};

// The title replaces the row's index in the test name, so one row can be run alone as
// Parser/Declarations.DeclareAndRefer/EnumShiftedValue.
INSTANTIATE_TEST_SUITE_P(Parser, Declarations, ::testing::ValuesIn(kDeclCases),
                         [](const ::testing::TestParamInfo<DeclCase> &info) { return info.param.title; });

// Tokens that can't start a declaration stand before both declarations, once at the start of the
// file and once between them. Skipping must stop at int and not swallow the declaration up to its
// semicolon.
TEST_F(Parsed, DeclarationAfterAnUnknownFileLevelTokenIsRecorded) {
  parse("? ] ) int a; ! int b;\n");
  // the() wants exactly one entity of the kind and name, so a declaration recorded twice fails
  // here as well.
  EXPECT_NE(the(DK_VARIABLE, "a"), nullptr);
  EXPECT_NE(the(DK_VARIABLE, "b"), nullptr);
}

// The parameter names its type as struct S *, and the body reads a member through it. After that
// body the parser must be back at file level, or g would not be recorded as a function.
TEST_F(Parsed, LocalClassMembersAndTheFunctionAfterIt) {
  parse("struct S { int a; };\nint f(struct S *s) { return s->a; }\nint g(void) { return 1; }\n");
  EXPECT_NE(the(DK_FUNCTION, "f"), nullptr);
  EXPECT_NE(the(DK_FUNCTION, "g"), nullptr);
  // The reference is to the pointer s, not to the member a: returning s->a reads through s, and
  // the kind joins both facts.
  EXPECT_TRUE(hasRef("DerefReturn f -> s")) << allRefs();
}

// After a member function's declarator, "= default" and "= delete" look like the "= 0" of a pure
// function, but only the last may set DF_PURE and make the class abstract.
TEST_F(Parsed, DefaultedAndDeletedFunctionsAreNotPure) {
  parse("class K { public: K() = default; K(const K &) = delete; virtual ~K() = default; };\n"
        "class P { public: virtual void f() = 0; };\n",
        true);
  // Both constructors are named K, so the() would fail on them and the loop takes them all. The
  // destructor is recorded under ~K and is not among them; the class flag below covers it.
  for (DeclEntity *e : parsedEntities(DK_FUNCTION, "K")) EXPECT_FALSE(e->flags & DF_PURE);
  // The kind keeps the class K apart from its constructors, which share its name.
  DeclEntity *k = the(DK_CLASS, "K"), *p = the(DK_CLASS, "P"), *f = the(DK_FUNCTION, "f");
  // Stops here when a lookup gave null, since the checks below read flags through these pointers.
  ASSERT_TRUE(k && p && f);
  EXPECT_FALSE(k->flags & DF_ABSTRACT);
  // The counterpart to K: one "= 0" marks f as pure and its class P as abstract, which shows that
  // the flags are set at all.
  EXPECT_TRUE(p->flags & DF_ABSTRACT);
  EXPECT_TRUE(f->flags & DF_PURE);
}

}  // namespace
