// The stamp of a run's drawing inputs: the same for the same database,
// settings and painting code; another for another painting code, a changed
// setting, or a file analysed again, even into the same entities.
#include "publish/site/image_stamp.h"

#include "project/c_settings.h"
#include "qdb/index/db.h"
#include "qdb/index/writer.h"
#include "tests/publish/sample_project.h"

namespace {

TEST_F(PublishTest, TheImageStampFollowsTheDrawingInputs) {
  SampleProject(*db).write();
  const std::string first = siteImageStamp("painter 1");
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(siteImageStamp("painter 1"), first);
  EXPECT_NE(siteImageStamp("painter 2"), first);

  cProjSetGraphicsPreferenceString("[Calls]Level=2 Levels;");
  const std::string preferred = siteImageStamp("painter 1");
  EXPECT_NE(preferred, first);

  // One more file record, then that record written again with the same entity.
  const std::string path = db->path("late.c");
  std::string before = preferred;
  for (int pass = 0; pass < 2; pass++) {
    ASSERT_EQ(qdbDbUpdateBegin(), 0);
    QdbWEntity *file = qdbWriteFileBegin(path.c_str(), nullptr, 260, 4);
    qdbWriteEntity("late", nullptr, nullptr, "int", 263, nullptr);
    (void)file;
    qdbWriteFileEnd();
    qdbDbUpdateEnd();
    std::string now = siteImageStamp("painter 1");
    EXPECT_NE(now, before) << pass;
    EXPECT_EQ(siteImageStamp("painter 1"), now);
    before = now;
  }
}

}  // namespace
