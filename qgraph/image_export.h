// Graph image export: draws one view of an entity into a PNG or JPEG file.
// The view is laid out on an ImageDiagHost, which measures texts with gd's
// TrueType engine, and the laid-out tree or declaration diagram is painted
// onto a gd palette image (qgraph/image_paint.h) that gd then writes. This is
// how the publisher makes every graph image of a site; scripts draw through
// the drawing devices instead.
#pragma once

#include <string>

#include "qgraph/diagram.h"
#include "qgraph/image_host.h"

struct QdbEntity;

enum {
  QGR_OK = 0,
  QGR_NOT_APPLICABLE = 2,   // the view does not start at the entity (tested without force)
  QGR_NO_FONT = 3,
  QGR_NO_IMAGE = 4,         // no view definition for the entity, or no diagram
  QGR_TOO_BIG = 5,          // beyond a size limit, or nothing drawn
  QGR_UNABLE_CREATE = 6,    // the file cannot be created or written
  QGR_UNSUPPORTED_FILE = 7, // the extension is neither ".png" nor ".jpg"
};

// Limits of 0 or less are none (".jpg" caps at 65500); every image also keeps within the
// image size limit of qgraph/image_size.h. Returns one of the codes above.
int qgr_FileDraw(const char *view, QdbEntity *entity, const char *options, const char *path,
                 int widthLimit, int heightLimit, int areaLimit, int force);
// qgr_FileDraw for a file that may hold the image already. *digest gets the digest of the diagram
// drawn (qgraph/image_digest.h; "" unless the result is 0); when it equals kept (the digest of the
// image the file holds, or null), the file is left alone. *painted is 1 when the image was painted
// and written (or found the same bytes). digest and painted may be null.
int qgr_FileDrawKept(const char *view, QdbEntity *entity, const char *options, const char *path, int widthLimit,
                     int heightLimit, int areaLimit, int force, const char *kept, std::string *digest, int *painted);
// Paints a laid-out diagram into the file and destroys the diagram on every path. A file
// that cannot be written whole is removed; a file that holds the same bytes already is not rewritten.
int qgr_FileSave(Diagram *diagram, const char *path, int widthLimit, int heightLimit, int areaLimit);
// Saves a copy laid out on a new ImageDiagHost, without limits; the diagram is left alone.
int qgr_FileSaveDiagram(Diagram *diagram, const char *path);
const char *qgr_ErrorText(int code);  // a constant for 3..7, else null
