// The predefined library below the install home (the build tree is one): its sources parse, a new
// project analyses it without messages, the database holds its units, and the lookups of the
// language-defined entities find what they look for.
#include <gtest/gtest.h>

#include <algorithm>
#include <strings.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ada/front/driver.h"
#include "ada/front/host_messages.h"
#include "ada/front/semantic_errors.h"
#include "ada/library/al_types.h"
#include "ada/library/asym.h"
#include "base/zothome.h"
#include "programs/start.h"
#include "project/ada_settings.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/store/status.h"
#include "tests/ada/semantics/analysis_fixture.h"
#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;

// Keeps the library's own order and drops the folders, so callers can check positions as well as
// membership. Version 1 is Ada 83 and version 2 is Ada 95.
std::vector<std::string> unitNames(int version) {
  std::vector<std::string> names;
  for (const std::string &file : adaLibraryFiles(version)) names.push_back(fs::path(file).filename().string());
  return names;
}

// The position matters for the first two files only; the other units are looked for anywhere in
// the list, and further files are allowed.
TEST(PredefinedLibrary, EachVersionHoldsItsUnitsOneFileEach) {
  // Standard and System first; among the rest the units the analysis itself looks up.
  const std::vector<std::string> ada95 = unitNames(2), ada83 = unitNames(1);
  // These sizes are asserted, not just expected, because the loop below indexes the first two
  // elements.
  ASSERT_GE(ada95.size(), 2u);
  ASSERT_GE(ada83.size(), 2u);
  for (const std::vector<std::string> *names : {&ada95, &ada83}) {
    EXPECT_EQ((*names)[0], "standard.ads");
    EXPECT_EQ((*names)[1], "system.ads");
  }
  for (const char *file : {"ada.ads", "ada-exceptions.ads", "ada-finalization.ads", "ada-tags.ads",
                           "ada-task_identification.ads", "interfaces.ads", "ada-text_io.ads", "text_io.ads"})
    EXPECT_NE(std::find(ada95.begin(), ada95.end(), file), ada95.end()) << file;
  for (const char *file : {"text_io.ads", "calendar.ads", "io_exceptions.ads"})
    EXPECT_NE(std::find(ada83.begin(), ada83.end(), file), ada83.end()) << file;
  // Package Ada came with Ada 95, so its file must not turn up in the older library.
  EXPECT_EQ(std::find(ada83.begin(), ada83.end(), "ada.ads"), ada83.end());
}

