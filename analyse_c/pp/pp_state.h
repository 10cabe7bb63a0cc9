// The preprocessor's state shared by the token reader, the directive handler
// and the macro records (not for other modules): the open files, the run's
// settings and trace switches, and the operations of the reader and the
// directive handler that call each other.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

class Assembler;
struct DeclFile;
struct PpParserHooks;

enum PpCondState { PP_ACTIVE = 0, PP_FALSE = 1, PP_INACTIVE = 2, PP_NOFILE = 3 };

struct PpFile {
  std::string name;
  DeclFile *recorderFile = nullptr;
  int language = 1;
  char *text = nullptr;
  int lineCount = 0;
  int record = 0;
  PpFile *including = nullptr;
  const char *cursor = nullptr;
  std::string expansion;  // the expansion being read, when inExpansion
  bool inExpansion = false;
  const char *resume = nullptr;
  int savedLine = 0, savedColumn = 0;
  int line = 1, column = 0;
  int inactiveStart = 0;
  int state = PP_NOFILE;
  std::vector<int> stack;
  std::deque<std::string> autoIncludes;
  bool lineStart = true;  // only blanks and block comments so far on this line
};

struct PpSettings {
  Assembler *assembler = nullptr;
  std::string assemblerExtensions;
  std::vector<std::string> autoIncludes;
  int addFound = 0, addFoundSystem = 0;
  std::vector<std::pair<std::string, std::string>> replaces;
  int nestedComment = 0;
  int interrupt = 0;
  int assertCheck = 0;
  std::string headerExtensions;
  int storeInactiveRefs = 0, saveExpansionText = 0, storeFinalRefs = 0, storeExpansionRefs = 0;
  // The questions of __has_attribute, __has_builtin, __has_c_attribute and __has_cpp_attribute that the
  // compiler configuration answers 1, as "__has_builtin(__builtin_expect)"; every other one answers 0.
  std::set<std::string> hasAnswers;
  // The answers for C++ units, when the configuration gives them apart (C++ units then ask these only).
  std::set<std::string> cppHasAnswers;
  bool cppHasGiven = false;
  int cplusplus = 0;  // the unit in hand is C++
};

// A question of __has_attribute and its kin in the one form both sides use: blanks dropped, and an
// attribute's name without the underscores it may be spelled with (__noreturn__ is noreturn).
std::string pp_hasQuestion(const std::string &op, const std::string &operand);

struct PpTrace {
  int define = 0, file = 0, include = 0, mode = 0, saveExpansion = 0, state = 0, trace = 0;
};

extern PpFile *ppCurrent;
extern PpSettings ppSettings;
extern PpTrace ppTrace;
extern std::string ppLastDirective;  // the normalised text of the last directive read
extern PpParserHooks ppParser;       // the parser's hooks in force

enum { PP_MAX_OPEN_FILES = 200 };
int pp_openFileCount();

// Directive handler: the cursor stands on the "#"; on return behind the line.
// Sets *start to null when the handler advanced the position itself.
void pp_handleDirective(const char **start);
void pp_handleAutoInclude(const char *name);
void pp_statePush(int state, int line);
void pp_statePop();
void pp_stateSet(int state, int line);
void pp_onceAdd(const char *fileName);
int pp_onceCheck(const char *fileName);  // 1 when marked
int pp_notOpen(const char *fileName);    // 1 when no open file has this name
void pp_classifyDirective(const char *from, const char *to, int line);
void pp_countPosition(const char *from, const char *to);
void pp_progress(int newlyAnalysed, int isInclude);
