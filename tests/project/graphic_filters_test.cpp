// Graphic filters: the stored form of one filter, matching entities of small
// databases written through the writer, and the shared set with its storage
// under the project keys (and the older GraphicsHide keys as the fallback).
#include "project/graphic_filters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/mem.h"
#include "project/c_settings.h"
#include "project/settings.h"
#include "tests/base/test_support.h"
#include "tests/qdb/db_fixture.h"

namespace {

// A filter as one text: criterion, text and action.
std::string shownFilter(const Filter *f) {
  // Decode answers null for a text it can't read; the tables below write that as "none".
  if (!f) return "none";
  return std::to_string(f->criterion) + " \"" + f->text + "\" " + std::to_string(f->action);
}

std::string encoded(int criterion, const char *text, int action) {
  Filter f(criterion, text, action);
  char *e = f.Encode();
  std::string s = e;
  // Encode hands its buffer to the caller, to be released with memFree. The text is copied into s
  // first.
  memFree(e, "test");
  return s;
}

std::string decoded(const char *stored) {
  Filter *f = Filter::Decode(stored);
  std::string s = shownFilter(f);
  // The caller owns the decoded filter. Deleting the null of an unreadable text does nothing.
  delete f;
  return s;
}

// The set's filters as "criterion text action" lines joined by "; ".
std::string listed(GraphicFilterSet &set) {
  int *criteria = nullptr, *actions = nullptr;
  const char **texts = nullptr;
  int n = set.List(&criteria, &texts, &actions);
  std::string s;
  for (int i = 0; i < n; i++)
    s.append(i ? "; " : "").append(std::to_string(criteria[i]) + " " + texts[i] + " " + std::to_string(actions[i]));
  // The texts end with a null pointer after the last one. This holds for an empty set too, where
  // texts[0] itself must be null.
  EXPECT_EQ(texts[n], nullptr);
  return s;
}

// A project-level string list as one text, "missing" when not stored.
std::string storedList(int number) {
  const char **list = nullptr;
  int count = 0;
  // A nonzero status means the key isn't stored. That differs from a stored list without entries,
  // which comes out as an empty text.
  if (qdb_pGetStringList(number, "", nullptr, &list, &count) != 0) return "missing";
  std::string s;
  for (int i = 0; i < count; i++) s.append(i ? " | " : "").append(list[i]);
  return s;
}

std::string storedByte(int number) {
  int value = 0;
  return qdb_pGetByte(number, "", nullptr, &value) == 0 ? std::to_string(value) : "missing";
}

TEST(FilterCodec, EncodesAndDecodes) {
  struct Row {
    int criterion;
    const char *text;
    int action;
    const char *stored;
  };
  // Each of the three fields ends with #, and a # inside the text is doubled. The text "a#"
  // becomes "a##", and the closing # of the field makes it "a###".
  const Row rows[] = {
      {1, "a#b", 1, "LongName#a##b#HideNode#"},
      {2, "*.h", 2, "DefinitionFile#*.h#HideSubNodes#"},
      {3, "int *", 3, "Typetext#int *#CollapseSubNodes#"},
      {1, "a#", 2, "LongName#a###HideSubNodes#"},
      {1, "", 1, "LongName##HideNode#"},
      // Numbers outside the tables are written as the first word of each.
      {0, "x", 7, "LongName#x#HideNode#"},
      {9, "x", -1, "LongName#x#HideNode#"},
  };
  for (const Row &r : rows) {
    EXPECT_EQ(encoded(r.criterion, r.text, r.action), r.stored) << r.text;
    // Only numbers from 1 to 3 survive the round trip. Criterion 0 with action 7 is written with
    // the first words and would come back as 1 and 1.
    if (r.criterion >= 1 && r.criterion <= 3 && r.action >= 1 && r.action <= 3) {
      EXPECT_EQ(decoded(r.stored), shownFilter(std::make_unique<Filter>(r.criterion, r.text, r.action).get()))
          << r.stored;
    }
  }
}

TEST(FilterCodec, ReadsEveryStoredForm) {
  // A text without # is the older form: the whole text is a long name, and three trailing dots
  // mean action 2 and are cut off. "..." alone has nothing before the dots, so it stays a text
  // with action 1, while "...." leaves ".". In the newer form a missing # after the text makes the
  // entry unreadable, but an unknown criterion or a broken action word only falls back to 1. In
  // "a##b###" the pairs give "a#b#" and the last # closes the field.
  const std::vector<std::pair<const char *, const char *>> rows = {
      {"main...", "1 \"main\" 2"},
      {"...", "1 \"...\" 1"},
      {"....", "1 \".\" 2"},
      {"main", "1 \"main\" 1"},
      {"", "1 \"\" 1"},
      {"LongName#abc", "none"},
      {"LongName#ab##", "none"},
      {"DefinitionFile#x#CollapseSubNodes#", "2 \"x\" 3"},
      {"Typetext#t#Other#", "3 \"t\" 1"},
      {"Typetext#t#HideSubNodes", "3 \"t\" 1"},
      {"Typetext#t#HideSubNodes#x", "3 \"t\" 1"},
      {"Unknown#u#HideSubNodes#", "1 \"u\" 2"},
      {"longname#u#HideNode#", "1 \"u\" 1"},
      {"LongName#a##b###HideNode#", "1 \"a#b#\" 1"},
  };
  for (const auto &[stored, expected] : rows) EXPECT_EQ(decoded(stored), expected) << stored;
  EXPECT_EQ(Filter::Decode(nullptr), nullptr);
}

TEST(FilterCodec, Labels) {
  EXPECT_STREQ(Filter::criterionLabel(1), "Long Name");
  EXPECT_STREQ(Filter::criterionLabel(2), "Definition File");
  EXPECT_STREQ(Filter::criterionLabel(3), "Type Text");
  EXPECT_STREQ(Filter::actionLabel(1), "Hide Node");
  EXPECT_STREQ(Filter::actionLabel(2), "Hide Sub Nodes");
  EXPECT_STREQ(Filter::actionLabel(3), "Collapse Sub Nodes");
  // Labels have no fallback: a number outside 1 to 3 gives null, whereas Encode would write the
  // first word.
  for (int outside : {0, 4, -1}) {
    EXPECT_EQ(Filter::criterionLabel(outside), nullptr);
    EXPECT_EQ(Filter::actionLabel(outside), nullptr);
  }
}

// A C database: main and Main in src/a.c, helper in other/a.c, u in the header util.H.
class CFilters : public ::testing::Test {
 protected:
  DbFixture db{3};
  void SetUp() override {
    db.begin();
    db.file("src/a.c", "c code file");
    // main and Main differ only in case, to show whether a match minds it. The last value of count
    // is its type text, which criterion 3 compares.
    db.entities({{"main", "c function"}, {"Main", "c function"}, {"count", "c object global", nullptr, nullptr, nullptr, "unsigned long"}});
    db.endFile();
    db.file("other/a.c", "c code file");
    // A second a.c in another folder: only a filter that names the folder can tell helper from
    // main.
    db.entities({{"helper", "c function"}});
    db.endFile();
    db.file("util.H", "c header file");
    db.entities({{"u", "c object global", nullptr, nullptr, nullptr, "int"}});
    db.endFile();
    db.end();
  }
};

TEST_F(CFilters, MatchTheCriterionsText) {
  struct Row {
    int criterion;
    const char *text;
    const char *entity;
    int expected;
  };
  const Row rows[] = {
      {1, "main", "main", 1},
      {1, "main", "Main", 0},  // the names of a C database mind the case
      {1, "ma?n", "main", 1},
      {1, "m*", "Main", 0},
      {2, "*.h", "u", 1},  // a file name never minds the case
      {2, "*.h", "main", 0},
      {2, "a.c", "main", 1},
      {2, "*/src/*.c", "main", 1},  // a text naming folders matches the full path
      {2, "*/src/*.c", "helper", 0},
      {2, "src/a.c", "main", 0},
      {2, "*/SRC/*.C", "main", 1},
      {3, "unsigned*", "count", 1},
      {3, "unsigned*", "u", 0},
      {3, "int", "u", 1},
      {4, "*", "main", 0},
  };
  for (const Row &r : rows) {
    Filter f(r.criterion, r.text, 1);
    QdbEntity *e = dbEntity(r.entity);
    // A null entity never matches, so without this check a misspelt name would let the rows
    // expecting 0 pass.
    ASSERT_NE(e, nullptr) << r.entity;
    EXPECT_EQ(f.matches(e), r.expected) << r.criterion << " " << r.text << " " << r.entity;
  }
  EXPECT_EQ(Filter(1, "*", 1).matches(nullptr), 0);
}

TEST_F(CFilters, EntityTexts) {
  QdbEntity *count = dbEntity("count");
  EXPECT_STREQ(GraphicFilterSet::entityText(count, 1), "count");
  // The file text is the bare name without its folder; full paths come in only when a filter's
  // text names folders.
  EXPECT_STREQ(GraphicFilterSet::entityText(count, 2), "a.c");
  EXPECT_STREQ(GraphicFilterSet::entityText(count, 3), "unsigned long");
  EXPECT_EQ(GraphicFilterSet::entityText(count, 4), nullptr);
  EXPECT_EQ(GraphicFilterSet::entityText(nullptr, 1), nullptr);
}

TEST_F(CFilters, TheFirstMatchingFilterActs) {
  GraphicFilterSet set;
  // This filter matches every entity, so it hides the later "*.h" filter for as long as it stands
  // before it.
  set.add(3, "unsigned*", 3);
  set.add(1, "*", 2);
  set.add(2, "*.h", 1);
  set.setEnabled(1);
  EXPECT_EQ(set.actionFor(dbEntity("count")), 3);  // the type text comes first in the list
  EXPECT_EQ(set.actionFor(dbEntity("u")), 2);
  // Now u, which lives in util.H, falls through to the "*.h" filter and gets action 1. main is in
  // a.c and has no matching type text, so no filter is left for it and the answer is 0.
  set.remove(1, "*", 2);
  EXPECT_EQ(set.actionFor(dbEntity("u")), 1);
  EXPECT_EQ(set.actionFor(dbEntity("main")), 0);
  EXPECT_EQ(set.actionFor(nullptr), 0);
  // Switched off, the set answers 0 even for count and u, whose filters are still in the list.
  set.setEnabled(0);
  for (const char *name : {"count", "u", "main", "helper"}) EXPECT_EQ(set.actionFor(dbEntity(name)), 0) << name;
}

TEST(AdaFilters, LongNamesMatchWithoutCase) {
  DbFixture db(2);
  db.oneFile("p.adb", "ada file", {{"Put_Line", "ada procedure"}});
  // The case rule follows the language of the open database: in the C database above "main" didn't
  // match Main.
  EXPECT_EQ(Filter(1, "put_line", 1).matches(dbEntity("Put_Line")), 1);
  EXPECT_EQ(Filter(1, "PUT*", 1).matches(dbEntity("Put_Line")), 1);
}

// The set's storage on an empty C database.
class FilterSet : public ::testing::Test {
 protected:
  DbFixture db{3};
};

TEST_F(FilterSet, AChangeStoresTheWholeSet) {
  GraphicFilterSet set;
  // Each change writes the complete list under 503, so that key always mirrors the set in its
  // order.
  set.add(1, "a#b", 1);
  set.add(2, "*.h", 2);
  EXPECT_EQ(storedList(503), "LongName#a##b#HideNode# | DefinitionFile#*.h#HideSubNodes#");
  // Adding filters also stored the switch under 505, although setEnabled has not been called yet.
  EXPECT_EQ(storedByte(505), "1");  // the older switch's default
  set.setEnabled(0);
  EXPECT_EQ(storedByte(505), "0");
  set.remove(1, "a#b", 1);
  EXPECT_EQ(storedList(503), "DefinitionFile#*.h#HideSubNodes#");
  // The changes above live in the open project until this write puts them into the database file;
  // reopening then reads them back through the same set object.
  ASSERT_EQ(cProjWrite(), QDB_OK);
  db.reopen();
  EXPECT_EQ(listed(set), "2 *.h 2");
  EXPECT_EQ(set.isEnabled(), 0);
}

TEST_F(FilterSet, NoChangeStoresNothing) {
  GraphicFilterSet set;
  set.add(1, "main", 1);
  set.setEnabled(1);
  ASSERT_EQ(cProjWrite(), QDB_OK);
  // The file's bytes after the first write are the reference: the calls below must neither mark
  // the project as modified nor change the file when it is written again.
  const std::string before = readFile(db.dbPath());
  set.add(1, "main", 1);      // equal
  // A filter is removed only if criterion, text and action all agree.
  set.remove(1, "main", 2);   // another action: absent
  set.remove(3, "main", 1);   // another criterion: absent
  set.setEnabled(1);          // the flag it has
  EXPECT_EQ(qdb_pIsModified(), 0);
  ASSERT_EQ(cProjWrite(), QDB_OK);
  EXPECT_EQ(readFile(db.dbPath()), before);
  EXPECT_EQ(listed(set), "1 main 1");
}

TEST_F(FilterSet, TheOlderKeysStandInUntilTheFirstChange) {
  const char *older[] = {"main...", "LongName#abc", "Typetext#t#CollapseSubNodes#"};
  // Only the older keys are filled. Without a list under 503 the set decodes these entries and
  // skips the unreadable second one.
  cProjSetGraphicsHide(older, 3);
  GraphicFilterSet set;
  EXPECT_EQ(listed(set), "1 main 2; 3 t 3");  // the undecodable one is gone
  EXPECT_EQ(set.isEnabled(), 1);              // GraphicsHideEnable's default
  // Reading the older entries stores nothing; the new key appears only with a change.
  EXPECT_EQ(storedList(503), "missing");
  // The first change moves everything over: the old entries are written in the new form, "main..."
  // as LongName#main#HideSubNodes#, followed by the added one.
  set.add(1, "x", 1);
  EXPECT_EQ(storedList(503), "LongName#main#HideSubNodes# | Typetext#t#CollapseSubNodes# | LongName#x#HideNode#");
  EXPECT_EQ(storedByte(505), "1");
}

TEST_F(FilterSet, TheOlderSwitchIsRead) {
  cProjSetGraphicsHideEnable(0);
  GraphicFilterSet set;
  set.load();
  // Nothing is stored under 505 here, so the 0 comes from the older switch.
  EXPECT_EQ(set.isEnabled(), 0);
}

// A set of the graph views' kind: its overrides call the base first.
class CountingSet : public GraphicFilterSet {
 public:
  int changes = 0;
  void add(int criterion, const char *text, int action) override {
    GraphicFilterSet::add(criterion, text, action);
    // The count goes up for each call, even when the base found nothing to change, such as an
    // equal filter.
    changes++;
  }
  void remove(int criterion, const char *text, int action) override {
    GraphicFilterSet::remove(criterion, text, action);
    changes++;
  }
  void setEnabled(int flag) override {
    GraphicFilterSet::setEnabled(flag);
    changes++;
  }
};

TEST_F(FilterSet, EveryInstanceSeesOneList) {
  GraphicFilterSet a, b;
  CountingSet derived;
  // Calls through the base type must still reach the overrides, which needs the three methods to
  // be virtual.
  GraphicFilterSet &asBase = derived;
  a.add(1, "one", 1);
  asBase.add(1, "two", 2);
  asBase.setEnabled(0);
  // One add and one setEnabled went through derived. The add on a is not counted, although derived
  // sees its filter, because the list is shared but the counter is not.
  EXPECT_EQ(derived.changes, 2);
  EXPECT_EQ(listed(b), "1 one 1; 1 two 2");
  EXPECT_EQ(b.isEnabled(), 0);
  b.remove(1, "one", 1);
  EXPECT_EQ(listed(derived), "1 two 2");
}

TEST(FilterSetLifetime, ACloseDropsTheList) {
  {
    // The inner block closes this database before the next one opens. The filter "first" must go
    // with it and not turn up in the second.
    DbFixture one(3);
    GraphicFilterSet set;
    set.add(1, "first", 1);
    EXPECT_EQ(listed(set), "1 first 1");
  }
  DbFixture two(3);
  const char *stored[] = {"LongName#second#HideNode#"};
  // Stored directly under the project key, past the set, so the set has to load it from there.
  qdb_pSetGraphicFilters(stored, 1);
  GraphicFilterSet set;
  EXPECT_EQ(listed(set), "1 second 1");
  qdbDbClose();
  ASSERT_EQ(qdbDbOpen(two.dbPath().c_str()), QDB_OK);
  // The same set object must read its list again after the close, or it would still show "second".
  EXPECT_EQ(listed(set), "");  // the second database's filters were never written
}

}  // namespace
