// The directive preprocessor of the IA64 dialect, run through the IA64
// front on small files: conditional groups and their inactive ranges,
// #define, #undef and #include, macro calls and their recorded expansions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analyse_c/asm/assembler.h"
#include "analyse_c/asm/message.h"
#include "analyse_c/asm/record.h"
#include "analyse_c/asm/trace.h"
#include "tests/base/test_support.h"

namespace {

// The tests check the IA64 preprocessor from two sides: what an analysis hands to its Record, and
// the symbol and message trace it prints. Captured turns entities, references, ranges and
// expansions into short strings, while analyseFile() switches the trace on, runs one file and
// keeps the printed lines. analyse() does this for a text, written as t.s beside a small x.s that
// it can include. Since the results are compared as text, the exact wording of trace and kind
// names matters to the tests.
const std::string kFixtures = std::string(QORVEX_TEST_FIXTURES) + "/../analyse_c/asm/";

// What a file's analysis handed to the record sinks, as texts.
class Captured : public Record {
 public:
  // Open files form a stack, so a range is labelled with the file being read, and the includer's
  // name is back on top once an included file ends. Inactive() needs at least one open file.
  void BeginFile(Entity *file) override { files_.push_back(file->Name()); }
  void EndFile() override { files_.pop_back(); }
  void RecordEntity(Entity *e) override {
    std::string text = std::string(e->Name()) + " " + asmKindName(e->Kind());
    if (e->IsUnresolved()) text += " unresolved";
    if (!e->Parameters().empty()) text += " (" + e->Parameters() + ")";
    entities.push_back(text);
  }
  void Inactive(int first, int last) override {
    ranges.push_back(files_.back() + ":" + std::to_string(first) + "-" + std::to_string(last));
  }
  void MacroExpansion(const char *macro, const char *text, int line, int column) override {
    expansions.push_back(std::string(macro) + "=" + text + "@" + std::to_string(line) + "," + std::to_string(column));
  }
  void RecordReference(Reference *r) override {
    // The words are indexed by the reference kind, so their order must follow the numbering of the
    // kinds, and a kind must lie between 0 and 6.
    static const char *const words[] = {"Call", "Declare", "Define", "End", "InactiveUse", "Include", "Use"};
    references.push_back(std::string(r->from->Name()) + " " + words[r->kind] + " " + r->to->Name());
  }
  // The whole text must match: "W Macro" does not find "W Macro unresolved", so asking for the
  // short form also asserts that the macro is resolved.
  bool hasEntity(const std::string &text) const {
    return std::find(entities.begin(), entities.end(), text) != entities.end();
  }
  bool hasReference(const std::string &text) const {
    return std::find(references.begin(), references.end(), text) != references.end();
  }
  // The added space makes this match a full name of whatever kind, not the start of a longer name.
  bool named(const std::string &name) const {
    for (const std::string &e : entities)
      if (e.compare(0, name.size() + 1, name + " ") == 0) return true;
    return false;
  }
  std::vector<std::string> entities, ranges, expansions, references;

