// The first database from sources: a small project (a main file including a
// header, object-like and function-like macros, an #if 0 block, an include
// that is not found) analysed through qorcParse and read back through the
// dump, the inactive lines and the stored macro expansions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyse_c/host_callback.h"
#include "programs/qorc_dump.h"
#include "project/c_settings.h"
#include "qdb/index/comment.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/entity_names.h"
#include "qdb/index/lookup.h"
#include "qdb/index/macro_expansion.h"
#include "tests/analyse_c/analysis_project.h"
#include "tests/base/child_output.h"
#include "tests/programs/recorder_db.h"

namespace {

namespace fs = std::filesystem;

// The fixture project copied into src below the database's folder, analysed with expansion texts saved.
int analyseFixture(AnalysisProject &run, const std::string &src, int storeExpansionRefs, int warnUndefined) {
  fs::create_directories(src);
  for (const char *name : {"main.c", "defs.h"})
    fs::copy_file(std::string(QORVEX_TEST_FIXTURES) + "/dump/project/" + name, src + "/" + name,
                  fs::copy_options::overwrite_existing);
  cProjSetSaveMacroExpansionText(1);
  cProjSetStoreMacroExpansionRefs(storeExpansionRefs);
  cProjSetStoreMacroFinalExpansionRefs(1);
  cProjSetStoreInactiveRefs(1);
  cProjSetWarnUndefinedMacro(warnUndefined);
  EXPECT_EQ(run.project({src + "/main.c", src + "/defs.h"}, {src}), 0);
  return run.analyse();
}

class ParsedProject : public ::testing::Test {
 protected:
  int hashOff = unhashedNames();
  AnalysisProject run;
  std::string src = run.dir() + "/src";

  int analyse(int storeExpansionRefs = 1, int warnUndefined = 0) {
    return analyseFixture(run, src, storeExpansionRefs, warnUndefined);
  }
  std::string dump() {
    std::string text = qorcDumpText();
    const std::string &dir = run.dir();
    for (size_t at = text.find(dir); at != std::string::npos; at = text.find(dir, at)) text.replace(at, dir.size(), "<dir>");
    return text;
  }
  QdbEntity *mainFile() { return qdbLookupFile((src + "/main.c").c_str()); }
};

TEST_F(ParsedProject, MatchesItsGoldenDump) {
  ASSERT_EQ(analyse(), 0);
  expectGolden(dump(), "parse_project.txt");
}

// Macro references, end to end: uses of macros read from the source, an argument that no expansion
// holds handed on by name, names in definitions, macros reached through another macro's value.
TEST_F(ParsedProject, MacroReferences) {
  ASSERT_EQ(analyse(), 0);
  std::string text = dump();
  for (const char *line : {"ref: [21,6]  C Use  SQ (", "ref: [22,2]  C Use  IGNORE (", "ref: [22,2]  C Use  a (",
                           "ref: [6,0]  C Use Macrodefine  B (", "ref: [6,0]  C Use Macrodefine  C (",
                           "ref: [7,0]  C Use Macrodefine  y (", "ref: [23,13]  C Use Macroexpand  B ("})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(text.find("C Use Macrodefine  x ("), std::string::npos) << text;
  EXPECT_TRUE(AnalysisProject::messages(QORC_MSG_UNDEFINED_MACRO).empty());
}

TEST_F(ParsedProject, MacroInAnotherMacrosValueWithoutExpansionReferences) {
  ASSERT_EQ(analyse(0), 0);
  std::string text = dump();
  EXPECT_NE(text.find("C Use  A ("), std::string::npos) << text;
  EXPECT_EQ(text.find("C Use Macroexpand  B ("), std::string::npos) << text;
}

TEST_F(ParsedProject, UndefinedNameTestedWarnsWhenAsked) {
  ASSERT_EQ(analyse(1, 1), 0);
  EXPECT_EQ(AnalysisProject::messages(QORC_MSG_UNDEFINED_MACRO),
            std::vector<std::string>{src + "/main.c:26 UNDEFINED_NAME"});
  EXPECT_NE(dump().find("C Use  UNDEFINED_NAME ("), std::string::npos);
}

TEST_F(ParsedProject, InactiveLinesOfTheIfZeroBlock) {
  ASSERT_EQ(analyse(), 0);
  QdbEntity *file = mainFile();
  ASSERT_NE(file, nullptr);
  std::string active;
  for (int line = 8; line <= 12; line++) active += qdbFileLineActive(file, line) ? '+' : '-';
  EXPECT_EQ(active, "++-++");
}

TEST_F(ParsedProject, StoredMacroExpansions) {
  ASSERT_EQ(analyse(), 0);
  QdbEntity *file = mainFile();
  ASSERT_NE(file, nullptr);
  MacroExpansions *table = macroExpansionsLoad(file);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->entryCount, 9);
  macroExpansionsFree(table);

