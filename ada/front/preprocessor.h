// The Ada source preprocessor: every Ada file the front end reads passes
// through ppAnalyze, which keeps the lines of active regions byte for byte and
// turns each directive line and each line of an inactive region into a lone
// "\n", so that line numbers stay those of the file. Directives: "pragma IF",
// "IFDEF", "ELSIF", "ELSE", "ENDIF" always; '#' directives in the style chosen
// for the analysis. Not reentrant.
#pragma once

#include <cstdio>

#include "base/stack.h"

enum {
  PP_STYLE_NONE = 0,  // no '#' directives
  PP_STYLE_C = 1,     // #if #ifdef #elsif #elif #else #end if, C-style conditions
  PP_STYLE_ADA = 2,   // #if #elsif #else #end if and "#name : ... := value;", Ada-style conditions
};

enum {
  PP_ACTIVE = 0,    // lines pass
  PP_SKIPPING = 1,  // lines blanked; a later ELSIF or ELSE may activate
  PP_DONE = 2,      // lines blanked up to the construct's END IF
};

struct PpState {
  int style = PP_STYLE_NONE;  // for the analysis
  int state = PP_ACTIVE;      // for one ppAnalyze
  StkStack *stack = nullptr;  // allocated ints: the state outside each open IF
  int trace = 0;              // preproc:trace, bound at every ppAnalyze
};
extern PpState ppState;

// Reads the open file to its end (not closing it; a read error ends it like the end of the file).
// The preprocessed text (base/mem.h, the caller frees it), or null for a file without text.
// Needs the macro tables and evaluators of the style set up (ppMacroInit, evalInit; with the
// C style macroCInit, evalCInit).
char *ppAnalyze(FILE *file);
void ppKindSet(int style);  // 1 C-style, 2 Ada-style, anything else none
void ppStatePush(int state);
void ppStatePop();  // an empty stack makes the state active
void ppStateSet(int state);
