// Checks shared by the tests of the six languages' kind tables: how a
// language's two blocks are laid out, how its reference kinds pair, rows of
// expected fields, and predicates over the blocks' ids. Each test file keeps
// its own language's data (rows, id sets, edge cases) and hands it to these.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"

// Ids first to last, both included.
struct KindRange {
  int32_t first, last;
  KindRange filled() const { return {first + 1, last - 1}; }  // the slots between the empty ends
};

// What every kind of a language shares, and where its kinds lie.
struct KindLanguage {
  const char *prefix;  // every long name starts with it
  int bit;             // qdbKindLanguage's answer for the language's kinds
  KindRange entities;
  size_t entityCount;  // entity kinds in the entity block
  KindRange references;
  size_t referenceCount;  // reference kinds in the reference block
  bool entityCategories;   // false: every entity kind has category 0
  bool relationFlags;      // false: every reference kind has relation flags 0
  bool neighbourInverses;  // the pairs are (odd id, the next id)
};

inline const QdbKind *record(int32_t id) {
  qdb_kInit();
  return qdb_kFind(id);
}

// Ids of the range for which the predicate holds.
template <typename Pred>
std::vector<int32_t> selected(KindRange range, Pred pred) {
  std::vector<int32_t> ids;
  for (int32_t id = range.first; id <= range.last; id++)
    if (pred(id)) ids.push_back(id);
  return ids;
}

// Filled entity slots whose kinds carry the metric class (null: no class).
inline std::vector<int32_t> ofClass(const KindLanguage &lang, QdbMetricClass *metricClass) {
  return selected(lang.entities.filled(), [metricClass](int32_t id) { return record(id)->metricClass == metricClass; });
}

// The ids of a filter's kinds, in the list's order.
inline std::vector<int32_t> parsed(const char *filter) {
  QdbKindList *list = qdbKindParse(filter);
  std::vector<int32_t> ids;
  if (list) ids.assign(list->ids, list->ids + list->count);
  qdbKindListFree(list);
  return ids;
}

// One block: its first and last slot are covered but empty; every id between
// holds a kind of the block's type and of the language, with the fields the
// other record type uses left 0.
inline void checkBlock(const KindLanguage &lang, KindRange range, int type, size_t count) {
  size_t ofType = 0;
  for (int32_t id = range.first; id <= range.last; id++) {
    const QdbKind *k = record(id);
    ASSERT_NE(k, nullptr) << id;
    ofType += k->type == type;
    if (id == range.first || id == range.last) {
      EXPECT_EQ(k->id, 0) << id;
      EXPECT_EQ(k->type, QDB_KIND_NONE) << id;
      EXPECT_EQ(k->longName, nullptr) << id;
      EXPECT_EQ(qdbKindLanguage(id), 0) << id;
      continue;
    }
    EXPECT_EQ(k->id, id);
    EXPECT_EQ(k->type, type) << id;
    EXPECT_EQ(qdbKindLanguage(id), lang.bit) << id;
    ASSERT_NE(k->longName, nullptr) << id;
    EXPECT_EQ(std::string(k->longName).rfind(lang.prefix, 0), 0u) << id << " " << k->longName;
    EXPECT_NE(k->shortName, nullptr) << id;
    if (type == QDB_KIND_ENTITY) {
      if (!lang.entityCategories) {
        EXPECT_EQ(k->category, 0) << id;
      }
      EXPECT_EQ(k->inverse, 0) << id;
      EXPECT_EQ(k->relationFlags, 0u) << id;
    } else {
      if (!lang.relationFlags) {
        EXPECT_EQ(k->relationFlags, 0u) << id;
      }
      EXPECT_EQ(k->category, 0) << id;
      EXPECT_EQ(k->flags, 0u) << id;
      EXPECT_EQ(k->metricClass, nullptr) << id;
    }
  }
  EXPECT_EQ(ofType, count) << lang.prefix;
}

inline void checkBlocks(const KindLanguage &lang) {
  checkBlock(lang, lang.entities, QDB_KIND_ENTITY, lang.entityCount);
  checkBlock(lang, lang.references, QDB_KIND_REFERENCE, lang.referenceCount);
}

// Every reference kind pairs with a distinct inverse inside the block that
// names it back; with neighbour inverses, odd ids are the forward kinds.
inline void checkInverses(const KindLanguage &lang) {
  const KindRange filled = lang.references.filled();
  for (int32_t id = filled.first; id <= filled.last; id++) {
    const int32_t inverse = record(id)->inverse;
    EXPECT_EQ(qdbKindInverse(id), inverse) << id;
    if (lang.neighbourInverses) {
      EXPECT_EQ(inverse, id % 2 ? id + 1 : id - 1) << id;
    }
    const bool inBlock = inverse >= filled.first && inverse <= filled.last;
    EXPECT_TRUE(inBlock && inverse != id) << id;
    if (inBlock) {
      EXPECT_EQ(record(inverse)->inverse, id) << id;
    }
  }
}

