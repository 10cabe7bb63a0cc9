// The parser's shared state across a run and its files.
#include "ada/front/parse_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/front/counters.h"
#include "ada/front/scanner.h"
#include "ada/front/source_file.h"
#include "base/mem.h"
#include "tests/ada/front/exp_double.h"
#include "tests/base/test_support.h"

namespace {

void noHook(const CntRecord *) {}

// Resets once without a file, where the context stays null, and once with a file open after the
// per-file fields have been filled with leftovers.
TEST(ParseState, ResetTakesTheFilesCompilation) {
  expDoubleReset();
  cntInit(noHook);
  lexInit(1);
  fileInit();
  yaccInit();
  yaccReset();  // no current file
  EXPECT_TRUE(asymHandleIsNull(yaccState.context));
  EXPECT_EQ(expDouble.log, (std::vector<std::string>{"expCallMatchOn", "expUnknownEntitiesOn"}));
  TempDir dir;
  writeFile(dir.at("a.adb"), "null;\n");
  ASSERT_EQ(fileOpen(ASYMHandle{}, dir.at("a.adb").c_str(), nullptr), 0);
  // The address of dir serves only to make the handle non-null.
  yaccState.typeDecl = ASYMHandle{reinterpret_cast<SymdbTable *>(&dir), nullptr, nullptr};
  yaccState.genericPending = 1;
  yaccState.taskEndLine = 9;
  yaccState.errorGate = 0;  // left closed by a parse abandoned inside a pragma
  yaccState.pendingDecls = yacc_HandleToList(ASYMHandle{reinterpret_cast<SymdbTable *>(&dir), nullptr, nullptr});
  yaccState.labels = memString("L1 L2", "test");
  yaccReset();
  ASYMHandle context{};
  yaccContextGet(&context);
  EXPECT_EQ(context.table, reinterpret_cast<void *>(1));  // the double's first compilation
  EXPECT_TRUE(asymHandleIsNull(yaccState.typeDecl));
  EXPECT_EQ(yaccState.genericPending, 0);
  EXPECT_EQ(yaccState.taskEndLine, 0);
  // The gate's resting value is 1, unlike the other fields, which go back to zero or null.
  EXPECT_EQ(yaccState.errorGate, 1);
  EXPECT_EQ(yaccDeclListGet(), nullptr);  // freed (the leak check would say otherwise)
  EXPECT_EQ(yaccState.labels, nullptr);
  fileClose();
  fileFinish();
  yaccFinish();
  cntFinish();
}

// yaccInit only drops the pointers, so the test keeps its own copies and frees them itself.
// yaccFinish owns what the state holds at that point, so the second pair is not freed here.
TEST(ParseState, InitForgetsWithoutFreeingAndFinishFrees) {
  LsList *kept = yacc_HandleToList(ASYMHandle{});
  char *label = memString("L", "test");
  yaccState.pendingDecls = kept;
  yaccState.labels = label;
  yaccInit();
  EXPECT_EQ(yaccState.pendingDecls, nullptr);
  EXPECT_EQ(yaccState.labels, nullptr);
  EXPECT_EQ(lsCount(kept), 1);  // still alive: its owner frees it
  lsDestroy(kept);
  memFree(label, "test");
  yaccState.pendingDecls = yacc_HandleToList(ASYMHandle{});
  yaccState.labels = memString("L", "test");
  yaccFinish();
  EXPECT_EQ(yaccState.pendingDecls, nullptr);
  EXPECT_EQ(yaccState.labels, nullptr);
}

TEST(ParseState, ParamCountOffIsKeptAcrossFiles) {
  yaccParamCountOff(1);
  yaccReset();
  yaccReset();
  EXPECT_EQ(yaccState.paramCountOff, 1);
  // yaccState is shared by the tests of this program and a reset leaves this switch alone, so it
  // is put back by hand.
  yaccParamCountOff(0);
}

TEST(ParseState, HandleToListHoldsOneCopy) {
  int marker = 0;
  // One local address fills two of the fields, enough to see that the pointers are carried over.
  const ASYMHandle h{reinterpret_cast<SymdbTable *>(&marker), reinterpret_cast<SymdbSymbol *>(&marker), nullptr};
  LsList *list = yacc_HandleToList(h);
  ASSERT_EQ(lsCount(list), 1);
  const auto *copy = static_cast<const ASYMHandle *>(list->first->datum);
  // The list has its own handle at another address, so it does not depend on the lifetime of h.
  EXPECT_NE(copy, &h);
  EXPECT_EQ(copy->table, h.table);
  EXPECT_EQ(copy->symbol, h.symbol);
  lsDestroy(list);
}

}  // namespace
