// The view-definition reader: file texts and what they register or which
// message they give, bounded nesting and messages, and loading the files of
// the open database's languages once per set of languages.
#include "qgraph/view_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/list.h"
#include "qgraph/graph_access.h"
#include "qgraph/view_options.h"
#include "qgraph/view_properties.h"
#include "qgraph/view_registry.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/view_files.h"

namespace {

// "name/kind" of every definition in registry order.
std::vector<std::string> views() {
  // A view defined in several files gives one entry per definition, side by side, since the outer
  // loop goes by name and the inner one by definition.
  std::vector<std::string> out;
  LsList *list = viewlogList();
  for (LsElement *e = list->first; e; e = e->next) {
    auto *viewlog = static_cast<Viewlog *>(e->datum);
    for (LsElement *c = viewlog->configs->first; c; c = c->next)
      out.push_back(std::string(viewlogName(viewlog)) + "/" + std::to_string(viewConfigKind(static_cast<ViewConfig *>(c->datum))));
  }
  // Only the list is the caller's; the views in it stay registered.
  lsDestroy(list);
  return out;
}

// All texts go through the same c.cfg, so each load replaces the file of the one before. The
// reader's message, not the result of reload(), is what these tests compare.
class ViewReader : public ::testing::Test {
 protected:
  ViewHome home;
  DbFixture db{3};

