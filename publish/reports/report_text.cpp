// Pages, headers and the shared rows of the plain-text reports. A page
// header resets the page's line count; every row that checks the page adds
// what it writes, so a row may run past the 60 lines it checked for (a long
// comment) but never starts past them.
#include "publish/reports/report_text.h"

#include <cstring>

#include "base/datetime.h"
#include "base/file.h"
#include "base/mem.h"
#include "publish/output_file.h"
#include "publish/text_format.h"

namespace {

// Counts newline characters, so text after the last newline is not counted and a form feed adds
// nothing: "\nname   (kind)\n" gives 2.
int lineCount(const std::string &text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// "16 December 2026 14:03:59": the base library's forms, English month names whatever the locale.
std::string dateText() {
  // Both strings come from the base library and are released with memFree after copying; a null
  // one prints as empty text.
  TimeDate now;
  timeNow(&now);
  char *day = timeStrFixed1(&now);
  char *time = timeStrFixed4(&now);
  std::string text = std::string(textOrEmpty(day)) + " " + textOrEmpty(time);
  memFree(day, "dateText");
  memFree(time, "dateText");
  return text;
}

}  // namespace

TextReport::~TextReport() {
  if (file_) fclose(file_);
}

// end() must run first, since it closes the previous file and clears the mode and names set below.
// In separate mode no file is opened here, so a failure to create one only shows in open(). If
// both path and directory are given, path wins.
int TextReport::begin(const char *path, const char *directory, const char *prefix, int date) {
  end();
  date_ = date;
  firstHeader_ = true;
  page_ = 0;
  lines_ = 0;
  if (path) {
    separate_ = false;
    file_ = outputFileCreate(path);
    return file_ ? 0 : 1;
  }
  if (!directory) return 1;
  separate_ = true;
  directory_ = directory;
  prefix_ = textOrEmpty(prefix);
  return 0;
}

int TextReport::end() {
  int status = 0;
  if (file_) status = fclose(file_);
  file_ = nullptr;
  separate_ = false;
  directory_.clear();
  prefix_.clear();
  return status;
}

// Picks the first naming rule that fits. With prefix "a_%s.txt" and suffix "xref" the name is
// a_xref.txt in the directory. Only the first "%s" is replaced, by cutting the string, so other
// percent signs stay literal. Otherwise the suffix becomes the extension.
std::string TextReport::reportPath(const char *suffix) const {
  std::string name;
  size_t hole = prefix_.find("%s");
  if (language_.prefixTakesSuffix && hole != std::string::npos)
    return directory_ + "/" + prefix_.substr(0, hole) + suffix + prefix_.substr(hole + 2);
  if (directory_.empty() && language_.emptyDirIsPrefixPath) {
    char *made = nullptr;
    filName(nullptr, prefix_.c_str(), suffix, &made);
    name = textOrEmpty(made);
    memFree(made, "reportPath");
    return name;
  }
  char *normal = filNameStd((directory_ + "/" + prefix_ + "." + suffix).c_str(), 1, nullptr);
  name = textOrEmpty(normal);
  memFree(normal, "reportPath");
  return name;
}

// The title and subtitle are kept because row() repeats them through header() on each page break.
// In the single-file mode every report therefore starts on a new page.
int TextReport::open(const char *suffix, const char *title, const char *subtitle) {
  title_ = textOrEmpty(title);
  subtitle_ = textOrEmpty(subtitle);
  if (separate_) {
    if (file_) fclose(file_);
    std::string path = reportPath(suffix);
    file_ = outputFileCreate(path.c_str());
    if (!file_) {
      if (language_.fileError) language_.fileError(path.c_str());
      return -1;
    }
  }
  return header();
}

void TextReport::close() {
  if (separate_ && file_) {
    fclose(file_);
    file_ = nullptr;
  }
}

// Without an open file the text is dropped, yet row() still returns its line count.
void TextReport::put(const std::string &text) {
  if (file_) fwrite(text.data(), 1, text.size(), file_);
}

int TextReport::header() {
  // Starting at 1 makes lines_ the number of the next free line: after a three-line header it is
  // 4.
  lines_ = 1;
  std::string text;
  bool dated = date_ && (firstHeader_ || (separate_ && language_.dateOnEveryFile));
  if (dated) text += "Generated on: " + dateText() + "\n";
  // Clearing date_ keeps the date out of later headers until the next begin() sets it again.
  if (!language_.dateOnEveryFile && dated) date_ = 0;
  firstHeader_ = false;
  if (!separate_) {
    page_++;
    if (page_ > 1) text += '\f';
    text += fmt("%*s %d\n", kPageWidth - 7, "Page", page_);
  }
  int length = int(title_.size());
  // Centres the title by right-aligning it: a title of 10 characters gets width 45, so 35 blanks
  // stand before it. A title wider than the page goes out whole.
  text += fmt("%*s\n", (kPageWidth - length) / 2 + length, title_.c_str());
  text += std::string(kPageWidth - 1, '=') + "\n";
  if (!subtitle_.empty()) text += subtitle_ + "\n";
  put(text);
  int written = lineCount(text);
  lines_ += written;
  return written;
}

int TextReport::row(int check, const std::string &text) {
  int written = lineCount(text);
  if (check != kNoCheck) {
    if (!separate_ && lines_ + check > kPageLength) header();
    lines_ += written;
  }
  put(text);
  return written;
}

std::string TextReport::declaredAs(const char *type) {
  if (!type || !*type) return {};
  size_t length = strlen(type);
  // The label takes 15 columns. A type of up to 63 characters is printed whole; a longer one keeps
  // 61 and gets three dots, so the line ends at column 79.
  if (length < size_t(kPageWidth - 16)) return std::string("  Declared as: ") + type + "\n";
  return "  Declared as: " + std::string(type, size_t(kPageWidth - 19)) + "...\n";
}

int TextReport::dictionaryEntry(const char *name, const char *kind, const char *comment, const char *file,
                                const char *line) {
  std::string text = "\n" + fmt("%s   (%s)\n", textOrEmpty(name), textOrEmpty(kind));
  // Indents each comment line by two blanks. A newline at the very end adds no empty line, while
  // an empty line in the middle is kept.
  for (const char *p = comment; p && *p;) {
    const char *stop = strchr(p, '\n');
    size_t n = stop ? size_t(stop - p) : strlen(p);
    text += "  " + std::string(p, n) + "\n";
    p = stop ? stop + 1 : p + n;
  }
  if (file || line) text += std::string(language_.placeIndent) + fmt("[%s, %s]\n", textOrEmpty(file), textOrEmpty(line));
  return row(3, text);
}

int TextReport::entityHeading(const char *name, const char *kind, const char *type) {
  return row(3, "\n" + fmt("%s   (%s)\n", textOrEmpty(name), textOrEmpty(kind)) + declaredAs(type));
}

int TextReport::referenceRow(const char *kind, const char *file, const char *line, int fill, const char *entity) {
  // The empty string printed with width fill yields the padding. A negative width would make
  // printf pad by its absolute value, hence the floor of 0.
  return row(1, fmt("    %s [%s, %s]   %*s%s\n", textOrEmpty(kind), textOrEmpty(file), textOrEmpty(line),
                    fill > 0 ? fill : 0, "", textOrEmpty(entity)));
}

int TextReport::groupHeading(const char *name) { return row(3, "\n" + std::string(textOrEmpty(name)) + "\n"); }

int TextReport::unusedEntry(const char *name, int fill, const char *place) {
  return row(1, fmt("    %s%*s %s\n", textOrEmpty(name), fill > 0 ? fill : 0, "", textOrEmpty(place)));
}

std::string TextReport::treeIndent(int depth) const {
  if (depth <= 0) return "\n";
  std::string indent;
  for (int i = 0; i < depth; i++) indent += "| ";
  return indent;
}
