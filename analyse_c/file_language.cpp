// File language, header test, ignored includes and source loading. The
// extension lists and the language settings are read afresh at each call, so
// a setting changed during a run counts from the next file on.
#include "analyse_c/file_language.h"

#include <regex.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/wildcard.h"
#include "project/c_settings.h"

namespace {

// Names are unique without regard to case. The flag covers the whole table: with "a.h" and "sys*"
// in it, both entries are tested as patterns.
struct IgnoreTable {
  std::vector<std::string> names;
  bool wildcard = false;

  void add(const char *name) {
    if (!name || !*name) return;
    // The first spelling stays: "Foo.h" added after "foo.h" is dropped.
    for (const std::string &n : names)
      if (strICmp(n.c_str(), name) == 0) return;
    names.emplace_back(name);
    if (strchr(name, '*')) wildcard = true;
  }
};

IgnoreTable ignoreTable;
// Kept as source text; file_DoRegexIgnores compiles each pattern anew for every file it treats.
std::vector<std::string> regexIgnores;

bool isSeparator(char c) { return c == '.' || c == ',' || c == ' '; }

// The language of a file whose own setting is unset or C++, by one pass over the extension lists.
int languageByExtension(const char *ext, int projectLanguage, bool noCase, const char *fileName, int *byContent) {
  // Assembly is tested first, so an extension also found in the C or C++ list counts as assembly,
  // but only while an assembler is set. The result -1 means undecided and leaves the choice to the
  // caller.
  const char *assembler = cProjGetAssembler();
  if (assembler && *assembler && qorcExtInList(ext, cProjGetExtAsm(), noCase)) return QORC_LANG_ASM;
  if (projectLanguage != 2) return -1;
  if (qorcExtInList(ext, cProjGetExtCpp(), noCase)) {
    // An extension in both lists is settled by the text: with "h" in each, a file holding "class "
    // is C++, and one without any of the marks, or one that cannot be loaded, is C.
    if (!qorcExtInList(ext, cProjGetExtC(), noCase)) return QORC_LANG_CPP;
    if (byContent) *byContent = 1;
    return fileCheckCpp(fileName) ? QORC_LANG_CPP : QORC_LANG_C;
  }
  if (qorcExtInList(ext, cProjGetExtC(), noCase)) return QORC_LANG_C;
  return -1;
}

}  // namespace

// Entries hold no dots, so an extension passed with its dot never matches. Lengths are compared
// first because the text comparison covers only n characters: "cp" against ".c,.cpp" meets lengths
// 1 and 3 and fails.
int qorcExtInList(const char *extension, const char *list, int noCase) {
  if (!extension || !*extension || !list) return 0;
  size_t length = strlen(extension);
  const char *p = list;
  while (*p) {
    while (*p && isSeparator(*p)) p++;
    const char *start = p;
    while (*p && !isSeparator(*p)) p++;
    size_t n = size_t(p - start);
    if (n == length && n > 0 && (noCase ? strNICmp(start, extension, int(n)) : strNCmp(start, extension, int(n))) == 0)
      return 1;
  }
  return 0;
}

int qorcFileIsHeader(const char *fileName) {
  // A name without an extension is no header, as a null or empty extension is in no list.
  return qorcExtInList(filNameExt(fileName), cProjGetExtHeader(), 1);
}

int qorcFileLanguage(const char *fileName, int *byContent) {
  if (byContent) *byContent = 0;
  int own = cProjGetLanguage(fileName);  // -1 unset
  // A file's own setting of 1 is final. Settings 2 and -1 go on to the extension lists, so a file
  // set to 2 can still come out as assembly or C.
  if (own == 1) return QORC_LANG_C;
  if (own != 2 && own != -1) return QORC_LANG_CPP;
  const char *shortExt = filNameExt(fileName);
  if (!shortExt) return QORC_LANG_CPP;
  std::string ext = shortExt;  // filNameExt's buffer is reused below
  int projectLanguage = cProjGetLanguage(nullptr);
  // Exact case goes first. With "C" in the C++ list and "c" in the C list, x.C is C++ on the first
  // pass; x.CPP against an entry "cpp" is found only on the second.
  for (int pass = 0; pass < 2; pass++) {
    int language = languageByExtension(ext.c_str(), projectLanguage, pass == 1, fileName, byContent);
    if (language >= 0) return language;
  }
  return projectLanguage == 1 ? QORC_LANG_C : QORC_LANG_CPP;
}

