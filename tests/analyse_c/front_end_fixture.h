// Runs short C and C++ texts through the real preprocessor into the lexer or
// the token stream, with recording doubles of the recorder's delayed
// references (the preprocessor's record table's refAsm and refInactive) and a
// switch setter for traces.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/file_queue.h"
#include "analyse_c/include_search.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/parse/inline_asm.h"
#include "analyse_c/parse/lexer.h"
#include "analyse_c/parse/metrics.h"
#include "analyse_c/parse/token_stream.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"
#include "analyse_c/pp/record_ops.h"
#include "base/debug.h"
#include "tests/analyse_c/host_log.h"
#include "tests/base/test_support.h"

struct RecordedRefs {
  static inline std::vector<std::string> asmRefs;       // "name line:column"
  static inline std::vector<std::string> inactiveRefs;  // "name line:column"
  static void clear() {
    asmRefs.clear();
    inactiveRefs.clear();
  }
  static std::vector<std::string> names(const std::vector<std::string> &refs) {
    std::vector<std::string> out;
    for (const std::string &r : refs) out.push_back(r.substr(0, r.find(' ')));
    return out;
  }
  static void refAsm(int refKind, int, const char *name, int line, int column, DeclFile *, int) {
    EXPECT_EQ(refKind, DECL_REF_ASM);
    asmRefs.push_back(std::string(name) + " " + std::to_string(line) + ":" + std::to_string(column));
  }
  static void refInactive(const char *name, int line, int column, DeclFile *) {
    inactiveRefs.push_back(std::string(name) + " " + std::to_string(line) + ":" + std::to_string(column));
  }
  // The readers of assembler blocks and inactive text record here; the rest goes to the recorder.
  static void supply() {
    PpRecordOps ops = ppRecordOpsDefault();
    ops.refAsm = refAsm;
    ops.refInactive = refInactive;
    ppRecordOpsSet(ops);
  }
};

// Sets a debug switch as "-DEBUG module:switch=value" does.
inline void debugSet(const std::string &setting) {
  std::string program = "test", flag = "-DEBUG", value = setting;
  char *argv[] = {program.data(), flag.data(), value.data(), nullptr};
  int argc = 3;
  debugArgs(&argc, argv);
}

struct LexedToken {
  int code;
  std::string text;
  int line, column;
  unsigned serial;
};

class FrontEnd : public ::testing::Test {
 protected:
  TempDir dir;

  void SetUp() override {
    HostLog::clear();
    RecordedRefs::clear();
    RecordedRefs::supply();
    qorcSetMsgFunc(HostLog::callback, QORC_MODE_ANALYSIS);
    inclInit();
    macroInit();
    parsServicesSupply();
    pp_analyzeInit();
    ppReset();
    lexReset();
    asmReset();
    metReset();
    sReset();
    ppSetStoreMacroFinalExpansionRefs(1);
    ppSetStoreInactiveRefs(1);
  }
  void TearDown() override {
    while (pp_currentFileName()) pp_fileDestroy();
    sReset();
    lexReset();
    asmReset();
    metReset();
    macroFinish();
    pp_analyzeReset();
    inclFree();
    qorcClearMsgFunc();
    HostLog::clear();
    ppRecordOpsSet(ppRecordOpsDefault());
  }
  std::string file(const std::string &name, const std::string &text) {
    std::string path = dir.at(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    writeFile(path, text);
    return path;
  }
  // Opens a main file as the driver does (language 1 C, 2 C++).
  bool open(const std::string &text, int language = 1, const std::string &name = "main.c") {
    return pp_fileOpen(file(name, text).c_str(), language, nullptr, 0) == 0;
  }
  void close() {
    while (pp_currentFileName()) pp_fileDestroy();
    macroFileEnd();
    inclFilePathsFree();
    pp_onceFree();
  }
  // Every token the lexer delivers for a main file.
  std::vector<LexedToken> lex(const std::string &text, int language = 1) {
    std::vector<LexedToken> tokens;
    if (!open(text, language)) return tokens;
    for (;;) {
      int line = 0, column = 0, length = 0;
      const char *t = nullptr;
      DeclFile *f = nullptr;
      sToken node{};
      int code = lexToken(&line, &column, &t, &length, &f, &node);
      if (code == 0) break;
      tokens.push_back({code, std::string(t, size_t(length)), line, column, node.serial});
    }
    close();
    return tokens;
  }
  // The texts the lexer delivers, separated by blanks.
  std::string texts(const std::string &text, int language = 1) {
    std::string all;
    for (const LexedToken &t : lex(text, language)) all += (all.empty() ? "" : " ") + t.text;
    return all;
  }
  std::vector<int> codes(const std::string &text, int language = 1) {
    std::vector<int> all;
    for (const LexedToken &t : lex(text, language)) all.push_back(t.code);
    return all;
  }
};
