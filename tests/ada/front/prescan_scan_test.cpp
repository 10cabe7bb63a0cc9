// The dependency pre-scan over source files: what each file declares, depends
// on and renames, read by the pre-scan's own parser of the Ada grammar.
#include "ada/front/prescan_parse.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ada/front/host_messages.h"
#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "tests/base/test_support.h"

namespace {

using Texts = std::vector<std::string>;

std::vector<std::string> messages;
// Keeps a message as code:line:text, for example "5:2:ERROR: syntax error, file: ...". The file
// name argument and the float are dropped, and a null text becomes an empty one.
void record(int code, const char *, int line, float, const char *text) {
  messages.push_back(std::to_string(code) + ":" + std::to_string(line) + ":" + (text ? text : ""));
}

// Copies the strings out and destroys the list, so each list can be passed here only once.
Texts texts(LsList *list) {
  Texts out;
  for (LsElement *e = list->first; e; e = e->next) out.emplace_back(static_cast<const char *>(e->datum));
  lsDestroy(list);
  return out;
}

struct Scan {
  Texts declares, depends, renamings;
};

class PrescanScan : public ::testing::Test {
 protected:
  void SetUp() override {
    messages.clear();
    qorada_SetCallbacks(record, QORADA_PHASE_SETUP);
    ppKindSet(PP_STYLE_ADA);
    ppMacroInit();
    evalInit();
  }
  // adadeclScanEnd runs once here although scan() may have called adadeclScanInit many times.
  // Taking the callback away last keeps it in place while the other modules shut down.
  void TearDown() override {
    adadeclScanEnd();
    evalTerm();
    macroTerm();
    qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  }
  // The language is set anew for each file because the rows of one test mix Ada 83 and Ada 95. A
  // return of 0 is expected even for a file with a syntax error or one that cannot be opened; such
  // trouble shows only in the messages. The three lists must be set in those cases too, since they
  // are read and destroyed here.
  Scan scan(const std::string &path, int ada95 = 1) {
    adadeclScanInit(ada95);
    LsList *declares, *depends, *renamings;
    EXPECT_EQ(adadeclScanFile(path.c_str(), &declares, &depends, &renamings), 0);
    return {texts(declares), texts(depends), texts(renamings)};
  }
  // Each call overwrites the same f.adb, so a message from any source names the same path.
  Scan scanSource(const std::string &source, int ada95 = 1) {
    const std::string path = dir.at("f.adb");
    writeFile(path, source);
    return scan(path, ada95);
  }
  TempDir dir;
};

// One source text with the lists and messages it must give. The order within each list counts, as
// whole vectors are compared.
struct Row {
  int ada95;
  const char *source;
  Texts declares, depends, renamings;
  Texts messages;  // with the file name written as FILE
};

TEST_F(PrescanScan, Files) {
  // A body depends on its own spec. A subprogram body may have none, so it declares a specbody key
  // and depends on an optspec key. A child unit adds its parent, so the body of P.Q gives P-spec
  // and then P.Q-spec, while a separate unit depends on its parent's body instead. Units other
  // than Standard itself depend on standard-spec, and a key needed twice is listed once. A
  // renaming is written as $new$old. A handler that names its occurrence adds ada.exceptions-spec,
  // even inside a nested procedure.
  const Row rows[] = {
      {1, "with Ada.Text_IO; procedure Main is begin null; end Main;",
       {"Main-specbody"}, {"Ada.Text_IO-spec", "Main-optspec", "standard-spec"}, {}, {}},
      {1, "package body P.Q is X : Integer; begin null; end P.Q;",
       {"P.Q-body"}, {"P-spec", "P.Q-spec", "standard-spec"}, {}, {}},
      {1, "separate (P) procedure R is begin null; end R;", {"P.R-specbody"}, {"P-body", "standard-spec"}, {}, {}},
      {1, "package Standard is type Integer is range -10 .. 10; end Standard;", {"Standard-spec"}, {}, {}, {}},
      {1, "package N renames Ada.Text_IO;", {"N-spec"}, {"standard-spec"}, {"$N$Ada.Text_IO"}, {}},
      {1, "package body P is procedure Inner is begin null; end Inner; end P;",
       {"P-body"}, {"P-spec", "standard-spec"}, {}, {}},
      {1, "with A; package X is end X;\nwith B; procedure Y;",
       {"X-spec", "Y-spec"}, {"A-spec", "standard-spec", "B-spec"}, {}, {}},
      {1, "with A, B; use C, D; package X is end X;", {"X-spec"}, {"A-spec", "B-spec", "standard-spec"}, {}, {}},
      {1, "procedure M is begin null; exception when E : others => null; end M;",
       {"M-specbody"}, {"ada.exceptions-spec", "M-optspec", "standard-spec"}, {}, {}},
      {1,
       "package body P is procedure Q is begin null; exception when E : others => null; end Q; end P;",
       {"P-body"}, {"ada.exceptions-spec", "P-spec", "standard-spec"}, {}, {}},
      // Units of every kind; nested units and formal packages are not library units.
      {1,
       "generic type T is private; with package F is new G (<>); package Gen is end Gen;\n"
       "generic procedure GP (X : Integer);\n"
       "package I is new Gen (Integer);\n"
       "procedure PI is new GP;\n"
       "function FI is new GF (Integer);\n"
       "package K is task type TT (D : Integer) is entry E; end TT;\n"
       "  protected type PT is procedure Op; private V : Integer; end PT; end K;\n"
       "function \"+\" (L, R : T) return T renames Plus;\n"
       "generic package GR renames Gen;\n",
       {"Gen-spec", "GP-spec", "I-spec", "PI-specbody", "FI-specbody", "K-spec", "\"+\"-spec",
        "GR-spec"},
       {"standard-spec", "PI-optspec", "FI-optspec"}, {"$GR$Gen"}, {}},
      {1,
       "package body Outer is\n"
       "  task body T is begin null; end T;\n"
       "  protected body P is procedure Op is begin null; end Op; end P;\n"
       "  package body Nested is separate;\n"
       "  procedure S is separate;\n"
       "end Outer;\n",
       {"Outer-body"}, {"Outer-spec", "standard-spec"}, {}, {}},
      {1, "separate (A.B) package body C is end C;", {"A.B.C-body"}, {"A.B-body", "standard-spec"}, {}, {}},
      // Ada 83: the later reserved words are names.
      {0, "procedure P is protected : Integer; tagged : Boolean; begin null; end P;",
       {"P-specbody"}, {"P-optspec", "standard-spec"}, {}, {}},
      {1, "procedure P is protected : Integer; begin null; end P;",
       {"P-specbody"}, {"P-optspec", "standard-spec"}, {}, {"5:1:ERROR: syntax error, file: FILE"}},
      // A syntax error: the units before and after it stay recorded.
      {1, "package A is end A;\nprocedure B is begin X := ; end B;\npackage C is end C;\n",
       {"A-spec", "B-specbody", "C-spec"}, {"standard-spec", "B-optspec"}, {},
       {"5:2:ERROR: syntax error, file: FILE"}},
  };
  for (const Row &row : rows) {
    // SetUp clears the messages once per test, so each row has to drop those of the row before.
    messages.clear();
    const Scan s = scanSource(row.source, row.ada95);
    EXPECT_EQ(s.declares, row.declares) << row.source;
    EXPECT_EQ(s.depends, row.depends) << row.source;
    EXPECT_EQ(s.renamings, row.renamings) << row.source;
    Texts got;
    for (std::string m : messages) {
      // The folder differs from run to run, so the path is replaced by FILE before the texts are
      // compared.
      const size_t at = m.find(dir.at("f.adb"));
      if (at != std::string::npos) m.replace(at, dir.at("f.adb").size(), "FILE");
      got.push_back(m);
    }
    EXPECT_EQ(got, row.messages) << row.source;
  }
}

TEST_F(PrescanScan, FilesThatCannotBeOpened) {
  // Opening a pipe for reading normally blocks until a writer comes, and none comes here. A scan
  // that simply opened it would hang, so the pipe must be refused like the missing file.
  const std::string fifo = dir.at("pipe.adb");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string &path : {dir.at("missing.adb"), fifo}) {
    messages.clear();
    const Scan s = scan(path);
    // The lists are empty, not null, and even standard-spec is absent because no unit was met.
    EXPECT_EQ(s.declares, Texts{});
    EXPECT_EQ(s.depends, Texts{});
    EXPECT_EQ(s.renamings, Texts{});
    EXPECT_EQ(messages, Texts{"1:0:Unable to open file " + path + "."});
  }
}

TEST_F(PrescanScan, DeepNestingAndLongNames) {
  std::string source = "package body Top is\n";
  for (int i = 0; i < 100; i++) source += "package body N" + std::to_string(i) + " is\n";
  for (int i = 99; i >= 0; i--) source += "end N" + std::to_string(i) + ";\n";
  source += "end Top;\n";
  Scan s = scanSource(source);
  EXPECT_EQ(s.declares, Texts{"Top-body"});
  // The 101st unit is dropped, so the ends of the others come one early.
  EXPECT_EQ(messages, (Texts{"5:0:Error - Program unit stack overflow.",
                             "5:0:Internal error - attempt to pop empty program unit stack"}));

  messages.clear();
  // The whole name must come back in the key, so a name this long must not be cut to a fixed size.
  const std::string name(1000, 'L');
  s = scanSource("package " + name + " is end " + name + ";");
  EXPECT_EQ(s.declares, Texts{name + "-spec"});
  EXPECT_EQ(messages, Texts{});
}

}  // namespace
