// Code review and API documentation settings: two tables of plain keys and
// the code review's colour rows.
#include "project/c_review_settings.h"

#include <vector>

#include "project/c_key_access.h"

namespace {

// The plain keys: X(form, accessor name, legacy number, key, default).
#define CR_KEYS(X)                                                                  \
  X(TEXT_S, CrPageSize, 401, "Cr_PageSize", "letter")                               \
  X(TEXT_S, CrPageOrientation, 402, "Cr_PageOrientation", "Landscape")              \
  X(TEXT_S, CrMarginTop, 403, "Cr_MarginTop", "0.5")                                \
  X(TEXT_S, CrMarginBottom, 404, "Cr_MarginBottom", "0.5")                          \
  X(TEXT_S, CrMarginLeft, 405, "Cr_MarginLeft", "0.5")                              \
  X(TEXT_S, CrMarginRight, 406, "Cr_MarginRight", "0.5")                            \
  X(TEXT_S, CrAdvCmdLine, 407, "Cr_AdvCmdLine", "")                                 \
  X(TEXT_S, CrCoverSheetImage, 408, "Cr_CoverSheetImage", "")                       \
  X(TEXT_S, CrPdfOutputFile, 409, "Cr_PdfOutputFile", "1")                          \
  X(TEXT_S, CrClassification, 410, "Cr_Classification", "")                         \
  X(TEXT_S, CrTabsize, 411, "Cr_Tabsize", "8")                                      \
  X(LIST_L, CrSources, 412, "Cr_Sources", nullptr)                                  \
  X(TEXT_S, CrCompression, 413, "Cr_Compression", "1")                              \
  X(TEXT_S, CrStructureBars, 414, "Cr_StructureBars", "1")                          \
  X(TEXT_S, CrStructureBarHoriz, 415, "Cr_StructureBarHoriz", "wide")               \
  X(TEXT_S, CrStructureBarColor, 416, "Cr_StructureBarColor", "black")              \
  X(TEXT_S, CrStructureBarWidth, 417, "Cr_StructureBarWidth", "0.2")                \
  X(TEXT_S, CrStructureBarSeparation, 418, "Cr_StructureBarSeparation", "3")        \
  X(TEXT_S, CrAnnotations, 420, "Cr_Annotations", "1")                              \
  X(TEXT_S, CrCodeset, 421, "Cr_Codeset", nullptr)                                  \
  X(TEXT_S, CrPdfPerFile, 422, "Cr_PdfPerFile", "0")

// Same X layout as CR_KEYS, so the same two macros expand both tables. Every row is a text, even
// switches and sizes: Apidoc_Tabsize defaults to the text "8", where Fv_Tabsize of the publisher
// settings is the int 8. Callers have to convert.
#define APIDOC_KEYS(X)                                                                       \
  X(TEXT_S, ApidocOutputDir, 425, "Apidoc_OutputDir", "")                                    \
  X(TEXT_S, ApidocMarginTop, 426, "Apidoc_MarginTop", "0.5")                                 \
  X(TEXT_S, ApidocMarginBottom, 427, "Apidoc_MarginBottom", "0.5")                           \
  X(TEXT_S, ApidocMarginLeft, 428, "Apidoc_MarginLeft", "0.5")                               \
  X(TEXT_S, ApidocMarginRight, 429, "Apidoc_MarginRight", "0.5")                             \
  X(TEXT_S, ApidocPageOrientation, 430, "Apidoc_PageOrientation", "Portrait")                \
  X(TEXT_S, ApidocPageSize, 431, "Apidoc_PageSize", "letter")                                \
  X(TEXT_S, ApidocTabsize, 432, "Apidoc_Tabsize", "8")                                       \
  X(TEXT_S, ApidocGraphicImageType, 433, "Apidoc_GraphicImageType", ".png")                  \
  X(TEXT_S, ApidocShowProtectedMembers, 434, "Apidoc_ShowProtectedMembers", "1")             \
  X(TEXT_S, ApidocShowGraphicalDerivations, 435, "Apidoc_ShowGraphicalDerivations", "1")     \
  X(TEXT_S, ApidocShowParameterNames, 436, "Apidoc_ShowParameterNames", "1")                 \
  X(TEXT_S, ApidocDocumentClasses, 437, "Apidoc_DocumentClasses", "1")                       \
  X(TEXT_S, ApidocDocumentGlobalObjects, 438, "Apidoc_DocumentGlobalObjects", "1")           \
  X(TEXT_S, ApidocDocumentGlobalFunctions, 439, "Apidoc_DocumentGlobalFunctions", "1")       \
  X(TEXT_S, ApidocDocumentNamespaces, 440, "Apidoc_DocumentNamespaces", "1")                 \
  X(TEXT_S, ApidocCommentAssociation, 441, "Apidoc_CommentAssociation", "after")             \
  X(TEXT_S, ApidocShowParameterDetail, 442, "Apidoc_ShowParameterDetail", "1")               \
  X(TEXT_S, ApidocDocumentTypes, 443, "Apidoc_DocumentTypes", "1")                           \
  X(TEXT_S, ApidocChmCreateOutput, 444, "Apidoc_ChmCreateOutput", "1")

// Number 419 fills the gap CR_KEYS leaves between 418 and 420. The key stands apart because its
// getter needs the default rows below, which a plain table row cannot carry.
constexpr cProjKeyRow kColors{"Cr_Colors", 419};

// Syntax colours of the printed sources: name, background flag, red, green, blue.
const char *kDefaultColors[] = {
    "keyword,0,0,0,255",        "string,0,255,0,255",     "comment,0,255,0,0",    "linenumber,0,0,0,0",
    "preprocessor,0,34,139,34", "inactive,1,255,240,245", "superscript,0,255,0,0", nullptr,
};
// Counts the rows without the closing null, so it must change together with the array; taking the
// array's own size would give 8.
constexpr int kDefaultColorCount = 7;

}  // namespace

