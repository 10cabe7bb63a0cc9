// The recorder's name tables: every name entered is found with its ring, whether the table is still small
// enough to be scanned or has grown an index; a name never entered is not; the walk in name order sees
// every name once, sorted, whatever order they came in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"

namespace {

// Names that differ in their last byte, in length only, or not at all but for an embedded NUL, in no order.
std::vector<std::string> namesOf(size_t count) {
  std::vector<std::string> names;
  for (size_t n = 0; n < count; n++) names.push_back("n" + std::to_string((n * 7919) % 1000));
  names.push_back("");
  names.push_back("n1");
  names.push_back("n10");
  names.push_back(std::string("n1\0", 3));
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::reverse(names.begin(), names.end());
  return names;
}

TEST(DeclTable, EveryNameIsFoundSmallAndGrown) {
  for (size_t count : {0u, 3u, 5u, 6u, 7u, 30u, 500u}) {
    SCOPED_TRACE(count);
    std::vector<std::string> names = namesOf(count);
    std::vector<DeclEntity> entities(names.size());
    DeclTable table;
    EXPECT_TRUE(table.empty());
    for (size_t n = 0; n < names.size(); n++) {
      table[names[n]].push_back(&entities[n]);
      for (size_t k = 0; k <= n; k++) {
        const DeclTable::Ring *ring = table.find(names[k]);
        ASSERT_NE(ring, nullptr) << "name " << k << " of " << n + 1;
        ASSERT_EQ(*ring, DeclTable::Ring{&entities[k]});
      }
    }
    for (const char *absent : {"n", "n1000", "m1", "n1 "}) EXPECT_EQ(table.find(absent), nullptr) << absent;
    // A name found again gets its own ring, not a new one.
    table[names.front()].push_back(&entities.back());
    EXPECT_EQ(table.find(names.front())->size(), 2u);
    std::vector<std::string> walked;
    for (const DeclTable::Entry *entry : table.byName()) walked.push_back(entry->name);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(walked, sorted);
    EXPECT_EQ(table.entries().size(), names.size());
  }
}

// Lookups skip names no table ever held: every name a table took, by whatever way, stays noted.
TEST(DeclTable, EveryNameTakenIsNotedAsHeld) {
  std::vector<std::string> names = namesOf(200);
  {
    DeclTable table;
    for (const std::string &name : names) table[name];
  }
  for (const std::string &name : names) EXPECT_TRUE(DeclTable::mayHold(TextIndex::hash(name))) << name;
}

// A name looked up with [] and never given an entity is an entry with an empty ring, as a lookup sees it.
TEST(DeclTable, ANameMadeByIndexingHasAnEmptyRing) {
  DeclTable table;
  EXPECT_TRUE(table["x"].empty());
  EXPECT_FALSE(table.empty());
  ASSERT_NE(table.find("x"), nullptr);
  EXPECT_TRUE(table.find("x")->empty());
}

}  // namespace
