// View properties. Contexts are found by their ViewConfig and chain to the
// file level; a definition keeps its elements in written order. A lookup
// walks the contexts upwards and, in each, the property's alternate names,
// and asks each definition for the first element whose kind and option
// conditions hold and whose values fit the property's type. Values of the
// wrong shape (a nested list where words belong, a word where a list
// belongs) make the element give nothing, so no lookup reads a record of
// the wrong kind.
#include "qgraph/view_properties.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "qgraph/diagram_colors.h"
#include "qgraph/graph_access.h"
#include "qgraph/view_kinds.h"
#include "qgraph/view_options.h"

namespace {

// Joins a table row with what is worked out from it once: the parsed default colour and the
// alternate name resolved to a pointer. Pointers to keys stay good while the map grows, and end
// with propertyTableFree.
struct PropertyKey {
  const PropertyKeyRow *row;
  int defaultColor;
  const PropertyKey *alternate;
};

// Copied member by member, so a copy shares the lists. There is no destructor;
// propertyContextsReset frees the three pointers.
struct PropElement {
  OptionValue *condition;  // owned copy, or null
  LsList *kinds;           // kind id list, or null
  LsList *values;          // owned value list
  // Parsed once in propertyDefine; 0 makes elementValue refuse the element for a colour property.
  int color;
};

struct PropDefn {
  std::string name;
  const PropertyKey *key;  // null for a name the table does not hold
  std::vector<PropElement> elements;
};

struct PropContext {
  ViewConfig *view;
  // Not owned; null ends the upward walk of a lookup. Set by propertyContextLink.
  PropContext *parent;
  std::unordered_map<std::string, PropDefn> definitions;  // by lower-cased name
};

std::unordered_map<std::string, PropertyKey> *keys = nullptr;  // by name, with case
// Kept for the process (never destroyed at exit, so what it holds stays reachable).
auto &contexts = *new std::unordered_map<ViewConfig *, PropContext *>();  // null: the file level
// The context found last, which saves the map search when one view is asked repeatedly. It must be
// cleared whenever contexts are deleted, or context() would return a dead pointer.
PropContext *lastUsed = nullptr;

std::string lowered(const char *text) { return text ? strLowerTemp(text) : ""; }

// Builds the table on first use, so lookups need no earlier call to propertyInit. The match is
// case-sensitive, unlike that of the definitions.
const PropertyKey *findKey(const char *name) {
  propertyInit();
  if (!name) return nullptr;
  auto found = keys->find(name);
  return found == keys->end() ? nullptr : &found->second;
}

// Without create, a view that was neither defined nor linked gives null; lookup then walks no
// context at all, not even the file level, and falls to the default.
PropContext *context(ViewConfig *view, bool create) {
  if (lastUsed && lastUsed->view == view) return lastUsed;
  auto found = contexts.find(view);
  if (found != contexts.end()) return lastUsed = found->second;
  if (!create) return nullptr;
  auto *made = new PropContext{view, nullptr, {}};
  contexts[view] = made;
  return lastUsed = made;
}

// Recurses through nested lists: a list atom destroys its value list, whose items destroy their
// own atoms in turn.
void atomDestroy(void *atom) {
  auto *a = static_cast<ConfigAtom *>(atom);
  memFree(a->text, "configAtomDestroy");
  lsDestroy(a->list);
  memFree(a, "configAtomDestroy");
}

void itemDestroy(void *item) { lsDestroy(static_cast<LsList *>(item)); }

// The first atom of the first item, or null.
ConfigAtom *firstAtom(LsList *values) {
  LsList *item = values && values->first ? static_cast<LsList *>(values->first->datum) : nullptr;
  return item && item->first ? static_cast<ConfigAtom *>(item->first->datum) : nullptr;
}

// The text still belongs to the atom, so it lasts as long as the value list does.
const char *firstText(LsList *values) {
  ConfigAtom *atom = firstAtom(values);
  return atom && atom->kind != CONFIG_ATOM_LIST ? atom->text : nullptr;
}

// The kind ids of a value list whose items are kind filters; false when an atom is a nested list.
bool kindsOfValues(LsList *values, LsList **out) {
  // Owns the word lists, and these own their words, so the one destroy at the end releases
  // everything, also when a nested list stops the loops halfway.
  LsList *alternatives = lsCBNew(itemDestroy);
  bool fits = true;
  for (LsElement *i = values ? values->first : nullptr; i && fits; i = i->next) {
    LsList *words = lsCBNew(lsCBFree);
    for (LsElement *a = static_cast<LsList *>(i->datum)->first; a && fits; a = a->next) {
      auto *atom = static_cast<ConfigAtom *>(a->datum);
      if (atom->kind == CONFIG_ATOM_LIST) {
        fits = false;
        break;
      }
      LsList *split = nullptr;  // a quoted atom may hold several words
      kind_listParse(atom->text, &split);
      // All atoms of an item end in one word list, so two bare words and one quoted pair of words
      // make the same filter.
      lsMoveAll(words, split);
      lsDestroy(split);
    }
    lsAdd(alternatives, LS_LAST, words);
  }
  // On a misfit out is left as it was; callers start it at null.
  if (fits) kindExprEval(alternatives, out);
  lsDestroy(alternatives);
  return fits;
}

// Reads leading decimal digits and ignores the rest: "12px" gives 12, "wide" gives 0, and
// 99999999999 is held at 2147483647.
int parseInteger(const char *text) {
  long value = std::strtol(text, nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// The element's value by the type asked for; false when it refuses.
bool elementValue(const PropElement &element, const PropertyKey *key, void *out) {
  // The type is that of the key asked for, even when the element was written under an alternate
  // name. Nothing is stored before the element is known to fit, so after a refusal out is still
  // clear for the next element.
  switch (key->row->type) {
    case PROP_ENTITY_KINDS:
    case PROP_RELATION_KINDS: {
      LsList *kinds = nullptr;
      if (!kindsOfValues(element.values, &kinds)) return false;
      *static_cast<LsList **>(out) = kinds;
      return true;
    }
    case PROP_KIND_LISTS: {
      // Each item must start with a parenthesised list, which gives one kind list. A single misfit
      // refuses the whole element and destroys the lists gathered so far.
      LsList *lists = lsCBNew(itemDestroy);
      for (LsElement *i = element.values->first; i; i = i->next) {
        LsList *item = static_cast<LsList *>(i->datum);
        ConfigAtom *atom = item->first ? static_cast<ConfigAtom *>(item->first->datum) : nullptr;
        LsList *kinds = nullptr;
        if (!atom || atom->kind != CONFIG_ATOM_LIST || !kindsOfValues(atom->list, &kinds)) {
          lsDestroy(lists);
          return false;
        }
        lsAdd(lists, LS_LAST, kinds);
      }
      *static_cast<LsList **>(out) = lists;
      return true;
    }
    case PROP_ENUM: {
      // A missing word skips the loop, and a word outside the enumeration is refused, so a later
      // element or an outer context can still answer.
      const char *word = firstText(element.values);
      for (int i = 0; word && i < key->row->valueCount; i++)
        if (strICmp(key->row->values[i].name, word) == 0) {
          *static_cast<int *>(out) = key->row->values[i].code;
          return true;
        }
      return false;
    }
    case PROP_TEXT: {
      const char *text = firstText(element.values);
      if (!text) return false;
      *static_cast<const char **>(out) = text;
      return true;
    }
    case PROP_TEXT_LIST: {
      // A plain list on purpose: the items stay owned by the definition, and an owning list would
      // destroy them along with the caller's result.
      LsList *items = lsNew();
      lsAppendList(items, element.values);
      *static_cast<LsList **>(out) = items;
      return true;
    }
    case PROP_INTEGER: {
      const char *text = firstText(element.values);
      if (!text) return false;
      *static_cast<int *>(out) = parseInteger(text);
      return true;
    }
    case PROP_COLOR:
      if (!element.color) return false;
      *static_cast<int *>(out) = element.color;
      return true;
  }
  return false;
}

bool holdsKind(int kind, LsList *kinds) {
  for (LsElement *e = kinds->first; e; e = e->next)
    if (dgKindListId(e->datum) == kind) return true;
  return false;
}

// Elements written for this kind go first, then those without a kind condition, so a specific
// element wins even if it was written after a general one. Within a pass the written order
// decides. With kind 0 the first pass is skipped and conditioned elements are passed over.
bool elementMatch(int kind, const PropDefn &definition, const PropertyKey *key, OptionList *options, void *out) {
  for (int pass = kind ? 0 : 1; pass < 2; pass++) {
    for (const PropElement &element : definition.elements) {
      bool conditioned = element.kinds != nullptr;
      // Testing conditioned first keeps holdsKind from reading a null list.
      if (pass == 0 ? !conditioned || !holdsKind(kind, element.kinds) : conditioned) continue;
      if (!optionValueHolds(element.condition, options, 0)) continue;
      if (elementValue(element, key, out)) return true;
    }
  }
  return false;
}

// Gives the caller a definite 0 or null when no element answers. The pointer must have the type
// listed for the property, since nothing here can check it.
void clearOut(const PropertyKey *key, void *out) {
  switch (key->row->type) {
    case PROP_ENUM:
    case PROP_INTEGER:
    case PROP_COLOR: *static_cast<int *>(out) = 0; break;
    case PROP_TEXT: *static_cast<const char **>(out) = nullptr; break;
    default: *static_cast<LsList **>(out) = nullptr; break;
  }
}

// The default along the alternate names, read with the type asked for.
void applyDefault(const PropertyKey *asked, void *out) {
  int type = asked->row->type;
  // The nearest key with a default ends the search. For the list types nothing is written, so the
  // result stays null.
  for (const PropertyKey *k = asked; k; k = k->alternate) {
    if (!k->row->hasDefault) continue;
    if (type == PROP_TEXT) *static_cast<const char **>(out) = k->row->defaultText;
    else if (type == PROP_COLOR) *static_cast<int *>(out) = k->defaultColor;
    else if (type == PROP_ENUM || type == PROP_INTEGER) *static_cast<int *>(out) = k->row->defaultNumber;
    return;
  }
}

// The loop variable supplies the name to search, key the type to read. As all alternates are tried
// before the parent context, an alternate name defined in the view beats the property's own name
// at file level.
bool lookupIn(PropContext *ctx, int kind, const PropertyKey *key, OptionList *options, void *out) {
  for (const PropertyKey *k = key; k; k = k->alternate) {
    auto found = ctx->definitions.find(lowered(k->row->name));
    if (found != ctx->definitions.end() && elementMatch(kind, found->second, key, options, out)) return true;
  }
  return false;
}

// A local lookup reads the view's own context alone and skips the default, so a caller sees 0 or
// null when the view itself says nothing.
void lookup(ViewConfig *view, int kind, const char *name, OptionList *options, void *value, bool local) {
  const PropertyKey *key = findKey(name);
  if (!key || !value) return;
  clearOut(key, value);
  for (PropContext *ctx = context(view, false); ctx; ctx = local ? nullptr : ctx->parent)
    if (lookupIn(ctx, kind, key, options, value)) return;
  if (!local) applyDefault(key, value);
}

}  // namespace

LsList *configValueListNew() { return lsCBNew(itemDestroy); }
LsList *configItemNew() { return lsCBNew(atomDestroy); }

// Text must come from the mem allocator, because atomDestroy releases it with memFree.
void configItemAdd(LsList *item, int kind, char *text, LsList *list) {
  auto *atom = static_cast<ConfigAtom *>(memAllocZero(sizeof(ConfigAtom), "configItemAdd"));
  *atom = {kind, text, list};
  lsAdd(item, LS_LAST, atom);
}

void propertyInit() {
  if (keys) return;
  // Must be set before the table is filled: findKey below calls back into this function, which
  // then returns at once.
  keys = new std::unordered_map<std::string, PropertyKey>();
  int count = 0;
  const PropertyKeyRow *rows = propertyKeyRows(&count);
  for (int i = 0; i < count; i++)
    (*keys)[rows[i].name] = {&rows[i], rows[i].type == PROP_COLOR ? drawColorParse(rows[i].defaultText) : 0, nullptr};
  // A second loop, because a row may name an alternate that stands later in the table.
  for (auto &entry : *keys)
    if (entry.second.row->alternate) entry.second.alternate = findKey(entry.second.row->alternate);
  // Lookups for the null view and links to it rely on the file-level context being there.
  context(nullptr, true);
}

int propertyType(const char *name) {
  const PropertyKey *key = findKey(name);
  return key ? key->row->type : 0;
}

namespace {

// Kind lists looked up without options, by view and property name; absent: the lookup gave none.
std::map<std::pair<ViewConfig *, std::string>, std::optional<std::vector<int>>> keptKinds;
unsigned long keptGeneration = 0;  // counts the times the kept lists went

}  // namespace

void propertyDefine(ViewConfig *view, const char *name, LsList *values, LsList *kindCondition,
                    OptionValue *condition) {
  propertyInit();
  // Any new element may change a kept result, so all of them go, and the new generation tells
  // holders of derived data.
  keptKinds.clear();
  keptGeneration++;
  PropContext *ctx = context(view, true);
  // A repeated name finds its existing definition and gains another element instead of replacing
  // the first.
  auto [it, made] = ctx->definitions.try_emplace(lowered(name));
  PropDefn &definition = it->second;
  if (made) {
    definition.name = name ? name : "";
    definition.key = findKey(name);
  }
  // Values is made non-null here because elementValue reads its first item without a check.
  PropElement element{nullptr, nullptr, values ? values : configValueListNew(), 0};
  optionValueDuplicate(condition, &element.condition);
  if (kindCondition) {
    // A condition that is no kind filter holds for no kind.
    if (!kindsOfValues(kindCondition, &element.kinds)) {
      // The list must not be null, or the element would count as unconditioned and serve all
      // kinds. Id 0 cannot match, since elementMatch skips the conditioned pass for kind 0.
      element.kinds = lsNew();
      dgKindListAdd(element.kinds, 0);
    }
    lsDestroy(kindCondition);
  }
  if (definition.key && definition.key->row->type == PROP_COLOR) {
    const char *text = firstText(element.values);
    element.color = text ? drawColorParse(text) : 0;
  }
  definition.elements.push_back(element);
}

// Creates either context if needed and replaces an earlier parent. The chain must stay free of
// loops, because lookup follows it until it meets null.
void propertyContextLink(ViewConfig *parent, ViewConfig *view) {
  propertyInit();
  keptKinds.clear();
  keptGeneration++;
  PropContext *up = context(parent, true);
  context(view, true)->parent = up;
}

// Texts and text-list items handed out by lookups belong to these elements and die here.
void propertyContextsReset() {
  keptKinds.clear();
  keptGeneration++;
  for (auto &entry : contexts) {
    for (auto &definition : entry.second->definitions)
      for (PropElement &element : definition.second.elements) {
        optionValueDestroy(element.condition);
        lsDestroy(element.kinds);
        lsDestroy(element.values);
      }
    delete entry.second;
  }
  contexts.clear();
  lastUsed = nullptr;
  // Puts the file level back for the definitions to come; without a key table propertyInit will do
  // it later.
  if (keys) context(nullptr, true);
}

void propertyLookup(ViewConfig *view, int kind, const char *name, OptionList *options, void *value) {
  lookup(view, kind, name, options, value, false);
}

const std::vector<int> *propertyKindsKept(ViewConfig *view, const char *name) {
  auto key = std::make_pair(view, std::string(name ? name : ""));
  auto found = keptKinds.find(key);
  if (found == keptKinds.end()) {
    LsList *kinds = nullptr;
    // The name must be that of a kind-list property: lookup writes by the property's type, and an
    // integer would land in this pointer.
    lookup(view, 0, name, nullptr, &kinds, false);
    // Left empty when there is no list, so that answer is kept too and not looked up again; a list
    // without kinds is kept as an empty vector.
    std::optional<std::vector<int>> ids;
    if (kinds) {
      ids.emplace();
      for (LsElement *e = kinds->first; e; e = e->next) ids->push_back(dgKindListId(e->datum));
    }
    lsDestroy(kinds);
    // Map entries stay in place when others are added, so pointers returned earlier hold until the
    // map is cleared.
    found = keptKinds.emplace(key, std::move(ids)).first;
  }
  return found->second ? &*found->second : nullptr;
}

unsigned long propertyKeptGeneration() { return keptGeneration; }

LsList *propertyKindsOf(ViewConfig *view, const char *name) {
  const std::vector<int> *ids = propertyKindsKept(view, name);
  if (!ids) return nullptr;
  LsList *copy = lsNew();
  for (int id : *ids) dgKindListAdd(copy, id);
  return copy;
}

void propertyLookupLocal(ViewConfig *view, int kind, const char *name, OptionList *options, void *value) {
  lookup(view, kind, name, options, value, true);
}

void propertyDefault(const char *name, void *value) {
  const PropertyKey *key = findKey(name);
  if (!key || !value) return;
  clearOut(key, value);
  applyDefault(key, value);
}

void propertyTableFree() {
  propertyContextsReset();
  contexts.clear();
  lastUsed = nullptr;
  delete keys;
  // Lets the next propertyInit build the table afresh.
  keys = nullptr;
}

void kindListExclude(LsList *a, LsList *names, ViewConfig *view, OptionList *options, LsList **out) {
  LsList *excluded = lsNew();
  for (LsElement *i = names ? names->first : nullptr; i; i = i->next) {
    LsList *item = static_cast<LsList *>(i->datum);
    ConfigAtom *atom = item && item->first ? static_cast<ConfigAtom *>(item->first->datum) : nullptr;
    if (!atom || atom->kind == CONFIG_ATOM_LIST) continue;
    int type = propertyType(atom->text);
    // Checked before the lookup, because these types store a kind id list in kinds. Unknown names
    // have type 0 and are skipped here as well.
    if (type != PROP_ENTITY_KINDS && type != PROP_RELATION_KINDS) continue;
    LsList *kinds = nullptr;
    propertyLookup(view, 0, atom->text, options, &kinds);
    for (LsElement *k = kinds ? kinds->first : nullptr; k; k = k->next) lsAdd(excluded, LS_LAST, k->datum);
    lsDestroy(kinds);
  }
  kindListMinus(a, excluded, out);
  lsDestroy(excluded);
}

LsList *kindListExcluding(ViewConfig *view, OptionList *options, const char *name, const char *excludeList,
                          const char *exclude) {
  LsList *kinds = nullptr;
  propertyLookup(view, 0, name, options, &kinds);
  LsList *names = nullptr;
  propertyLookup(view, 0, excludeList, options, &names);
  LsList *result = nullptr;
  // A value for excludeList replaces exclude; the two are not combined.
  if (names) {
    kindListExclude(kinds, names, view, options, &result);
    lsDestroy(names);
  } else {
    LsList *excluded = nullptr;
    propertyLookup(view, 0, exclude, options, &excluded);
    // Takes over kinds, which is why it is not destroyed here, while excluded is.
    kindListMinus(kinds, excluded, &result);
    lsDestroy(excluded);
  }
  return result;
}

int propertyLengthBound(int value) { return std::clamp(value, -10000, 10000); }

int propertyLength(ViewConfig *view, const char *name, OptionList *options) {
  // Starts at 0 because a name outside the table leaves the variable untouched.
  int value = 0;
  propertyLookup(view, 0, name, options, &value);
  return propertyLengthBound(value);
}
