// One analysis run of the front end over files, set up as the driver sets it
// up: the preprocessor's Ada style, the message callback, the counters with an
// end hook, the scanner in Ada 95 mode, the recording double of the semantic
// analysis, the file module and the parser; taken down again at its end.
#pragma once

#include <string>

#include "ada/front/counters.h"
#include "ada/front/host_messages.h"

class ParseRun {
 public:
  ParseRun(QoradaMsgFunc messages, CntEndHook ended, bool recording);
  ~ParseRun();
  ParseRun(const ParseRun &) = delete;
  ParseRun &operator=(const ParseRun &) = delete;
  // Opens the file, parses it and ends it: yyparse's result, or -1 when it cannot be opened.
  int parse(const std::string &path);
};
