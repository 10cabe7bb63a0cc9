// A small pull reader for the XML of Visual C++ 7 project files. Each Next
// gives one event; an element start that the caller does not Enter is skipped
// whole (attributes and children) by the following Next. Comments, processing
// instructions and the document type are skipped; CDATA is text. Malformed or
// cut-off text ends the document instead of looping.
#pragma once

#include <string>
#include <vector>

class Xml {
 public:
  enum Event { Attribute = 0, Text = 1, ElementStart = 2, ElementEnd = 3, End = 4 };

  explicit Xml(std::string text) : text_(std::move(text)) {}
  int Next();
  void Enter();        // the element just started: its attributes and children follow
  void SkipElement();  // reads to the end of the innermost entered element
  const std::string &Name() const { return name_; }
  const std::string &Value() const { return value_; }

 private:
  int readTagEnd();          // inside a start tag: an attribute, or the tag's end
  bool skipStartedElement();  // the element just started, not entered
  int readMarkup();
  bool atEnd() const { return pos_ >= text_.size(); }
  void skipBlanks();
  std::string readName();
  std::string readQuoted();

  std::string text_;
  size_t pos_ = 0;
  std::string name_, value_;
  std::vector<std::string> open_;  // entered elements
  bool pendingStart_ = false;      // an element start was given and not entered yet
  bool inTag_ = false;             // reading the attributes of an entered element
};
