// The list rules of the include and macro editors, without a display.
#include "gui/config_lists.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// guiListAdd returns the row to select, which is not always the row just added, and reports
// through its flag whether the list grew. The steps share one list, so each expectation builds on
// the calls before it.
TEST(ConfigLists, AddingSelectsTheFirstEntryEqualWithoutCase) {
  Names list;
  bool added = false;
  EXPECT_EQ(guiListAdd(list, "  /inc", &added), 0);
  EXPECT_TRUE(added);
  EXPECT_EQ(list, Names{"/inc"});
  EXPECT_EQ(guiListAdd(list, "/INC", &added), 0);  // a second entry; the first equal without case is selected
  EXPECT_TRUE(added);
  EXPECT_EQ(list, (Names{"/inc", "/INC"}));
  // An exact duplicate is not stored again, but row 0 still comes back: "/inc" matches without
  // case before the exact "/INC" in row 1 is reached.
  EXPECT_EQ(guiListAdd(list, "/INC", &added), 0);
  EXPECT_FALSE(added);
  // Text that is empty once its blanks are gone yields -1, no row to select, and the list keeps
  // its two entries.
  EXPECT_EQ(guiListAdd(list, "   ", &added), -1);
  EXPECT_EQ(guiListAdd(list, "", &added), -1);
  EXPECT_EQ(list.size(), 2u);
  Names sorted = {"b.h"};
  // With the last argument true the entry goes to its sorted place: "a.h" lands before "b.h", so
  // its row is 0 and not 1.
  EXPECT_EQ(guiListAdd(sorted, "a.h", &added, true), 0);
  EXPECT_EQ(sorted, (Names{"a.h", "b.h"}));
}

TEST(ConfigLists, RemovingMovingAndTheButtons) {
  const struct {
    Names before;
    int row;
    Names after;
    // The row to select after the removal, -1 once the list is empty. Row 5 of a one-entry list
    // removes nothing and still gives row 0.
    int selected;
  } removals[] = {
      {{"a", "b", "c"}, 1, {"a", "c"}, 1},
      {{"a", "b", "c"}, 2, {"a", "b"}, 1},  // the last: the new last
      {{"a"}, 0, {}, -1},
      {{"a"}, 5, {"a"}, 0},
  };
  for (const auto &r : removals) {
    Names list = r.before;
    EXPECT_EQ(guiListRemove(list, r.row), r.selected);
    EXPECT_EQ(list, r.after);
  }
  Names list = {"a", "b"};
  // The last argument is true for up and false for down. The result is the row where the entry now
  // stands, so the selection can follow it.
  EXPECT_EQ(guiListMove(list, 0, false), 1);
  EXPECT_EQ(list, (Names{"b", "a"}));
  EXPECT_EQ(guiListMove(list, 0, true), 0);  // nothing before the first
  const struct {
    int count, row;
    bool up, down;
  } buttons[] = {{2, 0, false, true}, {2, 1, true, false}, {3, 1, true, true}, {1, 0, false, false},
                 {2, -1, false, false}};
  // Up needs a row before the selected one and down a row after it. A single entry or no
  // selection, row -1, therefore enables neither.
  for (const auto &b : buttons) {
    const GuiMoveButtons states = guiListMoveButtons(b.count, b.row);
    EXPECT_EQ(states.up, b.up) << b.count << " " << b.row;
    EXPECT_EQ(states.down, b.down) << b.count << " " << b.row;
  }
  // The name starts after the last backslash, slash or colon, so "  C:x.h" gives "x.h" and a text
  // that ends in a slash gives an empty name.
  for (const auto &[text, name] : std::vector<std::pair<std::string, std::string>>{
           {"sub\\missing.h", "missing.h"}, {"sub/missing.h", "missing.h"}, {"  C:x.h", "x.h"}, {"plain.h", "plain.h"},
           {"   ", ""}, {"dir/", ""}})
    EXPECT_EQ(guiIncludeFileName(text), name) << text;
  EXPECT_TRUE(guiListHoldsNoCase({"WIN32"}, "win32"));
}