// The Cr and Apidoc prefixes in the accessor names keep the two tables apart where they hold the
// same setting, as with CrTabsize and ApidocTabsize. Both expansions stand outside the unnamed
// namespace so that other sources can link to the accessors.
CR_KEYS(C_KEY_ACCESSORS)
APIDOC_KEYS(C_KEY_ACCESSORS)

int cProj_CrKeyRows(const cProjKeyRow **rows) {
  // With no report table to append, a plain initializer is enough. The rows come in table order
  // with the colours last, so the numbers do not simply rise: 419 follows 444.
  static const std::vector<cProjKeyRow> all = {CR_KEYS(C_KEY_ROW) APIDOC_KEYS(C_KEY_ROW) kColors};
  // The rows belong to the static vector; the caller must not free them.
  if (rows) *rows = all.data();
  // 21 code review keys, 20 API documentation keys and the colours make 42.
  return int(all.size());
}

// A stored list is used whatever its number of rows.
int cProjGetCrColors(const char ***list, int *count, int defaults) {
  // Static because the list handed out has to outlive this call. It is separate from the holder in
  // cProjGetFvColors, so fetching the site's colours does not disturb this one.
  static HeldList held;
  // The false is where this differs from cProjGetFvColors, which passes true to insist on the
  // default number of rows. With 5 rows stored, this getter gives those 5, while the publisher's
  // would fall back to its 10 defaults. Callers should therefore go by the returned count and find
  // a colour by the name that starts its row, not by a fixed position.
  return ckeys::colorsOf(kColors, kDefaultColors, kDefaultColorCount, false, defaults, held, list, count);
}
// Neither the number of rows nor their form is checked here, so the caller has to supply the
// layout of the defaults: "inactive,1,255,240,245" is a name, the background flag 1, then red 255,
// green 240 and blue 245.
void cProjSetCrColors(const char *const *list, int count) {
  qdb_pSetStringList(kColors.number, kColors.key, nullptr, list, count);
}
