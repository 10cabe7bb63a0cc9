// The Visio view writer's drawing passes: the tree pass (nodes, then the
// relations as connectors ending at tails of their first node) and the
// declaration pass (the central node, each region's title and entries, and
// the links of the outer regions). Both count their work, bring the drawing
// program up, size the page, draw while it is frozen, save when asked and
// always tidy up; a stop asked by the progress callback ends a pass with 0.
// Every pass runs under the operation guard, which empties its maps before
// an error leaves.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/list.h"
#include "qgraph/decl_diagram.h"
#include "qgraph/qgv_writer.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/tree_layout.h"

namespace {

// Copies the data pointers in list order; a null list gives an empty vector. The cast is
// unchecked, so T must be the type the list really holds, and the list keeps its records.
template <class T>
std::vector<T *> items(LsList *list) {
  std::vector<T *> out;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) out.push_back(static_cast<T *>(e->datum));
  return out;
}

// An index outside the table falls back to the first colour, so the table must hold at least one.
// With 4 colours, index 3 gives the fourth, while -1 and 4 give the first.
const Qgv_Color &colourAt(const std::vector<Qgv_Color> &colours, int index) {
  return index >= 0 && index < int(colours.size()) ? colours[size_t(index)] : colours[0];
}

// The origin of a region's boxes: its base point, from the central box's top-left when not outer.
void regionOrigin(const DeclDiagram *decl, const DeclRegion &region, int *x, int *y) {
  *x = region.baseX + (region.outer ? 0 : decl->central->x1);
  *y = region.baseY + (region.outer ? 0 : decl->central->y1);
}

}  // namespace

// 0, or the nonzero result of starting; an application that still answers gets a new document.
int Qgv_Writer::BringUp() {
  if (session->IsStarted()) {
    // The session may still count as started after the application behind it has gone, so it is
    // asked before a document is added. One that no longer answers is started afresh.
    int alive = 0;
    if (const int result = session->IsAlive(&alive)) return result;
    return alive ? session->NewDocument() : session->Start();
  }
  return session->Start();
}

// The page reaches from the origin to the greatest coordinate of the drawn nodes, whichever corner
// of a box holds it. Boxes ending at (300, 80) and (120, 200) ask for 300 by 200. A tree without
// drawn nodes asks for 0 by 0, and the points of relations do not count.
void Qgv_Writer::SetTreePageSize(TreeDiagram *tree) {
  int x = 0, y = 0;
  for (TreeDiagNode *node : items<TreeDiagNode>(tree->nodes)) {
    if (!tree_nodeIsDrawn(node)) continue;
    x = std::max({x, node->x1, node->x2});
    y = std::max({y, node->y1, node->y2});
  }
  session->SetPageSize(x, y);
}

