// Class documentation pages. A run fills the class table, opens the outputs
// it was given, writes each class while the stop flag stays clear, and ends
// the HTML folder with the contents and HTML Help files. Any file or folder
// that cannot be created is told once with its path and stops the run; the
// HTML folder is still ended when it was begun, listing only the pages that
// were written, so a stopped run leaves no link to a page that is not there.
#include "publish/export/class_pages.h"

#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analyse_c/host_callback.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "browse/info.h"
#include "publish/escape.h"
#include "publish/html.h"
#include "publish/reports/report_entities.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/lookup.h"

namespace {

const char *const kClassKinds =
    "c class ~unnamed ~unresolved,c struct ~unnamed ~unresolved,c union ~unnamed ~unresolved";

// The root titles whose rows become paragraphs under a heading, and the headings that only group them.
const char *const kListTitles[] = {"Public Functions",    "Public Objects",    "Public Types",
                                   "Protected Functions", "Protected Objects", "Protected Types",
                                   "Private Functions",   "Private Objects",   "Private Types"};
const char *const kGroupTitles[] = {"Members", "Private Members", "Protected Members", "Public Members"};

int stopFlag = 0;

struct NoCaseLess {
  bool operator()(const std::string &a, const std::string &b) const { return strICmp(a.c_str(), b.c_str()) < 0; }
};

std::string standardPath(const std::string &path) {
  char *normal = filNameStd(path.c_str(), 1, nullptr);
  std::string result = normal ? normal : path;
  memFree(normal, "filNameStd");
  return result;
}

// The texts of a field's tokens one after another; the field can be read again afterwards.
std::string tokenText(InfoField *field) {
  std::string text;
  const char *token = nullptr;
  while (infoFieldTokens(field, &token, nullptr))
    if (token) text += token;
  infoTokenNextLine(field);
  return text;
}

std::vector<InfoField *> children(InfoField *field) {
  InfoField **list = nullptr;
  int count = infoFieldChildren(field, &list);
  return std::vector<InfoField *>(list, list + (list ? count : 0));
}

bool titled(InfoField *field, const char *const *titles, size_t count) {
  const char *title = infoFieldShortTitle(field);
  for (size_t i = 0; title && i < count; i++)
    if (strcmp(title, titles[i]) == 0) return true;
  return false;
}

class ClassPages {
 public:
  // An empty folder name counts as none: it would put the files into the root folder.
  ClassPages(const char *textDirectory, const char *htmlDirectory) {
    if (textDirectory && *textDirectory) text_ = standardPath(textDirectory);
    if (htmlDirectory && *htmlDirectory) html_ = standardPath(htmlDirectory);
  }

  void Run() {
    QdbEntity **entities = reportEntitiesOfKinds(kClassKinds);
    int32_t count = 0;
    std::map<std::string, QdbEntity *, NoCaseLess> table;
    for (; entities && entities[count]; count++) {
      const char *name = qdbEntityName(entities[count]);
      table.emplace(name ? name : "", entities[count]);  // the first of a name stays
    }
    qdbListEntityFree(entities);

    if (!text_.empty() && filCreateDirPath(text_.c_str()) != 0) fail(text_);
    if (!html_.empty() && !stopFlag) BeginHtml();
    int i = 0;
    for (auto it = table.begin(); it != table.end() && !stopFlag; ++it, i++) {
      InfoView *view = infoView(it->second);
      if (!view) continue;
      qorcMsgClassProgress(it->first.c_str(), float(i) / float(count));
      WriteClass(it->first, view);
      infoViewDestroy(view);
    }
    if (htmlOn_) EndHtml();
    if (!stopFlag) qorcMsgClassProgress(nullptr, 1.0f);
  }

 private:
  static void fail(const std::string &path) {
    qorcMsgCreateFileError(path.c_str());
    stopFlag = 1;
  }

  // A file created with its content, or told as an error.
  static bool writeFile(const std::string &path, const std::string &content) {
    Html file("%s", path.c_str());
    if (file.error()) {
      fail(path);
      return false;
    }
    file.put(content.c_str());
    return true;
  }

  void BeginHtml() {
    if (filCreateDirPath(html_.c_str()) != 0) return fail(html_);
    std::string classes = standardPath(html_ + "/cl");
    if (filCreateDirPath(classes.c_str()) != 0) return fail(classes);
    const std::pair<const char *, const char *> files[] = {
        {"style.css",
         "pre {font-family: monospace; }\n"
         "h1   {margin-left: -8%; font-style: italic; color: navy; }\n"
         "h2   {margin-left: -4%; margin-bottom: 0; }\n"
         "p    {margin-top: 0; margin-bottom: 0; }\n"
         "body {margin-left: 10%; margin-right: 10%; }\n"},
        // The text for browsers without frames belongs in a NOFRAMES body, which a frameset may hold.
        {"index.html",
         "<html><head><title>TOC</title></head><FRAMESET COLS=\"25%,*\">\n"
         "<NOFRAMES><body>For a non-frames browser, click <a href=\"contents.html\">here</a></body></NOFRAMES>\n"
         "<FRAME SRC=\"contents.html\" SCROLLING=\"auto\" NAME=\"contents\">\n"
         "<FRAME SRC=\"title.html\" SCROLLING=\"auto\" NAME=\"data\">\n"
         "</FRAMESET></html>\n"},
        {"title.html", "<html></html>\n"},
        {"classes_title.html", "<html></html>\n"},
    };
    for (const auto &[name, content] : files)
      if (!writeFile(standardPath(html_ + "/" + name), content)) return;
    htmlOn_ = true;
  }

