// An "Intel IA64" project analysed through the driver: entities and their
// kinds, inactive ranges kept in their own files, the missing include, and
// the recorded macro expansion.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyse_c/driver.h"
#include "project/c_settings.h"
#include "qdb/index/macro_expansion.h"
#include "tests/analyse_c/asm_stored.h"
#include "tests/analyse_c/host_log.h"
#include "tests/qdb/db_fixture.h"

namespace {

const std::string kFixtures = std::string(QORVEX_TEST_FIXTURES) + "/../analyse_c/asm/ia64/";

// Sets up a project of two assembler sources, main.s and tail.inc, copied under the test
// database's own path. The copy gives the files the same absolute paths in the project settings,
// in the stored results and in the lookups, all formed by src().
class Ia64Driver : public ::testing::Test {
 protected:
  DbFixture db{4};
  std::string src(const std::string &name) { return db.path("src/" + name); }

  void SetUp() override {
    HostLog::clear();
    std::filesystem::copy(kFixtures, db.path("src"), std::filesystem::copy_options::recursive);
    std::vector<std::string> names = {src("main.s"), src("tail.inc")};
    std::vector<const char *> p;
    for (const std::string &s : names) p.push_back(s.c_str());
    // The array ends with a null that the count passed below leaves out.
    p.push_back(nullptr);
    cProjSetSources(p.data(), int(names.size()));
    cProjSetAssembler("Intel IA64");
    // The extension inc stands in both the assembler and the header list.
    cProjSetExtAsm("s inc");
    cProjSetExtHeader("inc");
    // Set before the rebuild, since the test later reads the expansion texts that the rebuild
    // stored.
    cProjSetSaveMacroExpansionText(1);
    ASSERT_EQ(cProjWrite(), 0);
  }
  void TearDown() override { HostLog::clear(); }

  static std::vector<std::string> ranges(const std::string &path) {
    std::vector<std::string> out;
    QdbFile *file = qdb_fFileLookup(qdbDbCurrent(), path.c_str());
    // Entities are read from the database only if they are not in memory yet. The ranges belong to
    // entity 0, so without this step there would be nothing to index.
    if (!file || (!file->fentities && qdb_rReadFile(file) != 0)) return out;
    int32_t *first = nullptr, *last = nullptr, count = 0;
    if (qdb_rReadLineActiveList(&file->fentities[0], &first, &last, &count) != 0) return out;
    for (int32_t i = 0; i < count; i++) out.push_back(std::to_string(first[i]) + "-" + std::to_string(last[i]));
    // Both arrays were allocated by the read and belong to this function.
    memFree(first, "test");
    memFree(last, "test");
    return out;
  }
};

TEST_F(Ia64Driver, RebuildWritesTheProject) {
  ASSERT_EQ(qorcParse(HostLog::callback, 1, nullptr), 0);
  StoredFile m = storedFile(src("main.s"));
  ASSERT_TRUE(m.found);
  EXPECT_EQ(m.entities.front(), "main.s C Asm File");
  for (const char *e : {"main C Asm Function Global", "helper C Asm Function Local", "first_fn C Asm Function Local",
                        "ext_fn C Asm Unresolved Function", "x C Asm Symbol Local", "ok1 C Asm Symbol Local",
                        "after C Asm Symbol Local", "W C Asm Macro", "SCALE C Asm Macro Functional",
                        "NOT_SET C Asm Unresolved Macro", ".text C Asm Section", ".bss C Asm Section",
                        "missing.h C Unknown Header File"}) {
    SCOPED_TRACE(e);
    EXPECT_TRUE(m.hasEntity(e));
  }
  // Searching backwards from position 0 can match only at the start, so these names are refused
  // whatever kind follows. The blank after each name keeps longer names out of the check.
  for (const std::string &e : m.entities) {
    EXPECT_NE(e.rfind("bad1 ", 0), 0u) << e;
    EXPECT_NE(e.rfind("gone ", 0), 0u) << e;
    EXPECT_NE(e.rfind("defined ", 0), 0u) << e;
  }
  // Reference columns count from 0 here: the use of SCALE at 17:4 is the one looked up at column 5
  // in the expansion table below.
  for (const char *r : {"main.s C Define W 2:8", "main.s C Define SCALE 3:8", "main C Use SCALE 17:4"}) {
    SCOPED_TRACE(r);
    EXPECT_TRUE(m.hasReference(r));
  }
  EXPECT_EQ(ranges(src("main.s")), (std::vector<std::string>{"6-7", "10-10", "29-29"}));
  // The lines of tail.inc are listed under tail.inc itself, not under main.s.
  EXPECT_EQ(ranges(src("tail.inc")), (std::vector<std::string>{"3-3"}));

  // SCALE's parameters as its free text.
  QdbFile *file = qdb_fFileLookup(qdbDbCurrent(), src("main.s").c_str());
  // Without this flag the loop would pass silently if SCALE were not stored at all.
  bool scaleSeen = false;
  // The entities are already in memory, because ranges() above loaded them when needed.
  for (int i = 0; i < file->entityCount; i++) {
    QdbFEntity *e = &file->fentities[i];
    if (std::string(e->name) != "SCALE") continue;
    scaleSeen = true;
    ASSERT_NE(e->freetext, nullptr);
    EXPECT_NE(std::string(e->freetext).find('a'), std::string::npos);
  }
  EXPECT_TRUE(scaleSeen);

  uint8_t *macros = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(qdb_rMacroSection(file, &macros, &size), 0);
  MacroExpansions *table = macroExpansionsDecode(macros, size);
  // The decoded table is used after the section's bytes are freed, so it must not point into them.
  // It has its own release call at the end.
  memFree(macros, "test");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->entryCount, 2);  // SCALE's, and X's own name
  const MacroExpansionEntry *self = macroExpansionsLookupEntry(table, "X", 13, 1);
  ASSERT_TRUE(self && self->text);
  EXPECT_STREQ(self->text->text, "X");
  // The lookup takes the name and the position of the use, and the text kept is the body with its
  // argument put in, not the computed value 16.
  const MacroExpansionEntry *entry = macroExpansionsLookupEntry(table, "SCALE", 17, 5);
  ASSERT_TRUE(entry && entry->text);
  EXPECT_EQ(entry->line, 17);
  EXPECT_EQ(entry->column, 5);
  EXPECT_STREQ(entry->text->text, "2*8");
  macroExpansionsFree(table);

  // Other messages may arrive in the same run, so the log is searched for this one instead of
  // being compared whole.
  bool missing = false;
  for (const HostEvent &e : HostLog::events)
    if (e.code == QORC_MSG_MISSING_INCLUDE && e.text == "missing.h" && e.line == 27) missing = true;
  EXPECT_TRUE(missing);
}

}  // namespace
