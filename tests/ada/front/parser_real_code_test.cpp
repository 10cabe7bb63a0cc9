// The parser over the GNAT runtime's sources, each opened through the source
// file module, with the real counters and the recording double answering 0
// and null: every file is parsed to its end without a crash or a leak, and the
// runtime's Ada 95 part (its list among the fixtures) parses without a syntax
// error, but for the files that use two Ada 2005 forms gnat also takes in Ada
// 95 mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ada/front/counters.h"
#include "ada/front/host_messages.h"
#include "ada/front/parse_state.h"
#include "ada/front/parser.h"
#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "ada/front/prescan_parse.h"
#include "ada/front/scanner.h"
#include "ada/front/source_file.h"
#include "tests/ada/ada_sources.h"
#include "tests/ada/front/exp_double.h"
#include "tests/ada/front/parse_run.h"
#include "tests/base/test_support.h"

namespace {

std::vector<std::string> errors;  // the current file's syntax messages
void messages(int code, const char *, int line, float, const char *text) {
  if (code == QORADA_MSG_ERROR) errors.push_back(std::to_string(line) + ": " + text);
}
void noHook(const CntRecord *) {}

struct FileParse {
  int result;
  std::vector<std::string> errors;
  bool atEnd;  // the scanner read the file to its end
  bool unknownGeneric = false;  // a generic unit was declared without the pre-pass's record
};

// Parses every file of the runtime, in order, as one analysis run.
std::map<std::string, FileParse> parseRuntime() {
  std::map<std::string, FileParse> parsed;
  ParseRun run(messages, noHook, true);
  for (const std::string &path : adaRuntimeFiles()) {
    errors.clear();
    FileParse p;
    p.result = run.parse(path);
    if (p.result < 0) {
      ADD_FAILURE() << path;
      continue;
    }
    // At the end the parser holds the end of input as its lookahead; an abandoned parse may not.
    p.atEnd = p.result == 0 || yaccLookahead() == 0;
    p.errors = errors;
    for (const std::string &call : expDouble.log)
      if (call.find("[unknown_generic@") != std::string::npos) p.unknownGeneric = true;
    parsed[std::filesystem::path(path).filename().string()] = p;
  }
  return parsed;
}

std::set<std::string> ada95Part() {
  std::set<std::string> names;
  const std::string list = readFile(std::string(QORVEX_TEST_FIXTURES) + "/ada/runtime_ada95.txt");
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    const std::string name = list.substr(start, end - start);
    if (!name.empty() && name[0] != '#') names.insert(name);
    start = end + 1;
  }
  return names;
}

// The Ada 95 files whose first syntax error is at a "not null" access definition or at a formal
// package's actual part that mixes actuals with "<>", and the token it is reported at.
const std::map<std::string, std::string> kAda2005Forms = {
    {"a-crbtgo.ads", "not"}, {"a-rbtgbo.ads", "not"}, {"a-ticoau.ads", "<>"}, {"a-tideau.ads", "not"},
    {"a-tifiau.ads", "not"}, {"a-tiflau.ads", "not"}, {"a-tiinau.ads", "not"}, {"a-wtcoau.ads", "<>"},
    {"a-wtdeau.ads", "not"}, {"a-wtfiau.ads", "not"}, {"a-wtflau.ads", "not"}, {"a-wtinau.ads", "not"},
    {"a-ztcoau.ads", "<>"}, {"a-ztdeau.ads", "not"}, {"a-ztfiau.ads", "not"}, {"a-ztflau.ads", "not"},
    {"a-ztinau.ads", "not"}, {"g-calend.ads", "not"}, {"g-expect.ads", "not"}, {"g-socthi.adb", "not"},
    {"g-socthi.ads", "not"}, {"s-direio.ads", "not"}, {"s-osprim.adb", "not"}, {"s-parint.ads", "not"},
    {"s-sequio.adb", "not"}, {"s-sequio.ads", "not"}, {"s-statxd.ads", "not"}, {"s-stratt.ads", "not"},
    {"s-taprop.ads", "not"}, {"s-tsmona.adb", "not"}, {"s-vade128.ads", "not"}, {"s-vade32.ads", "not"},
    {"s-vade64.ads", "not"}, {"s-vafi128.ads", "not"}, {"s-vafi32.ads", "not"}, {"s-vafi64.ads", "not"},
    {"s-valflt.ads", "not"}, {"s-valint.ads", "not"}, {"s-vallfl.ads", "not"}, {"s-valllf.ads", "not"},
    {"s-vallli.ads", "not"}, {"s-valllli.ads", "not"}, {"s-valrea.ads", "not"}, {"s-valued.adb", "not"},
    {"s-valued.ads", "not"}, {"s-valuef.adb", "not"}, {"s-valuef.ads", "not"}, {"s-valuei.adb", "not"},
    {"s-valuei.ads", "not"}, {"s-valuer.ads", "not"},
};

