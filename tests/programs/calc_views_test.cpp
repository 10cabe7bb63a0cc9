// The sample project's graphs as the publisher makes them: samples/calc
// analysed by qorc, then every shipped C view that applies to each function
// and file drawn with the publisher's arguments, from "Level=all" down one
// level at a time while the image is too big.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/list.h"
#include "base/zothome.h"
#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qgraph/image_export.h"
#include "qgraph/view_registry.h"
#include "tests/base/test_support.h"
#include "tests/programs/qorc_program.h"

namespace {

namespace fs = std::filesystem;

// The publisher's loop: 0, or 5 at some levels and then 0 one level lower.
int drawAsThePublisher(const char *view, QdbEntity *entity, const std::string &path, std::string *trail) {
  int result = QGR_TOO_BIG;
  for (int level = 6; level >= 1 && result == QGR_TOO_BIG; level--) {
    const std::string options = level > 5 ? "Level=all" : "Level=" + std::to_string(level);
    result = qgr_FileDraw(view, entity, options.c_str(), path.c_str(), 8000, 6000, 0, 1);
    *trail += options + ":" + std::to_string(result) + " ";
  }
  return result;
}

TEST(CalcViews, EveryApplicableViewDrawsAtSomeLevel) {
  TempDir dir;
  for (const auto &entry : fs::directory_iterator(fs::path(QORVEX_TEST_FIXTURES) / "../../samples/calc"))
    fs::copy_file(entry.path(), dir.at(entry.path().filename().string()));
  ASSERT_EQ(qorc(dir.path(), {"calc", "-create", "-files", "@calc.lst"}).code, 0);

  qorvexStart(nullptr);
  zothomeSet(fs::path(QORVEX_BIN_DIR).parent_path().parent_path().c_str());  // the build tree's views and fonts
  ASSERT_EQ(qdbDbOpen(dir.at("calc.qdc").c_str()), 0);
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  LsList *views = viewlogList();
  int drawn = 0;
  for (int32_t i = 0; i < count; i++) {
    if (!qdbKindCheck(qdbEntityKind(all[i]), "c function, c file")) continue;
    for (LsElement *e = views->first; e; e = e->next) {
      auto *view = static_cast<Viewlog *>(e->datum);
      ViewConfig *config = viewlogConfigForEntity(view, all[i]);
      int starts = 0, hasContent = 0;
      viewConfigTestEntity(config, all[i], &starts, &hasContent);
      if (!config || !starts || !hasContent) continue;
      std::string trail;
      EXPECT_EQ(drawAsThePublisher(viewlogName(view), all[i], dir.at("graph.png"), &trail), QGR_OK)
          << viewlogName(view) << " of " << qdbEntityName(all[i]) << ": " << trail;
      drawn++;
    }
  }
  lsDestroy(views);
  qdbDbClose();
  EXPECT_GT(drawn, 0) << "no view of any function or file of the sample was drawn";
}

}  // namespace
