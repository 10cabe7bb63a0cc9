// Font-file lookup in a temporary install home holding empty files named
// like fonts. "@" in a case stands for the home folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/zothome.h"
#include "qgraph/font_file.h"
#include "tests/base/test_support.h"

namespace {

// One lookup: the files to create, the arguments and the path that must come back. Only family,
// windir and expect go through withFolder, so only they may hold "@"; the entries of files are
// joined to the home instead.
struct LookupCase {
  const char *what;
  std::vector<std::string> files;  // below the home
  const char *family;
  int bold, italic;
  const char *windir;  // null: unset
  const char *expect;
};

// Each row gets a home of its own, so a file of one row cannot answer another. A row about order
// holds the competing files together: "b before bd" has both arialb.ttf and arialbd.ttf, and the
// next row drops the first to reach the second.
TEST(FontFile, LookupTriesNamesStylesAndPlacesInOrder) {
  const char *fonts = "conf/qorvex/fonts/";
  auto in = [&](const char *name) { return std::string(fonts) + name; };
  const LookupCase cases[] = {
      {"b before bd", {in("arialb.ttf"), in("arialbd.ttf")}, "helvetica", 1, 0, nullptr, "@/conf/qorvex/fonts/arialb.ttf"},
      {"helvetica bold is arial's", {in("arialbd.ttf")}, "helvetica", 1, 0, nullptr, "@/conf/qorvex/fonts/arialbd.ttf"},
      {"helvetica without case", {in("arial.ttf")}, "HELVETICA", 0, 0, nullptr, "@/conf/qorvex/fonts/arial.ttf"},
      {"courier is cour", {in("cour.ttf"), in("default.ttf")}, "courier", 0, 0, nullptr, "@/conf/qorvex/fonts/cour.ttf"},
      {"Times finds times.ttf", {in("times.ttf"), in("default.ttf")}, "Times", 0, 0, nullptr,
       "@/conf/qorvex/fonts/times.ttf"},
      {"bold italic first", {in("xbi.ttf"), in("xb.ttf")}, "x", 1, 1, nullptr, "@/conf/qorvex/fonts/xbi.ttf"},
      {"italic", {in("xi.ttf"), in("x.ttf")}, "x", 0, 1, nullptr, "@/conf/qorvex/fonts/xi.ttf"},
      {"a missing style is the plain face", {in("x.ttf")}, "x", 1, 1, nullptr, "@/conf/qorvex/fonts/x.ttf"},
      {"default, then times, then cetus", {in("cetus.ttf"), in("times.ttf")}, "none", 0, 0, nullptr,
       "@/conf/qorvex/fonts/times.ttf"},
      {"an absolute path that exists", {"elsewhere/mine.ttf", in("default.ttf")}, "@/elsewhere/mine.ttf", 0, 0,
       nullptr, "@/elsewhere/mine.ttf"},
      {"an absolute path that does not exist is not searched for",
       {in("missing.ttf"), "missing.ttf", in("default.ttf")}, "@/elsewhere/missing.ttf", 0, 0, nullptr,
       "@/conf/qorvex/fonts/default.ttf"},
      {"another extension is tried as ttf", {"fonts/arial.ttf"}, "fonts/arial.pfb", 0, 0, nullptr, "fonts/arial.ttf"},
      {"the name as given, in the working folder", {"plain"}, "plain", 0, 0, nullptr, "plain"},
      {"the name itself before the fonts folder", {"sub/face", in("sub/face.ttf")}, "sub/face", 0, 0, nullptr, "sub/face"},
      {"the Windows fonts folder", {"win/fonts/x.ttf"}, "x", 0, 0, "@/win", "@/win/fonts/x.ttf"},
      {"the Windows fonts folder compares with case", {"win/fonts/X.ttf"}, "x", 0, 0, "@/win", "x"},
      {"nothing anywhere gives the family", {}, "Nothing", 1, 0, nullptr, "Nothing"},
  };
  for (const LookupCase &c : cases) {
    TempDir home;
    for (const std::string &file : c.files) {
      // Rows name files in folders that a new home lacks, such as "win/fonts/x.ttf", so the folder
      // has to exist before the file is written.
      std::filesystem::create_directories(std::filesystem::path(home.at(file)).parent_path());
      writeFile(home.at(file), "");
    }
    zothomeSet(home.path().c_str());
    // Some rows expect a relative answer, "plain" or "fonts/arial.ttf". Those files are found only
    // while the home is also the working folder.
    Cwd cwd(home.path());
    // The variable belongs to the process and outlives a row. Without the unset, a row that wants
    // no Windows folder would still see the one set by the row before it.
    if (c.windir)
      setenv("windir", withFolder(c.windir, home.path()).c_str(), 1);
    else
      unsetenv("windir");
    // Held in a named string so that the pointer given to the lookup stays valid for as long as
    // the result is used; the result may be the family itself, as in the last row.
    const std::string family = withFolder(c.family, home.path());
    EXPECT_EQ(shown(graphFontLocate(family.c_str(), c.bold, c.italic)), shown(withFolder(c.expect, home.path()).c_str()))
        << c.what;
  }
  // Whatever row comes last, the tests that follow start without a Windows folder.
  unsetenv("windir");
}

TEST(FontFile, FileFindAndStyleVariantAnswerNullWhenNothingExists) {
  TempDir home;
  zothomeSet(home.path().c_str());
  Cwd cwd(home.path());
  // Null, the empty name and an unknown name all give null here, so a caller of graphFontFileFind
  // has one value to test for.
  EXPECT_EQ(graphFontFileFind(nullptr), nullptr);
  EXPECT_EQ(graphFontFileFind(""), nullptr);
  EXPECT_EQ(graphFontFileFind("nothing"), nullptr);
  EXPECT_EQ(graphFontStyleVariant("nothing", 1, 1), nullptr);
  // graphFontLocate differs from the two above: with no file found it answers with the family as
  // text, and for a null family with the empty string.
  EXPECT_STREQ(graphFontLocate(nullptr, 0, 0), "");
}

}  // namespace
