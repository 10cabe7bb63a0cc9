// The view writer's errors: the code table, the report text, the copies
// between the two kinds and what the step and operation guards let out.
#include "qgraph/qgv_except.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// These tests check error objects first by their texts and fields, then by what happens to them on
// the way through a guard. The leaving() helper runs a guarded call and flattens whatever escapes
// into a comparable Left value, so one table can state the result of both guards for the same
// thrown error. The last test gives the guards shape maps filled with Counted shapes, and looks at
// the maps from inside the handler.
TEST(QgvExcept, EveryCodeHasTheTableText) {
  const std::string unspecified = "Unspecified error when saving to Visio";
  // The index is the code, 0 to 27. Entries without a text of their own point into the string
  // above, which must stay alive and unchanged while the array is used.
  const char *const expected[] = {
      "",
      "Font was not found",
      "No image to save",
      "Image is too big to save",
      "Unable to create the given file",
      "Unsupported file format given",
      "Program error: Unexpected type of shape passed to routine",
      unspecified.c_str(),
      "Unable to start up Visio; is Visio 5.0 or later installed?",
      unspecified.c_str(),
      "Unable to create a node connection in Visio",
      "Unable to create a character style in Visio",
      unspecified.c_str(),
      unspecified.c_str(),
      "Program error: Invalid head node",
      "Program error: Vertex number out of range",
      "Program error: Tail not found on node",
      "Program error: Connector not found on node",
      "Error communicating with Visio",
      "Unable to create a node in the graph",
      "Unable to create a tail on a node in the graph",
      "Unable to create central Declaration region; stopping save to Visio",
      "Unable to draw some text",
      "Unable to draw a rectangle",
      unspecified.c_str(),
      "Error when saving to Visio",
      "Too many errors; stopping save to Visio",
      unspecified.c_str(),  // 27
  };
  for (int code = 0; code <= 27; ++code) EXPECT_EQ(qgvErrorTextOf(code), std::string(expected[code])) << code;
  EXPECT_EQ(qgvErrorTextOf(-1), unspecified);
  EXPECT_EQ(qgvErrorTextOf(1000), unspecified);
}

TEST(QgvExcept, ReportsJoinPrefixCodeTextDetailLineAndFile) {
  struct Case {
    int code;
    const char *prefix, *detail;
    int line;
    const char *file, *report;
  };
  // Code 8 reports its text alone and drops prefix, detail and place. Code 0 has an empty text,
  // yet the separators remain, which gives "because: ; d".
  const Case cases[] = {
      {8, "P", "d", 12, "qgv_visio", "Unable to start up Visio; is Visio 5.0 or later installed?"},
      {8, "", "", 0, "", "Unable to start up Visio; is Visio 5.0 or later installed?"},
      {0, "P", "d", 12, "qgv_visio", "P, because: ; d\n\n in line 12 of file qgv_visio"},
      {18, "Unable to save to Visio", "(5):\nmsg:\n\n\tdesc", 40, "qgv_visio",
       "Unable to save to Visio, because: Error communicating with Visio; (5):\nmsg:\n\n\tdesc\n\n in line 40 of file "
       "qgv_visio"},
  };
  for (const Case &c : cases) {
    std::string text;
    Qgv_FatalExcept(c.code, c.file, c.line, c.detail).Report(c.prefix, &text);
    EXPECT_EQ(text, c.report);
  }
}

// The fatal copy is built from the recoverable error's fields, and what() gives the detail, not
// the table text.
TEST(QgvExcept, AFatalCopyOfARecoverableErrorKeepsItsFieldsAndOneHandlerTakesBoth) {
  const Qgv_RecoverableExcept recoverable(22, "qgv_writer", 7, "detail");
  const Qgv_FatalExcept fatal(recoverable);
  EXPECT_EQ(fatal.Code(), 22);
  EXPECT_EQ(fatal.Line(), 7);
  EXPECT_EQ(fatal.File(), "qgv_writer");
  EXPECT_EQ(fatal.Detail(), "detail");
  EXPECT_STREQ(fatal.what(), "detail");
  int caught = 0;
  // Each lambda has a type of its own, so both are wrapped in std::function to share one list.
  for (const std::function<void()> &thrower : {std::function<void()>([&] { throw recoverable; }),
                                               std::function<void()>([&] { throw fatal; })}) {
    try {
      thrower();
    } catch (const Qgv_Except &e) {
      caught += e.Code() == 22;
    }
  }
  EXPECT_EQ(caught, 2);
}

