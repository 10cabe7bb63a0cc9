/*
 * Drives the Ada front end over one file after another within a single run. The constructor builds
 * the shared state that parse relies on, and the destructor takes it down starting with the
 * parser. The double's log is emptied for each file, so after a parse it holds that file's calls
 * only.
 */
#include "tests/ada/front/parse_run.h"

#include "ada/front/parse_state.h"
#include "ada/front/parser.h"
#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "ada/front/scanner.h"
#include "ada/front/source_file.h"
#include "tests/ada/front/exp_double.h"

ParseRun::ParseRun(QoradaMsgFunc messages, CntEndHook ended, bool recording) {
  ppKindSet(PP_STYLE_ADA);
  ppMacroInit();
  evalInit();
  qorada_SetCallbacks(messages, QORADA_PHASE_ANALYSIS);
  cntInit(ended);
  lexInit(1);
  expDoubleReset();
  expDouble.recording = recording;
  fileInit();
  yaccInit();
}

ParseRun::~ParseRun() {
  yaccFinish();
  fileFinish();
  cntFinish();
  lexFileStackDestroy();
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  evalTerm();
  macroTerm();
}

int ParseRun::parse(const std::string &path) {
  ASYMHandle unit{};
  if (fileOpen(ASYMHandle{}, path.c_str(), &unit) != 0) return -1;
  // Must follow fileOpen, because the reset takes its context from the current file.
  yaccReset();
  expDouble.log.clear();
  const int result = yyparse();
  cnt_EndFile(unit, lexLine());
  fileClose();
  return result;
}
