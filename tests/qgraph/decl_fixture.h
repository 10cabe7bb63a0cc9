// Declaration and text views over small C databases: entities of any kind
// in one file "decl.c" (whose own entity takes part under that name), the
// references between them in the order given, on lines 1, 2, 3 ..., and a
// view file "c.cfg" of the test's own (or the shipped ones). Absolute boxes
// of region nodes for comparisons.
//
//   DeclFixture t(declView("SUBVIEW OuterLeft { Relation: c callby; }"), {{"f"}, {"a"}}, {{"a", "f"}});
//   Diagram *d = t.diagram("f");
//   EXPECT_EQ(nodeBoxes(d, DECL_OUTER_LEFT), (Boxes{{10, 37, 46, 79}}));
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/list.h"
#include "qdb/index/entity_attributes.h"
#include "qgraph/decl_diagram.h"
#include "qgraph/diagram.h"
#include "qgraph/view_kinds.h"
#include "qgraph/view_reader.h"
#include "qgraph/view_registry.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/recording_host.h"
#include "tests/qgraph/view_files.h"

// A view file with one Decl view "Decl" at C functions and files: its own lines, then the sub-views.
inline std::string declView(const std::string &subviews, const std::string &properties = "") {
  return "Decl VIEW \"Decl\" { StartEntity: c function, c file; " + properties + "\n" + subviews + "\n}\n";
}

struct DeclEntity {
  const char *name;
  const char *kind = "c function";
};

struct DeclRef {
  const char *from, *to;
  const char *kind = "c call";
};

class DeclFixture {
 public:
  // views null: the shipped view files.
  DeclFixture(const char *views, const std::vector<DeclEntity> &entities, const std::vector<DeclRef> &refs) : db(3) {
    if (views) home.write("c.cfg", views);
    else home.writeShipped();
    db.begin();
    std::unordered_map<std::string, QdbWEntity *> made{{"decl.c", db.file("decl.c", "c code file")}};
    for (const DeclEntity &e : entities) made[e.name] = db.entity(e.name, e.kind);
    int line = 1;
    for (const DeclRef &r : refs) {
      EXPECT_TRUE(made.count(r.from) && made.count(r.to)) << r.from << " " << r.to;
      if (made.count(r.from) && made.count(r.to)) db.ref(made[r.from], made[r.to], r.kind, line++);
    }
    db.endFile();
    db.end();
    kindSignalDbOpen();
    EXPECT_EQ(home.reload(), 0) << configLoadError();
  }
  ~DeclFixture() { diagListClear(); }

  // The view's diagram at the entity on a new test host (or the one given), laid out unless layout is 0.
  Diagram *diagram(const char *entity, const char *viewName = "Decl", DiagHost *host = nullptr, int layout = 1) {
    QdbEntity *start = dbEntity(entity);
    EXPECT_NE(start, nullptr) << entity;
    ViewConfig *view = viewlogConfigForEntity(viewlogLookup(viewName), start);
    EXPECT_NE(view, nullptr) << viewName;
    return diagNew(view, start, nullptr, host ? host : new RecordingHost, layout);
  }

  ViewHome home;
  DbFixture db;
};

using Box = std::array<int, 4>;
using Boxes = std::vector<Box>;

inline DeclRegion &region(Diagram *d, int index) { return d->decl->regions[index]; }

// The absolute boxes of a region's nodes: outer regions' base points are absolute, inner ones
// lie from the central node's top-left corner.
inline Boxes nodeBoxes(Diagram *d, int index) {
  DeclRegion &r = region(d, index);
  int x = r.baseX, y = r.baseY;
  if (!r.outer && d->decl->central) {
    x += d->decl->central->x1;
    y += d->decl->central->y1;
  }
  Boxes boxes;
  for (LsElement *e = r.nodes ? r.nodes->first : nullptr; e; e = e->next) {
    auto *node = static_cast<DeclNode *>(e->datum);
    boxes.push_back({node->x1 + x, node->y1 + y, node->x2 + x, node->y2 + y});
  }
  return boxes;
}

inline std::vector<std::string> nodeNames(Diagram *d, int index) {
  std::vector<std::string> names;
  for (LsElement *e = region(d, index).nodes ? region(d, index).nodes->first : nullptr; e; e = e->next)
    names.push_back(qdbEntityName(static_cast<DeclNode *>(e->datum)->entity));
  return names;
}

inline DeclNode *firstNode(Diagram *d, int index) {
  LsList *nodes = region(d, index).nodes;
  return nodes && nodes->first ? static_cast<DeclNode *>(nodes->first->datum) : nullptr;
}

inline std::pair<int, int> sizeOf(Diagram *d) {
  std::pair<int, int> size{-1, -1};
  diagSize(d, &size.first, &size.second);
  return size;
}

inline Box centralBox(Diagram *d) {
  DeclNode *c = d->decl->central;
  return c ? Box{c->x1, c->y1, c->x2, c->y2} : Box{};
}

inline Box textBox(DeclNode *node) {
  return node ? Box{node->textLeft, node->textTop, node->textRight, node->textBottom} : Box{};
}

// P0..P3 as x0, y0, x1, y1, ... and the arrowhead as x, y, direction.
inline std::vector<int> connector(Diagram *d, int index) {
  DeclRegion &r = region(d, index);
  std::vector<int> points;
  for (int i = 0; i < 4; i++) points.insert(points.end(), {r.connectorX[i], r.connectorY[i]});
  points.insert(points.end(), {r.headX, r.headY, r.headDirection});
  return points;
}
