// qorc's option table: every option with the words that select it (letter
// case ignored) and the way it takes its values.
#pragma once

enum QorcOptionForm {
  QORC_FORM_NONE,   // no value
  QORC_FORM_LIST,   // the following arguments that do not begin with '-'
  QORC_FORM_VALUE,  // the next argument, whatever it begins with
  QORC_FORM_PAIR,   // a project file and a target
};

enum QorcOptionId {
  // Run options.
  OPT_DB, OPT_CREATE, OPT_CREATE_C, OPT_CREATE_CPP, OPT_REBUILD, OPT_REFRESH, OPT_NOREFRESH, OPT_PURGE, OPT_SET,
  OPT_INFO, OPT_DONE, OPT_DUMP, OPT_ABSCONVERT, OPT_RELCONVERT, OPT_HELP, OPT_VERSION, OPT_VERBOSE, OPT_QUIET,
  OPT_PERCENT, OPT_LINES, OPT_SHOW_INCLUDES, OPT_UNIX_FORMAT,
  // Files.
  OPT_ADD, OPT_FILES, OPT_RELADD, OPT_CMODE, OPT_CADD, OPT_CPPMODE, OPT_CPPADD, OPT_DELETE, OPT_BUILD_SCRIPT,
  OPT_MSVC_ADD, OPT_MSVC_SYNC,
  // Preprocessor values.
  OPT_DEFINE, OPT_UNDEFINE, OPT_INCLUDE, OPT_RELINC, OPT_AUTOINCLUDE, OPT_COMPILER, OPT_ASSEMBLER, OPT_ASM_EXT,
  OPT_EXT_C, OPT_EXT_CPP, OPT_EXT_HEADER, OPT_TABSIZE,
  // Analyser switches, on and off.
  OPT_ADDFOUND, OPT_NO_ADDFOUND, OPT_ADDFOUNDSYS, OPT_NO_ADDFOUNDSYS, OPT_CACHE, OPT_NO_CACHE, OPT_IMPLICIT,
  OPT_NO_IMPLICIT, OPT_LAZY, OPT_NO_LAZY, OPT_NOCASE, OPT_NO_NOCASE, OPT_SYSASUSER, OPT_NO_SYSASUSER, OPT_OLDCOUNT,
  OPT_NO_OLDCOUNT, OPT_WARNUNDEF, OPT_NO_WARNUNDEF, OPT_DUPL, OPT_NO_DUPL, OPT_INACTIVE, OPT_NO_INACTIVE,
  OPT_EXPANSION_TEXT, OPT_NO_EXPANSION_TEXT, OPT_FINAL_REFS, OPT_NO_FINAL_REFS, OPT_INTERMEDIATE_REFS,
  OPT_NO_INTERMEDIATE_REFS, OPT_COMMENT, OPT_NO_COMMENT,
  // Listings, in the order of QorcListing.
  OPT_LIST_FIRST,
  OPT_LIST_LAST = OPT_LIST_FIRST + 10,
};

struct QorcOptionDef {
  int id;
  int form;
  const char *words[9];  // unused places null
};

extern const QorcOptionDef kQorcOptions[];
extern const int kQorcOptionCount;

// The option one of whose words equals the word apart from letter case; null when none.
const QorcOptionDef *qorcOptionLookup(const char *word);
