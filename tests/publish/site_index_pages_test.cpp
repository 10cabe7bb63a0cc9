// Index pages of the site: letters and their order, the pages' links to each
// other, tables broken every 100 rows, empty indexes, the order of equal
// names, and the indexes of each language.
#include <filesystem>

#include "publish/site/index_pages.h"
#include "tests/publish/site_fixture.h"

namespace {

// Checks the pages by looking for exact pieces of the text written to disk. Most tests hand names
// and kinds to writeIndexes(), which fills the database, prepares the site and writes the pages,
// and then read single pages with page(). The pieces are script calls: parent.iE is a row,
// parent.iH the heading with the page before, parent.iF the page after. The test of the languages
// writes no pages and asks siteIndexes() for its names instead.
class SiteIndexPages : public SiteTest {
 protected:
  // Folder of the index pages, with a slash at its end. It is empty until writeIndexes() has run,
  // so page() works only after that.
  std::string index;

  // One file z.c holding functions and objects of these names, then the pages of every index.
  void writeIndexes(const std::vector<std::pair<std::string, const char *>> &entities) {
    // The file record and the update around it are both closed before prepare() and the listing
    // read the database.
    db->begin();
    db->file("z.c", "c code file");
    for (const auto &[name, kind] : entities) db->entity(name.c_str(), kind);
    db->endFile();
    db->end();
    prepare();
    QdbEntity **set = nullptr;
    int count = 0;
    // The set holds z.c itself besides the given names, so the full index has one row more than
    // the entities passed in. The array is released here with qdbListEntityFree.
    siteEntityList(&set, &count);
    EXPECT_EQ(putEntityIndexes(set, count), 0);
    qdbListEntityFree(set);
    index = nav + "/index/";
  }

  std::string page(const std::string &name) { return readFile(index + name); }

  // The search goes on one character behind each match, so overlapping matches count too: "aa" is
  // found twice in "aaa".
  static int count(const std::string &text, const std::string &part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
  }

