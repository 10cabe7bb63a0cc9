// The Perl start: Perl's process set-up wants main's argument count, vector
// and environment, and must run once per process before any interpreter is
// made. It sets SIGFPE to ignored, which would silently replace the crash
// handler's handler, so the handler in place before it is put back.
#include <signal.h>

#include "programs/start.h"
#include "qperl/script_services.h"

#include <EXTERN.h>
#include <perl.h>

void qorvexStartPerl(int *argc, char ***argv, char ***env) {
  qorvexStart(argv && *argv && **argv ? (*argv)[0] : nullptr);
  static bool perlSetUp = false;
  if (!perlSetUp) {
    perlSetUp = true;
    struct sigaction fpe;
    sigaction(SIGFPE, nullptr, &fpe);
    PERL_SYS_INIT3(argc, argv, env);
    sigaction(SIGFPE, &fpe, nullptr);
  }
  qperl_ServicesSupply();
}
