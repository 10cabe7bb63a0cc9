// One macro expansion of a C/C++ file, kept on the recorder's file record
// until the file is written: the macro's name, its expansion text in compact
// form, and the position of the macro use.
#pragma once

class DeclMacroExpansion {
 public:
  // Copies both texts; the text is compacted (an absent text stays absent).
  DeclMacroExpansion(const char *name, const char *text, int line, int column);
  ~DeclMacroExpansion();
  DeclMacroExpansion(const DeclMacroExpansion &) = delete;
  DeclMacroExpansion &operator=(const DeclMacroExpansion &) = delete;

  const char *Name() const { return name_; }
  const char *Text() const { return text_; }
  int Line() const { return line_; }
  int Column() const { return column_; }

 private:
  char *name_;
  char *text_;
  int line_, column_;
};

// The compact form of an expansion text (owned, memFree), or null for null: runs of blanks and
// tabs become one blank (dropped at a line's start), empty and blank lines disappear, and quoted
// literals are copied as they stand.
char *declMacroExpansionCompact(const char *text);