// Searches the raw text, so a mark inside a comment or a string counts too.
int fileCheckCpp(const char *fileName) {
  char *text = filLoad(fileName);
  if (!text) return 0;
  int found = strstr(text, "::") || strstr(text, "class ") || strstr(text, "inline ");
  memFree(text, "filLoad");
  return found;
}

void qorcIncludeIgnoreTableBuild() {
  // Emptied before the getter is asked, so a failing getter leaves an empty table and not the
  // previous one.
  ignoreTable = IgnoreTable();
  const char **names = nullptr;
  int count = 0;
  if (cProjGetIgnoredMissingIncludes(&names, &count) != 0) return;
  std::vector<std::string> copies(names, names + count);  // the getter's buffer is reused
  for (const std::string &name : copies) ignoreTable.add(name.c_str());
}

void qorcIncludeIgnoreTableFree() { ignoreTable = IgnoreTable(); }

int qorcIncludeIgnored(const char *includeName) {
  if (!includeName) return 0;
  for (const std::string &entry : ignoreTable.names) {
    if (ignoreTable.wildcard ? simple_regex_test(includeName, entry.c_str(), 0)
                             : strICmp(entry.c_str(), includeName) == 0)
      return 1;
  }
  return 0;
}

void qorcIncludeIgnoreFile(const char *includeName) {
  if (!includeName || !*includeName) return;
  cProjIncludeignoreAdd(includeName);
  cProjWrite();
  // Added to the live table as well, so the name is ignored for the rest of the current run.
  ignoreTable.add(includeName);
}

void qorcWarnMissingIncludeOff() {
  cProjSetWarnMissingInclude(0);
  cProjWrite();
}

void fileRegexIgnoreAdd(const char *pattern) {
  if (pattern) regexIgnores.emplace_back(pattern);
}

void fileRegexIgnoreClear() { regexIgnores.clear(); }

// Counts newline characters: "a\nb" gives 1, and null gives 0.
int file_CountLines(const char *text) {
  int lines = 0;
  for (const char *p = text ? strchr(text, '\n') : nullptr; p; p = strchr(p + 1, '\n')) lines++;
  return lines;
}

void file_DoTrigraphs(char *text) {
  static const char from[] = "=(/)'<!>-";
  static const char to[] = "#[\\]^{|}~";
  // From question mark to question mark: most texts have few.
  for (char *p = text ? strchr(text, '?') : nullptr; p; p = strchr(p + 1, '?')) {
    // The test for the end of text is needed: strchr would find the terminating null of from, and
    // the null at the same index of to would cut the text short.
    if (p[1] != '?' || !p[2]) continue;
    const char *hit = strchr(from, p[2]);
    if (!hit) continue;
    p[0] = to[hit - from];
    p[1] = ' ';
    p[2] = ' ';
    p += 2;
  }
}

void file_DoRegexIgnores(char *text) {
  if (!text) return;
  size_t length = strlen(text);
  // Each pattern sees the text as the earlier ones left it, with their matches already blanked.
  for (const std::string &pattern : regexIgnores) {
    regex_t compiled;
    std::string wrapped = "(" + pattern + ")";
    // A pattern that does not compile is skipped and the others still apply.
    if (regcomp(&compiled, wrapped.c_str(), REG_EXTENDED | REG_NEWLINE) != 0) continue;
    size_t at = 0;
    while (at <= length) {
      regmatch_t match;
      // regexec takes the start of the string it is given for a line start. In the middle of a
      // line the flag stops "^" from matching there.
      int flags = (at == 0 || text[at - 1] == '\n') ? 0 : REG_NOTBOL;
      if (regexec(&compiled, text + at, 1, &match, flags) != 0) break;
      size_t begin = at + size_t(match.rm_so), end = at + size_t(match.rm_eo);
      for (size_t i = begin; i < end; i++)
        if (text[i] != '\n') text[i] = ' ';
      // An empty match moves on one character so the scan always ends.
      at = end > begin ? end : end + 1;
    }
    regfree(&compiled);
  }
}

char *fileLoadSource(const char *fileName, int *lineCount) {
  if (lineCount) *lineCount = 0;
  char *text = filLoad(fileName);
  if (!text) return nullptr;
  // Counted first; this stays correct because both steps below keep every newline. Trigraphs go
  // before the ignores, so the patterns match the replaced characters.
  if (lineCount) *lineCount = file_CountLines(text);
  file_DoTrigraphs(text);
  file_DoRegexIgnores(text);
  return text;
}
