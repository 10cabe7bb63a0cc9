// The scanner over the GNAT runtime's sources, each opened through the source
// file module (with its generic-unit pre-pass), with the real counters and
// comment hooks: the file's record agrees with the file's lines, "Processing"
// arrives once per full hundred lines, and nothing leaks or crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ada/front/counters.h"
#include "ada/front/host_messages.h"
#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "ada/front/scanner.h"
#include "ada/front/scanner_tokens.h"
#include "ada/front/source_file.h"
#include "base/mem.h"
#include "tests/ada/ada_sources.h"
#include "tests/ada/front/exp_double.h"
#include "tests/base/test_support.h"

namespace {

std::vector<CntRecord> ended;
void endHook(const CntRecord *r) { ended.push_back(*r); }
int processing = 0;
void messages(int code, const char *, int, float, const char *text) {
  if (code == QORADA_MSG_INFO && std::string(text) == "Processing") processing++;
}

struct Lines {
  int all = 0, blank = 0, comment = 0;
};

Lines linesOf(const std::string &text) {
  Lines n;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    if (lf == std::string::npos) break;  // a last line without a line feed is not counted
    const std::string line = text.substr(start, lf - start);
    const size_t first = line.find_first_not_of(" \t");
    n.all++;
    if (first == std::string::npos || line.substr(first) == "\r") n.blank++;
    else if (line.compare(first, 2, "--") == 0) n.comment++;
    start = lf + 1;
  }
  return n;
}

TEST(ScannerRealCode, GnatRuntimeSources) {
  ADA_RUNTIME_OR_SKIP();
  ppKindSet(PP_STYLE_ADA);
  ppMacroInit();
  evalInit();
  qorada_SetCallbacks(messages, QORADA_PHASE_ANALYSIS);
  cntInit(endHook);
  lexInit(1);
  expDoubleReset();
  fileInit();
  for (const std::string &path : adaRuntimeFiles()) {
    ended.clear();
    processing = 0;
    ASYMHandle unit{};
    ASSERT_EQ(fileOpen(ASYMHandle{}, path.c_str(), &unit), 0) << path;
    for (int code; (code = yylex()) != 0;)
      if (adaTokenOf(code)->form == ADA_VALUE_TEXT) memFree(yylval.text, "test");
    cnt_EndFile(unit, lexLine());
    fileClose();
    const Lines expected = linesOf(readFile(path));
    ASSERT_EQ(ended.size(), 1u) << path;
    const CntRecord &r = ended[0];
    EXPECT_EQ(r.lines, expected.all) << path;
    EXPECT_EQ(r.blankLines, expected.blank) << path;
    EXPECT_GE(r.commentLines, expected.comment) << path;
    EXPECT_GE(r.commentLines + r.codeLines, r.lines - r.blankLines) << path;
    // A note each time the line number reaches a multiple of 100 (after 99, 199, ... line ends).
    EXPECT_EQ(processing, (expected.all + 1) / 100) << path;
  }
  EXPECT_EQ(expDouble.compilations, int(adaRuntimeFiles().size()));
  fileFinish();
  cntFinish();
  lexFileStackDestroy();
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  evalTerm();
  macroTerm();
}

}  // namespace
