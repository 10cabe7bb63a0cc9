// The resource schema's table and the defaults of a new multi-language
// project, stored by the database layer's creation and read back after a
// reopen. The compiler configurations come from the fixture install home.
#include "project/schema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/table.h"
#include "base/zothome.h"
#include "tests/project/project_start.h"
#include "project/resource_store.h"
#include "qdb/index/db.h"
#include "tests/project/settings_fixture.h"

namespace {

namespace fs = std::filesystem;

// Compares the schema's table and the defaults of new databases with literal expectations. The
// table is asked by name through ResourceDefinitionFind; the defaults are produced by creating a
// database with a language mask, and projectLevel turns the store into text. The home folder must
// be set before a database is created, because the compiler settings among the defaults are taken
// from there.
const std::string kHome = QORVEX_TEST_FIXTURES "/home";

// Keeps three answers apart: a name the schema lacks, a resource with a null list that takes any
// value, and a list, which ends with a null pointer and is joined by commas.
std::string allowedOf(const char *name) {
  const ResourceDefinition *d = ResourceDefinitionFind(name);
  if (!d) return "undefined";
  if (!d->allowed) return "any";
  std::string s;
  for (char **v = d->allowed; *v; v++) s.append(s.empty() ? "" : ",").append(*v);
  return s;
}

TEST(ResourceSchema, TheTableAgreesWithItsNumbers) {
  // Adding or removing a resource changes this number, so it has to be updated together with the
  // table.
  EXPECT_EQ(ResourceSchemaCount(), 84);
  struct Row {
    const char *name;
    int isProtected;
    const char *allowed;
    const char *description;
  };
  const std::vector<Row> rows = {
      {"Tabsize", 8, "any", "The tabsize for parsing and report generation."},
      {"Ada_CplxCountForLoops", 0, "0,1", "Boolean; if true, count for loops in complexity measurements."},
      {"Language", 1, "Ada83,Ada95,C,C++,Fortran77,Fortran90,Fortran95,Java", "The specific language for a single file."},
      {"CommentStyle", 0, "after,before", "Type general type of comment collection style"},
      {"DisplayCase", 0, "Original,Upper,Lower,First,Mixed",
       "For Ada,Fortran,Jovial; determine how to display the case of all entities."},
      {"C_MSVCImportDefines", 0, "any", ""},
      {"C_MSVCImportIncludes", 0, "any", ""},
      {"C_MSVCImportSources", 0, "any", ""},
      {"Undefines", 1, "any", "List of preprocessor undefines."},
  };
  for (const Row &r : rows) {
    const ResourceDefinition *d = ResourceDefinitionFind(r.name);
    ASSERT_NE(d, nullptr) << r.name;
    // Compared as a number and not as true or false: "Tabsize" has 8 where "Language" has 1.
    EXPECT_EQ(d->isProtected, r.isProtected) << r.name;
    EXPECT_EQ(allowedOf(r.name), r.allowed) << r.name;
    EXPECT_STREQ(d->description, r.description) << r.name;
  }
  // Names must match in full and in case: "Tabsize" is defined, while "tabsize" and "Tab" are not.
  for (const char *undefined : {"tabsize", "Tab", "GraphicFilters", "Html", ""})
    EXPECT_EQ(allowedOf(undefined), "undefined") << undefined;
}

// The project level of the store as "name=v1,v2" lines in resource order.
std::string projectLevel() {
  std::string out;
  ProjectStore *s = ProjectStoreLoaded();
  // Without a store the loop has nothing to walk, and the result is "" as for a project level
  // without resources.
  for (TblNode *m = s ? s->project->resources->first : nullptr; m; m = m->next) {
    auto *r = (ProjectResource *)m->data;
    out.append(r->name).append("=");
    for (int i = 0; i < r->count; i++) out.append(i ? "," : "").append(r->values[i] ? r->values[i] : "(null)");
    out.append("\n");
  }
  return out;
}

class Defaults : public ::testing::Test {
 protected:
  void SetUp() override {
    projectTestStart();
    zothomeSet(kHome.c_str());
  }
  // Closes the database before the temporary folder, a member of the fixture, is destroyed.
  void TearDown() override { qdbDbClose(); }
  TempDir temp;
  // A new multi-language database with the defaults of a mask, closed and opened again.
  void create(uint32_t mask) {
    const std::string path = temp.at("ml" + std::to_string(mask) + ".qdb");
    // The last argument 1 asks for the defaults. Creation leaves the database open, so it is
    // closed and opened again; the values compared then come from the file and not from memory.
    ASSERT_EQ(qdbDbCreateML(path.c_str(), mask, 1), QDB_OK);
    qdbDbClose();
    ASSERT_EQ(qdbDbOpenNoIndex(path.c_str()), QDB_OK);
  }
};

// Ends before "Extensions" because a mask with Ada puts "DisplayCase" in between. The order is by
// character code, which is why "C_" names come before "CommentCollect".
const char kCDefaults[] =
    "C_AddFoundInclude=0\nC_AddFoundSysInclude=0\nC_CacheInclude=1\nC_Compiler=GNU C\n"
    "C_CompilerInclude=/usr/include\nC_LazyInclude=1\nC_MSVCSync=0\n"
    "C_NestedComment=0\nC_NoCaseInclude=0\nC_StoreLocalObjectRefs=1\nC_StoreMacroExpansionRefs=0\n"
    "C_StoreParameterRefs=1\nC_SystemAsUserInclude=1\nC_WarnMissingInclude=1\n"
    "CommentCollect=0\nCommentStyle=after\n";
// Extensions are told apart by case: ".c" is C and ".C" is C++.
const char kCExtensions[] = ".c=C,.cc=C++,.cpp=C++,.cxx=C++,.C=C++,.h=C++,.hh=C++,.H=C++,.hpp=C++,.hxx=C++";

TEST_F(Defaults, OfCAndCxx) {
  create(2);
  EXPECT_EQ(projectLevel(), std::string(kCDefaults) + "Extensions=" + kCExtensions + "\n");
}

TEST_F(Defaults, OfAda) {
  create(1);
  EXPECT_EQ(projectLevel(), "CommentCollect=0\nCommentStyle=after\nDisplayCase=Original\nExtensions=.ada=Ada,.adb=Ada,.ads=Ada\n");
}

TEST_F(Defaults, OfAdaAndCListTheAdaExtensionsFirst) {
  // Mask 3 joins the bits of the two tests above. The resources merge in name order, but the
  // extension values keep the order of the languages, Ada before C.
  create(3);
  EXPECT_EQ(projectLevel(), std::string(kCDefaults) + "DisplayCase=Original\nExtensions=.ada=Ada,.adb=Ada,.ads=Ada," +
                                kCExtensions + "\n");
}

TEST_F(Defaults, OfTheOtherLanguagesAreTheirExtensions) {
  // The four bits make mask 60. None of these languages brings "CommentCollect" or "CommentStyle",
  // so only two resources are expected.
  create(4 | 8 | 16 | 32);
  EXPECT_EQ(projectLevel(),
            "DisplayCase=Original\nExtensions=.f=Fortran,.for=Fortran,.ftn=Fortran,.f77=Fortran77,.f90=Fortran90,"
            ".f95=Fortran95,.java=Java,.jov=Jovial,.cpl=Jovial,.pas=Pascal,.sp=Pascal\n");
}

TEST_F(Defaults, WithoutTheFlagThereAreNone) {
  const std::string path = temp.at("none.qdb");
  // The same mask 3 that fills the project level above, with the flag at 0. The database stays
  // open, so the store is checked just as creation left it.
  ASSERT_EQ(qdbDbCreateML(path.c_str(), 3, 0), QDB_OK);
  EXPECT_EQ(projectLevel(), "");
}

}  // namespace
