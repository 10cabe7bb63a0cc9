// The view registry: every view the view files define, under its name
// (compared without case, listed in ascending order of the lower-cased
// names). One name may have several definitions (one per language file, or
// several in one file for different start kinds); the registry chooses the
// one for an entity, tests whether a view starts at an entity and would show
// anything, resolves Alias views, and hands out views' options and subviews.
// Every query makes sure the view files of the open database are loaded.
#pragma once

struct LsList;
struct OptionList;
struct OptionValue;
struct QdbEntity;

enum { VIEW_SUBVIEW = 0, VIEW_ALIAS = 1, VIEW_DECL = 2, VIEW_LIST = 3, VIEW_TREE = 5 };

struct ViewConfig;

struct Viewlog {
  char *name;         // as first written
  LsList *configs;    // owned ViewConfigs, in load order
  LsList *libraries;  // owned ViewLibrarys, made on request
};

// The main and top entities of one library for a view, computed on the first request.
struct ViewLibrary {
  char *name;          // owned
  LsList *main, *top;  // entity handles (the lists owned)
};

struct ViewConfig {
  char *name;  // a subview's name; null for views and unnamed subviews
  int mainLookedUp;  // the three lists below hold "MainEntity", "MainRelation" and "MainInvRelation"
  LsList *mainEntityKinds, *mainRelationKinds, *mainInvRelationKinds;
  Viewlog *viewlog;    // views only
  ViewConfig *parent;  // subviews only
  int kind;            // VIEW_*
  LsList *subviews;    // owned, in written order
  OptionList *options;     // views only (owned)
  OptionValue *condition;  // subviews only (owned), or null
};

// Building.
void viewlogInit();   // idempotent
void viewlogReset();  // drops every view
// A view (no parent) joins the Viewlog of its name; a subview its parent. Takes options and condition.
void viewConfigAdd(ViewConfig *parent, int kind, const char *name, OptionList *options, OptionValue *condition,
                   ViewConfig **config);

// Queries.
Viewlog *viewlogLookup(const char *name);
LsList *viewlogList();  // a new plain list of every Viewlog; destroy the list only
int viewlogCount();
const char *viewlogName(Viewlog *viewlog);
ViewConfig *viewlogFirstConfig(Viewlog *viewlog);  // the first that is no Alias
OptionList *viewlogOptions(int n);                  // of the n-th view (from 1); null past the count
LsList *viewlogOptionsMerged(Viewlog *viewlog);     // new list of option copies, one per name, sorted
int viewConfigKind(ViewConfig *config);             // 0 for null
const char *viewConfigName(ViewConfig *config);     // the view's name, or the subview's own
OptionList *viewConfigOptions(ViewConfig *config);
void viewConfigParent(ViewConfig *subview, ViewConfig **parent);
// The first subview of that name (case ignored) whose condition holds; hidden options count.
ViewConfig *viewConfigSubview(ViewConfig *config, const char *name, OptionList *options);
// Arrays of the registry's own until the next call: names in registry order and, per view, 1 when
// it has a definition that is no Alias. With no view the outputs stay as they are.
void viewListGetNameStrs(const char *const **names, const int **flags, int *count);

// The definition whose unconditional start kinds hold the entity's kind; with no entity the first.
ViewConfig *viewlogConfigForEntity(Viewlog *viewlog, QdbEntity *entity);
// Whether the view starts at the entity and, drawn from it, would show something.
void viewConfigTestEntity(ViewConfig *config, QdbEntity *entity, int *starts, int *hasContent);
// The definition an Alias stands for at the entity, and the related entity it is drawn for.
ViewConfig *viewConfigAliasResolve(ViewConfig *alias, QdbEntity *entity, OptionList *options, QdbEntity **related);
// 1 when an entity reached through skip relations to skip kinds has a start relation.
int viewSkipReach(QdbEntity *entity, LsList *startRelations, LsList *skipRelations, LsList *skipEntities);
// The main entities (main 1) or the top entities (main 0) that the view's "MainEntity",
// "MainRelation" and "MainInvRelation" select among the entities of a library (the name is a
// library filter: "~Standard" is every library but Standard). The list is the registry's: it
// lives until the views are read again.
LsList *viewLibraryEntities(Viewlog *viewlog, const char *library, int main);
// Gives each option of the list the hidden flag of the view's option of that name; an Alias view
// is resolved for the entity first.
void viewConfigCopyHidden(ViewConfig *config, OptionList *options, QdbEntity *entity);

// The view files' reader (qgraph/view_reader, above the registry, which it fills), which the lookups
// ask to load the views first; supplied by the graph layer's start (qgr_ServicesSupply). Unsupplied,
// the registry holds what was added to it.
void viewRegistryLoaderSupply(int (*load)());
