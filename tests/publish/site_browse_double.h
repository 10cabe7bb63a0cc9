// Hand-made information trees and entity filters for the site's pages: the
// test builds the fields with the browser's field operations and names the
// entity they belong to; filters are made with their entities already
// expanded, so the browser gives them back as they are.
//
//   InfoField *root = browseDouble().tree(entity); infoTokenAdd(root, 1, "f", entity);
//   browseDouble().filter("Functions", {f, g}); siteBrowseServicesSet(&kBrowseDouble);
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/mem.h"
#include "browse/filter.h"
#include "browse/info.h"
#include "publish/site/site_browse.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "tests/publish/site_fixture.h"

struct BrowseDouble {
  std::map<int, std::vector<InfoField *>> trees;  // entity id: root fields, null-terminated
  std::vector<BrowserFilter *> filters;           // null-terminated when handed out
  int views = 0, destroyed = 0;

  // A new root field of the entity's tree.
  InfoField *tree(QdbEntity *entity) {
    std::vector<InfoField *> &roots = trees[qdbEntityId(entity)];
    if (!roots.empty()) roots.pop_back();
    InfoField *field = infoFieldNew(nullptr, nullptr, nullptr);
    roots.push_back(field);
    roots.push_back(nullptr);
    return field;
  }

  // A filter holding these entities in this order, shown by their names.
  BrowserFilter *filter(const char *title, const std::vector<QdbEntity *> &entities, int layout = 0) {
    BrowserFilter *f = filterFilterAlloc();
    f->title = memString(title, "BrowserFilter");
    f->layout = layout;
    f->count = int(entities.size());
    f->entities = (QdbEntity **)memAllocZero(uint32_t((entities.size() + 1) * sizeof(QdbEntity *)), "filterExpand");
    f->names = (const char **)memAllocZero(uint32_t((entities.size() + 1) * sizeof(char *)), "filterExpand");
    for (size_t i = 0; i < entities.size(); i++) {
      f->entities[i] = entities[i];
      f->names[i] = qdbEntityName(entities[i]);
    }
    filters.push_back(f);
    return f;
  }

  void clear() {
    for (auto &[id, roots] : trees)
      for (InfoField *root : roots) infoFieldFree(root);
    trees.clear();
    for (BrowserFilter *f : filters) filterFilterFree(f);
    filters.clear();
    views = destroyed = 0;
  }
};

inline BrowseDouble &browseDouble() {
  static BrowseDouble d;
  return d;
}

inline const SiteBrowseServices kBrowseDouble = {
    [](QdbEntity *entity) -> InfoView * {
      auto found = browseDouble().trees.find(qdbEntityId(entity));
      if (found == browseDouble().trees.end()) return nullptr;
      browseDouble().views++;
      return reinterpret_cast<InfoView *>(&found->second);
    },
    [](InfoView *view, InfoField ***fields) { *fields = reinterpret_cast<std::vector<InfoField *> *>(view)->data(); },
    [](InfoView *) { browseDouble().destroyed++; },
    [](BrowserFilter ***filters, int *count) {
      static std::vector<BrowserFilter *> list;
      list = browseDouble().filters;
      list.push_back(nullptr);
      *filters = list.data();
      *count = int(list.size()) - 1;
    },
};

// A site test whose pages read the hand-made trees and filters.
class SiteBrowseTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    siteBrowseServicesSet(&kBrowseDouble);
  }
  void TearDown() override {
    browseDouble().clear();
    siteBrowseServicesSet(nullptr);
    SiteTest::TearDown();
  }
};
