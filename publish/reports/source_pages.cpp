// Annotated source pages. A page is built in one growing string and written
// at once; the current font colour is remembered so that a lexeme changes it
// only when its colour differs. Columns count written characters with tabs
// expanded, as the category lookup and the line anchors expect.
#include "publish/reports/source_pages.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "analyse_c/asm/assembler.h"
#include "analyse_c/asm/lexer.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "browse/category.h"
#include "publish/escape.h"
#include "publish/reports/report_html.h"
#include "publish/text_format.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/lexer.h"
#include "qdb/index/lookup.h"

namespace {

// These numbers are compared with what qdbLexemeToken returns, so they must stay equal to the
// lexer's. Values not named here reach the default case of the switch and keep the current colour.
enum Token {
  TOKEN_END = 0,
  TOKEN_COMMENT = 1,
  TOKEN_IDENTIFIER = 4,
  TOKEN_KEYWORD = 5,
  TOKEN_LITERAL = 7,
  TOKEN_NEWLINE = 8,
  TOKEN_OPERATOR = 9,
  TOKEN_PREPROCESSOR = 10,
  TOKEN_PUNCTUATION = 11,
  TOKEN_STRING = 12,
  TOKEN_WHITESPACE = 13,
};

void escapeChar(std::string &out, char c) {
  switch (c) {
    case '"': out += "&quot;"; break;
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    default: out += c;
  }
}

std::string esc(const char *text) { return escHtml(text ? text : ""); }

// One page being written.
class Page {
 public:
  // Keeps references to the colours and roles, so both must outlive the page; the callers declare
  // their roles before it.
  Page(HtmlReport &html, const ReportColours &colours, const ReportColours::Roles &roles, QdbEntity *file,
       bool inactiveBlocks)
      : html_(html), colours_(colours), roles_(roles), file_(file), inactiveBlocks_(inactiveBlocks),
        tab_(html.tabWidth()) {}

  std::string out;
  // The line counts from 1 and the column from 0. Both must follow every piece of text written,
  // because the category lookup takes them as the position of the next identifier.
  int line = 1, column = 0;
  // The colour of the font element now open, as hex digits without "#".
  std::string colour;

  // Leaves a pre and a font element open and sets colour to match, so that setColour can compare
  // from the start.
  void head(const char *path, const char *shown, bool assembler) {
    out += "<html><head><meta http-equiv='Content-Type' content='text/html; charset=utf-8'><title>" + esc(path) +
           "</title><style type=\"text/css\">";
    if (inactiveBlocks_) out += "div.i { background: #" + roles_.inactive + "; }";
    out += "a.0 { color: #" + roles_.text + "; }";
    if (!assembler) out += " <!-- default --> \n";
    out += "\n" + colours_.classes() + "\n";
    out += "</style></head><body  bgcolor=\"#" + roles_.background + "\" link=\"blue\" vlink=\"blue\">";
    out += "<font color=\"#" + roles_.text + "\"><h3>File: " + esc(shown) + "</h3></font>";
    // A frame opened from disk may not set the top page's title: the change is guarded.
    out += "\n<SCRIPT>\n defaultStatus = \"File: " + escJsString(shown ? shown : "") + "\";\n";
    out += "try { top.document.title = \"" + escJsString(filNameShort(path) ? filNameShort(path) : "") +
           "\"; } catch (e) {}\n</SCRIPT>\n";
    out += "<pre><font color=\"#" + roles_.text + "\">";
    colour = roles_.text;
  }

  // Built by hand: it is written for every line.
  void anchor() {
    char number[16];
    int n = snprintf(number, sizeof number, "%d", line);
    out.append("<a name=\"").append(number, size_t(n)).append("\"><font  color=\"#").append(roles_.lineNumber);
    out.append("\" size=-1>");
    if (n < 5) out.append(size_t(5 - n), ' ');
    out.append(number, size_t(n)).append("</font></a> ");
  }