  MacroExpansionUse *uses = nullptr;
  int32_t count = MacroExpansions::List(file, &uses);
  std::vector<std::string> listed;
  for (int32_t i = 0; i < count; i++)
    listed.push_back(std::string(uses[i].name) + " " + std::to_string(uses[i].line) + ":" +
                     std::to_string(uses[i].column) + " " + (uses[i].text ? uses[i].text : "NULL"));
  // MAX's text is its whole expansion, MIN's inside it included; a blank that stood before an argument stays.
  const std::vector<std::string> expected = {
      "A 23:13 1 + 2",
      "FOO 15:7 NULL",
      "IGNORE 22:2 ",
      "LIMIT 13:7 10",
      "LIMIT 21:14 10",
      "MAX 20:10 ((a) > ( ((b) < ( c) ? (b) : ( c))) ? (a) : ( ((b) < ( c) ? (b) : ( c))))",
      "MIN 20:17 ((b) < ( c) ? (b) : ( c))",
      "SQ 21:6 ((x)*(x))",
      "UNDEFINED_NAME 26:4 NULL",
  };
  EXPECT_EQ(listed, expected);

  const char *text = nullptr;
  for (int column : {10, 11, 12}) {  // anywhere within the name
    text = nullptr;
    EXPECT_EQ(MacroExpansions::Lookup(file, "MAX", 20, column, &text), 1) << column;
    EXPECT_NE(text, nullptr);
  }
  EXPECT_EQ(MacroExpansions::Lookup(file, "LIMIT", 21, 0, &text), 1);  // the nearest use on the line
  EXPECT_STREQ(text, "10");
  EXPECT_EQ(MacroExpansions::Lookup(file, "MAX", 19, 10, &text), 0);  // a line without one

  QdbEntity *max = dbEntity("MAX");
  ASSERT_NE(max, nullptr);
  QdbEntity **entities = nullptr;
  int32_t n = MacroExpansions::Ents(file, max, 20, 10, &entities);
  std::vector<std::string> names;
  for (int32_t i = 0; i < n; i++) names.push_back(qdbEntityNameLong(entities[i]));
  EXPECT_EQ(names, (std::vector<std::string>{"MIN", "a", "b", "c"})) << dump();
  EXPECT_EQ(MacroExpansions::Ents(file, dbEntity("total"), 20, 10, &entities), 0);
  EXPECT_EQ(MacroExpansions::Ents(nullptr, max, 20, 10, &entities), 0);
}

// Comments with association on, through the whole analysis: the comment before g stands behind
// skipped text holding an apostrophe.
TEST_F(ParsedProject, CommentBehindSkippedTextWithAnApostrophe) {
  fs::create_directories(src);
  writeFile(src + "/c.c", "#if 0\nit's unused\n#endif\n/* Doc. */ int g(void) { return 0; }\n");
  cProjSetCommentCollect(1);
  ASSERT_EQ(run.project({src + "/c.c"}, {src}), 0);
  ASSERT_EQ(run.analyse(), 0);
  cProjSetCommentCollect(0);
  QdbEntity *g = dbEntity("g");
  ASSERT_NE(g, nullptr) << dump();
  const char *comment = qdbComment(g, QDB_COMMENT_BEFORE, 0, nullptr);
  ASSERT_NE(comment, nullptr) << dump();
  EXPECT_NE(std::string(comment).find("Doc."), std::string::npos) << comment;
}

// The status of a unit's end stops the driver's loop: the database changed underneath while the first
// file was analysed, so the second is not taken.
std::vector<std::string> analysed;
std::string changedDb;
void bumpAtFirstFile(int code, const char *file, int, float, const char *) {
  if (code != QORC_MSG_ANALYZE_FILE || !file) return;
  if (analysed.empty()) raiseModificationCounter(changedDb);
  analysed.push_back(file);
}

TEST_F(ParsedProject, ChangedDatabaseStopsTheRun) {
  fs::create_directories(src);
  writeFile(src + "/a.c", "int a;\n");
  writeFile(src + "/b.c", "int b;\n");
  ASSERT_EQ(run.project({src + "/a.c", src + "/b.c"}, {src}), 0);
  analysed.clear();
  changedDb = run.dbPath();
  EXPECT_EQ(qorcParse(bumpAtFirstFile, 1, nullptr), QDB_DB_CHANGED);
  EXPECT_EQ(analysed.size(), 1u);
}

// The saved expansions traced as they are handed to the recorder (the switch is read once per
// process, so the analysis runs in a child).
TEST(ParsedProjectTrace, SavedExpansions) {
  expectChildOutput({"pp:save_macro_expansion"},
                    [] {
                      unhashedNames();
                      AnalysisProject run;
                      analyseFixture(run, run.dir() + "/src", 1, 0);
                    },
                    "MacroExpansion: [13,7] 'LIMIT' = '10'\n"
                    "MacroExpansion: [15,7] 'FOO' = NULL\n"
                    "MacroExpansion: [20,10] 'MAX' = '((a) > ( ((b) < ( c) ? (b) : ( c))) ? (a) : ( ((b) < ( c) ? "
                    "(b) : ( c))))'\n"
                    "MacroExpansion: [20,17] 'MIN' = '((b) < ( c) ? (b) : ( c))'\n"
                    "MacroExpansion: [21,6] 'SQ' = '((x)*(x))'\n"
                    "MacroExpansion: [21,14] 'LIMIT' = '10'\n"
                    "MacroExpansion: [22,2] 'IGNORE' = ''\n"
                    "MacroExpansion: [23,13] 'A' = '1 + 2'\n"
                    "MacroExpansion: [26,4] 'UNDEFINED_NAME' = NULL\n");
}

}  // namespace
