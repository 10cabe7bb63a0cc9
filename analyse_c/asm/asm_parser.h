// What the statement parsers of both dialects share: the analysis's message
// sink, record stream and include search, the project defines and the
// save-macro-expansions flag.
#pragma once

#include <string>
#include <vector>

class Message;
class Record;
class IncludeSearch;

class AsmParser {
 public:
  AsmParser(Message *message, Record *record, IncludeSearch *search)
      : message_(message), record_(record), search_(search) {}
  virtual ~AsmParser() = default;
  void AddProjectDefine(const char *text) {
    if (text) defines_.emplace_back(text);
  }
  void SetSaveMacroExpansions(int on) { saveExpansions_ = on; }

 protected:
  Message *message_;
  Record *record_;
  IncludeSearch *search_;
  std::vector<std::string> defines_;
  int saveExpansions_ = 0;
};