int Qgv_Writer::DrawTree(Diagram *diagram, const std::vector<Qgv_Color> &colours) {
  TreeDiagram *tree = diagram->tree;
  Qgv_Step where{"qgv_writer"};
  int result = 0;
  // Both where and result live outside the lambda: the guard reads the line last recorded in where
  // when it converts an error, and a failure code from BringUp survives the early return.
  qgvOperationGuard(
      where,
      [&] {
        const std::vector<TreeDiagNode *> treeNodes = items<TreeDiagNode>(tree->nodes);
        const std::vector<TreeDiagRelation *> relations = items<TreeDiagRelation>(tree->relations);
        // The total has to agree with the Tick calls below: one for each drawn node and drawn
        // relation, the latter made before a relation can be passed over for want of shapes or
        // points.
        int total = 0;
        for (TreeDiagNode *node : treeNodes) total += tree_nodeIsDrawn(node) != 0;
        for (TreeDiagRelation *relation : relations) total += tree_relationIsDrawn(relation) != 0;
        SetTotal(total);
        QGV_STEP(where);
        if ((result = BringUp()) != 0) return;
        QGV_STEP(where);
        session->Minimize();
        // Setup has to come before the sizing, because it sets the scale that SetPageSize divides
        // by and puts the page height back to its default.
        session->Setup();
        SetTreePageSize(tree);
        session->Freeze();
        bool stopped = false;
        for (TreeDiagNode *node : treeNodes) {
          if (!tree_nodeIsDrawn(node)) continue;
          std::string text = node->label ? node->label : "";
          if (tree->subview)
            for (TreeDiagSub *sub : items<TreeDiagSub>(node->subs)) text.append("\r").append(sub->text ? sub->text : "");
          // A stop leaves the loop before this node is drawn. The relations are then replaced by
          // an empty list and grouping and saving are skipped, but the tidying at the end still
          // runs and result stays 0.
          if ((stopped = Tick() != 0)) break;
          Qgv_PageShape *shape = nullptr;
          QGV_STEP(where);
          DrawNode(diagram, node->shape, node->size, node->slash, node->style, node->x1, node->y1, node->x2, node->y2,
                   text.c_str(), 2, 2, colourAt(colours, node->outlineColour), colourAt(colours, node->background),
                   colourAt(colours, node->textColour), 0, &shape);
          nodes.Set(node, shape);
        }
        for (TreeDiagRelation *relation : stopped ? std::vector<TreeDiagRelation *>() : relations) {
          if (!tree_relationIsDrawn(relation)) continue;
          if ((stopped = Tick() != 0)) break;
          Qgv_PageShape *second = nullptr, *first = nullptr;
          // Find also answers 0 for a record whose stored shape is null, so both the code and the
          // pointer are tested. A relation with an undrawn end is passed over.
          if (nodes.Find(relation->to, &second) || nodes.Find(relation->from, &first) || !second || !first) continue;
          int *x = nullptr, *y = nullptr;
          const int points = tree_relationPoints(tree, relation, &x, &y, 0);
          if (points < 1) continue;
          const double x1 = x[0], y1 = y[0], x2 = x[points - 1], y2 = y[points - 1];
          QGV_STEP(where);
          qgvStepGuard(
              [&] {
                // The shapes go in as to, then from, whichever way the points run; the session
                // swaps the points when that fits better. Mode 0 ends the line at a tail on the
                // relation's from node. Orientation 2 puts the arrowhead on the line when the
                // points were swapped and on the tail otherwise.
                session->DrawConnector(second, first, x1, y1, x2, y2, colourAt(colours, relation->colour), 0, 1, 2,
                                       nullptr);
              },
              nodes);
        }
        if (!stopped) {
          QGV_STEP(where);
          session->Thaw();
          for (const auto &[key, shape] : nodes) {
            // A node with tails was already grouped with its inner outline and slash when a tail
            // was made, and a node with neither has nothing to group.
            if (!shape || shape->HasTails() || !(shape->HasInner() || shape->HasSlash())) continue;
            QGV_STEP(where);
            qgvStepGuard([&] { session->GroupNode(shape); }, nodes);
          }
          QGV_STEP(where);
          if (save) session->SaveAs(path.c_str());
        }
        QGV_STEP(where);
        Done();
        // Repeated because a stopped pass has not reached the Thaw above.
        session->Thaw();
        session->Restore();
        nodes.Clear();
      },
      nodes);
  return result;
}

// Mirrors the Tick calls of DrawDecl and must change with them. An outer region with a title, 3
// entries and arrows 2 adds 1 + 3 + 3 = 7, because each entry gets its own connector; with the
// central node that makes 8. With arrows 0 or 1 the same region adds 1 + 3 + 1 = 5.
int Qgv_Writer::CountDeclUnits(DeclDiagram *decl) {
  int units = 1;
  for (const DeclRegion &region : decl->regions) {
    if (!region.present) continue;
    const int entries = int(items<DeclNode>(region.nodes).size());
    units += (region.title ? 1 : 0) + entries;
    if (region.outer && (region.arrows == 0 || region.arrows == 1)) units += 1;
    if (region.outer && region.arrows == 2) units += entries;
  }
  return units;
}

void Qgv_Writer::SetDeclPageSize(DeclDiagram *decl) {
  Qgv_Step where{"qgv_writer"};
  // Runs inside the guard of DrawDecl: an error leaves here as fatal, and the outer guard passes
  // it on unchanged after emptying the maps.
  qgvOperationGuard(where, [&] {
    const DeclNode *central = decl->central;
    int right = central->x2, bottom = central->y2;
    for (const DeclRegion &region : decl->regions) {
      if (!region.present) continue;
      int x, y;
      regionOrigin(decl, region, &x, &y);
      if (region.title) right = std::max(right, x + region.titleRight), bottom = std::max(bottom, y + region.titleBottom);
      for (DeclNode *entry : items<DeclNode>(region.nodes))
        right = std::max(right, x + entry->x2), bottom = std::max(bottom, y + entry->y2);
    }
    QGV_STEP(where);
    session->SetPageSize(right, bottom);
  });
}

