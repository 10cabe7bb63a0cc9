// Anomaly plug-ins and their package. A run object is registered in the
// handle registry for the length of its run, so a plug-in that keeps it
// past "check" gets "invalid" instead of reaching a freed run. While "init"
// runs there is no host: entity, file and lexer answer undef, filerefs and
// refs a single undef, and warn does nothing.
#include "qperl/anomaly.h"

#include <strings.h>

#include <cstdlib>
#include <map>

#include "qdb/index/lexer.h"
#include "qperl/api_frame.h"
#include "qperl/handles.h"
#include "qperl/perl_call.h"
#include "qperl/runners.h"
#include "qperl/script_catalog.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

// Runs anomaly plug-ins written in Perl and gives them the functions of Qorvex::Anomaly.
// Constructing an Anomaly asks its package for the tests and languages it supports and then calls
// "init", during which the define functions add options to it. AnomalyHost::Check later makes a
// run of its own and calls "check". Each function finds its way from the Perl object in its first
// argument back to the run, and from there to the anomaly's options or the host's answers. The
// functions must have been registered before a plug-in calls them.
struct AnomalyRun {
  Anomaly *anomaly;
  AnomalyHost *host;  // none while the plug-in loads
  SV *object;         // blessed into the plug-in's package, holding this run's address
};

namespace {

// A run of the anomaly with its Perl object; none without an interpreter.
AnomalyRun *runMake(Anomaly *anomaly, AnomalyHost *host) {
  auto *run = new AnomalyRun{anomaly, host, nullptr};
  PerlCall call;
  if (PerlInterpreter *my_perl = call.perl()) {
    run->object = newSV(0);
    // The object is a blessed reference to an integer, the run's address. Perl looks its methods
    // up in the plug-in's package, so that package must inherit from Qorvex::Anomaly to reach the
    // functions below.
    sv_setref_iv(run->object, anomaly->Package(), PTR2IV(run));
  }
  scriptHandleAdd(run, SCRIPT_HANDLE_ANOMALY_RUN);
  return run;
}

void runFree(AnomalyRun *run) {
  // The handle goes before the object and the memory: if dropping the object runs plug-in code, or
  // the plug-in kept a copy, runArg already refuses the address.
  scriptHandleRemove(run);
  DropPerlValue(run->object);
  delete run;
}

// The plug-in's answer as an integer; 0 when there is none.
int answer(const char *package, const char *function, Arg *arg) {
  const char *result = nullptr;
  // A failed call counts as 0, the same as no answer. The text is read as a decimal number, so "1"
  // gives 1 while "yes" gives 0.
  if (PackageFunction(package, function, &result, arg) || !result) return 0;
  return int(std::strtol(result, nullptr, 10));
}

// Arguments of the package's functions. A Perl error unwinds past C++ destructors: every argument is
// read before anything with a destructor is made.
AnomalyRun *runArg(pTHX_ SV *value, const char *function) {
  // The integer comes from the script and could be anything, so it is only compared with the
  // registry and not followed until it is known to be a live run. A value that is no reference
  // gives a null address and fails the same way.
  void *address = SvROK(value) ? INT2PTR(void *, SvIV(SvRV(value))) : nullptr;
  if (!address || !scriptHandleIs(address, SCRIPT_HANDLE_ANOMALY_RUN))
    Perl_croak(aTHX_ "Qorvex::Anomaly::%s: invalid run", function);
  return static_cast<AnomalyRun *>(address);
}

// Objects of classes derived from Qorvex::Ent are accepted too.
bool isEntityObject(pTHX_ SV *value) { return sv_isobject(value) && sv_derived_from(value, "Qorvex::Ent"); }

// Expects a reference, so callers test with isEntityObject first. An id that is not positive or
// does not fit 32 bits gives no entity instead of being cut to some other id.
QdbEntity *entityOf(pTHX_ SV *value) {
  const IV id = SvIV(SvRV(value));
  return id > 0 && id <= INT32_MAX ? qdbEntityFromId(int32_t(id)) : nullptr;
}

// The text belongs to the Perl value and lasts only as long as that does, so anything kept longer
// must be copied. An undefined value reads as empty text.
const char *textArg(pTHX_ SV *value) { return SvOK(value) ? SvPV_nolen(value) : ""; }

SV *entityObject(pTHX_ QdbEntity *entity) {
  if (!entity) return &PL_sv_undef;
  SV *object = sv_newmortal();
  // The object holds the entity's id and not its address, the counterpart of entityOf. It is
  // mortal, so Perl frees it unless the script keeps it.
  sv_setref_iv(object, "Qorvex::Ent", IV(qdbEntityId(entity)));
  return object;
}

// These texts leave out the object the function is called on, which Perl passes as the first
// argument. The item counts below are therefore one higher: db() takes 1 and option(name) takes 2.
#define USAGE_DB "Usage: db()"
#define USAGE_BOOLEAN "Usage: define_boolean_option(name,default)"
#define USAGE_ENUM "Usage: define_enum_option(name,default,@choices)"
#define USAGE_INTEGER "Usage: define_integer_option(name,default)"
#define USAGE_REAL "Usage: define_real_option(name,default)"
#define USAGE_STRING "Usage: define_string_option(name,default)"
#define USAGE_ENTITY "Usage: entity()"
#define USAGE_FILE "Usage: file()"
#define USAGE_FILEREFS "Usage: filerefs([refkind [,entkind [,unique]]])"
#define USAGE_LEXER "Usage: lexer()"
#define USAGE_OPTION "Usage: option(name)"
#define USAGE_REFS "Usage: refs([refkind [,entkind [,unique]]])"
#define USAGE_WARN "Usage: warn(text [,file,line,column] [,entity])"

void xs_db(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 1, 1, USAGE_DB);
  // Called only for its check, which dies on a stale or foreign object; the database object does
  // not depend on the run.
  runArg(aTHX_ ST(0), "db");
  ST(0) = apiDbObject(aTHX);
  XSRETURN(1);
}