  void tab() {
    // Advances to the next multiple of the tab width, which must be above zero: with width 8,
    // column 5 gets 3 blanks and column 8 gets 8.
    int blanks = tab_ - column % tab_;
    out.append(size_t(blanks), ' ');
    column += blanks;
  }

  // False for any line outside the table, and for all lines when the table was never filled, so
  // callers need not test the language's switch.
  bool inactive(int at) const { return at >= 1 && size_t(at) < inactive_.size() && inactive_[size_t(at)]; }

  void readInactive(int lines) {
    if (!inactiveBlocks_) return;
    inactive_.assign(size_t(lines) + 2, false);
    int32_t *first = nullptr, *last = nullptr;
    int32_t ranges = qdbLookupInactiveLines(file_, &first, &last);
    for (int32_t r = 0; r < ranges; r++)
      for (int32_t l = std::max(first[r], 1); l <= last[r] && l <= lines; l++) inactive_[size_t(l)] = true;
  }

  void firstLine() {
    // Ends the font that head() left open, so that an inactive block starts outside it.
    out += "</font>";
    if (inactive(1)) out += "<div class=\"i\">";
    anchor();
    out += "<font color=\"#" + colour + "\">";
  }

  void lineChange() {
    bool was = inactive(line);
    line++;
    column = 0;
    bool is = inactive(line);
    // The closing div already ends the line in a browser, so the newline is written only in the
    // other case.
    out.append(was && !is ? "</font></div>" : "</font>\n");
    if (is && !was) out.append("<div class=\"i\">");
    anchor();
    // Reopens the font in the remembered colour, so a comment running over several lines keeps its
    // colour.
    out.append("<font color=\"#").append(colour).append("\">");
  }

  void setColour(const std::string &value) {
    // The comparison ignores case, so ff00ff after FF00FF writes nothing. Closing and reopening
    // together keep the number of open fonts unchanged.
    if (strICmp(value.c_str(), colour.c_str()) == 0) return;
    out.append("</font><font color=\"#").append(value).append("\">");
    colour = value;
  }

  // Runs of plain characters go out at once.
  void text(const char *text) {
    for (const char *p = text; p && *p;) {
      size_t plain = strcspn(p, "\n\t\"&<>");
      out.append(p, plain);
      column += int(plain);
      p += plain;
      // The run may end at the terminator; leaving here keeps the step below from passing the end
      // of the string.
      if (!*p) break;
      // A newline inside a lexeme, as in a block comment, takes the same path as a newline token,
      // so each line gets its anchor and number.
      if (*p == '\n') lineChange();
      else if (*p == '\t') tab();
      else {
        escapeChar(out, *p);
        column++;
      }
      p++;
    }
  }

  void finish(bool closeBlock) {
    // Closes a block that reaches the last line. If the file ends in a newline, lineChange has
    // already closed it.
    if (closeBlock && inactive(line)) out += "</div>";
    out += "</font></pre></body></html>";
  }

  HtmlReport &html_;
  const ReportColours &colours_;
  const ReportColours::Roles &roles_;
  QdbEntity *file_;
  bool inactiveBlocks_;
  int tab_;
  std::vector<bool> inactive_;
};

const char *shownName(QdbEntity *file, const char *path) {
  const char *relative = qdbEntityNameRelative(file);
  return relative ? relative : path;
}

bool writePage(HtmlReport &html, QdbEntity *file, const std::string &text) {
  // The entity's id names the page, and sourcePageFrame builds its link from the same id. On false
  // the callers write no frame.
  FILE *f = html.createPage(std::to_string(qdbEntityId(file)) + ".html");
  if (!f) return false;
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
  return true;
}

}  // namespace

