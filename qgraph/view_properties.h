// View properties: the fixed table of property keys (name, value type,
// enumeration values, default, alternate name), the definitions read from
// the view files, kept per view, subview and file level in contexts that
// chain view -> file level, and the typed lookup for a view, an entity kind
// and the options in force.
//
// Definition values are value lists as the reader reads them: an LsList of
// items, each an LsList of ConfigAtom (a word, a string without its quotes,
// or a nested value list). Destroying a value list destroys everything in it.
#pragma once

#include <vector>

struct LsList;
struct OptionList;
struct OptionValue;
struct ViewConfig;

enum {
  PROP_ENTITY_KINDS = 1,    // out: LsList ** (a new kind id list)
  PROP_KIND_LISTS = 2,      // out: LsList ** (a new list of kind id lists; destroying it destroys them)
  PROP_ENUM = 3,            // out: int *
  PROP_RELATION_KINDS = 4,  // out: LsList **
  PROP_TEXT = 5,            // out: const char ** (the definition's text, valid until the next load)
  PROP_TEXT_LIST = 6,       // out: LsList ** (a new plain list of the items; destroy the list only)
  PROP_INTEGER = 7,         // out: int *
  PROP_COLOR = 8,           // out: int * (a colour number, diagram_colors.h)
};

// The data table of the keys (property_keys.cpp).
struct PropertyEnumValue {
  const char *name;
  int code;
};
struct PropertyKeyRow {
  const char *name;
  int type;
  const char *alternate;    // or null
  int hasDefault;
  int defaultNumber;        // integers and enumeration codes
  const char *defaultText;  // texts and colour texts
  const PropertyEnumValue *values;
  int valueCount;
};
const PropertyKeyRow *propertyKeyRows(int *count);

// Value lists.
enum { CONFIG_ATOM_WORD = 1, CONFIG_ATOM_STRING = 2, CONFIG_ATOM_LIST = 3 };
struct ConfigAtom {
  int kind;
  char *text;    // words and strings
  LsList *list;  // CONFIG_ATOM_LIST: a value list
};
LsList *configValueListNew();  // owns its items
LsList *configItemNew();       // owns its atoms
void configItemAdd(LsList *item, int kind, char *text, LsList *list);  // takes text and list

void propertyInit();  // idempotent: the key table and the file-level context
int propertyType(const char *name);  // 0 for a name that is not in the table
// Adds one definition: takes values and kindCondition (a value list of kind filters, or null);
// the option value is copied.
void propertyDefine(ViewConfig *view, const char *name, LsList *values, LsList *kindCondition,
                    OptionValue *condition);
void propertyContextLink(ViewConfig *parent, ViewConfig *view);
void propertyContextsReset();
// The value for the view (null: file level), the entity kind (0: none) and the options (hidden
// options never hold). The out argument is typed by the property (enum above); a name that is
// not in the table leaves it untouched.
void propertyLookup(ViewConfig *view, int kind, const char *name, OptionList *options, void *value);
void propertyLookupLocal(ViewConfig *view, int kind, const char *name, OptionList *options, void *value);
// propertyLookup of a kind-list property for no particular kind and without options: a new list (or
// null), copied from the one kept per view and name. Without options no condition holds, so the
// value depends on the definitions alone; the kept lists go when a definition is added or reset.
LsList *propertyKindsOf(ViewConfig *view, const char *name);
// The same kept list read in place: null when the property gives no list; valid until a definition
// is added or the contexts are reset.
const std::vector<int> *propertyKindsKept(ViewConfig *view, const char *name);
// Changes whenever the kept lists go: what is derived from definitions alone is kept under it.
unsigned long propertyKeptGeneration();
void propertyDefault(const char *name, void *value);
void propertyTableFree();

// Kind lists for the text list property names: a (destroyed) minus the kinds of every property
// that an item of names names with its first atom, looked up on the view with the options.
void kindListExclude(LsList *a, LsList *names, ViewConfig *view, OptionList *options, LsList **out);
// Lengths from view files, held within -10,000..10,000 so that no sum over a diagram's nodes or
// levels leaves the integer range; negative ones give odd drawings but nothing worse.
int propertyLengthBound(int value);
int propertyLength(ViewConfig *view, const char *name, OptionList *options);  // an integer property, bounded
// A new kind list: the property (such as "Entity") less the kinds of the properties that
// excludeList names when it has a value, else less the kinds of the property exclude.
LsList *kindListExcluding(ViewConfig *view, OptionList *options, const char *name, const char *excludeList,
                          const char *exclude);
