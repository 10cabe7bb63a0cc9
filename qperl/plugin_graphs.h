// What the two kinds of graph plug-in ("Graph::Device" and "Graph::Gv")
// share: finding a plug-in's package by name or path, asking it whether it
// applies to an entity or to the database, and the list of names the graph
// list is offered.
#pragma once

#include <string>
#include <vector>

#include "qdb/index/entity.h"

class PluginGraphKind {
 public:
  // dbArgument: test_global is given a Qorvex::Db object (else no argument).
  PluginGraphKind(const char *kind, bool dbArgument) : kind(kind), dbArgument(dbArgument) {}

  // The package of the active plug-in of that name, else of the plug-in at that path; empty when none.
  std::string Find(const char *name) const;
  int Test(const char *name, QdbEntity *entity) const;  // 1 when the plug-in answers that it applies
  // The active plug-ins whose answer is a number other than -1, ascending without case, each name
  // once; valid until the next call.
  const char *const *List(QdbEntity *entity);

 private:
  // The plug-in's answer to test_entity (with an entity) or test_global: 1 and *value when one came back.
  int Ask(const std::string &package, QdbEntity *entity, long long *value) const;

  const char *kind;
  bool dbArgument;
  std::vector<std::string> names;
  std::vector<const char *> list;
};
