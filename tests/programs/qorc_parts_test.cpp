// qorc's console callback and the scope contexts, called in this process.
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "programs/qorc.h"
#include "programs/qorc_context.h"
#include "programs/start.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"
#include "tests/base/test_support.h"

namespace {

// Fields follow the parameter order of status_msg, so a table row can be replayed as it stands.
// The pointers are borrowed, and null marks a call that passes no file or no text.
struct Call {
  int code;
  const char *file;
  int line;
  float fraction;
  const char *text;
};

// What a row of calls prints under the options, in a child so that stdout is captured.
std::string printed(const std::vector<Call> &calls, void (*options)(QorcOptions &)) {
  // The child changes its own copy of the options and status state, so nothing carries over into
  // the next call of this helper.
  return runInChild([&] {
           QorcOptions &opt = qorcOptions();
           // Back to the defaults first, so that only what the callback sets differs between runs.
           opt = QorcOptions();
           options(opt);
           status_msg_reset();
           for (const Call &c : calls) status_msg(c.code, c.file, c.line, c.fraction, c.text);
           // _exit does not flush stdio, so text still buffered for stdout would be lost without
           // this.
           fflush(stdout);
           _exit(0);
         }).out;
}

TEST(QorcStatus, EachCodesLine) {
  struct Case {
    Call call;
    // Expected output with default options and with verbose set. An empty string means the call
    // must print nothing, as code 7 does when it has no file, even in verbose mode.
    std::string plain, verbose;
  } cases[] = {
      {{0, nullptr, 0, 0.f, "inc"}, "", "  Error: bad include path 'inc'\n"},
      {{1, nullptr, 0, 0.f, "m.lst"}, "", "  Error: unable to open macro list file 'm.lst'\n"},
      {{2, "C", 0, 0.f, nullptr}, "", ""},
      {{4, "x.h", 0, 0.f, "C++"}, "", "  File 'x.h' assumed to be C++ based on content\n"},
      {{5, nullptr, 0, 0.f, "p.h"}, "", "  Warning: found include file 'p.h'\n    in project, not in include path\n"},
      {{7, "a.c", 3, 0.f, "m.h"}, "", "  Warning: missing include file 'm.h'  (a.c, line 3)\n"},
      {{7, nullptr, 3, 0.f, "m.h"}, "", ""},
      {{8, "a.c", 3, 0.f, "m.h"}, "", ""},
      {{9, "a.c", 4, 0.f, nullptr}, "", ""},
      {{10, "h.h", 0, 0.f, nullptr}, "", ""},
      {{11, "a.c", 0, 0.f, nullptr}, "Analyze a.c\n", "Analyze a.c\n"},
      {{15, "a.c", 0, 0.f, nullptr}, "  Error: unable to open file 'a.c'\n", "  Error: unable to open file 'a.c'\n"},
      {{16, "a.c", 9, 0.f, "M"}, "", "  Warning: used undefined macro 'M'  (a.c, line 9)\n"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(printed({c.call}, [](QorcOptions &) {}), c.plain) << c.call.code;
    EXPECT_EQ(printed({c.call}, [](QorcOptions &o) { o.verbose = true; }), c.verbose) << c.call.code;
  }
}

// A name is announced only when it differs from the last one announced. The second a.c is dropped,
// h.h takes its place, so the third a.c prints again, and A.c counts as another name because case
// matters.
TEST(QorcStatus, AnnouncementsShareOneName) {
  std::vector<Call> calls = {{11, "a.c", 0, 0.f, nullptr}, {11, "a.c", 0, 0.f, nullptr},
                             {10, "h.h", 0, 0.f, nullptr}, {10, "h.h", 0, 0.f, nullptr},
                             {11, "a.c", 0, 0.f, nullptr}, {11, "A.c", 0, 0.f, nullptr}};
  EXPECT_EQ(printed(calls, [](QorcOptions &o) { o.showIncludes = true; }),
            "Analyze a.c\n Include h.h\nAnalyze a.c\nAnalyze A.c\n");
  // Without "-show_includes" an include announces nothing and the name stays.
  EXPECT_EQ(printed(calls, [](QorcOptions &) {}), "Analyze a.c\nAnalyze A.c\n");
  EXPECT_EQ(printed({{9, "a.c", 4, 0.f, nullptr}}, [](QorcOptions &o) { o.lines = true; }), "Parse a.c, line 4\n");
}

// A percentage prints only when it moves on: 0 and 0.005 give nothing, and the second 0.25 is
// dropped. The 0.5 arriving with b.c prints before its Analyze line, and the closing call with -1
// and no file adds nothing.
TEST(QorcStatus, Percentages) {
  std::vector<Call> calls = {{9, "a.c", 1, 0.f, nullptr},    {9, "a.c", 1, 0.005f, nullptr},
                             {9, "a.c", 2, 0.25f, nullptr},  {9, "a.c", 3, 0.25f, nullptr},
                             {11, "b.c", 0, 0.5f, nullptr},  {9, "b.c", 7, 1.0f, nullptr},
                             {11, nullptr, 0, -1.0f, nullptr}};
  EXPECT_EQ(printed(calls, [](QorcOptions &o) { o.percent = true; }), "25%\n50%\nAnalyze b.c\n100%\n");
  // Quiet drops the Analyze line and ends each piece with a carriage return, so a terminal
  // overwrites it in place.
  EXPECT_EQ(printed(calls, [](QorcOptions &o) { o.percent = o.quiet = true; }), "25%\r50%\r100%\r");
  EXPECT_EQ(printed(calls, [](QorcOptions &o) { o.quiet = o.lines = true; }),
            "Parse a.c, line 1\rParse a.c, line 1\rParse a.c, line 2\rParse a.c, line 3\rParse b.c, line 7\r");
}

// Entities and references made in memory, with the kinds a C++ analysis stores.
class Contexts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qorvexStart(nullptr); }
  // Gives the first id the name parses to, or 0 when there is none. The id is copied out before
  // the list is freed.
  static int32_t kind(const char *name) {
    QdbKindList *list = qdbKindParse(name);
    int32_t id = list && list->count ? list->ids[0] : 0;
    qdbKindListFree(list);
    return id;
  }
  QdbEntity *entity(const char *kindName) {
    auto fe = std::make_unique<QdbFEntity>();
    *fe = QdbFEntity{};
    fe->kind = kind(kindName);
    auto e = std::make_unique<QdbEntity>();
    // Ids count from 1 in order of creation. The expected texts rely on this, and #0 is left for a
    // context without an entity.
    e->id = (int32_t)entities.size() + 1;
    e->fentityCount = 1;
    fentityPointers.push_back(fe.get());
    e->fentities = &fentityPointers.back();
    // A ring of one: the entity is its own successor.
    e->ringNext = e.get();
    fentities.push_back(std::move(fe));
    entities.push_back(std::move(e));
    return entities.back().get();
  }
  QdbReference *ref(const char *kindName, QdbEntity *target, int line, int column) {
    refs.push_back(QdbReference{nullptr, target, nullptr, kind(kindName), line, column});
    return &refs.back();
  }
  // Walks a null-terminated list and indents children two spaces per level. A null list gives an
  // empty string.
  static std::string shown(QdbContext **list, int depth = 0) {
    std::string out;
    for (QdbContext **c = list; c && *c; c++) {
      char line[128];
      snprintf(line, sizeof line, "%*s[%d,%d] -> [%d,%d] #%d\n", depth * 2, "", (*c)->line, (*c)->column,
               (*c)->endLine, (*c)->endColumn, (*c)->entity ? (*c)->entity->id : 0);
      out += line + shown((*c)->children, depth + 1);
    }
    return out;
  }
  std::string list(const std::vector<QdbReference *> &ordered, int tree) {
    // The context functions get a bare pointer without a count, so a copy is closed with a null
    // entry.
    std::vector<QdbReference *> terminated = ordered;
    terminated.push_back(nullptr);
    QdbContext **contexts = nullptr;
    tree ? qdb_contextTree(terminated.data(), &contexts) : qdb_contextFlat(terminated.data(), &contexts);
    std::string out = shown(contexts);
    qdb_contextListFree(contexts);
    return out;
  }
  std::vector<std::unique_ptr<QdbFEntity>> fentities;
  // A deque, because entities keep the address of their slot here and push_back on a vector could
  // move it. The same holds for refs, whose addresses ref() hands out.
  std::deque<QdbFEntity *> fentityPointers;
  std::vector<std::unique_ptr<QdbEntity>> entities;
  std::deque<QdbReference> refs;
};

