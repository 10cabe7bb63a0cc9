/*
 * Checks the kind registry at three levels: small registries built from tables in this file, the
 * full registry of the languages, and the list and filter parser functions beneath them. The
 * registry is built once per process, so each small one is built in a child process through
 * inFreshProcess, while the KindRegistry fixture builds the full one here. Filters are parsed into
 * reference-counted lists, which the helpers copy into plain vectors and release. For ordinary
 * filters a second matcher, expectedFor, works out the answer from the long names alone, so the
 * parser is compared with something that shares none of its code.
 */
#include "qdb/kinds/kind.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric.h"

namespace {

using Ids = std::vector<int32_t>;

// A null list becomes an empty vector, so a filter that selects nothing compares equal to Ids{}.
// Tests that care about null itself call qdbKindParse directly.
Ids idsOf(const QdbKindList *list) { return list ? Ids(list->ids, list->ids + list->count) : Ids{}; }

// The ids a filter selects, its cached list released again.
Ids parsed(const char *filter) {
  QdbKindList *list = qdbKindParse(filter);
  // Copied out before the release, so the result does not depend on who else still holds the list.
  Ids ids = idsOf(list);
  qdbKindListFree(list);
  return ids;
}

// Folds only A to Z, which keeps the result independent of the process locale.
std::string lower(std::string s) {
  for (char &c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// getline yields nothing for an empty text and drops an empty piece after the last separator:
// "a,,b" gives "a", "", "b", but "a," gives only "a". Filters with a trailing comma therefore
// cannot go through expectedFor; FilterEdges spells out their results instead.
std::vector<std::string> split(const std::string &text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// The name must not be null, because it is turned into a std::string. The empty slots at the block
// ends have null names, so callers have to leave those ids out.
std::set<std::string> wordsOf(const char *longName) {
  std::set<std::string> words;
  std::istringstream in(lower(longName));
  for (std::string w; in >> w;) words.insert(w);
  return words;
}

// --- a registry built from test-only tables, in a process of its own ---

const QdbEntityKindRow testEntities[] = {
    {11, "Test Function", "Function", 3, QDB_KIND_GLOBAL, nullptr},
    {12, "Test Function Static", "Static Function", 3, 0, nullptr},
    {13, "Test Unresolved Function", "Unresolved Function", 3, QDB_KIND_GLOBAL | QDB_KIND_UNRESOLVED, nullptr},
};
// Each row fills two records, the forward kind and its inverse, with their own names and flags.
// The first row gives 21 the flags 0x2 and 22 the flags 0x4.
const QdbReferenceKindRow testReferences[] = {
    {21, "Test Call", "Call", 0x2, 22, "Test Callby", "Call", 0x4},
    {23, "Test Use", "Use", 0x80000000u, 24, "Test Useby", "Use", 0},
};
// A second language whose ids lie below the first's but whose blocks come later.
const QdbEntityKindRow otherEntities[] = {{2, "Other Function", "Function", 0, QDB_KIND_FILE, nullptr}};
// Shares the words "Call" and "Callby" with the first language, so one filter has to gather kinds
// from two blocks.
const QdbReferenceKindRow otherReferences[] = {{6, "Other Call", "Call", 0, 7, "Other Callby", "Call", 0}};

// The blocks 10 to 14 and 20 to 25 are one slot wider than the rows at each end. The counts passed
// are rows, not kinds: 3 entity rows fill 11 to 13, while 2 reference rows fill the four ids 21 to
// 24.
void buildTest() { qdb_kInitTables(10, 14, testEntities, 3, 20, 25, testReferences, 2); }
void buildOther() { qdb_kInitTables(1, 3, otherEntities, 1, 5, 8, otherReferences, 1); }
// A builder that asks for a filter while the tables are still being filled.
void buildOtherAndParse() {
  // The tables come first so that the parse runs inside a builder, which is what the registry
  // counts. The result does not matter and is released at once.
  buildOther();
  qdbKindListFree(qdbKindParse("function"));
}

// Runs body in a fresh process (the registry is built once per process) and
// passes when every expectation there held; the child's failures become its
// standard error, which the parent shows.
void inFreshProcess(void (*body)()) {
  // In this style the child starts the test program again and runs just this test, so it does not
  // inherit a registry that the parent has already built. A plain fork would copy the parent's
  // memory, built registry included.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The fake reporter collects failures instead of letting them go to the child's own test run,
  // and its inner scope ends before they are read. A failed ASSERT only returns from body, so the
  // loop still prints what was collected and the exit code becomes 1. The empty pattern accepts
  // whatever is on standard error.
  EXPECT_EXIT(
      {
        ::testing::TestPartResultArray failures;
        {
          ::testing::ScopedFakeTestPartResultReporter reporter(&failures);
          body();
        }
        for (int i = 0; i < failures.size(); i++) {
          const ::testing::TestPartResult &f = failures.GetTestPartResult(i);
          std::fprintf(stderr, "%s:%d: %s\n", f.file_name(), f.line_number(), f.summary());
        }
        std::exit(failures.size() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(KindRegistryTestTables, BuildFillsBlocksInCreationOrder) {
  inFreshProcess([] {
    // The two numbers are the entity and reference kinds the builder must fill: 3 and 4 for the
    // first, 1 and 2 for the second. Together they give the totals 4 and 6 checked below.
    static const QdbKindBuilder builders[] = {{buildTest, 3, 4}, {buildOther, 1, 2}};
    qdb_kInitSetBuilders(builders, 2, nullptr);
    EXPECT_EQ(qdb_kFind(11), nullptr);  // nothing before the build
    EXPECT_EQ(qdbKindNameLong(11), nullptr);
    qdb_kInit();
    EXPECT_EQ(qdb_kEntityCount(), 4);
    EXPECT_EQ(qdb_kReferenceCount(), 6);

    // Registry order: blocks as created, ascending ids within a block.
    EXPECT_EQ(parsed(""), (Ids{11, 12, 13, 21, 22, 23, 24, 2, 6, 7}));
    EXPECT_EQ(parsed("function"), (Ids{11, 12, 13, 2}));
    EXPECT_EQ(parsed("call, callby"), (Ids{21, 22, 6, 7}));
    // An alternative may consist of negated words alone; it then selects each kind that lacks
    // them, here the whole second language.
    EXPECT_EQ(parsed("~test"), (Ids{2, 6, 7}));
    // 12 drops out through "static" and 13 through "unresolved", which leaves 11.
    EXPECT_EQ(parsed("test function ~static ~unresolved"), (Ids{11}));

    // The list functions hand over an allocated array and return its length; the caller releases
    // it with memFree.
    int32_t *ids = nullptr;
    ASSERT_EQ(qdb_kListEntity(&ids), 4);
    EXPECT_EQ(Ids(ids, ids + 4), (Ids{11, 12, 13, 2}));
    memFree(ids, "qdbListKindFree");
    ASSERT_EQ(qdb_kListReference(&ids), 6);
    EXPECT_EQ(Ids(ids, ids + 6), (Ids{21, 22, 23, 24, 6, 7}));
    memFree(ids, "qdbListKindFree");

    // Both records of a pair name each other; relation flags are unsigned.
    EXPECT_EQ(qdbKindInverse(23), 24);
    EXPECT_EQ(qdbKindInverse(24), 23);
    EXPECT_EQ(qdb_kRefFlags(23), 0x80000000u);
    EXPECT_EQ(qdb_kRefFlags(22), 0x4u);
    EXPECT_TRUE(qdb_kIsReference(22));
    EXPECT_FALSE(qdb_kIsEntity(22));
    EXPECT_EQ(qdbKindCategory(22), 0);
    EXPECT_EQ(qdbKindCategory(13), 3);
    // These predicates return the flag bit itself rather than 1, so they are compared with the
    // constant.
    EXPECT_EQ(qdbKindIsUnresolved(13), QDB_KIND_UNRESOLVED);
    EXPECT_EQ(qdbKindIsFile(2), QDB_KIND_FILE);
    EXPECT_EQ(qdb_kIsGlobal(12), 0u);
    EXPECT_EQ(qdb_kRecordIsGlobal(qdb_kFind(11)), QDB_KIND_GLOBAL);
    EXPECT_EQ(qdb_kRecordIsGlobal(nullptr), 0u);

    // Empty first and last slots, and a slot inside the block that no row fills.
    for (int32_t id : {10, 14, 20, 25, 3}) {
      // A covered but unfilled slot gives a zeroed record, whereas an id outside the blocks gives
      // null. Code that walks ids must therefore test the record's id as well as the pointer.
      const QdbKind *k = qdb_kFind(id);
      ASSERT_NE(k, nullptr) << id;
      EXPECT_EQ(k->id, 0) << id;
      EXPECT_EQ(k->type, 0) << id;
      EXPECT_EQ(k->longName, nullptr) << id;
      EXPECT_EQ(qdbKindName(id), nullptr) << id;
    }
    // 9 and 26 lie just outside the blocks 10 to 14 and 20 to 25.
    EXPECT_EQ(qdb_kFind(9), nullptr);
    EXPECT_EQ(qdb_kFind(26), nullptr);
    EXPECT_EQ(qdb_kParsesDuringBuild(), 0);
  });
}

TEST(KindRegistryTestTables, ReferenceWhoseInverseNoBlockCoversFillsOneRecord) {
  inFreshProcess([] {
    static const QdbKindBuilder builders[] = {{[] {
                                                 QdbKindBlock *b = qdb_kInitBlock(QDB_BLOCK_REFERENCE, 30, 33);
                                                 // 99 lies in no block, so only the forward record is
                                                 // stored. It keeps 99 as its inverse although no
                                                 // record answers there.
                                                 qdb_kInitReference(b, 31, "Lone Set", "Set", 1, 99, "Lone Setby",
                                                                    "Set", 2);
                                                 // The forward id 77 is outside the block, so the
                                                 // whole row is dropped and its inverse does not
                                                 // reach slot 32 either, though that slot is free.
                                                 // With the entity row for 78 dropped too, the
                                                 // builder's expected counts are 0 entities and 1
                                                 // reference.
                                                 qdb_kInitReference(b, 77, "Lost", "Lost", 0, 32, "Lost", "Lost", 0);
                                                 qdb_kInitEntity(b, 78, 0, "Lost", "Lost", 0, nullptr);
                                               },
                                               0, 1}};
    qdb_kInitSetBuilders(builders, 1, nullptr);
    qdb_kInit();
    EXPECT_EQ(qdbKindInverse(31), 99);
    EXPECT_EQ(qdb_kFind(32)->id, 0);
    EXPECT_EQ(parsed("lost"), Ids{});
    EXPECT_EQ(parsed("lone"), Ids{31});
  });
}

// Lookups by id remember the blocks they found last; where two blocks cover an id the first still wins,
// also right after a lookup that found the second.
TEST(KindRegistryTestTables, TheFirstBlockThatCoversAnIdWinsAfterAnyLookup) {
  inFreshProcess([] {
    static const QdbKindBuilder builders[] = {{[] {
                                                 QdbKindBlock *first = qdb_kInitBlock(QDB_BLOCK_ENTITY, 30, 33);
                                                 QdbKindBlock *second = qdb_kInitBlock(QDB_BLOCK_ENTITY, 32, 40);
                                                 qdb_kInitEntity(first, 32, 0, "First Kind", "First", 0, nullptr);
                                                 // Slot 32 of the second block is filled but lookups
                                                 // by id do not reach it, since the first block
                                                 // covers 32 too. It still counts as a filled kind,
                                                 // which is why the builder expects 3 entities.
                                                 qdb_kInitEntity(second, 32, 0, "Hidden Kind", "Hidden", 0, nullptr);
                                                 qdb_kInitEntity(second, 35, 0, "Second Kind", "Second", 0, nullptr);
                                               },
                                               3, 0}};
    qdb_kInitSetBuilders(builders, 1, nullptr);
    qdb_kInit();
    // Looking up 35 leaves the second block as the one found last, and 32 must still come from the
    // first. The second round repeats this after a lookup that found no block at all.
    for (int round = 0; round < 2; round++) {
      EXPECT_STREQ(qdbKindNameLong(35), "Second Kind");
      EXPECT_STREQ(qdbKindNameLong(32), "First Kind");
      EXPECT_STREQ(qdbKindNameLong(35), "Second Kind");
      EXPECT_EQ(qdb_kFind(41), nullptr);
    }
  });
}

TEST(KindRegistryTestTables, ParseDuringTheBuildIsCounted) {
  inFreshProcess([] {
    static const QdbKindBuilder builders[] = {{buildTest, 3, 4}, {buildOtherAndParse, 1, 2}};
    qdb_kInitSetBuilders(builders, 2, nullptr);
    qdb_kInit();
    EXPECT_EQ(qdb_kParsesDuringBuild(), 1);
  });
}

// A language that fills another number of kinds than expected stops the process.
TEST(KindRegistryTestTables, CountMismatchAborts) {
  // buildTest fills 3 entities and 4 references, so the first table expects one entity too many
  // and the next one reference too few. In the last, the first builder meets its numbers and the
  // second fills 2 references where 3 are expected.
  static const QdbKindBuilder tooFewEntities[] = {{buildTest, 4, 4}};
  static const QdbKindBuilder tooManyReferences[] = {{buildTest, 3, 3}};
  static const QdbKindBuilder secondLanguageWrong[] = {{buildTest, 3, 4}, {buildOther, 1, 3}};
  static const struct {
    const QdbKindBuilder *builders;
    int count;
  } cases[] = {{tooFewEntities, 1}, {tooManyReferences, 1}, {secondLanguageWrong, 2}};
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const auto &c : cases) {
    // The child must die from the abort signal, and the pattern demands that it writes nothing to
    // standard error.
    EXPECT_EXIT(
        {
          qdb_kInitSetBuilders(c.builders, c.count, nullptr);
          qdb_kInit();
        },
        ::testing::KilledBySignal(SIGABRT), "^$");
  }
}

// --- the full registry ---

class KindRegistry : public ::testing::Test {
 protected:
  // Runs once before the first test of this fixture. The child processes of the tests above run
  // only their own test, so this build does not get in their way.
  static void SetUpTestSuite() { qdb_kInit(); }
};

// The language blocks in creation order: {first, last} of entity and reference blocks.
const int32_t kBlocks[][2] = {{4096, 4195},     {8192, 8319},     {256, 434},       {512, 603},
                              {1024, 1051},     {2048, 2093},     {16384, 16485},   {32768, 32813},
                              {65536, 65599},   {131072, 131121}, {262144, 262410}, {524288, 524355}};

// Keeps the order of kBlocks, which is not ascending: 4097 to 4194 come first and 257 only after
// 8318. The bounds are skipped because they are empty slots.
Ids allKindsInRegistryOrder() {
  Ids ids;
  for (const auto &b : kBlocks)
    for (int32_t id = b[0] + 1; id < b[1]; id++) ids.push_back(id);
  return ids;
}

// What a plain filter must select, worked out word by word on the long names.
Ids expectedFor(const char *filter) {
  // Kinds form the outer loop and alternatives the inner one, so the result is in registry order,
  // and the break lists a kind once even when several alternatives match it. An empty alternative
  // would match everything here, unlike in the parser, so only filters without one may be passed.
  Ids ids;
  for (int32_t id : allKindsInRegistryOrder()) {
    const std::set<std::string> words = wordsOf(qdbKindNameLong(id));
    for (const std::string &alternative : split(filter, ',')) {
      std::istringstream in(lower(alternative));
      // For "c function ~static" and 263, whose name is "C Function", both plain words are in the
      // set and "static" is not, so the kind matches. One failing word settles the alternative.
      bool matches = true;
      for (std::string w; in >> w;)
        matches = matches && (w[0] == '~' ? !words.count(w.substr(1)) : words.count(w) > 0);
      if (matches) {
        ids.push_back(id);
        break;
      }
    }
  }
  return ids;
}

TEST_F(KindRegistry, CountsAndBlocks) {
  // The entity blocks hold 98, 177, 26, 100, 62 and 265 kinds between their bounds, 728 in all;
  // the reference blocks add up to 418 in the same way. A new kind changes these sums and usually
  // a bound in kBlocks.
  EXPECT_EQ(qdb_kEntityCount(), 728);
  EXPECT_EQ(qdb_kReferenceCount(), 418);
  EXPECT_EQ(qdb_kParsesDuringBuild(), 0);  // metric builders parse nothing while the tables fill

  // Every id strictly inside a block is filled; the bounds are empty slots.
  for (const auto &b : kBlocks) {
    for (int32_t id : {b[0], b[1]}) {
      const QdbKind *k = qdb_kFind(id);
      ASSERT_NE(k, nullptr) << id;
      EXPECT_EQ(k->id, 0) << id;
      EXPECT_EQ(k->type, 0) << id;
      EXPECT_EQ(k->longName, nullptr) << id;
      EXPECT_EQ(k->shortName, nullptr) << id;
      EXPECT_EQ(qdbKindNameLong(id), nullptr) << id;
      EXPECT_EQ(qdbKindLanguage(id), 0) << id;
    }
    for (int32_t id = b[0] + 1; id < b[1]; id++) ASSERT_EQ(qdb_kFind(id)->id, id);
  }
  EXPECT_EQ(qdb_kFind(0), nullptr);
  EXPECT_EQ(qdb_kFind(524356), nullptr);

  // Entity kinds point at the metric class of their language that the tables name.
  const struct {
    int32_t id;
    int language;
    const char *className;  // null: no class
  } classes[] = {{263, 2, "Functions"}, {260, 2, "Files"}, {261, 2, nullptr}, {4125, 1, "Subprograms"},
                 {519, 2, nullptr},     {256, 2, nullptr}};
  for (const auto &c : classes) {
    QdbMetricClass *metricClass = qdb_mClassLookup(1, "Files");  // must be overwritten
    qdb_kMetricClass(c.id, &metricClass);
    EXPECT_EQ(metricClass, c.className ? qdb_mClassLookup(c.language, c.className) : nullptr) << c.id;
    // Without this, a class name that the lookup does not know could give null on both sides and
    // pass.
    if (c.className) {
      EXPECT_NE(metricClass, nullptr) << c.id;
    }
  }
  EXPECT_EQ(qdbKindCategory(600000), 0);

  int32_t *ids = nullptr;
  ASSERT_EQ(qdb_kListEntity(&ids), 728);
  EXPECT_EQ(ids[0], 4097);
  // The list ends with the last filled slot of the last entity block, one below its bound 262410.
  EXPECT_EQ(ids[727], 262409);
  memFree(ids, "qdbListKindFree");
  ASSERT_EQ(qdb_kListReference(&ids), 418);
  EXPECT_EQ(ids[0], 8193);
  memFree(ids, "qdbListKindFree");
}

TEST_F(KindRegistry, Languages) {
  // The answers are single bits, one per language. The zeros cover block bounds such as 256 and
  // 434, ids outside the blocks such as 1000, and a negative id.
  const struct {
    int32_t id;
    int language;
  } cases[] = {{256, 0}, {257, 2},     {433, 2},    {434, 0},     {513, 2},     {4097, 1},      {8318, 1},
               {1025, 4}, {2092, 4},   {16484, 8},  {32769, 8},   {65598, 16},  {131120, 16},   {262145, 32},
               {524354, 32}, {524355, 0}, {0, 0},  {-1, 0},      {1000, 0}};
  for (const auto &c : cases) EXPECT_EQ(qdbKindLanguage(c.id), c.language) << c.id;
}

TEST_F(KindRegistry, Inverses) {
  // 8211 and 8260 are a pair although they are not neighbours, so an inverse has to be read from
  // the record and cannot be computed from the id. An entity kind, an empty slot and an uncovered
  // id answer 0.
  const int32_t cases[][2] = {{519, 520}, {520, 519},   {567, 568},       {541, 542},       {8211, 8260},
                              {8260, 8211}, {8313, 8314}, {131107, 131108}, {263, 0}, {256, 0}, {7, 0}};
  for (const auto &c : cases) EXPECT_EQ(qdbKindInverse(c[0]), c[1]) << c[0];
  EXPECT_STREQ(qdbKindName(131108), "Overlay");
  EXPECT_STREQ(qdbKindName(131107), "Overlay Implicit");
  EXPECT_STREQ(qdbKindNameLong(263), "C Function");
  EXPECT_EQ(qdb_kRefFlags(8316), 0x80000000u);
}

TEST_F(KindRegistry, FiltersSelectWholeWordsOfLongNames) {
  EXPECT_EQ(parsed("c function ~static ~member ~unresolved ~unknown"), (Ids{263, 264, 419, 420}));
  EXPECT_EQ(parsed("c member ~private ~protected ~public"), (Ids{331, 332, 333}));
  EXPECT_EQ(parsed("virtual call"), (Ids{521, 524291}));
  EXPECT_EQ(parsed("pascal constructor"), (Ids{262211, 262223}));
  // Of the 1146 kinds, 93 carry the word "unresolved".
  EXPECT_EQ(parsed("~unresolved").size(), 1053u);

  const Ids anyFunction = parsed("function ~asm");
  std::set<int> languages;
  for (int32_t id : anyFunction) languages.insert(qdbKindLanguage(id));
  EXPECT_EQ(languages, (std::set<int>{1, 2, 4, 16, 32}));
  // 419 is among the C functions selected above, but the word "asm" in its long name takes it out
  // here.
  EXPECT_EQ(std::count(anyFunction.begin(), anyFunction.end(), 419), 0);

  // The union keeps registry order and lists each kind once.
  Ids both = parsed("c function ~asm");
  for (int32_t id : parsed("c macro functional")) both.push_back(id);
  // Sorting by id gives registry order only while the ids lie in one block, and it removes no
  // duplicates. Both filters used here must therefore stay within one block and have no kind in
  // common.
  std::sort(both.begin(), both.end());
  EXPECT_EQ(parsed("c function ~asm, c macro functional"), both);
  EXPECT_EQ(parsed("c macro functional, c macro functional"), parsed("c macro functional"));

  for (const char *filter :
       {"c function ~static ~member ~unresolved ~unknown", "function ~asm", "c function ~asm, c macro functional",
        "~unresolved", "C FUNCTION", "cALL,CallBy", "pascal destructor virtual abstract", "java enum",
        "java type", "ada function ~formal", "fortran argument,fortran variable ~namelist ~block",
        "jovial parameter, jovial variable", "c\tfunction\t~static"}) {
    EXPECT_EQ(parsed(filter), expectedFor(filter)) << filter;
  }
  // Fixed sizes catch a change in the names themselves, which the parser and expectedFor would
  // both follow without disagreeing.
  EXPECT_EQ(parsed("pascal destructor virtual abstract").size(), 5u);
  EXPECT_EQ(parsed("java type").size(), 44u);
}

TEST_F(KindRegistry, FilterEdges) {
  const Ids all = allKindsInRegistryOrder();
  ASSERT_EQ(all.size(), 1146u);
  const Ids cFunction = parsed("c function");
  const Ids cFunctionOrMacro = parsed("c function,c macro");
  ASSERT_FALSE(cFunction.empty());

  // The expected member is a reference. The temporary in the last row stays alive as long as the
  // array because it is bound in a braced initialiser.
  const struct {
    const char *filter;
    const Ids &expected;
  } cases[] = {
      {"", all},                                // one empty word: every kind
      {"   ", all},
      {"\t \t", all},
      {"c function,", all},                     // the part after a trailing comma is empty
      {"c function, \t", all},
      {",", all},
      {",,", all},
      {" ,", all},                              // a plain empty word fails, the end holds every kind
      {"~", all},                               // a negated word that names no kind is ignored
      {"~nosuchword", all},
      {",c function", cFunction},               // an empty alternative before a comma adds nothing
      {"c function,,c macro", cFunctionOrMacro},
      {"c function,  ,c macro", cFunctionOrMacro},  // blanks before a comma: a plain empty word
      {"c function,nosuchword", cFunction},     // an unknown plain word empties its alternative
      {"c function ~nosuchword", cFunction},
      {"  c   function  ", cFunction},
      {"C Function", cFunction},
      {"c ~", parsed("c")},
  };
  for (const auto &c : cases) EXPECT_EQ(parsed(c.filter), c.expected) << '"' << c.filter << '"';

  for (const char *filter : {"nosuchword", "c nosuchword function", "c function nosuchword ~c", " ,nosuchword",
                             "c function ~c", "function~asm"}) {
    // A filter that selects nothing parses to null, not to an empty list. In "function~asm" the
    // tilde does not start a word, so the whole text is one unknown word.
    EXPECT_EQ(qdbKindParse(filter), nullptr) << filter;
    EXPECT_EQ(qdbKindCheck(263, filter), 0) << filter;
  }
  EXPECT_EQ(qdbKindParse(nullptr), nullptr);
  EXPECT_EQ(qdbKindCheck(263, nullptr), 0);
  EXPECT_EQ(qdbKindCheck(263, "c function"), 1);
  EXPECT_EQ(qdbKindCheck(270, "c function"), 0);  // "Functional" is another word
  EXPECT_EQ(qdbKindCheck(270, "c macro functional"), 1);
  EXPECT_EQ(qdbKindCheck(16392, "java enum"), 0);  // spelled "Enul"
}

TEST_F(KindRegistry, FiltersAreCachedByExactText) {
  // The exact counts below hold only while nothing else in the process keeps a reference to a list
  // of this text, so a test that uses the same filter must release it.
  QdbKindList *small = qdbKindParse("c macro inactive");
  QdbKindList *again = qdbKindParse("c macro inactive");
  QdbKindList *capitals = qdbKindParse("C MACRO INACTIVE");
  EXPECT_EQ(small, again);     // one cached list, shared
  EXPECT_NE(small, capitals);  // another text, another entry
  EXPECT_EQ(idsOf(small), idsOf(capitals));
  EXPECT_EQ(small->references, 3);  // the cache's and two callers'
  qdbKindListFree(again);
  EXPECT_EQ(small->references, 2);
  qdbKindListFree(small);
  qdbKindListFree(capitals);

  // A text that selects nothing is not remembered: each call parses it again.
  int32_t misses = qdb_kParseMisses();
  // qdbKindCheck parses its filter as well, so the two calls add two misses.
  EXPECT_EQ(qdbKindCheck(263, "no such kind"), 0);
  EXPECT_EQ(qdbKindParse("no such kind"), nullptr);
  EXPECT_EQ(qdb_kParseMisses(), misses + 2);
  misses = qdb_kParseMisses();
  // The answer is 0 because 263 is not in the list, yet the list itself has kinds, so no miss is
  // counted.
  EXPECT_EQ(qdbKindCheck(263, "c macro"), 0);
  EXPECT_EQ(qdbKindCheck(269, "c macro"), 1);
  EXPECT_EQ(qdb_kParseMisses(), misses);
}

TEST_F(KindRegistry, AppendingToAParsedListCopiesIt) {
  QdbKindList *cached = qdbKindParse("c code file");
  const Ids before = idsOf(cached);
  QdbKindList *mine = qdbKindParse("c code file");
  ASSERT_EQ(mine, cached);
  // Read after both parses, so it includes the reference that mine gives up when the append copies
  // the list.
  const int32_t shared = cached->references;
  // The list is passed by address because the append may have to replace it: a shared list is left
  // as it was and the caller gets a copy of its own.
  qdbKindList(263, &mine);
  ASSERT_NE(mine, cached);
  EXPECT_EQ(mine->references, 1);
  EXPECT_EQ(cached->references, shared - 1);
  Ids expected = before;
  expected.push_back(263);
  EXPECT_EQ(idsOf(mine), expected);
  EXPECT_EQ(idsOf(cached), before);
  EXPECT_EQ(parsed("c code file"), before);

  qdbKindList(263, &mine);  // a private list grows in place, repeats and all
  expected.push_back(263);
  EXPECT_EQ(idsOf(mine), expected);
  qdbKindListFree(mine);
  qdbKindListFree(cached);
}

TEST(KindList, Operations) {
  QdbKindList *a = nullptr;
  // Appending to a null list creates one, with a single reference that belongs to the caller.
  qdbKindList(5, &a);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->references, 1);
  EXPECT_EQ(idsOf(a), Ids{5});
  qdbKindList(7, &a);
  QdbKindList *b = nullptr;
  qdbKindList(9, &b);

  // A null list means no restriction and accepts any kind, the opposite of a filter that selects
  // nothing. Such a filter also parses to null, so testing a kind against its list answers 1 where
  // qdbKindCheck answers 0.
  EXPECT_EQ(qdbKindListMember(263, nullptr), 1);
  EXPECT_EQ(qdbKindListCheck(263, nullptr), 1);
  EXPECT_EQ(qdbKindListMember(7, a), 1);
  EXPECT_EQ(qdbKindListMember(9, a), 0);
  EXPECT_EQ(qdbKindListOverlap(nullptr, a), 1);
  EXPECT_EQ(qdbKindListOverlap(a, nullptr), 1);
  // The lists are {5, 7} and {9}; once 7 is added to the second they share a kind.
  EXPECT_EQ(qdbKindListOverlap(a, b), 0);
  qdbKindList(7, &b);
  EXPECT_EQ(qdbKindListOverlap(a, b), 1);

  EXPECT_EQ(qdbKindListCopy(nullptr), nullptr);
  // A copy is the same list with one more reference, so it takes two releases below to let go of
  // it.
  EXPECT_EQ(qdbKindListCopy(a), a);
  EXPECT_EQ(a->references, 2);
  qdbKindListFree(a);
  qdbKindListFree(a);
  qdbKindListFree(b);
  qdbKindListFree(nullptr);
}

TEST_F(KindRegistry, Dispatchers) {
  const struct {
    int32_t kind;
    int expected;
  } parameters[] = {
      {4125, 1},  {4143, 1},  {4140, 0},  {263, 1},     {270, 1},   {269, 0},      {419, 0},  {1033, 1},
      {1031, 1},  {1050, 0},  {16437, 1}, {16409, 1},   {16438, 0}, {65572, 1},    {65537, 0}, {262145, 1},
      {262369, 0}, {0, 0},    {256, 0},   {520, 0},
  };
  // 419 answers 0 although "function" is a word of its name, so the words of a name do not decide
  // this. The last three ids are one without a kind, an empty slot and a reference kind.
  for (const auto &c : parameters) EXPECT_EQ(qdb_kHasParameters(c.kind), c.expected) << c.kind;

  const struct {
    int32_t reference;
    int declarein, definein;
  } places[] = {{8231, 1, 0}, {8230, 1, 0}, {8224, 0, 1}, {8223, 0, 0}, {528, 1, 0},   {534, 0, 1},
                {2062, 0, 0}, {32782, 0, 0}, {524302, 0, 0}, {0, 0, 0}};
  for (const auto &c : places) {
    // The entity argument stays the same in each row, 4125 for declarations and 263 for
    // definitions; only the reference kind varies.
    EXPECT_EQ(qdb_kIsDeclarein(4125, c.reference), c.declarein) << c.reference;
    EXPECT_EQ(qdb_kIsDefinein(263, c.reference), c.definein) << c.reference;
  }

  const struct {
    int32_t reference;
    int withInactive, without;
  } lexemes[] = {
      {554, 1, 0},    {520, 1, 1},    {519, 0, 0},    {8200, 1, 1},    {8199, 0, 0},    {8211, 1, 1},
      {8260, 0, 0},   {8248, 1, 1},   {8252, 0, 0},   {8217, 0, 0},    {8280, 1, 1},    {8282, 0, 0},
      {2050, 1, 1},   {2049, 0, 0},   {32776, 1, 1},  {32770, 1, 1},   {32769, 0, 0},   {131106, 1, 1},
      {131108, 0, 0}, {131076, 1, 1}, {524290, 1, 1}, {524289, 0, 0},  {524302, 1, 1},  {0, 0, 0},
  };
  // 554 is the row where the two answers differ: it counts only when inactive code is included. Of
  // the pair 519 and 520 only the second is selected, so a pair does not answer as one.
  for (const auto &c : lexemes) {
    EXPECT_EQ(qdb_kIsLexemeRef(c.reference, 1), c.withInactive) << c.reference;
    EXPECT_EQ(qdb_kIsLexemeRef(c.reference, 0), c.without) << c.reference;
  }
}

TEST(KindParser, SplitsAlternativesAndWords) {
  // Each alternative as its words; "<null>" is the word without text of a blank end.
  auto shape = [](const char *filter) {
    std::vector<std::vector<std::string>> result;
    // The inner lists hold words whose text may be null. A blank end gives a null word, blanks
    // before a comma give an empty text, and nothing before a comma gives no word. FilterEdges
    // relies on the difference: the null word selects all kinds, the other two add none.
    LsList *alternatives = qdb_kParseOr(filter);
    for (LsElement *a = alternatives->first; a; a = a->next) {
      result.emplace_back();
      for (LsElement *w = static_cast<LsList *>(a->datum)->first; w; w = w->next)
        result.back().push_back(w->datum ? static_cast<const char *>(w->datum) : "<null>");
    }
    lsDestroy(alternatives);
    return result;
  };
  using Shape = std::vector<std::vector<std::string>>;
  EXPECT_EQ(shape(""), (Shape{{"<null>"}}));
  EXPECT_EQ(shape(" \t"), (Shape{{"<null>"}}));
  EXPECT_EQ(shape("c function ~asm, c macro"), (Shape{{"c", "function", "~asm"}, {"c", "macro"}}));
  EXPECT_EQ(shape(",a"), (Shape{{}, {"a"}}));
  EXPECT_EQ(shape("a,,b"), (Shape{{"a"}, {}, {"b"}}));
  EXPECT_EQ(shape("a, \t,b"), (Shape{{"a"}, {""}, {"b"}}));
  EXPECT_EQ(shape("a,"), (Shape{{"a"}, {"<null>"}}));
  EXPECT_EQ(shape("a\tb  c "), (Shape{{"a", "b", "c"}}));
  EXPECT_EQ(shape("x~y ~"), (Shape{{"x~y", "~"}}));
  // A null filter gives an empty list rather than null, since shape reads the list without a
  // check.
  EXPECT_EQ(shape(nullptr), Shape{});

  const char *text = "one two, three";
  // Takes the text by address and moves it to the comma that ends the alternative, without
  // consuming it, so the caller can tell a separator from the end of the text.
  LsList *words = qdb_kParseAnd(&text);
  EXPECT_EQ(lsCount(words), 2);
  EXPECT_STREQ(text, ", three");
  lsDestroy(words);
}

}  // namespace
