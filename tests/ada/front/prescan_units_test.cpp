// The pre-scan's unit record: what a file declares, depends on and renames,
// driven through the grammar actions as the pre-scan's parser calls them.
#include "ada/front/prescan_units.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ada/front/host_messages.h"
#include "base/mem.h"

namespace {

using Texts = std::vector<std::string>;

std::vector<std::string> messages;
// Keeps a message as code:line:text with an empty text for null. The expected messages below are
// written in that form.
void record(int code, const char *, int line, float, const char *text) {
  messages.push_back(std::to_string(code) + ":" + std::to_string(line) + ":" + (text ? text : ""));
}

char *text(const char *s) { return memString(s, "test"); }

// Builds the list of withed names that a library unit hands to add_pe. The strings are heap copies
// because the list frees its elements with lsCBFree.
LsList *withs(const Texts &names) {
  LsList *list = lsCBNew(lsCBFree);
  for (const auto &name : names) lsAdd(list, LS_LAST, text(name.c_str()));
  return list;
}

// Empties and destroys the list in one go, so a list must not be used after this call.
Texts texts(LsList *list) {
  Texts out;
  for (LsElement *e = list->first; e; e = e->next) out.emplace_back(static_cast<const char *>(e->datum));
  lsDestroy(list);
  return out;
}

// The source is only a label for failures and is never parsed; the actions alone make the lists.
struct Row {
  const char *source;  // what the actions stand for
  // Runs between adadeclFileBegin and adadeclFileEnd, in the order in which a parser would reach
  // the constructs.
  std::function<void()> actions;
  Texts declares, depends, renamings, messages;
};

class PrescanUnits : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    messages.clear();
    qorada_SetCallbacks(record, QORADA_PHASE_SETUP);
  }
  void TearDown() override { qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE); }
};

TEST_P(PrescanUnits, RecordsTheFile) {
  const Row &row = GetParam();
  adadeclFileBegin("f.adb", 0.25f);
  row.actions();
  LsList *declares, *depends, *renamings;
  // Gives the three lists to the caller, who has to destroy them; texts() does that below.
  adadeclFileEnd(&declares, &depends, &renamings);
  EXPECT_EQ(texts(declares), row.declares) << row.source;
  EXPECT_EQ(texts(depends), row.depends) << row.source;
  EXPECT_EQ(texts(renamings), row.renamings) << row.source;
  EXPECT_EQ(messages, row.messages) << row.source;
}

