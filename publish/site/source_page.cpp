// Source pages. A page is built in a growing buffer handed to the page
// writer in large pieces. Each text piece switches the font class before a
// link opens around it, so links and fonts nest properly. A file the lexer
// cannot read still gets a small page, as index rows and entity pages link
// to it.
#include "publish/site/source_page.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/mem.h"
#include "base/str.h"
#include "project/c_publisher_settings.h"
#include "publish/dirs.h"
#include "publish/escape.h"
#include "publish/html.h"
#include "publish/site/entity_name.h"
#include "publish/site/site_entities.h"
#include "publish/site/site_layout.h"
#include "publish/site/site_messages.h"
#include "publish/text_format.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/lexer.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"

namespace {

// Turns one project file into an HTML page, and the colour settings into the style sheet those
// pages share. putSourcePage filters entities and raises the site's stop status; putSourceFile
// opens the lexer and the page and hands both to SourceWriter, which walks the lexemes once and
// appends markup to out_. The short class names tie the two outputs together: the lexemes' fonts
// use the styles for which putSourceStyles writes rules.
const size_t kFlushSize = 1 << 16;
// The id of the metric whose value sets the padding of the line numbers; it does not limit how
// many lines are written.
const int kMetricCountLine = 22;

struct ClassRow {
  const char *name, *style;
};
// Each style is a class attribute in the pages and a selector in srcStyles.css. "de", "ia" and
// "ln" are also spelled out in the page markup, so a change here must be made there too.
const ClassRow kClasses[] = {
    {"default", "de"},     {"keyword", "kw"},      {"string", "st"},      {"comment", "cm"},
    {"identifier", "id"},  {"inactive", "ia"},     {"literal", "li"},     {"operator", "op"},
    {"preprocessor", "pp"}, {"punctuation", "pu"}, {"linenumber", "ln"},
};

std::string pagePath(QdbEntity *file) {
  unsigned id = unsigned(qdbEntityId(file));
  return fmt("%s/%s/s%u.html", dirsGetNav(), getSubDir(id), id);
}

// Counts by dividing by ten: 120 goes to 12, then 1, which gives 3. Zero and negative values give
// 1.
int digits(long value) {
  int n = 1;
  for (; value >= 10; value /= 10) n++;
  return n;
}

void pageHead(Html &page, const char *title, const std::string &name) {
  page.html(1);
  page.head(1);
  page.metaCharset();
  // The script and style sheet paths climb one folder because pagePath puts each page in a
  // subfolder of nav.
  page.script("../root.js");
  page.scriptBlock(1);
  page.printf("Xroot.sname = '%s';\n", escJsString(name).c_str());
  page.scriptBlock(0);
  page.title("%s%s", title, name.c_str());
  page.line("<link rel='stylesheet' type='text/css' href='../srcStyles.css'>");
  page.head(0);
  page.line("<body bgcolor='#ffffff' TEXT='#000000' onLoad='Xroot.sourceLoaded(this)'>");
}

// The page of a file the lexer cannot read: its name, and line 1 for the links into it.
void putPlaceholder(Html &page, QdbEntity *file, const std::string &name) {
  pageHead(page, "Source not available: ", name);
  page.printf("<div class=de><A NAME='1' class=ln href='javascript:Xroot.viewSource(%d,1);'></A>",
              qdbEntityId(file));
  page.put("Source not available: ");
  page.text(name.c_str());
  page.line("</div>");
  page.body(0);
  page.html(0);
  page.newline();
}

// One page being written.
class SourceWriter {
 public:
  SourceWriter(Html &page, QdbEntity *file, QdbLexer *lexer) : page_(page), file_(file), lexer_(lexer) {
    int value = 1;
    cProjGetFvColor(&value);
    colour_ = value != 0;
    value = 1;
    cProjGetFvLinenum(&value);
    lineNumbers_ = value != 0;
    cProjGetFvTabsize(&tabWidth_);
    // putPiece divides by the tab width, so zero must not get through.
    if (tabWidth_ < 1) tabWidth_ = 8;
    // One column wider than the longest expected number: a metric value of 120 gives 3 + 1 = 4.
    width_ = digits(long(qdbMetricValue(file, qdbMetricById(kMetricCountLine)))) + 1;
    fileId_ = qdbEntityId(file);
  }

  // Walks the lexemes to the end of file; the stop answer of a progress message, else 0.
  int run() {
    int stop = 0;
    lineBegin();
    long done = 0, reported = 0;
    for (SourceLexeme *lexeme = qdbLexerFirst(lexer_); lexeme && qdbLexemeToken(lexeme) != LEXER_EOF;
         lexeme = qdbLexemeNext(lexeme)) {
      putLexeme(lexeme);
      // After every second lexeme the buffer may be flushed and the progress call is asked for a
      // stop answer. A flush happens only between lexemes, so out_ can grow past kFlushSize.
      if (++done - reported >= 2) {
        reported = done;
        flushIfFull();
        if ((stop = fvInfoMsg(nullptr)) != 0) break;
      }
    }
    // Closes the font and the block that the last lineBegin left open. This also runs after a
    // stop, so a page cut short still has balanced tags.
    if (colour_) out_ += "</font>";
    out_.append(61, '\n');
    out_ += "</div></body></html>\n";
    page_.put(out_.c_str());
    out_.clear();
    return stop;
  }