  // The row of an entity that has no place (these entities have no references).
  static std::string row(QdbEntity *e, const char *kind) {
    // The name goes in without escaping, so this suits names free of quotes and tags;
    // NamesAreScriptText spells out its rows itself.
    return "parent.iE(" + std::to_string(qdbEntityId(e)) + ",'" + qdbEntityNameLong(e) + "','" + kind + "',0,'');\n";
  }
};

TEST_F(SiteIndexPages, LettersAndTheirPages) {
  // The capital in Alpha shows that case does not matter for the letter, and _x and 9y must share
  // the one page for names that begin with no letter.
  writeIndexes({{"beta", "c function"}, {"Alpha", "c function"}, {"_x", "c function"}, {"9y", "c function"}});
  QdbEntity *file = dbEntity("z.c");
  std::string a = page("fullindex_a.html");
  std::string b = page("fullindex_b.html");
  EXPECT_NE(a.find(row(dbEntity("Alpha"), "Function")), std::string::npos) << a;
  EXPECT_EQ(a.find("'beta'"), std::string::npos) << a;
  EXPECT_NE(b.find(row(dbEntity("beta"), "Function")), std::string::npos) << b;
  // The links run both ways between neighbours: B points back to A, A on to B and back to
  // Non-Alpha.
  EXPECT_NE(b.find("parent.iH('All Entity Index: B','fullindex_a.html')\n"), std::string::npos) << b;
  EXPECT_NE(a.find("parent.iF('fullindex_b.html')\n"), std::string::npos) << a;
  EXPECT_NE(a.find("parent.iH('All Entity Index: A','fullindex_non.html')\n"), std::string::npos) << a;

  std::string non = page("fullindex_non.html");
  size_t nine = non.find("'9y'"), under = non.find("'_x'");
  EXPECT_NE(nine, std::string::npos) << non;
  EXPECT_NE(under, std::string::npos) << non;
  // The digit sorts before the underscore although _x was written first, so the order comes from
  // the names and not from the database.
  EXPECT_LT(nine, under);
  // Non-Alpha opens the chain, so its link back is the number 0 and not a quoted page name.
  EXPECT_NE(non.find("parent.iH('All Entity Index: Non-Alpha',0)\n"), std::string::npos) << non;
  EXPECT_NE(non.find("parent.iF('fullindex_a.html')\n"), std::string::npos) << non;
  // The file is its own place, at line 1; its page is the last and ends the chain.
  std::string name = entityNameString(file);
  std::string last = page(std::string("fullindex_") + char(tolower(name[0])) + ".html");
  EXPECT_NE(last.find("parent.iF(0)\n"), std::string::npos) << last;
  std::string id = std::to_string(qdbEntityId(file));
  EXPECT_NE(last.find("parent.iE(" + id + ",'" + name + "','File'," + id + ",'" + name + "');\n"), std::string::npos)
      << last;

  // The letter groups without members are empty pages; the summary counts the others.
  std::string c = page("fullindex_c.html");
  EXPECT_NE(c.find("No entities found\n"), std::string::npos) << c;
  // An empty page stays out of the chain: C has 0 on both sides although A and B have entities.
  EXPECT_NE(c.find("parent.iH('All Entity Index: C',0)\nparent.iF(0)\n"), std::string::npos) << c;
  std::string summary = page("fullindex.html");
  // The 2 stands for 9y and _x, the 1 for Alpha.
  EXPECT_NE(summary.find("<TR><TD><A HREF=\"fullindex_non.html\">Non-Alpha</A></TD><TD>2</TD></TR>"
                         "<TR><TD><A HREF=\"fullindex_a.html\">A</A></TD><TD>1</TD></TR>"),
            std::string::npos)
      << summary;
  std::string toc = page("fullindexTOC.html");
  // A letter with entities is a link, while C is a bare cell.
  EXPECT_NE(toc.find("<TABLE NAME='alphaTable' BORDER WIDTH=95%><TR>"
                     "<TD><A HREF=\"fullindex_non.html\" TARGET=\"index\">Non-Alpha</A></TD>"
                     "<TD><A HREF=\"fullindex_a.html\" TARGET=\"index\">A</A></TD>"
                     "<TD><A HREF=\"fullindex_b.html\" TARGET=\"index\">B</A></TD><TD>C</TD>"),
            std::string::npos)
      << toc;
  EXPECT_NE(toc.find("<TD><A HREF=\"fullindex.html\" TARGET=\"index\">All</A></TD></TR></TABLE>\n"),
            std::string::npos);
}

TEST_F(SiteIndexPages, HundredRowsATable) {
  std::vector<std::pair<std::string, const char *>> many;
  // The names run from m1000 to m1249, all of one length, so their text order is also their number
  // order.
  for (int i = 0; i < 250; i++) many.push_back({"m" + std::to_string(1000 + i), "c function"});
  writeIndexes(many);
  std::string m = page("funcindex_m.html");
  const std::string split = "</script>\n</TABLE><HR>\n<TABLE WIDTH=95%>\n<script language='JavaScript'>\n";
  // A break follows row 100 and row 200, which gives two breaks and three tables of 100, 100 and
  // 50 rows.
  EXPECT_EQ(count(m, split), 2);
  EXPECT_EQ(count(m, "parent.iE("), 250);
  size_t first = m.find(split), second = m.find(split, first + 1);
  EXPECT_EQ(count(m.substr(0, first), "parent.iE("), 100);
  EXPECT_EQ(count(m.substr(first, second - first), "parent.iE("), 100);
  EXPECT_NE(m.find("'m1099'", 0), std::string::npos);
  // m1099 is the hundredth row, the last before the first break; m1100 opens the second table.
  EXPECT_LT(m.find("'m1099'"), first);
  EXPECT_GT(m.find("'m1100'"), first);
}

TEST_F(SiteIndexPages, EmptyIndex) {
  writeIndexes({{"f", "c function"}});
  for (const char *letter : {"non", "a", "m", "z"})
    EXPECT_NE(page(std::string("classindex_") + letter + ".html").find("No entities found\n"), std::string::npos);
  int empty = 0;
  for (const auto &entry : std::filesystem::directory_iterator(index)) {
    std::string name = entry.path().filename().string();
    // The underscore in the prefix keeps classindex.html and classindexTOC.html out of the count.
    if (name.rfind("classindex_", 0) == 0 && readFile(entry.path().string()).find("No entities found") != std::string::npos)
      empty++;
  }
  // 26 letters and the page for Non-Alpha.
  EXPECT_EQ(empty, 27);
  std::string summary = page("classindex.html");
  EXPECT_EQ(summary.find("<TR>"), std::string::npos) << summary;
  std::string toc = page("classindexTOC.html");
  EXPECT_NE(toc.find("<TD>Non-Alpha</TD><TD>A</TD>"), std::string::npos) << toc;
  // With no entity in the whole index even "All" loses its link.
  EXPECT_NE(toc.find("<TD>Z</TD><TD>All</TD></TR></TABLE>\n"), std::string::npos) << toc;
  EXPECT_EQ(toc.find("<A "), std::string::npos) << toc;
}

TEST_F(SiteIndexPages, EqualNamesByKindThenId) {
  // All three names are equal when case is ignored, so kind and id alone decide their order.
  writeIndexes({{"same", "c object global"}, {"same", "c function"}, {"Same", "c function"}});
  QdbEntity **all = nullptr;
  int32_t n = 0;
  qdbListEntity(&all, &n);
  std::vector<QdbEntity *> same;
  for (int i = 0; i < n; i++)
    if (strcasecmp(qdbEntityName(all[i]), "same") == 0) same.push_back(all[i]);
  ASSERT_EQ(same.size(), 3u);
  // The expected order is worked out from the database, since the test does not know the numbers
  // of the kinds and ids beforehand.
  std::sort(same.begin(), same.end(), [](QdbEntity *a, QdbEntity *b) {
    if (qdbEntityKind(a) != qdbEntityKind(b)) return qdbEntityKind(a) < qdbEntityKind(b);
    return qdbEntityId(a) < qdbEntityId(b);
  });
  std::string s = page("fullindex_s.html");
  size_t last = 0;
  for (QdbEntity *e : same) {
    size_t at = s.find("parent.iE(" + std::to_string(qdbEntityId(e)) + ",");
    ASSERT_NE(at, std::string::npos) << s;
    // Positions must rise strictly, so each row stands behind the one before it in the sorted
    // list.
    EXPECT_GT(at, last);
    last = at;
  }
}

TEST_F(SiteIndexPages, IndexesOfEachLanguage) {
  // The lambda asks siteIndexes() anew on each call, so the second call sees the language of the
  // project opened in between.
  auto names = [] {
    std::vector<std::string> found;
    for (const SiteIndex &i : siteIndexes()) found.push_back(i.name);
    return found;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"fullindex", "fileindex", "objindex", "typeindex", "funcindex",
                                                "macroindex", "classindex"}));
  // Opens an Ada project. The first four indexes stay, and those for functions, macros and classes
  // give way to packages, programs and subprograms.
  open(2);
  EXPECT_EQ(names(), (std::vector<std::string>{"fullindex", "fileindex", "objindex", "typeindex", "packageindex",
                                                "programindex", "subprogramindex"}));
}

TEST_F(SiteIndexPages, NamesAreScriptText) {
  // Each name would break out of its place if written raw: the quote ends the script string, and
  // the closing tag ends the script element, which an HTML parser does even inside a string. On
  // the page a backslash stands before the quote and before the slash.
  writeIndexes({{"it's", "c function"}, {"a</script>b", "c function"}});
  std::string i = page("fullindex_i.html");
  EXPECT_NE(i.find(",'it\\'s','Function',"), std::string::npos) << i;
  std::string a = page("fullindex_a.html");
  EXPECT_NE(a.find(",'a<\\/script>b','Function',"), std::string::npos) << a;
}

}  // namespace