// Reads name, one skipped field, then red, green and blue as decimals: "Keywords,x,0,111,221"
// gives 006FDD. Missing or non-numeric parts count as 0.
std::string ReportColours::value(const char *line) {
  int rgb[3] = {0, 0, 0};
  std::vector<std::string> fields;
  std::string field;
  for (const char *p = line ? line : ""; ; p++) {
    // The terminator is handled like a comma, so the last field is stored before the loop ends.
    if (*p == ',' || *p == '\0') {
      fields.push_back(field);
      field.clear();
      if (*p == '\0') break;
    } else {
      field += *p;
    }
  }
  for (int i = 0; i < 3; i++)
    if (fields.size() > size_t(i + 2)) rgb[i] = atoi(fields[size_t(i + 2)].c_str());
  std::string v = fmt("%2X%2X%2X", unsigned(rgb[0]) & 0xFFFFFF, unsigned(rgb[1]) & 0xFFFFFF, unsigned(rgb[2]) & 0xFFFFFF);
  // The format pads one-digit values with blanks, which become zeros here: 5 is " 5" and then
  // "05".
  for (char &c : v)
    if (c == ' ') c = '0';
  return v;
}

void ReportColours::load(const char *const *lines, int count) {
  // Entries are appended in list order, and that order fixes the numbers index() and classes()
  // use. A null line still takes a place, with an empty name.
  for (int i = 0; i < count && lines; i++) {
    const char *line = lines[i] ? lines[i] : "";
    const char *comma = strchr(line, ',');
    colours_.emplace_back(comma ? std::string(line, size_t(comma - line)) : std::string(line), value(line));
  }
}

const char *ReportColours::byName(const char *name) const {
  // Names must match exactly, and the first of two equal names wins.
  for (const auto &c : colours_)
    if (name && c.first == name) return c.second.c_str();
  return nullptr;
}

int ReportColours::index(const char *name) const {
  // Gives the position counted from 1, the same number classes() puts in "a.N". An unknown name
  // gives 0, which is the a.0 class that head() defines with the text colour.
  for (size_t i = 0; i < colours_.size(); i++)
    if (name && colours_[i].first == name) return int(i + 1);
  return 0;
}

std::string ReportColours::classes() const {
  std::string out;
  for (size_t i = 0; i < colours_.size(); i++) {
    std::string name = escHtml(colours_[i].first);
    out += fmt("font.%d { color: #%s;} <!-- %s -->\n", int(i + 1), colours_[i].second.c_str(), name.c_str());
    out += fmt("a.%d { color: #%s;} <!-- %s -->\n", int(i + 1), colours_[i].second.c_str(), name.c_str());
  }
  return out;
}

// Each role takes its listed colour or a fixed default. The strings are copies, so the result does
// not depend on the table afterwards.
ReportColours::Roles ReportColours::roles() const {
  auto pick = [this](const char *name, const char *absent) {
    const char *v = byName(name);
    return std::string(v ? v : absent);
  };
  Roles r;
  r.text = pick("Source file text", "000000");
  r.keyword = pick("Keywords", "006FDD");
  r.string = pick("String and char", "FF00FF");
  r.comment = pick("Comments", "FF0000");
  r.lineNumber = pick("Line Number:", "000000");
  r.preprocessor = pick("Preprocessor", "238E23");
  r.background = pick("Source file background", "FFFFFF");
  // Tries two names in turn: the inactive background, then the inactive line number, and only then
  // the default.
  r.inactive = byName("Inactive background") ? pick("Inactive background", "FF8080") : pick("Inactive Line Number:", "FF8080");
  return r;
}

