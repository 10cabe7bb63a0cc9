// Calls to overloaded functions and members name the overload whose
// parameters fit the arguments' types: exact, promoted, converted and
// user-converted arguments, and calls the types cannot decide, which name
// the first overload.
#include <gtest/gtest.h>

#include "tests/analyse_c/parser_fixture.h"

namespace {

// Parses short C++ units and compares the overloads that the body of t calls, in source order,
// with an expected list. The targets are read back from the references parse() leaves in main, so
// a test parses first and asks for calls() afterwards. The table cases share the declarations in
// kFree, while the other tests bring their own; allRefs() is printed when a list differs.
class Overloads : public Parsed {
 protected:
  // The targets of the calls made from the function t (constructions of its locals too), as
  // "name(parameter types)", in order.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    // r.from is tested before its name is read, and a target with a null extName is listed by its
    // bare name.
    for (const DeclRef &r : main->refs)
      if ((r.kind == DR_CALL || r.kind == DR_CALL_VIRTUAL) && r.from && std::string(decl_nameOf(r.from)) == "t")
        out.push_back(std::string(decl_nameOf(r.to)) + (r.to->extName ? r.to->extName : ""));
    return out;
  }
};

struct OverloadCase {
  const char *title;
  const char *source;
  std::vector<std::string> calls;
};

// The order matters: print(int) stands first, and the undecidable cases expect the first overload.
// Another print placed above it would change their result.
const char *const kFree =
    "struct Shape { Shape(int); };\nstruct Square : Shape { Square(); };\n"
    "void print(int);\nvoid print(double);\nvoid print(const Shape &);\nvoid print(const char *);\n";

// Constructions count as calls: "Shape s" puts Shape(int) ahead of the print calls, although no
// argument is given.
const OverloadCase kCases[] = {
    {"exact matches of literals", "void t() { print(1); print(2.0); print(\"x\"); }",
     {"print(int)", "print(double)", "print(const char*)"}},
    {"exact matches of objects", "void t() { double d; Shape s; int i; print(d); print(s); print(i); }",
     {"Shape(int)", "print(double)", "print(Shape const&)", "print(int)"}},
    {"promotions: char to int, float to double", "void t() { char c; float f; print(c); print(1.0f); }",
     {"print(int)", "print(double)"}},
    {"a derived object to its base", "void t() { Square q; print(q); }", {"Square()", "print(Shape const&)"}},
    {"undecidable: an unknown argument names the first", "void t() { print(unknown_thing); }", {"print(int)"}},
    {"undecidable: a long converts to int and double alike", "void t() { long l; print(l); }", {"print(int)"}},
};

class OverloadTable : public Overloads, public ::testing::WithParamInterface<OverloadCase> {};

TEST_P(OverloadTable, CallsNameTheFittingOverload) {
  parse(std::string(kFree) + GetParam().source, true);
  EXPECT_EQ(calls(), GetParam().calls) << allRefs();
}

INSTANTIATE_TEST_SUITE_P(Calls, OverloadTable, ::testing::ValuesIn(kCases));

// f(x) passes an undeclared x, so only the argument count can choose f(int). g(1) fits g(int,int)
// through its default, while g() has too few arguments for it.
TEST_F(Overloads, ParameterCountsAndDefaultsDecide) {
  parse("void f(int);\nvoid f(int, int);\nvoid g(int, int = 0);\nvoid g();\n"
        "void t() { f(1, 2); f(x); g(1); g(); }",
        true);
  EXPECT_EQ(calls(), (std::vector<std::string>{"f(int,int)", "f(int)", "g(int,int)", "g()"})) << allRefs();
}

// Only draw is expected; the implicit construction of a Shape from 3 is not listed as a call.
TEST_F(Overloads, ConversionThroughAConstructor) {
  parse("struct Shape { Shape(int); };\nvoid draw(const Shape &);\nvoid draw(const char *);\nvoid t() { draw(3); }",
        true);
  EXPECT_EQ(calls(), std::vector<std::string>{"draw(Shape const&)"}) << allRefs();
}

TEST_F(Overloads, MembersThroughAnObjectAPointerAndThis) {
  parse("struct Printer {\n  void print(int);\n  void print(double);\n  void t();\n};\n"
        "void Printer::t() { Printer p; Printer *q = &p; p.print(1.5); q->print(2); this->print(0.5); print(7); }",
        true);
  EXPECT_EQ(calls(), (std::vector<std::string>{"print(double)", "print(int)", "print(double)", "print(int)"}))
      << allRefs();
}

// area(int) is declared first, so area(double) for 2.5 shows a choice by type, not the fallback.
TEST_F(Overloads, FunctionsOfANamespace) {
  parse("namespace geo { void area(int); void area(double); }\n"
        "void t() { geo::area(2.5); geo::area(1); }",
        true);
  EXPECT_EQ(calls(), (std::vector<std::string>{"area(double)", "area(int)"})) << allRefs();
}

}  // namespace
