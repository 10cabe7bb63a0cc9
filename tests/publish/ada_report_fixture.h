// The Ada reports under test: an Ada 95 database written through the writer
// with the entity and reference kinds the Ada analyser writes, the Ada
// message callback registered in the reports' phase and recording every
// message, and the report options as a fresh process has them.
//
//   AdaReportTest: beginFile("main.adb"); QdbWEntity *r = unit("R", "Ada Procedure", 1);
//   QdbWEntity *a = unit("A", "Ada Procedure", 5); ref(r, a, "Ada Call", 3); finish();
//   select({"Invocation Tree"}); reportSetText(out("all.txt").c_str()); reportGenerate();
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "ada/front/host_messages.h"
#include "base/list.h"
#include "publish/reports/ada_reports.h"
#include "tests/base/test_support.h"
#include "tests/qdb/db_fixture.h"

struct AdaMessage {
  int code;
  std::optional<std::string> file;
  int line;
  float fraction;
};

inline std::vector<AdaMessage> &adaMessages() {
  static std::vector<AdaMessage> messages;
  return messages;
}

inline void recordAdaMessage(int code, const char *file, int line, float fraction, const char *) {
  adaMessages().push_back({code, file ? std::optional<std::string>(file) : std::nullopt, line, fraction});
}

class AdaReportTest : public ::testing::Test {
 protected:
  DbFixture db{2};
  QdbWEntity *file = nullptr;

  void SetUp() override {
    report_Init();
    reportSelect(0, nullptr);
    reportSetCommentStyle(0);
    reportSetDate(0);
    reportSetEmptyInv(0);
    reportSetFullnames(0);
    reportSetFullFilenames(0);
    reportSetProfiles(1);
    reportSetRedundantWithsUnneeded(0);
    reportSetMaxInvSubtrees(1);
    reportSetMaxWithSubtrees(1);
    reportSetXrefDetailed(0);
    reportSetXrefDotRef(0);
    reportSetProgUnitIndex(0);
    adaMessages().clear();
    qorada_ClearStop();
    qorada_SetCallbacks(recordAdaMessage, QORADA_PHASE_REPORTS);
  }
  void TearDown() override {
    qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
    qorada_ClearStop();
    adaMessages().clear();
  }

  std::string out(const std::string &relative) const { return db.path("out/" + relative); }

  // Begins a file of the project (and the update, the first time); its file entity.
  QdbWEntity *beginFile(const std::string &name) {
    if (!qdbDbIsUpdating()) db.begin();
    file = db.file(name, "Ada File");
    return file;
  }
  void endFile() { db.endFile(); }
  void finish() {  // the last file and the update end: the entities are indexed
    if (qdb_wfileCurrent()) db.endFile();
    db.end();
  }

  // An entity of the current file declared at a line: in the container (a unit) by a reference of the
  // place kind, or at library level in the file.
  QdbWEntity *unit(const char *name, const char *kind, int line, QdbWEntity *container = nullptr,
                   const char *place = nullptr, const char *longName = nullptr, const char *type = nullptr) {
    QdbWEntity *e = db.entity(name, kind, container, longName, type);
    if (container)
      db.ref(e, container, place ? place : "Ada Declarein Spec", line);
    else
      db.ref(e, file, place ? place : "Ada Declarein Spec File", line);
    return e;
  }
  void ref(QdbWEntity *from, QdbWEntity *to, const char *kind, int line) { db.ref(from, to, kind, line); }

  static void select(std::initializer_list<const char *> titles) {
    std::vector<const char *> list(titles);
    reportSelect(int(list.size()), list.data());
  }

  static std::vector<AdaMessage> messages(int code) {
    std::vector<AdaMessage> found;
    for (const AdaMessage &m : adaMessages())
      if (m.code == code) found.push_back(m);
    return found;
  }

  // One report into one text file; the text after its first page header.
  std::string reportText(const char *title) {
    select({title});
    std::string path = out("all.txt");
    reportSetText(path.c_str());
    EXPECT_EQ(reportGenerate(), 0);
    std::string text = readFile(path);
    std::string rule = std::string(79, '=') + "\n";
    size_t at = text.find(rule);
    return at == std::string::npos ? text : text.substr(at + rule.size());
  }
};

// The names of a list's entities, in list order.
inline std::vector<std::string> adaNames(LsList *list, const char *(*name)(QdbEntity *)) {
  std::vector<std::string> names;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next)
    names.push_back(name(static_cast<QdbEntity *>(e->datum)));
  return names;
}
