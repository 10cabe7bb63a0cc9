// Field definitions and tree builders: the two registries every language fills
// once, and the display options a definition offers. An option word packs up
// to eleven options, each a group of bits whose set bits choose the initial
// value; the current value of an option holds for the rest of the run and for
// every field made afterwards. Registration is an explicit, idempotent start
// (infoInit) rather than static initialisation, which static libraries do not
// run reliably and whose order across files is unknown.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/mem.h"
#include "base/str.h"
#include "browse/adainfo.h"
#include "browse/cinfo.h"
#include "browse/ftninfo.h"
#include "browse/javainfo.h"
#include "browse/jovinfo.h"
#include "browse/pasinfo.h"
#include "browse/info.h"
#include "browse/info_internal.h"
#include "qdb/kinds/kind.h"

namespace {

const char *const kReferenceValues[] = {"Full", "Simple", nullptr};
const uint32_t kReferenceBits[] = {0x10, 0x20};
const char *const kSortValues[] = {"None", "Name", "File", "Reference", nullptr};
const uint32_t kSortBits[] = {0x100, 0x200, 0x400, 0x800};
const char *const kDefnFileValues[] = {"None", "Short", "Long", "Relative", nullptr};
const uint32_t kDefnFileBits[] = {0x4000, 0x8000, 0x10000, 0x20000};
const char *const kFilenameValues[] = {"Short", "Long", "Relative", nullptr};
const uint32_t kFilenameBits[] = {0x400000, 0x800000, 0x1000000};
const char *const kValueValues[] = {"Decimal", "Hexadecimal", "Binary", "None", nullptr};
const uint32_t kValueBits[] = {0x2000000, 0x4000000, 0x8000000, 0x10000000};
const uint32_t kFullnameBits[] = {0x1, 0x2};
const uint32_t kParameterBits[] = {0x4, 0x8};
const uint32_t kReturnTypeBits[] = {0x40, 0x80};
const uint32_t kTypeBits[] = {0x1000, 0x2000};
const uint32_t kInactiveBits[] = {0x40000, 0x80000};
const uint32_t kDotRefBits[] = {0x100000, 0x200000};

// In the order the options are created.
const InfoOptionRow kOptions[INFO_OPTION_COUNT] = {
    {"Fullname", INFO_OPT_FULLNAME, nullptr, kFullnameBits},
    {"Parameter", INFO_OPT_PARAMETER, nullptr, kParameterBits},
    {"Reference", INFO_OPT_REFERENCE, kReferenceValues, kReferenceBits},
    {"Return Type", INFO_OPT_RETURN_TYPE, nullptr, kReturnTypeBits},
    {"Sort", INFO_OPT_SORT, kSortValues, kSortBits},
    {"Type", INFO_OPT_TYPE, nullptr, kTypeBits},
    {"Defn File", INFO_OPT_DEFN_FILE, kDefnFileValues, kDefnFileBits},
    {"Inactive", INFO_OPT_INACTIVE, nullptr, kInactiveBits},
    {"Dot Ref", INFO_OPT_DOT_REF, nullptr, kDotRefBits},
    {"Filename", INFO_OPT_FILENAME, kFilenameValues, kFilenameBits},
    {"Value", INFO_OPT_VALUE, kValueValues, kValueBits},
};

struct NoCaseLess {
  bool operator()(const std::string &a, const std::string &b) const { return strICmp(a.c_str(), b.c_str()) < 0; }
};

// Module state for the whole run; never freed, so it outlives every reader.
struct Registries {
  std::map<std::string, InfoFieldDef *, NoCaseLess> definitions;  // in name order, for the header list
  // The same by name, for the lookups every heading of every view makes; keys are the definitions' names.
  InfoNameMap<InfoFieldDef *> byName;
  std::unordered_map<int32_t, InfoFieldBuilder> builders;  // by entity kind
  std::vector<const char *> headers;                        // null-terminated once built
  std::vector<std::vector<const char *>> retiredHeaders;    // earlier lists stay valid for their holders
};

Registries &registries() {
  static Registries *state = new Registries;
  return *state;
}

int initialValue(const InfoOptionRow &option, uint32_t word) {
  if (!option.values) return (word & option.bits[1]) ? 0 : 1;
  int count = info_OptionValueCount(&option);
  for (int i = 0; i < count - 1; i++)
    if (word & option.bits[i]) return i;
  return count - 1;
}

InfoFieldDef *makeDefinition(const char *language, const char *title, uint32_t word, int userValue, int startState,
                             int recursive) {
  auto *d = (InfoFieldDef *)memAllocZero(sizeof(InfoFieldDef), "infoFieldDefine");
  d->language = memString(language ? language : "", "infoFieldDefine");
  d->title = memString(title ? title : "", "infoFieldDefine");
  std::string full = std::string(d->language) + " " + d->title;
  d->fullName = memString(full.c_str(), "infoFieldDefine");
  d->optionWord = word;
  d->userValue = userValue;
  d->startState = startState;
  d->recursive = recursive;
  for (const InfoOptionRow &option : kOptions) {
    if (!(word & option.mask)) continue;
    d->optionNames[d->optionCount] = option.name;
    d->options[d->optionCount] = &option;
    d->current[d->optionCount] = initialValue(option, word);
    d->optionCount++;
  }
  return d;
}

void freeDefinition(InfoFieldDef *d) {
  memFree(d->language, "infoFieldDefine");
  memFree(d->title, "infoFieldDefine");
  memFree(d->fullName, "infoFieldDefine");
  memFree(d, "infoFieldDefine");
}

// The definition and the option's position in it, or null and -1.
InfoFieldDef *optionOf(const char *fullName, const char *optionName, int *position) {
  InfoFieldDef *d = infoFieldDefLookup(fullName);
  *position = info_OptionPosition(d, optionName);
  return *position < 0 ? nullptr : d;
}

}  // namespace

