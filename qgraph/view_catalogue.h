// The view catalogue: every graph view the view-definition files and the
// plug-in scripts define, in catalogue order, each with its configurations.
#pragma once

struct LsList;
struct QdbEntity;
struct ViewConfig;
struct ViewLog;

LsList *viewlogList();  // a new list of every view (ViewLog *); the caller destroys it
// The view's configuration for the entity; with a null entity its first configuration.
ViewConfig *viewlogConfigForEntity(ViewLog *view, QdbEntity *entity);
int viewConfigKind(ViewConfig *config);          // 1 for an alias view; 0 for none
const char *viewConfigName(ViewConfig *config);  // a top configuration's is the view's name; the catalogue's text

// Test seam while the catalogue is a stand-in: the views and the kind of each one's first configuration.
struct ViewlogStandInView {
  const char *name;
  int kind;
};
void viewlog_StandInSet(const ViewlogStandInView *views, int count);  // copied; count 0: empty again
