// Information trees: everything the database knows about one entity as a tree
// of lines. A field definition (language, title, display options) is
// registered once per language and title; a view holds the tree of one entity,
// whose fields are lines of tokens with children built on the first request
// and reference arrays fetched once per view. Each language registers its
// definitions and its tree builder in infoInit. Arrays and texts handed out
// belong to the module, the view or the field unless a line says otherwise.
#pragma once
#include <cstdint>

struct QdbEntity;
struct QdbReference;
struct LsList;
struct InfoFieldDef;
struct InfoField;
struct InfoView;

// Returns the new children, a null-terminated array (or null), which the field takes over.
using InfoFieldBuilder = InfoField **(*)(InfoField *field);
using InfoTokenBuilder = void (*)(InfoField *field);  // adds the field's tokens
using InfoUserDataFree = void (*)(void *data);

enum {
  InfoTokenEnd = 0,
  InfoTokenEntity = 1,      // an entity's name
  InfoTokenRefEntity = 2,   // the entity name of a row
  InfoTokenRefFile = 3,     // the file name of a reference row; entity = the file
  InfoTokenRefKind = 4,     // the short name of a reference kind
  InfoTokenRefLine = 5,     // the line of a reference row, in decimal
  InfoTokenText = 6,        // plain text and punctuation
  InfoTokenTitle = 7,       // a label ("Calls", "Type: ")
  InfoTokenNote = 8,        // an annotation ("recursive", "none")
  InfoTokenType = 9,        // a type text; entity = the type's entity when known
};

enum { INFO_FIELD_VIRTUAL = 1 };  // field flag: a call through a virtual routine

// Option masks of the option word; within a group the lowest set bit chooses the value.
enum : uint32_t {
  INFO_OPT_FULLNAME = 0x3,
  INFO_OPT_PARAMETER = 0xC,
  INFO_OPT_REFERENCE = 0x30,
  INFO_OPT_RETURN_TYPE = 0xC0,
  INFO_OPT_SORT = 0xF00,
  INFO_OPT_TYPE = 0x3000,
  INFO_OPT_DEFN_FILE = 0x3C000,
  INFO_OPT_INACTIVE = 0xC0000,
  INFO_OPT_DOT_REF = 0x300000,
  INFO_OPT_FILENAME = 0x1C00000,
  INFO_OPT_VALUE = 0x1E000000,
};

// Registration. infoInit is idempotent and runs every language's registrations once; the
// other entries that need the registries call it. Definitions and builders never go away.
int infoInit();  // 1
// A full name ("language title") taken already keeps its first definition: that one is returned.
InfoFieldDef *infoFieldDefine(const char *language, const char *title, uint32_t optionWord, int userValue,
                              int startState, int recursive);
// Enters the builder for every kind of the filter that has none yet; a filter naming no kind enters nothing.
void infoViewRegister(const char *kindFilter, InfoFieldBuilder builder);

// Views: the caller destroys a view before the database closes.
InfoView *infoView(QdbEntity *entity);  // null when no builder serves the entity's kind
void infoViewFields(InfoView *view, InfoField ***fields);  // the root's children, built on first use
void infoViewDestroy(InfoView *view);
int infoViewNone(QdbEntity *entity);  // 1 when no builder serves the entity's kind

// Fields. A new field is not linked into its parent's children: a builder returns its fields.
InfoField *infoField(InfoField *parent, InfoFieldBuilder childBuilder, InfoFieldDef *definition);
InfoField *infoFieldNew(const char *fullName, InfoField *parent, InfoFieldBuilder childBuilder);
InfoField *infoFieldNewLazy(const char *fullName, InfoField *parent, InfoTokenBuilder tokenBuilder);
InfoField *infoFieldChild(InfoField *parent);  // appended to the parent's children
int infoFieldChildren(InfoField *field, InfoField ***children);  // count; the builder runs at most once
// Plain form: the has-children mark, else whether children are found (building them). Ancestor
// form: whether the nearest definition up the chain is recursive.
int infoFieldHasChildren(InfoField *field, int ancestorForm);
void infoFieldChildrenSet(InfoField *field, InfoField **children);  // frees the old children (or, without field, these)
InfoField *infoFieldParent(InfoField *field);
int infoFieldFlags(InfoField *field);
void infoFieldFlagsSet(InfoField *field, int bits);  // ORed in
void infoFieldHasChildrenSet(InfoField *field, int hasChildren);
void infoFieldMarkSet(InfoField *field, int mark);
int infoFieldMark(InfoField *field);
void infoFieldStateSet(InfoField *field, int state);
int infoFieldState(InfoField *field);  // display state: 2 for a definition's start state, else 1
void infoFieldChildBuilderSet(InfoField *field, InfoFieldBuilder builder);  // null: cannot expand
void *infoFieldUserData(InfoField *field);
void infoFieldUserDataSet(InfoField *field, void *data, InfoUserDataFree free);  // free runs with the field
int infoFieldAncestorShows(InfoField *field, QdbEntity *entity);
QdbEntity *infoFieldEntity(InfoField *field, int inherit);
void infoFieldEntitySet(InfoField *field, QdbEntity *entity);
InfoField *infoFieldFree(InfoField *field);  // with its children; returns null
void infoFieldFreeList(InfoField **fields);

