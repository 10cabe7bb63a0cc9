// The predefined library below the install home (the build tree is one): its sources parse, a new
// project analyses it without messages, the database holds its units, and the lookups of the
// language-defined entities find what they look for.
#include <gtest/gtest.h>

#include <algorithm>
#include <strings.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ada/front/driver.h"
#include "ada/front/host_messages.h"
#include "ada/front/semantic_errors.h"
#include "ada/library/al_types.h"
#include "ada/library/asym.h"
#include "base/mem.h"
#include "base/zothome.h"
#include "programs/start.h"
#include "project/ada_settings.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/lookup.h"
#include "qdb/index/parameter_text.h"
#include "qdb/index/reference.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/store/status.h"
#include "tests/ada/semantics/analysis_fixture.h"
#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> unitNames(int version) {
  std::vector<std::string> names;
  for (const std::string &file : adaLibraryFiles(version)) names.push_back(fs::path(file).filename().string());
  return names;
}

TEST(PredefinedLibrary, EachVersionHoldsItsUnitsOneFileEach) {
  // Standard and System first; among the rest the units the analysis itself looks up.
  const std::vector<std::string> ada95 = unitNames(2), ada83 = unitNames(1);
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
  EXPECT_EQ(std::find(ada83.begin(), ada83.end(), "ada.ads"), ada83.end());
}

