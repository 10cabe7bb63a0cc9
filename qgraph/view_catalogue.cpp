// Stand-in until the view catalogue: no view is defined, unless a test puts
// some in; each such view has one configuration.
#include "qgraph/view_catalogue.h"

#include <memory>
#include <string>
#include <vector>

#include "base/list.h"

struct ViewConfig {
  std::string name;
  int kind;
};

struct ViewLog {
  ViewConfig first;
};

namespace {
std::vector<std::unique_ptr<ViewLog>> views;
}

LsList *viewlogList() {
  LsList *list = lsNew();
  for (const auto &view : views) lsAdd(list, LS_LAST, view.get());
  return list;
}

ViewConfig *viewlogConfigForEntity(ViewLog *view, QdbEntity *) { return view ? &view->first : nullptr; }
int viewConfigKind(ViewConfig *config) { return config ? config->kind : 0; }
const char *viewConfigName(ViewConfig *config) { return config ? config->name.c_str() : nullptr; }

void viewlog_StandInSet(const ViewlogStandInView *list, int count) {
  views.clear();
  for (int i = 0; list && i < count; i++)
    views.push_back(std::make_unique<ViewLog>(ViewLog{ViewConfig{list[i].name ? list[i].name : "", list[i].kind}}));
}