// One parse of the runtime for the tests of this program.
const std::map<std::string, FileParse> &runtimeParsed() {
  static const std::map<std::string, FileParse> parsed = parseRuntime();
  return parsed;
}

std::vector<std::string> prescanErrors;  // the files the pre-scan reports a syntax error in
void prescanMessages(int code, const char *file, int, float, const char *text) {
  if (code == QORADA_MSG_ORDER_ERROR && std::string(text).starts_with("ERROR: ")) prescanErrors.push_back(file);
}

TEST(ParserRealCode, PrescanFindsSyntaxErrorsInTheSameFiles) {
  ADA_RUNTIME_OR_SKIP();
  std::set<std::string> parserFiles;
  for (const auto &[name, p] : runtimeParsed())
    if (!p.errors.empty()) parserFiles.insert(name);
  ppKindSet(PP_STYLE_ADA);
  ppMacroInit();
  evalInit();
  qorada_SetCallbacks(prescanMessages, QORADA_PHASE_SETUP);
  prescanErrors.clear();
  adadeclScanInit(1);
  for (const std::string &path : adaRuntimeFiles()) {
    LsList *declares, *depends, *renamings;
    adadeclScanFile(path.c_str(), &declares, &depends, &renamings);
    lsDestroy(declares);
    lsDestroy(depends);
    lsDestroy(renamings);
  }
  adadeclScanEnd();
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  evalTerm();
  macroTerm();
  std::set<std::string> prescanFiles;
  for (const std::string &path : prescanErrors) prescanFiles.insert(std::filesystem::path(path).filename().string());
  EXPECT_FALSE(parserFiles.empty());
  EXPECT_EQ(prescanFiles, parserFiles);
}

TEST(ParserRealCode, GnatRuntimeSources) {
  ADA_RUNTIME_OR_SKIP();
  const std::map<std::string, FileParse> &parsed = runtimeParsed();
  ASSERT_EQ(parsed.size(), adaRuntimeFiles().size());
  for (const auto &[name, p] : parsed) EXPECT_TRUE(p.atEnd) << name;

  const std::set<std::string> ada95 = ada95Part();
  ASSERT_GT(ada95.size(), 800u);
  for (const std::string &name : ada95) {
    const auto it = parsed.find(name);
    ASSERT_NE(it, parsed.end()) << name;
    const FileParse &p = it->second;
    const auto form = kAda2005Forms.find(name);
    // Every GENERIC_ finds the generic-unit pre-pass's record of its line.
    EXPECT_FALSE(p.unknownGeneric) << name;
    if (form == kAda2005Forms.end()) {
      EXPECT_EQ(p.result, 0) << name;
      EXPECT_EQ(p.errors, std::vector<std::string>{}) << name;
    } else {
      ASSERT_FALSE(p.errors.empty()) << name;
      EXPECT_TRUE(p.errors[0].ends_with("syntax error - at token " + form->second)) << name << ": " << p.errors[0];
    }
  }
}

}  // namespace