int Qgv_Writer::DrawDecl(Diagram *diagram) {
  DeclDiagram *decl = diagram->decl;
  Qgv_Step where{"qgv_writer"};
  int result = 0;
  // Kept outside the guarded operation and in no map, so that it is deleted on return and also
  // when the guard throws.
  std::unique_ptr<Qgv_PageShape> central;
  std::vector<std::unique_ptr<Qgv_PageShape>> links;  // every link's page shape goes at the end
  qgvOperationGuard(
      where,
      [&] {
        SetTotal(CountDeclUnits(decl));
        QGV_STEP(where);
        if ((result = BringUp()) != 0) return;
        QGV_STEP(where);
        session->Setup();
        SetDeclPageSize(decl);
        session->Freeze();
        auto draw = [&]() -> bool {  // false when stopped
          if (Tick()) return false;
          const DeclNode *c = decl->central;
          Qgv_PageShape *shape = nullptr;
          QGV_STEP(where);
          DrawNode(diagram, 7, 1, 0, 3, c->x1, c->y1, c->x2, c->y2, c->text, 3, 5, darkBlue, white, darkRed, 1, &shape);
          central.reset(shape);
          for (DeclRegion &region : decl->regions) {
            if (!region.present) continue;
            int x, y;
            regionOrigin(decl, region, &x, &y);
            if (region.title) {
              if (Tick()) return false;
              Qgv_PageShape *title = nullptr;
              QGV_STEP(where);
              qgvStepGuard([&] {
                MakeRectangle(x + region.titleLeft, y + region.titleTop, x + region.titleRight, y + region.titleBottom,
                              black, white, QGV_NO_PATTERN, &title);
              }, nodes, &regions);
              // Entered before the text is formatted, so that a failure in FormatText still finds
              // the title in the map that the guard empties.
              regions.Set(&region, title);
              QGV_STEP(where);
              qgvStepGuard([&] { session->FormatText(title, region.title, 3, 2, black, font); }, nodes, &regions);
            }
            const std::vector<DeclNode *> entries = items<DeclNode>(region.nodes);
            for (DeclNode *entry : entries) {
              if (Tick()) return false;
              Qgv_PageShape *shape = nullptr;
              QGV_STEP(where);
              DrawNode(diagram, entry->shape, entry->size, entry->slash, entry->style, x + entry->x1, y + entry->y1,
                       x + entry->x2, y + entry->y2, entry->text, 2, 2, darkBlue, white, black, 1, &shape);
              nodes.Set(entry, shape);
            }
            if (!region.outer || region.arrows < 0 || region.arrows > 2) continue;
            const int *cx = region.connectorX, *cy = region.connectorY;
            int attach = cy[2];
            // With arrows 2 the link is stretched from cy[1] to the middle of the farthest entry
            // on its side. For cy[1] = 100 and entries 20 high with tops at 120 and 160, attach
            // goes 100, 130, 170; with tops at 60 and 40 it goes 100, 70, 50.
            if (region.arrows == 2) {
              attach = cy[1];
              for (DeclNode *entry : entries) {
                // Only outer regions get this far, so baseY alone is the origin, as in
                // regionOrigin.
                const int top = entry->y1 + region.baseY;
                if ((cy[1] < top && attach < top) || (top < cy[1] && top < attach))
                  attach = top + (entry->y2 - entry->y1) / 2;
              }
            }
            Qgv_PageShape *link = nullptr;
            QGV_STEP(where);
            // An arrow of 1 puts the arrowhead on the line at the central node. The connectors
            // below take region.arrow as their orientation; their points start at the link but
            // their shapes at the title or entry, so OrientEnds swaps them and they get an
            // arrowhead only for 2.
            session->DrawRegionLink(central.get(), cx[0], cy[0], cx[1], cy[1], cx[2], attach, darkRed,
                                    region.arrow == 1, &link);
            links.emplace_back(link);
            if (region.arrows != 2) {
              if (Tick()) return false;
              Qgv_PageShape *title = nullptr;
              // This connector needs the title's shape. Without one the pass ends with 9 and does
              // not save, but still tidies up.
              if (regions.Find(&region, &title) || !title) {
                result = 9;
                return false;
              }
              QGV_STEP(where);
              session->DrawConnector(title, link, cx[2], cy[2], cx[3], cy[3], darkRed, 1, 1, region.arrow, nullptr);
              continue;
            }
            for (DeclNode *entry : entries) {
              if (Tick()) return false;
              Qgv_PageShape *shape = nullptr;
              if (nodes.Find(entry, &shape) || !shape) continue;
              const int middle = entry->y1 + region.baseY + (entry->y2 - entry->y1) / 2;
              QGV_STEP(where);
              session->DrawConnector(shape, link, cx[2], middle, cx[3], middle, darkRed, 1, 1, region.arrow, nullptr);
            }
          }
          return true;
        };
        if (draw()) {
          QGV_STEP(where);
          session->Thaw();
          if (save) session->SaveAs(path.c_str());
        }
        QGV_STEP(where);
        Done();
        session->Thaw();
        nodes.Clear();
        regions.Clear();
      },
      nodes, &regions);
  return result;
}
