// The C/C++ reports under test: a C++ database written through the writer, the
// analyser's host callback registered in report mode and recording every
// event, and the report options as a fresh process has them.
//
//   CReportTest: db.oneFile(...); select({"Data Dictionary"}); creportSetText(out("all.txt").c_str());
//   EXPECT_EQ(creportGenerate(), 0); readFile(out("all.txt"));
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "analyse_c/host_callback.h"
#include "base/list.h"
#include "publish/reports/c_reports.h"
#include "tests/analyse_c/host_log.h"
#include "tests/base/test_support.h"
#include "tests/qdb/db_fixture.h"

class CReportTest : public ::testing::Test {
 protected:
  DbFixture db{4};

  void SetUp() override {
    creport_Init();
    creportSelect(0, nullptr);
    creportSetCommentStyle(0);
    creportSetDate(0);
    creportSetEmptyInv(1);
    creportSetFullFilenames(0);
    creportSetHideUnresolved(0);
    creportSetHideInactive(1);
    creportSetInitIsUse(0);
    HostLog::clear();
    qorcSetMsgFunc(HostLog::callback, QORC_MODE_REPORTS);
  }
  void TearDown() override {
    qorcClearMsgFunc();
    HostLog::clear();
  }

  std::string out(const std::string &relative) const { return db.path("out/" + relative); }

  static void select(std::initializer_list<const char *> titles) {
    std::vector<const char *> list(titles);
    creportSelect(int(list.size()), list.data());
  }
  static void selectAll() {
    int count = 0;
    const char *const *titles = nullptr;
    creportGetNames(&count, &titles);
    creportSelect(count, titles);
  }

  // The events of a code, in order.
  static std::vector<HostEvent> events(int code) {
    std::vector<HostEvent> found;
    for (const HostEvent &e : HostLog::events)
      if (e.code == code) found.push_back(e);
    return found;
  }
};

// The names of a list's entities, in list order.
inline std::vector<std::string> entityNames(LsList *list, const char *(*name)(QdbEntity *)) {
  std::vector<std::string> names;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next)
    names.push_back(name(static_cast<QdbEntity *>(e->datum)));
  return names;
}