  // Loads one c.cfg of that text; the error text, or "" when none.
  std::string load(const std::string &text) {
    home.write("c.cfg", text);
    home.reload();
    const char *error = configLoadError();
    // The message is copied before another load can replace it.
    return error ? error : "";
  }
};

TEST_F(ViewReader, FilesRegisterViewsOrSayWhatIsWrong) {
  const std::string path = home.path("c.cfg");
  auto syntax = [&](int line, const std::string &token) {
    return "Syntax Error in config file '" + path + "' at line " + std::to_string(line) + " at token '" + token + "'";
  };
  struct Case {
    std::string text, error;
    // Expected after the load, also when there is an error. Each entry is the name and the kind
    // number: Tree views show 5, Decl 2 and Alias 1.
    std::vector<std::string> views;
  } cases[] = {
      {"", "", {}},
      {"# only a comment\n\n   # and another\n", "", {}},
      {"tree view \"X\" { StartEntity: c function; }", "", {"X/5"}},
      {"Tree VIEW \"X\" { StartEntity: c#x\n; }", "", {"X/5"}},
      {"Tree VIEW \"X\" { MaxLevel: 0 }", syntax(1, "}"), {"X/5"}},
      {"Tree VIEW \"X\";", syntax(1, ";"), {"X/5"}},
      {"Bogus VIEW \"X\" { }", "Error in config file '" + path + "' at line 1\nUnknown view kind 'Bogus'", {}},
      {"Tree VIEW \"X\" {\n StartEntity: c function;\n", syntax(3, "end of file"), {"X/5"}},
      {"Tree VIEW \"A\" { }\nDecl VIEW \"B\" { Title: x }\nList VIEW \"C\" { }", syntax(2, "}"), {"A/5", "B/2"}},
      {"Name: \"a#b;c\nd\" x }", syntax(1, "}"), {}},  // the line count stands still in a string
      {"OPTION \"Flat\";\nOPTION \"Level\" [Hidden, Redraw] = \"1\";\nAlias VIEW \"A\" { AliasView: \"B\"; };",
       "", {"A/1"}},
      {"Tree VIEW \"X\" { SUBVIEW S { Title: t; } OPTION \"O\" = \"v\" { SUBVIEW { Title: u; } Title: w; } }", "",
       {"X/5"}},
      {"Tree VIEW \"X\" { SUBVIEW S { OPTION \"O\"; } }", syntax(1, "OPTION"), {"X/5"}},
      {"VIEW \"X\" { }", syntax(1, "VIEW"), {}},
      {"Name: ;", syntax(1, ";"), {}},
      {"Name: (a, (b c)) d = x;", "", {}},
      {"Name: (a b;", syntax(1, ";"), {}},
  };
  // The cases run on one registry, so views left over from the text before would show up in the
  // next comparison.
  for (const Case &c : cases) {
    EXPECT_EQ(load(c.text), c.error) << c.text;
    EXPECT_EQ(views(), c.views) << c.text;
  }
}

// "Level" is both an option and a property here, and the two do not mix: the option's current
// value only decides whether the block with the property "Level: 7" is read.
TEST_F(ViewReader, OptionStatementsDeclareOptions) {
  load("OPTION \"Flat\";\nTree VIEW \"X\" { OPTION \"Level\" = \"1 Level\"; OPTION \"Level\" = \"All\" { Level: 7; } }");
  ViewConfig *x = viewlogFirstConfig(viewlogLookup("x"));
  ASSERT_NE(x, nullptr);
  // The options of a view include those declared outside any view, so Flat is found here too.
  // Having no values of its own, it starts at Off.
  OptionList *options = viewConfigOptions(x);
  EXPECT_STREQ(optionCurrent(optionListFind(options, "Flat")), "Off");
  EXPECT_STREQ(optionCurrent(optionListFind(options, "Level")), "1 Level");
  int level = -1;
  propertyLookup(x, 0, "Level", options, &level);
  EXPECT_EQ(level, 0);  // the MaxLevel default: "All" is not current
  // Once "All" is current the block holds, and the same lookup answers the 7 written in it.
  optionSetValuePartial(options, "Level", "All", 0);
  propertyLookup(x, 0, "Level", options, &level);
  EXPECT_EQ(level, 7);
}

// Inside quotes a comment sign, a semicolon and a line break are plain text. Where a property has
// several words but gives a single text, only the first counts: Title drops its "x", and "c
// callby" comes back as "c".
TEST_F(ViewReader, StringsKeepWhatTheyHold) {
  EXPECT_EQ(load("Title: \"a#b;c\nd\" x;\nName: \"\";\nExcludeSecondRelation: c callby;"), "");
  const char *text = nullptr;
  propertyLookup(nullptr, 0, "Title", nullptr, &text);
  EXPECT_STREQ(text, "a#b;c\nd");
  propertyLookup(nullptr, 0, "Name", nullptr, &text);
  EXPECT_STREQ(text, "");
  propertyLookup(nullptr, 0, "ExcludeSecondRelation", nullptr, &text);
  EXPECT_STREQ(text, "c");
}

// Neither the nesting nor the message may grow with the input. 100000 opening parentheses must end
// in an ordinary syntax error at one of them, while the 64 levels at the end must still be read.
TEST_F(ViewReader, DamagedFilesAreBounded) {
  std::string deep = "Name: " + std::string(100000, '(') + "x;";
  std::string error = load(deep);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // The failure output is cut to 200 characters.
  EXPECT_EQ(error.rfind("Syntax Error in config file '", 0), 0u) << error.substr(0, 200);
  EXPECT_NE(error.find("at token '('"), std::string::npos) << error.substr(0, 200);
  std::string longToken(10000, 'w');
  // Title has no colon, so the long word itself becomes the token at fault. 10000 characters would
  // go into the message, which must stay under 1028 and still keep the path and the line.
  error = load("Tree VIEW \"X\" { Title " + longToken + " }");
  EXPECT_LT(error.size(), 1028u);
  EXPECT_EQ(error.rfind("Syntax Error in config file '" + home.path("c.cfg") + "' at line 1 at token '", 0), 0u);
  // 64 levels are fine.
  EXPECT_EQ(load("Name: " + std::string(64, '(') + "x" + std::string(64, ')') + ";"), "");
}

// configAnalyze answers 1 and gives a message, or answers 0 and sets the message to null. The
// pointer still holds the first message at the second call, so the last check proves that it is
// reset.
TEST_F(ViewReader, AFileThatCannotBeOpenedSaysSo) {
  const char *error = nullptr;
  EXPECT_EQ(configAnalyze("nosuch.cfg", &error), 1);
  EXPECT_EQ(std::string(error), "unable to open config file '" + home.path("nosuch.cfg") + "'");
  home.write("good.cfg", "Tree VIEW \"X\" { }");
  EXPECT_EQ(configAnalyze("good.cfg", &error), 0);
  EXPECT_EQ(error, nullptr);
}

// The registry outlives the database: the second block opens a new one and finds "Both" without
// any load of its own. Only the set of languages decides whether files are read, not their
// contents.
TEST(ViewLoading, FilesOfTheDatabaseLanguagesLoadOncePerSet) {
  ViewHome home;
  home.write("ada.cfg", "Tree VIEW \"Both\" { StartEntity: ada procedure; }\nTree VIEW \"Ada Only\" { }");
  home.write("c.cfg", "Tree VIEW \"Both\" { StartEntity: c function; }");
  {
    // The block closes this database before the next one is opened.
    DbFixture db(0, 1 | 2);
    EXPECT_EQ(home.reload(), 0);
    Viewlog *both = viewlogLookup("Both");
    ASSERT_NE(both, nullptr);
    // Two files that define the same view name share one entry, with the definitions in the order
    // the files were read.
    ASSERT_EQ(lsCount(both->configs), 2);
    LsList *start = nullptr;
    propertyLookup(static_cast<ViewConfig *>(both->configs->first->datum), 0, "StartEntity", nullptr, &start);
    EXPECT_EQ(dgKindIn(kindId("Ada Procedure"), start), 1);  // ada.cfg first
    lsDestroy(start);
    EXPECT_NE(viewlogLookup("Ada Only"), nullptr);
  }
  // The same languages again: the files are not read, also when they changed.
  home.write("c.cfg", "Tree VIEW \"Changed\" { }");
  {
    DbFixture db(0, 1 | 2);
    EXPECT_EQ(viewlogLookup("Changed"), nullptr);
    EXPECT_NE(viewlogLookup("Both"), nullptr);
    // With the remembered set cleared, the load takes the same languages for new ones and reads
    // the changed c.cfg.
    configForgetLanguages();
    EXPECT_EQ(configLoadForLanguages(), 0);
    EXPECT_NE(viewlogLookup("Changed"), nullptr);
  }
}

// Six files are wanted and fortran.cfg is the one not written. What ada.cfg and c.cfg registered
// before it remains, while the three files after it are not read.
TEST(ViewLoading, AMissingFileStopsTheLaterOnes) {
  ViewHome home;
  for (const char *name : {"ada.cfg", "c.cfg", "java.cfg", "jovial.cfg", "pascal.cfg"})
    home.write(name, std::string("Tree VIEW \"") + name + "\" { }");
  DbFixture db(0, 63);
  EXPECT_EQ(home.reload(), 1);
  ASSERT_NE(configLoadError(), nullptr);
  EXPECT_EQ(std::string(configLoadError()), "unable to open config file '" + home.path("fortran.cfg") + "'");
  EXPECT_NE(viewlogLookup("ada.cfg"), nullptr);
  EXPECT_NE(viewlogLookup("c.cfg"), nullptr);
  for (const char *name : {"java.cfg", "jovial.cfg", "pascal.cfg"}) EXPECT_EQ(viewlogLookup(name), nullptr) << name;
}

// A syntax error, unlike a file that cannot be opened, does not stop the load: c.cfg is still read
// and its view registered. The overall answer is 1 all the same, and the message must still name
// ada.cfg after the good file.
TEST(ViewLoading, AnEarlierFilesErrorIsNotHiddenByALaterGoodFile) {
  ViewHome home;
  home.write("ada.cfg", "Tree VIEW \"A\" { Title: x }");
  home.write("c.cfg", "Tree VIEW \"C\" { }");
  DbFixture db(0, 1 | 2);
  EXPECT_EQ(home.reload(), 1);
  ASSERT_NE(configLoadError(), nullptr);
  EXPECT_NE(std::string(configLoadError()).find(home.path("ada.cfg")), std::string::npos);
  EXPECT_NE(viewlogLookup("C"), nullptr);
}

}  // namespace
