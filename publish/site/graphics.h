// Graph images of the navigational site: for each site entity, one image per
// graphical view that applies to it and that the project selected, drawn by
// the graph image export into nav/graphics/g<N>/e<id>.<view>.<ext> (N = id /
// 1000), at a lower level when too big; the entity page lists the records.
// The graph services are reached through a table that tests replace. A run
// keeps nav/graphics/images.idx (image_index.h), so that a later run paints
// only the images whose diagrams changed.
#pragma once

#include <string>
#include <vector>

#include "project/c_publisher_settings.h"

struct QdbEntity;
struct ViewConfig;
struct Viewlog;

// One listed image.
struct GraphRecord {
  QdbEntity *entity;   // the entity shown (an alias view's target entity)
  std::string image;   // e<id>.<view>.<ext>, blanks removed
  std::string path;    // seen from an entity page: ../graphics/g<N>/<image>
  std::string view;    // the view's name (an alias view's own)
  std::string status;  // "ok"
  int code;            // the drawing code, 0
};
typedef std::vector<GraphRecord> GraphList;

// What the images need of the graph views, the drawing and the view selection.
struct SiteGraphServices {
  void (*optionSetAll)(const char *name, const char *value);
  void (*preferences)(const char *preferenceString);
  std::vector<Viewlog *> (*views)();  // every view, in table order
  ViewConfig *(*configForEntity)(Viewlog *view, QdbEntity *entity);
  void (*testEntity)(ViewConfig *config, QdbEntity *entity, int *starts, int *applies);
  int (*configKind)(ViewConfig *config);  // 1: an alias view
  const char *(*configName)(ViewConfig *config);
  const char *(*levelValue)(ViewConfig *config);  // the current value of the option "Level"
  ViewConfig *(*aliasResolve)(ViewConfig *alias, QdbEntity *entity, QdbEntity **target);
  int (*fileDraw)(const char *view, QdbEntity *entity, const char *options, const char *path, int widthLimit,
                  int heightLimit, int areaLimit, int force);
  void (*choices)(cProjGraphicsChoice **pairs, int *count);  // the selected views (memFree the array)
  // fileDraw for a file that may hold the image already (qgr_FileDrawKept); null: fileDraw, and no index.
  int (*fileDrawKept)(const char *view, QdbEntity *entity, const char *options, const char *path, int widthLimit,
                      int heightLimit, int areaLimit, int force, const char *kept, std::string *digest, int *painted);
};
void siteGraphServicesSet(const SiteGraphServices *services);  // null: the real ones

const char *graphicsCodeText(int code);  // "ok", "no font available" ... "unknown problem"

int genGraphicsInit();  // a run's levels, preferences, file type, folder and selection; 0
// Appends the entity's records; 0 (drawing failures cost the image only). Nothing with Fv_Graphics off.
int putEntityGraphics(QdbEntity *entity, GraphList &list);
// One view for one entity; the stop answer of a message, else 0.
int createGraphicsCB(Viewlog *view, QdbEntity *entity, GraphList &list);
void genGraphicsEnd();  // forgets the run's selection and its images
// Plans the images of a whole loop of entities and starts the workers that draw them ahead of the
// pages (siteDrawWorkers); nothing with one worker, where each entity's images are drawn when asked
// for. Later putEntityGraphics calls take the planned images; 0.
int genGraphicsPlan(QdbEntity **entities, int count);
void genGraphicsStop();  // ends the workers, writes the index of the images made and forgets them
// The images of the run so far: painted (and written, unless the file held the same bytes), and left
// alone because the index knew their diagram.
void siteGraphicsCounts(long *painted, long *kept);
// A worker that fails is the run's error and stops the site; so does a cancel while a page waits
// for its images.
