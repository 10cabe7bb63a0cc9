// The MASM statement parser, seen through the symbol table's trace.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analyse_c/asm/assembler.h"
#include "analyse_c/asm/message.h"
#include "analyse_c/asm/record.h"
#include "analyse_c/asm/trace.h"
#include "tests/base/test_support.h"

namespace {

// The symbol trace of analysing a text, without the file start and end lines.
std::string symbols(const std::string &text, const std::vector<const char *> &defines = {}) {
  TempDir dir;
  std::string path = dir.at("t.asm");
  writeFile(path, text);
  std::unique_ptr<Assembler> masm(asmCreate("MASM IA32"));
  // Defines are handed over before the analysis starts, because they take effect ahead of the
  // file's first statement.
  for (const char *d : defines) masm->AddProjectDefine(d);
  Message message;
  Record record;
  // The trace switch is global and prints to standard output, hence the capture around the
  // analysis and the reset after it, which keeps other tests quiet.
  asmTrace.symbol = 1;
  testing::internal::CaptureStdout();
  masm->Analyse(File{path, 8}, &message, &record);
  std::string trace = testing::internal::GetCapturedStdout();
  asmTrace.symbol = 0;
  std::string kept;
  size_t at = 0;
  while (at < trace.size()) {
    // Trace lines are taken to end in a newline, which the step to end + 1 skips.
    size_t end = trace.find('\n', at);
    std::string line = trace.substr(at, end - at);
    at = end + 1;
    if (line.find("StartFile") == std::string::npos && line.find("EndFile") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

TEST(MasmParser, Statements) {
  struct Row {
    const char *text, *expected;
  };
  // Positions are line and column, both counted from 1. In the first row the registers after USES
  // are not parameters, so the first parameter is a at column 25. A trailing comma carries the
  // parameter list to the next line, which gives b the position 2,3. FRAME is reported as a
  // parameter without a type, and an include without a file name does not swallow the next line.
  const Row rows[] = {
      {"main PROC USES ebx esi, a:DWORD, b:PTR MYTYPE\n",
       "Symbol: [1,1] proc 'main'\nSymbol: [1,25] parameter 'a' = 'DWORD'\nSymbol: [1,34] parameter 'b' = 'PTR MYTYPE'\n"},
      {"foo PROC <x, y> a:DWORD\n", "Symbol: [1,1] proc 'foo'\nSymbol: [1,17] parameter 'a' = 'DWORD'\n"},
      {"foo PROC NEAR C a:DWORD\n", "Symbol: [1,1] proc 'foo'\nSymbol: [1,17] parameter 'a' = 'DWORD'\n"},
      {"foo PROC a:DWORD,\n  b:DWORD\n",
       "Symbol: [1,1] proc 'foo'\nSymbol: [1,10] parameter 'a' = 'DWORD'\nSymbol: [2,3] parameter 'b' = 'DWORD'\n"},
      // A comment after the comma: the next line still holds the parameter list.
      {"foo PROC a:DWORD, ; the first\n  b:DWORD\n",
       "Symbol: [1,1] proc 'foo'\nSymbol: [1,10] parameter 'a' = 'DWORD'\nSymbol: [2,3] parameter 'b' = 'DWORD'\n"},
      {"foo ENDP\n", "Symbol: [1,5] endp\n"},
      {"foo EQU bar\nmov eax, foo\nincludelib kernel32.lib\n", ""},
      {"invoke bar, baz\n", "Symbol: [1,8] use 'bar'\nSymbol: [1,13] use 'baz'\n"},
      {"later PROC FRAME\n\tret\nlater ENDP\n",
       "Symbol: [1,1] proc 'later'\nSymbol: [1,12] parameter 'FRAME'\nSymbol: [3,7] endp\n"},
      {"include\nx PROC\n", "Symbol: [2,1] proc 'x'\n"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(symbols(row.text), row.expected);
  }
}

TEST(MasmParser, ProjectDefinesComeFirstInOrder) {
  // The helper switches only the symbol trace, so the macro trace is set here and its lines appear
  // among the kept ones, in the order the defines were added.
  asmTrace.macro = 1;
  std::string trace = symbols("foo ENDP\n", {"A=1", "B(x)=x"});
  asmTrace.macro = 0;
  EXPECT_EQ(trace, "Macro: Define 'A' value='1'\nMacro: Define 'B' args=x value='x'\nSymbol: [1,5] endp\n");
}

TEST(MasmParser, IncludedFileStartsAStatement) {
  TempDir dir;
  writeFile(dir.at("h.inc"), "helper PROC\nhelper ENDP\n");
  // The comment after the file name leaves part of the include line unread when the included file
  // starts. Its first word must still begin a statement, so that helper is a procedure and not a
  // use, and x must be recognised once the main file resumes.
  std::string text = "include h.inc ; note\nx PROC\n";
  writeFile(dir.at("t.asm"), text);
  std::unique_ptr<Assembler> masm(asmCreate("MASM IA32"));
  Message message;
  Record record;
  asmTrace.symbol = 1;
  testing::internal::CaptureStdout();
  masm->Analyse(File{dir.at("t.asm"), 8}, &message, &record);
  std::string trace = testing::internal::GetCapturedStdout();
  asmTrace.symbol = 0;
  EXPECT_NE(trace.find("proc 'helper'"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("use 'helper'"), std::string::npos) << trace;
  EXPECT_NE(trace.find("proc 'x'"), std::string::npos) << trace;
}

}  // namespace
