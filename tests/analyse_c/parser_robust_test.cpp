// The parser never rejects input and never loses its footing: nesting far
// deeper than any real code, hostile token soups, and real sources cut at
// random points all parse to the end, and a function after them is recorded.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>

#include "tests/analyse_c/parser_fixture.h"
#include "tests/base/ci_skip.h"

namespace {

std::string repeat(const std::string &s, int n) {
  std::string out;
  out.reserve(s.size() * size_t(n));
  for (int i = 0; i < n; i++) out += s;
  return out;
}

struct DeepCase {
  const char *title;
  std::string body;  // a function's text; "int after(void) { return 0; }" follows it
  bool cpp;
  bool closed = true;  // unclosed groups may take the rest of the file, the function after too
};

class DeepNesting : public Parsed, public ::testing::WithParamInterface<DeepCase> {};

TEST_P(DeepNesting, TheFunctionAfterIsRecorded) {
  const DeepCase &c = GetParam();
  parse(c.body + "\nint after(void) { return 0; }\n", c.cpp);
  if (c.closed) {
    EXPECT_EQ(parsedEntities(DK_FUNCTION, "after").size(), 1u);
  }
}

const int kDeep = 100000;
const int kLong = 20000;  // chains whose every level costs a walk over the open scopes

const DeepCase kDeepCases[] = {
    {"Parentheses", "int f(void) { return " + repeat("(", kDeep) + "1" + repeat(")", kDeep) + "; }", false},
    {"Braces", "void f(void) " + repeat("{", kDeep) + repeat("}", kDeep), false},
    {"BracesInCxx", "void f() " + repeat("{", kDeep) + repeat("}", kDeep), true},
    {"Subscripts", "int a[1]; int f(void) { return a" + repeat("[a", kDeep) + repeat("]", kDeep) + "; }", false},
    {"Declarators", "int " + repeat("(", kDeep) + "x" + repeat(")", kDeep) + ";", false},
    {"DeclaratorPointers", "int " + repeat("(*", kDeep) + "x" + repeat(")", kDeep) + ";", false},
    {"Initialisers", "int x[] = " + repeat("{", kDeep) + "1" + repeat("}", kDeep) + ";", false},
    {"Classes", repeat("struct S { ", kDeep) + repeat("}; ", kDeep), true},
    {"Namespaces", repeat("namespace N { ", kDeep) + repeat("} ", kDeep), true},
    {"Linkage", repeat("extern \"C\" { ", kDeep) + repeat("} ", kDeep), true},
    {"ElseIfChain", "void f(int a) { if (a) a = 1;" + repeat(" else if (a) a = 1;", kLong) + " }", false},
    {"IfNest", "void f(int a) { " + repeat("if (a) ", kLong) + "a = 1; }", false},
    {"CaseLabels", "void f(int a) { switch (a) { " + repeat("case 1: ", kDeep) + "break; } }", false},
    {"Assignments", "void f(int a) { " + repeat("a = ", kDeep) + "1; }", false},
    {"Conditionals", "int f(int a) { return " + repeat("a ? a : ", kDeep) + "a; }", false},
    {"UnclosedParentheses", "int f(void) { return " + repeat("(", kDeep) + "; }", false, false},
    {"UnclosedBraces", "void f(void) " + repeat("{", 1000) + "}", false, false},
    {"TemplateAngles", "template <" + repeat("<", kDeep) + "> int g;", true},
    {"Casts", "typedef int T; int f(int a) { return " + repeat("(T)", kLong) + "a; }", false},
    {"ThrowChain", "void f() { " + repeat("throw ", kDeep) + "1; }", true},
    {"Arguments", "void f(" + repeat("int (*)(", kDeep) + repeat(")", kDeep) + ");", false},
    {"ArgumentsInCxx", "void f(" + repeat("int (*)(", kDeep) + repeat(")", kDeep) + ");", true},
    {"ConstructorArguments", "class W { }; W w(" + repeat("(", kDeep) + repeat(")", kDeep) + ");", true},
};

INSTANTIATE_TEST_SUITE_P(Parser, DeepNesting, ::testing::ValuesIn(kDeepCases),
                         [](const ::testing::TestParamInfo<DeepCase> &info) { return info.param.title; });

// Token soups: every kind of token in random order, as C and as C++.
TEST_F(Parsed, RandomTokenSoupsParseToTheEnd) {
  const char *words[] = {"(", ")", "{", "}", "[", "]", ";", ",", ":", "::", "<", ">", "=", "*", "&", "->", ".",
                         "~", "?", "int", "class", "struct", "union", "enum", "typedef", "template", "namespace",
                         "extern", "\"C\"", "operator", "new", "delete", "throw", "try", "catch", "if", "else",
                         "for", "while", "do", "switch", "case", "default", "return", "goto", "x", "T", "f", "1",
                         "'c'", "2.5", "sizeof", "public", "virtual", "static_cast", "const", "using", "this"};
  std::mt19937 random(20261217);
  for (int round = 0; round < 40; round++) {
    std::string text = "typedef int T;\n";
    for (int i = 0; i < 400; i++) text += std::string(words[random() % (sizeof words / sizeof *words)]) + " ";
    text += "\n" + repeat(";})]", 100) + "\nint after(void) { return 0; }\n";
    parse(text, round % 2 == 1);
    EXPECT_EQ(parsedEntities(DK_FUNCTION, "after").size() >= 1, true) << "round " << round;
  }
}

class CutSources : public Parsed {
 protected:
  // Each file cut at 20 random points, each piece parsed as a main file of its own.
  void parseCuts(const std::vector<std::string> &files, unsigned seed) {
    std::mt19937 random(seed);
    for (const std::string &path : files) {
      std::string text = readFile(path);
      for (int cut = 0; cut < 20; cut++) {
        size_t at = text.empty() ? 0 : random() % text.size();
        parse(text.substr(0, at), false);
        finish();
      }
    }
  }
  static std::vector<std::string> cFiles(const std::string &folder) {
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
      if (entry.path().extension() == ".c") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
  }
};

// Classes, deep template arguments and long expression statements, as the large C++ unit of the parser
// benchmark: the token stream's look-ahead holds at most a statement's tokens, never the file's.
std::string cxxUnit(int classes) {
  std::string text = "template <class A, class B> class Pair { public: A first; B second; };\n";
  for (int c = 0; c < classes; c++) {
    const std::string C = "C" + std::to_string(c), f = "f" + std::to_string(c);
    text += "class " + C + " { public: int v; " + C + "(int a) : v(a) { }\n  int get() const { return v + later; }\n" +
            "  int later;\n};\n";
    text += "Pair<Pair<Pair<Pair<" + C + ", int>, Pair<int, " + C + "> >, int>, Pair<int, int> > p" + std::to_string(c) +
            ";\n";
    text += "int " + f + "(" + C + " *x, int n) {\n  int s = 0;\n";
    for (int l = 0; l < 5; l++) {
      text += "  s += (int)x->get() * n";
      for (int t = 0; t < 30; t++) text += " + static_cast<int>(n << " + std::to_string(t) + ") - " + f + "(x, n)";
      text += ";\n";
    }
    text += "  return s;\n}\n";
  }
  return text;
}

// Sets the token stream's switch that traces how many nodes sReset frees.
void traceFreedNodes(const char *value) {
  std::string program = "test", flag = "-DEBUG", setting = std::string("scan:free=") + value;
  char *argv[] = {program.data(), flag.data(), setting.data(), nullptr};
  int argc = 3;
  debugArgs(&argc, argv);
}

class TokenNodes : public Parsed {
 protected:
  // The nodes the token stream held when the unit ended, after its last function was recorded.
  std::string heldAtTheEnd(int classes) {
    parse(cxxUnit(classes), true);
    EXPECT_EQ(parsedEntities(DK_FUNCTION, "f" + std::to_string(classes - 1)).size(), 1u);
    traceFreedNodes("on");
    testing::internal::CaptureStdout();
    finish();
    std::string out = testing::internal::GetCapturedStdout();
    traceFreedNodes("off");
    return out;
  }
};

TEST_F(TokenNodes, ALongUnitHoldsNoMoreNodesThanAShortOne) {
  const std::string shortUnit = heldAtTheEnd(2);
  ASSERT_NE(shortUnit.find("Scan: free nodes = "), std::string::npos);
  EXPECT_EQ(heldAtTheEnd(100), shortUnit);
}

// libxcrypt's sources (Debian's libxcrypt-source).
TEST_F(CutSources, Libxcrypt) {
  const std::string sources = "/usr/src/libxcrypt/lib";
  if (!std::filesystem::is_directory(sources)) SKIP_OR_FAIL_IN_CI("libxcrypt-source is not installed");
  std::vector<std::string> files = cFiles(sources);
  ASSERT_FALSE(files.empty());
  parseCuts(files, 42);
}

// 12 of openvswitch's .c files (50 with QORVEX_FULL_CORPUS=1, as the real-code run), spread over the tree its
// real-code test unpacked into the build tree.
TEST_F(CutSources, Openvswitch) {
  std::string tree = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string() +
                     "/openvswitch/openvswitch/lib";
  if (!std::filesystem::is_directory(tree)) SKIP_OR_FAIL_IN_CI("openvswitch is not unpacked in the build tree");
  const char *full = getenv("QORVEX_FULL_CORPUS");
  const size_t count = full && std::string(full) == "1" ? 50 : 12;
  std::vector<std::string> all = cFiles(tree), files;
  for (size_t i = 0; i < all.size() && files.size() < count; i += std::max<size_t>(1, all.size() / count))
    files.push_back(all[i]);
  parseCuts(files, 7);
}

}  // namespace
