// The navigational site's writers under test: a publishing fixture with the
// site row on and the run's folders made, a site callback that records every
// text and can answer stop, and the site's state released after each test.
//
//   SiteTest: SampleProject(*db).write(); prepare(); putSourceFile(dbEntity("a.c"));
//   readFile(nav + "/html0/s3.html"); siteTexts() holds "Processing ..." lines.
#pragma once

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "base/file.h"
#include "publish/html.h"
#include "publish/site/entity_name.h"
#include "publish/site/graphics.h"
#include "publish/site/project_tree.h"
#include "publish/site/site_data.h"
#include "publish/site/site_entities.h"
#include "publish/site/site_layout.h"
#include "publish/site/source_page.h"
#include "qdb/index/entity_attributes.h"
#include "publish/text_format.h"
#include "qdb/index/lookup.h"
#include "tests/publish/publish_fixture.h"

struct SiteCallbackRecord {
  std::vector<std::optional<std::string>> texts;  // null: a bare progress report
  int stopAfter = -1;                              // answers stop from this call on (counted from 0)
};

inline SiteCallbackRecord &siteRecord() {
  static SiteCallbackRecord record;
  return record;
}

inline int recordingSiteCallback(const char *text, float) {
  SiteCallbackRecord &r = siteRecord();
  r.texts.push_back(copied(text));
  return r.stopAfter >= 0 && int(r.texts.size()) > r.stopAfter ? 1 : 0;
}

// Standard output of a block of code, as text.
template <typename Body>
std::string capturedStdout(Body body) {
  fflush(stdout);
  testing::internal::CaptureStdout();
  body();
  fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

class SiteTest : public PublishTest {
 protected:
  std::string nav;

  void SetUp() override {
    PublishTest::SetUp();
    siteRecord() = SiteCallbackRecord();
  }
  void TearDown() override {
    siteGraphServicesSet(nullptr);
    genGraphicsEnd();
    fileEntityTableFree();
    projDirNamesFree();
    siteEntityKindsFree();
    siteStandardLibraryFree();
    filNameStyleSet(FIL_STYLE_SLASH);
    PublishTest::TearDown();
  }

  // The run's folders with the site row on, the site's callback, and the site entity set.
  void prepare() {
    rowsOn({0});
    fv_MessagesReset(recordingHost);
    dirsInit();
    nav = dirsGetNav();
    site_MessagesReset();
    siteCallbackSet(recordingSiteCallback);
    QdbEntity **set = nullptr;
    siteEntityList(&set, nullptr);
    qdbListEntityFree(set);
    ASSERT_EQ(createHTMLSubDirs(nav.c_str(), 0), 0);
  }

  static std::vector<std::string> siteTexts() {
    std::vector<std::string> found;
    for (const auto &t : siteRecord().texts)
      if (t) found.push_back(*t);
    return found;
  }

};
