// The object bridge: a program object paired with a Perl object of a named
// class, so that each side can call the other. The program calls the Perl
// object's methods, or its class's methods, with Arg values; the Perl object
// calls back through Qorvex::Api::object($self, word, word, args...), which
// reaches the program object's Dispatch. The Perl object holds the address of
// its ObjectRef, registered as a handle while the ObjectRef lives: a Perl
// object that outlives it dies "Qorvex::Api::object: object gone" when used.
#pragma once

#include "qperl/arg.h"

struct interpreter;  // Perl's PerlInterpreter
struct sv;           // Perl's SV
class ObjectRef;

class ScriptObject {
 public:
  explicit ScriptObject(const char *className);  // none: no Perl side, every call answers 1
  virtual ~ScriptObject();
  ScriptObject(const ScriptObject &) = delete;
  ScriptObject &operator=(const ScriptObject &) = delete;

  // A call from the Perl side: the two words and the arguments (freed by the bridge afterwards); the
  // number of result texts in *results, which stay the object's.
  virtual int Dispatch(const char *first, const char *second, int count, Arg **args, const char ***results);
  virtual void Error(const char *text);  // a Perl error of a call to the Perl side

  // Methods of the Perl object with the Arg (consumed) as the only argument; 0, or 1 on an error or
  // without a Perl side. *result: the value's text until the next method call.
  int CallList(const char *method, const char **result, Arg *arg);
  int Call(const char *method, Arg *arg);
  // Class methods with the texts as arguments; *result until the next class call.
  int ClassCallList(const char *method, const char **result, int count, const char *const *texts);
  int ClassCall(const char *method, int count, const char *const *texts);

  ObjectRef *Ref() const { return ref_; }

 private:
  ObjectRef *ref_ = nullptr;
};

class ObjectRef {
 public:
  // Calls <className>->new(address of this) while errors go to the owner's Error. (A ScriptObject
  // makes its ObjectRef in its own constructor, where a subclass's Error is not reached yet.)
  ObjectRef(ScriptObject *owner, const char *className);
  ~ObjectRef();
  ObjectRef(const ObjectRef &) = delete;
  ObjectRef &operator=(const ObjectRef &) = delete;

  int Call(const char *method, const char **result, Arg *arg);
  int ClassCall(const char *method, int count, const char *const *texts, const char **result);
  sv *ToPerl(Arg *arg);  // as ArgToPerl

  ScriptObject *Owner() const { return owner_; }
  sv *PerlObject() const { return object_; }  // none when "new" gave no object

 private:
  ScriptObject *owner_;
  char *className_;
  interpreter *perl_ = nullptr;
  sv *object_ = nullptr;
};

// Registers Qorvex::Api::object into an interpreter that starts.
void ObjectRegisterXS(interpreter *perl);
