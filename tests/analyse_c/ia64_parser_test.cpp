// The IA64 statement parser, seen through a symbol table that records what
// it is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyse_c/asm/ia64_parser.h"
#include "analyse_c/asm/include_search.h"
#include "analyse_c/asm/message.h"
#include "analyse_c/asm/record.h"
#include "analyse_c/asm/symbol_table.h"
#include "tests/base/test_support.h"

namespace {

// Each test writes a short source to a temporary directory, runs the IA64 parser on it and
// compares the symbol table calls it makes with expected strings. Recording turns each callback
// into one entry, such as "[1,7] Proc f", and Lines collects the numbers of finished lines.
// Entries stay in call order, so the comparisons check the sequence of events as well as their
// content. parse() sets this up for a lone source; tests that need an include search or a project
// define build the parser themselves.
std::string at(const Position &p) { return "[" + std::to_string(p.line) + "," + std::to_string(p.column) + "] "; }
// A null argument becomes "-", which keeps it apart from an empty string: the .comment row expects
// two spaces where its empty flags stand. Building a std::string from null would be undefined.
std::string text(const char *t) { return t ? t : "-"; }

class Recording : public Ia64SymbolTable {
 public:
  using Ia64SymbolTable::Ia64SymbolTable;
  std::vector<std::string> calls;
  void Note(const Position &p, const std::string &what) { calls.push_back(at(p) + what); }
  void Assign(const Position &p, const char *n, const char *v) override { Note(p, "Assign " + text(n) + " " + text(v)); }
  void Equate(const Position &p, const char *n, const char *v) override { Note(p, "Equate " + text(n) + " " + text(v)); }
  void Call(const Position &p, const char *n) override { Note(p, "Call " + text(n)); }
  void Export(const Position &p, const char *n) override { Note(p, "Export " + text(n)); }
  void Global(const Position &p, const char *n) override { Note(p, "Global " + text(n)); }
  void Hidden(const Position &p, const char *n) override { Note(p, "Hidden " + text(n)); }
  void Local(const Position &p, const char *n) override { Note(p, "Local " + text(n)); }
  void Protected(const Position &p, const char *n) override { Note(p, "Protected " + text(n)); }
  void Weak(const Position &p, const char *n) override { Note(p, "Weak " + text(n)); }
  void Use(const Position &p, const char *n) override { Note(p, "Use " + text(n)); }
  void Type(const Position &p, const char *n, const char *t) override { Note(p, "Type " + text(n) + " " + text(t)); }
  void Label(const Position &p, const char *n, int g) override { Note(p, "Label " + text(n) + " " + std::to_string(g)); }
  void Proc(const Position &p, const char *n) override { Note(p, "Proc " + text(n)); }
  void Endp(const Position &p) override { Note(p, "Endp"); }
  // The two last arguments tell how the section type was written: @progbits arrives in w with t
  // null, while "progbits" in quotes arrives in t with w null. Quotes written in the source stay
  // in the text.
  void Section(const Position &p, const char *n, const char *f, const char *t, const char *w) override {
    Note(p, "Section " + text(n) + " " + text(f) + " " + text(t) + " " + text(w));
  }
  void PushSection(const Position &p, const char *n, const char *f, const char *t, const char *w) override {
    Note(p, "PushSection " + text(n) + " " + text(f) + " " + text(t) + " " + text(w));
  }
  void PopSection(const Position &p) override { Note(p, "PopSection"); }
  void Previous(const Position &p) override { Note(p, "Previous"); }
};

class Lines : public Message {
 public:
  std::vector<int> lines;
  void Line(int line) override { lines.push_back(line); }
};

// With no sink passed, a local one takes the line numbers and is dropped. The include search is
// null here, so a source that must really include a file needs its own setup.
std::vector<std::string> parse(const std::string &source, Lines *lines = nullptr) {
  TempDir dir;
  writeFile(dir.at("t.s"), source);
  Record record;
  Lines own;
  Recording table(&record);
  Ia64Parser parser(lines ? lines : &own, &record, nullptr);
  parser.Run(File{dir.at("t.s"), 8}, &table);
  return table.calls;
}

TEST(Ia64Parser, Statements) {
  using V = std::vector<std::string>;
  struct Row {
    const char *text;
    V expected;
  };
  // Columns count from 1. In "x = y + 1" the right side is read before the assignment is reported,
  // so Use y at column 5 precedes Assign at column 1, and the value loses its blanks. Endp carries
  // the position where its statement ends: the line end at 8 for ".endp f", the ";;" at 9, or the
  // end of the file at 6. Directives that lack a needed operand expect an empty list.
  const Row rows[] = {
      {"foo: mov r1 = r2\n", V{"[1,1] Label foo 0"}},
      {"bar::\n", V{"[1,1] Label bar 1"}},
      {"x = y + 1\n", V{"[1,5] Use y", "[1,1] Assign x y+1"}},
      {"x == 4 // four\n", V{"[1,1] Equate x 4"}},
      {"x\n", V{"[1,1] Use x"}},
      {"  br.call.sptk.many b0 = foo\n", V{"[1,26] Call foo"}},
      {"add r1 = foo, r2\n", V{"[1,10] Use foo"}},
      {".global a, b\n", V{"[1,9] Global a", "[1,12] Global b"}},
      {".local a\n.weak b\n.protected c\n.hidden d\n",
       V{"[1,8] Local a", "[2,7] Weak b", "[3,12] Protected c", "[4,9] Hidden d"}},
      {".export e, f\n", V{"[1,9] Export e", "[1,12] Export f"}},
      {".proc f\n", V{"[1,7] Proc f"}},
      {".endp f\n", V{"[1,8] Endp"}},
      {".endp f ;; x\n", V{"[1,9] Endp", "[1,12] Use x"}},
      {".endp", V{"[1,6] Endp"}},
      {".section .text, \"ax\", @progbits\n", V{"[1,10] Section .text \"ax\" - @progbits"}},
      {".section data, \"wa\", \"progbits\"\n", V{"[1,10] Section data \"wa\" \"progbits\" -"}},
      {".section\n", V{}},
      {".bss\n", V{"[1,1] Section .bss wa nobits -"}},
      {".comment x\n", V{"[1,1] Section .comment  progbits -", "[1,10] Use x"}},
      {".type foo, @function\n", V{"[1,7] Type foo @function"}},
      {".type foo, function\n", V{"[1,7] Type foo function"}},
      {".type foo\n", V{}},
      {".pushsection .text\n.popsection\n.previous\n",
       V{"[1,14] PushSection .text - - -", "[2,1] PopSection", "[3,1] Previous"}},
      {".pushsection mine, \"a\"\n", V{"[1,14] PushSection mine \"a\" - -"}},
      {".include\n.include x\n", V{}},
      {"  x = 1 ; y = 2\n", V{"[1,3] Assign x 1", "[1,11] Assign y 2"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(parse(row.text), row.expected);
  }
}

TEST(Ia64Parser, EveryLineEndReachesTheMessageSink) {
  Lines lines;
  parse("foo:\nbar::\n.endp f\nx = 1 ; y\n\n.type a, b\n", &lines);
  EXPECT_EQ(lines.lines, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Ia64Parser, IncludeFinishesItsLineFirst) {
  TempDir dir;
  writeFile(dir.at("first.inc"), ".proc first_fn\n.endp first_fn\n");
  writeFile(dir.at("t.s"), ".include \"first.inc\" tail\nafter = 1\n");
  Record record;
  Lines lines;
  IncludeSearch search;
  Recording table(&record);
  Ia64Parser parser(&lines, &record, &search);
  parser.Run(File{dir.at("t.s"), 8}, &table);
  EXPECT_EQ(table.calls, (std::vector<std::string>{"[1,22] Use tail", "[1,7] Proc first_fn", "[2,15] Endp",
                                                   "[2,1] Assign after 1"}));
}

TEST(Ia64Parser, ProjectDefinesComeFirst) {
  TempDir dir;
  writeFile(dir.at("t.s"), "V = N\n");
  Record record;
  Message message;
  Recording table(&record);
  Ia64Parser parser(&message, &record, nullptr);
  // The define has to be added before Run. N is then replaced by 7 while the value is read, so no
  // Use of N is expected.
  parser.AddProjectDefine("N=7");
  parser.Run(File{dir.at("t.s"), 8}, &table);
  EXPECT_EQ(table.calls, (std::vector<std::string>{"[1,1] Assign V 7"}));
}

}  // namespace
