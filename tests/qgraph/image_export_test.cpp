// The image export end to end: result codes, refusals by size, writes that
// fail, the files it writes and what they hold. Views are small view files
// in a temporary install home that links the build tree's fonts; a one-node
// Tree view with an empty "Name" and no "Shape" has an exact size:
// 2 × "DrawBorder" + 2 × "DrawNodeX" by 2 × "DrawBorder" + 2 × "DrawNodeY".
#include "qgraph/image_export.h"

#include <gd.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/list.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"
#include "qgraph/diagram.h"
#include "qgraph/option_string.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/view_options.h"
#include "qgraph/view_registry.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/font_fixture.h"
#include "tests/qgraph/tree_fixture.h"

namespace {

namespace fs = std::filesystem;

// A call graph (tests/qgraph/tree_fixture.h) in an install home whose fonts folder links the
// build tree's fonts, or is empty; windir is unset, so no other font is found.
class Drawn : public TreeFixture {
 public:
  // The base fixture sets up the install home first, since the fonts entry goes beside that home's
  // configs folder. Creating the link throws if the name is already taken, so each instance needs
  // a fresh home.
  Drawn(const std::vector<std::string> &functions, const std::vector<Call> &calls, bool withFonts = true)
      : TreeFixture(functions, calls) {
    // Both spellings go, because POSIX environment names are case-sensitive. The change is made to
    // the whole process and outlasts the fixture.
    unsetenv("windir");
    unsetenv("WINDIR");
    if (withFonts)
      fs::create_directory_symlink(kBuildHome + "/conf/qorvex/fonts", fonts());
    else
      fs::create_directory(fonts());
  }

  // Relies on configs() giving a path without a trailing slash; with one, parent_path() would
  // return the configs folder itself and the fonts would land inside it.
  std::string fonts() const { return fs::path(home.configs()).parent_path() / "fonts"; }
  std::string out(const std::string &name) const { return db.path(name); }
  // A failed reload is reported but does not stop the caller, so the checks after it can fail as a
  // consequence; look at the reload failure first.
  void views(const std::string &text) {
    home.write("c.cfg", text);
    EXPECT_EQ(home.reload(), 0);
  }
  // Takes away the small view file that views() writes, so that the shipped definitions are loaded
  // without it.
  void shippedViews() {
    home.remove("c.cfg");
    home.writeShipped();
    EXPECT_EQ(home.reload(), 0);
  }
  // The diagram the export lays out for the same view, entity and options.
  Diagram *laidOut(const char *viewName, QdbEntity *entity, const char *options) {
    // The definition is picked by entity as well as by name, since one view name can have
    // definitions that start at different kinds of entity.
    ViewConfig *config = viewlogConfigForEntity(viewlogLookup(viewName), entity);
    OptionList *copy = nullptr;
    // The option string is applied to a duplicate, which keeps overrides such as "Level=2" out of
    // the view's own list and so out of later draws. The duplicate is destroyed once diagNew
    // returns. An ImageDiagHost measures the text here, so that node sizes follow the same fonts
    // as the exported image.
    optionListDuplicate(viewConfigOptions(config), &copy);
    qgr_optionConvertFromString(options, viewName, copy);
    Diagram *d = diagNew(config, entity, copy, new ImageDiagHost, 1);
    optionListDestroy(copy);
    return d;
  }
};

// The one-node view "One" with the border and node margins given.
std::string oneNode(int border, int nodeX, int nodeY) {
  // With an empty name and no shape, only the margins count: border 450, nodeX 150 and nodeY 0
  // give 2 × 450 + 2 × 150 = 1200 wide and 2 × 450 + 0 = 900 high. Tests use this to hit a limit
  // exactly.
  return "Tree VIEW \"One\" { StartEntity: c function; Relation: c call; Entity: c function;\n"
         "  Name: \"\"; Shape: None; DrawBorder: " +
         std::to_string(border) + "; DrawNodeX: " + std::to_string(nodeX) + "; DrawNodeY: " + std::to_string(nodeY) +
         "; }\n";
}

// Null when the file cannot be opened or gd cannot read it as a PNG. Otherwise the caller owns the
// image and has to pass it to gdImageDestroy.
gdImagePtr load(const std::string &path) {
  FILE *in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return nullptr;
  gdImagePtr image = gdImageCreateFromPng(in);
  std::fclose(in);
  return image;
}

// The result shrinks to what fread delivered, so a file shorter than n comes back whole and a
// large n serves to read a complete small file. A file that cannot be opened gives an empty
// string.
std::string head(const std::string &path, size_t n) {
  std::string bytes(n, '\0');
  FILE *in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return "";
  bytes.resize(std::fread(bytes.data(), 1, n, in));
  std::fclose(in);
  return bytes;
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb &) const = default;
};
// Compares by colour instead of palette index, since the index a colour gets depends on the order
// in which the palette was filled.
Rgb rgbAt(gdImagePtr image, int x, int y) {
  const int c = gdImageGetPixel(image, x, y);
  return {gdImageRed(image, c), gdImageGreen(image, c), gdImageBlue(image, c)};
}
// Both corners are inside the counted box, and a box with reversed corners counts 0.
int countIn(gdImagePtr image, int x1, int y1, int x2, int y2, Rgb colour) {
  int n = 0;
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) n += rgbAt(image, x, y) == colour;
  return n;
}

