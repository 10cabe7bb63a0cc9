// The graph list: the names of every graph that can be drawn for an entity
// (or for the database as a whole), merged from three sources: the views of
// the view-definition language (kind 1), the graphs of Graph::Device script
// plug-ins (kind 2) and those of Graph::Gv script plug-ins (kind 3). It tells
// whether a named graph applies and makes its graph display on a device.
//
// The plug-in graphs live in the Perl layer, which stands above this one: it
// hands its eight operations over when it starts (graphPluginDisplaysSet).
// Until then there are no plug-ins: empty lists, 0 to the tests and option
// queries, and a create that deletes the device it is given.
#pragma once

#include "qgraph/graph_display.h"

struct LsList;
struct QdbEntity;

enum { GRAPH_KIND_VIEW = 1, GRAPH_KIND_DEVICE_PLUGIN = 2, GRAPH_KIND_GV_PLUGIN = 3 };

// The operations of one kind of plug-in. List: a null-terminated list of names of the plug-ins
// whose test does not answer -1, the plug-in layer's until its next call. Options: the count, with
// the names and default option sets (null-terminated, the plug-in layer's). Test: 1 when it applies.
// Create: a display on the device (taken), or null.
struct GraphPluginDisplays {
  GraphDisplay *(*GraphDeviceDisplayCreate)(Graph::Device *device, const char *name, QdbEntity *entity);
  const char *const *(*GraphDeviceDisplayList)(QdbEntity *entity);
  int (*GraphDeviceDisplayOptions)(const char *const **names, GraphOptions *const **options);
  int (*GraphDeviceDisplayTest)(const char *name, QdbEntity *entity);
  GraphDisplay *(*GvDisplayCreate)(Graph::Device *device, const char *name, QdbEntity *entity);
  const char *const *(*GvDisplayList)(QdbEntity *entity);
  int (*GvDisplayOptions)(const char *const **names, GraphOptions *const **options);
  int (*GvDisplayTest)(const char *name, QdbEntity *entity);
};

void graphPluginDisplaysSet(const GraphPluginDisplays *displays);  // every member set; null: none again

class GraphList {
 public:
  explicit GraphList(QdbEntity *entity);  // a snapshot; entity null: plug-ins only
  ~GraphList();
  GraphList(const GraphList &) = delete;
  GraphList &operator=(const GraphList &) = delete;

  int Count() const { return count; }
  const char *const *Names() const { return names; }  // ascending without case, null-terminated
  int KindOf(const char *name) const;   // without case; 0 when not in the list
  int Test(const char *name) const;     // 1 when the graph applies to the list's entity
  // A display of the named graph on the device, which it owns; for a name not in the list the
  // device is deleted and null returned.
  GraphDisplay *Create(const char *name, Graph::Device *device) const;
  GraphDisplay *CreateOnFile(const char *name, const char *path) const;  // on a raster image device
  // Every graph name of all three kinds with its default option set, for the settings dialog.
  // The arrays are this module's until the next call, which also deletes the views' option sets.
  static int AllOptions(const char *const **names, GraphOptions *const **options);

 private:
  QdbEntity *entity;
  int count;
  char **names;  // owned copies
  int *kinds;    // 0-terminated
};

// The default option set of one view, over a merged copy of its definitions' options. Set does
// nothing: the defaults are edited through the preferences.
class ViewDefaultOptions : public GraphOptions {
 public:
  explicit ViewDefaultOptions(LsList *merged);  // taken
  ~ViewDefaultOptions() override;
  const char *Value(const char *name) override;
  void Set(const char *name, const char *value, int redraw) override;
  const char *const *Names() override;  // without hidden options and "Scale"
  const char *const *Values(const char *name) override;

 private:
  LsList *options;
};

// The names of the views that start at the entity (none without one), in ascending order without
// case; the names are the registry's, the array this module's until the next call.
const char *const *graphListViewNames(QdbEntity *entity);
// Every view's name and default option set; arrays and sets are this module's until the next call.
int graphListViewOptions(const char *const **names, GraphOptions *const **options);
