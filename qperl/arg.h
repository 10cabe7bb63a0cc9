// Arg: a value handed between the program and Perl code, always held as text
// with a type that says how to read it. Whoever consumes an Arg frees it.
#pragma once

#include "qdb/index/entity.h"

class Arg {
 public:
  enum Type { STRING_ARRAY = 0, ENTITY = 1, REAL = 2, INTEGER = 3, STRING = 4 };

  explicit Arg(int value);           // "%d"
  explicit Arg(float value);         // "%f", six decimals
  explicit Arg(const char *text);    // a copy (null: the empty text)
  explicit Arg(QdbEntity *entity);   // its id in decimal (0 for none)
  Arg(int count, const char *const *texts);  // copies; count 0 keeps one empty text
  ~Arg();
  Arg(const Arg &) = delete;
  Arg &operator=(const Arg &) = delete;

  int Type() const { return type_; }
  int Count() const { return count_; }
  char **Values() const { return values_; }  // owned by the Arg; at least one text

  const char *AsString() const { return values_[0]; }
  int AsInt() const;
  double AsReal() const;
  int AsBool() const;           // 0 for "off", "false" and "0" in any case, else 1
  QdbEntity *AsEntity() const;  // by id; none for a text that is no id

 private:
  void setOne(int type, const char *text);
  int type_ = STRING;
  int count_ = 1;
  char **values_ = nullptr;
};
