/*
 * Checks the info view interface against a database of four C functions and a small test language
 * registered for the kind "c function". The tree builders count their runs in a shared counter
 * struct, which lets the tests tell a cached answer from a rebuilt one. A test asks the fixture
 * for a view, reaches fields by full name or child index, and so triggers the lazy building it
 * wants to observe. The language must be registered before the first view is built, and the
 * counters are reset for each fixture test. Views are destroyed while the database they read from
 * is still open.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "browse/info.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"
#include "tests/qdb/db_fixture.h"

namespace {

// A tree builder of the test language "Zz" for C functions: a title line, the headings
// "Calls" (rows expand into their own calls) and "References" (plain rows), a "Metrics"
// heading marked as having children, and a lazy line.
struct Runs {
  // One counter for each builder and for the lazy token callback, raised on entry. A count that
  // stays put after a second request proves that the first result was kept.
  int root = 0, calls = 0, references = 0, metrics = 0, lazy = 0, other = 0;
};
// Global because the builders receive nothing but a field and so have nowhere else to report to.
// It outlives a single test, hence the reset in SetUp.
Runs runs;

InfoField **rows(InfoField *heading, const char *referenceKinds, InfoFieldBuilder expand) {
  QdbReference **refs = nullptr;
  int full = infoOptReference(heading);
  // The array is allocated for the caller and ends with a null entry. It is an empty array, not
  // null, when the filter finds nothing, so the loop below can index it directly.
  infoFieldRefsFilter(heading, referenceKinds, nullptr, !full, &refs);
  LsList *list = nullptr;
  for (int32_t i = 0; refs[i]; i++) {
    QdbReference *r = refs[i];
    InfoField *row = infoFieldNew(nullptr, heading, expand);
    infoFieldEntitySet(row, r->entity);
    infoTokenAdd(row, InfoTokenRefEntity, qdbEntityName(r->entity), r->entity);
    // Without "Full" a row may stand for several references, so it gets an entity but no single
    // location.
    if (full) {
      // The flag is needed as well as the data: infoFieldReference reports nothing for a field
      // that holds a reference but is not flagged.
      infoFieldIsReferenceSet(row, 1);
      // The entity is passed twice, first as the target of the reference and last as the entity
      // the row shows.
      infoFieldReferenceSet(row, r->file, r->entity, r->scope, r->kind, r->line, r->column, r->entity);
    }
    infoFieldsListAppend(&list, row);
  }
  // The rows were given the values out of the references, not the references themselves, so the
  // array can go before the rows are used.
  qdbListReferenceFree(refs);
  // An empty list turns into a null array, which leaves the heading with no children and makes
  // heading() drop it.
  return infoFieldsList(list);
}

// Passes itself as the builder of its rows, so a row opens into the calls of its own entity. Each
// level is built on request only; a heading has no entity of its own and takes the one of the
// root.
InfoField **callRows(InfoField *field) {
  runs.calls++;
  return rows(field, "c call", callRows);
}
// A null kind string lets references of any kind through, so main yields caller, callee and the
// defining file a.c. The null builder keeps the rows from expanding.
InfoField **referenceRows(InfoField *field) {
  runs.references++;
  return rows(field, nullptr, nullptr);
}
InfoField **metricRows(InfoField *field) {
  runs.metrics++;
  InfoField *row = infoFieldNew(nullptr, field, nullptr);
  infoTokenAdd(row, InfoTokenText, "Lines: 3", nullptr);
  return infoFieldsListAdd(row, nullptr);
}
// Runs when the tokens of the field are first wanted, and again after a change of the field's own
// option has dropped them.
void lazyTokens(InfoField *field) {
  runs.lazy++;
  infoTokenAdd(field, InfoTokenTitle, "Lazy", nullptr);
}

// Decides whether a heading is worth listing by asking for its children at once. Its builder
// therefore runs while the root is being built, and runs.calls is already 1 when the root fields
// come back. A heading left out is freed here because nothing else will hold it.
void heading(LsList **list, InfoField *root, const char *fullName, InfoFieldBuilder builder) {
  InfoField *h = infoFieldNew(fullName, root, builder);
  // The short title is the full name without the language: "Zz Calls" is shown as "Calls".
  infoTokenAdd(h, InfoTokenTitle, infoFieldShortTitle(h), nullptr);
  if (infoFieldChildren(h, nullptr))
    infoFieldsListAppend(list, h);
  else
    infoFieldFree(h);
}

// Builds the root fields in the order the tests expect: title line, Calls, References, Metrics,
// Lazy. The title line is the only one without a full name, which is how field(v, nullptr) finds
// it.
InfoField **zzTree(InfoField *root) {
  runs.root++;
  LsList *list = nullptr;
  QdbEntity *entity = infoFieldEntity(root, 0);
  InfoField *title = infoFieldNew(nullptr, root, nullptr);
  infoTokenAdd(title, InfoTokenTitle, "Function ", nullptr);
  infoTokenAdd(title, InfoTokenEntity, qdbEntityName(entity), entity);
  infoFieldsListAppend(&list, title);
  heading(&list, root, "Zz Calls", callRows);
  heading(&list, root, "Zz References", referenceRows);
  // Does not go through heading(), since that would run metricRows. The has-children mark set
  // below answers the question in its place.
  InfoField *metrics = infoFieldNew("Zz Metrics", root, metricRows);
  infoTokenAdd(metrics, InfoTokenTitle, "Metrics", nullptr);
  infoFieldHasChildrenSet(metrics, 1);
  infoFieldMarkSet(metrics, 1);
  infoFieldsListAppend(&list, metrics);
  infoFieldsListAppend(&list, infoFieldNewLazy("Zz Lazy", root, lazyTokens));
  return infoFieldsList(list);
}

// Offered for a kind that zzTree already holds. A run would show up in runs.other.
InfoField **otherTree(InfoField *) {
  runs.other++;
  return nullptr;
}

// Registered once, before anything starts the registries: the first builder of a kind holds.
class ZzLanguage : public ::testing::Environment {
 public:
  void SetUp() override {
    // In hexadecimal the option word is 0x40041A; its bits 0x400 and 0x400000 are the values that
    // infoOptSort and infoOptFilename return for rows under this heading. The last argument, 1,
    // makes the heading recursive, as the ancestor form of infoFieldHasChildren reports.
    infoFieldDefine("Zz", "Calls", 4195354, 0, 0, 1);  // Reference "Full", Sort "File", Filename "Short"
    // The word is 0x22A, and its bit 0x200 is the Sort value read back in the option tests.
    infoFieldDefine("Zz", "References", 554, 0, 0, 0);  // Reference "Simple", Sort "Name"
    infoFieldDefine("Zz", "Metrics", 0, 0, 0, 0);
    infoFieldDefine("Zz", "Lazy", 0x3, 0, 0, 0);
    infoViewRegister("c function", zzTree);
  }
};
::testing::Environment *const zzLanguage = ::testing::AddGlobalTestEnvironment(new ZzLanguage);

// a.c defines main, caller and callee, and lonely, which nothing calls;
// main calls caller (line 2) and callee (line 3), caller calls callee twice (lines 6 and 7).
class InfoViews : public ::testing::Test {
 protected:
  DbFixture db{4};
  QdbEntity *file = nullptr, *main = nullptr, *caller = nullptr, *callee = nullptr, *lonely = nullptr;
  // Views made through view(), owned by the fixture until TearDown. A test may hold several at
  // once and must not destroy them itself.
  std::vector<InfoView *> views;

  void SetUp() override {
    db.begin();
    QdbWEntity *f = db.file("a.c", "c code file");
    QdbWEntity *m = db.entity("main", "c function");
    QdbWEntity *a = db.entity("caller", "c function");
    QdbWEntity *b = db.entity("callee", "c function");
    QdbWEntity *l = db.entity("lonely", "c function");
    // The arguments are scope, target, kind, line and column. The file is the scope of a
    // definition, the calling function that of a call.
    db.ref(f, m, "c define", 1, 5);
    db.ref(m, a, "c call", 2, 3);
    db.ref(m, b, "c call", 3, 3);
    db.ref(f, a, "c define", 5, 5);
    db.ref(a, b, "c call", 6, 3);
    db.ref(a, b, "c call", 7, 3);
    db.ref(f, b, "c define", 9, 5);
    db.ref(f, l, "c define", 11, 5);
    db.endFile();
    db.end();
    // The handles used for writing are not the ones the views take, so the entities are looked up
    // again once the database has been finished.
    file = dbEntity("a.c");
    main = dbEntity("main");
    caller = dbEntity("caller");
    callee = dbEntity("callee");
    lonely = dbEntity("lonely");
    ASSERT_TRUE(file && main && caller && callee && lonely);
    // Clears what earlier tests counted, so the expected numbers below hold in any test order.
    runs = Runs();
  }
  // Runs before the fixture's members are destroyed, so the views are gone before db is.
  void TearDown() override {
    for (InfoView *v : views) infoViewDestroy(v);
  }

  InfoView *view(QdbEntity *entity) {
    InfoView *v = infoView(entity);
    if (v) views.push_back(v);
    return v;
  }
  // The root field of the view, found through its first field.
  static InfoField *rootOf(InfoView *v) {
    // Asking for the fields builds them, so a call to this or to field() raises runs.root on a
    // fresh view.
    InfoField **fields = nullptr;
    infoViewFields(v, &fields);
    return fields && fields[0] ? infoFieldParent(fields[0]) : nullptr;
  }
  // The root field of a view with that full name, or null.
  static InfoField *field(InfoView *v, const char *fullName) {
    // With a null name the search stops at the first field that has no title, which in this tree
    // is the title line.
    InfoField **fields = nullptr;
    infoViewFields(v, &fields);
    for (int i = 0; fields && fields[i]; i++)
      if (fullName ? infoFieldMatch(fullName, infoFieldTitle(fields[i])) : !infoFieldTitle(fields[i]))
        return fields[i];
    return nullptr;
  }
  static InfoField *child(InfoField *parent, int i) {
    // Runs the parent's builder if it has not run yet. An index past the end gives null, and a
    // null parent counts as having no children, so nested child() calls simply end in null.
    InfoField **children = nullptr;
    return infoFieldChildren(parent, &children) > i ? children[i] : nullptr;
  }
  // Joins the tokens of one line. The reading position is kept in the field, so moving on to the
  // next line at the end matters: it lets a later call read a one-line field such as "Lazy" again.
  static std::string text(InfoField *f) {
    std::string out;
    const char *t = nullptr;
    while (infoFieldTokens(f, &t, nullptr)) out += t ? t : "";
    infoTokenNextLine(f);
    return out;
  }
};

TEST_F(InfoViews, TheRootFieldsOfAFunction) {
  InfoView *v = view(main);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(infoViewNone(main), 0);
  InfoField **fields = nullptr;
  infoViewFields(v, &fields);
  std::vector<std::string> lines;
  for (int i = 0; fields[i]; i++) {
    const char *title = infoFieldTitle(fields[i]);
    lines.push_back(text(fields[i]) + " | " + (title ? title : "-"));
  }
  // Each entry is the shown text and the full title, with "-" where a field has no title.
  const std::vector<std::string> expected = {"Function main | -", "Calls | Zz Calls", "References | Zz References",
                                             "Metrics | Zz Metrics", "Lazy | Zz Lazy"};
  EXPECT_EQ(lines, expected);
  // callee calls nothing: its view leaves the heading out.
  InfoView *w = view(callee);
  EXPECT_EQ(field(w, "Zz Calls"), nullptr);
  EXPECT_NE(field(w, "Zz References"), nullptr);
}

TEST_F(InfoViews, AKindThatAlreadyHasABuilderKeepsIt) {
  infoViewRegister("c function", otherTree);
  InfoView *v = view(main);
  InfoField **fields = nullptr;
  // Building is put off until the fields are requested, so without this call both counters would
  // be 0.
  infoViewFields(v, &fields);
  EXPECT_EQ(runs.root, 1);
  EXPECT_EQ(runs.other, 0);
}

TEST_F(InfoViews, BuildersRunOnceHoweverOftenTheChildrenAreAsked) {
  InfoView *v = view(main);
  EXPECT_EQ(runs.root, 0);  // nothing is built before a reader asks
  for (int round = 0; round < 3; round++) {
    InfoField **fields = nullptr;
    infoViewFields(v, &fields);
    for (int i = 0; fields[i]; i++) {
      // Asking Metrics for its children would run metricRows and spoil the check below that the
      // mark alone answers.
      if (fields[i] == field(v, "Zz Metrics")) continue;
      infoFieldChildren(fields[i], nullptr);
      infoFieldHasChildren(fields[i], 0);
    }
  }
  EXPECT_EQ(runs.root, 1);
  // The single run comes from heading(). The rounds ask the root fields only, so no row has been
  // expanded.
  EXPECT_EQ(runs.calls, 1);
  EXPECT_EQ(runs.references, 1);

  // A marked heading has children without building them.
  InfoField *metrics = field(v, "Zz Metrics");
  EXPECT_EQ(infoFieldHasChildren(metrics, 0), 1);
  EXPECT_EQ(infoFieldMark(metrics), 1);
  EXPECT_EQ(runs.metrics, 0);
  EXPECT_EQ(infoFieldChildren(metrics, nullptr), 1);
  EXPECT_EQ(infoFieldChildren(metrics, nullptr), 1);
  EXPECT_EQ(runs.metrics, 1);

  // A row expands once into its own calls.
  InfoField *callerRow = child(field(v, "Zz Calls"), 0);
  ASSERT_EQ(infoFieldEntity(callerRow, 0), caller);
  EXPECT_EQ(infoFieldHasChildren(callerRow, 0), 1);
  EXPECT_EQ(infoFieldChildren(callerRow, nullptr), 2);  // "Full": both calls of callee
  // One run for the heading and one for the row of caller: the question whether it has children
  // and the request for them share a single build.
  EXPECT_EQ(runs.calls, 2);
}

// The first request settles the children of a field, even when the answer is none. A builder has
// to be set before that, as the headings made with infoFieldChild further down do.
TEST_F(InfoViews, AChildBuilderSetAfterTheFirstRequestNeverRuns) {
  InfoView *v = view(main);
  InfoField *title = field(v, nullptr);
  EXPECT_EQ(infoFieldChildren(title, nullptr), 0);
  infoFieldChildBuilderSet(title, metricRows);
  EXPECT_EQ(infoFieldChildren(title, nullptr), 0);
  EXPECT_EQ(infoFieldHasChildren(title, 0), 0);
  EXPECT_EQ(runs.metrics, 0);
}

// With 1 as second argument infoFieldHasChildren goes by the recursive setting of the nearest
// defined heading instead of the actual children. The row for callee shows the difference: callee
// calls nothing, yet the answer is 1 because "Zz Calls" is recursive.
TEST_F(InfoViews, TheAncestorFormAsksTheNearestDefinition) {
  InfoView *v = view(main);
  InfoField *calls = field(v, "Zz Calls");
  InfoField *callRow = child(calls, 0);
  InfoField *nested = child(callRow, 0);
  InfoField *referenceRow = child(field(v, "Zz References"), 0);
  struct Case {
    const char *what;
    InfoField *field;
    int answer;
  };
  const Case cases[] = {
      {"a recursive heading", calls, 1},
      {"a row under a recursive heading", callRow, 1},
      {"a row two levels down", nested, 1},
      {"a row under a non-recursive heading", referenceRow, 0},
      {"no definition up the chain", field(v, nullptr), 0},
      {"the root", rootOf(v), 0},
  };
  for (const Case &c : cases) {
    ASSERT_NE(c.field, nullptr) << c.what;
    EXPECT_EQ(infoFieldHasChildren(c.field, 1), c.answer) << c.what;
  }
  // The search climbs from callee through the row of caller to the heading. The title line has no
  // titled field above it and gets null.
  EXPECT_STREQ(infoFieldNearestTitle(nested), "Zz Calls");
  EXPECT_EQ(infoFieldNearestTitle(field(v, nullptr)), nullptr);
}

TEST_F(InfoViews, AncestorsShowTheirEntities) {
  InfoView *v = view(main);
  InfoField *nested = child(child(field(v, "Zz Calls"), 0), 0);  // main -> caller -> callee
  ASSERT_NE(nested, nullptr);
  struct Case {
    QdbEntity *entity;
    int shows;
  };
  const Case cases[] = {{main, 1}, {caller, 1}, {callee, 1}, {lonely, 0}, {nullptr, 0}};
  // The field itself counts as well as those above it, so callee is shown by its own row, caller
  // by the parent row and main by the root.
  for (const Case &c : cases) EXPECT_EQ(infoFieldAncestorShows(nested, c.entity), c.shows) << qdbEntityName(c.entity);
  // With 0 only the field's own entity is read; with 1 the search goes on through its parents,
  // here up to main at the root.
  EXPECT_EQ(infoFieldEntity(field(v, nullptr), 0), nullptr);
  EXPECT_EQ(infoFieldEntity(field(v, nullptr), 1), main);
}

TEST_F(InfoViews, TheReferenceOfARow) {
  InfoView *v = view(main);
  InfoField *callRow = child(field(v, "Zz Calls"), 0);
  InfoField *unflagged = infoFieldNew(nullptr, nullptr, nullptr);
  // Holds the same data as callRow, so the missing flag is the only difference between the two
  // cases.
  infoFieldReferenceSet(unflagged, file, caller, main, kindId("c call"), 2, 3, caller);
  struct Case {
    const char *what;
    InfoField *field;
    const char *kind;
    QdbEntity *entity, *file;
    int32_t line, column;
    QdbEntity *shown;
  };
  const Case cases[] = {
      {"a row", callRow, "C Call", caller, file, 2, 3, caller},
      {"the title line", field(v, nullptr), nullptr, nullptr, nullptr, 0, 0, nullptr},
      {"a heading", field(v, "Zz Calls"), nullptr, nullptr, nullptr, 0, 0, nullptr},
      {"data without the reference flag", unflagged, nullptr, nullptr, nullptr, 0, 0, nullptr},
      {"no field", nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr},
  };
  for (const Case &c : cases) {
    // The outputs start with values no case expects, so a call that left one untouched would fail
    // instead of passing by chance.
    int32_t kind = -1, line = -1, column = -1;
    QdbEntity *entity = main, *inFile = main, *shown = main;
    infoFieldReference(c.field, &kind, &entity, &inFile, &line, &column, &shown);
    EXPECT_EQ(kind, c.kind ? kindId(c.kind) : 0) << c.what;
    EXPECT_EQ(entity, c.entity) << c.what;
    EXPECT_EQ(inFile, c.file) << c.what;
    EXPECT_EQ(line, c.line) << c.what;
    EXPECT_EQ(column, c.column) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
  }
  EXPECT_EQ(infoFieldRefScope(callRow), main);
  EXPECT_EQ(infoFieldRefFile(callRow), file);
  EXPECT_EQ(infoFieldRefLine(callRow), 2);
  EXPECT_EQ(infoFieldIsReference(callRow), 1);
  infoFieldReference(callRow, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);  // outputs may be null
  // Made without a parent and in no view, so TearDown does not reach it.
  infoFieldFree(unflagged);
}

TEST_F(InfoViews, AHeadingKeepsTheOptionsItWasMadeWith) {
  InfoView *before = view(main);
  // Fetching the heading builds the first view before the option changes. Since views are built on
  // request, leaving this until later would give both views the new value.
  InfoField *heading = field(before, "Zz Calls");
  ASSERT_NE(heading, nullptr);
  infoFieldOptionSetValue("Zz Calls", "Sort", "Name");
  InfoView *after = view(main);
  EXPECT_STREQ(infoFieldOwnOptionText(heading, "Sort"), "File");
  EXPECT_EQ(infoOptSort(child(heading, 0)), 0x400u);
  EXPECT_STREQ(infoFieldOwnOptionText(field(after, "Zz Calls"), "Sort"), "Name");
  EXPECT_EQ(infoOptSort(child(field(after, "Zz Calls"), 0)), 0x200u);
  // The setting belongs to the definition, not to the view, and would carry over into later tests
  // that expect "File".
  infoFieldOptionSetValue("Zz Calls", "Sort", "File");
}

// Changing an option on one field throws away its built rows or tokens, and the next request
// builds them with the new value. Rows fetched earlier must be fetched again after such a change.
TEST_F(InfoViews, ChangingAFieldsOwnOptionDropsWhatDependedOnIt) {
  InfoView *v = view(main);
  InfoField *calls = field(v, "Zz Calls");
  InfoField *lazy = field(v, "Zz Lazy");
  EXPECT_EQ(text(lazy), "Lazy");
  EXPECT_EQ(runs.calls, 1);
  EXPECT_EQ(runs.lazy, 1);

  // An index the option does not offer changes nothing and drops nothing.
  infoFieldOwnOptionSet(calls, "Sort", 7);
  infoFieldOwnOptionSet(lazy, "Fullname", 2);
  EXPECT_EQ(infoFieldChildren(calls, nullptr), 2);
  EXPECT_EQ(text(lazy), "Lazy");
  EXPECT_EQ(runs.calls, 1);
  EXPECT_EQ(runs.lazy, 1);

  // Index 1 of Sort is "Name", which is why the rebuilt row reads 0x200 further down.
  infoFieldOwnOptionSet(calls, "Sort", 1);
  infoFieldOwnOptionSetValue(lazy, "Fullname", "on");  // an on/off option takes no text
  EXPECT_EQ(runs.lazy, 1);
  infoFieldOwnOptionSet(lazy, "Fullname", 1);
  EXPECT_EQ(infoFieldChildren(calls, nullptr), 2);
  EXPECT_EQ(runs.calls, 2);
  EXPECT_EQ(infoOptSort(child(calls, 0)), 0x200u);
  // Asking whether there are tokens is enough to produce them, so the second run has happened
  // before the text is read.
  EXPECT_EQ(infoFieldHasTokens(lazy), 1);
  EXPECT_EQ(runs.lazy, 2);
  EXPECT_EQ(text(lazy), "Lazy");  // one line, not two
  EXPECT_EQ(infoOptFullname(lazy), 1);
}

// Each option is looked up separately along the chain of parents. nestedRow takes Sort from the
// "Zz References" heading just above it, but Filename from "Zz Calls" further up because the
// nearer heading does not define it.
TEST_F(InfoViews, EffectiveOptionsComeFromTheNearestOwner) {
  InfoView *v = view(main);
  InfoField *callRow = child(field(v, "Zz Calls"), 0);
  InfoField *nested = infoFieldNew("Zz References", callRow, nullptr);  // Sort "Name", Reference "Simple"
  InfoField *nestedRow = infoFieldNew(nullptr, nested, nullptr);
  using Readers = std::vector<uint32_t>;
  // Reads the options in the order listed at Readers values, so one comparison covers a whole row
  // of the table.
  auto read = [](InfoField *f) {
    return Readers{uint32_t(infoOptFullname(f)), uint32_t(infoOptParameter(f)), uint32_t(infoOptReference(f)),
                   uint32_t(infoOptReturnType(f)), infoOptSort(f), uint32_t(infoOptType(f)), infoOptDefnFile(f),
                   uint32_t(infoOptInactive(f)), uint32_t(infoOptDotRef(f)), infoOptFilename(f), infoOptValue(f)};
  };
  struct Case {
    const char *what;
    InfoField *field;
    Readers values;  // Fullname, Parameter, Reference, Return Type, Sort, Type, Defn File, Inactive, Dot Ref,
                     // Filename, Value
  };
  // The first two rows give the defaults, such as 0x100 for Sort; a field without an owner and a
  // null field read the same. Where another row differs from them, a heading above supplied the
  // value.
  const Case cases[] = {
      {"no owner", field(v, nullptr), {0, 0, 0, 0, 0x100, 0, 0x4000, 0, 0, 0x400000, 0x10000000}},
      {"no field", nullptr, {0, 0, 0, 0, 0x100, 0, 0x4000, 0, 0, 0x400000, 0x10000000}},
      {"a row under Sort \"File\"", callRow, {0, 0, 1, 0, 0x400, 0, 0x4000, 0, 0, 0x400000, 0x10000000}},
      {"a heading under a row", nested, {0, 0, 0, 0, 0x200, 0, 0x4000, 0, 0, 0x400000, 0x10000000}},
      {"a row under that heading", nestedRow, {0, 0, 0, 0, 0x200, 0, 0x4000, 0, 0, 0x400000, 0x10000000}},
      {"an on/off option off", field(v, "Zz Lazy"), {0, 0, 0, 0, 0x100, 0, 0x4000, 0, 0, 0x400000, 0x10000000}},
  };
  for (const Case &c : cases) EXPECT_EQ(read(c.field), c.values) << c.what;
  EXPECT_EQ(infoFieldOptionOwner(nestedRow, INFO_OPT_FILENAME), field(v, "Zz Calls"));
  EXPECT_EQ(infoFieldOptionOwner(nestedRow, INFO_OPT_SORT), nested);
  // Neither heading defines Value, so there is no owner and the reader falls back to its default.
  EXPECT_EQ(infoFieldOptionOwner(nestedRow, INFO_OPT_VALUE), nullptr);
  // These two were put in no list of children, so the test frees them, the child before the parent
  // it refers to.
  infoFieldFree(nestedRow);
  infoFieldFree(nested);
}

// A view keeps one array per entity, and any field of the view gets that same pointer. The array
// stays with the view and is not freed here, unlike the result of infoFieldRefsFilter.
TEST_F(InfoViews, AnEntitysReferencesAreFetchedOncePerView) {
  InfoView *v = view(main);
  InfoField *root = rootOf(v);
  QdbReference **mainRefs = infoFieldRefs(root);
  ASSERT_NE(mainRefs, nullptr);
  int32_t count = 0;
  while (mainRefs[count]) count++;
  EXPECT_EQ(count, qdbEntityRefsCount(main, nullptr));

  std::vector<InfoField *> headings;
  for (int i = 0; i < 30; i++) {
    InfoField *h = infoFieldChild(root);
    infoFieldChildBuilderSet(h, referenceRows);
    headings.push_back(h);
  }
  QdbReference **callerRefs = nullptr;
  for (InfoField *h : headings) {
    // The heading has no entity, so it uses main from the root and must share the root's array
    // rather than fetch a copy.
    EXPECT_EQ(infoFieldRefs(h), mainRefs);
    InfoField **rowsOf = nullptr;
    ASSERT_EQ(infoFieldChildren(h, &rowsOf), 3);  // caller, callee, a.c: one row each
    for (int i = 0; rowsOf[i]; i++) {
      QdbReference **refs = nullptr;
      infoViewEntityRefs(rowsOf[i], main, &refs);
      EXPECT_EQ(refs, mainRefs);
      if (infoFieldEntity(rowsOf[i], 0) != caller) continue;
      // The first row for caller sets the pointer that the rows under the other headings have to
      // match.
      if (!callerRefs) callerRefs = infoFieldRefs(rowsOf[i]);
      EXPECT_EQ(infoFieldRefs(rowsOf[i]), callerRefs);
      infoViewEntityRefs(h, caller, &refs);
      EXPECT_EQ(refs, callerRefs);
    }
  }
  // Makes sure the loop met a row for caller at all; otherwise the comparisons inside it would
  // have checked nothing.
  EXPECT_NE(callerRefs, nullptr);
  EXPECT_NE(callerRefs, mainRefs);
  // Another view has arrays of its own.
  InfoView *w = view(main);
  EXPECT_NE(infoFieldRefs(rootOf(w)), mainRefs);
}

TEST_F(InfoViews, TheReferencesLocatedInAFile) {
  InfoView *v = view(main);
  InfoField *root = rootOf(v);
  InfoField *fileRow = infoFieldChild(root);
  infoFieldEntitySet(fileRow, file);
  InfoField *below = infoFieldChild(fileRow);
  QdbReference **refs = infoFieldFileRefs(fileRow);
  ASSERT_NE(refs, nullptr);
  int32_t count = 0;
  for (; refs[count]; count++) EXPECT_EQ(refs[count]->file, file);
  QdbReference **direct = nullptr;
  int32_t expected = 0;
  // This form fills an array that the caller owns, and serves here as an independent count.
  qdbEntityFileRefs(file, &direct, &expected);
  qdbListReferenceFree(direct);
  EXPECT_EQ(count, expected);
  // SetUp writes eight references in a.c: four definitions and four calls.
  EXPECT_GE(count, 8);
  EXPECT_EQ(infoFieldFileRefs(below), refs);
  EXPECT_EQ(infoFieldFileRefs(root), nullptr);  // main is not a file
  // The title line has no entity and inherits main, which is not a file either.
  EXPECT_EQ(infoFieldFileRefs(field(v, nullptr)), nullptr);
  // Setting another entity forgets the arrays of the old one.
  infoFieldEntitySet(fileRow, caller);
  EXPECT_EQ(infoFieldFileRefs(fileRow), nullptr);
  EXPECT_NE(infoFieldRefs(fileRow), infoFieldRefs(root));
}

TEST_F(InfoViews, FieldsCollectedByBuilders) {
  InfoField *a = infoFieldNew(nullptr, nullptr, nullptr), *b = infoFieldNew(nullptr, nullptr, nullptr),
            *c = infoFieldNew(nullptr, nullptr, nullptr);
  LsList *list = nullptr;
  // A null field is refused with 0 and does not start a list.
  EXPECT_EQ(infoFieldsListAppend(&list, nullptr), 0);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(infoFieldsListAppend(&list, a), 1);
  EXPECT_EQ(infoFieldsListAppend(&list, b), 1);
  InfoField **first = infoFieldsList(list);
  // Joining keeps the order, first array before second. Only the joined array is used from here
  // on.
  InfoField **joined = infoFieldsJoin(first, infoFieldsListAdd(c, nullptr));
  ASSERT_NE(joined, nullptr);
  std::vector<InfoField *> order;
  for (int i = 0; joined[i]; i++) order.push_back(joined[i]);
  EXPECT_EQ(order, (std::vector<InfoField *>{a, b, c}));
  InfoField *parent = infoFieldNew(nullptr, nullptr, nullptr);
  infoFieldChildrenSet(parent, joined);
  EXPECT_EQ(infoFieldChildren(parent, nullptr), 3);
  // infoFieldChild both creates the field and appends it to the parent, whereas infoFieldNew only
  // records the parent.
  InfoField *d = infoFieldChild(parent);
  InfoField **children = nullptr;
  EXPECT_EQ(infoFieldChildren(parent, &children), 4);
  EXPECT_EQ(children[3], d);
  EXPECT_EQ(infoFieldParent(d), parent);
  int freed = 0;
  infoFieldUserDataSet(d, &freed, [](void *data) { ++*(int *)data; });
  EXPECT_EQ(infoFieldUserData(d), &freed);
  infoFieldFlagsSet(d, INFO_FIELD_VIRTUAL);
  // Setting flags adds to those already there; the virtual flag survives.
  infoFieldFlagsSet(d, 4);
  EXPECT_EQ(infoFieldFlags(d), INFO_FIELD_VIRTUAL | 4);
  infoFieldSavedRefSet(d, qdbReferenceAlloc(nullptr, nullptr, nullptr, 0, 7, 1));
  EXPECT_EQ(qdbReferenceLine(infoFieldSavedRef(d)), 7);
  // Freeing the parent frees its children too, and the release callback of d runs exactly once.
  infoFieldFree(parent);
  EXPECT_EQ(freed, 1);
}

// Each case pairs a function name, used in the failure message, with a check of its answer to
// null. For functions that return nothing, coming back from the call is the whole check.
TEST_F(InfoViews, NullFieldsViewsAndArraysAreIgnored) {
  const std::vector<std::pair<const char *, std::function<bool()>>> cases = {
      {"infoView", [] { return infoView(nullptr) == nullptr; }},
      {"infoViewNone", [] { return infoViewNone(nullptr) == 1; }},
      {"infoViewFields",
       [] {
         // Starts as its own address, a value that is not null, so the check passes only if the
         // call really stores null.
         InfoField **f = (InfoField **)&f;
         infoViewFields(nullptr, &f);
         return f == nullptr;
       }},
      {"infoViewDestroy", [] { return infoViewDestroy(nullptr), true; }},
      {"infoFieldChildren",
       [] {
         InfoField **c = (InfoField **)&c;
         return infoFieldChildren(nullptr, &c) == 0 && c == nullptr;
       }},
      {"infoFieldHasChildren", [] { return infoFieldHasChildren(nullptr, 0) == 0 && infoFieldHasChildren(nullptr, 1) == 0; }},
      {"infoFieldChildrenSet", [] { return infoFieldChildrenSet(nullptr, nullptr), true; }},
      {"infoFieldRefs", [] { return infoFieldRefs(nullptr) == nullptr; }},
      {"infoFieldFileRefs", [] { return infoFieldFileRefs(nullptr) == nullptr; }},
      {"infoViewEntityRefs",
       [] {
         QdbReference **r = (QdbReference **)&r;
         infoViewEntityRefs(nullptr, nullptr, &r);
         return r == nullptr;
       }},
      {"infoFieldRefsFilter",
       [] {
         QdbReference **r = nullptr;
         // Even without a field the result is an allocated array whose first entry is null, and
         // the caller still frees it.
         int32_t n = infoFieldRefsFilter(nullptr, "c call", nullptr, 0, &r);
         bool empty = n == 0 && r && !r[0];
         qdbListReferenceFree(r);
         return empty;
       }},
      {"infoFieldTokens", [] { return infoFieldTokens(nullptr, nullptr, nullptr) == 0; }},
      {"infoTokenAdd", [] { return infoTokenAdd(nullptr, InfoTokenText, "x", nullptr) == nullptr; }},
      {"infoTokenAddN", [] { return infoTokenAddN(nullptr, InfoTokenText, "x", 1, nullptr) == nullptr; }},
      {"infoTokenNextLine", [] { return infoTokenNextLine(nullptr), true; }},
      {"infoFieldHasTokens", [] { return infoFieldHasTokens(nullptr) == 0; }},
      {"infoFieldFree", [] { return infoFieldFree(nullptr) == nullptr; }},
      {"infoFieldFreeList", [] { return infoFieldFreeList(nullptr), true; }},
      {"infoFieldsList", [] { return infoFieldsList(nullptr) == nullptr; }},
      {"infoFieldsJoin", [] { return infoFieldsJoin(nullptr, nullptr) == nullptr; }},
      {"infoFieldsListAdd", [] { return infoFieldsListAdd(nullptr, nullptr) == nullptr; }},
      {"infoFieldsListAppend", [] { return infoFieldsListAppend(nullptr, nullptr) == 0; }},
      {"infoFieldParent", [] { return infoFieldParent(nullptr) == nullptr; }},
      {"infoFieldEntity", [] { return infoFieldEntity(nullptr, 1) == nullptr; }},
      {"infoFieldAncestorShows", [] { return infoFieldAncestorShows(nullptr, nullptr) == 0; }},
      {"infoFieldTitle", [] { return !infoFieldTitle(nullptr) && !infoFieldShortTitle(nullptr) && !infoFieldNearestTitle(nullptr); }},
      {"infoFieldUserData", [] { return infoFieldUserData(nullptr) == nullptr; }},
      {"infoFieldState", [] { return infoFieldState(nullptr) == 0 && infoFieldMark(nullptr) == 0 && infoFieldFlags(nullptr) == 0; }},
      {"infoFieldSavedRef", [] { return infoFieldSavedRef(nullptr) == nullptr && infoFieldIsReference(nullptr) == 0; }},
      {"infoFieldRefFile", [] { return !infoFieldRefFile(nullptr) && !infoFieldRefScope(nullptr) && !infoFieldRefLine(nullptr); }},
      {"infoFieldOwnOption", [] { return infoFieldOwnOption(nullptr, "Sort") == -1 && !infoFieldOwnOptionText(nullptr, "Sort"); }},
      {"infoFieldOwnOptionNames", [] { return infoFieldOwnOptionNames(nullptr, nullptr) == -1; }},
      {"infoFieldOwnOptionValues", [] { return infoFieldOwnOptionValues(nullptr, "Sort", nullptr) == -1; }},
      {"infoFieldOptionOwner", [] { return infoFieldOptionOwner(nullptr, INFO_OPT_SORT) == nullptr; }},
      {"setters",
       [] {
         infoFieldFlagsSet(nullptr, 1);
         infoFieldHasChildrenSet(nullptr, 1);
         infoFieldMarkSet(nullptr, 1);
         infoFieldStateSet(nullptr, 2);
         infoFieldChildBuilderSet(nullptr, callRows);
         infoFieldUserDataSet(nullptr, nullptr, nullptr);
         infoFieldEntitySet(nullptr, nullptr);
         infoFieldIsReferenceSet(nullptr, 1);
         infoFieldReferenceSet(nullptr, nullptr, nullptr, nullptr, 1, 1, 1, nullptr);
         infoFieldRefFileSet(nullptr, nullptr);
         infoFieldRefEntitySet(nullptr, nullptr);
         infoFieldRefScopeSet(nullptr, nullptr);
         infoFieldRefKindSet(nullptr, 1);
         infoFieldRefLineSet(nullptr, 1);
         infoFieldRefColumnSet(nullptr, 1);
         infoFieldRefShownSet(nullptr, nullptr);
         infoFieldSavedRefSet(nullptr, qdbReferenceAlloc(nullptr, nullptr, nullptr, 0, 1, 1));
         infoFieldOwnOptionSet(nullptr, "Sort", 1);
         infoFieldOwnOptionSetValue(nullptr, "Sort", "File");
         return true;
       }},
  };
  for (auto &c : cases) EXPECT_TRUE(c.second()) << c.first;
}

// Uses a Pascal file because the test language covers C functions only, so the view has to come
// from a builder registered elsewhere.
TEST(InfoViewsOfOtherKinds, EveryKindHasABuilderAndANullEntityGivesNoView) {
  DbFixture db(10);
  db.oneFile("p.pas", "pascal file", {});
  QdbEntity *unit = dbEntity("p.pas");
  ASSERT_NE(unit, nullptr);
  InfoView *view = infoView(unit);
  EXPECT_NE(view, nullptr);
  // There is no fixture TearDown here, so the view is destroyed by hand while db is still in
  // scope.
  infoViewDestroy(view);
  EXPECT_EQ(infoViewNone(unit), 0);
  EXPECT_EQ(infoView(nullptr), nullptr);
  EXPECT_EQ(infoViewNone(nullptr), 1);
}

}  // namespace
