// Graph image export, as it stands before the graph views exist: the view
// registry is empty, so no view has a definition for any entity and there is
// no image to save.
#include "qgraph/image_export.h"

int qgr_FileDraw(const char *, QdbEntity *, const char *, const char *, int, int, int, int) {
  return QGR_NO_IMAGE;
}
