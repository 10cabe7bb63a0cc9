// The error state each semantic module keeps: a code (0 for none) and its own copy of a text.
#pragma once
#include <string>

struct AdaModuleErrState {
  int code = 0;
  std::string text;

  void textSet(const char *t) {  // null keeps the text
    if (t && !*t)
      text.clear();  // the common case, without measuring and copying
    else if (t)
      text = t;
  }
  int set(int c, const char *t) {
    textSet(t);
    return code = c;
  }
  void reset() {  // as after start: no code, the empty text
    code = 0;
    text.clear();
  }
};

// A new text: the prefix (none when null) followed by the message.
char *sem_ErrMessage(const char *prefix, const char *message, const char *owner);