// The define functions: name and default, of the type.
void defineOption(pTHX_ SV **args, int items, int type, const char *usage, const char *function) {
  apiCheckItems(aTHX_ items, 3, 3, usage);
  AnomalyRun *run = runArg(aTHX_ args[0], function);
  const char *name = textArg(aTHX_ args[1]);
  AnomalyOption option{type, name, 0, "", {}, 0, 0.0};
  switch (type) {
    case ANOMALY_OPTION_BOOLEAN: option.boolean = SvIV(args[2]) != 0; break;
    case ANOMALY_OPTION_INTEGER: option.integer = SvIV(args[2]); break;
    case ANOMALY_OPTION_REAL: option.real = SvNV(args[2]); break;
    default: option.text = textArg(aTHX_ args[2]);
  }
  // The option goes to the anomaly and not to the run, so it outlasts the "init" call that defined
  // it.
  run->anomaly->AddOption(option);
}

// One function per type; the usage and the name come with the type.
template <int type>
void xs_define(pTHX_ CV *) {
  dXSARGS;
  // The type is the index into both tables, so their order must follow the ANOMALY_OPTION_ values.
  // The null places have no instantiation here; enum options have a function of their own.
  static const char *const kUsages[] = {nullptr, USAGE_BOOLEAN, nullptr, USAGE_INTEGER, USAGE_REAL, USAGE_STRING};
  static const char *const kNames[] = {nullptr, "define_boolean_option", nullptr, "define_integer_option",
                                       "define_real_option", "define_string_option"};
  defineOption(aTHX_ &ST(0), items, type, kUsages[type], kNames[type]);
  XSRETURN_UNDEF;
}

void xs_define_enum_option(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 4, 4, USAGE_ENUM);
  AnomalyRun *run = runArg(aTHX_ ST(0), "define_enum_option");
  // The choices must come as one array reference, which makes four items with the object, name and
  // default. A flat list of choices dies with the usage text.
  if (!SvROK(ST(3)) || SvTYPE(SvRV(ST(3))) != SVt_PVAV) Perl_croak(aTHX_ "%s", USAGE_ENUM);
  AV *array = reinterpret_cast<AV *>(SvRV(ST(3)));
  const char *name = textArg(aTHX_ ST(1)), *value = textArg(aTHX_ ST(2));
  AnomalyOption option{ANOMALY_OPTION_ENUM, name, 0, value, {}, 0, 0.0};  // nothing below can die
  // av_len gives the highest index and not the length: 2 for three choices, and -1 for an empty
  // array, which makes the count 0.
  for (SSize_t i = 0, count = av_len(array) + 1; i < count; ++i) {
    SV **item = av_fetch(array, i, 0);
    // A gap in the array or an undefined element becomes an empty choice, so the later ones keep
    // their positions.
    option.choices.push_back(item && SvOK(*item) ? SvPV_nolen(*item) : "");
  }
  run->anomaly->AddOption(option);
  XSRETURN_UNDEF;
}

