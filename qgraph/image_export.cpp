// Stand-in until the graph views and their image export: no view has a definition for any entity.
// So there is no image to save.
#include "qgraph/image_export.h"

int qgr_FileDraw(const char *, QdbEntity *, const char *, const char *, int, int, int, int) {
  return QGR_NO_IMAGE;
}
