// The annotated source pages of the report directory: each project file as
// one page <id>.html with numbered, anchored lines, tokens coloured by kind
// and identifiers by entity category, identifiers that have a dictionary
// entry linked to it, and (C/C++) the lines the preprocessor left out on a
// background of their own; assembler files through the assembler's lexer.
// Each page gets a frame file under the file's own relative folder. The
// colours come from a project setting of "name,flag,red,green,blue" lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

class Assembler;
class HtmlReport;
struct QdbEntity;

class ReportColours {
 public:
  void load(const char *const *lines, int count);  // appends, in order
  void clear() { colours_.clear(); }
  const char *byName(const char *name) const;  // "RRGGBB" of the first of that name, null for none
  int index(const char *name) const;           // its 1-based position, 0 for none
  std::string classes() const;                 // the CSS classes, one font and one a per colour
  static std::string value(const char *line);  // "0,1,0,111,221" gives "006FDD"

  // The colours of the page roles, the given values where the list has none.
  struct Roles {
    std::string text, keyword, string, comment, lineNumber, preprocessor, background, inactive;
  };
  Roles roles() const;

 private:
  std::vector<std::pair<std::string, std::string>> colours_;  // name, value
};

struct SourceLexeme;

struct SourcePageLanguage {
  bool inactiveBlocks;  // C/C++: lines the preprocessor left out stand on the inactive background
  // Besides a dictionary anchor, what an identifier needs to be linked (Ada: a reference); null: nothing.
  bool (*identifierLinks)(SourceLexeme *lexeme);
};

// The lexer page of a file; the lines written, 0 when the database has no lexemes for it.
int sourcePageWrite(HtmlReport &html, const ReportColours &colours, const SourcePageLanguage &language,
                    QdbEntity *file, const char *path);
// The page of an assembler file: 1 plus the line ends met (1 when the text was not lexed).
int sourcePageAssembler(HtmlReport &html, const ReportColours &colours, QdbEntity *file, const char *path,
                        Assembler *assembler);
void sourcePageFrame(HtmlReport &html, QdbEntity *file);  // <relative folder>/<name>.html framing <id>.html
