// Text diagrams: one line per selected reference in the database's order,
// the line format with long kind names, views without "Relation", the
// title and introduction, and the reads of the current text layout.
#include "qgraph/text_diagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "qgraph/diagram.h"
#include "qgraph/graph_access.h"
#include "tests/qgraph/decl_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// "Calls" sets relation, title and introduction, while "Everything" leaves all three to their
// defaults. The doubled backslash puts \n into the view's text, and the title tests expect a
// single blank in its place.
const char *const kViews =
    "List VIEW \"Calls\" { StartEntity: c function; Relation: c call; Title: \"Calls of\\n[name]\";"
    " Intro: \"[kind] [name]\"; }\n"
    "List VIEW \"Everything\" { StartEntity: c function; }\n";

// Copies the text of each line in list order; a null diagram or a null list gives an empty result.
Lines lines(TextDiagram *text) {
  Lines out;
  for (LsElement *e = text && text->lines ? text->lines->first : nullptr; e; e = e->next)
    out.emplace_back(static_cast<TextDiagramLine *>(e->datum)->text);
  return out;
}

// x calls y twice (lines 1, 2), f calls g three times (3, 4, 5), virtually once (6), and uses v (7).
class TextViews : public ::testing::Test {
 protected:
  TextViews()
      : t(kViews, {{"x"}, {"y"}, {"f"}, {"g"}, {"v", "c object global"}},
          {{"x", "y"}, {"x", "y"}, {"f", "g"}, {"f", "g"}, {"f", "g"}, {"f", "g", "c call virtual"},
           {"f", "v", "c use"}}) {}

  TextDiagram *text(const char *view, const char *entity = "f") {
    Diagram *d = t.diagram(entity, view);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_NE(d, nullptr);
    text_diagCreate(d);
    return d->text;
  }
  std::string file() { return dgEntityLongname(dbEntity("decl.c")); }
  // Builds an expected line. The caller pads the kind to ten characters, and a longer one such as
  // "C Call Virtual" is not cut but pushes the rest to the right. Number and blanks together fill
  // seven columns: 1 + 6 or 2 + 5.
  std::string line(const char *kind, int number, const char *target) {
    return std::string("    ") + kind + "  FILE: " + file() + "   LINE: " + std::to_string(number) +
           std::string(number < 10 ? 6 : 5, ' ') + target;
  }

  DeclFixture t;
};

TEST_F(TextViews, OneLinePerReferenceInDatabaseOrder) {
  TextDiagram *calls = text("Calls");
  ASSERT_NE(calls, nullptr);
  EXPECT_EQ(lines(calls), (Lines{line("C Call    ", 3, "g"), line("C Call    ", 4, "g"), line("C Call    ", 5, "g"),
                                 line("C Call Virtual", 6, "g")}));
  auto *first = static_cast<TextDiagramLine *>(calls->lines->first->datum);
  EXPECT_STREQ(first->kindName, "C Call");
  EXPECT_EQ(first->fileName, file());
  EXPECT_EQ(first->line, 3);
  EXPECT_EQ(first->target, dbEntity("g"));
  EXPECT_STREQ(calls->title, "Calls of f");
  EXPECT_STREQ(calls->intro, "Function f");
}

TEST_F(TextViews, WithoutRelationEveryKindIsListed) {
  TextDiagram *all = text("Everything");
  Lines got = lines(all);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got.back(), line("C Use     ", 7, "v"));
  EXPECT_STREQ(all->title, "f");  // "Title" defaults to "[name]"
  EXPECT_STREQ(all->intro, "");   // no "Intro"
}

TEST_F(TextViews, NoReferencesGiveTitleAndIntroOnly) {
  // g is only ever the target of calls in this data, so a view of its own calls has nothing to
  // list.
  TextDiagram *none = text("Calls", "g");
  EXPECT_EQ(lines(none), Lines{});
  EXPECT_STREQ(none->title, "Calls of g");
}

TEST_F(TextViews, ReloadAndCreateAgainReplaceTheLines) {
  Diagram *d = t.diagram("f", "Calls");
  text_diagCreate(d);
  TextDiagram *first = d->text;
  text_diagReload(first);
  // Still 4 and not 8: a reload refills the same layout instead of adding to it.
  EXPECT_EQ(lines(first).size(), 4u);
  // From here on the pointer first must not be used; only d->text is valid.
  text_diagCreate(d);  // the old layout goes
  EXPECT_EQ(lines(d->text).size(), 4u);
  diagListRemove(d);   // and the new one with its diagram
}

TEST_F(TextViews, ReadsOfTheCurrentTextLayout) {
  Diagram *d = t.diagram("f", "Calls");
  text_diagCreateCurrent(d);
  EXPECT_EQ(text_registryCurrent(), d->text);
  char *title = get_TextDrawingTitle();
  char *intro = get_TextDrawingIntro();
  EXPECT_STREQ(title, "Calls of f");
  EXPECT_STREQ(intro, "Function f");
  // Both getters hand over a string that the caller has to free.
  memFree(title, "test");
  memFree(intro, "test");
  EXPECT_EQ(text_lineCount(), 4);
  EXPECT_EQ(text_lineNumber(3), 6);
  EXPECT_STREQ(text_lineKindName(3), "C Call Virtual");
  EXPECT_EQ(std::string(text_lineFileName(0)), file());
  EXPECT_STREQ(text_lineTargetName(0), "g");
  EXPECT_EQ(std::string(text_lineText(0)), line("C Call    ", 3, "g"));
  EXPECT_EQ(text_lineText(4), nullptr);
  EXPECT_EQ(text_lineNumber(-1), 0);
  diagListRemove(d);
  EXPECT_EQ(text_registryCurrent(), nullptr);
  EXPECT_EQ(text_lineCount(), 0);
  // Even without a current layout the getter returns an empty string, not null, and it has to be
  // freed in the same way.
  char *empty = get_TextDrawingTitle();
  EXPECT_STREQ(empty, "");
  memFree(empty, "test");
}

}  // namespace
