// Stand-in until the Ada semantic analysis: the operations the front end calls give the "not there" answers.
// The semantic analysis's interface to the front end (EXP): compilations of source files, the
// reset at the end of each file, the string references (a text with its position) that the
// grammar and the generic-unit pre-pass pass on, the pending error and the grammar's modes.
#pragma once

#include <cstdint>

#include "ada/library/asym.h"
#include "base/list.h"

struct ExpStringRef {
  char *text;  // owned copy
  uint32_t line;
  uint16_t column;
};

// Starts the compilation of a source file; 0, the handle filled (here: the null handle).
int expCompilation(ASYMHandle library, const char *path, ASYMHandle *compilation);
// Resets what the analysis keeps per compilation unit; the scanner calls it at every file's end.
void expReset();
// A new reference holding a copy of text (here: none).
ExpStringRef *expStringRefCreate(const char *text, uint32_t line, uint16_t column);
void expStringRefListCreate(LsList **list);  // frees its references and their texts (here: none)
int expStringRefListAdd(LsList *list, int32_t position, ExpStringRef *reference);  // null adds nothing

// The pending error of the last failed operation (here: none).
int expErrCode();          // 0, or 100 to 187
const char *expErrText();  // the name or expression concerned; owned by the module
void expErrClear();

// Modes the grammar switches around pragmas, renamings and error recovery (here: nothing to switch).
void expCallMatchOn();
void expCallMatchOff();
void expUnknownEntitiesOn();
void expUnknownEntitiesOff();
void expRefsOn();
void expTypeRefSet();
// The exception references of the statement or declaration just parsed are recorded as uses.
void expExcptnRefUse();
