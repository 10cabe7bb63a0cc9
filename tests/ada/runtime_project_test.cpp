// Which files of a runtime's make a project over the install home's predefined library: those of
// units the library declares leave it, as units of its own or as units one of its library packages
// declares inside it (the runtime's child generic Ada.Text_IO.Integer_IO), with their subunits.
#include "tests/ada/runtime_project.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/base/test_support.h"

namespace {

TEST(RuntimeProject, TheLibrarysNestedPackagesAndGenericsAreItsUnits) {
  const std::set<std::string> nested = adaLibraryNestedUnits();
  for (const char *unit : {"ada.text_io.integer_io", "ada.text_io.float_io", "ada.text_io.enumeration_io"})
    EXPECT_TRUE(nested.count(unit)) << unit;
  // a library unit itself, a subprogram of a library package, a declaration of a generic's
  for (const char *unit : {"ada.text_io", "ada.text_io.put_line", "ada.text_io.integer_io.get"})
    EXPECT_FALSE(nested.count(unit)) << unit;
}

TEST(RuntimeProject, FilesOfTheLibrarysUnitsLeaveTheProject) {
  TempDir dir;
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"a-textio.ads", "package Ada.Text_IO is\nend Ada.Text_IO;\n"},
      {"a-tiinio.adb", "package body Ada.Text_IO.Integer_IO is\n   procedure X is separate;\nend Ada.Text_IO.Integer_IO;\n"},
      {"a-tiinio-x.adb", "separate (Ada.Text_IO.Integer_IO)\nprocedure X is\nbegin\n   null;\nend X;\n"},
      {"a-ticoau.adb", "package body Ada.Text_IO.Complex_Aux is\nend Ada.Text_IO.Complex_Aux;\n"},
      {"g-table.ads", "package GNAT.Table is\nend GNAT.Table;\n"},
  };
  std::vector<std::string> files;
  for (const auto &[name, text] : rows) {
    files.push_back(dir.at(name));
    writeFile(files.back(), text);
  }
  std::vector<std::string> kept;
  for (const std::string &file : adaWithoutLibraryUnits(files))
    kept.push_back(std::filesystem::path(file).filename().string());
  EXPECT_EQ(kept, (std::vector<std::string>{"a-ticoau.adb", "g-table.ads"}));
}

}  // namespace