// The record and the name accessors agree on both names.
inline void checkNames(int32_t id, const QdbKind *k, const char *longName, const char *shortName) {
  EXPECT_STREQ(k->longName, longName) << id;
  EXPECT_STREQ(k->shortName, shortName) << id;
  EXPECT_STREQ(qdbKindNameLong(id), longName) << id;
  EXPECT_STREQ(qdbKindName(id), shortName) << id;
}

struct EntityRow {
  int32_t id;
  const char *longName, *shortName;
  uint32_t flags;
  QdbMetricClass *(*metricClass)();  // accessor of the class, or null
  int32_t category = 0;
};

inline void checkEntityRows(std::span<const EntityRow> rows) {
  for (const EntityRow &r : rows) {
    const QdbKind *k = record(r.id);
    ASSERT_NE(k, nullptr) << r.id;
    checkNames(r.id, k, r.longName, r.shortName);
    EXPECT_EQ(k->category, r.category) << r.id;
    EXPECT_EQ(qdbKindCategory(r.id), r.category) << r.id;
    EXPECT_EQ(k->flags, r.flags) << r.id;
    EXPECT_EQ(k->metricClass, r.metricClass ? r.metricClass() : nullptr) << r.id;
    EXPECT_EQ(k->inverse, 0) << r.id;
    EXPECT_EQ(k->relationFlags, 0u) << r.id;
  }
}

struct ReferenceRow {
  int32_t id;
  const char *longName, *shortName;
  uint32_t relationFlags = 0;
  int32_t inverse = 0;  // 0: left to checkInverses
};

inline void checkReferenceRows(std::span<const ReferenceRow> rows) {
  for (const ReferenceRow &r : rows) {
    const QdbKind *k = record(r.id);
    ASSERT_NE(k, nullptr) << r.id;
    checkNames(r.id, k, r.longName, r.shortName);
    EXPECT_EQ(k->relationFlags, r.relationFlags) << r.id;
    if (r.inverse == 0) continue;
    EXPECT_EQ(k->inverse, r.inverse) << r.id;
    EXPECT_EQ(qdbKindInverse(r.id), r.inverse) << r.id;
  }
}

// A kind predicate and its name for failure messages.
struct NamedPredicate {
  const char *name;
  int (*test)(int32_t);
};
#define KIND_PREDICATE(f) NamedPredicate{#f, f}

// Over both blocks each predicate answers 1 or 0, and entity predicates take
// no reference kind of the language, reference predicates no entity kind;
// every predicate answers 0 for each outside id (other languages' kinds, ids
// no kind has).
inline void checkPredicatesKeepToTheirBlock(const KindLanguage &lang, std::span<const NamedPredicate> entityTests,
                                            std::span<const NamedPredicate> referenceTests,
                                            std::initializer_list<int32_t> outside = {}) {
  auto check = [outside](KindRange own, KindRange other, std::span<const NamedPredicate> tests) {
    for (const NamedPredicate &p : tests) {
      for (int32_t id = own.first; id <= own.last; id++) {
        const int answer = p.test(id);
        EXPECT_TRUE(answer == 0 || answer == 1) << p.name << " " << id << " answers " << answer;
      }
      EXPECT_EQ(selected(other, p.test), std::vector<int32_t>{}) << p.name;
      for (int32_t id : outside) EXPECT_EQ(p.test(id), 0) << p.name << " " << id;
    }
  };
  check(lang.entities, lang.references, entityTests);
  check(lang.references, lang.entities, referenceTests);
}

// One id and what each predicate of a table answers for it, in the table's order.
template <size_t N>
struct PredicateCase {
  int32_t id;
  int want[N];
};

template <size_t N, size_t M>
void checkPredicateCases(const NamedPredicate (&tests)[N], const PredicateCase<N> (&cases)[M]) {
  for (const PredicateCase<N> &c : cases)
    for (size_t i = 0; i < N; i++) EXPECT_EQ(tests[i].test(c.id), c.want[i]) << tests[i].name << " " << c.id;
}

// The registry's lexeme dispatcher, with and without inactive code, selects
// exactly these reference kinds of the language.
inline void checkLexemeRefs(const KindLanguage &lang, const std::vector<int32_t> &want) {
  for (int inactive : {0, 1})
    EXPECT_EQ(selected(lang.references, [inactive](int32_t id) { return qdb_kIsLexemeRef(id, inactive); }), want)
        << inactive;
}

// The language names no declaration or definition place kind.
inline void checkNoPlaceKinds(const KindLanguage &lang, int32_t entity) {
  for (int32_t id = lang.references.first; id <= lang.references.last; id++) {
    EXPECT_EQ(qdb_kIsDeclarein(entity, id), 0) << id;
    EXPECT_EQ(qdb_kIsDefinein(entity, id), 0) << id;
  }
}
