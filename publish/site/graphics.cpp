// Graph images. A run reads the selection, the file type and the limits
// once. An alias view's record names the image of its target: the target
// must be a site entity, and its image is drawn now unless this run made it
// already, so no entity page lists an image that is never made.
//
// Each image is one job, drawn once per run whatever names it. With several
// workers the whole loop is planned first (which views, which files; the
// folders are made then) and the workers draw ahead of the pages; each page
// takes its images' codes in its own order, so the records, the warnings and
// the files are those of one worker, which plans and draws entity by entity.
#include "publish/site/graphics.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "project/ada_settings.h"
#include "project/c_settings.h"
#include "publish/dirs.h"
#include "publish/escape.h"
#include "publish/messages.h"
#include "publish/site/draw_workers.h"
#include "publish/site/image_index.h"
#include "publish/site/image_stamp.h"
#include "publish/site/site_entities.h"
#include "publish/site/site_layout.h"
#include "publish/site/site_messages.h"
#include "publish/text_format.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qgraph/image_digest.h"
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
    cProjGetFvGraphicsChoices, qgr_FileDrawKept};

// One image of the run, drawn once however many records name it.
struct ImageJob {
  ViewConfig *config;
  std::string view;
  QdbEntity *entity;
  std::string path;    // nav/graphics/g<N>/<image>
  std::string folder;  // its folder, made when the job was planned
  bool folderMade;
  int result;          // the drawing code once known, else kUnknown
  std::string kept;    // the digest of the image the file holds, as the index knows it
  std::string digest;  // of the image drawn
  bool painted = false, counted = false;
};

// One record an entity's page may list, in view order.
struct PlannedImage {
  int job;
  QdbEntity *shown;       // the entity the image shows
  std::string imageView;  // the view drawn (an alias view's target)
  std::string view;       // the view named on the page
};
typedef std::vector<PlannedImage> EntityPlan;

constexpr int kUnknown = -1;