// In the flat list an inner scope cuts the outer one: the class stops at column 6, just before the
// function at [2,7], and resumes at column 31, just after its end at [2,30]. The references to v
// open nothing, not even its define.
TEST_F(Contexts, ClassWithInlineMember) {
  QdbEntity *c = entity("c class");
  QdbEntity *f = entity("c function");
  QdbEntity *v = entity("c object");
  std::vector<QdbReference *> ordered = {ref("c define", c, 1, 6),  ref("c define", f, 2, 7),
                                         ref("c use", v, 2, 20),    ref("c define", v, 3, 6),
                                         ref("c end", f, 2, 30),    ref("c end", c, 4, 0)};
  // Ordered by place as the collection orders them.
  std::swap(ordered[3], ordered[4]);
  // In the order the ranges close: the class up to the function, the function, the class after it.
  EXPECT_EQ(list(ordered, 0), "[1,6] -> [2,6] #1\n[2,7] -> [2,30] #2\n[2,31] -> [4,0] #1\n");
  EXPECT_EQ(list(ordered, 1), "[1,6] -> [4,0] #1\n  [2,7] -> [2,30] #2\n");
}

// An end closes only the innermost open scope. The end of g does not match f, and f then also
// blocks the end of c, so the tree shows both with [0,0]. The flat list keeps only the piece of c
// that the start of f closed, up to [2,0].
TEST_F(Contexts, EndOfAnotherScopeLeavesItOpen) {
  QdbEntity *c = entity("c class");
  QdbEntity *f = entity("c function");
  QdbEntity *g = entity("c function");
  std::vector<QdbReference *> ordered = {ref("c define", c, 1, 1), ref("c define", f, 2, 1), ref("c end", g, 3, 1),
                                         ref("c end", c, 5, 1)};
  EXPECT_EQ(list(ordered, 1), "[1,1] -> [0,0] #1\n  [2,1] -> [0,0] #2\n");
  EXPECT_EQ(list(ordered, 0), "[1,1] -> [2,0] #1\n");
}

TEST_F(Contexts, UnnamedAndOtherKindsMakeNone) {
  QdbEntity *unnamed = entity("c unnamed struct");
  QdbEntity *object = entity("c object");
  std::vector<QdbReference *> ordered = {ref("c define", unnamed, 1, 1), ref("c define", object, 2, 1),
                                         ref("c end", unnamed, 3, 1)};
  EXPECT_EQ(qdb_contextIsBegin(ordered[0]), 0);
  EXPECT_EQ(qdb_contextIsBegin(ordered[1]), 0);
  // The end check accepts an unnamed struct although the begin check refuses it, so an end can
  // arrive with no scope open and must add nothing.
  EXPECT_EQ(qdb_contextIsEnd(ordered[2]), 1);
  EXPECT_EQ(list(ordered, 1), "");
  EXPECT_EQ(list(ordered, 0), "");
  QdbContext **none = nullptr;
  EXPECT_EQ(qdb_contextList(nullptr, &none, 1), 0);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
