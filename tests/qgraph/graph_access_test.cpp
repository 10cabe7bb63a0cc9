// The diagram graph access on a small C database: relations one per target
// and references with their positions, filtered by kind id lists (missing:
// every kind; given but selecting nothing: none), relation tests with
// inverse kinds, the entity attribute kinds, the lookup at a source position
// and the project metrics.
#include "qgraph/graph_access.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qgraph/view_kinds.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qdb/metric_checks.h"

namespace {

// A kind id list of kind long names; an empty initializer gives a missing list.
LsList *kinds(std::initializer_list<const char *> names) {
  // Null and a list are different inputs to the graph access, so "no names" must not become a new
  // list here. The caller destroys the result and may pass the null to lsDestroy as well.
  if (names.size() == 0) return nullptr;
  LsList *list = lsNew();
  for (const char *name : names) dgKindListAdd(list, kindId(name));
  return list;
}

// Unlike kinds, this takes an expression that can exclude, such as "~call" or "c function
// ~static". The list starts as null, is filled by kindParse and then belongs to the caller.
LsList *parsed(const char *expression) {
  LsList *list = nullptr;
  kindParse(expression, &list);
  return list;
}

// Keeps the order of the list, so comparing the result with a vector checks the order of the
// relations as well as their targets.
std::vector<std::string> targetNames(LsList *relations) {
  std::vector<std::string> out;
  for (LsElement *e = relations->first; e; e = e->next)
    out.emplace_back(qdbEntityName(dgRelationTarget(static_cast<DgRelation *>(e->datum))));
  return out;
}

// a.c: f calls g on lines 3, 4 and 5 and h on line 6, and g again on line 10 from main;
// b.c: two functions and a class; both files carry line counts.
class GraphAccess : public ::testing::Test {
 protected:
  DbFixture db{3};

