// Runs short C and C++ texts through the real preprocessor, lexer, token
// stream, parser and declaration recorder, and leaves the translation unit
// open so a test reads what the recorder holds (its entities and the main
// file's references, through the recorder's test view) before finish() ends
// it. Include this header in one test file per test program.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/include_search.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/parse/lexer.h"
#include "analyse_c/parse/metrics.h"
#include "analyse_c/parse/parser.h"
#include "analyse_c/parse/inline_asm.h"
#include "analyse_c/parse/token_stream.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"
#include "analyse_c/file_queue.h"
#include "base/debug.h"
#include "tests/analyse_c/host_log.h"
#include "tests/base/test_support.h"

// Every live entity of a kind and name, oldest first.
inline std::vector<DeclEntity *> parsedEntities(int kind, const std::string &name) {
  std::vector<DeclEntity *> found;
  for (DeclEntity *e : declViewEntities())
    if (e->kind == kind && e->name && name == e->name) found.push_back(e);
  std::sort(found.begin(), found.end(), [](DeclEntity *a, DeclEntity *b) { return a->id < b->id; });
  return found;
}

inline std::string textOr(const char *t) { return t ? t : "(none)"; }

class Parsed : public ::testing::Test {
 protected:
  TempDir dir;
  DeclFile *main = nullptr;
  bool open = false;

  void SetUp() override {
    HostLog::clear();
    qorcSetMsgFunc(HostLog::callback, QORC_MODE_ANALYSIS);
    inclInit();
    macroInit();
    macroSetCacheInclude(0);
    parsServicesSupply();
    pp_analyzeInit();
    ppReset();
    lexReset();
    asmReset();
    metReset();
    sReset();
    declInit();
    declSetCacheInclude(0);
    declSetSaveDuplRefs(0);
  }
  void TearDown() override {
    finish();
    declReset();
    lexReset();
    asmReset();
    metReset();
    parsReset();
    macroFinish();
    pp_analyzeReset();
    inclFree();
    qorcClearMsgFunc();
    HostLog::clear();
  }
  std::string file(const std::string &name, const std::string &text) {
    std::string path = dir.at(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    writeFile(path, text);
    return path;
  }
  // Parses a main file (C, or C++ with cpp) and keeps its unit open.
  void parse(const std::string &text, bool cpp = false) {
    finish();
    std::string path = file(cpp ? "main.cpp" : "main.c", text);
    ASSERT_EQ(pp_fileOpen(path.c_str(), cpp ? 2 : 1, nullptr, 0), 0);
    open = true;
    main = decl.file;
    parsFile();
  }
  void finish() {
    if (!open) return;
    open = false;
    declCodeFileEnd();
    while (pp_currentFileName()) pp_fileDestroy();
    macroFileEnd();
    inclFilePathsFree();
    sReset();
    pp_onceFree();
    main = nullptr;
  }
  // The main file's references as "Kind from -> to", in recording order.
  std::vector<std::string> refs() const {
    std::vector<std::string> out;
    if (!main) return out;
    for (const DeclRef &r : main->refs)
      out.push_back(std::string(decl_kindName(r.kind)) + " " + decl_nameOf(r.from) + " -> " + decl_nameOf(r.to));
    return out;
  }
  // The same with a member's target named through its class or namespace, "Kind from -> Class::member".
  std::vector<std::string> qualifiedRefs() const {
    std::vector<std::string> out;
    if (!main) return out;
    for (const DeclRef &r : main->refs) {
      std::string to = decl_nameOf(r.to);
      if (r.to && r.to->parent && r.to->parent->kind != DK_FILE && r.to->parent->kind != DK_FUNCTION)
        to = std::string(decl_nameOf(r.to->parent)) + "::" + to;
      out.push_back(std::string(decl_kindName(r.kind)) + " " + decl_nameOf(r.from) + " -> " + to);
    }
    return out;
  }
  // A reference in either form.
  bool hasRef(const std::string &ref) const {
    for (const std::string &r : refs())
      if (r == ref) return true;
    for (const std::string &r : qualifiedRefs())
      if (r == ref) return true;
    return false;
  }
  // The one entity of a kind and name (null, with a failure, when not exactly one).
  DeclEntity *the(int kind, const std::string &name) {
    std::vector<DeclEntity *> found = parsedEntities(kind, name);
    EXPECT_EQ(found.size(), 1u) << "entities named " << name << " of kind " << kind;
    return found.size() == 1 ? found[0] : nullptr;
  }
  std::string allRefs() const {
    std::string s;
    for (const std::string &r : qualifiedRefs()) s += r + "\n";
    return s;
  }
};