void xs_entity(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 1, 1, USAGE_ENTITY);
  AnomalyRun *run = runArg(aTHX_ ST(0), "entity");
  ST(0) = entityObject(aTHX_ run->host ? run->host->CheckEntity() : nullptr);
  XSRETURN(1);
}

void xs_file(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 1, 1, USAGE_FILE);
  AnomalyRun *run = runArg(aTHX_ ST(0), "file");
  ST(0) = entityObject(aTHX_ run->host ? run->host->CheckFile() : nullptr);
  XSRETURN(1);
}

// filerefs and refs: the host's references as Qorvex::Ref objects, each holding a registered copy the
// script owns, filtered when a reference-kind filter is given.
void pushReferences(pTHX_ SV **args, int items, bool ofFile, int ax) {
  AnomalyRun *run = runArg(aTHX_ args[0], ofFile ? "filerefs" : "refs");
  // All arguments are read before any result is pushed, because the results overwrite the argument
  // slots and growing the stack may move it.
  const char *referenceKinds = items > 1 ? textArg(aTHX_ args[1]) : nullptr;
  const char *entityKinds = items > 2 ? textArg(aTHX_ args[2]) : nullptr;
  const int unique = items > 3 ? int(SvIV(args[3])) : 0;
  QdbReference **given = nullptr;
  const int count = !run->host ? 0 : ofFile ? run->host->CheckFileRefs(&given) : run->host->CheckRefs(&given);
  // ax is the stack index of the first argument, so starting one below it makes the first push
  // land in that slot.
  SV **sp = PL_stack_base + ax - 1;  // the results replace the arguments
  if (count <= 0 || !given) {
    // No references are reported as a single undef and not as an empty list, so a script sees one
    // element in either case.
    XPUSHs(&PL_sv_undef);
    PUTBACK;
    return;
  }
  QdbReference **kept = nullptr;
  // The entity kinds and the unique flag take effect only together with a reference-kind argument.
  // An undefined one still counts as given and is passed on as empty text.
  const int32_t keptCount =
      referenceKinds ? qdbListReferenceFilterText(given, referenceKinds, entityKinds, unique, &kept) : count;
  QdbReference **list = referenceKinds ? kept : given;
  EXTEND(SP, keptCount);
  // Stops at a null entry as well, should the list end before its count.
  for (int32_t i = 0; i < keptCount && list[i]; ++i) {
    QdbReference *copy = qdbReferenceCopy(list[i]);
    scriptHandleAdd(copy, SCRIPT_HANDLE_REFERENCE);
    SV *object = sv_newmortal();
    sv_setref_iv(object, "Qorvex::Ref", PTR2IV(copy));
    PUSHs(object);
  }
  // Only the filtered list is freed here, and only after each entry was copied, so the objects do
  // not depend on it. The host's own list is left to the host.
  if (kept) qdbListReferenceFree(kept);
  PUTBACK;
}

void xs_filerefs(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 1, 4, USAGE_FILEREFS);
  // There is no XSRETURN after this, because pushReferences has already set the stack pointer for
  // however many results it left.
  pushReferences(aTHX_ &ST(0), items, true, ax);
}

void xs_refs(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 1, 4, USAGE_REFS);
  pushReferences(aTHX_ &ST(0), items, false, ax);
}

void xs_lexer(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 1, 1, USAGE_LEXER);
  AnomalyRun *run = runArg(aTHX_ ST(0), "lexer");
  QdbLexer *lexer = run->host ? run->host->CheckLexer() : nullptr;
  // Covers both the run without a host and a host that has no lexer for the file.
  if (!lexer) XSRETURN_UNDEF;
  // The script gets a registered copy, so its lexer object does not hold the host's own lexer.
  QdbLexer *copy = qdbLexerCopy(lexer);
  scriptHandleAdd(copy, SCRIPT_HANDLE_LEXER);
  SV *object = sv_newmortal();
  sv_setref_iv(object, "Qorvex::Lexer", PTR2IV(copy));
  ST(0) = object;
  XSRETURN(1);
}