  void SetUp() override {
    kindSignalDbOpen();
    db.begin();
    QdbWEntity *file = db.file("a.c", "c code file");
    // The line counts, 40 here and 25 for b.c, are what the project metrics test adds up to 65.
    put(file, "CountLine", 40);
    QdbWEntity *f = db.entity("f", "c function");
    QdbWEntity *g = db.entity("g", "c function");
    QdbWEntity *h = db.entity("h", "c function static");
    QdbWEntity *m = db.entity("main", "c function");
    // The only entity with a full name and a type text of its own; the attribute test depends on
    // both, and on f having no type.
    QdbWEntity *v = db.entity("v", "c object global", nullptr, "N::v", "int");
    db.ref(file, f, "c define", 1);
    db.ref(file, g, "c define", 2);
    // The last two numbers are line and column. Three calls from f to g at different places make
    // one relation but three references, the difference the first tests rely on.
    db.ref(f, g, "c call", 3, 5);
    db.ref(f, g, "c call", 4, 7);
    db.ref(f, g, "c call", 5, 9);
    db.ref(f, h, "c call", 6, 3);
    db.ref(m, g, "c call", 10, 4);
    db.ref(file, v, "c define", 12);
    db.endFile();
    QdbWEntity *second = db.file("b.c", "c code file");
    put(second, "CountLine", 25);
    db.ref(second, db.entity("k", "c class type"), "c define", 1);
    db.endFile();
    db.end();
  }
};

TEST_F(GraphAccess, RelationsAreOnePerTargetAndReferencesKeepEveryPosition) {
  QdbEntity *f = dbEntity("f");
  struct Case {
    std::initializer_list<const char *> relationKinds, entityKinds;
    std::vector<std::string> targets;  // relations, in the database's order
    int references;
  } cases[] = {
      {{"C Call"}, {}, {"g", "h"}, 4},
      {{"C Call"}, {"C Function"}, {"g"}, 3},
      {{"C Call"}, {"C Function Static"}, {"h"}, 1},
      {{}, {"C Code File"}, {"a.c"}, 1},  // every relation kind: the file it is defined in
      {{"C Callby"}, {}, {}, 0},
  };
  for (const Case &c : cases) {
    LsList *relationKinds = kinds(c.relationKinds), *entityKinds = kinds(c.entityKinds);
    LsList *relations = nullptr, *references = nullptr;
    dgRelationList(f, relationKinds, entityKinds, &relations);
    dgReferenceList(f, relationKinds, entityKinds, &references);
    EXPECT_EQ(targetNames(relations), c.targets) << c.targets.size();
    EXPECT_EQ(lsCount(references), c.references) << c.targets.size();
    lsDestroy(relations);
    dgReferenceListDestroy(references);
    lsDestroy(relationKinds);
    lsDestroy(entityKinds);
  }
}

TEST_F(GraphAccess, ReferencesCarryFileLineAndColumn) {
  LsList *callKinds = kinds({"C Call"}), *references = nullptr;
  dgReferenceList(dbEntity("f"), callKinds, nullptr, &references);
  std::vector<std::string> got;
  for (LsElement *e = references->first; e; e = e->next) {
    auto *r = static_cast<DgReference *>(e->datum);
    int kind = 0, line = 0;
    char *file = nullptr;
    QdbEntity *source = nullptr, *target = nullptr;
    // Returns everything but the column, which is read from the reference itself. The file name is
    // handed over to the caller, hence the memFree in each round.
    dgReferenceInfo(r, &kind, &file, &line, &source, &target);
    EXPECT_EQ(kind, kindId("C Call"));
    EXPECT_EQ(source, dbEntity("f"));
    EXPECT_EQ(std::string(file), db.path("a.c"));
    got.push_back(std::string(qdbEntityName(target)) + "@" + std::to_string(line) + ":" + std::to_string(r->column));
    memFree(file, "test");
  }
  // A multiset, so the test fixes which references there are and how often each occurs, but not
  // their order.
  std::multiset<std::string> expected{"g@3:5", "g@4:7", "g@5:9", "h@6:3"};
  EXPECT_EQ(std::multiset<std::string>(got.begin(), got.end()), expected);
  dgReferenceListDestroy(references);
  lsDestroy(callKinds);
}

TEST_F(GraphAccess, MissingListsFollowEveryKindAndListsOfNothingFollowNone) {
  QdbEntity *f = dbEntity("f");
  // f has no relations of any kind but calls and its definition, yet this expression yields a list
  // that selects nothing, which must not be mistaken for a missing filter.
  LsList *nothing = parsed("~call");
  LsList *minus = nullptr, *functions = parsed("c function");
  // Subtracting a selection from itself is the second way to a list that was given but selects
  // nothing.
  kindListMinus(parsed("c function"), functions, &minus);
  lsDestroy(functions);
  // A list fresh from lsNew counts as missing, just like null: both follow all 3 relations of f,
  // to g, h and the file a.c. Code that builds a filter by hand must not expect such a list to
  // block anything.
  LsList *empty = lsNew();
  struct Case {
    const char *name;
    LsList *relationKinds, *entityKinds;
    int relations;
  } cases[] = {
      {"missing lists", nullptr, nullptr, 3},
      {"empty lists", empty, empty, 3},
      {"~call relations", nothing, nullptr, 0},
      {"~call targets", nullptr, nothing, 0},
      {"function minus function", nullptr, minus, 0},
  };
  for (const Case &c : cases) {
    LsList *relations = nullptr, *references = nullptr;
    dgRelationList(f, c.relationKinds, c.entityKinds, &relations);
    dgReferenceList(f, c.relationKinds, c.entityKinds, &references);
    EXPECT_EQ(lsCount(relations), c.relations) << c.name;
    // Only presence is compared, because the counts differ by design: without filters f has 3
    // relations but more references, as g alone is called three times.
    EXPECT_EQ(lsCount(references) > 0, c.relations > 0) << c.name;
    lsDestroy(relations);
    lsDestroy(references);
  }
  // The relation test and the kind test must read lists as the two list functions do: null and a
  // fresh list accept f, while the two that select nothing refuse it.
  EXPECT_EQ(dgEntityHasRelation(f, nothing, 0), 0);
  EXPECT_EQ(dgEntityHasRelation(f, minus, 1), 0);
  EXPECT_EQ(dgEntityHasRelation(f, nullptr, 0), 1);
  EXPECT_EQ(dgEntityHasRelation(f, empty, 0), 1);
  EXPECT_EQ(dgEntityKindIn(minus, f), 0);
  EXPECT_EQ(dgEntityKindIn(nullptr, f), 1);
  EXPECT_EQ(dgEntityKindIn(empty, f), 1);
  lsDestroy(nothing);
  lsDestroy(minus);
  lsDestroy(empty);
}

TEST_F(GraphAccess, RelationTestsTakeInverseKindsWhenAsked) {
  LsList *call = kinds({"C Call"});
  struct Case {
    const char *entity;
    int inverse, expected;
  } cases[] = {{"g", 1, 1}, {"g", 0, 0}, {"f", 0, 1}, {"f", 1, 0}, {"v", 0, 0}};
  // g is called but calls nothing, so "C Call" holds for it only when inverted; for f it is the
  // other way round. v has neither, being only defined.
  for (const Case &c : cases)
    EXPECT_EQ(dgEntityHasRelation(dbEntity(c.entity), call, c.inverse), c.expected) << c.entity << " " << c.inverse;
  lsDestroy(call);
}

TEST_F(GraphAccess, AttributeKindsGiveTheEntityTexts) {
  QdbEntity *v = dbEntity("v");
  struct Case {
    int number;
    const char *name, *text;
    int isName;
  } cases[] = {
      {1, "Fullname", "N::v", 0},  {2, "Kind", qdbKindName(kindId("C Object Global")), 0},
      {3, "Name", "v", 1},         {4, "Shortname", "v", 1},
      {5, "Simplename", "v", 1},   {6, "Type", "int", 0},
  };
  LsList *numbers = nullptr;
  dgAttribkindList(&numbers);
  // The attribute numbers run from 1 to 6, and the table above has a row for each.
  EXPECT_EQ(lsCount(numbers), 6);
  lsDestroy(numbers);
  for (const Case &c : cases) {
    char *name = nullptr, *text = nullptr;
    // Starts at a value the call does not give, so the 0 expected below proves that the output was
    // written.
    int second = 7;
    dgAttribkindInfo(c.number, &name, &second);
    dgAttribLookup(v, c.number, &text);
    EXPECT_STREQ(name, c.name);
    EXPECT_EQ(second, 0);
    EXPECT_STREQ(text, c.text) << c.name;
    EXPECT_EQ(dgAttribkindIsName(c.number), c.isName) << c.name;
    // Name and text are both allocated for the caller and have to be freed separately.
    memFree(name, "test");
    memFree(text, "test");
  }
  // The numbers just outside the range on both sides. Both outputs stay null, so there is nothing
  // to free, and the second output of dgAttribkindInfo may be null.
  for (int number : {0, 7}) {
    char *name = nullptr, *text = nullptr;
    dgAttribkindInfo(number, &name, nullptr);
    dgAttribLookup(v, number, &text);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(dgAttribkindIsName(number), 0);
  }
  char *type = nullptr;
  // An entity without a type gives null and not an empty text, so callers must test the pointer
  // before using it.
  dgAttribLookup(dbEntity("f"), DG_ATTRIB_TYPE, &type);  // no type text
  EXPECT_EQ(type, nullptr);
}

TEST_F(GraphAccess, LookupAtAPositionHonoursTheExactFlag) {
  std::string file = db.path("a.c");
  struct Case {
    const char *name;
    const char *file;
    int line, exact;
    const char *found;
    int foundLine;
  } cases[] = {
      {"main", file.c_str(), 10, 1, nullptr, 0},  // main is referred to on no line of a.c
      {"g", file.c_str(), 10, 1, "g", 10},
      {"g", file.c_str(), 11, 1, nullptr, 0},
      {"g", file.c_str(), 11, 0, "g", 0},  // the one g of the file: no line needed to choose
      {"g", nullptr, 10, 1, nullptr, 0},
      {"g", "nosuch.c", 10, 0, nullptr, 0},
      {nullptr, file.c_str(), 10, 0, nullptr, 0},
  };
  for (const Case &c : cases) {
    QdbEntity *entity = dbEntity("f");  // anything but none: outputs start as none
    // Like the entity above, this starts at a value that cannot be expected, so a failed lookup
    // must reset both outputs, to null and 0.
    int line = -1;
    dgEntityLookup(c.name, c.file, c.line, 1, c.exact, &entity, &line);
    EXPECT_EQ(entity, c.found ? dbEntity(c.found) : nullptr) << (c.name ? c.name : "(none)") << " " << c.line;
    EXPECT_EQ(line, c.foundLine) << (c.name ? c.name : "(none)") << " " << c.line;
  }
}

TEST_F(GraphAccess, EntityForwardersAndKindLists) {
  QdbEntity *g = dbEntity("g"), *file = dbEntity("a.c");
  char *name = nullptr;
  int line = 0;
  dgEntityFilename(g, &name, &line);
  EXPECT_EQ(std::string(name), db.path("a.c"));
  EXPECT_EQ(line, 2);
  memFree(name, "test");
  EXPECT_EQ(dgEntityIsFile(file), 1);
  EXPECT_EQ(dgEntityIsFile(g), 0);
  // The unique name leads back to the very same pointer, so entities can be compared by address,
  // as other tests here do.
  EXPECT_EQ(dgEntityByUniquename(dgEntityUniquename(g)), g);
  int kind = 0, second = 5;
  dgEntityKind(g, &kind, &second);
  EXPECT_EQ(kind, kindId("C Function"));
  EXPECT_EQ(second, 0);

  // The exclusion drops h, which is static, and the class k is no function; f, g and main remain.
  LsList *functions = parsed("c function ~static"), *entities = nullptr;
  dgEntityList(functions, nullptr, &entities);
  std::set<std::string> names;
  // Collected in a set, so neither the order of the entities nor a repeated one would show here.
  for (LsElement *e = entities->first; e; e = e->next) names.insert(qdbEntityName(static_cast<QdbEntity *>(e->datum)));
  EXPECT_EQ(names, (std::set<std::string>{"f", "g", "main"}));
  lsDestroy(entities);
  lsDestroy(functions);

  char *kindName = nullptr;
  dgEntitykindInfo(kindId("C Function Static"), &kindName);
  EXPECT_STREQ(kindName, "C Function Static");
  memFree(kindName, "test");
  EXPECT_STREQ(dgKindShortname(kindId("C Function Static")), qdbKindName(kindId("C Function Static")));

  // A pointer that is not null and is never read through. It shows that dgLibraryInfo itself
  // writes null for an entity outside any library.
  char *library = reinterpret_cast<char *>(1);
  int flag = 0;
  dgLibraryInfo(g, &library, &flag);
  EXPECT_EQ(library, nullptr);
  EXPECT_EQ(flag, 1);
}

TEST_F(GraphAccess, ProjectMetricsAreTruncatedProjectValues) {
  int classes = -1, files = -1, functions = -1, lines = -1;
  // Counts over both files: the class k, the files a.c and b.c, and the functions f, g, h and
  // main, the static one included. The lines are 40 + 25 = 65.
  dgProjectMetrics(&classes, &files, &functions, &lines);
  EXPECT_EQ(classes, 1);
  EXPECT_EQ(files, 2);
  EXPECT_EQ(functions, 4);
  EXPECT_EQ(lines, 65);
}

}  // namespace