 private:
  void flushIfFull() {
    if (out_.size() < kFlushSize) return;
    page_.put(out_.c_str());
    out_.clear();
  }

  void lineBegin() {
    bool inactive = lexerLineInactive(lexer_->lexer, line_);
    out_ += inactive ? "<div class=ia>" : "<div class=de>";
    char anchor[128];
    if (lineNumbers_) {
      int blanks = width_ - digits(line_);
      out_.append(size_t(blanks < 0 ? 0 : blanks) + 1, ' ');
      snprintf(anchor, sizeof anchor, "<A NAME='%d' class=ln href='javascript:Xroot.viewSource(%d,%d);'>%d</A>  ",
               line_, fileId_, line_, line_);
    } else {
      snprintf(anchor, sizeof anchor, "<A NAME='%d' class=ln href='javascript:Xroot.viewSource(%d,%d);'></A>",
               line_, fileId_, line_);
    }
    out_ += anchor;
    // Reopens the font in the current style_, since lineEnd closed it with the block. A comment
    // spanning several lines thus keeps its colour without a style change.
    if (colour_) openFont();
  }

  void lineEnd() {
    if (colour_) out_ += "</font>";
    out_ += "</div>\n";
  }

  void openFont() {
    out_ += "<font class=";
    out_ += style_;
    out_ += '>';
  }

  void putLexeme(SourceLexeme *lexeme) {
    const char *style = sourceClassName(sourceTokenClassName(qdbLexemeToken(lexeme)));
    QdbEntity *entity = qdbLexemeEntity(lexeme);
    // Zero means no link; otherwise the id is what the link passes to ibLoad.
    int linked = entity && siteEntityHasPage(entity) ? qdbEntityId(entity) : 0;
    const char *text = qdbLexemeText(lexeme);
    column_ = qdbLexemeColumnBegin(lexeme);
    // Splits the text at newlines, because every source line needs its own block and anchor. An
    // empty line writes no piece, and after a newline the column restarts at 0 so that tabs expand
    // correctly.
    for (const char *p = text ? text : ""; *p;) {
      const char *newline = strchr(p, '\n');
      size_t length = newline ? size_t(newline - p) : strlen(p);
      if (length) putPiece(p, length, style, linked);
      if (!newline) break;
      lineEnd();
      line_++;
      lineBegin();
      column_ = 0;
      p = newline + 1;
    }
  }

  void putPiece(const char *text, size_t length, const char *style, int linked) {
    // Consecutive lexemes of the same style share one font element. Only a change closes the old
    // font and opens the new one.
    if (colour_ && strICmp(style, style_) != 0) {
      style_ = style;
      out_ += "</font>";
      openFont();
    }
    if (linked) {
      char open[64];
      snprintf(open, sizeof open, "<A HREF='javascript:Xroot.ibLoad(%d);'>", linked);
      out_ += open;
    }
    std::string_view piece(text, length);
    if (piece.find('\t') == std::string_view::npos) {
      out_ += escHtml(piece);
    } else {
      // Goes character by character so that column_ is known at each tab. Pieces without tabs skip
      // this and leave column_ alone, which is enough because putLexeme sets it again for each
      // lexeme and each new line.
      for (char c : piece) {
        if (c == '\t') {
          // Fills up to the next tab stop: with width 8, column 5 gives (0 + 1) * 8 - 5 = 3
          // blanks, and column 8 gives a full 8.
          int blanks = (column_ / tabWidth_ + 1) * tabWidth_ - column_;
          out_.append(size_t(blanks), ' ');
          column_ += blanks;
        } else {
          out_ += escHtml(std::string_view(&c, 1));
          column_++;
        }
      }
    }
    if (linked) out_ += "</A>";
  }

  Html &page_;
  QdbEntity *file_;
  QdbLexer *lexer_;
  bool colour_ = true, lineNumbers_ = true;
  int tabWidth_ = 8, width_ = 2, fileId_ = 0, line_ = 1, column_ = 0;
  const char *style_ = "de";
  std::string out_;
};

// "name,flag,r,g,b"; false for a row that is not of that form.
bool colourRow(const char *row, std::string &name, int &flag, int rgb[3]) {
  // The name is everything before the first comma: "keyword,0,0,0,255" gives name "keyword", flag
  // 0 and the colour 0, 0, 255.
  const char *comma = row ? strchr(row, ',') : nullptr;
  if (!comma) return false;
  name.assign(row, size_t(comma - row));
  return sscanf(comma + 1, "%d,%d,%d,%d", &flag, &rgb[0], &rgb[1], &rgb[2]) == 4;
}

}  // namespace

