// The digest follows the painters field by field (image_decl.cpp,
// image_tree.cpp, image_paint.cpp): a field they read and the digest leaves
// out would let a changed image pass as unchanged. Numbers go in as text
// with a separator, texts with their length, so no two field lists run into
// the same bytes.
#include "qgraph/image_digest.h"

#include <dlfcn.h>
#include <gd.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstring>

#include "base/list.h"
#include "qgraph/decl_diagram.h"
#include "qgraph/diagram.h"
#include "qgraph/diagram_colors.h"
#include "qgraph/image_host.h"
#include "qgraph/image_paint.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/tree_layout.h"
#include "qgraph/view_registry.h"

namespace {

// Reduces a diagram, or the painting code with its libraries, to one MD5 text that can be compared
// with a stored one. Both entry points feed a DigestText, whose operators all end in bytes(), and
// close it with hex(). The diagram's digest takes general settings first and then the layout,
// walked in list order. The order of the fields is part of the result, so moving one changes every
// digest, just as raising this number does.
constexpr int kDigestForm = 1;  // raised when the digest's fields change

void fileIdentity(DigestText &d, const char *path) {
  struct stat st;
  d.text(path);
  // A size is not negative, so -1 marks a null path or a file that cannot be examined. The time
  // goes in down to nanoseconds, which tells apart two files of equal size written within the same
  // second.
  if (path && stat(path, &st) == 0)
    d << (long long)st.st_size << (long long)st.st_mtim.tv_sec << (long long)st.st_mtim.tv_nsec;
  else
    d << -1LL;
}

void box(DigestText &d, int x1, int y1, int x2, int y2) { d << x1 << y1 << x2 << y2; }

void shape(DigestText &d, int shapeKind, int size, int slash, int style) { d << shapeKind << size << slash << style; }

void declNode(DigestText &d, const DeclNode &node) {
  shape(d, node.shape, node.size, node.slash, node.style);
  box(d, node.x1, node.y1, node.x2, node.y2);
  box(d, node.textLeft, node.textTop, node.textRight, node.textBottom);
  d.text(node.text);
}

void declLayout(DigestText &d, const DeclDiagram &layout) {
  d << layout.width << layout.height;
  declNode(d, *layout.central);
  for (const DeclRegion &region : layout.regions) {
    // The flag goes in for an absent region too, so the digest also tells which of the regions is
    // present.
    d << region.present;
    if (!region.present) continue;
    d << region.outer << region.baseX << region.baseY;
    d.text(region.title);
    box(d, region.titleLeft, region.titleTop, region.titleRight, region.titleBottom);
    for (LsElement *e = region.nodes ? region.nodes->first : nullptr; e; e = e->next)
      declNode(d, *static_cast<DeclNode *>(e->datum));
    // No count of the nodes goes in, so this marker separates the last node from the connector's
    // fields.
    d << -2LL;  // the end of the nodes
    for (int i = 0; i < 4; i++) d << region.connectorX[i] << region.connectorY[i];
    d << region.arrows << region.direction << region.headDirection << region.headX << region.headY;
  }
}

void treeLayout(DigestText &d, TreeDiagram *tree) {
  d << tree->width << tree->height << tree->arrowDir << tree->expandSize << (tree->subview ? 1 : 0);
  int colours = drawColorCount();
  d << colours;
  // Nodes and relations add their colours as single numbers. The table's red, green and blue
  // values go in here, so a redefined colour changes the digest even when no node does. Entries
  // count from 1.
  for (int i = 1; i <= colours; i++) {
    int red = 0, green = 0, blue = 0;
    drawColorGet(i, &red, &green, &blue);
    d << red << green << blue;
  }
  for (LsElement *e = tree->relations ? tree->relations->first : nullptr; e; e = e->next) {
    auto *relation = static_cast<TreeDiagRelation *>(e->datum);
    // A relation that is not drawn adds nothing, so changing it leaves the digest as it was. The
    // same holds for nodes below.
    if (!tree_relationIsDrawn(relation)) continue;
    int *x = nullptr, *y = nullptr;
    int n = tree_relationPoints(tree, relation, &x, &y, 1);
    // The number of points goes before them, so the list needs no end marker.
    d << n << relation->colour;
    for (int i = 0; i < n; i++) d << x[i] << y[i];
  }
  d << -2LL;  // the end of the relations
  for (LsElement *e = tree->nodes ? tree->nodes->first : nullptr; e; e = e->next) {
    auto *node = static_cast<TreeDiagNode *>(e->datum);
    if (!tree_nodeIsDrawn(node)) continue;
    shape(d, node->shape, node->size, node->slash, node->style);
    box(d, node->x1, node->y1, node->x2, node->y2);
    d << node->outlineColour << node->background << node->textColour;
    int expand = tree_nodeExpandState(node);
    d << expand;
    // The marker's fields count only in the collapsed state. The state itself went in just before,
    // so the differing number of fields stays unambiguous.
    if (expand == TREE_COLLAPSED) d << node->markerColour << node->markerX << node->markerY;
    box(d, node->textLeft, node->textTop, node->textRight, node->textBottom);
    d.text(node->label);
    for (LsElement *s = node->subs ? node->subs->first : nullptr; s; s = s->next) {
      auto *sub = static_cast<TreeDiagSub *>(s->datum);
      d.text(sub->text);
      box(d, sub->left, sub->top, sub->right, sub->bottom);
    }
    d << -3LL;  // the end of the node's lines
  }
}

}  // namespace