TEST(ImageExport, ErrorTexts) {
  // The table runs past both ends of the codes that have a text, 3 to 7, so that a shifted or
  // overlong lookup shows up at 2 or 8.
  const struct {
    int code;
    const char *text;
  } cases[] = {{0, nullptr},
               {1, nullptr},
               {2, nullptr},
               {3, "Font was not found"},
               {4, "No image to save"},
               {5, "Image is too big to save"},
               {6, "Unable to create the given file"},
               {7, "Unsupported file format given"},
               {8, nullptr}};
  for (const auto &c : cases) {
    if (c.text)
      EXPECT_STREQ(qgr_ErrorText(c.code), c.text);
    else
      EXPECT_EQ(qgr_ErrorText(c.code), nullptr) << c.code;
  }
}

TEST(ImageExport, CodesBeforeAnythingIsDrawn) {
  Drawn t({"f"}, {});
  t.views(oneNode(10, 15, 15) +
        "Alias VIEW \"Nowhere\" { StartEntity: c function; AliasView: \"Missing\"; Relation: c call; }\n");
  QdbEntity *f = dbEntity("f");
  QdbEntity *file = dbEntity("calls.c", "c code file");
  ASSERT_NE(file, nullptr);
  // The last two rows are the same view with a different force flag: unforced, the export stops
  // because the view does not apply; forced, it goes on and ends without a diagram. The
  // "dir.png/out" row makes sure the extension is looked for after the last slash.
  const struct {
    const char *what;
    const char *view;
    QdbEntity *entity;
    const char *path;
    int force, result;
  } cases[] = {
      {".gif", "One", f, "out.gif", 1, QGR_UNSUPPORTED_FILE},
      {"no extension", "One", f, "out", 1, QGR_UNSUPPORTED_FILE},
      {"a dot only in the folder", "One", f, "dir.png/out", 1, QGR_UNSUPPORTED_FILE},
      {"no definition starts at a file", "One", file, "out.png", 1, QGR_NO_IMAGE},
      {"no such view", "Two", f, "out.png", 1, QGR_NO_IMAGE},
      {"an alias that leads nowhere does not apply", "Nowhere", f, "out.png", 0, QGR_NOT_APPLICABLE},
      {"forced, it makes no diagram", "Nowhere", f, "out.png", 1, QGR_NO_IMAGE},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(qgr_FileDraw(c.view, c.entity, "", t.out(c.path).c_str(), 0, 0, 0, c.force), c.result) << c.what;
    EXPECT_FALSE(fs::exists(t.out(c.path))) << c.what;
    // A refused export must also give up any diagram it has made, or diagrams would pile up over a
    // series of exports.
    EXPECT_EQ(diagListCount(), 0) << c.what;
  }
}

TEST(ImageExport, TheDatabasesDrawEntryMapsTheResult) {
  Drawn t({"f"}, {});
  t.views(oneNode(10, 15, 15));
  // This entry takes no limits and no force flag, and success is reported as the database's
  // QDB_OK. An unknown view and an unsupported extension each have to arrive as their own database
  // code.
  QdbEntity *f = dbEntity("f");
  EXPECT_EQ(qdbEntityDraw("No View Has This Name", f, "", t.out("out.png").c_str()), QDB_DRAW_NO_IMAGE);
  EXPECT_EQ(qdbEntityDraw("One", f, "", t.out("out.gif").c_str()), QDB_DRAW_UNSUPPORTED_FILE);
  EXPECT_EQ(qdbEntityDraw("One", f, "", t.out("out.png").c_str()), QDB_OK);
}