struct GraphicsState {
  SiteGraphServices services = realServices;
  std::string fileType = "png";
  std::string folder;  // nav/graphics
  std::vector<std::pair<std::string, int>> selection;
  std::vector<ImageJob> jobs;
  std::unordered_map<std::string, int> jobByPath;
  std::vector<EntityPlan> plans;  // of a loop planned ahead, by entity position
  std::unordered_map<QdbEntity *, size_t> planOf;
  std::map<std::pair<Viewlog *, int>, ViewConfig *> configs;  // by view and entity kind
  std::unordered_map<std::string, bool> foldersMade;          // image folders this plan made or found
  DrawPool pool;
  ImageIndex index;
  long painted = 0, keptImages = 0;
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

// The job of the view's image of the entity; its folder is made now.
int jobFor(ViewConfig *config, const char *view, QdbEntity *entity) {
  std::string folder = state.folder + "/" + groupFolder(entity);
  std::string path = folder + "/" + imageName(entity, view);
  auto [at, made] = state.jobByPath.try_emplace(path, int(state.jobs.size()));
  if (made) {
    // A folder made once stays made for the plan; one that failed is tried (and counted) again.
    bool &known = state.foldersMade[folder];
    if (!known) known = siteMakeFolder(folder);
    bool folderMade = known;
    state.jobs.push_back({config, view ? view : "", entity, path, folder, folderMade, kUnknown, "", "", false, false});
    if (folderMade) state.jobs.back().kept = state.index.kept(path);
  }
  return at->second;
}

// A view's definition for an entity is chosen by the entity's kind alone; a run asks it once per kind
// (the choice evaluates the kind filters of the view's definitions).
ViewConfig *configFor(Viewlog *view, QdbEntity *entity) {
  auto key = std::make_pair(view, qdbEntityKind(entity));
  auto found = state.configs.find(key);
  if (found != state.configs.end()) return found->second;
  return state.configs[key] = state.services.configForEntity(view, entity);
}

// Appends the view's image of the entity to the plan when the view applies, is selected and (an
// alias view) names a site entity's image; nothing is drawn.
void planView(Viewlog *view, QdbEntity *entity, EntityPlan &plan) {
  ViewConfig *config = configFor(view, entity);
  if (!config) return;
  int starts = 0, applies = 0;
  state.services.testEntity(config, entity, &starts, &applies);
  const char *name = state.services.configName(config);
  if (!starts || !applies || !selected(name)) return;
  if (state.services.configKind(config) == 1) {
    QdbEntity *target = nullptr;
    ViewConfig *targetConfig = state.services.aliasResolve(config, entity, &target);
    const char *targetName = state.services.configName(targetConfig);
    if (!targetConfig || !target || !targetName || !siteEntityHasPage(target)) return;
    plan.push_back({jobFor(targetConfig, targetName, target), target, targetName, name});
    return;
  }
  plan.push_back({jobFor(config, name, entity), entity, name, name});
}

// The entity's images in view order.
EntityPlan planEntity(QdbEntity *entity) {
  EntityPlan plan;
  for (Viewlog *view : state.services.views()) planView(view, entity, plan);
  return plan;
}

// Draws a job's image, lowering the level while it is too big: the code of the last drawing
// (5, silently left out, when no level is left to try), with the digest and whether it was painted.
int drawJob(const ImageJob &job, std::string *digest, int *painted) {
  if (state.index.trusted() && !job.kept.empty()) {  // drawn from all the same as the file it names
    *digest = job.kept;
    *painted = 0;
    return 0;
  }
  digest->clear();
  *painted = 1;
  for (int level = startLevel(job.config); level > 0; level--) {
    std::string option = level >= kAllLevels ? "Level=all" : fmt("Level=%d", level);
    int code = state.services.fileDrawKept
                   ? state.services.fileDrawKept(job.view.c_str(), job.entity, option.c_str(), job.path.c_str(),
                                                 state.widthLimit, state.heightLimit, state.areaLimit, 1,
                                                 job.kept.empty() ? nullptr : job.kept.c_str(), digest, painted)
                   : state.services.fileDraw(job.view.c_str(), job.entity, option.c_str(), job.path.c_str(),
                                             state.widthLimit, state.heightLimit, state.areaLimit, 1);
    if (code == 0 || code != 5 || level < 2) return code;
  }
  return 5;
}

// A worker's payload: the digest (32 digits), the painted flag, whether the file's size and time
// follow, and at kFileAt its size, seconds and nanoseconds, read by the worker that drew it (the
// run would read the same, one file at a time).
constexpr size_t kPaintedAt = 32, kFileKnownAt = 33, kFileAt = 40;
static_assert(kFileAt + 3 * sizeof(long long) <= DrawPool::kPayload, "the payload holds the file's state");

int drawJobAt(int index, void *, char *payload) {
  const ImageJob &job = state.jobs[size_t(index)];
  std::string digest;
  int painted = 0;
  int code = drawJob(job, &digest, &painted);
  if (digest.size() == 32) memcpy(payload, digest.data(), 32);
  payload[kPaintedAt] = painted ? 1 : 0;
  struct stat st;
  if (code == 0 && digest.size() == 32 && stat(job.path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    const long long file[3] = {st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    memcpy(payload + kFileAt, file, sizeof file);
    payload[kFileKnownAt] = 1;
  }
  return code;
}

int waitTick() { return fvInfoMsg(nullptr); }

// A job's code: drawn now by the run itself, or taken from the worker that drew it.
// DrawPool::kStopped when the run was stopped meanwhile, kFailed when a worker failed.
int jobResult(int index) {
  ImageJob &job = state.jobs[size_t(index)];
  if (job.result != kUnknown) return job.result;
  if (state.pool.running()) {
    int result = state.pool.wait(index, waitTick);
    if (result < 0) return result;
    const char *payload = state.pool.payload(index);
    job.digest = payload && payload[0] ? std::string(payload, 32) : std::string();
    job.painted = payload && payload[kPaintedAt];
    job.result = result;
    if (job.result == 0 && payload && payload[kFileKnownAt]) {
      long long file[3];
      memcpy(file, payload + kFileAt, sizeof file);
      state.index.note(job.path, job.digest, file[0], file[1], file[2]);
    } else if (job.result == 0) {
      state.index.note(job.path, job.digest);
    }
  } else {
    int painted = 0;
    job.result = drawJob(job, &job.digest, &painted);
    job.painted = painted != 0;
    if (job.result == 0) state.index.note(job.path, job.digest);
  }
  if (job.result == 0) (job.painted ? state.painted : state.keptImages)++;
  return job.result;
}

// Lists the entity's planned images that were made, with the messages of those that were not;
// the stop answer of a message, else 0.
int listPlanned(const EntityPlan &plan, GraphList &list) {
  for (const PlannedImage &planned : plan) {
    const ImageJob &job = state.jobs[size_t(planned.job)];
    int stop = 0;
    if (!job.folderMade) {
      siteError("Unable to create directory: %s", job.folder.c_str());
    } else {
      int code = jobResult(planned.job);
      if (code == DrawPool::kStopped) return 1;
      if (code == DrawPool::kFailed) {
        fvError(1, "Error: %s", state.pool.failure().c_str());
        siteStatusSet(SITE_STATUS_STOP);
        return 1;
      }
      if (code == 0) {
        dirsNoteWritten(job.path);  // made by this run, rewritten or not
        list.push_back(recordOf(planned.shown, planned.imageView.c_str(), planned.view.c_str()));
      } else {
        if (code != 5) stop = fvInfoMsg("warning: image creation failed for view: %s, %s", job.view.c_str(),
                                        graphicsCodeText(code));
        if (code == QGR_UNABLE_CREATE) dirsNoteFailed(job.path);  // the page links an image that is not there
      }
    }
    if (stop || siteStatusGet() == SITE_STATUS_STOP) return stop;
  }
  return 0;
}

bool graphicsOn() {
  int graphics = 1;
  cProjGetFvGraphics(&graphics);
  return graphics != 0;
}

void forgetJobs() {
  state.pool.stop();
  state.jobs.clear();
  state.jobByPath.clear();
  state.plans.clear();
  state.planOf.clear();
  state.configs.clear();
  state.foldersMade.clear();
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
  state.painted = state.keptImages = 0;
  state.selection.clear();
  forgetJobs();
  std::string version = state.services.fileDrawKept ? qgr_DigestVersion() : std::string();
  state.index.load(state.folder, version);
  if (state.services.fileDrawKept) state.index.stamp(siteImageStamp(version));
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
  forgetJobs();
}

int genGraphicsPlan(QdbEntity **entities, int count) {
  forgetJobs();
  int workers = siteDrawWorkers();
  if (workers < 2 || !graphicsOn() || count < 1) return 0;
  state.plans.reserve(size_t(count));
  for (int i = 0; i < count; i++) {
    state.planOf.emplace(entities[i], state.plans.size());
    state.plans.push_back(planEntity(entities[i]));
  }
  // Images the index vouches for need no worker: with fewer than two to draw, none is started.
  long toDraw = 0;
  for (const ImageJob &job : state.jobs) toDraw += job.folderMade && !(state.index.trusted() && !job.kept.empty());
  if (toDraw >= 2) state.pool.start(workers, int(state.jobs.size()), drawJobAt, nullptr);
  return 0;
}

void genGraphicsStop() {
  if (!state.jobs.empty() && state.services.fileDrawKept) state.index.save();
  forgetJobs();
}

void siteGraphicsCounts(long *painted, long *kept) {
  if (painted) *painted = state.painted;
  if (kept) *kept = state.keptImages;
}

int createGraphicsCB(Viewlog *view, QdbEntity *entity, GraphList &list) {
  EntityPlan plan;
  planView(view, entity, plan);
  return listPlanned(plan, list);
}

int putEntityGraphics(QdbEntity *entity, GraphList &list) {
  if (!graphicsOn()) return 0;
  auto planned = state.planOf.find(entity);
  if (planned != state.planOf.end()) {
    listPlanned(state.plans[planned->second], list);
  } else {
    listPlanned(planEntity(entity), list);
  }
  return 0;
}