TEST(ConfigLists, MacroRowsStaySortedByName) {
  // A "=" typed in the name field wins over the definition field. Without one the two are joined,
  // and an empty definition still leaves the "=" behind: "NDEBUG=".
  EXPECT_EQ(guiMacroStored("DEBUG=2", "anything"), "DEBUG=2");
  EXPECT_EQ(guiMacroStored("DEBUG", "2"), "DEBUG=2");
  EXPECT_EQ(guiMacroStored("NDEBUG", ""), "NDEBUG=");
  // Only the first "=" separates name and definition, so later ones belong to the definition.
  EXPECT_EQ(guiMacroName("A=B=C"), "A");
  EXPECT_EQ(guiMacroDefinition("A=B=C"), "B=C");
  EXPECT_EQ(guiMacroDefinition("A"), "");
  Names values;
  // DEBUG2 goes in first to show that rows sort by name. Compared as whole texts, "DEBUG2=1" would
  // come before "DEBUG=1", since '2' sorts before '='.
  guiMacroSet(values, "DEBUG2=1");
  EXPECT_EQ(guiMacroSet(values, "DEBUG=1"), 0);
  guiMacroSet(values, "B");
  EXPECT_EQ(values, (Names{"B", "DEBUG=1", "DEBUG2=1"}));
  EXPECT_EQ(guiMacroSet(values, "DEBUG=3"), 1);  // replaced in its place
  EXPECT_EQ(values, (Names{"B", "DEBUG=3", "DEBUG2=1"}));
  const auto none = [](const std::string &) { return false; };
  // Row 2 was the last, so the selection moves back to row 1.
  EXPECT_EQ(guiMacroRemove(values, 2, none), 1);
  EXPECT_EQ(values, (Names{"B", "DEBUG=3"}));
  // Locked rows (from Visual C++) stay, and the selection walks past them.
  const auto locked = [](const std::string &value) { return value.rfind("MS", 0) == 0; };
  const struct {
    Names before;
    int row;
    Names after;
    int selected;
  } cases[] = {
      {{"A", "MS1", "MS2", "B"}, 3, {"A", "MS1", "MS2"}, 0},  // back past MS2 and MS1 to A
      {{"MS1", "B", "C"}, 1, {"MS1", "C"}, 1},                 // back finds none: forward to C
      {{"MS1", "B"}, 1, {"MS1"}, -1},                          // none left to select
      {{"B", "MS1"}, 0, {"MS1"}, -1},
      {{"MS1", "B"}, 0, {"MS1", "B"}, 0},                      // a locked row is not removed
      {{}, 0, {}, 0},
  };
  for (const auto &c : cases) {
    Names list = c.before;
    EXPECT_EQ(guiMacroRemove(list, c.row, locked), c.selected);
    EXPECT_EQ(list, c.after);
  }
}

TEST(ConfigLists, CutTexts) {
  EXPECT_EQ(guiMacroNameCut("SHORT", 10), "SHORT");
  // Seven characters and two dots make nine, one below the limit of ten. A limit of 2 leaves no
  // room for any character, and the result is empty.
  EXPECT_EQ(guiMacroNameCut("A_VERY_LONG_NAME", 10), "A_VERY_..");  // its first L - 3 characters and ".."
  EXPECT_EQ(guiMacroNameCut("ABCDEF", 2), "");
  const auto eight = [](const std::string &text) { return int(text.size()) * 8; };
  EXPECT_EQ(guiFitText("types.h", 100, eight), "types.h");
  // 80 pixels hold ten characters: seven of the text and the three dots. At 24 pixels only the
  // dots are left, and at 20 not even those.
  EXPECT_EQ(guiFitText("a/very/long/replacement.h", 80, eight), "a/very/...");  // 10 characters fit
  EXPECT_EQ(guiFitText("abcdef", 20, eight), "");  // three characters do not fit
  EXPECT_EQ(guiFitText("abcd", 24, eight), "...");
}

TEST(ConfigLists, ImportLines) {
  const struct {
    std::string line;
    // 1 for a macro, 0 for a blank line, -1 for a line with more than two words. Blanks, tabs and
    // carriage returns all separate words, and the last case shows that names and definitions of
    // thousands of characters arrive uncut.
    int kind;
    std::string name, definition;
  } cases[] = {
      {"A 1", 1, "A", "1"},
      {"", 0, "", ""},
      {" \t\r", 0, "", ""},
      {"B", 1, "B", ""},
      {"C 3 x", -1, "", ""},
      {"D\t\t4\r", 1, "D", "4"},
      {"E\r5", 1, "E", "5"},
      {std::string(5000, 'N') + " " + std::string(3000, 'v'), 1, std::string(5000, 'N'), std::string(3000, 'v')},
  };
  for (const auto &c : cases) {
    std::string name, definition;
    EXPECT_EQ(guiMacroImportLine(c.line, &name, &definition), c.kind) << c.line.substr(0, 20);
    // The two outputs are compared only for a macro line; for the other kinds the test demands
    // nothing of them.
    if (c.kind == 1) {
      EXPECT_EQ(name, c.name);
      EXPECT_EQ(definition, c.definition);
    }
  }
}

}  // namespace
