// Graph image export: draws one graph view of an entity into a PNG or JPEG file.
#pragma once

struct QdbEntity;

enum {
  QGR_OK = 0,
  QGR_NOT_APPLICABLE = 2,   // the view does not start at the entity (tested without force)
  QGR_NO_FONT = 3,
  QGR_NO_IMAGE = 4,         // no view definition for the entity, or no diagram
  QGR_TOO_BIG = 5,          // beyond a size limit, or nothing drawn
  QGR_UNABLE_CREATE = 6,    // the file cannot be created
  QGR_UNSUPPORTED_FILE = 7, // the extension is neither ".png" nor ".jpg"
};

// Limits of 0 or less are none (".jpg" caps at 65500); returns one of the codes above.
int qgr_FileDraw(const char *view, QdbEntity *entity, const char *options, const char *path,
                 int widthLimit, int heightLimit, int areaLimit, int force);