DigestText &DigestText::operator<<(long long number) {
  char digits[24];
  // The longest value, -9223372036854775808, takes 20 characters; with the comma and the
  // terminating null that is 22 of the 24 bytes. The terminator is not digested.
  bytes(digits, size_t(snprintf(digits, sizeof digits, "%lld,", number)));
  return *this;
}

DigestText &DigestText::text(const char *value) {
  // "ab" goes in as "2,ab", an empty text as "0," and null as "-1,".
  size_t length = value ? strlen(value) : 0;
  *this << (value ? (long long)length : -1LL);
  bytes(value, length);
  return *this;
}

void DigestText::bytes(const void *data, size_t size) {
  // A null text arrives here with size 0 and must not reach MD5Update.
  if (size) MD5Update(&context_, static_cast<const unsigned char *>(data), unsigned(size));
}

std::string DigestText::hex() {
  unsigned char digest[16];
  MD5Final(digest, &context_);
  char out[33];
  hexEncode(16, digest, out);
  return std::string(out, 32);
}

std::string qgr_DiagramDigest(Diagram *diagram, const char *path) {
  if (!diagram) return "";
  DeclDiagram *decl = diagram->kind == VIEW_DECL ? diagram->decl : nullptr;
  TreeDiagram *tree = diagram->kind == VIEW_TREE ? diagram->tree : nullptr;
  // These are the conditions under which qgr_FileDrawDecl returns no image; declLayout relies on
  // them when it dereferences central.
  if (decl && (!decl->central || decl->width < 1 || decl->height < 1)) decl = nullptr;
  if (tree && (tree->width < 1 || tree->height < 1)) tree = nullptr;
  if (!decl && !tree) return "";
  DigestText d;
  d << kDigestForm << diagram->kind;
  const char *dot = path ? strrchr(path, '.') : nullptr;
  // Only the part from the last dot goes in, so the same diagram saved under another name with the
  // same ending keeps its digest.
  d.text(dot);  // the format; its case does not matter to gd, but it is cheap to keep
  fileIdentity(d, ImageDiagHost::CurrentFontFile());
  d << ImageDiagHost::CurrentFontSize();
  for (const char *property : {"DrawHex", "DrawDouble", "DrawOct", "DrawPara", "DrawArrowLength", "DrawArrowWidth"})
    d << diagPropertyInt(diagram, property);
  if (decl) declLayout(d, *decl);
  if (tree) treeLayout(d, tree);
  return d.hex();
}

std::string qgr_DigestVersion() {
  Dl_info info{};
  // dladdr finds the loaded program or library that contains the tree painter. If it fails, the
  // null path still gives a fixed entry in the digest.
  const char *object = dladdr(reinterpret_cast<void *>(&qgr_FileDrawTree), &info) ? info.dli_fname : nullptr;
  DigestText d;
  d << kDigestForm;
  fileIdentity(d, object);
  d.text(GD_VERSION_STRING).text(zlibVersion());
  return d.hex();
}