void xs_option(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 2, 2, USAGE_OPTION);
  AnomalyRun *run = runArg(aTHX_ ST(0), "option");
  const char *name = textArg(aTHX_ ST(1));
  Anomaly *anomaly = run->anomaly;
  unsigned char boolean = 0;
  long long integer = 0;
  double real = 0;
  const char *text = nullptr;
  // The defined type picks the getter and the kind of Perl value returned. A name that was not
  // defined has type 0 and falls to the default, undef.
  switch (anomaly->OptionType(name)) {
    case ANOMALY_OPTION_BOOLEAN: anomaly->BooleanOption(name, &boolean); ST(0) = sv_2mortal(newSViv(boolean)); break;
    case ANOMALY_OPTION_INTEGER: anomaly->IntegerOption(name, &integer); ST(0) = sv_2mortal(newSViv(IV(integer))); break;
    case ANOMALY_OPTION_REAL: anomaly->RealOption(name, &real); ST(0) = sv_2mortal(newSVnv(real)); break;
    // newSVpv with length 0 measures and copies the text, so the script's value is independent of
    // later changes to the option.
    case ANOMALY_OPTION_ENUM: anomaly->EnumOption(name, &text, nullptr, nullptr); ST(0) = sv_2mortal(newSVpv(text, 0)); break;
    case ANOMALY_OPTION_STRING: anomaly->StringOption(name, &text); ST(0) = sv_2mortal(newSVpv(text, 0)); break;
    default: ST(0) = &PL_sv_undef;
  }
  XSRETURN(1);
}

// text; text, entity; text, file, line; text, file, line, column; text, file, line, column, entity.
void xs_warn(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 2, 6, USAGE_WARN);
  AnomalyRun *run = runArg(aTHX_ ST(0), "warn");
  // In every form longer than the bare text the third item is an object: the entity when there are
  // three items, the file when there are more.
  if (items >= 3 && !isEntityObject(aTHX_ ST(2))) Perl_croak(aTHX_ "%s", USAGE_WARN);
  if (items == 6 && !isEntityObject(aTHX_ ST(5))) Perl_croak(aTHX_ "%s", USAGE_WARN);
  const char *text = textArg(aTHX_ ST(1));
  // The item count alone tells the forms apart. With six items, as in warn(text, file, 10, 4,
  // entity), slot 2 is the file, 3 the line, 4 the column and 5 the entity; parts not given are
  // passed on as null or 0.
  QdbEntity *entity = items == 3 ? entityOf(aTHX_ ST(2)) : items == 6 ? entityOf(aTHX_ ST(5)) : nullptr;
  QdbEntity *file = items >= 4 ? entityOf(aTHX_ ST(2)) : nullptr;
  const int line = items >= 4 ? int(SvIV(ST(3))) : 0;
  const int column = items >= 5 ? int(SvIV(ST(4))) : 0;
  // The arguments are checked even without a host, so a wrong call dies in "init" as it would in
  // "check".
  if (run->host) run->host->Warn(text, entity, file, line, column);
  XSRETURN_UNDEF;
}

}  // namespace

Anomaly::Anomaly(ScriptRef *ref)
    : package(ref && ref->Package() ? ref->Package() : ""), name(ref && ref->Name() ? ref->Name() : ""),
      description(ref && ref->Description() ? ref->Description() : ""), entityTest(0), fileTest(0), globalTest(0),
      languages(0) {
  // The list of names ends in a null from the start, so Options is usable for a plug-in without
  // options or without a package.
  names.push_back(nullptr);
  if (package.empty()) return;
  entityTest = answer(Package(), "test_entity", nullptr);
  fileTest = answer(Package(), "test_file", nullptr);
  globalTest = answer(Package(), "test_global", nullptr);
  static const char *const kLanguages[] = {"Ada", "C", "Fortran", "Java", "Jovial", "Pascal"};
  // Each language's bit is its place in the table: Ada 1, C 2, Fortran 4, Java 8, Jovial 16,
  // Pascal 32. A plug-in that accepts C and Java gets 2 | 8 = 10, so reordering the table changes
  // the meaning of the mask.
  for (int i = 0; i < 6; ++i)
    if (answer(Package(), "test_language", new Arg(kLanguages[i]))) languages |= 1 << i;
  // The run has no host, which is what makes the host functions answer with nothing during "init".
  // It is freed right after, so an object kept from "init" is refused later.
  AnomalyRun *run = runMake(this, nullptr);
  CallObjectMethod(run->object, "init", nullptr);  // a death keeps the options defined before it
  runFree(run);
}

