// The image export's entry points: find the view's definition for the
// entity, lay it out on an ImageDiagHost, check the size against the
// caller's limits and the image size limit, paint, and write the file.
//
// Nothing is allocated for an image that is refused: the size is checked,
// in 64 bits, before gd makes the palette image. The encoded image is
// written from memory and every write and the close are checked, so a full
// disk gives 6 and no truncated file that looks like an image.
#include "qgraph/image_export.h"

#include <gd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/file_same.h"
#include "base/str.h"
#include "qgraph/image_digest.h"
#include "qgraph/image_paint.h"
#include "qgraph/image_size.h"
#include "qgraph/option_string.h"
#include "qgraph/view_options.h"
#include "qgraph/view_registry.h"

namespace {

constexpr int64_t kJpegMaxSide = 65500;  // the JPEG format's largest dimension
// zlib's level 3: the graphics are large, mostly white and few-coloured, and the default level
// spent twice as long packing them for files about a fifth smaller.
constexpr int kPngLevel = 3;

enum ImageFormat { FORMAT_NONE, FORMAT_PNG, FORMAT_JPEG };

// By the text from the last "." of the path, without case.
ImageFormat formatOf(const char *path) {
  const char *dot = path ? std::strrchr(path, '.') : nullptr;
  if (dot == nullptr) return FORMAT_NONE;
  if (strICmp(dot, ".png") == 0) return FORMAT_PNG;
  if (strICmp(dot, ".jpg") == 0) return FORMAT_JPEG;
  return FORMAT_NONE;
}

bool withinLimits(ImageFormat format, int64_t width, int64_t height, int64_t widthLimit, int64_t heightLimit,
                  int64_t areaLimit) {
  if (format == FORMAT_JPEG) {
    if (widthLimit <= 0 || widthLimit > kJpegMaxSide) widthLimit = kJpegMaxSide;
    if (heightLimit <= 0 || heightLimit > kJpegMaxSide) heightLimit = kJpegMaxSide;
  }
  if (widthLimit > 0 && widthLimit < width) return false;
  if (heightLimit > 0 && heightLimit < height) return false;
  if (areaLimit > 0 && areaLimit < width * height) return false;
  return qgrImageSizeAllowed(width, height) != 0;
}

gdImagePtr paint(Diagram *diagram) {
  switch (diagram->kind) {
    case VIEW_DECL: return qgr_FileDrawDecl(diagram);
    case VIEW_TREE: return qgr_FileDrawTree(diagram);
    default: return nullptr;
  }
}

// Writes the whole buffer and closes; on any failure removes the file. A file that holds these
// bytes already is left alone, so that a re-published image keeps its time.
int writeFile(const char *path, const void *data, int size) {
  if (filSameBytes(path, data, size_t(size))) return QGR_OK;
  FILE *out = std::fopen(path, "wb");
  if (out == nullptr) return QGR_UNABLE_CREATE;
  bool ok = std::fwrite(data, 1, size_t(size), out) == size_t(size);
  ok = std::fflush(out) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  if (ok) return QGR_OK;
  std::remove(path);
  return QGR_UNABLE_CREATE;
}

int writeImage(gdImagePtr image, ImageFormat format, const char *path) {
  int size = 0;
  void *data = format == FORMAT_JPEG ? gdImageJpegPtr(image, &size, -1) : gdImagePngPtrEx(image, &size, kPngLevel);
  if (data == nullptr || size <= 0) {
    gdFree(data);
    return QGR_TOO_BIG;  // gd could not encode it
  }
  const int result = writeFile(path, data, size);
  gdFree(data);
  return result;
}

}  // namespace

// ---- export ----

