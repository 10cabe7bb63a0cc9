// Anomaly plug-ins: scripts of kind "Anomaly" that check one entity, one
// file or the whole database and warn about what they find. An Anomaly is a
// loaded plug-in with what it says it tests and the options it defined; a
// host derived from AnomalyHost runs its check and serves the calls the
// script makes through the package Qorvex::Anomaly. No program derives a
// host yet: the model is complete for the hosts to come.
#pragma once

#include <string>
#include <vector>

#include "qdb/index/entity.h"
#include "qdb/index/reference.h"

struct QdbLexer;
struct interpreter;  // Perl's PerlInterpreter
class ScriptRef;

enum AnomalyLanguage {
  ANOMALY_ADA = 1, ANOMALY_C = 2, ANOMALY_FORTRAN = 4, ANOMALY_JAVA = 8, ANOMALY_JOVIAL = 16, ANOMALY_PASCAL = 32
};

enum AnomalyOptionType {
  ANOMALY_OPTION_BOOLEAN = 1, ANOMALY_OPTION_ENUM = 2, ANOMALY_OPTION_INTEGER = 3, ANOMALY_OPTION_REAL = 4,
  ANOMALY_OPTION_STRING = 5
};

struct AnomalyOption {
  int type;
  std::string name;
  unsigned char boolean;
  std::string text;                  // an enumeration's or a string's value
  std::vector<std::string> choices;  // an enumeration's
  long long integer;
  double real;
};

class Anomaly {
 public:
  explicit Anomaly(ScriptRef *ref);  // asks the plug-in's tests and runs its "init"
  ~Anomaly();
  Anomaly(const Anomaly &) = delete;
  Anomaly &operator=(const Anomaly &) = delete;

  const char *Package() const { return package.c_str(); }
  const char *Name() const { return name.c_str(); }
  const char *Description() const { return description.c_str(); }
  int TestEntity() const { return entityTest; }
  int TestFile() const { return fileTest; }
  int TestGlobal() const { return globalTest; }
  int TestLanguage(int bits) const { return languages & bits; }  // the given bits it tests
  const char *const *Options(int *count) const;  // names in order of definition, null-terminated
  int OptionType(const char *name) const;        // of the first option of the name; 0 for none

  // 0 when the first option of the name has the type, else 1 and nothing changes. Texts stay the
  // anomaly's; an enumeration value must equal a choice, letter case included.
  int BooleanOption(const char *name, unsigned char *value) const;
  int EnumOption(const char *name, const char **value, const char *const **choices, int *count) const;
  int IntegerOption(const char *name, long long *value) const;
  int RealOption(const char *name, double *value) const;
  int StringOption(const char *name, const char **value) const;
  int SetBooleanOption(const char *name, unsigned char value);
  int SetEnumOption(const char *name, const char *value);
  int SetIntegerOption(const char *name, long long value);
  int SetRealOption(const char *name, double value);
  int SetStringOption(const char *name, const char *value);

  void AddOption(const AnomalyOption &option);  // appended; earlier names are not compared

 private:
  const AnomalyOption *Find(const char *name, int type) const;
  AnomalyOption *Find(const char *name, int type);

  std::string package, name, description;
  int entityTest, fileTest, globalTest, languages;
  std::vector<AnomalyOption> options;
  std::vector<const char *> names;  // over options, null-terminated
  mutable std::vector<const char *> choiceList;
};

struct AnomalyRun;

class AnomalyHost {
 public:
  AnomalyHost();
  virtual ~AnomalyHost();
  AnomalyHost(const AnomalyHost &) = delete;
  AnomalyHost &operator=(const AnomalyHost &) = delete;

  virtual QdbEntity *CheckEntity() = 0;
  virtual QdbEntity *CheckFile() = 0;
  virtual QdbLexer *CheckLexer() = 0;
  // The references of the file or entity under check, null-terminated; the array stays the host's.
  virtual int CheckFileRefs(QdbReference ***references) = 0;
  virtual int CheckRefs(QdbReference ***references) = 0;
  virtual void RunError(const char *text);  // nothing
  virtual void Warn(const char *text, QdbEntity *entity, QdbEntity *file, int line, int column) = 0;

  void Check(Anomaly *anomaly);  // the plug-in's "check"; what it died of goes to RunError
  void Abort();                  // the plug-in's "abort", only while a check runs

 private:
  AnomalyRun *run;
};

// The active anomaly plug-ins, one per name without case (the catalog's first), in ascending name
// order; a new null-terminated array, freed with AnomalyListFree. The count.
int AnomalyList(Anomaly ***array);
void AnomalyListFree(Anomaly **array);

void AnomalyRegisterXS(interpreter *perl);  // the package Qorvex::Anomaly