  void WriteClass(const std::string &name, InfoView *view) {
    InfoField **roots = nullptr;
    infoViewFields(view, &roots);
    std::vector<InfoField *> fields;
    for (size_t n = 0; roots && roots[n]; n++) fields.push_back(roots[n]);
    const std::string component = uniqueComponent(name);
    if (!text_.empty()) {
      std::string content;
      for (InfoField *field : fields) textTree(field, 0, content);
      if (!writeFile(standardPath(text_ + "/" + component + ".txt"), content)) return;
    }
    if (!htmlOn_) return;
    std::string page = "<html><head><title>" + escHtml(name) + "</title>\n" +
                       "<link rel=\"stylesheet\" type=\"text/css\" href=\"../style.css\">\n" + "</head><body>\n";
    for (InfoField *field : fields) htmlField(field, page);
    page += "</body></html>\n";
    if (!writeFile(standardPath(html_ + "/cl/" + component + ".html"), page)) return;
    pages_.push_back({name, component});
  }

  // The class's file name: its name made a path component, with "~2", "~3" ... after it when another
  // class of the run already has that file ("a/b" and "a_b" both give "a_b"), so none overwrites another.
  std::string uniqueComponent(const std::string &name) {
    const std::string base = escPathComponent(name);
    std::string component = base;
    for (int n = 2; !components_.insert(component).second; n++) component = base + "~" + std::to_string(n);
    return component;
  }

  static void textTree(InfoField *field, int depth, std::string &out) {
    out.append(size_t(depth) * 2, ' ');
    out += tokenText(field);
    out += '\n';
    for (InfoField *child : children(field)) textTree(child, depth + 1, out);
  }

  static void htmlField(InfoField *field, std::string &out) {
    const char *title = infoFieldShortTitle(field);
    if (title && strcmp(title, "Title") == 0) {
      out += "<h1>" + escHtml(tokenText(field)) + "</h1>\n";
    } else if (titled(field, kListTitles, std::size(kListTitles))) {
      out += "<h2>" + escHtml(title) + "</h2>\n";
      for (InfoField *row : children(field)) out += "<p>" + escHtml(tokenText(row)) + "\n";
    } else if (titled(field, kGroupTitles, std::size(kGroupTitles))) {
      for (InfoField *child : children(field)) htmlField(child, out);
    }
  }

  void EndHtml() {
    std::string contents =
        "<html><head><title>Contents</title>\n"
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\">\n"
        "</head><body>\n";
    for (const Page &page : pages_)
      contents += "<p><a target=\"data\" href=\"cl/" + escHref(page.component) + ".html\">" + escHtml(page.name) +
                  "</a>\n";
    contents += "</body></html>\n";
    if (!writeFile(standardPath(html_ + "/contents.html"), contents)) return;

    char *absolute = filMakeAbs(html_.c_str());  // ends with the separator
    std::string root = standardPath(absolute ? absolute : html_ + "/");
    memFree(absolute, "filMakeAbs");
    if (root.empty() || root.back() != '/') root += '/';
    const std::string help = root + "htmlhelp";
    if (!writeFile(help + ".hhc", helpContents(root))) return;
    std::string project = "[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=" + help + ".chm\n" +
                          "Contents file=" + help + ".hhc\n" + "Default topic=" + root + "title.html\n" +
                          "Display compile progress=Yes\nLanguage=0x409 English (United States)\n\n[FILES]\n";
    for (const Page &page : pages_) project += root + "cl/" + page.component + ".html\n";
    project += "\n[INFOTYPES]\n\n";
    writeFile(help + ".hhp", project);
  }

  std::string helpContents(const std::string &root) const {
    std::string text =
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n"
        "<HTML>\n"
        "<HEAD>\n"
        "<meta name=\"GENERATOR\" content=\"Qorvex class documentation pages\">\n"
        "<!-- Sitemap 1.0 -->\n"
        "</HEAD><BODY>\n"
        "<OBJECT type=\"text/site properties\">\n"
        "\t<param name=\"ImageType\" value=\"Folder\">\n"
        "</OBJECT>\n"
        "<UL>\n"
        "\t<LI> <OBJECT type=\"text/sitemap\">\n"
        "\t\t<param name=\"Name\" value=\"Classes\">\n"
        "\t\t<param name=\"Local\" value=\"" +
        escHtml(root + "classes_title.html") +
        "\">\n"
        "\t\t</OBJECT>\n"
        "\t<UL>\n";
    for (const Page &page : pages_)
      text += "\t\t<LI> <OBJECT type=\"text/sitemap\">\n\t\t\t<param name=\"Name\" value=\"" + escHtml(page.name) +
              "\">\n\t\t\t<param name=\"Local\" value=\"" + escHtml(root + "cl/" + page.component + ".html") +
              "\">\n\t\t\t</OBJECT>\n";
    text += "\t</UL>\n</UL>\n</BODY></HTML>\n";
    return text;
  }

  struct Page {
    std::string name, component;
  };

  std::string text_, html_;  // empty: that output is off
  bool htmlOn_ = false;     // the HTML folder was begun
  std::vector<Page> pages_;  // written, in table order
  std::set<std::string> components_;  // the file names given to classes
};

}  // namespace

int repc_Generate(const char *textDirectory, const char *htmlDirectory) {
  stopFlag = 0;
  ClassPages(textDirectory, htmlDirectory).Run();
  return stopFlag ? 1 : 0;
}

void repc_Cancel() { stopFlag = 1; }

const char *repc_htmlText(const char *text) {
  static std::string results[2];
  static int next = 0;
  std::string &result = results[next];
  next = 1 - next;
  result = escHtml(text ? text : "");
  return result.c_str();
}
