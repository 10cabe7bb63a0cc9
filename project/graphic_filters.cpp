// Graphic filters. The diagram engines ask `actionFor` for every entity they
// place, so the patterns are compiled once, when a filter is made, and a call
// reads no setting and allocates nothing of its own: it fetches each text a
// criterion needs at most once and runs the compiled patterns over it.
//
// The list lives from the first use to the close of the database; a close
// listener drops it so that the next use loads the next database's filters.
// The listener is registered at the first load: a static initialiser of a
// static library runs only when its object file is linked in, and in no fixed
// order with the database layer's own statics.
#include "project/graphic_filters.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/file.h"
#include "base/mem.h"
#include "base/wildcard.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/entity_attributes.h"

namespace {

// Stored words: index 0 is also written for a number outside the table.
const char *const kCriterionWords[] = {"LongName#", "DefinitionFile#", "Typetext#"};
const char *const kActionWords[] = {"HideNode#", "HideSubNodes#", "CollapseSubNodes#"};
const char *const kCriterionLabels[] = {"Long Name", "Definition File", "Type Text"};
const char *const kActionLabels[] = {"Hide Node", "Hide Sub Nodes", "Collapse Sub Nodes"};

const char *wordOf(const char *const (&words)[3], int number) {
  return number >= 1 && number <= 3 ? words[number - 1] : words[0];
}
const char *labelOf(const char *const (&labels)[3], int number) {
  return number >= 1 && number <= 3 ? labels[number - 1] : nullptr;
}

bool endsWith(const std::string &text, const char *tail) {
  const size_t n = strlen(tail);
  return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// The process-wide set.
struct SharedSet {
  std::vector<std::unique_ptr<Filter>> filters;
  int enabled = 0;
  bool loaded = false;
  bool listening = false;
  // List's reused arrays.
  std::vector<int> criteria, actions;
  std::vector<const char *> texts;
};

// Never destroyed: a filter frees its pattern through the memory module, whose
// own state may be gone at exit.
SharedSet &shared() {
  static SharedSet &set = *new SharedSet;
  return set;
}

void dropOnClose(int event) {
  if (event != QDB_EVENT_CLOSE) return;
  shared().filters.clear();
  shared().loaded = false;
}

// The text a filter looks at.
const char *lookedAt(QdbEntity *entity, const Filter &filter) {
  if (filter.wholePath) return entity ? qdbEntityNameLong(qdbEntityContainer(entity)) : nullptr;
  return GraphicFilterSet::entityText(entity, filter.criterion);
}

Filter *findEqual(int criterion, const char *text, int action) {
  for (const auto &f : shared().filters)
    if (f->criterion == criterion && f->action == action && f->text == (text ? text : "")) return f.get();
  return nullptr;
}

}  // namespace

// --- Filter ---

Filter::Filter(int criterionNumber, const char *filterText, int actionNumber)
    : criterion(criterionNumber), text(filterText ? filterText : ""), action(actionNumber) {
  // A file name is a display pattern here, not a file's identity: it never minds the case.
  const int caseSensitive = criterion == FILTER_DEFINITION_FILE ? 0 : qdbDbCaseSensitive();
  pattern = simple_regex_compile(text.c_str(), caseSensitive);
  wholePath = criterion == FILTER_DEFINITION_FILE && text.find(filSeparator()) != std::string::npos;
}

Filter::~Filter() { simple_regex_free(pattern); }

Filter *Filter::Decode(const char *stored) {
  if (!stored) return nullptr;
  const char *hash = strchr(stored, '#');
  if (!hash) {
    // The older plain form: a long name, "..." at the end hiding what hangs below it.
    std::string plain = stored;
    int plainAction = FILTER_HIDE_NODE;
    if (plain.size() > 3 && endsWith(plain, "...")) {
      plain.resize(plain.size() - 3);
      plainAction = FILTER_HIDE_SUB_NODES;
    }
    return new Filter(FILTER_LONG_NAME, plain.c_str(), plainAction);
  }
  int criterionNumber = FILTER_LONG_NAME;
  for (int i = 0; i < 3; i++)
    if (strncmp(stored, kCriterionWords[i], strlen(kCriterionWords[i])) == 0) criterionNumber = i + 1;
  // The text runs to the first '#' that is not half of a doubled one.
  std::string filterText;
  const char *p = hash + 1;
  for (; *p; p++) {
    if (*p != '#') {
      filterText += *p;
    } else if (p[1] == '#') {
      filterText += '#';
      p++;
    } else {
      break;
    }
  }
  if (*p != '#') return nullptr;
  const char *rest = p + 1;
  int actionNumber = FILTER_HIDE_NODE;
  if (strcmp(rest, kActionWords[1]) == 0) actionNumber = FILTER_HIDE_SUB_NODES;
  if (strcmp(rest, kActionWords[2]) == 0) actionNumber = FILTER_COLLAPSE_SUB_NODES;
  return new Filter(criterionNumber, filterText.c_str(), actionNumber);
}

char *Filter::Encode() const {
  std::string stored = wordOf(kCriterionWords, criterion);
  for (char c : text) stored.append(c == '#' ? "##" : std::string(1, c));
  stored += '#';
  stored += wordOf(kActionWords, action);
  return memString(stored.c_str(), "Filter::Encode");
}

int Filter::matchesText(const char *entityText) const { return simple_regex_match(pattern, entityText); }

int Filter::matches(QdbEntity *entity) const { return matchesText(lookedAt(entity, *this)); }

const char *Filter::criterionLabel(int number) { return labelOf(kCriterionLabels, number); }
const char *Filter::actionLabel(int number) { return labelOf(kActionLabels, number); }

// --- GraphicFilterSet ---

void GraphicFilterSet::load() {
  SharedSet &set = shared();
  if (!set.listening) {
    qdbListenerAdd(dropOnClose);
    set.listening = true;
  }
  set.filters.clear();
  const char **stored = nullptr;
  const int count = qdb_pGetGraphicFilters(&stored);
  // Copied first: making a filter asks the database, and the list is the settings' buffer.
  std::vector<std::string> texts;
  for (int i = 0; stored && i < count; i++)
    if (stored[i]) texts.emplace_back(stored[i]);
  for (const std::string &t : texts)
    if (Filter *f = Filter::Decode(t.c_str())) set.filters.emplace_back(f);
  set.enabled = qdb_pGetGraphicFiltersEnable();
  set.loaded = true;
}

void GraphicFilterSet::WriteFilters() {
  std::vector<char *> encoded;
  for (const auto &f : shared().filters) encoded.push_back(f->Encode());
  encoded.push_back(nullptr);
  qdb_pSetGraphicFilters(encoded.data(), int(encoded.size()) - 1);
  qdb_pSetGraphicFiltersEnable(shared().enabled);
  for (char *e : encoded) memFree(e, "GraphicFilterSet::WriteFilters");
}

void GraphicFilterSet::add(int criterion, const char *text, int action) {
  if (!shared().loaded) load();
  if (findEqual(criterion, text, action)) return;
  shared().filters.emplace_back(new Filter(criterion, text, action));
  WriteFilters();
}

void GraphicFilterSet::remove(int criterion, const char *text, int action) {
  if (!shared().loaded) load();
  Filter *equal = findEqual(criterion, text, action);
  if (!equal) return;
  auto &filters = shared().filters;
  for (auto it = filters.begin(); it != filters.end(); ++it)
    if (it->get() == equal) {
      filters.erase(it);
      break;
    }
  WriteFilters();
}

void GraphicFilterSet::setEnabled(int flag) {
  if (!shared().loaded) load();
  if (shared().enabled == flag) return;
  shared().enabled = flag;
  WriteFilters();
}

int GraphicFilterSet::isEnabled() {
  if (!shared().loaded) load();
  return shared().enabled;
}

int GraphicFilterSet::List(int **criteria, const char ***texts, int **actions) {
  if (!shared().loaded) load();
  SharedSet &set = shared();
  set.criteria.clear();
  set.texts.clear();
  set.actions.clear();
  for (const auto &f : set.filters) {
    set.criteria.push_back(f->criterion);
    set.texts.push_back(f->text.c_str());
    set.actions.push_back(f->action);
  }
  set.texts.push_back(nullptr);
  if (criteria) *criteria = set.criteria.data();
  if (texts) *texts = set.texts.data();
  if (actions) *actions = set.actions.data();
  return int(set.filters.size());
}

const char *GraphicFilterSet::entityText(QdbEntity *entity, int criterion) {
  if (!entity) return nullptr;
  switch (criterion) {
    case FILTER_LONG_NAME: return qdbEntityNameLong(entity);
    case FILTER_DEFINITION_FILE: return qdbEntityName(qdbEntityContainer(entity));
    case FILTER_TYPE_TEXT: return qdbEntityType(entity);
    default: return nullptr;
  }
}

int GraphicFilterSet::actionFor(QdbEntity *entity) {
  if (!shared().loaded) load();
  SharedSet &set = shared();
  if (!set.enabled || !entity) return 0;
  // Each text is fetched once however many filters look at it: the three
  // criteria's texts, then the container's full path.
  const char *texts[4] = {};
  bool fetched[4] = {};
  for (const auto &f : set.filters) {
    if (f->criterion < FILTER_LONG_NAME || f->criterion > FILTER_TYPE_TEXT) continue;
    const int slot = f->wholePath ? 3 : f->criterion - 1;
    if (!fetched[slot]) {
      texts[slot] = lookedAt(entity, *f);
      fetched[slot] = true;
    }
    if (f->matchesText(texts[slot])) return f->action;
  }
  return 0;
}