// What leaves a guard, as (kind, code, file, line, detail); kind "" for an error that is none of ours.
struct Left {
  std::string kind;
  // The defaults let a row or a handler give the kind alone and still compare equal.
  int code = 0;
  std::string file = "";
  int line = 0;
  std::string detail = "";
  bool operator==(const Left &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Left &l) {
  return out << l.kind << " " << l.code << " " << l.file << ":" << l.line << " \"" << l.detail << "\"";
}

// The catch-all has to come last. An automation error has no file or line here, so its number
// takes the place of the code and the other two stay empty.
Left leaving(const std::function<void()> &guarded) {
  try {
    guarded();
  } catch (const Qgv_RecoverableExcept &e) {
    return Left{"recoverable", e.Code(), e.File(), e.Line(), e.Detail()};
  } catch (const Qgv_FatalExcept &e) {
    return Left{"fatal", e.Code(), e.File(), e.Line(), e.Detail()};
  } catch (const Qgv_AutomationError &e) {
    return Left{"automation", e.Number(), "", 0, e.Detail()};
  } catch (...) {
    return Left{"other"};
  }
  return Left{"none"};
}

// The step guard turns a recoverable error into a fatal one with the same fields and lets the rest
// through. The operation guard also turns an automation error into recoverable 18 and other errors
// into fatal 25, both with the file and line held in the step record. Fatal errors pass through
// both unchanged.
TEST(QgvExcept, GuardsConvertWhatTheirCallThrows) {
  const VisioError automation{5, "msg", "desc", "DrawLine"};
  struct Case {
    const char *what;
    std::function<void()> thrower;
    Left step, operation;
  };
  const Case cases[] = {
      {"recoverable", [] { throw Qgv_RecoverableExcept(22, "qgv_visio", 300, "d"); },
       {"fatal", 22, "qgv_visio", 300, "d"}, {"fatal", 22, "qgv_visio", 300, "d"}},
      {"fatal", [] { throw Qgv_FatalExcept(20, "qgv_visio", 301, "e"); }, {"fatal", 20, "qgv_visio", 301, "e"},
       {"fatal", 20, "qgv_visio", 301, "e"}},
      {"automation", [&] { throw Qgv_AutomationError(automation); }, {"automation", 5, "", 0, "(5):\nmsg:\n\n\tdesc"},
       {"recoverable", 18, "qgv_writer", 42, "(5):\nmsg:\n\n\tdesc"}},
      {"standard", [] { throw std::runtime_error("x"); }, {"other"}, {"fatal", 25, "qgv_writer", 42, "x"}},
      {"int", [] { throw 3; }, {"other"}, {"fatal", 25, "qgv_writer", 42, ""}},
      {"nothing", [] {}, {"none"}, {"none"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Qgv_Step where{"qgv_writer"};
    EXPECT_EQ(leaving([&] { qgvStepGuard(c.thrower); }), c.step);
    EXPECT_EQ(leaving([&] {
                qgvOperationGuard(where, [&] {
                  // The macro comes before the assignment, so that the expected 42 does not depend
                  // on where this test stands in the file. The guard reads the record only after
                  // the throw, which is why the changed line shows up.
                  QGV_STEP(where);
                  where.line = 42;  // the line recorded before the failing step
                  c.thrower();
                });
              }),
              c.operation);
  }
}

// A page shape that counts its deletions.
struct Counted : Qgv_PageShape {
  explicit Counted(int *deleted) : deleted(deleted) {}
  // The maps delete through the base type, so the count rises only because the base destructor is
  // virtual.
  ~Counted() override { ++*deleted; }
  int *deleted;
};

TEST(QgvExcept, ThePassesFormClearsTheMapsBeforeTheErrorLeaves) {
  for (int operation = 0; operation < 2; ++operation) {
    // The counter is declared before the maps and so outlives them, as the shapes write to it when
    // they are deleted.
    int deleted = 0;
    Qgv_ShapeMap nodes, regions;
    // Only the addresses serve as map keys; the values are never read.
    int keys[3];
    nodes.Set(&keys[0], new Counted(&deleted));
    nodes.Set(&keys[1], new Counted(&deleted));
    regions.Set(&keys[2], new Counted(&deleted));
    const Qgv_Step where{"qgv_writer", 9};
    // Starting at -1 makes the test fail if no fatal error arrives.
    int countsSeen = -1;
    try {
      if (operation)
        qgvOperationGuard(where, [] { throw std::runtime_error("x"); }, nodes, &regions);
      else
        qgvStepGuard([] { throw Qgv_RecoverableExcept(18, "qgv_visio", 1, ""); }, nodes, &regions);
    } catch (const Qgv_FatalExcept &) {
      // The counts are taken inside the handler, because the maps' own destructors would empty
      // them later anyway.
      countsSeen = nodes.Count() + regions.Count();
    }
    EXPECT_EQ(countsSeen, 0) << operation;
    EXPECT_EQ(deleted, 3) << operation;
  }
}

}  // namespace
