// Forms of C++11 to C++20 in a few lines each, with the entities and
// references each must give: trailing return types, decltype and the
// constexpr family, alias declarations and alias templates, range-based for,
// parameter packs and fold expressions, nested and inline namespaces,
// if constexpr, designated initialisers, attributes, default member
// initialisers, delegating and inheriting constructors, override and final.
#include <gtest/gtest.h>

#include "tests/analyse_c/parser_fixture.h"

namespace {

class CppForms : public Parsed {};

struct FormCase {
  const char *form;
  const char *source;
  std::vector<std::string> refs;  // each among the unit's references, "Kind from -> to" or "... -> Class::member"
};

const FormCase kForms[] = {
    {"auto with a trailing return type", "auto f(int a) -> int { return a; }\nint g() { return f(1); }\n",
     {"Definition main.cpp -> f", "Definition f -> a", "Return f -> a", "Call g -> f"}},
    {"decltype, constexpr, consteval, constinit, noexcept",
     "int x; decltype(x) y;\nconstexpr int c() { return 1; }\nconsteval int d() { return 2; }\n"
     "constinit int z = 3;\nvoid n() noexcept(true) {}\nint u() { return c() + d(); }\n",
     {"Use main.cpp -> x", "Definition main.cpp -> y", "Definition main.cpp -> c", "Definition main.cpp -> d",
      "Definition main.cpp -> z", "Init main.cpp -> z", "Definition main.cpp -> n", "Call u -> c", "Call u -> d"}},
    {"using aliases and alias templates", "template <class T> using Vec = T*;\nusing Int = int;\nInt i; Vec<int> p;\n",
     {"Oftype i -> Int", "Oftype p -> Vec"}},
    {"range-based for", "int a[3];\nint g() { int s = 0; for (int v : a) s += v; return s; }\n",
     {"Definition g -> v", "Use g -> a", "Use g -> v", "Modify g -> s"}},
    {"designated initialisers", "struct P { int x, y; };\nP p = {.x = 1, .y = 2};\n",
     {"Definition P -> P::x", "Definition P -> P::y", "Oftype p -> P", "Init main.cpp -> p"}},
    {"attributes on functions, parameters, statements and classes",
     "[[nodiscard]] int f([[maybe_unused]] int a) { [[likely]] return a; }\nstruct [[deprecated]] S { int m; };\n",
     {"Definition main.cpp -> f", "Definition f -> a", "Return f -> a", "Definition main.cpp -> S",
      "Definition S -> S::m"}},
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
};

TEST_F(CppForms, EachFormGivesItsEntitiesAndReferences) {
  for (const FormCase &c : kForms) {
    parse(c.source, true);
    for (const std::string &ref : c.refs) EXPECT_TRUE(hasRef(ref)) << c.form << ": " << ref << "\n" << allRefs();
    // Nothing the forms are made of is taken for an entity of its own: a namespace for a class, the
    // pack's name for a global, constexpr for a function.
    for (int kind : {DK_CLASS, DK_VARIABLE, DK_FUNCTION})
      for (const char *word : {"na", "nc", "ts", "constexpr"})
        EXPECT_TRUE(parsedEntities(kind, word).empty()) << c.form << ": " << word << " of kind " << kind;
  }
}

}  // namespace