TEST(ImageExport, FontsAreFoundByNameOrByTheFallbacks) {
  Drawn t({"f"}, {});
  auto fonts = [&] { return t.fonts(); };
  const std::string defaultFont = fonts() + "/default.ttf";
  // The null check comes before the conversion because building a std::string from a null pointer
  // is undefined; a missing font then fails as a plain mismatch.
  EXPECT_EQ(std::string(qgr_FontLocate("cour") ? qgr_FontLocate("cour") : ""), fonts() + "/cour.ttf");
  EXPECT_EQ(qgr_FontLocate("NoSuchFace"), nullptr);
  EXPECT_EQ(qgr_FontLocate(nullptr), nullptr);
  EXPECT_EQ(std::string(qgr_FontFind("NoSuchFace") ? qgr_FontFind("NoSuchFace") : ""), defaultFont);

  ImageDiagHost host;
  // The unknown face falls back to the default font, and sizes of 0 and, below, -3 both leave 10
  // in force. Neither may reach the text drawing as a size.
  host.SetFont("NoSuchFace", 0);
  EXPECT_EQ(std::string(ImageDiagHost::CurrentFontFile()), defaultFont);
  EXPECT_EQ(host.FontSize(), 10);
  host.SetFont("cour", -3);
  EXPECT_EQ(host.FontSize(), 10);
  host.SetFont("cour", 14);
  EXPECT_EQ(ImageDiagHost().FontSize(), 14);  // one state for every host

  // times.ttf when there is no default.ttf, and nothing at all without fonts.
  fs::remove(fonts());
  // Removing the path took away the link, not the build tree's folder behind it. A real folder
  // takes its place so that a single face can be linked into it.
  fs::create_directory(fonts());
  fs::create_symlink(kBuildHome + "/conf/qorvex/fonts/times.ttf", fonts() + "/times.ttf");
  EXPECT_EQ(std::string(qgr_FontFind("NoSuchFace") ? qgr_FontFind("NoSuchFace") : ""), fonts() + "/times.ttf");
  fs::remove(fonts() + "/times.ttf");
  EXPECT_EQ(qgr_FontFind("NoSuchFace"), nullptr);
  // The face is set again because the fonts changed after the last SetFont; this call looks the
  // file up anew and finds none.
  host.SetFont("default", 10);
  EXPECT_EQ(ImageDiagHost::CurrentFontFile(), nullptr);
  // Starting at -1 shows that TextSize writes zeros itself when there is no font.
  int w = -1, h = -1;
  host.TextSize("text", &w, &h, 0, 0);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST(ImageExport, SizesAgainstTheLimits) {
  Drawn t({"f"}, {});
  QdbEntity *f = dbEntity("f");
  // A limit of 0 sets no bound. Area: 1200 × 900 = 1,080,000 exceeds 1,000,000, while 1000 × 1000
  // equals it and passes, so limits are inclusive. Width: 2 × 1 + 2 × 4499 = 9000. The 4096 border
  // gives 8192 × 8194, which is two rows more than the 8192 × 8192 = 67,108,864 pixels of 64 Mi,
  // and is refused although no limit was passed. An empty image is refused with the same code.
  const struct {
    const char *what;
    int border, nodeX, nodeY;
    const char *path;
    int widthLimit, heightLimit, areaLimit, result;
  } cases[] = {
      {"upper-case .PNG", 10, 15, 15, "a.PNG", 0, 0, 0, QGR_OK},
      {"mixed-case .Jpg", 10, 15, 15, "a.Jpg", 0, 0, 0, QGR_OK},
      {"1200 x 900 above the area", 450, 150, 0, "b.png", 0, 0, 1000000, QGR_TOO_BIG},
      {"1000 x 1000 at the area", 500, 0, 0, "c.png", 0, 0, 1000000, QGR_OK},
      {"9000 wide beyond 8000", 1, 4499, 0, "d.png", 8000, 0, 0, QGR_TOO_BIG},
      {"9000 wide within 9000", 1, 4499, 0, "e.png", 9000, 0, 0, QGR_OK},
      {"a PNG of 64 Mi pixels and two more rows", 4096, 0, 1, "i.png", 0, 0, 0, QGR_TOO_BIG},
      {"nothing to draw", 0, 0, 0, "j.png", 0, 0, 0, QGR_TOO_BIG},
  };
  for (const auto &c : cases) {
    t.views(oneNode(c.border, c.nodeX, c.nodeY));
    const std::string path = t.out(c.path);
    EXPECT_EQ(qgr_FileDraw("One", f, "", path.c_str(), c.widthLimit, c.heightLimit, c.areaLimit, 1), c.result)
        << c.what;
    // A file may exist only after success; each row has its own file name, so no earlier row can
    // hide a stray one.
    EXPECT_EQ(fs::exists(path), c.result == QGR_OK) << c.what;
    EXPECT_EQ(diagListCount(), 0) << c.what;
  }
  // The PNG signature and the first JPEG marker bytes show that the extension really selected the
  // encoder, whatever its case. Neither holds a zero byte, so comparing with a C string covers the
  // full length.
  EXPECT_EQ(head(t.out("a.PNG"), 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(head(t.out("a.Jpg"), 3), "\xff\xd8\xff");
  gdImagePtr image = load(t.out("c.png"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(gdImageSX(image), 1000);
  EXPECT_EQ(gdImageSY(image), 1000);
  gdImageDestroy(image);
}

// Eight levels of calls in columns 10000 apart: a tree over 70000 pixels wide and a few high.
TEST(ImageExport, BeyondTheLargestImageWhateverTheLimits) {
  Drawn t({"f", "g1", "g2", "g3", "g4", "g5", "g6", "g7"},
          {{"f", "g1"}, {"g1", "g2"}, {"g2", "g3"}, {"g3", "g4"}, {"g4", "g5"}, {"g5", "g6"}, {"g6", "g7"}});
  t.views("Tree VIEW \"Wide\" { StartEntity: c function; Relation: c call; Entity: c function;\n"
          "  Layout: Crossing; Name: \"\"; Shape: None; DrawBorder: 0; DrawNodeX: 0; DrawNodeY: 1; DrawRow: 10000; }\n");
  QdbEntity *f = dbEntity("f");
  int width = 0, height = 0;
  // Confirms the layout before the refusals are read: eight columns have seven gaps, 7 × 10000 =
  // 70000. At under 10 rows that is fewer than a million pixels, so the PNG refusals below come
  // from the length of a side and not from the area.
  diagSize(t.laidOut("Wide", f, ""), &width, &height);
  EXPECT_GE(width, 70000);
  EXPECT_LT(height, 10);
  // Neither value can cause the refusal: 0 sets no bound and 100000 is far above the sides, so a
  // bound of the export's own has to apply.
  const struct {
    const char *path;
    int limit;
  } cases[] = {{"a.jpg", 0}, {"b.jpg", 100000}, {"c.png", 0}, {"d.png", 100000}};
  for (const auto &c : cases) {
    EXPECT_EQ(qgr_FileDraw("Wide", f, "", t.out(c.path).c_str(), c.limit, c.limit, 0, 1), QGR_TOO_BIG) << c.path;
    EXPECT_FALSE(fs::exists(t.out(c.path)));
  }
}

TEST(ImageExport, FilesThatCannotBeWrittenAreNotLeftBehind) {
  Drawn t({"f"}, {});
  t.views(oneNode(500, 0, 0));
  QdbEntity *f = dbEntity("f");
  // The export does not create missing folders on the way to its file.
  EXPECT_EQ(qgr_FileDraw("One", f, "", t.out("missing/out.png").c_str(), 0, 0, 0, 1), QGR_UNABLE_CREATE);
  EXPECT_FALSE(fs::exists(t.out("missing")));

  // A file size limit of 100 bytes: the write fails part-way, as on a full disk.
  const std::string path = t.out("cut.png");
  // The limit is set in a child because it holds for a whole process, and an unprivileged one
  // cannot raise a lowered hard limit again; the parent must still be able to write.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // By default SIGXFSZ would kill the child. Ignored, it lets the write fail with an error the
    // export can report. The result travels as the exit status, and _exit skips the destructors,
    // which would otherwise clean up the parent's fixture from the child.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(qgr_FileDraw("One", f, "", path.c_str(), 0, 0, 0, 1));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), QGR_UNABLE_CREATE);
  EXPECT_FALSE(fs::exists(path));
  // The same draw without the limit succeeds with more than 100 bytes, which proves the limit was
  // what cut the first attempt short.
  EXPECT_EQ(qgr_FileDraw("One", f, "", path.c_str(), 0, 0, 0, 1), QGR_OK);
  EXPECT_GT(fs::file_size(path), 100u);
}

TEST(ImageExport, WithoutAnyFontNothingIsWritten) {
  Drawn t({"f", "a"}, {{"a", "f"}}, false);
  t.shippedViews();
  const std::string path = t.out("out.png");
  // The fonts folder exists but is empty, so the lookup fails on the files and not on the path.
  EXPECT_EQ(qgr_FileDraw("Callby", dbEntity("f"), "Level=2", path.c_str(), 8000, 6000, 0, 1), QGR_NO_FONT);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(diagListCount(), 0);
}

TEST(ImageExport, CallersTwoLevelsDeepWithTheShippedViews) {
  // Function d calls both a and b, so the second level holds a caller that is reached along two
  // paths.
  Drawn t({"f", "a", "b", "c", "d"}, {{"a", "f"}, {"b", "f"}, {"c", "a"}, {"d", "b"}, {"d", "a"}});
  t.shippedViews();
  QdbEntity *f = dbEntity("f");
  const std::string path = t.out("out.png");
  ASSERT_EQ(qgr_FileDraw("Callby", f, "Level=2", path.c_str(), 8000, 6000, 0, 1), QGR_OK);
  gdImagePtr image = load(path);
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(gdImageTrueColor(image));
  Diagram *d = t.laidOut("Callby", f, "Level=2");
  int width = 0, height = 0;
  diagSize(d, &width, &height);
  // Guards the comparison below: two empty layouts would agree as well.
  EXPECT_GT(width, 0);
  EXPECT_EQ(gdImageSX(image), width);
  EXPECT_EQ(gdImageSY(image), height);
  EXPECT_EQ(rgbAt(image, 0, 0), (Rgb{255, 255, 255}));
  gdImageDestroy(image);
}

TEST(ImageExport, TheDefaultColoursOfATree) {
  Drawn t({"f", "a"}, {{"a", "f"}});
  QdbEntity *f = dbEntity("f");
  const std::string path = t.out("out.png");
  ASSERT_EQ(qgr_FileDraw("Callers", f, "", path.c_str(), 0, 0, 0, 1), QGR_OK);
  gdImagePtr image = load(path);
  ASSERT_NE(image, nullptr);
  Diagram *d = t.laidOut("Callers", f, "");
  TreeDiagNode *root = d->tree->root;
  // With two functions the last node is the caller a; the check that follows makes sure it is not
  // the root again.
  auto *child = static_cast<TreeDiagNode *>(d->tree->nodes->last->datum);
  ASSERT_NE(child, root);
  EXPECT_EQ(rgbAt(image, root->x1, (root->y1 + root->y2) / 2), (Rgb{32, 32, 140}));  // "ColorNode"
  // The text offsets are relative to the node's corner, hence the additions. Counting inside the
  // text box keeps the outline's pixels out of the result.
  auto text = [&](TreeDiagNode *n, Rgb colour) {
    return countIn(image, n->x1 + n->textLeft, n->y1 + n->textTop, n->x1 + n->textRight, n->y1 + n->textBottom,
                   colour);
  };
  // Each colour is checked as present in one node and absent from the other, so swapped text
  // colours fail as surely as missing ones.
  EXPECT_GT(text(root, {140, 32, 32}), 0);  // "ColorNodeTopText"
  EXPECT_EQ(text(root, {0, 0, 0}), 0);
  EXPECT_GT(text(child, {0, 0, 0}), 0);     // "ColorNodeText"
  EXPECT_EQ(text(child, {140, 32, 32}), 0);
  gdImageDestroy(image);
}

TEST(ImageExport, ThePublishersRetryOneLevelLower) {
  std::vector<std::string> functions{"f"};
  std::vector<Call> calls;
  std::vector<std::string> names;  // stable storage for the calls' names
  // The calls keep c_str() pointers into these strings and the loop keeps a reference to one. A
  // reallocation would leave them dangling, so the reserve has to cover every push: 40 callers +
  // 40 × 40 of theirs = 1640.
  names.reserve(40 + 40 * 40);
  for (int i = 0; i < 40; i++) {
    names.push_back("caller" + std::to_string(i));
    const std::string &caller = names.back();
    functions.push_back(caller);
    calls.push_back({caller.c_str(), "f"});
    for (int j = 0; j < 40; j++) {
      names.push_back("c" + std::to_string(i) + "_" + std::to_string(j));
      functions.push_back(names.back());
      calls.push_back({names.back().c_str(), caller.c_str()});
    }
  }
  Drawn t(functions, calls);
  t.shippedViews();
  QdbEntity *f = dbEntity("f");
  // All levels bring in 1 + 40 + 1600 = 1641 functions, too many for 8000 × 6000; one level has 41
  // and fits. A publisher can therefore retry with a lower level after QGR_TOO_BIG, with no
  // leftover file to remove.
  EXPECT_EQ(qgr_FileDraw("Callby", f, "Level=all", t.out("all.png").c_str(), 8000, 6000, 0, 1), QGR_TOO_BIG);
  EXPECT_EQ(qgr_FileDraw("Callby", f, "Level=1", t.out("one.png").c_str(), 8000, 6000, 0, 1), QGR_OK);
  EXPECT_FALSE(fs::exists(t.out("all.png")));
  EXPECT_TRUE(fs::exists(t.out("one.png")));
}

}  // namespace

namespace {

// An image is kept by the digest of its laid-out diagram: the same digest leaves the file alone
// without painting it; another digest paints it, and a file that holds the same bytes is not
// written again; another diagram (one level less) has another digest and is written.
TEST(ImageExport, AnImageIsKeptByItsDiagramsDigest) {
  Drawn t({"f", "a", "b", "c", "d"}, {{"a", "f"}, {"b", "f"}, {"c", "a"}, {"d", "b"}});
  t.shippedViews();
  QdbEntity *f = dbEntity("f");
  const std::string path = t.out("kept.png");
  std::string digest;
  int painted = -1;
  // A null digest means no earlier image is known, so the diagram has to be painted. The -1 in
  // painted shows that the call sets it.
  ASSERT_EQ(qgr_FileDrawKept("Callby", f, "Level=2", path.c_str(), 8000, 6000, 0, 1, nullptr, &digest, &painted),
            QGR_OK);
  ASSERT_EQ(digest.size(), 32u);
  EXPECT_EQ(painted, 1);
  const std::string bytes = head(path, 1 << 20);
  const long long written = fileModifiedNs(path);
  // Lets the clock move on, so that a rewrite would show as a new modification time even where
  // timestamps are coarse.
  usleep(20000);

  std::string again;
  EXPECT_EQ(qgr_FileDrawKept("Callby", f, "Level=2", path.c_str(), 8000, 6000, 0, 1, digest.c_str(), &again, &painted),
            QGR_OK);
  EXPECT_EQ(again, digest);
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(fileModifiedNs(path), written);

  const std::string other(32, '0');
  EXPECT_EQ(qgr_FileDrawKept("Callby", f, "Level=2", path.c_str(), 8000, 6000, 0, 1, other.c_str(), &again, &painted),
            QGR_OK);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(fileModifiedNs(path), written);  // painted, and found the same bytes in the file
  EXPECT_EQ(head(path, 1 << 20), bytes);

  // Passes the Level=2 digest for a Level=1 diagram. Without c and d the layout differs, so the
  // digest cannot match and the file gets new bytes.
  EXPECT_EQ(qgr_FileDrawKept("Callby", f, "Level=1", path.c_str(), 8000, 6000, 0, 1, digest.c_str(), &again, &painted),
            QGR_OK);
  EXPECT_NE(again, digest);
  EXPECT_EQ(painted, 1);
  EXPECT_NE(head(path, 1 << 20), bytes);

  // Refused images have no digest.
  EXPECT_EQ(qgr_FileDrawKept("Callby", f, "Level=2", path.c_str(), 1, 1, 0, 1, nullptr, &again, &painted),
            QGR_TOO_BIG);
  // Both variables still held values from the previous call, so this also shows that a refusal
  // resets them.
  EXPECT_EQ(again, "");
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(diagListCount(), 0);
}

}  // namespace