Anomaly::~Anomaly() = default;

const char *const *Anomaly::Options(int *count) const {
  // The count leaves out the closing null. The array and the names in it are valid until the next
  // AddOption.
  if (count) *count = int(options.size());
  return names.data();
}

// Type 0 accepts any type. The first option of that name decides: if its type differs the result
// is null, even if a later one of the same name would fit. A null name finds nothing.
const AnomalyOption *Anomaly::Find(const char *of, int type) const {
  for (const AnomalyOption &option : options)
    if (of && option.name == of) return !type || option.type == type ? &option : nullptr;
  return nullptr;
}

AnomalyOption *Anomaly::Find(const char *of, int type) {
  // Casting const away is sound here because this overload is reached only through an anomaly that
  // is not const.
  return const_cast<AnomalyOption *>(static_cast<const Anomaly *>(this)->Find(of, type));
}

int Anomaly::OptionType(const char *of) const {
  const AnomalyOption *option = Find(of, 0);
  return option ? option->type : 0;
}

// The getters and setters share one convention: 0 for success, and 1 when no option of that name
// and type exists, in which case the output is left untouched.
int Anomaly::BooleanOption(const char *of, unsigned char *value) const {
  const AnomalyOption *option = Find(of, ANOMALY_OPTION_BOOLEAN);
  if (!option) return 1;
  *value = option->boolean;
  return 0;
}

int Anomaly::EnumOption(const char *of, const char **value, const char *const **choices, int *count) const {
  const AnomalyOption *option = Find(of, ANOMALY_OPTION_ENUM);
  if (!option) return 1;
  if (value) *value = option->text.c_str();
  // The list is rebuilt on each call and shared by all enum options of this anomaly, so choices
  // from one call are valid only until the next, including a call made through the script's option
  // function.
  choiceList.clear();
  for (const std::string &choice : option->choices) choiceList.push_back(choice.c_str());
  choiceList.push_back(nullptr);
  if (choices) *choices = choiceList.data();
  if (count) *count = int(option->choices.size());
  return 0;
}

int Anomaly::IntegerOption(const char *of, long long *value) const {
  const AnomalyOption *option = Find(of, ANOMALY_OPTION_INTEGER);
  if (!option) return 1;
  *value = option->integer;
  return 0;
}

int Anomaly::RealOption(const char *of, double *value) const {
  const AnomalyOption *option = Find(of, ANOMALY_OPTION_REAL);
  if (!option) return 1;
  *value = option->real;
  return 0;
}

// The text handed out belongs to the option, so setting the option again may invalidate it.
int Anomaly::StringOption(const char *of, const char **value) const {
  const AnomalyOption *option = Find(of, ANOMALY_OPTION_STRING);
  if (!option) return 1;
  *value = option->text.c_str();
  return 0;
}

int Anomaly::SetBooleanOption(const char *of, unsigned char value) {
  AnomalyOption *option = Find(of, ANOMALY_OPTION_BOOLEAN);
  if (!option) return 1;
  option->boolean = value != 0;
  return 0;
}

int Anomaly::SetEnumOption(const char *of, const char *value) {
  AnomalyOption *option = Find(of, ANOMALY_OPTION_ENUM);
  if (!option || !value) return 1;
  // The value must equal one of the choices exactly, including case; otherwise the option keeps
  // its old value and 1 is returned.
  for (const std::string &choice : option->choices)
    if (choice == value) {
      option->text = choice;
      return 0;
    }
  return 1;
}

int Anomaly::SetIntegerOption(const char *of, long long value) {
  AnomalyOption *option = Find(of, ANOMALY_OPTION_INTEGER);
  if (!option) return 1;
  option->integer = value;
  return 0;
}