// Static storage lets the row's lambda use the name without a capture.
const std::string longName(1000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, PrescanUnits,
    ::testing::Values(
        Row{"with Ada.Text_IO; procedure Main is begin null; end Main;",
            [] {
              // The arguments after the kind and the name are 1 for a spec or 0 for a body, the
              // withed names, the parent named by a separate clause and the name a renaming refers
              // to. With the 0 here, Main is a body and gets a specbody key, and its possible spec
              // is listed as Main-optspec.
              add_pe(ADADECL_PROCEDURE, text("Main"), 0, withs({"Ada.Text_IO"}), nullptr, nullptr);
              adadeclUnitEnd();
            },
            {"Main-specbody"}, {"Ada.Text_IO-spec", "Main-optspec", "standard-spec"}, {}, {}},
        Row{"package body P.Q is ... end P.Q;",
            [] {
              // The parent comes from the dotted name itself: the part before the last dot gives
              // P-spec, ahead of the body's own P.Q-spec.
              add_pe(ADADECL_PACKAGE, text("P.Q"), 0, withs({}), nullptr, nullptr);
              adadeclUnitEnd();
            },
            {"P.Q-body"}, {"P-spec", "P.Q-spec", "standard-spec"}, {}, {}},
        Row{"separate (P) procedure R is ... end R;",
            [] {
              // With a parent given, the key is built from the joined name P.R, and the dependency
              // is on the parent's body. No optspec is listed, since a separate unit completes a
              // stub.
              add_pe(ADADECL_PROCEDURE, text("R"), 0, withs({}), text("P"), nullptr);
              adadeclUnitEnd();
            },
            {"P.R-specbody"}, {"P-body", "standard-spec"}, {}, {}},
        Row{"package Standard is ... end Standard;",
            [] {
              // Standard is the one unit here that does not depend on standard-spec, which would
              // be itself.
              add_pe(ADADECL_PACKAGE, text("Standard"), 1, withs({}), nullptr, nullptr);
              adadeclUnitEnd();
            },
            {"Standard-spec"}, {}, {}, {}},
        Row{"package N renames Ada.Text_IO;",
            [] {
              add_pe(ADADECL_PACKAGE, text("N"), 1, withs({}), nullptr, text("Ada.Text_IO"));
              adadeclUnitEnd();
            },
            {"N-spec"}, {"standard-spec"}, {"$N$Ada.Text_IO"}, {}},
        Row{"package body P is procedure Q is begin null; end Q; end P;",
            [] {
              add_pe(ADADECL_PACKAGE, text("P"), 0, withs({}), nullptr, nullptr);
              // A null list of withed names goes with a nested unit, while a library unit without
              // with clauses passes an empty list. Q leaves no key of its own, but it still takes
              // a place on the stack and needs its own adadeclUnitEnd.
              add_pe(ADADECL_PROCEDURE, text("Q"), 0, nullptr, nullptr, nullptr);
              adadeclUnitEnd();
              adadeclUnitEnd();
            },
            {"P-body"}, {"P-spec", "standard-spec"}, {}, {}},
        Row{"with A, B; use C, D; package X is end X; with B, E; package Y is end Y;",
            [] {
              add_pe(ADADECL_PACKAGE, text("X"), 1, withs({"A", "B"}), nullptr, nullptr);
              adadeclUnitEnd();
              // B is withed by both units but listed once. X has already brought standard-spec, so
              // E-spec, the only new key of Y, comes after it.
              add_pe(ADADECL_PACKAGE, text("Y"), 1, withs({"B", "E"}), nullptr, nullptr);
              adadeclUnitEnd();
            },
            {"X-spec", "Y-spec"}, {"A-spec", "B-spec", "standard-spec", "E-spec"}, {}, {}},
        Row{"procedure P is begin null; exception when E : others => null; end P;",
            [] {
              add_pe(ADADECL_PROCEDURE, text("P"), 0, withs({}), nullptr, nullptr);
              // The action comes after add_pe and before the end of the unit. The
              // ada.exceptions-spec key stands before P-optspec and standard-spec in the result.
              adadeclExceptDepend();
              adadeclUnitEnd();
            },
            {"P-specbody"}, {"ada.exceptions-spec", "P-optspec", "standard-spec"}, {}, {}},
        Row{"package body P is procedure Q is ... exception when E : others => ... end Q; end P;",
            [] {
              add_pe(ADADECL_PACKAGE, text("P"), 0, withs({}), nullptr, nullptr);
              add_pe(ADADECL_PROCEDURE, text("Q"), 0, nullptr, nullptr, nullptr);
              // The handler belongs to the nested Q, yet the dependency counts for the file, as
              // only files have lists.
              adadeclExceptDepend();
              adadeclUnitEnd();
              adadeclUnitEnd();
            },
            {"P-body"}, {"ada.exceptions-spec", "P-spec", "standard-spec"}, {}, {}},
        Row{"units still open at the end of the file (a parse that stopped early)",
            [] {
              // Neither unit is ended, so adadeclFileEnd has to cope with two open units. P is
              // still recorded in full, and no message is given.
              add_pe(ADADECL_PACKAGE, text("P"), 1, withs({}), nullptr, nullptr);
              add_pe(ADADECL_TASK, text("T"), 1, nullptr, nullptr, nullptr);
            },
            {"P-spec"}, {"standard-spec"}, {}, {}},
        Row{"101 nested program units",
            [] {
              add_pe(ADADECL_PACKAGE, text("Outer"), 1, withs({}), nullptr, nullptr);
              // Outer and 100 inner packages make 101 units for 100 places, so the last one is
              // reported and dropped. The 100 ends below match the 100 units that were stored,
              // which is why no message about an empty stack follows.
              for (int i = 0; i < 100; i++) add_pe(ADADECL_PACKAGE, text("Inner"), 1, nullptr, nullptr, nullptr);
              for (int i = 0; i < 100; i++) adadeclUnitEnd();
            },
            {"Outer-spec"}, {"standard-spec"}, {}, {"5:0:Error - Program unit stack overflow."}},
        Row{"a unit name of 1,000 characters",
            [] {
              // The long name is used both as a unit and as a withed name, so both ways of making
              // a key must keep its full length.
              add_pe(ADADECL_PACKAGE, text(longName.c_str()), 1, withs({longName}), nullptr, nullptr);
              adadeclUnitEnd();
            },
            {longName + "-spec"}, {longName + "-spec", "standard-spec"}, {}, {}}));

// A key is the full name, a hyphen and the word for its type. A parent goes in front with a dot: X
// in A.B with the spec type gives A.B.X-spec, and the full name is the same without the ending.
TEST(PrescanKeys, KeysAndFullNames) {
  struct Case {
    const char *name, *parent;
    int keyType;
    const char *key, *full;
  } cases[] = {
      {"Main", nullptr, ADADECL_KEY_SPECBODY, "Main-specbody", "Main"},
      {"R", "P", ADADECL_KEY_SPECBODY, "P.R-specbody", "P.R"},
      {"P.Q", nullptr, ADADECL_KEY_BODY, "P.Q-body", "P.Q"},
      {"X", nullptr, ADADECL_KEY_OPTSPEC, "X-optspec", "X"},
      {"X", "A.B", ADADECL_KEY_SPEC, "A.B.X-spec", "A.B.X"},
  };
  for (const Case &c : cases) {
    char *key = adadecl_UniqueName(c.name, c.parent, c.keyType);
    char *full = adadecl_FullName(c.name, c.parent);
    EXPECT_STREQ(key, c.key);
    EXPECT_STREQ(full, c.full);
    // Both functions return a new string that the caller has to free. The checks above are EXPECT
    // and not ASSERT, so a failing case still gets here.
    memFree(key, "adadecl_UniqueName");
    memFree(full, "adadecl_FullName");
  }
}

TEST(PrescanKeys, EndingAUnitOnAnEmptyStackIsReported) {
  messages.clear();
  // This test has no fixture, so it sets the callback itself and has to remove it at the end.
  qorada_SetCallbacks(record, QORADA_PHASE_SETUP);
  adadeclFileBegin("f.ads", 0);
  adadeclUnitEnd();
  LsList *d, *p, *r;
  adadeclFileEnd(&d, &p, &r);
  EXPECT_TRUE(texts(d).empty());
  // These two calls are made only to destroy the lists, which exist even though no unit was begun.
  texts(p);
  texts(r);
  EXPECT_EQ(messages, Texts{"5:0:Internal error - attempt to pop empty program unit stack"});
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
}

}  // namespace
