// Report scripts: the publishing steps of the rows "Code Review (PDF)",
// "ApiDoc", "Globals Used" and "Globals Report". Each runs a Perl script of
// the installation (below bin/linux-x86_64/Perl/ZOT) with a context that passes the script's
// printed lines and progress to the run; the script finds its inputs in the
// project settings that the step stores first.
#pragma once

#include <cstdint>
#include <string>

#include "publish/script_host.h"

// The context of the four scripts: print at level 3 unchanged, progress into the step (the answer is the
// run's stop flag), yield as a progress-only message. Constructing one runs its script as the current context.
class ReportScript : public ScriptContext {
 public:
  void print(const char *text) override;
  int progress(double percent, int allowCancel, const char *text) override;
  void yield() override;
  int status() const { return status_; }

 protected:
  ReportScript(const char *script, const char *arguments);

 private:
  int status_ = 0;
};

std::string joinScriptArguments(int count, const char *const *arguments);  // joined by single blanks

// The four scripts. Each constructor runs its script (with no argument text unless given); run joins the
// arguments with blanks, runs the script with them and returns its status.
template <typename Script>
class NamedScript : public ReportScript {
 public:
  static int run(int count, const char *const *arguments) {
    return Script(joinScriptArguments(count, arguments).c_str()).status();
  }

 protected:
  explicit NamedScript(const char *arguments) : ReportScript(Script::kScript, arguments) {}
};

class Apidoc : public NamedScript<Apidoc> {
 public:
  static constexpr const char *kScript = "Apidoc/apidoc.pl";
  explicit Apidoc(const char *arguments = nullptr) : NamedScript(arguments) {}
};
class Globalreports : public NamedScript<Globalreports> {
 public:
  static constexpr const char *kScript = "Globalreports/globalreports.pl";
  explicit Globalreports(const char *arguments = nullptr) : NamedScript(arguments) {}
};
class Ioreports : public NamedScript<Ioreports> {
 public:
  static constexpr const char *kScript = "Ioreports/ioreports.pl";
  explicit Ioreports(const char *arguments = nullptr) : NamedScript(arguments) {}
};
class Codereview : public NamedScript<Codereview> {
 public:
  static constexpr const char *kScript = "Codereview/fv_codereview.pl";
  explicit Codereview(const char *arguments = nullptr) : NamedScript(arguments) {}
};

// Cr_PdfOutputFile = <cr folder>/<name>.pdf, the name kept in its folder.
void SetCrPdf(const char *name);

// The steps. Each does nothing when the run is stopped or its row is off (ApiDoc also without
// ZOT_APIDOC); a script that is not installed is reported once per step and not run.
void GenerateCr();
void GenerateApidoc();
// Purges from the ioreports folder what is older than the run (runStart: its start, seconds since 1970)
// first, whatever its row says.
void GenerateGlobalsUsed(int64_t runStart);
void GenerateGlobalsReport();
