// The entity browser's views: the menu of views that start at an entry,
// the diagram of a chosen view made current in its engine, and the saving of
// the current Tree or Decl diagram as an image or into Visio.
#include <string>
#include <vector>

#include "base/list.h"
#include "qgraph/decl_diagram.h"
#include "qgraph/image_export.h"
#include "qgraph/qgv_writer.h"
#include "qgraph/text_fit.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/view_registry.h"
#include "qgraph/view_services.h"

namespace {

struct Popup {
  // texts owns the strings and pointers refers into them, with a null at the end. views and
  // hasContent run parallel to texts.
  std::vector<std::string> texts;
  std::vector<const char *> pointers;
  std::vector<int> views, hasContent;
};

// Callers get pointers into this one menu, so they hold only until the next menu is built.
Popup popup;
std::string visioText;

// The registry's views in order, numbered from 1.
std::vector<Viewlog *> views() {
  std::vector<Viewlog *> all;
  LsList *list = viewlogList();
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) all.push_back(static_cast<Viewlog *>(e->datum));
  // Only the list is given up here; callers go on using the Viewlog pointers taken from it.
  lsDestroy(list);
  return all;
}

// Whether the view starts at the entity, and with content.
bool startsAt(Viewlog *viewlog, QdbEntity *entity, int *hasContent) {
  // A view without a definition for this entity counts as not starting there, and its content flag
  // is 0.
  ViewConfig *config = viewlogConfigForEntity(viewlog, entity);
  int starts = 0, content = 0;
  if (config) viewConfigTestEntity(config, entity, &starts, &content);
  if (hasContent) *hasContent = content;
  return starts != 0;
}

// Any type other than VIEW_TREE is taken as the declaration diagram, so callers check the type
// first.
Diagram *current(int type) {
  if (type == VIEW_TREE) {
    TreeDiagram *tree = tree_registryCurrent();
    return tree ? tree->diagram : nullptr;
  }
  DeclDiagram *decl = decl_registryCurrent();
  return decl ? decl->diagram : nullptr;
}

}  // namespace

void MainiDiagHost::TextSize(const char *text, int *width, int *height, int, int) {
  fmt_linesSize(text, width, height);
}

int mainiViewPopupBare(int entry, int bare, const char *const **texts, const int **viewNumbers,
                       const int **hasContent) {
  return mainiEntityViews(mainiHistoryEntity(entry), bare, texts, viewNumbers, hasContent);
}

int mainiEntityViews(QdbEntity *entity, int bare, const char *const **texts, const int **viewNumbers,
                     const int **hasContent) {
  // This drops the previous menu even when the entity is null, which gives an empty menu and a
  // result of 0.
  popup = Popup();
  if (entity) {
    std::vector<Viewlog *> all = views();
    for (size_t n = 0; n < all.size(); n++) {
      int content = 0;
      if (!startsAt(all[n], entity, &content)) continue;
      const char *name = viewlogName(all[n]);
      popup.texts.push_back(bare ? std::string(name) : "View " + std::string(name));
      // The number is the view's place in the whole registry, not in the menu: if only the third
      // and fifth views start here, views holds 3 and 5. mainiMakeDiagram expects these numbers.
      popup.views.push_back(static_cast<int>(n) + 1);
      popup.hasContent.push_back(content);
    }
  }
  // Pointers are taken only once texts is complete, since a growing vector moves its strings and
  // would leave earlier pointers dangling.
  for (const std::string &text : popup.texts) popup.pointers.push_back(text.c_str());
  popup.pointers.push_back(nullptr);
  if (texts) *texts = popup.pointers.data();
  if (viewNumbers) *viewNumbers = popup.views.data();
  if (hasContent) *hasContent = popup.hasContent.data();
  return static_cast<int>(popup.texts.size());
}

int mainiViewPopup(int entry, const char *const **texts, const int **viewNumbers, const int **hasContent) {
  return mainiViewPopupBare(entry, 0, texts, viewNumbers, hasContent);
}

int mainiLocatorViewPopup(int item, const char *const **texts, const int **viewNumbers, const int **hasContent) {
  // The locator item is turned into a history entry first, because the menu is built from an entry
  // number.
  return mainiViewPopup(mainiLocatorAddToHistory(item), texts, viewNumbers, hasContent);
}

int mainiViewStarting(int entry, const char *name) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  const int number = mainiViewNumber(name);
  if (!entity || number == 0) return -1;
  // The number indexes a second list from views(), so the registry must keep its order between the
  // two calls. The failure result is -1 here, while mainiViewNumber gives 0.
  return startsAt(views()[static_cast<size_t>(number) - 1], entity, nullptr) ? number : -1;
}

int mainiViewNumber(const char *name) {
  Viewlog *wanted = name ? viewlogLookup(name) : nullptr;
  std::vector<Viewlog *> all = views();
  // Views are matched by pointer after the lookup. A null or unknown name leaves wanted null, the
  // loop does not run and the result is 0.
  for (size_t n = 0; wanted && n < all.size(); n++)
    if (all[n] == wanted) return static_cast<int>(n) + 1;
  return 0;
}

Diagram *mainiMakeDiagram(int view, int entry) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  std::vector<Viewlog *> all = views();
  // View numbers start at 1, so 0, the result of mainiViewNumber for an unknown name, is refused
  // here before it is used as an index.
  if (!entity || view < 1 || view > static_cast<int>(all.size())) return nullptr;
  ViewConfig *config = viewlogConfigForEntity(all[static_cast<size_t>(view) - 1], entity);
  if (!config) return nullptr;
  Diagram *diagram = diagNew(config, entity, nullptr, new MainiDiagHost, 1);
  // The hidden settings go into the diagram's own options, so this has to wait until diagNew has
  // made them.
  if (diagram) viewConfigCopyHidden(config, diagram->options, entity);
  return diagram;
}

int mainiSaveGraphic(int type, const char *fileName, const char **message) {
  // Without this check, current() would take an unknown type for a declaration diagram and save
  // that one.
  if (type != VIEW_TREE && type != VIEW_DECL) {
    if (message) *message = qgr_ErrorText(QGR_NO_IMAGE);
    return QGR_NO_IMAGE;
  }
  Diagram *diagram = current(type);
  if (!diagram) {
    if (message) *message = "Error, no diagram selected";
    return -1;
  }
  const int status = qgr_FileSaveDiagram(diagram, fileName);
  // qgr_ErrorText has no text for QGR_OK, so the message is null after a successful save.
  if (message) *message = qgr_ErrorText(status);
  return status;
}

const char *maini_SaveGraphicVisio(int type, const char *fileName, const Qgv_FontSpec *font) {
  // The result points into visioText, so a text returned by an earlier call is lost here; callers
  // must copy what they want to keep.
  visioText.clear();
  if (type != VIEW_TREE && type != VIEW_DECL) return visioText.assign("Unknown diagram type").c_str();
  Diagram *diagram = current(type);
  if (!diagram) return visioText.assign("Error, no diagram selected").c_str();
  // The writer lays out a copy of its own, so the current diagram stays as it is.
  const std::string file = fileName ? fileName : "";
  // The writer gets visioText to put its text in, and that is what the caller receives; it stays
  // empty if the writer adds nothing.
  qgvWrite(diagram, diagram->view, diagram->entity, diagram->options, font, 1, file.c_str(), &visioText, nullptr);
  return visioText.c_str();
}