 private:
  std::vector<std::string> files_;
};

struct Analysis {
  Captured record;
  std::string trace;  // symbol and message traces, without the file start and end lines
  // The added newline ties the match to the end of a trace line, so a longer value after the same
  // beginning does not count.
  bool has(const std::string &line) const { return trace.find(line + "\n") != std::string::npos; }
};

void analyseFile(const std::string &path, Analysis *out, bool save = false) {
  std::unique_ptr<Assembler> ia64(asmCreate("Intel IA64"));
  ia64->SetSaveMacroExpansions(save);
  Message message;
  // These flags are global. They are cleared again after the run so that later analyses in the
  // same process do not print.
  asmTrace.symbol = asmTrace.message = 1;
  testing::internal::CaptureStdout();
  ia64->Analyse(File{path, 8}, &message, &out->record);
  std::string trace = testing::internal::GetCapturedStdout();
  asmTrace.symbol = asmTrace.message = 0;
  for (size_t at = 0; at < trace.size();) {
    size_t end = trace.find('\n', at);
    std::string line = trace.substr(at, end - at);
    at = end + 1;
    // A line is dropped if "File" occurs anywhere in it, so test sources must keep that word out
    // of their symbol names.
    if (line.find("File") == std::string::npos) out->trace += line + "\n";
  }
}

void analyse(const std::string &text, Analysis *out, bool save = false) {
  TempDir dir;
  writeFile(dir.at("x.s"), "inx = 1\n");
  writeFile(dir.at("t.s"), text);
  analyseFile(dir.at("t.s"), out, save);
}

TEST(Ia64Preprocessor, ConditionsWriteTheirInactiveRanges) {
  Analysis a;
  analyseFile(kFixtures + "cond.s", &a);
  EXPECT_EQ(a.record.ranges, (std::vector<std::string>{"cond.s:3-4", "cond.s:7-7", "cond.s:12-12", "cond.s:15-16",
                                                        "cond.s:19-22", "cond.s:19-23", "cond.s:26-26"}));
  for (const char *line : {"Symbol: [2,1] use 'a'", "Symbol: [9,1] use 'b'", "Symbol: [14,1] use 'b'"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(a.has(line));
  }
  EXPECT_FALSE(a.has("Symbol: [20,1] use 'a'"));
  EXPECT_FALSE(a.has("Symbol: [16,1] use 'c'"));
  EXPECT_TRUE(a.has("Symbol: [7,1] inactive use 'a'"));
  EXPECT_TRUE(a.record.hasEntity("NOT_SET Macro unresolved"));
  EXPECT_FALSE(a.record.named("defined"));
}

TEST(Ia64Preprocessor, IfdefIfndefAndNames) {
  Analysis a;
  analyse(
      "#define D\n#ifdef D\nyes1\n#endif\n#ifndef D\nno1\n#endif\n#ifdef U\nno2\n#else\nyes2\n#endif\n"
      "#ifndef U\nyes3\n#endif\n#if defined(D) && !defined U && NAME == 0\nyes4\n#endif\n#if 0\nopen\n",
      &a);
  for (const char *used : {"yes1", "yes2", "yes3", "yes4"}) EXPECT_TRUE(a.trace.find("use '" + std::string(used) + "'") != std::string::npos) << used;
  // This text would also match inside "inactive use 'no1'", so neither kind of use may be traced
  // for these names.
  for (const char *unused : {"no1", "no2", "open"}) EXPECT_TRUE(a.trace.find("use '" + std::string(unused) + "'") == std::string::npos) << unused;
  EXPECT_TRUE(a.record.hasEntity("NAME Macro unresolved"));
  EXPECT_TRUE(a.record.hasEntity("U Macro unresolved"));
  EXPECT_FALSE(a.record.named("defined"));
  // The group still open at the top file's end writes no range.
  EXPECT_EQ(a.record.ranges, (std::vector<std::string>{"t.s:6-6", "t.s:9-9"}));
}

TEST(Ia64Preprocessor, IndentedDirectives) {
  Analysis a;
  analyse("  #  ifdef NONE\nq1 = 1\n\t# endif\nq2 = 1\n", &a);
  EXPECT_FALSE(a.has("Symbol: [2,1] assign 'q1' = '1'"));
  EXPECT_TRUE(a.has("Symbol: [4,1] assign 'q2' = '1'"));
  EXPECT_EQ(a.record.ranges, (std::vector<std::string>{"t.s:2-2"}));
}

TEST(Ia64Preprocessor, DefineAndUndef) {
  Analysis a;
  analyse("#define W 8\n#define SCALE(a) a*W\n#undef NOPE\nx = SCALE(2) + 1\n", &a);
  EXPECT_TRUE(a.record.hasEntity("W Macro"));
  EXPECT_TRUE(a.record.hasEntity("SCALE MacroFunctional (a)"));
  // Undefining an unknown name still makes an entity for it, unresolved, and a Use reference to
  // it.
  EXPECT_TRUE(a.record.hasEntity("NOPE Macro unresolved"));
  EXPECT_TRUE(a.record.hasReference("t.s Define W"));
  EXPECT_TRUE(a.record.hasReference("t.s Define SCALE"));
  EXPECT_TRUE(a.record.hasReference("t.s Use NOPE"));
  EXPECT_TRUE(a.record.hasReference("t.s Use SCALE"));
  EXPECT_TRUE(a.has("Symbol: [4,5] use macro 'SCALE'"));
  // SCALE(2) becomes 2*W, and W in that result becomes 8; the blanks around + are dropped.
  EXPECT_TRUE(a.has("Symbol: [4,1] assign 'x' = '2*8+1'"));
}

TEST(Ia64Preprocessor, DirectivesWithNothingAfterThem) {
  struct Row {
    const char *text, *message;
  };
  const Row rows[] = {
      {"#define\nx = 1\n", "Message: ErrorBadDirectiveFormat '#define' at line 1"},
      {"#define   // note\nx = 1\n", "Message: ErrorBadDirectiveFormat '#define' at line 1"},
      {"#undef\nx = 1\n", "Message: ErrorBadDirectiveFormat '#undef' at line 1"},
      {"#include\nx = 1\n", "Message: ErrorBadDirectiveFormat '#include' at line 1"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    Analysis a;
    analyse(row.text, &a);
    EXPECT_TRUE(a.has(row.message));
    EXPECT_TRUE(a.has("Symbol: [2,1] assign 'x' = '1'"));
    EXPECT_EQ(a.trace.find("] define"), std::string::npos);
    EXPECT_EQ(a.trace.find("] undef"), std::string::npos);
  }
}

TEST(Ia64Preprocessor, IncludeForms) {
  struct Row {
    const char *text;
    bool included;
  };
  // A missing closing quote is tolerated when a name follows the opening one, but a missing '>' is
  // not. A lone quote gives no name, and a bare name is no include.
  const Row rows[] = {
      {"#include \"x.s\"\nnext = 1\n", true},
      {"#include <x.s>\nnext = 1\n", true},
      {"#include \"\nnext = 1\n", false},
      {"#include \"x.s\nnext = 1\n", true},
      {"#include <x.s\nnext = 1\n", false},
      {"#include x.s\nnext = 1\n", false},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    Analysis a;
    analyse(row.text, &a);
    EXPECT_EQ(a.has("Symbol: [1,1] assign 'inx' = '1'"), row.included);
    EXPECT_TRUE(a.has("Symbol: [2,1] assign 'next' = '1'"));
  }
}

TEST(Ia64Preprocessor, MacroCallsEnd) {
  Analysis a;
  analyse("#define F(a) a\nF\ny = 1\n#define X X\nX\nz = 1\n#define P(a) Q\n#define Q P\nP(1)\nw = 1\n", &a);
  // F without '(' stays F; the line end passed while looking for '(' is not delivered.
  EXPECT_TRUE(a.has("Symbol: [2,1] use 'F'"));
  // With that line end gone, y continues the statement F began, so it is a use and not the target
  // of an assignment.
  EXPECT_TRUE(a.has("Symbol: [3,1] use 'y'"));
  EXPECT_TRUE(a.has("Symbol: [5,1] use 'X'"));
  EXPECT_TRUE(a.has("Symbol: [6,1] assign 'z' = '1'"));
  // P leads to Q and Q back to P, where expansion must stop. That last P must not swallow the line
  // end as F did, or w would not be assigned.
  EXPECT_TRUE(a.has("Symbol: [10,1] assign 'w' = '1'"));
}

// A macro defined empty expands to nothing in the text; in a condition it still counts as 1.
TEST(Ia64Preprocessor, AnEmptyMacroExpandsToNothing) {
  Analysis a;
  analyse("#define E\n#define F(x) x E\nv = E 2\nw = F(3)\n#if E\nu = 4\n#endif\n", &a);
  EXPECT_TRUE(a.has("Symbol: [3,1] assign 'v' = '2'")) << a.trace;
  EXPECT_TRUE(a.has("Symbol: [4,1] assign 'w' = '3'")) << a.trace;
  EXPECT_TRUE(a.has("Symbol: [6,1] assign 'u' = '4'")) << a.trace;
}

TEST(Ia64Preprocessor, ExpansionsAreRecordedOnceWhenAsked) {
  const char *text = "#define W 8\n#define SCALE(a) a*W\nx = SCALE(2) + 1\n#define B 2\n#define A B+1\ny = A\n";
  Analysis off;
  analyse(text, &off, false);
  EXPECT_TRUE(off.record.expansions.empty());
  Analysis on;
  analyse(text, &on, true);
  // One entry is made for the outermost call, with its text fully expanded: W inside SCALE(2) and
  // B inside A get none of their own.
  EXPECT_EQ(on.record.expansions, (std::vector<std::string>{"SCALE=2*8@3,5", "A=2+1@6,5"}));
  EXPECT_TRUE(on.has("Symbol: [6,1] assign 'y' = '2+1'"));
}

TEST(Ia64Preprocessor, RangesStayInTheirFiles) {
  TempDir dir;
  writeFile(dir.at("inc.s"), "in_sym = 1\n#if 0\nhidden = 2\n");
  writeFile(dir.at("top.s"), "#include \"inc.s\"\ngone = 1\n#endif\nafter = 1\n");
  Analysis a;
  std::unique_ptr<Assembler> ia64(asmCreate("Intel IA64"));
  ia64->AddProjectFile(dir.at("inc.s").c_str());
  Message message;
  ia64->Analyse(File{dir.at("top.s"), 8}, &message, &a.record);
  EXPECT_EQ(a.record.ranges, (std::vector<std::string>{"inc.s:3-3", "top.s:2-2"}));
}

}  // namespace
