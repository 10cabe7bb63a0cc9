// Bookmarks on a C database in db/ of a temporary folder: merging lines, the
// names they are kept and stored under, reading the stored texts back, the
// change notifications and the database's close.
#include "project/bookmarks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "project/c_settings.h"
#include "project/settings.h"
#include "tests/project/settings_fixture.h"

namespace {

// Runs the bookmark functions against a database file and compares the results as short strings
// such as "10 20 30" or "/p/a.c@1, /p/b.c@4". Marks go in through the Bookmark functions or, as
// raw texts, through store; they are read from memory through marksOf and everyMark, and from the
// stored list through storedMarks. A change reaches the stored list at a write, so checks of the
// stored form come after writeAndReopen or cProjWrite. The counter below is shared by the whole
// process and is not set back, so its value has to be compared before and after a change.
int notified = 0;
void countNotification() { notified++; }

class Bookmarks : public ProjectDb {
 protected:
  Bookmarks() : ProjectDb(3, "db/x.qdb") {}
  std::string at(const std::string &relative) { return temp.at(relative); }
};

// The marks of an absolute name, "10 20 30", checked to end with -1.
std::string marksOf(const std::string &key) {
  const int *lines = nullptr;
  const int n = BookmarkGet(key.c_str(), &lines);
  if (!lines) return n == 0 ? "none" : "count without lines";
  std::string s;
  for (int i = 0; i < n; i++) s.append(i ? " " : "").append(std::to_string(lines[i]));
  // The read one past the count is valid because the array carries a closing -1, which is also why
  // -1 cannot be a mark itself.
  EXPECT_EQ(lines[n], -1) << key;
  return s;
}

// Every mark as "name@line" joined by ", ", names shortened by a prefix.
std::string everyMark(const std::string &prefix = "") {
  const char **files = nullptr;
  const int *lines = nullptr;
  const int n = BookmarkList(&files, &lines);
  std::string s;
  for (int i = 0; i < n; i++) {
    std::string name = files[i];
    if (!prefix.empty() && name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
    s.append(i ? ", " : "").append(name + "@" + std::to_string(lines[i]));
  }
  return s;
}

// Tells a list that was not stored ("missing") from one stored without entries (""), a difference
// the write tests depend on.
std::string storedMarks() {
  const char **list = nullptr;
  int count = 0;
  if (qdb_pGetStringList(QDB_P_BOOKMARKS, "Bookmarks", nullptr, &list, &count) != 0) return "missing";
  std::string s;
  for (int i = 0; i < count; i++) s.append(i ? ", " : "").append(list[i]);
  return s;
}

void store(std::vector<const char *> texts) {
  qdb_pSetStringList(QDB_P_BOOKMARKS, "Bookmarks", nullptr, texts.data(), int(texts.size()));
}

TEST_F(Bookmarks, LinesMergeAscendingWithoutRepeats) {
  const std::string file = at("db/a.c");
  const int lines[] = {30, 10, 20, 10};
  EXPECT_EQ(BookmarkAdd(4, file.c_str(), lines), 3);
  EXPECT_EQ(marksOf(file), "10 20 30");
  const int more[] = {25, 5, 30, 40, -1};
  // Five lines are passed but -1 and the known 30 add nothing: 3 marks plus 5, 25 and 40 give 6,
  // the new total and not the number added.
  EXPECT_EQ(BookmarkAdd(5, file.c_str(), more), 6);
  EXPECT_EQ(marksOf(file), "5 10 20 25 30 40");
  EXPECT_EQ(BookmarkAdd(0, file.c_str(), lines), 0);
  EXPECT_EQ(BookmarkAdd(-2, file.c_str(), lines), 0);
  EXPECT_EQ(BookmarkAdd(1, file.c_str(), nullptr), 0);
  EXPECT_EQ(marksOf(file), "5 10 20 25 30 40");
  EXPECT_EQ(marksOf(at("db/b.c")), "none");
}

TEST_F(Bookmarks, ARelativeNameIsKeptUnderItsAbsoluteName) {
  const int line = 7;
  BookmarkAdd(1, "src/a.c", &line);
  EXPECT_EQ(marksOf("src/a.c"), "none");
  EXPECT_EQ(marksOf(at("db/src/a.c")), "7");
  BookmarkRemove("src/a.c");  // exactly the key: nothing
  EXPECT_EQ(marksOf(at("db/src/a.c")), "7");
  BookmarkRemove(at("db/src/a.c").c_str());
  EXPECT_EQ(marksOf(at("db/src/a.c")), "none");
}

TEST_F(Bookmarks, KeysMindTheCase) {
  const int one = 1, two = 2;
  BookmarkAdd(1, "/p/a.c", &one);
  BookmarkAdd(1, "/p/A.c", &two);
  // Capital A has the smaller character code, so A.c is listed first although it was added second.
  EXPECT_EQ(everyMark(), "/p/A.c@2, /p/a.c@1");
}

TEST_F(Bookmarks, StoredTextsAreReadBack) {
  // Seven texts leave four marks: the one without '@' and the one with line -1 are dropped, and
  // the repeated /abs/g.c@5 counts once.
  store({"d/we@ird.c@12", "no line here", "f.c@-1", "/abs/g.c@5", "/abs/g.c@3", "/abs/g.c@5", "h.c@x"});
  writeAndReopen();
  EXPECT_EQ(marksOf(at("db/d/we@ird.c")), "12");  // split at the last '@'
  EXPECT_EQ(marksOf(at("db/f.c")), "none");       // the line -1 would end the array
  EXPECT_EQ(marksOf("/abs/g.c"), "3 5");
  EXPECT_EQ(marksOf(at("db/h.c")), "0");          // as atoi reads it
  EXPECT_EQ(everyMark(), "/abs/g.c@3, /abs/g.c@5, " + at("db/d/we@ird.c") + "@12, " + at("db/h.c") + "@0");
}

TEST_F(Bookmarks, TheStoredFormNamesOtherFilesRelatively) {
  const std::string projectFile = at("db/p.c");
  ASSERT_NE(qdb_pFileAdd(projectFile.c_str()), nullptr);
  const int lines[] = {2, 1};
  BookmarkAdd(2, projectFile.c_str(), lines);
  const int seven = 7;
  BookmarkAdd(1, at("other/b.c").c_str(), &seven);
  BookmarkAdd(1, "q.c", &seven);
  writeAndReopen();
  // The order follows the absolute names, db/p.c, db/q.c, other/b.c; sorting the stored texts
  // themselves would put ../other/b.c first.
  EXPECT_EQ(storedMarks(), projectFile + "@1, " + projectFile + "@2, q.c@7, ../other/b.c@7");
  EXPECT_EQ(marksOf(projectFile), "1 2");
  EXPECT_EQ(marksOf(at("other/b.c")), "7");
  EXPECT_EQ(marksOf(at("db/q.c")), "7");
}

TEST_F(Bookmarks, EachOperationNotifiesOnce) {
  BookmarkListenerAdd(countNotification);
  // A second registration of the same function adds no second call, as the rows expecting 1 show,
  // and a null listener is accepted.
  BookmarkListenerAdd(countNotification);
  BookmarkListenerAdd(nullptr);
  // The rows run in order on the same marks, so each one starts from the after text of the row
  // before; moving a row changes what the next ones must expect.
  struct Row {
    const char *what;
    std::function<void()> change;
    int notifications;
    const char *after;
  };
  // a.c comes twice with its lines out of order, 3 then 1; a count of 3 merges both, while the
  // set-all row passes 2 and so leaves out a.c@1.
  const char *files[] = {"/p/a.c", "/p/b.c", "/p/a.c"};
  const int lines[] = {3, 4, 1};
  const int two[] = {9, 8};
  const std::vector<Row> rows = {
      {"add many", [&] { BookmarkAddMany(3, files, lines); }, 1, "/p/a.c@1, /p/a.c@3, /p/b.c@4"},
      {"add many of none", [&] { BookmarkAddMany(0, files, lines); }, 0, "/p/a.c@1, /p/a.c@3, /p/b.c@4"},
      {"add many without lines", [&] { BookmarkAddMany(3, files, nullptr); }, 0, "/p/a.c@1, /p/a.c@3, /p/b.c@4"},
      {"add", [&] { BookmarkAdd(2, "/p/c.c", two); }, 1, "/p/a.c@1, /p/a.c@3, /p/b.c@4, /p/c.c@8, /p/c.c@9"},
      {"set", [&] { BookmarkSet(2, "/p/a.c", two); }, 1, "/p/a.c@8, /p/a.c@9, /p/b.c@4, /p/c.c@8, /p/c.c@9"},
      {"set of none", [&] { BookmarkSet(0, "/p/c.c", nullptr); }, 1, "/p/a.c@8, /p/a.c@9, /p/b.c@4"},
      {"set of a negative count", [&] { BookmarkSet(-1, "/p/a.c", two); }, 0, "/p/a.c@8, /p/a.c@9, /p/b.c@4"},
      {"set all", [&] { BookmarkSetAll(2, files, lines); }, 1, "/p/a.c@3, /p/b.c@4"},
      {"remove", [&] { BookmarkRemove("/p/b.c"); }, 1, "/p/a.c@3"},
      {"set all of none", [&] { BookmarkSetAll(0, nullptr, nullptr); }, 1, ""},
  };
  for (const Row &r : rows) {
    const int before = notified;
    r.change();
    EXPECT_EQ(notified - before, r.notifications) << r.what;
    EXPECT_EQ(everyMark(), r.after) << r.what;
  }
}

TEST_F(Bookmarks, AnUnchangedReadIsNotWrittenBack) {
  store({});
  writeAndReopen();
  const std::string before = readFile(path);
  // Listing makes the stored marks be read; that must neither set the modified flag nor change a
  // byte of the file at the next write.
  EXPECT_EQ(everyMark(), "");
  EXPECT_EQ(qdb_pIsModified(), 0);
  ASSERT_EQ(cProjWrite(), QDB_OK);
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(storedMarks(), "");
}

TEST_F(Bookmarks, ChangedMarksAreStoredAtTheWrite) {
  const int line = 4;
  BookmarkAdd(1, "/p/a.c", &line);
  EXPECT_EQ(storedMarks(), "missing");  // nothing is stored before the write
  ASSERT_EQ(cProjWrite(), QDB_OK);
  EXPECT_EQ(storedMarks(), "/p/a.c@4");
  BookmarkRemove(nullptr);
  writeAndReopen();
  EXPECT_EQ(storedMarks(), "");
}

TEST_F(Bookmarks, ACloseClearsEveryMark) {
  store({"/p/a.c@1", "/p/b.c@2"});
  writeAndReopen();
  EXPECT_EQ(everyMark(), "/p/a.c@1, /p/b.c@2");
  // Closing empties the marks in memory only: they are back after open, so the clearing did not
  // reach the stored list.
  qdbDbClose();
  EXPECT_EQ(everyMark(), "");
  open();
  EXPECT_EQ(everyMark(), "/p/a.c@1, /p/b.c@2");
}

}  // namespace