// Writes the page even when the lexer cannot be made or has no lines; it then holds a notice and
// the result is 0. The returned count comes from the lexer and does not tell whether the page was
// written.
int sourcePageWrite(HtmlReport &html, const ReportColours &colours, const SourcePageLanguage &language,
                    QdbEntity *file, const char *path) {
  CategorySet categories(file);
  QdbLexer *lexer = nullptr;
  int lines = qdbLexerNewDefault(file, 1, &lexer) == 0 && lexer ? qdbLexerLines(lexer) : 0;
  ReportColours::Roles roles = colours.roles();
  Page page(html, colours, roles, file, language.inactiveBlocks);
  page.out.reserve(size_t(lines) * 160);  // a line's text, anchor and colour changes
  page.readInactive(lines);
  page.head(path, shownName(file, path), false);
  if (lines == 0) {
    page.out += "No information found for file in project database.";
  } else {
    page.firstLine();
    for (SourceLexeme *l = qdbLexerFirst(lexer); l && qdbLexemeToken(l) != TOKEN_END; l = qdbLexemeNext(l)) {
      const char *text = qdbLexemeText(l);
      // Starting from the current colour means a token the switch does not know changes nothing.
      std::string value = page.colour;
      switch (qdbLexemeToken(l)) {
        // Blanks show no colour, so skipping setColour avoids a font change between two words of
        // the same colour.
        case TOKEN_WHITESPACE:
          page.text(text);
          continue;
        case TOKEN_NEWLINE:
          page.lineChange();
          continue;
        case TOKEN_IDENTIFIER: {
          // The lookup needs the position where the identifier starts, so it must come before the
          // text is written.
          const char *category = categories.Lookup(text, page.line, page.column);
          QdbEntity *entity = qdbLexemeEntity(l);
          if (entity && html.isLinkable(entity) && (!language.identifierLinks || language.identifierLinks(l))) {
            page.out += html.entityLink(text, entity, colours.index(category));
            // The link text bypasses text(), so the column is advanced by hand; otherwise later
            // lookups on this line would use a wrong position. The font stays as it is, since the
            // link receives its own colour number.
            page.column += int(strlen(text ? text : ""));
            continue;
          }
          // A category without a listed colour falls back to the text colour.
          const char *own = category ? colours.byName(category) : nullptr;
          value = own ? own : roles.text;
          break;
        }
        case TOKEN_KEYWORD: value = roles.keyword; break;
        case TOKEN_COMMENT: value = roles.comment; break;
        case TOKEN_STRING: value = roles.string; break;
        case TOKEN_PREPROCESSOR: value = roles.preprocessor; break;
        case TOKEN_LITERAL:
        case TOKEN_OPERATOR:
        case TOKEN_PUNCTUATION: value = roles.text; break;
        default: break;
      }
      page.setColour(value);
      page.text(text);
    }
  }
  // Without lines firstLine never ran, so there is no block to close.
  page.finish(language.inactiveBlocks && lines > 0);
  if (lexer) qdbLexerDelete(lexer);
  if (writePage(html, file, page.out)) sourcePageFrame(html, file);
  return lines;
}

