// Information trees of C/C++ entities as the "-qdb ib -v" test command of qorc
// prints them: a line per field, two blanks per depth, the texts of linked
// tokens in brackets. Fixtures are C++ databases written through the writer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/str.h"
#include "browse/info.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/writer.h"
#include "qdb/kinds/metric.h"
#include "tests/qdb/db_fixture.h"

// The text of a field's line, linked tokens in brackets.
inline std::string cinfoLine(InfoField *field) {
  std::string text;
  const char *token = nullptr;
  QdbEntity *linked = nullptr;
  infoTokenNextLine(field);
  while (infoFieldTokens(field, &token, &linked))
    if (token) text += linked ? "[" + std::string(token) + "]" : std::string(token);
  return text;
}

inline void cinfoLines(InfoField **fields, int depth, bool full, std::vector<std::string> &lines) {
  for (int i = 0; fields && fields[i]; i++) {
    lines.push_back(std::string(size_t(depth) * 2, ' ') + cinfoLine(fields[i]));
    if (full || infoFieldTitle(fields[i])) {
      InfoField **children = nullptr;
      infoFieldChildren(fields[i], &children);
      cinfoLines(children, depth + 1, full, lines);
    }
  }
}

// The tree of an entity; without full, rows under a plain line stay unexpanded.
inline std::vector<std::string> cinfoTree(QdbEntity *entity, bool full = false) {
  std::vector<std::string> lines;
  InfoView *view = infoView(entity);
  if (!view) return lines;
  InfoField **fields = nullptr;
  infoViewFields(view, &fields);
  cinfoLines(fields, 0, full, lines);
  infoViewDestroy(view);
  return lines;
}

// The lines of the tree that follow the line equal to heading, one level deeper than it (its children);
// with after, the first such heading below the line equal to after.
inline std::vector<std::string> cinfoUnder(const std::vector<std::string> &tree, const std::string &heading,
                                           const std::string &after = "") {
  std::vector<std::string> rows;
  size_t start = 0;
  while (!after.empty() && start < tree.size() && tree[start] != after) start++;
  for (size_t i = start; i < tree.size(); i++) {
    if (tree[i] != heading) continue;
    size_t depth = tree[i].find_first_not_of(' ');
    std::string indent(depth + 2, ' ');
    for (size_t j = i + 1; j < tree.size() && tree[j].compare(0, indent.size(), indent) == 0; j++)
      if (tree[j].find_first_not_of(' ') == depth + 2) rows.push_back(tree[j].substr(depth + 2));
    break;
  }
  return rows;
}

// The first line that begins with the prefix, or "" when none does.
inline std::string cinfoLineStarting(const std::vector<std::string> &tree, const std::string &prefix) {
  for (const std::string &line : tree)
    if (line.compare(0, prefix.size(), prefix) == 0) return line;
  return "";
}

// The first entity, in id order, whose long name is that; null when none.
inline QdbEntity *cinfoEntity(const char *longName) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  for (int32_t i = 0; i < count; i++)
    if (strCmp(qdbEntityNameLong(all[i]), longName) == 0) return all[i];
  return nullptr;
}

// Sets an option of a definition for one scope and puts the old value back.
class CinfoOption {
 public:
  CinfoOption(const char *fullName, const char *option, const char *value) : fullName_(fullName), option_(option) {
    old_ = infoFieldOption(fullName, option);
    EXPECT_GE(old_, 0) << fullName << " " << option;
    if (value[0] >= '0' && value[0] <= '9')
      infoFieldOptionSet(fullName, option, value[0] - '0');
    else
      infoFieldOptionSetValue(fullName, option, value);
  }
  ~CinfoOption() { infoFieldOptionSet(fullName_, option_, old_); }
  CinfoOption(const CinfoOption &) = delete;
  CinfoOption &operator=(const CinfoOption &) = delete;

 private:
  const char *fullName_, *option_;
  int old_;
};

inline void cinfoMetric(QdbWEntity *entity, const char *name, int32_t value) {
  qdbWriteMetric(entity, qdbMetricLookup(name), value);
}
