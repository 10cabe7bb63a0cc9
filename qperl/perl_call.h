// One call from the program into Perl, as every runner and the object bridge
// make it: the thread's Perl context is saved and the script interpreter made
// current, a Perl scope and temporaries frame are opened; on the way out they
// are freed, the interpreter's output handles are flushed (what a script
// printed comes out before the program's own next lines) and the saved
// context is restored, so that a second interpreter's caller never finds its
// own interpreter unselected. Never used inside a Perl function of ours: a
// Perl error would unwind past its destructor.
#pragma once

#include <string>

struct interpreter;  // Perl's PerlInterpreter
struct sv;           // Perl's SV

class PerlCall {
 public:
  PerlCall();
  ~PerlCall();
  PerlCall(const PerlCall &) = delete;
  PerlCall &operator=(const PerlCall &) = delete;

  interpreter *perl() const { return perl_; }  // none: no interpreter, nothing may be called

  // After a call made with errors trapped: none when it ran (an exit with status 0 ran too), else
  // Perl's error text, "script exited with status N\n" for another exit. Valid until the next error().
  const char *error();

  // <className>->new(value) in scalar context with errors trapped: a copy of what it returned when that
  // is one blessed object and nothing died (the caller owns it), else none (error() tells why).
  sv *newObject(const char *className, long long value);

 private:
  void *saved_;
  interpreter *perl_;
  std::string error_;
};