int info_OptionPosition(const InfoFieldDef *definition, const char *optionName) {
  if (!definition || !optionName) return -1;
  for (int i = 0; i < definition->optionCount; i++)
    if (strICmp(definition->optionNames[i], optionName) == 0) return i;
  return -1;
}

int info_OptionValueCount(const InfoOptionRow *option) {
  int count = 0;
  while (option->values && option->values[count]) count++;
  return count;
}

int info_OptionIndexValid(const InfoOptionRow *option, int index) {
  int limit = option->values ? info_OptionValueCount(option) : 2;
  return index >= 0 && index < limit;
}

int info_OptionValueIndex(const InfoOptionRow *option, const char *text) {
  for (int i = 0; text && option->values && option->values[i]; i++)
    if (strICmp(option->values[i], text) == 0) return i;
  return -1;
}

InfoFieldBuilder info_ViewBuilder(int32_t entityKind) {
  auto &builders = registries().builders;
  auto found = builders.find(entityKind);
  return found == builders.end() ? nullptr : found->second;
}

int infoInit() {
  // A plain flag rather than a guarded initialiser: a registration that reaches an
  // entry calling infoInit again must find it started, not wait for itself.
  static bool started = false;
  if (!started) {
    started = true;
    registries();
    // The languages register here, in this order: Ada, C/C++, Fortran, Java, Jovial, Pascal.
    adainfoRegister();
    cinfoRegister();
    ftninfoRegister();
    javainfoRegister();
    jovinfoRegister();
    pasinfoRegister();
  }
  return 1;
}

InfoFieldDef *infoFieldDefine(const char *language, const char *title, uint32_t optionWord, int userValue,
                              int startState, int recursive) {
  InfoFieldDef *d = makeDefinition(language, title, optionWord, userValue, startState, recursive);
  auto inserted = registries().definitions.emplace(d->fullName, d);
  if (inserted.second) {
    registries().byName.emplace(d->fullName, d);
    return d;
  }
  freeDefinition(d);
  return inserted.first->second;
}

void infoViewRegister(const char *kindFilter, InfoFieldBuilder builder) {
  QdbKindList *kinds = kindFilter && builder ? qdbKindParse(kindFilter) : nullptr;
  for (int32_t i = 0; kinds && i < kinds->count; i++) registries().builders.emplace(kinds->ids[i], builder);
  qdbKindListFree(kinds);
}

InfoFieldDef *infoFieldDefLookup(const char *fullName) {
  infoInit();
  if (!fullName) return nullptr;
  auto &byName = registries().byName;
  auto found = byName.find(fullName);
  return found == byName.end() ? nullptr : found->second;
}

int infoFieldMatch(const char *fullName, const char *text) {
  InfoFieldDef *d = infoFieldDefLookup(fullName);
  if (!d || !text) return 0;
  return strICmp(d->fullName, text) == 0 || strICmp(d->title, text) == 0;
}

void infoHeaderList(const char *const **names, int *count) {
  infoInit();
  Registries &r = registries();
  if (r.headers.empty() || r.headers.size() != r.definitions.size() + 1) {
    // Built once; a definition registered later makes a new list and keeps the old one alive.
    if (!r.headers.empty()) r.retiredHeaders.push_back(std::move(r.headers));
    r.headers.clear();
    for (auto &entry : r.definitions) r.headers.push_back(entry.second->fullName);
    r.headers.push_back(nullptr);
  }
  if (names) *names = r.headers.data();
  if (count) *count = int(r.headers.size() - 1);
}

int infoFieldOptionNames(const char *fullName, const char *const **names) {
  InfoFieldDef *d = infoFieldDefLookup(fullName);
  if (names) *names = d ? d->optionNames : nullptr;
  return d ? d->optionCount : -1;
}

int infoFieldOptionValues(const char *fullName, const char *optionName, const char *const **values) {
  int position = -1;
  InfoFieldDef *d = optionOf(fullName, optionName, &position);
  if (values) *values = d ? d->options[position]->values : nullptr;
  return d ? info_OptionValueCount(d->options[position]) : -1;
}

void infoFieldOptionSet(const char *fullName, const char *optionName, int index) {
  int position = -1;
  InfoFieldDef *d = optionOf(fullName, optionName, &position);
  if (d && info_OptionIndexValid(d->options[position], index)) d->current[position] = index;
}

void infoFieldOptionSetValue(const char *fullName, const char *optionName, const char *valueText) {
  int position = -1;
  InfoFieldDef *d = optionOf(fullName, optionName, &position);
  int index = d ? info_OptionValueIndex(d->options[position], valueText) : -1;
  if (index >= 0) d->current[position] = index;
}

int infoFieldOption(const char *fullName, const char *optionName) {
  int position = -1;
  InfoFieldDef *d = optionOf(fullName, optionName, &position);
  return d ? d->current[position] : -1;
}

const char *infoFieldOptionText(const char *fullName, const char *optionName) {
  int position = -1;
  InfoFieldDef *d = optionOf(fullName, optionName, &position);
  if (!d || !d->options[position]->values) return nullptr;
  return d->options[position]->values[d->current[position]];
}

int infoFieldDefUserValue(const char *fullName) {
  InfoFieldDef *d = infoFieldDefLookup(fullName);
  return d ? d->userValue : 0;
}

int infoFieldDefStartState(const char *fullName) {
  InfoFieldDef *d = infoFieldDefLookup(fullName);
  return d ? d->startState : 0;
}

void infoFieldDefStartStateSet(const char *fullName, int startState) {
  InfoFieldDef *d = infoFieldDefLookup(fullName);
  if (d) d->startState = startState;
}