int Anomaly::SetRealOption(const char *of, double value) {
  AnomalyOption *option = Find(of, ANOMALY_OPTION_REAL);
  if (!option) return 1;
  option->real = value;
  return 0;
}

int Anomaly::SetStringOption(const char *of, const char *value) {
  AnomalyOption *option = Find(of, ANOMALY_OPTION_STRING);
  if (!option) return 1;
  // Null stores empty text, whereas SetEnumOption refuses it.
  option->text = value ? value : "";
  return 0;
}

void Anomaly::AddOption(const AnomalyOption &option) {
  options.push_back(option);
  // Growing the vector may move the options and with them the characters of short names, so every
  // pointer is collected again and not just the new one added.
  names.clear();
  for (const AnomalyOption &each : options) names.push_back(each.name.c_str());
  names.push_back(nullptr);
}

AnomalyHost::AnomalyHost() : run(nullptr) {}

AnomalyHost::~AnomalyHost() = default;

void AnomalyHost::RunError(const char *) {}

void AnomalyHost::Check(Anomaly *anomaly) {
  // run also serves as the busy mark: a check started on the same host while one is under way
  // returns at once, without an error.
  if (!anomaly || run) return;
  run = runMake(anomaly, this);
  const char *failure = run->object ? CallObjectMethod(run->object, "check", nullptr) : "no interpreter";
  // Reported while the run still exists, so Abort still has an effect from within RunError.
  if (failure) RunError(failure);
  runFree(run);
  run = nullptr;
}

void AnomalyHost::Abort() {
  // Has an effect only while a check is under way. It calls a plain function of the package,
  // without the run's object.
  if (run) PackageFunction(run->anomaly->Package(), "abort", nullptr);
}

int AnomalyList(Anomaly ***array) {
  struct NoCase {
    bool operator()(const std::string &a, const std::string &b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
  };
  std::map<std::string, Anomaly *, NoCase> byName;
  int count = 0;
  ScriptRef *const *refs = ScriptList("Anomaly", 0, 0, &count);
  for (int i = 0; i < count; ++i) {
    // Scripts without a package or a name are passed over. Names are compared without regard to
    // case, so of "Unused" and "unused" the one listed first is kept, and the map also gives the
    // result its alphabetical order.
    if (!refs[i]->Package() || !refs[i]->Name() || byName.count(refs[i]->Name())) continue;
    byName[refs[i]->Name()] = new Anomaly(refs[i]);
  }
  // One place more than there are anomalies, for the closing null that AnomalyListFree relies on.
  auto *list = new Anomaly *[byName.size() + 1];
  int n = 0;
  for (const auto &[name, anomaly] : byName) list[n++] = anomaly;
  list[n] = nullptr;
  // The caller owns the list and releases it with AnomalyListFree. Without a place to put it, the
  // list is freed at once and only the count is returned.
  if (array) *array = list;
  else AnomalyListFree(list);
  return n;
}

void AnomalyListFree(Anomaly **array) {
  if (!array) return;
  // The anomalies go along with the array, so no pointer taken from the list may be used
  // afterwards.
  for (Anomaly **a = array; *a; ++a) delete *a;
  delete[] array;
}

void AnomalyRegisterXS(interpreter *my_perl) {
  static const struct {
    const char *name;
    XSUBADDR_t xs;
  } kFunctions[] = {{"db", xs_db},
                    {"define_boolean_option", xs_define<ANOMALY_OPTION_BOOLEAN>},
                    {"define_enum_option", xs_define_enum_option},
                    {"define_integer_option", xs_define<ANOMALY_OPTION_INTEGER>},
                    {"define_real_option", xs_define<ANOMALY_OPTION_REAL>},
                    {"define_string_option", xs_define<ANOMALY_OPTION_STRING>},
                    {"entity", xs_entity},
                    {"file", xs_file},
                    {"filerefs", xs_filerefs},
                    {"lexer", xs_lexer},
                    {"option", xs_option},
                    {"refs", xs_refs},
                    {"warn", xs_warn}};
  for (const auto &row : kFunctions)
    newXS((std::string("Qorvex::Anomaly::") + row.name).c_str(), row.xs, "qperl/anomaly");
}
