// The site's support files below conf/fv, as the build tree installs them:
// every file the site step and the tree view copy is there, byte for byte as
// in the source tree, the search script executable, no Java archive; the
// images are GIF or PNG files of their sizes; the pages pass the HTML check;
// the scripts parse (node --check, where node is installed).
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/publish/site_checks.h"
#include "tests/base/ci_skip.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = std::string(QORVEX_TEST_FIXTURES) + "/../../conf/fv";
const std::string kInstalled = std::string(QORVEX_BUILD_HOME) + "/conf/fv";

// What the site step copies into nav (the Java archives aside) and the tree view into treeview.
const char *const kSiteFiles[] = {
    "fvFail.html",      "blank.html",        "fvMenuHelp.html",  "root.js",          "fvNoSrc.html",
    "next-on.png",      "next-off.png",      "prev-on.png",      "prev-off.png",     "new-win.png",
    "clientSniffer.js", "fvFuncs.js",        "fvLocalSearch.html", "fvNetSearch.html", "fvSearchApp.html",
    "srcFrames.html",   "infoFrames.html",   "ZOT_Logo.gif",     "jdb.html",         "fvGraphics.html",
    "fvIndex.html",     "fvSearch.pl"};
const char *const kTreeviewFiles[] = {
    "diffDoc.gif",       "diffFolder.gif",    "ftiens4.js",         "ftv2blank.gif", "ftv2doc.gif",
    "ftv2folderclosed.gif", "ftv2folderopen.gif", "ftv2lastnode.gif", "ftv2link.gif",  "ftv2mlastnode.gif",
    "ftv2mnode.gif",     "ftv2node.gif",      "ftv2plastnode.gif",  "ftv2pnode.gif", "ftv2vertline.gif",
    "ua.js"};

std::vector<std::string> supportFiles() {
  std::vector<std::string> files(std::begin(kSiteFiles), std::end(kSiteFiles));
  for (const char *name : kTreeviewFiles) files.push_back(std::string("treeview/") + name);
  return files;
}

TEST(SiteSupportFiles, EachIsInstalledAsInTheSourceTree) {
  for (const std::string &name : supportFiles()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_regular_file(kSource + "/" + name));
    ASSERT_TRUE(fs::is_regular_file(kInstalled + "/" + name));
    EXPECT_FALSE(readFile(kSource + "/" + name).empty());
    EXPECT_EQ(readFile(kInstalled + "/" + name), readFile(kSource + "/" + name));
  }
  for (const std::string &home : {kSource, kInstalled}) {
    struct stat info {};
    ASSERT_EQ(stat((home + "/fvSearch.pl").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0111, 0111u) << home;
  }
}

TEST(SiteSupportFiles, NoJavaArchiveIsShipped) {
  for (const auto &entry : fs::recursive_directory_iterator(kSource))
    EXPECT_NE(entry.path().extension(), ".jar") << entry.path();
}

struct ImageSize {
  std::string type;
  unsigned width = 0, height = 0;
};

// The type and size a GIF or PNG file's header gives, checked against the file's own structure.
ImageSize imageSize(const std::string &bytes) {
  auto byte = [&](size_t i) { return i < bytes.size() ? unsigned(static_cast<unsigned char>(bytes[i])) : 0u; };
  if (bytes.rfind("GIF89a", 0) == 0 && bytes.size() > 13 && bytes.back() == ';')
    return {"gif", byte(6) | byte(7) << 8, byte(8) | byte(9) << 8};
  if (bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0 && bytes.compare(12, 4, "IHDR") == 0 &&
      bytes.compare(bytes.size() - 8, 4, "IEND") == 0)
    return {"png", byte(16) << 24 | byte(17) << 16 | byte(18) << 8 | byte(19),
            byte(20) << 24 | byte(21) << 16 | byte(22) << 8 | byte(23)};
  return {};
}

TEST(SiteSupportFiles, ImagesHaveTheirTypesAndSizes) {
  struct ImageCase {
    const char *name, *type;
    unsigned width, height;
  };
  std::vector<ImageCase> cases = {{"next-on.png", "png", 20, 20},  {"next-off.png", "png", 20, 20},
                                  {"prev-on.png", "png", 20, 20},  {"prev-off.png", "png", 20, 20},
                                  {"new-win.png", "png", 18, 18}};  // select.html shows it at 18 by 18
  for (const char *name : kTreeviewFiles)
    if (fs::path(name).extension() == ".gif") cases.push_back({name, "gif", 16, 22});
  for (const ImageCase &c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = kInstalled + (fs::path(c.name).extension() == ".gif" ? "/treeview/" : "/") + c.name;
    ImageSize size = imageSize(readFile(path));
    EXPECT_EQ(size.type, c.type);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
}

TEST(SiteSupportFiles, PagesPassTheHtmlCheck) {
  EXPECT_EQ(site_checks::xmllintMessages(kInstalled), std::vector<std::string>());
}

TEST(SiteSupportFiles, ScriptsParse) {
  std::string node = site_checks::findProgram({"node", "nodejs"});
  if (node.empty()) SKIP_OR_FAIL_IN_CI("node not installed: the scripts' syntax check is skipped");
  TempDir temp;
  for (const std::string &name : supportFiles()) {
    if (fs::path(name).extension() != ".js") continue;
    site_checks::ProgramRun run = site_checks::runProgram({node, "--check", kInstalled + "/" + name}, temp.at("out"));
    EXPECT_EQ(run.status, 0) << name << ": " << run.output;
  }
}

}  // namespace