// Returns 1 plus the line ends met in the lexer loop. It is also 1 when the file cannot be loaded
// or there is no assembler; in the latter case the text goes out escaped but without anchors or
// colours.
int sourcePageAssembler(HtmlReport &html, const ReportColours &colours, QdbEntity *file, const char *path,
                        Assembler *assembler) {
  CategorySet categories(file);
  ReportColours::Roles roles = colours.roles();
  Page page(html, colours, roles, file, false);
  page.head(path, shownName(file, path), true);
  char *text = filLoad(path);
  int result = 1;
  if (text && assembler) {
    // The lexer is destroyed at the end of this block, before the text it was made from is freed
    // below.
    std::unique_ptr<Lexer> lexer(assembler->NewLexer(text, LexerState{}, 1, 1, html.tabWidth(), 0));
    page.anchor();
    page.out += "<font color=\"#" + roles.text + "\">";
    for (Lexeme *l = lexer ? lexer->First() : nullptr; l; l = lexer->Next()) {
      // Later choices win: the text colour, then the token's own colour or the listed "Assembly"
      // entry of its name, and last a listed colour for the entity category.
      std::string value = roles.text;
      if (l->token && l->token->HasColor()) {
        std::string name = std::string("Assembly ") + l->token->Name();
        const char *listed = colours.byName(name.c_str());
        const HtmlColor &own = l->token->Color();
        value = listed ? listed : fmt("%02X%02X%02X", unsigned(own.red), unsigned(own.green), unsigned(own.blue));
      }
      // The lookup takes columns from 0, as Page counts them, hence the 1 taken off the lexer's
      // column.
      const char *category = categories.Lookup(l->text.c_str(), page.line, l->position.column - 1);
      if (category && colours.byName(category)) value = colours.byName(category);
      page.setColour(value);
      // Newlines are held back here and a single one is written below, followed by the next line's
      // anchor. Tabs pass through unexpanded, since the position comes from the lexeme and not
      // from page.column.
      for (char c : l->text)
        if (c != '\n') escapeChar(page.out, c);
      if (l->IsNewline() || (!l->text.empty() && l->text.back() == '\n')) {
        page.out += "\n";
        // Kept in step with the anchors, as the category lookup also uses it.
        page.line++;
        result++;
        page.anchor();
      }
    }
  } else if (text) {
    for (const char *p = text; *p; p++) escapeChar(page.out, *p);
  }
  memFree(text, "sourcePageAssembler");
  page.finish(false);
  if (writePage(html, file, page.out)) sourcePageFrame(html, file);
  return result;
}

// The frame file lies below the report folder whatever the relative name holds.
void sourcePageFrame(HtmlReport &html, QdbEntity *file) {
  // Mirrors the source tree with small frame pages. For src/lib/a.cpp with id 17, and names the
  // escaping leaves alone, the frame is src/lib/a_cpp.html and shows ../../17.html.
  const char *relativeName = qdbEntityNameRelative(file);
  std::string relative = relativeName ? relativeName : (qdbEntityNameLong(file) ? qdbEntityNameLong(file) : "");
  // A closing bracket separates folders just like the two slashes, here and in the loop below.
  size_t cut = relative.find_last_of("/\\]");
  std::string folders = cut == std::string::npos ? "" : relative.substr(0, cut);
  std::string directory, up;
  size_t start = 0;
  while (start <= folders.size() && !folders.empty()) {
    size_t stop = folders.find_first_of("/\\]", start);
    std::string part = folders.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
    // Empty parts, from a leading or doubled slash, are skipped. Each folder added brings exactly
    // one "../", so the link always climbs back to the report folder.
    if (!part.empty()) {
      for (char &c : part)
        if (c == ':') c = '_';
      directory += "/" + escPathComponent(part);
      up += "../";
    }
    if (stop == std::string::npos) break;
    start = stop + 1;
  }
  std::string name = qdbEntityName(file) ? qdbEntityName(file) : "";
  // Turning dots into underscores keeps the extension in the name, so a.c and a.h get separate
  // frames.
  for (char &c : name)
    if (c == '.') c = '_';
  name = escPathComponent(name);
  std::string folder = html.directory() + directory;
  // The folders must exist before the page is created in them. On failure the folder is reported
  // and only the frame is left out, as the source page is already written.
  if (filCreateDirPath(folder.c_str()) != 0) {
    html.fail(folder);
    return;
  }
  // The directory string starts with a slash, which is dropped because createPage takes a name
  // relative to the report folder. A file without folders gives just its name.
  FILE *f = html.createPage(directory.substr(directory.empty() ? 0 : 1) + (directory.empty() ? "" : "/") + name + ".html");
  if (!f) return;
  std::string text = "<HTML><HEAD><TITLE>" + esc(name.c_str()) +
                     "</TITLE></HEAD><FRAMESET COLS=\"100%,*\" ROWS=\"100%,*\"><FRAME SRC=\"" + up +
                     std::to_string(qdbEntityId(file)) + ".html\"></FRAMESET></HTML>\n";
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}