namespace {

// qgr_FileSave, and with a digest asked for, the diagram's digest; a kept digest that equals it
// leaves the file alone (*painted 0).
int saveDiagram(Diagram *diagram, const char *path, int widthLimit, int heightLimit, int areaLimit,
                const char *kept, std::string *digest, int *painted) {
  if (painted) *painted = 0;
  if (digest) digest->clear();
  if (diagram == nullptr) return QGR_NO_IMAGE;
  const ImageFormat format = formatOf(path);
  int width = 0, height = 0;
  diagSize(diagram, &width, &height);
  int result = QGR_OK;
  if (format == FORMAT_NONE)
    result = QGR_UNSUPPORTED_FILE;
  else if (!withinLimits(format, width, height, widthLimit, heightLimit, areaLimit))
    result = QGR_TOO_BIG;
  else if (ImageDiagHost::CurrentFontFile() == nullptr)
    result = QGR_NO_FONT;  // gd must not be handed an absent font
  if (result == QGR_OK && digest) {
    *digest = qgr_DiagramDigest(diagram, path);
    if (kept && !digest->empty() && *digest == kept) {
      diagListRemove(diagram);
      return QGR_OK;
    }
  }
  gdImagePtr image = result == QGR_OK ? paint(diagram) : nullptr;
  diagListRemove(diagram);
  if (result != QGR_OK) return result;
  if (image == nullptr) {
    if (digest) digest->clear();
    return QGR_TOO_BIG;
  }
  result = writeImage(image, format, path);
  gdImageDestroy(image);
  if (painted) *painted = result == QGR_OK;
  if (result != QGR_OK && digest) digest->clear();
  return result;
}

}  // namespace

const char *qgr_ErrorText(int code) {
  switch (code) {
    case QGR_NO_FONT: return "Font was not found";
    case QGR_NO_IMAGE: return "No image to save";
    case QGR_TOO_BIG: return "Image is too big to save";
    case QGR_UNABLE_CREATE: return "Unable to create the given file";
    case QGR_UNSUPPORTED_FILE: return "Unsupported file format given";
    default: return nullptr;
  }
}

int qgr_FileSave(Diagram *diagram, const char *path, int widthLimit, int heightLimit, int areaLimit) {
  return saveDiagram(diagram, path, widthLimit, heightLimit, areaLimit, nullptr, nullptr, nullptr);
}

int qgr_FileSaveDiagram(Diagram *diagram, const char *path) {
  if (diagram == nullptr) return QGR_NO_IMAGE;
  Diagram *copy = diagCopy(diagram, new ImageDiagHost, 1);
  if (copy == nullptr) return QGR_NO_IMAGE;
  return qgr_FileSave(copy, path, 0, 0, 0);
}

int qgr_FileDraw(const char *view, QdbEntity *entity, const char *options, const char *path, int widthLimit,
                 int heightLimit, int areaLimit, int force) {
  return qgr_FileDrawKept(view, entity, options, path, widthLimit, heightLimit, areaLimit, force, nullptr, nullptr,
                          nullptr);
}

int qgr_FileDrawKept(const char *view, QdbEntity *entity, const char *options, const char *path, int widthLimit,
                     int heightLimit, int areaLimit, int force, const char *kept, std::string *digest, int *painted) {
  if (painted) *painted = 0;
  if (digest) digest->clear();
  ViewConfig *config = viewlogConfigForEntity(viewlogLookup(view), entity);
  if (config == nullptr) return QGR_NO_IMAGE;
  if (!force) {
    int starts = 0, hasContent = 0;
    viewConfigTestEntity(config, entity, &starts, &hasContent);
    if (!starts) return QGR_NOT_APPLICABLE;
  }
  OptionList *copy = nullptr;
  optionListDuplicate(viewConfigOptions(config), &copy);
  qgr_optionConvertFromString(options, view, copy);
  Diagram *diagram = diagNew(config, entity, copy, new ImageDiagHost, 1);
  optionListDestroy(copy);
  if (diagram == nullptr) return QGR_NO_IMAGE;
  return saveDiagram(diagram, path, widthLimit, heightLimit, areaLimit, kept, digest, painted);
}
