// The assembly analyser's message sink: file begin and end, missing includes,
// malformed directives and line ends. The base only traces; PP_AsmMessage
// carries them to the host callback and tells the driver's file queue which
// project files were analysed as includes.
#pragma once

#include <string>

#include "analyse_c/asm/lexer.h"

class Message {
 public:
  virtual ~Message() = default;
  virtual void ErrorBadDirectiveFormat(int line, const char *directive);
  virtual void ErrorMissingInclude(const Position &position, const char *name);
  virtual void InfoBeginFile(const char *path);
  virtual void InfoEndFile(const char *previous);
  virtual void Line(int) {}
};

class PP_AsmMessage : public Message {
 public:
  void ErrorMissingInclude(const Position &position, const char *name) override;
  void InfoBeginFile(const char *path) override;
  void InfoEndFile(const char *previous) override;
  void Line(int line) override;

 private:
  void Progress(bool newFile);
  int depth_ = 0;
  int lineMark_ = 0;
  std::string current_;
  bool hasCurrent_ = false;
  std::string top_;  // the file the driver handed over: includes become its dependencies
};
