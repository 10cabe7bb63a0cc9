// The assembly analyser's front, as the driver uses it: one object per run,
// made from the project's Assembler setting.
#pragma once

class Assembler {
 public:
  virtual ~Assembler() = default;
  virtual void SetSaveMacroExpansions(int on) = 0;
  virtual void SetLazyInclude(int on) = 0;
  virtual void SetNoCaseInclude(int on) = 0;
  virtual void SetSystemAsUserInclude(int on) = 0;
  virtual void SetSearchReplace(int count, const char *const *searches, const char *const *replaces) = 0;
  virtual void AddPath(const char *text) = 0;
  virtual void AddProjectFile(const char *fileName) = 0;
  virtual int Analyse(const char *fileName) = 0;  // 0, or the writer's failing status
};

Assembler *asmCreate(const char *name);  // "Intel IA64" or "MASM IA32", any case; else null
