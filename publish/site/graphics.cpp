// Graph images. A run reads the selection, the file type and the limits
// once. An alias view's record names the image of its target: the target
// must be a site entity, and its image is drawn now unless this run made it
// already, so no entity page lists an image that is never made.
#include "publish/site/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "project/ada_settings.h"
#include "project/c_settings.h"
#include "publish/dirs.h"
#include "publish/escape.h"
#include "publish/site/site_entities.h"
#include "publish/site/site_layout.h"
#include "publish/site/site_messages.h"
#include "publish/text_format.h"
#include "qdb/entity.h"
#include "qgraph/image_export.h"
#include "qgraph/view_option_settings.h"
#include "qgraph/view_options.h"
#include "qgraph/view_registry.h"

namespace {

std::vector<Viewlog *> realViews() {
  std::vector<Viewlog *> views;
  LsList *list = viewlogList();
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) views.push_back(static_cast<Viewlog *>(e->datum));
  lsDestroy(list);
  return views;
}

const char *realLevelValue(ViewConfig *config) {
  return optionCurrent(optionListFind(viewConfigOptions(config), "Level"));
}

ViewConfig *realAliasResolve(ViewConfig *alias, QdbEntity *entity, QdbEntity **target) {
  return viewConfigAliasResolve(alias, entity, viewConfigOptions(alias), target);
}

const SiteGraphServices realServices = {
    configFileOptionSetAll, configOverRideFileDefaultsByPreferenceString,
    realViews,              viewlogConfigForEntity,
    viewConfigTestEntity,   viewConfigKind,
    viewConfigName,         realLevelValue,
    realAliasResolve,       qgr_FileDraw,
    cProjGetFvGraphicsChoices};

struct GraphicsState {
  SiteGraphServices services = realServices;
  std::string fileType = "png";
  std::string folder;  // nav/graphics
  std::vector<std::pair<std::string, int>> selection;
  std::unordered_set<std::string> drawn;  // the images made in this run (older files are purged at its end)
  int widthLimit = 8000, heightLimit = 6000, areaLimit = 0;
};

GraphicsState state;

const int kAllLevels = 6;

bool selected(const char *view) {
  for (const auto &[name, flag] : state.selection)
    if (view && name == view) return flag != 0;
  return false;
}

std::string imageName(QdbEntity *entity, const char *view) {
  std::string name = fmt("e%d.%s.%s", qdbEntityId(entity), view ? view : "", state.fileType.c_str());
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return escPathComponent(name);
}

std::string groupFolder(QdbEntity *entity) {
  return fmt("g%d", qdbEntityId(entity) / SITE_IDS_PER_FOLDER);
}

GraphRecord recordOf(QdbEntity *entity, const char *imageView, const char *view) {
  std::string image = imageName(entity, imageView);
  return {entity, image, "../graphics/" + groupFolder(entity) + "/" + image, view ? view : "", "ok", 0};
}

int startLevel(ViewConfig *config) {
  const char *value = state.services.levelValue(config);
  if (!value) return 0;
  if (strICmp(value, "All Levels") == 0) return kAllLevels;
  return atoi(value);
}

// Draws the view of the entity into its image, lowering the level while too big. 1 when the
// image was made; *stop gets the answer of a warning.
bool drawImage(ViewConfig *config, const char *view, QdbEntity *entity, int *stop) {
  std::string folder = state.folder + "/" + groupFolder(entity);
  if (!siteMakeFolder(folder)) {
    siteError("Unable to create directory: %s", folder.c_str());
    return false;
  }
  std::string path = folder + "/" + imageName(entity, view);
  for (int level = startLevel(config); level > 0; level--) {
    std::string option = level >= kAllLevels ? "Level=all" : fmt("Level=%d", level);
    int code = state.services.fileDraw(view, entity, option.c_str(), path.c_str(), state.widthLimit,
                                       state.heightLimit, state.areaLimit, 1);
    if (code == 0) {
      state.drawn.insert(path);
      return true;
    }
    if (code == 5 && level >= 2) continue;
    if (code != 5) *stop = fvInfoMsg("warning: image creation failed for view: %s, %s", view, graphicsCodeText(code));
    if (code == QGR_UNABLE_CREATE) dirsNoteFailed(path);  // the page links an image that is not there
    return false;
  }
  return false;
}

}  // namespace

void siteGraphServicesSet(const SiteGraphServices *services) { state.services = services ? *services : realServices; }

const char *graphicsCodeText(int code) {
  switch (code) {
    case 0: return "ok";
    case 3: return "no font available";
    case 4: return "no image specified";
    case 5: return "image too big";
    case 6: return "unable to create file";
    case 7: return "unsupported file type";
    default: return "unknown problem";
  }
}

int genGraphicsInit() {
  state.services.optionSetAll("Level", "1 Level");
  const char *preferences = nullptr;
  if (isDuvAz()) adaProjGetGraphicsPreferenceString(&preferences);
  else cProjGetGraphicsPreferenceString(&preferences);
  state.services.preferences(preferences);
  const char *type = nullptr;
  cProjGetFvGraphicsFileType(&type);
  if (type && strICmp(type, "jpg") == 0) {
    state.fileType = "jpg";
  } else {
    state.fileType = "png";
    if (type && strICmp(type, "png") != 0) fvInfoMsg("unknown type \"%s\", using \".png\"", type);
  }
  state.widthLimit = 8000, state.heightLimit = 6000, state.areaLimit = 0;
  cProjGetFvGraphicsLimitX(&state.widthLimit);
  cProjGetFvGraphicsLimitY(&state.heightLimit);
  cProjGetFvGraphicsLimitArea(&state.areaLimit);
  state.folder = dirsGetGraphics();
  state.selection.clear();
  state.drawn.clear();
  cProjGraphicsChoice *pairs = nullptr;
  int count = 0;
  state.services.choices(&pairs, &count);
  for (int i = 0; pairs && i < count; i++)
    if (pairs[i].name) state.selection.emplace_back(pairs[i].name, pairs[i].selected);
  memFree(pairs, "cProjGetFvGraphicsChoices");
  return 0;
}

void genGraphicsEnd() {
  state.selection.clear();
  state.drawn.clear();
}

int createGraphicsCB(Viewlog *view, QdbEntity *entity, GraphList &list) {
  ViewConfig *config = state.services.configForEntity(view, entity);
  if (!config) return 0;
  int starts = 0, applies = 0;
  state.services.testEntity(config, entity, &starts, &applies);
  const char *name = state.services.configName(config);
  if (!starts || !applies || !selected(name)) return 0;
  int stop = 0;
  if (state.services.configKind(config) == 1) {
    QdbEntity *target = nullptr;
    ViewConfig *targetConfig = state.services.aliasResolve(config, entity, &target);
    const char *targetName = state.services.configName(targetConfig);
    if (!targetConfig || !target || !targetName || !siteEntityHasPage(target)) return 0;
    std::string image = state.folder + "/" + groupFolder(target) + "/" + imageName(target, targetName);
    if (state.drawn.count(image) || drawImage(targetConfig, targetName, target, &stop))
      list.push_back(recordOf(target, targetName, name));
    return stop;
  }
  if (drawImage(config, name, entity, &stop)) list.push_back(recordOf(entity, name, name));
  return stop;
}

int putEntityGraphics(QdbEntity *entity, GraphList &list) {
  int graphics = 1;
  cProjGetFvGraphics(&graphics);
  if (!graphics) return 0;
  for (Viewlog *view : state.services.views())
    if (createGraphicsCB(view, entity, list) || siteStatusGet() == SITE_STATUS_STOP) break;
  return 0;
}
