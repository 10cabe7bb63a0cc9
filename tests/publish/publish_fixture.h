// A publishing run under test: a real database written through the database
// fixture, an output root in its temporary folder, the fixture install home
// (conf/fv/treeview), a host that records every message it receives, and
// analyser doubles that send scripted messages and return scripted statuses.
//
//   PublishTest: open(2) for an Ada 95 database; rowsOn({0, 2}); script().messages = {{11, "a.c"}};
//   publish(); texts(2) gives the texts of level 1 and 2 in order.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/zothome.h"
#include "project/c_publisher_settings.h"
#include "project/c_report_settings.h"
#include "project/c_review_settings.h"
#include "project/c_settings.h"
#include "publish/dirs.h"
#include "publish/messages.h"
#include "publish/report_table.h"
#include "publish/run.h"
#include "publish/site/site_messages.h"
#include "tests/base/test_support.h"
#include "tests/qdb/db_fixture.h"

inline const std::string kPublishHome = std::string(QORVEX_TEST_FIXTURES) + "/home";

// One message as the host saw it.
struct Sent {
  int type = 0, level = 0, line = 0, percent = 0;
  std::optional<std::string> file, secondFile, text;
};

struct HostRecord {
  std::vector<Sent> messages;
  int lastPercent = 0;
  std::function<void(const Sent &)> hook;  // runs inside the callback (a host may cancel there)
};

inline HostRecord &host() {
  static HostRecord record;
  return record;
}

inline std::optional<std::string> copied(const char *text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

inline int recordingHost(FvMessage m) {
  Sent s{m.type, m.level, m.line, m.percent, copied(m.file), copied(m.secondFile), copied(m.text)};
  EXPECT_GE(m.percent, host().lastPercent) << "the percent went down at " << s.text.value_or("(progress)");
  EXPECT_LE(m.percent, 100);
  host().lastPercent = m.percent;
  host().messages.push_back(s);
  if (host().hook) host().hook(s);
  return 0;
}

// One scripted analyser message.
struct Scripted {
  int code;
  const char *file = nullptr;
  int line = 0;
  float fraction = 0.0f;
  const char *text = nullptr;
};

struct AnalyserScript {
  std::vector<Scripted> messages;  // sent by the analysis double
  int status = 0;
  std::vector<const char *> reportTexts;  // sent by the report double, each as the file argument
  int reportStatus = 0;
  int rebuildSeen = -1;
  int cancels = 0;  // qorcCancel or qorada_Abort
  int reports = 0;
  std::optional<std::string> htmlDirAtReport;
};

inline AnalyserScript &script() {
  static AnalyserScript s;
  return s;
}

template <typename Callback>
int sendScript(Callback callback, int rebuild) {
  script().rebuildSeen = rebuild;
  for (const Scripted &m : script().messages) callback(m.code, m.file, m.line, m.fraction, m.text);
  return script().status;
}

template <typename Callback>
int sendReports(Callback callback) {
  script().reports++;
  const char *dir = nullptr;
  if (cProjGetHtmlDir(&dir) == 0 && dir) script().htmlDirAtReport = dir;
  float fraction = 0;
  for (const char *text : script().reportTexts) callback(12, text, 0, fraction += 0.25f, nullptr);
  return script().reportStatus;
}

inline int cParseDouble(QorcMsgFunc callback, int rebuild, const char *) { return sendScript(callback, rebuild); }
inline int adaAnalyzeDouble(QoradaMsgFunc callback, int rebuild, int) { return sendScript(callback, rebuild); }
inline int cReportDouble(QorcMsgFunc callback) { return sendReports(callback); }
inline int adaReportDouble(QoradaMsgFunc callback) { return sendReports(callback); }
inline int cCancelDouble() { return ++script().cancels; }
inline void adaAbortDouble() { ++script().cancels; }

class PublishTest : public ::testing::Test {
 protected:
  std::unique_ptr<DbFixture> db;
  std::string out;

  void SetUp() override {
    zothomeSet(kPublishHome.c_str());
    unsetenv("ZOT_APIDOC");
    open(4);
  }
  void TearDown() override {
    unsetenv("ZOT_APIDOC");
    host().hook = nullptr;
    fv_RunReset();
    dirs_Reset();
    site_MessagesReset();
    fv_MessagesReset(nullptr);
    db.reset();
  }

  // A fresh database of a language code (2 Ada 95, 4 C++, 8 Java), or a multi-language one,
  // with the output root dir()/out, every row off and the doubles in place.
  void open(int languageCode, uint32_t multiLanguageMask = 0) {
    db.reset();
    db = std::make_unique<DbFixture>(languageCode, multiLanguageMask);
    out = db->path("out");
    host().messages.clear();
    host().lastPercent = 0;
    script() = AnalyserScript();
    fv_RunReset();
    static const FvAnalysers doubles = {cParseDouble,     cReportDouble,   cCancelDouble,
                                        adaAnalyzeDouble, adaReportDouble, adaAbortDouble};
    fv_AnalysersSet(&doubles);
    dirs_Reset();
    site_MessagesReset();
    cProjSetFvOutputDir(out.c_str());
    rowsOn({});
  }

  static void rowsOn(std::initializer_list<int> rows) {
    for (int row = 0; row < FV_ROWS; row++) {
      bool on = false;
      for (int r : rows) on = on || r == row;
      cProjSetFvReportEnabled(fvRowTitle(row), on ? 1 : 0);
    }
  }

  void publish(int rebuild = 0) {
    host().messages.clear();
    host().lastPercent = 0;
    fvPublish(recordingHost, rebuild);
  }

  // The texts of the messages up to a level, in order (progress-only messages left out).
  static std::vector<std::string> texts(int maxLevel = 4) {
    std::vector<std::string> found;
    for (const Sent &s : host().messages)
      if (s.text && s.level <= maxLevel) found.push_back(*s.text);
    return found;
  }

  // The messages sent between the update line and the clean-up line (the analyser's part).
  static std::vector<Sent> updateMessages() {
    std::vector<Sent> found;
    bool inside = false;
    for (const Sent &s : host().messages) {
      if (s.text && s.text->rfind("Updating database", 0) == 0) {
        inside = true;
        continue;
      }
      if (s.text && (*s.text == "Cleaning up output directory" || s.text->rfind("Generating", 0) == 0 ||
                     s.text->rfind("Creating directory", 0) == 0))
        inside = false;
      if (inside) found.push_back(s);
    }
    return found;
  }

  std::string logPage() const { return readFile(out + "/genlog.html"); }
};
