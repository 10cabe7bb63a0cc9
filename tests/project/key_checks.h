// Reading the C/C++ unit's accessors as texts, for tables of cases: a list
// joined by ",", a status and a value in one text, and rows of (what, read,
// expected) checked in turn.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "project/c_key_access.h"
#include "project/settings.h"
#include "tests/base/test_support.h"

// A list as one text: entries joined by ",", "null" for no list; checks the ending null.
inline std::string joined(const char *const *list, int count) {
  if (!list) return "null";
  std::string s;
  for (int i = 0; i < count; i++) s.append(i ? "," : "").append(list[i] ? list[i] : "(null)");
  EXPECT_EQ(list[count], nullptr) << "the list ends in a null";
  return s;
}

inline std::string withStatus(int status, const std::string &value) { return std::to_string(status) + " " + value; }

// A number getter of the status form: status and value in one number, 1001 is "unset, 1".
inline int flagS(int (*get)(int *)) {
  int value = -1;
  return get(&value) * 1000 + value;
}
inline std::string textS(int (*get)(const char **)) {
  const char *value = "unchanged";
  int status = get(&value);
  return withStatus(status, shown(value));
}
inline std::string listL(int (*get)(const char ***, int *)) {
  const char **list = nullptr;
  int count = -1;
  int status = get(&list, &count);
  return withStatus(status, joined(list, count));
}

struct Row {
  const char *what;
  std::function<std::string()> get;
  const char *expected;
};

inline void expectRows(const std::vector<Row> &rows) {
  for (const Row &r : rows) EXPECT_EQ(r.get(), r.expected) << r.what;
}

// Each (key, number) pair stands among a family's rows.
inline void expectKeyRows(const cProjKeyRow *rows, int count, const std::vector<cProjKeyRow> &some) {
  for (const cProjKeyRow &wanted : some) {
    bool found = false;
    for (int i = 0; i < count && !found; i++)
      found = rows[i].number == wanted.number && std::string(rows[i].key) == wanted.key;
    EXPECT_TRUE(found) << wanted.key << " " << wanted.number;
  }
}

// No project-level number from first to last is stored (no getter wrote its default).
inline void expectNoneStored(int first, int last) {
  for (int number = first; number <= last; number++) {
    const uint8_t *bytes = nullptr;
    int size = 0;
    EXPECT_EQ(qdb_pGetRaw(number, nullptr, &bytes, &size), 1) << number;
  }
}