// Character's literals: the Reference Manual's names of the control characters, then every graphic
// character of Latin-1 as itself (Ada 83: the 128 of ASCII).
TEST(PredefinedLibrary, CharacterHasALiteralForEveryPosition) {
  for (int version : {1, 2}) {
    std::ifstream in(fs::path(adaLibraryFiles(version)[0]), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t start = text.find("type Character is");
    ASSERT_NE(start, std::string::npos);
    const size_t open = text.find('(', start);
    const size_t close = text.find(");", open);
    std::vector<std::string> literals;
    std::string current;
    for (size_t i = open + 1; i < close; i++) {
      if (text[i] == '\'' && i + 2 < close && text[i + 2] == '\'') {
        literals.push_back(text.substr(i, 3));
        i += 2;
      } else if (text[i] == ',' || text[i] == ' ' || text[i] == '\n') {
        if (!current.empty()) literals.push_back(current);
        current.clear();
      } else {
        current += text[i];
      }
    }
    if (!current.empty()) literals.push_back(current);
    const size_t count = version == 1 ? 128 : 256;
    ASSERT_EQ(literals.size(), count) << version;
    EXPECT_EQ(literals[0], "nul");
    EXPECT_EQ(literals[7], "bel");
    EXPECT_EQ(literals[31], "us");
    EXPECT_EQ(literals[39], "'''");
    EXPECT_EQ(literals[127], "del");
    for (size_t c = 32; c < 127; c++) EXPECT_EQ(literals[c], std::string("'") + char(c) + "'");
    if (version == 2) {
      EXPECT_EQ(literals[128], "reserved_128");
      EXPECT_EQ(literals[159], "apc");
      for (size_t c = 160; c < 256; c++) EXPECT_EQ(literals[c], std::string("'") + char(c) + "'");
    }
  }
}

// Every file parses: the parser reports no syntax error (its messages name the token it met).
TEST(PredefinedLibrary, EverySourceParses) {
  for (int version : {1, 2}) {
    AdaAnalysis a({.none = true});
    a.parseLibrary(version);
    std::vector<AdaMessage> errors;
    for (const AdaMessage &m : a.messages)
      if (m.code == QORADA_MSG_ERROR && m.text.find(" - at token ") != std::string::npos) errors.push_back(m);
    EXPECT_EQ(errors, std::vector<AdaMessage>{}) << version;
  }
}

// What the analysis of the library gives: run as the driver runs a new project on the install home.
struct RecordedRun {
  static std::vector<AdaMessage> messages;
  static void record(int code, const char *, int line, float, const char *text) {
    messages.push_back({code, text ? text : "", line});
  }
};
std::vector<AdaMessage> RecordedRun::messages;

TEST(PredefinedLibrary, ANewProjectAnalysesTheLibraryOfItsVersionWithoutMessages) {
  for (int version : {1, 2}) {
    TempDir dir;
    qorvexStart(nullptr);
    zothomeSet(QORVEX_BUILD_HOME);
    const std::string db = dir.at("ada.qdb");
    ASSERT_EQ(adaProjDbCreate(db.c_str(), version, nullptr), QDB_OK);
    ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
    RecordedRun::messages.clear();
    qorada_SemErrorsOn();
    EXPECT_EQ(qoradaAnalyze(RecordedRun::record, 1, 0), 0);
    std::vector<AdaMessage> reported;
    for (const AdaMessage &m : RecordedRun::messages)
      if (m.code == QORADA_MSG_ERROR || m.code == QORADA_MSG_WARNING || m.code == QORADA_MSG_NO_STANDARD)
        reported.push_back(m);
    EXPECT_EQ(reported, std::vector<AdaMessage>{}) << version;
    std::set<std::string> units;
    QdbEntity **all = nullptr;
    int32_t count = 0;
    qdbListEntity(&all, &count);
    for (int32_t i = 0; i < count; i++)
      if (strcasecmp(qdb_kNameLong(qdbEntityKind(all[i])), "Ada Package") == 0) units.insert(qdbEntityNameLong(all[i]));
    const std::set<std::string> expected =
        version == 1 ? std::set<std::string>{"Standard", "Standard.ASCII", "System", "Text_IO", "Calendar"}
                     : std::set<std::string>{"Standard", "Standard.ASCII", "System", "Ada", "Ada.Exceptions",
                                             "Ada.Tags", "Ada.Task_Identification", "Ada.Finalization",
                                             "Interfaces", "Ada.Text_IO", "Text_IO"};
    for (const std::string &unit : expected) EXPECT_TRUE(units.count(unit)) << unit << " (version " << version << ")";
    qdbDbClose();
    qdb_pProjectRelease();
  }
}

// A project of the driver: the build tree's predefined library of its version and the given sources,
// each written (dated back) in its own folder, then analysed with the semantic report mode on.
struct DriverProject {
  TempDir dir;
  std::string db = dir.at("ada.qdb");
  std::vector<AdaMessage> reported;  // codes 12 and 13 (and a missing Standard)
  int status = -1;
  DriverProject(int version, const std::vector<std::pair<std::string, std::string>> &sources) {
    qorvexStart(nullptr);
    zothomeSet(QORVEX_BUILD_HOME);
    if (adaProjDbCreate(db.c_str(), version, nullptr) != QDB_OK || qdbDbOpen(db.c_str()) != QDB_OK) return;
    for (const auto &[name, text] : sources) {
      writeOldFile(dir.at(name), text);
      adaProjSourceAdd(dir.at(name).c_str(), nullptr);
    }
    RecordedRun::messages.clear();
    qorada_SemErrorsOn();
    status = qoradaAnalyze(RecordedRun::record, 1, 0);
    for (const AdaMessage &m : RecordedRun::messages)
      if (m.code == QORADA_MSG_ERROR || m.code == QORADA_MSG_WARNING || m.code == QORADA_MSG_NO_STANDARD)
        reported.push_back(m);
  }
  ~DriverProject() {
    qdbDbClose();
    qdb_pProjectRelease();
  }
};

// A call the database holds: the line it is made at, and the subprogram called.
struct StoredCall {
  int line;
  QdbEntity *callee;
};

std::vector<StoredCall> storedCalls(const char *caller) {
  std::vector<StoredCall> calls;
  QdbEntity **found = nullptr;
  int32_t count = 0;
  qdbLookupEntity(caller, "Ada Procedure", 0, &found, &count);
  for (int32_t f = 0; f < count; f++) {
    QdbReference **refs = nullptr;
    int32_t refCount = 0;
    qdbEntityRefs(found[f], &refs, &refCount);
    for (int32_t i = 0; i < refCount; i++)
      if (strcasecmp(qdb_kNameLong(qdbReferenceKind(refs[i])), "Ada Call") == 0)
        calls.push_back({qdbReferenceLine(refs[i]), qdbReferenceEntity(refs[i])});
    for (int32_t i = 0; i < refCount; i++) qdbReferenceFree(refs[i]);
    memFree(refs, "storedCalls");
  }
  qdbListEntityFree(found);
  return calls;
}

std::string parameters(QdbEntity *e) {
  char *text = nullptr;
  qdbEntityParameters(e, &text, 1);
  return text ? text : "";  // the text is the database's, reused by the next call
}

const char *const kMain =
    "with Ada.Text_IO;\n"
    "with Ada.Integer_Text_IO;\n"
    "with Ada.Strings.Unbounded;\n"
    "with Ada.Numerics.Elementary_Functions;\n"
    "with Ada.Unchecked_Conversion;\n"
    "with Text_IO;\n"
    "procedure Main is\n"
    "   function To_Int is new Ada.Unchecked_Conversion (Float, Integer);\n"
    "   F : Float := 2.0;\n"
    "   I : Integer;\n"
    "   U : Ada.Strings.Unbounded.Unbounded_String;\n"
    "begin\n"
    "   Ada.Text_IO.Put_Line (\"hello\");\n"                          // 13
    "   Ada.Integer_Text_IO.Put (42);\n"                              // 14
    "   U := Ada.Strings.Unbounded.To_Unbounded_String (\"x\");\n"     // 15
    "   F := Ada.Numerics.Elementary_Functions.Sqrt (F);\n"           // 16
    "   I := To_Int (F);\n"                                           // 17
    "   Text_IO.Put_Line (\"old\");\n"                                // 18
    "end Main;\n";

TEST(PredefinedLibrary, AProgramsCallsOfTheLanguageDefinedUnitsAreStored) {
  DriverProject project(2, {{"main.adb", kMain}});
  EXPECT_EQ(project.status, 0);
  EXPECT_EQ(project.reported, std::vector<AdaMessage>{});
  struct Row {
    int line;
    const char *callee;      // long name of the subprogram called
    const char *parameters;  // its profile as stored, which tells the overloads apart
  };
  const Row rows[] = {
      {13, "Ada.Text_IO.Put_Line", "Item: in String"},
      // An instance's copies have their formals' actuals in their profiles.
      {14, "Ada.Integer_Text_IO.Put",
       "Item: in Integer;Width: in Field := Default_Width;Base: in Number_Base := Default_Base"},
      {15, "Ada.Strings.Unbounded.To_Unbounded_String", "Source: in String"},
      {16, "Ada.Numerics.Elementary_Functions.Sqrt", "X: Float'base"},
      {17, "Main.To_Int", "S: Float"},
      {18, "Ada.Text_IO.Put_Line", "Item: in String"},
  };
  const std::vector<StoredCall> calls = storedCalls("Main");
  for (const Row &row : rows) {
    SCOPED_TRACE(row.line);
    const auto at = std::find_if(calls.begin(), calls.end(), [&](const StoredCall &c) { return c.line == row.line; });
    ASSERT_NE(at, calls.end());
    EXPECT_STRCASEEQ(qdbEntityNameLong(at->callee), row.callee);
    EXPECT_EQ(parameters(at->callee), row.parameters);
  }
  // Text_IO renames Ada.Text_IO: its Put_Line is the very subprogram.
  std::map<int, QdbEntity *> byLine;
  for (const StoredCall &c : calls) byLine[c.line] = c.callee;
  EXPECT_EQ(byLine[18], byLine[13]);
}

// The Ada 83 library: its units under their own names, an instance of Text_IO's nested generic made
// in the program.
TEST(PredefinedLibrary, AnAda83ProgramsCallsOfTheLibraryAreStored) {
  DriverProject project(1, {{"main.adb",
                             "with Text_IO;\n"
                             "with Unchecked_Conversion;\n"
                             "procedure Main is\n"
                             "   package Int_IO is new Text_IO.Integer_IO (Integer);\n"
                             "   function To_Int is new Unchecked_Conversion (Float, Integer);\n"
                             "   F : Float := 2.0;\n"
                             "   I : Integer;\n"
                             "begin\n"
                             "   Text_IO.Put_Line (\"hello\");\n"  // 9
                             "   Int_IO.Put (42);\n"                // 10
                             "   I := To_Int (F);\n"                // 11
                             "end Main;\n"}});
  EXPECT_EQ(project.status, 0);
  EXPECT_EQ(project.reported, std::vector<AdaMessage>{});
  std::map<int, std::string> byLine;
  for (const StoredCall &c : storedCalls("Main"))
    byLine[c.line] = std::string(qdbEntityNameLong(c.callee)) + " (" + parameters(c.callee) + ")";
  const std::map<int, std::string> expected = {
      {9, "Text_IO.Put_Line (Item: in String)"},
      {10, "Main.Int_IO.Put (Item: in Integer;Width: in Field := Default_Width;Base: in Number_Base := Default_Base)"},
      {11, "Main.To_Int (S: Float)"},
  };
  EXPECT_EQ(byLine, expected);
}

// The same library through the semantic bench: what the resolver and the actions look up.
TEST(PredefinedLibrary, TheLookupsOfTheLanguageDefinedEntitiesFindThem) {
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
  AcDeclEntity *mark = nullptr;
  for (AcDeclRef *r = x->relations ? x->relations->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_TYPED) mark = r->target;
  // Outside Ada.Exceptions X has the private view; the lookup answers the full type behind it.
  ASSERT_NE(mark, nullptr);
  EXPECT_STRCASEEQ(mark->longName, "Ada.Exceptions.Exception_Occurrence");
  AcDeclEntity *full = nullptr;
  alFullView(a.al, mark, &full);
  EXPECT_EQ(full, occurrence.declaration);
  std::vector<AdaMessage> reported;
  for (const AdaMessage &m : a.messages)
    if (m.code == QORADA_MSG_ERROR || m.code == QORADA_MSG_WARNING) reported.push_back(m);
  EXPECT_EQ(reported, std::vector<AdaMessage>{});
}

}  // namespace
