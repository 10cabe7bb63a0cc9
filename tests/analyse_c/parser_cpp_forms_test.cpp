// Forms of C++11 to C++20 in a few lines each, with the entities and
// references each must give: trailing return types, decltype and the
// constexpr family, alias declarations and alias templates, range-based for,
// parameter packs and fold expressions, nested and inline namespaces,
// if constexpr, designated initialisers, attributes, default member
// initialisers, delegating and inheriting constructors, override and final,
// scoped enumerations, structured bindings, concepts and requires clauses,
// user-defined literals, <=>, template arguments and the template
// disambiguator, and lambdas.
#include <gtest/gtest.h>

#include "tests/analyse_c/parser_fixture.h"

namespace {

// Adds nothing to the parser's fixture; it only gives these tests a suite name of their own.
class CppForms : public Parsed {};

// One row of the table. A new form needs only a new row, as the test below treats them all alike.
struct FormCase {
  // Shown only when a check fails, to tell which row it was.
  const char *form;
  // A complete small unit. Its file goes by the name main.cpp, which is why declarations at file
  // level appear in the references as made from "main.cpp".
  const char *source;
  // The list need not be complete: a reference that is found but not listed fails nothing. The
  // left name is bare, while the right one carries its nearest class, namespace or enumeration
  // only. So S::Mode::Off is written "Mode::Off", and f in na::nb is written "nb::f". Functions do
  // not qualify, so a parameter of f is plain "a".
  std::vector<std::string> refs;  // each among the unit's references, "Kind from -> to" or "... -> Class::member"
};

// Many rows put something after the form that is lost if the form is read wrongly. In "k{z} {} int
// after();" the member after() is found only if "{z}" is not taken for the constructor's body. In
// "X<X<A>>::value" the ">>" must close two lists, and the ">" in "(1 > 2)" none, or Helper loses
// its member type. "int Red = 3" stands beside Color::Red, so a bare Red must lead to the
// variable, while a bare One leads to the enumerator.
const FormCase kForms[] = {
    {"auto with a trailing return type", "auto f(int a) -> int { return a; }\nint g() { return f(1); }\n",
     {"Definition main.cpp -> f", "Definition f -> a", "Return f -> a", "Call g -> f"}},
    {"decltype, constexpr, consteval, constinit, noexcept",
     "int x; decltype(x) y;\nconstexpr int c() { return 1; }\nconsteval int d() { return 2; }\n"
     "constinit int z = 3;\nvoid n() noexcept(true) {}\nint u() { return c() + d(); }\n",
     {"Use main.cpp -> x", "Definition main.cpp -> y", "Definition main.cpp -> c", "Definition main.cpp -> d",
      "Definition main.cpp -> z", "Init main.cpp -> z", "Definition main.cpp -> n", "Call u -> c", "Call u -> d"}},
    {"using aliases and alias templates: typedefs of their names",
     "template <class T> using Vec = T*;\nusing Int = int;\nstruct S { int m; };\nusing SP = S *;\n"
     "Int i; Vec<int> p; SP s;\nint g() { return s->m + i; }\n",
     {"Definition main.cpp -> Vec", "Definition main.cpp -> Int", "Definition main.cpp -> SP", "Oftype SP -> S",
      "Oftype i -> Int", "Oftype p -> Vec", "Oftype s -> SP", "Return g -> S::m"}},
    {"range-based for", "int a[3];\nint g() { int s = 0; for (int v : a) s += v; return s; }\n",
     {"Definition g -> v", "Use g -> a", "Use g -> v", "Modify g -> s"}},
    {"designated initialisers", "struct P { int x, y; };\nP p = {.x = 1, .y = 2};\n",
     {"Definition P -> P::x", "Definition P -> P::y", "Oftype p -> P", "Init main.cpp -> p"}},
    {"attributes on functions, parameters, statements and classes",
     "[[nodiscard]] int f([[maybe_unused]] int a) { [[likely]] return a; }\nstruct [[deprecated]] S { int m; };\n",
     {"Definition main.cpp -> f", "Definition f -> a", "Return f -> a", "Definition main.cpp -> S",
      "Definition S -> S::m"}},
    {"braced member initialisers: the braces are the member's arguments, not the constructor's body",
     "int z;\nstruct E { char s[2]; int k; E() : s{'a', 'b'}, k{z} {} int after(); };\n",
     {"Init E -> E::s", "Init E -> E::k", "Use E -> z", "Declaration E -> E::after"}},
    {"default member initialisers, delegating and inheriting constructors",
     "struct S { int m = 5; S() : S(1) {} S(int v) : m(v) {} };\nstruct B { B(int); };\nstruct D : B { using B::B; };\n",
     {"Definition S -> S::m", "Init S -> S::m", "Definition S -> S::S", "Call S -> S::S", "Use S -> v",
      "PublicBase D -> B", "DeclarationUsing D -> B::B"}},
    {"variadic templates and fold expressions: the pack's parameter is the function's",
     "template <class... Ts> int sum(Ts... ts) { return (ts + ...); }\nint g() { return sum(1, 2); }\n",
     {"Definition sum -> ts", "Oftype ts -> Ts", "Return sum -> ts", "Call g -> sum"}},
    {"nested namespace definitions and inline namespaces",
     "namespace na::nb { int f(); }\nint na::nb::f() { return 1; }\nnamespace nc::inline nd { int k; }\n",
     {"Declaration main.cpp -> na", "Declaration na -> na::nb", "Declaration nb -> nb::f", "Definition nb -> nb::f",
      "Declaration nc -> nc::nd", "Definition nd -> nd::k"}},
    {"if constexpr", "int h(int);\ntemplate <class T> int g(T t) { if constexpr (sizeof(T) > 1) return h(1); return 0; }\n",
     {"Definition g -> t", "Call g -> h"}},
    {"override and final", "struct B { virtual void f(); virtual void g(); };\n"
                           "struct D final : B { void f() override; void g() final; };\nvoid D::f() {}\n",
     {"PublicBase D -> B", "Declaration D -> D::f", "Overrides f -> B::f", "Declaration D -> D::g",
      "Overrides g -> B::g", "Definition D -> D::f"}},
    {"scoped enumerations: their enumerators named through the enumeration, which an unscoped one allows too",
     "enum class Color { Red, Green };\nenum Plain { One };\nstruct S { enum class Mode { On, Off }; };\n"
     "int Red = 3;\nColor pick() { return Color::Green; }\nint k() { return Plain::One + One + Red; }\n"
     "S::Mode z() { return S::Mode::Off; }\n",
     {"Name pick -> Color", "Return pick -> Color::Green", "Name k -> Plain", "Return k -> Plain::One",
      "Return k -> Red", "Name z -> S::Mode", "Return z -> Mode::Off"}},
    {"structured bindings, in a declaration and in a range-based for",
     "struct P { int x, y; };\nP make();\nP ps[2];\n"
     "int sum() { auto [a, b] = make(); int s = 0; for (const auto &[u, v] : ps) s += u + v; return a + b + s; }\n",
     {"Definition sum -> a", "Definition sum -> b", "Call sum -> make", "Definition sum -> u",
      "Definition sum -> v", "Use sum -> ps", "Use sum -> u", "Use sum -> v", "Return sum -> a", "Return sum -> b"}},
    {"concepts and requires clauses, before a declaration, after its declarator and as expressions",
     "template <class T> concept Small = sizeof(T) < 8;\n"
     "template <class T> requires Small<T> int twice(T t) { return t + t; }\n"
     "template <Small T> int thrice(T t) { return t * 3; }\n"
     "template <class T> requires (sizeof(T) > 1) && Small<T> int four(T t) { return t * 4; }\n"
     "template <class T> int five(T t) requires Small<T> { return t * 5; }\n"
     "template <class T> int six(T t) requires requires(T x) { x + x; } { return t * 6; }\n"
     "int use() { return twice(1) + thrice(2) + four(3) + five(4) + six(5); }\n",
     {"Definition main.cpp -> twice", "Return twice -> t", "Definition main.cpp -> thrice",
      "Definition main.cpp -> four", "Return four -> t", "Definition main.cpp -> five", "Return five -> t",
      "Definition main.cpp -> six", "Return six -> t", "Call use -> twice", "Call use -> four",
      "Call use -> five", "Call use -> six"}},
    {"user-defined literals: the literal operator and its calls",
     "unsigned long long operator\"\"_kb(unsigned long long v) { return v * 1024; }\n"
     "unsigned long long operator \"\" _mb(unsigned long long v) { return v << 20; }\n"
     "unsigned long long size() { return 4_kb + 2_mb + 3; }\n",
     {"Definition main.cpp -> operator\"\"_kb", "Definition main.cpp -> operator\"\"_mb",
      "Call size -> operator\"\"_kb", "Call size -> operator\"\"_mb"}},
    {"the three-way comparison operator",
     "struct V { int v; auto operator<=>(const V &) const = default; };\n"
     "bool less(V a, V b) { return (a <=> b) < 0; }\n",
     {"Declaration V -> V::operator<=>", "Return less -> a", "Return less -> b"}},
    {"calls with template arguments, and a member call after the template disambiguator",
     "template <class T> T mk() { return T(); }\n"
     "struct A { template <class T> T get() { return T(); } };\n"
     "template <class U> int f(U u, A *p) { return u.template get<int>() + p->template get<long>(); }\n"
     "int g() { A a; return mk<int>() + a.template get<int>() + a.get<char>(); }\n",
     {"Call g -> mk", "Call g -> A::get", "Call f -> A::get"}},
    {"types of parameters and locals named from a namespace's or a class's scope",
     "namespace ns {\nclass TR { public: int t; };\ntypedef int TI;\nvoid g0(TR r, TI i) { TR x; }\n}\n"
     "namespace ns {\nvoid g1(TR r) { }\n}\n"
     "struct A { struct In { int v; }; void f(In a); };\nvoid A::f(In a) { In b; }\n",
     {"Oftype r -> ns::TR", "Oftype i -> ns::TI", "Oftype x -> ns::TR", "Oftype a -> A::In", "Oftype b -> A::In"}},
    {"a template parameter list closed by \">>\", or comparing in parentheses, keeps its class whole",
     "template <class A> struct X { static const bool value = true; };\n"
     "template <class A, bool = X<X<A>>::value, bool = (1 > 2)> struct Helper { typedef int type; };\n"
     "struct R { enum Type { kA }; Type type() const; void f(); };\n",
     {"Definition Helper -> Helper::type", "Declaration R -> R::type", "Declaration R -> R::f"}},
    {"a member function named as a type is visible: a template's parameter, a typedef at file level",
     "typedef int type;\ntemplate <class A, class Matches> struct P { P(Matches m); };\n"
     "struct R { enum Type { kA }; Type type() const; bool Matches(int a) const { return a > 0; } void f(); };\n",
     {"Declaration R -> R::type", "Definition R -> R::Matches", "Return Matches -> a", "Declaration R -> R::f"}},
};

// A lambda is a function of its own, local to the function (or file) it is written in: its parameters are
// its own, the calls and uses in its body are its, and its body sees the names of the enclosing function
// and, in a member function, of its class.
TEST_F(CppForms, ALambdaIsAFunctionLocalToItsEnclosingFunction) {
  // Four lambdas, each in a different place: one kept in a local variable with captures by value
  // and by reference, one called where it is written, one at file level with a trailing return
  // type, and one in a member function that reaches m through this. The names a, b, z and d each
  // belong to one lambda only, so a reference to one of them shows which body it came from.
  parse("int h(int);\n"
        "int outer(int n) {\n"
        "  int k = 2;\n"
        "  auto add = [n, &k](int a, int b) { return h(a) + b + n + k; };\n"
        "  return add(1, 2) + [](int z) { return z * 2; }(3);\n"
        "}\n"
        "auto top = [](double d) -> int { return h(int(d)); };\n"
        "struct C { int m; int f() { return [this] { return m + h(1); }(); } };\n",
        true);
  // Every lambda is stored as a function with the same name, "lambda", so they can be told apart
  // only by their parents and their order in the source.
  std::vector<DeclEntity *> lambdas = parsedEntities(DK_FUNCTION, "lambda");
  // Stops the test here if the count is wrong, because lambdas[0] and lambdas[1] are read further
  // down.
  ASSERT_EQ(lambdas.size(), 4u) << allRefs();
  std::vector<std::string> parents;
  for (DeclEntity *l : lambdas) parents.push_back(decl_nameOf(l->parent));
  // The lambda assigned to top belongs to the file, not to the variable. The last one belongs to
  // the member function f, not to its class C.
  EXPECT_EQ(parents, (std::vector<std::string>{"outer", "outer", "main.cpp", "f"}));
  // In "return h(a) + b + n + k" the argument a is a Use, because it is passed to h, while n and k
  // are part of the returned value and give Return. Calling the variable add counts as a call from
  // outer to add, separate from the lambda's own call to h.
  for (const char *ref : {"Definition outer -> lambda", "Definition lambda -> a", "Definition lambda -> b",
                          "Call lambda -> h", "Use lambda -> a", "Return lambda -> n", "Return lambda -> k",
                          "Definition lambda -> z", "Definition main.cpp -> lambda", "Definition lambda -> d",
                          "Return lambda -> C::m", "Definition f -> lambda", "Call outer -> add"})
    EXPECT_TRUE(hasRef(ref)) << ref << "\n" << allRefs();
  // Nothing of the body is the enclosing function's, and nothing is unknown.
  for (const char *ref : {"Call outer -> h", "Use outer -> a", "Return outer -> z", "Return f -> C::m", "Return outer -> n"})
    EXPECT_FALSE(hasRef(ref)) << ref << "\n" << allRefs();
  // A name the body could not resolve would show up as a variable marked unknown. Names that are
  // parameters have no variable of that name to check, and the loop passes over them.
  for (const char *name : {"a", "b", "n", "k", "z", "d", "m"})
    for (DeclEntity *e : parsedEntities(DK_VARIABLE, name)) EXPECT_FALSE(e->flags & DF_UNKNOWN) << name;
  // The references above say only "lambda", so they cannot show which one owns a parameter.
  // Comparing the parent itself does: a belongs to the first lambda and z to the second.
  EXPECT_EQ(the(DK_PARAMETER, "a")->parent, lambdas[0]);
  EXPECT_EQ(the(DK_PARAMETER, "z")->parent, lambdas[1]);
}

TEST_F(CppForms, EachFormGivesItsEntitiesAndReferences) {
  // Two checks are made for each form: its references must be there, and none of the listed words
  // may appear as a class, variable, function or typedef. The words are tried against every row,
  // so a new row must not declare such an entity named, say, na or ts. A namespace or a parameter
  // of that name is allowed, as those kinds are not asked for.
  for (const FormCase &c : kForms) {
    // Names such as f, g and S return in many rows, so the checks that follow must see the
    // entities of this unit alone.
    parse(c.source, true);
    // A missing reference does not stop the loop. Each failure prints the form, the reference and
    // all those found, so one run shows every row that is wrong.
    for (const std::string &ref : c.refs) EXPECT_TRUE(hasRef(ref)) << c.form << ": " << ref << "\n" << allRefs();
    // Nothing the forms are made of is taken for an entity of its own: a namespace for a class, the
    // pack's name for a global, constexpr for a function.
    for (int kind : {DK_CLASS, DK_VARIABLE, DK_FUNCTION, DK_TYPEDEF})
      for (const char *word : {"na", "nc", "ts", "constexpr", "Small", "concept", "requires", "_kb", "operator"})
        EXPECT_TRUE(parsedEntities(kind, word).empty()) << c.form << ": " << word << " of kind " << kind;
  }
}

}  // namespace