// Character's literals: the Reference Manual's names of the control characters, then every graphic
// character of Latin-1 as itself (Ada 83: the 128 of ASCII).
TEST(PredefinedLibrary, CharacterHasALiteralForEveryPosition) {
  // Relies on standard.ads being the first file of either version.
  for (int version : {1, 2}) {
    // Binary mode keeps the bytes as they are, one for each Latin-1 character, which the
    // comparisons by position depend on.
    std::ifstream in(fs::path(adaLibraryFiles(version)[0]), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t start = text.find("type Character is");
    ASSERT_NE(start, std::string::npos);
    // The first parenthesis after the type's name opens the list, since the literal '(' can only
    // come later.
    const size_t open = text.find('(', start);
    // The literal ')' cannot end the search early: the character after its parenthesis is a quote,
    // not a semicolon.
    const size_t close = text.find(");", open);
    std::vector<std::string> literals;
    std::string current;
    for (size_t i = open + 1; i < close; i++) {
      // A quoted literal is taken whole, before the test for separators, so that ',' and ' ' count
      // as literals and do not split the list. For ''' the quote at i matches the one at i + 2,
      // and the middle quote is carried along.
      if (text[i] == '\'' && i + 2 < close && text[i + 2] == '\'') {
        literals.push_back(text.substr(i, 3));
        // Together with the loop's own increment this steps past the closing quote.
        i += 2;
      } else if (text[i] == ',' || text[i] == ' ' || text[i] == '\n') {
        // A comma followed by a space or a line break gives several separators in a row; the check
        // keeps empty names out.
        if (!current.empty()) literals.push_back(current);
        current.clear();
      } else {
        current += text[i];
      }
    }
    // A name directly before the closing parenthesis has no separator after it. In the Ada 83 list
    // that can be del, the last of the 128.
    if (!current.empty()) literals.push_back(current);
    const size_t count = version == 1 ? 128 : 256;
    // Asserted, because the checks below index up to position 127, or 255 for Ada 95.
    ASSERT_EQ(literals.size(), count) << version;
    EXPECT_EQ(literals[0], "nul");
    EXPECT_EQ(literals[7], "bel");
    EXPECT_EQ(literals[31], "us");
    // Position 39 is the apostrophe itself, hence three quotes in a row.
    EXPECT_EQ(literals[39], "'''");
    EXPECT_EQ(literals[127], "del");
    // The range leaves out 127, which has a name. Position 65, for example, must read 'A' with its
    // quotes.
    for (size_t c = 32; c < 127; c++) EXPECT_EQ(literals[c], std::string("'") + char(c) + "'");
    if (version == 2) {
      EXPECT_EQ(literals[128], "reserved_128");
      EXPECT_EQ(literals[159], "apc");
      // The conversion to char yields the single byte of the Latin-1 code, the same form in which
      // the file was read.
      for (size_t c = 160; c < 256; c++) EXPECT_EQ(literals[c], std::string("'") + char(c) + "'");
    }
  }
}

// Every file parses: the parser reports no syntax error (its messages name the token it met).
TEST(PredefinedLibrary, EverySourceParses) {
  for (int version : {1, 2}) {
    // Each version gets an analysis of its own, so the messages of one are not counted against the
    // other.
    AdaAnalysis a({.none = true});
    a.parseLibrary(version);
    // The message code alone would also take in errors that are not about syntax. The phrase about
    // the token tells them apart, so this filter has to follow the parser's wording.
    std::vector<AdaMessage> errors;
    for (const AdaMessage &m : a.messages)
      if (m.code == QORADA_MSG_ERROR && m.text.find(" - at token ") != std::string::npos) errors.push_back(m);
    EXPECT_EQ(errors, std::vector<AdaMessage>{}) << version;
  }
}

// What the analysis of the library gives: run as the driver runs a new project on the install home.
struct RecordedRun {
  // The callback is a plain function without a context argument, so what it records has to live in
  // static storage, shared by all runs.
  static std::vector<AdaMessage> messages;
  // A null text is stored as an empty string, because a std::string cannot be built from a null
  // pointer.
  static void record(int code, const char *, int line, float, const char *text) {
    messages.push_back({code, text ? text : "", line});
  }
};
std::vector<AdaMessage> RecordedRun::messages;

TEST(PredefinedLibrary, ANewProjectAnalysesTheLibraryOfItsVersionWithoutMessages) {
  for (int version : {1, 2}) {
    // A folder for each version keeps the two databases apart, though both are called ada.qdb.
    TempDir dir;
    qorvexStart(nullptr);
    // The home is set before the project is created, since the library is to come from the build
    // tree.
    zothomeSet(QORVEX_BUILD_HOME);
    const std::string db = dir.at("ada.qdb");
    ASSERT_EQ(adaProjDbCreate(db.c_str(), version, nullptr), QDB_OK);
    ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
    // The list is static, so without this the second version would still hold the messages of the
    // first.
    RecordedRun::messages.clear();
    qorada_SemErrorsOn();
    EXPECT_EQ(qoradaAnalyze(RecordedRun::record, 1, 0), 0);
    // QORADA_MSG_NO_STANDARD counts here besides errors and warnings, as the run has to get
    // Standard from the library by itself.
    std::vector<AdaMessage> reported;
    for (const AdaMessage &m : RecordedRun::messages)
      if (m.code == QORADA_MSG_ERROR || m.code == QORADA_MSG_WARNING || m.code == QORADA_MSG_NO_STANDARD)
        reported.push_back(m);
    EXPECT_EQ(reported, std::vector<AdaMessage>{}) << version;
    // Only the exact kind Ada Package is collected, ignoring case; a generic package has another
    // kind and does not enter the set.
    std::set<std::string> units;
    QdbEntity **all = nullptr;
    int32_t count = 0;
    qdbListEntity(&all, &count);
    for (int32_t i = 0; i < count; i++)
      if (strcasecmp(qdb_kNameLong(qdbEntityKind(all[i])), "Ada Package") == 0) units.insert(qdbEntityNameLong(all[i]));
    // These units must be present, but others may be there as well: the check below goes from
    // expected to found, not the other way.
    const std::set<std::string> expected =
        version == 1 ? std::set<std::string>{"Standard", "Standard.ASCII", "System", "Text_IO", "Calendar"}
                     : std::set<std::string>{"Standard", "Standard.ASCII", "System", "Ada", "Ada.Exceptions",
                                             "Ada.Tags", "Ada.Task_Identification", "Ada.Finalization",
                                             "Interfaces", "Ada.Text_IO", "Text_IO"};
    for (const std::string &unit : expected) EXPECT_TRUE(units.count(unit)) << unit << " (version " << version << ")";
    // The database is closed and the project released before the temporary folder goes out of
    // scope and the next version opens its own.
    qdbDbClose();
    qdb_pProjectRelease();
  }
}

// The same library through the semantic bench: what the resolver and the actions look up.
TEST(PredefinedLibrary, TheLookupsOfTheLanguageDefinedEntitiesFindThem) {
  // All lookups share this one analysis, and p.ads is later parsed into it too, so that X refers
  // to the very declarations the lookups return.
  AdaAnalysis a({.none = true});
  a.parseLibrary(2);
  using Lookup = int (*)(ASYMHandle *);
  struct Row {
    const char *name;
    Lookup lookup;
    const char *longName;
  };
  const Row rows[] = {
      {"boolean", asymLookupBoolean, "Standard.Boolean"},
      {"character", asymLookupCharacter, "Standard.Character"},
      {"duration", asymLookupDuration, "Standard.Duration"},
      {"float", asymLookupFloat, "Standard.Float"},
      {"integer", asymLookupInteger, "Standard.Integer"},
      {"root_integer", asymLookupRootInteger, "Standard.root_integer"},
      {"root_real", asymLookupRootReal, "Standard.root_real"},
      {"string", asymLookupString, "Standard.String"},
      {"wide_string", asymLookupWideString, "Standard.Wide_String"},
      {"address", asymLookupSystemAddress, "System.Address"},
      {"bit_order", asymLookupBitOrder, "System.Bit_Order"},
      {"exception_id", asymLookupExceptionId, "Ada.Exceptions.Exception_Id"},
      {"exception_occurrence", asymLookupExceptionOccurrence, "Ada.Exceptions.Exception_Occurrence"},
      {"tag", asymLookupTag, "Ada.Tags.Tag"},
      {"task_id", asymLookupTaskId, "Ada.Task_Identification.Task_Id"},
      {"controlled", asymLookupControlled, "Ada.Finalization.Controlled"},
      {"ast_handler", asymLookupAstHandler, "Standard.Integer"},  // System has none: Integer stands in
      {"type_class", asymLookupTypeClass, "Standard.Integer"},
  };
  for (const Row &row : rows) {
    // A zeroed handle for each row means that a lookup which fills in nothing is seen as a null
    // declaration, not as the result of the row before.
    ASYMHandle h{};
    EXPECT_EQ(row.lookup(&h), 0) << row.name;
    ASSERT_NE(h.declaration, nullptr) << row.name;
    EXPECT_STRCASEEQ(h.declaration->longName, row.longName);
  }
  // A unit that withs Ada.Exceptions declares an object of its occurrence type.
  a.parse({{"p.ads", "with Ada.Exceptions;\npackage P is\n   X : Ada.Exceptions.Exception_Occurrence;\nend P;\n"}});
  AcDeclEntity *x = a.decl("P.X");
  ASSERT_NE(x, nullptr);
  ASYMHandle occurrence{};
  asymLookupExceptionOccurrence(&occurrence);
  // Takes the last AC_REL_TYPED target of X, as there is no break in the loop.
  AcDeclEntity *mark = nullptr;
  for (AcDeclRef *r = x->relations ? x->relations->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_TYPED) mark = r->target;
  // Outside Ada.Exceptions X has the private view; the lookup answers the full type behind it.
  ASSERT_NE(mark, nullptr);
  EXPECT_STRCASEEQ(mark->longName, "Ada.Exceptions.Exception_Occurrence");
  AcDeclEntity *full = nullptr;
  alFullView(a.al, mark, &full);
  // The two views share one long name, so a comparison of names could not tell them apart; the
  // pointers can.
  EXPECT_EQ(full, occurrence.declaration);
  // The list covers both steps, the parse of the library and that of p.ads.
  std::vector<AdaMessage> reported;
  for (const AdaMessage &m : a.messages)
    if (m.code == QORADA_MSG_ERROR || m.code == QORADA_MSG_WARNING) reported.push_back(m);
  EXPECT_EQ(reported, std::vector<AdaMessage>{});
}

}  // namespace
