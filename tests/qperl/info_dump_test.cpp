// The information tree dump of ent_ib on a C++ fixture with callers and
// callees: the default layout, indentation and levels, fields switched off
// by title or full name, display options that stay set, and the option
// reader's rules.
#include <string>

#include "browse/info.h"
#include "qperl/info_dump.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qperl/perl_test.h"

namespace {

// a.c: run calls f twice and g; g calls itself; main calls run; top calls main.
class InfoDump : public PerlTest {
 protected:
  DbFixture db{4};
  // The entities are made first, so that the references can name both ends. The two calls from run
  // to f and the call of g to itself are there for the merging of repeated calls and for the
  // "recursive" mark.
  void SetUp() override {
    PerlTest::SetUp();
    db.begin();
    QdbWEntity *file = db.file("a.c", "c code file");
    QdbWEntity *main = db.entity("main", "c function", nullptr, nullptr, "int");
    QdbWEntity *run = db.entity("run", "c function", nullptr, nullptr, "int");
    QdbWEntity *f = db.entity("f", "c function", nullptr, nullptr, "void");
    QdbWEntity *g = db.entity("g", "c function", nullptr, nullptr, "int");
    QdbWEntity *top = db.entity("top", "c function", nullptr, nullptr, "int");
    db.ref(top, main, "c call", 20);
    db.ref(file, top, "c define", 19);
    db.ref(file, main, "c define", 1);
    db.ref(main, run, "c call", 2);
    db.ref(file, run, "c define", 3);
    db.ref(run, f, "c call", 4);
    db.ref(run, f, "c call", 5);
    db.ref(run, g, "c call", 6);
    db.ref(file, f, "c define", 10);
    db.ref(file, g, "c define", 14);
    db.ref(g, g, "c call", 15);
    db.endFile();
    db.end();
  }
  // The caller owns the result: the lines are freed one by one and then the array that held them.
  // Lines bring their own line breaks, so they are joined without a separator.
  static std::string dump(const char *name, const char *options) {
    char **lines = nullptr;
    const int count = infoDump(dbEntity(name), options, &lines);
    std::string text;
    for (int i = 0; i < count; i++) {
      text += lines[i];
      memFree(lines[i], "infoDump");
    }
    memFree(lines, "infoDump");
    return text;
  }
};

const char *const kHead = "Function run\n  Defined in: a.c\n  Return Type: int\n  Parameters\n    none\n";
const char *const kTail =
    "  References\n    Call main  a.c(2)\n    Define a.c  a.c(3)\n  Metrics\n    0    (CountLine)\n"
    "    0    (CountLineCode)\n    0    (CountLineComment)\n    0    (CountLineInactive)\n    0    (Cyclomatic)\n";
const char *const kCalls = "  Calls\n    f\n    g\n      g  recursive\n";
const char *const kCallbys = "  Callbys\n    main\n      top\n";

TEST_F(InfoDump, OptionsChooseTheLines) {
  struct Case {
    const char *options;
    std::string lines;
  };
  const std::string plain = std::string(kHead) + kCalls + kCallbys + kTail;
  const std::string noCallbys = std::string(kHead) + kCalls + kTail;
  // levels=1 cuts the trees after their first step, so the recursive g and top disappear while the
  // other fields stay whole. levels=0 removes a field together with its title. When a field is
  // given twice the first item counts, so a later "on" does not bring Callbys back. Letter case
  // and the spaces around names and values don't matter.
  const Case cases[] = {
      {nullptr, plain},
      {"", plain},
      {"indent=4;levels=1",
       "Function run\n    Defined in: a.c\n    Return Type: int\n    Parameters\n        none\n    Calls\n        f\n"
       "        g\n    Callbys\n        main\n    References\n        Call main  a.c(2)\n        Define a.c  a.c(3)\n"
       "    Metrics\n        0    (CountLine)\n        0    (CountLineCode)\n        0    (CountLineComment)\n"
       "        0    (CountLineInactive)\n        0    (Cyclomatic)\n"},
      {"{Callbys}=off", noCallbys},
      {"{C++ Callbys}levels=0", noCallbys},
      {"{Ada Callbys}levels=0", plain},  // another language's field
      {"{Callbys}", noCallbys},          // the empty value is not "on"
      {"{Callbys}=off;{Callbys}=on", noCallbys},
      {" ; {callbys} LEVELS = 1", std::string(kHead) + kCalls + "  Callbys\n    main\n" + kTail},
  };
  for (const Case &c : cases) EXPECT_EQ(dump("run", c.options), c.lines) << (c.options ? c.options : "(none)");
}

// A display option given in the string changes the dump and stays set on its definition.
TEST_F(InfoDump, DisplayOptionsStaySet) {
  // Saved because the option outlives the dump: without the restore at the end, later dumps in
  // this process would show the longer Calls lines.
  const int before = infoFieldOption("C++ Calls", "Reference");
  EXPECT_EQ(dump("run", "{Calls}reference =Full"),
            std::string(kHead) + "  Calls\n    f  a.c(4)\n    f  a.c(5)\n    g  a.c(6)\n      g  a.c(15)  recursive\n" + kCallbys + kTail);
  EXPECT_NE(infoFieldOption("C++ Calls", "Reference"), before);
  infoFieldOptionSet("C++ Calls", "Reference", before);
}

TEST_F(InfoDump, OptionReader) {
  struct Case {
    const char *options, *key, *name, *defaultValue, *answer;
    int found;
  };
  // A braced title matches a key that also has the language in front, so {Callbys} answers for
  // "C++ Callbys". A null name asks for the value of the field itself. An item without a value is
  // found with an empty string, not the default, and a value keeps its spaces, as in " off ".
  const Case cases[] = {
      {"indent=4;levels=1", nullptr, "levels", "4", "1", 1},
      {"indent=4;levels=1", nullptr, "LEVELS", nullptr, "1", 1},
      {"indentation=3", nullptr, "indent", "2", "2", 0},  // a longer name is another option
      {"{Callbys}levels=2", "C++ Callbys", "levels", nullptr, "2", 1},
      {"{Callbys}levels=2", nullptr, "levels", "4", "4", 0},  // a braced item needs its key
      {"{Calls}levels=2", "C++ Callbys", "levels", "x", "x", 0},
      {"{Callbys}", "C++ Callbys", nullptr, "on", "", 1},
      {"{Callbys} = off ;x", "C++ Callbys", nullptr, "on", " off ", 1},
      {"trace;x=1", nullptr, "trace", nullptr, "", 1},
      {nullptr, nullptr, "indent", "2", "2", 0},
      {"", nullptr, "indent", nullptr, nullptr, 0},
  };
  for (const Case &c : cases) {
    // -1 is neither of the two expected results, so a reader that left the flag untouched would
    // fail.
    int found = -1;
    const char *answer = infoDumpOption(c.options, c.key, c.name, c.defaultValue, &found);
    EXPECT_EQ(answer ? std::string(answer) : "<none>", c.answer ? std::string(c.answer) : "<none>")
        << (c.options ? c.options : "(none)") << " " << (c.name ? c.name : "(no name)");
    EXPECT_EQ(found, c.found) << (c.options ? c.options : "(none)");
  }
}

TEST_F(InfoDump, FromScripts) {
  const std::string run = std::to_string(qdbEntityId(dbEntity("run")));
  std::string joined = dump("run", "levels=1");
  // Line breaks become bars on both sides of the comparison, here and by the s/\n/|/r in the
  // script.
  for (size_t at = 0; (at = joined.find('\n', at)) != std::string::npos;) joined.replace(at, 1, "|"), at++;
  EXPECT_EQ(perl("join '', map { s/\\n/|/r } Qorvex::Api::ent_ib(" + run + ", 'levels=1')"), joined);
  // Assigning to an empty list and taking that in scalar context counts the returned lines: 5 of
  // head, 4 of Calls, 3 of Callbys and 9 of tail make 21.
  EXPECT_EQ(perl("scalar(() = Qorvex::Api::ent_ib(" + run + "))"), "21");
  // An id without an entity gives undef, with or without options.
  EXPECT_EQ(perl("Qorvex::Api::ent_ib(0)"), "<undef>");
  EXPECT_EQ(perl("Qorvex::Api::ent_ib(999999, 'indent=1')"), "<undef>");
}

}  // namespace