// Reference arrays of the view's caches, each fetched once per view; builders must not free them.
QdbReference **infoFieldRefs(InfoField *field);      // of the nearest entity up the chain
QdbReference **infoFieldFileRefs(InfoField *field);  // located in the nearest entity, when it is a file
void infoViewEntityRefs(InfoField *field, QdbEntity *entity, QdbReference ***refs);
// A new array of copies of the nearest entity's references of the listed kinds to entities of the
// listed kinds (null text: any; a text naming no kind: none); unique keeps one per entity. Count.
int32_t infoFieldRefsFilter(InfoField *field, const char *referenceKinds, const char *entityKinds, int unique,
                            QdbReference ***array);

// Reference rows: data meaningful when the reference flag is 1.
void infoFieldIsReferenceSet(InfoField *field, int flag);
int infoFieldIsReference(InfoField *field);
void infoFieldReferenceSet(InfoField *field, QdbEntity *file, QdbEntity *entity, QdbEntity *scope, int32_t kind,
                           int32_t line, int32_t column, QdbEntity *shown);
void infoFieldRefFileSet(InfoField *field, QdbEntity *file);
void infoFieldRefEntitySet(InfoField *field, QdbEntity *entity);
void infoFieldRefScopeSet(InfoField *field, QdbEntity *scope);
void infoFieldRefKindSet(InfoField *field, int32_t kind);
void infoFieldRefLineSet(InfoField *field, int32_t line);
void infoFieldRefColumnSet(InfoField *field, int32_t column);
void infoFieldRefShownSet(InfoField *field, QdbEntity *shown);
QdbEntity *infoFieldRefFile(InfoField *field);
int32_t infoFieldRefLine(InfoField *field);
QdbEntity *infoFieldRefScope(InfoField *field);
// Each output that is not null gets the row's item; none and 0 unless the reference flag is 1.
void infoFieldReference(InfoField *field, int32_t *kind, QdbEntity **entity, QdbEntity **file, int32_t *line,
                        int32_t *column, QdbEntity **shown);
void infoFieldSavedRefSet(InfoField *field, QdbReference *copy);  // the field takes the copy over
QdbReference *infoFieldSavedRef(InfoField *field);

// Builder lists.
int infoFieldsListAppend(LsList **list, InfoField *field);  // 1, or 0 for a null field
InfoField **infoFieldsList(LsList *list);  // null-terminated, in order; destroys the list
InfoField **infoFieldsListAdd(InfoField *field, InfoField **array);
InfoField **infoFieldsJoin(InfoField **first, InfoField **second);  // frees the second array itself

// Tokens: one line per field, read from a reading position.
InfoField *infoTokenAdd(InfoField *field, int kind, const char *text, QdbEntity *entity);  // reading restarts
InfoField *infoTokenAddN(InfoField *field, int kind, const char *text, int n, QdbEntity *entity);  // n chars at most
int infoFieldTokens(InfoField *field, const char **text, QdbEntity **entity);  // kind; 0 at the end
void infoTokenNextLine(InfoField *field);
int infoFieldHasTokens(InfoField *field);  // runs a token builder first

// Definitions and their options; names and value texts compare without regard to case.
InfoFieldDef *infoFieldDefLookup(const char *fullName);
const char *infoFieldTitle(InfoField *field);         // the definition's full name
const char *infoFieldShortTitle(InfoField *field);    // the definition's title
const char *infoFieldNearestTitle(InfoField *field);  // full name of the nearest definition up the chain
int infoFieldMatch(const char *fullName, const char *text);
void infoHeaderList(const char *const **names, int *count);  // every full name, case-insensitive order
int infoFieldOptionNames(const char *fullName, const char *const **names);  // -1 for no definition
// Number of value texts (0 for an on/off option, whose values are null); -1 for no definition or option.
int infoFieldOptionValues(const char *fullName, const char *optionName, const char *const **values);
void infoFieldOptionSet(const char *fullName, const char *optionName, int index);  // a bad index changes nothing
void infoFieldOptionSetValue(const char *fullName, const char *optionName, const char *valueText);
int infoFieldOption(const char *fullName, const char *optionName);  // current index, or -1
const char *infoFieldOptionText(const char *fullName, const char *optionName);  // null for on/off
int infoFieldDefUserValue(const char *fullName);
int infoFieldDefStartState(const char *fullName);
void infoFieldDefStartStateSet(const char *fullName, int startState);

// A field's own copy of its definition's option values, taken when it was made. Setting it frees
// the children and a lazy field's tokens, which are built again on the next request.
int infoFieldOwnOption(InfoField *field, const char *optionName);
const char *infoFieldOwnOptionText(InfoField *field, const char *optionName);
int infoFieldOwnOptionNames(InfoField *field, const char *const **names);
int infoFieldOwnOptionValues(InfoField *field, const char *optionName, const char *const **values);
void infoFieldOwnOptionSet(InfoField *field, const char *optionName, int index);
void infoFieldOwnOptionSetValue(InfoField *field, const char *optionName, const char *valueText);

// Effective options: the field or nearest ancestor whose definition offers the option decides.
InfoField *infoFieldOptionOwner(InfoField *field, uint32_t mask);
int infoOptFullname(InfoField *field);
int infoOptParameter(InfoField *field);
int infoOptReference(InfoField *field);  // 1 for "Full"
int infoOptReturnType(InfoField *field);
uint32_t infoOptSort(InfoField *field);  // the chosen value's bit: 0x100 ... 0x800
int infoOptType(InfoField *field);
uint32_t infoOptDefnFile(InfoField *field);
int infoOptInactive(InfoField *field);
int infoOptDotRef(InfoField *field);
uint32_t infoOptFilename(InfoField *field);
uint32_t infoOptValue(InfoField *field);