const char *sourceClassName(const char *name) {
  for (const ClassRow &row : kClasses)
    if (name && strcmp(name, row.name) == 0) return row.style;
  return "de";
}

const char *sourceTokenClassName(int token) {
  switch (token) {
    case LEXER_COMMENT: return "comment";
    case LEXER_IDENTIFIER: return "identifier";
    case LEXER_KEYWORD: return "keyword";
    case LEXER_LITERAL: return "literal";
    case LEXER_OPERATOR: return "operator";
    case LEXER_PREPROCESSOR: return "preprocessor";
    case LEXER_PUNCTUATION: return "punctuation";
    case LEXER_STRING: return "string";
    default: return "default";
  }
}

int putSourceStyles() {
  Html css("%s/srcStyles.css", dirsGetNav());
  if (css.error()) {
    printf("unable to open file %s\n", css.fileName());
    return 1;
  }
  css.line("  body { color:black; background:white; }");
  css.line("  div { white-space:pre; font-family:monospace; font-size:9pt; }");
  css.line("  a { text-decoration:underline; }");
  // These defaults come before the configured rows, so a later rule for the same selector
  // overrides them.
  css.printf("  font.%s { color:#000000; }\n", "de");
  css.printf("  div.%s { background:#ffffff; }\n", "de");
  const char **rows = nullptr;
  int count = 0;
  cProjGetFvColors(&rows, &count, 0);
  for (int i = 0; rows && i < count; i++) {
    std::string name;
    int flag = 0, rgb[3] = {0, 0, 0};
    if (!colourRow(rows[i], name, flag, rgb)) continue;
    // Keeps every component to two hex digits: 300 becomes 255 and prints as ff, while a negative
    // value prints as 00.
    for (int &c : rgb) c = c < 0 ? 0 : c > 255 ? 255 : c;
    const char *style = sourceClassName(name.c_str());
    // The selector must match the element carrying the class: line numbers are anchors, flag 1
    // colours the background of a line's block, and the rest colour the text's font.
    if (name == "linenumber")
      css.printf("  a.%s { color:#%.2x%.2x%.2x; }\n", style, rgb[0], rgb[1], rgb[2]);
    else if (flag == 1)
      css.printf("  div.%s { background:#%.2x%.2x%.2x ;}\n", style, rgb[0], rgb[1], rgb[2]);
    else
      css.printf("  font.%s { color:#%.2x%.2x%.2x; }\n", style, rgb[0], rgb[1], rgb[2]);
  }
  return siteClosePage(css);
}

int putSourcePage(QdbEntity *entity) {
  int32_t kind = qdbEntityKind(entity);
  if (!entity || !qdbKindIsFile(kind) || qdbKindIsUnresolved(kind) || qdbKindIsUnknown(kind) ||
      qdbEntityIsStandard(entity))
    return 0;
  if (int stop = fvInfoMsg("Processing %s", entityNameString(entity).c_str())) return stop;
  int result = putSourceFile(entity);
  // Covers write failures as well as stop answers, so either one marks the whole site as stopped.
  if (result) siteStatusSet(SITE_STATUS_STOP);
  return result;
}

int putSourceFile(QdbEntity *file) {
  std::string name = entityNameString(file);
  int tabWidth = 8;
  cProjGetFvTabsize(&tabWidth);
  QdbLexer *lexer = nullptr;
  int status = qdbLexerNew(file, 1, &lexer, tabWidth, 1);
  std::string path = pagePath(file);
  // A missing lexer is not an error for the run: the reason is printed, the placeholder is tried,
  // and 0 lets the next file proceed.
  if (status != 0 || !lexer) {
    printf("can't create lexer for \"%s\", %s\n", name.c_str(), qdbStatusText(status));
    fflush(stdout);
    Html page("%s", path.c_str());
    if (!page.error()) {
      putPlaceholder(page, file, name);
      siteClosePage(page);
    }
    return 0;
  }
  Html page("%s", path.c_str());
  if (page.error()) {
    qdbLexerDelete(lexer);
    fvInfoMsg("unable to open file %s for entity %s", path.c_str(), name.c_str());
    return 1;
  }
  pageHead(page, "Source: ", name);
  SourceWriter writer(page, file, lexer);
  int stop = writer.run();
  // The writer uses the lexer until run returns, so it is released only here, before the stop and
  // close results are examined.
  qdbLexerDelete(lexer);
  if (stop) return stop;
  // Closing can still report a write failure, so the page counts as written only when this returns
  // zero.
  if (page.close()) {
    fvInfoMsg("unable to write file %s", siteWriteFailure(page, " for entity " + name).c_str());
    return 1;
  }
  return 0;
}
