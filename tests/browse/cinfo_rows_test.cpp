/*
 * Builds a small C index through DbFixture and checks the text rows the info tree gives for its
 * entities: enumerator values, call and reference rows, their order and the notes behind them.
 * SetUp writes the whole index before a test body runs. A test then sets options through
 * CinfoOption objects where it needs them, renders an entity with cinfoTree and picks the rows
 * below one heading with cinfoUnder, so an option has to be set before its tree is built. A
 * separate table checks which type texts count as const.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/cinfo.h"
#include "browse/info.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/reference.h"
#include "qdb/index/writer.h"
#include "tests/browse/cinfo_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// p/a.c and p/b.c: enumerators with values, callers apple and Banana of target, a function declared at line 2
// and defined at line 9, inactive, implicit and pointer references, and a function used in a.c but defined
// in b.c.
class Rows : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override {
    db.begin();
    QdbWEntity *a = db.file("p/a.c", "c code file");
    QdbWEntity *e = db.entity("E", "c enum type");
    // Pairs with names[i] below. 99999999999 does not fit in 32 bits and -3 is negative, so the
    // bases are tested on range and sign too.
    const char *values[] = {"10", "0", "99999999999", "-3"};
    const char *names[] = {"TEN", "ZERO", "HUGE", "MINUS"};
    for (int i = 0; i < 4; i++) {
      QdbWEntity *enumerator = db.entity(names[i], "c enumerator", e);
      qdbWriteFreetext(enumerator, QDB_FREETEXT_INIT_VALUE, values[i]);
      db.ref(e, enumerator, "c define", 1);
    }
    QdbWEntity *target = db.entity("target", "c function", nullptr, nullptr, "void");
    QdbWEntity *apple = db.entity("apple", "c function", nullptr, nullptr, "void");
    QdbWEntity *banana = db.entity("Banana", "c function", nullptr, nullptr, "void");
    QdbWEntity *local = db.entity("local", "c function", nullptr, nullptr, "void");
    // Unresolved in this file and defined under the same name by p/b.c below, which makes it an
    // external of a.c.
    QdbWEntity *external = db.entity("external", "c unresolved function", nullptr, nullptr, "void");
    QdbWEntity *h = db.entity("h.h", "c header file", nullptr, db.path("p/h.h").c_str());
    db.ref(a, target, "c declare", 2);
    db.ref(a, target, "c declare implicit", 3);
    db.ref(a, target, "c define", 9);
    db.ref(a, banana, "c define", 10);
    db.ref(a, apple, "c define", 20);
    db.ref(a, local, "c define", 30);
    db.ref(banana, target, "c call", 11);
    db.ref(banana, target, "c inactive call", 12);
    db.ref(apple, target, "c call", 21);
    // Same call, same line, a second time: lists with a row per reference keep both, lists with a
    // row per entity show one.
    db.ref(apple, target, "c call", 21);
    db.ref(apple, target, "c implicit call", 22);
    db.ref(apple, local, "c use ptr", 23);
    db.ref(apple, external, "c call", 24);
    db.ref(apple, local, "c call", 25);
    db.ref(target, local, "c inactive use", 26);
    db.ref(a, h, "c inactive include", 1);
    db.endFile();
    QdbWEntity *b = db.file("p/b.c", "c code file");
    db.ref(b, db.entity("external", "c function", nullptr, nullptr, "void"), "c define", 1);
    db.endFile();
    db.end();
  }
};

TEST_F(Rows, EnumeratorValuesFollowTheValueOption) {
  struct Case {
    const char *value;
    Lines rows;
  };
  // Decimal shows HUGE in full, but hexadecimal and binary work on 32 bits: HUGE stops at
  // 0x7fffffff and -3 becomes 0xfffffffd. Rows come by name, not in the order SetUp wrote them.
  const Case cases[] = {
      {"Decimal", {"[HUGE]  = 99999999999", "[MINUS]  = -3", "[TEN]  = 10", "[ZERO]  = 0"}},
      {"Hexadecimal", {"[HUGE]  = 0x7fffffff", "[MINUS]  = 0xfffffffd", "[TEN]  = 0xa", "[ZERO]  = 0x0"}},
      {"Binary",
       {"[HUGE]  = 0b1111111111111111111111111111111", "[MINUS]  = 0b11111111111111111111111111111101",
        "[TEN]  = 0b1010", "[ZERO]  = 0b0"}},
      {"None", {"[HUGE]", "[MINUS]", "[TEN]", "[ZERO]"}},
  };
  for (const Case &c : cases) {
    CinfoOption value("C++ Enumerators", "Value", c.value);
    EXPECT_EQ(cinfoUnder(cinfoTree(dbEntity("E")), "Enumerators"), c.rows) << c.value;
  }
}

TEST_F(Rows, SortingByNameFileOrReference) {
  // Case is ignored: in byte order "Banana" would come before "apple". The several calls from one
  // caller fold into a single row.
  EXPECT_EQ(cinfoUnder(cinfoTree(dbEntity("target")), "Callbys"), (Lines{"[apple]", "[Banana]"}));
  CinfoOption sort("C++ References", "Sort", "Reference");
  CinfoOption inactive("C++ References", "Inactive", "0");
  Lines references = cinfoUnder(cinfoTree(dbEntity("target")), "References");
  // Ends the test before the two index reads below if the list is too short.
  ASSERT_GE(references.size(), 2u);
  // By line, the declaration at 2 would come first; sorting by reference puts the definition at 9
  // ahead of it.
  EXPECT_EQ(references[0], "Define [a.c]  [a.c](9)");
  EXPECT_EQ(references[1], "Declare [a.c]  [a.c](2)");
}

TEST_F(Rows, EqualReferencesAreAllKeptInOrder) {
  CinfoOption full("C++ Calls", "Reference", "Full");
  // Rows go by name and then by line, one for each reference. The pointer use of local at 23
  // counts as a call, and the two equal calls at 21 both stay.
  EXPECT_EQ(cinfoUnder(cinfoTree(dbEntity("apple")), "Calls"),
            (Lines{"[external]  [a.c](24)", "[local]  [a.c](23)  pointer", "[local]  [a.c](25)",
                   "[target]  [a.c](21)", "[target]  [a.c](21)", "[target]  [a.c](22)  implicit"}));
}

TEST_F(Rows, NotesOfPointerImplicitAndInactiveReferences) {
  // With one row per entity, the note matches its earliest reference: local starts with the
  // pointer use at 23, while target starts with the plain call at 21 and so shows no "implicit"
  // from 22.
  EXPECT_EQ(cinfoUnder(cinfoTree(dbEntity("apple")), "Calls"), (Lines{"[external]", "[local]  pointer", "[target]"}));
  const Lines all = cinfoUnder(cinfoTree(dbEntity("target")), "References");
  // Implicit declarations left out; by file and line.
  const Lines expected = {"Declare [a.c]  [a.c](2)", "Define [a.c]  [a.c](9)",   "Call [Banana]  [a.c](11)",
                          "Call [Banana]  [a.c](12)  inactive", "Call [apple]  [a.c](21)", "Call [apple]  [a.c](21)",
                          "Call [apple]  [a.c](22)  implicit"};
  EXPECT_EQ(all, expected);
}

// Turning the option off does two things to target: the inactive call at 12 goes, and the implicit
// declaration at 3, absent from the default list, appears.
TEST_F(Rows, WithInactiveOffReferencesLeaveOutInactiveRowsButKeepEveryDeclarein) {
  CinfoOption inactive("C++ References", "Inactive", "0");
  const Lines expected = {"Declare [a.c]  [a.c](2)",  "Declare [a.c]  [a.c](3)  implicit",
                          "Define [a.c]  [a.c](9)",   "Call [Banana]  [a.c](11)",
                          "Call [apple]  [a.c](21)",  "Call [apple]  [a.c](21)",
                          "Call [apple]  [a.c](22)  implicit"};
  EXPECT_EQ(cinfoUnder(cinfoTree(dbEntity("target")), "References"), expected);
  // The one reference to h.h is an inactive include, so nothing is left to list.
  EXPECT_EQ(cinfoUnder(cinfoTree(dbEntity("h.h")), "References"), Lines{});
  EXPECT_EQ(cinfoUnder(cinfoTree(dbEntity("local")), "References"),
            (Lines{"Pointer [apple]  [a.c](23)  pointer", "Call [apple]  [a.c](25)", "Define [a.c]  [a.c](30)"}));
}

TEST_F(Rows, ExternalsUsedHoldWhatAnotherFileDefines) {
  Lines file = cinfoTree(dbEntity("a.c"));
  EXPECT_EQ(cinfoUnder(file, "Externals Used"), Lines{"Functions"});
  // A file tree can have a "Functions" heading in several groups, so the third argument names the
  // group meant. The functions a.c defines itself are not listed here.
  EXPECT_EQ(cinfoUnder(file, "  Functions", "Externals Used"), Lines{"[external]"});
}

TEST(CinfoConst, ATypeIsConstByTheWordConst) {
  struct Case {
    const char *type;
    int isConst;
  };
  // The word has to stand between blanks or the ends of the text: "x const" counts, "constant" and
  // "inconst" do not, and "const*" fails because the star is no blank. Null and empty texts give
  // 0.
  const Case cases[] = {{"const int", 1}, {"int const *", 1}, {"x const", 1},  {"const", 1},
                        {"constant", 0},  {"", 0},            {nullptr, 0},    {"int", 0},
                        {"const", 1},     {" const", 1},      {"inconst", 0},  {"const*", 0}};
  for (const Case &c : cases) EXPECT_EQ(cinfoTypeIsConst(c.type), c.isConst) << (c.type ? c.type : "(null)");
}

}  // namespace
