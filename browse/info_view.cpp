// Views: the tree of one entity, built by the tree builder registered for the
// entity's kind, and the view's two reference caches. Every heading and row
// of a view that asks for the references of one entity gets the same array,
// read from the database once; the arrays live until the view is destroyed.
#include "browse/info.h"
#include "browse/info_internal.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"

namespace {

InfoField *nearestWithEntity(InfoField *field) {
  while (field && !field->entity) field = field->parent;
  return field;
}

QdbReference **cached(InfoView *view, QdbEntity *entity, bool locatedInFile) {
  auto &cache = locatedInFile ? view->fileRefs : view->entityRefs;
  auto slot = cache.emplace(entity, nullptr);
  if (slot.second) {
    QdbReference **array = nullptr;
    if (locatedInFile)
      qdbEntityFileRefs(entity, &array, nullptr);
    else
      qdbEntityRefs(entity, &array, nullptr);
    slot.first->second = array;
  }
  return slot.first->second;
}

}  // namespace

InfoView *infoView(QdbEntity *entity) {
  infoInit();
  InfoFieldBuilder builder = entity ? info_ViewBuilder(qdbEntityKind(entity)) : nullptr;
  if (!builder) return nullptr;
  auto *view = new InfoView;
  view->root = infoField(nullptr, builder, nullptr);
  view->root->view = view;
  view->root->entity = entity;
  return view;
}

void infoViewFields(InfoView *view, InfoField ***fields) {
  if (!view) {
    if (fields) *fields = nullptr;
    return;
  }
  infoFieldChildren(view->root, fields);
}

void infoViewDestroy(InfoView *view) {
  if (!view) return;
  infoFieldFree(view->root);
  for (auto &entry : view->entityRefs) qdbListReferenceFree(entry.second);
  for (auto &entry : view->fileRefs) qdbListReferenceFree(entry.second);
  delete view;
}

int infoViewNone(QdbEntity *entity) {
  infoInit();
  return entity && info_ViewBuilder(qdbEntityKind(entity)) ? 0 : 1;
}

QdbReference **infoFieldRefs(InfoField *field) {
  InfoField *owner = nearestWithEntity(field);
  if (!owner || !owner->view) return nullptr;
  if (!owner->entityRefs) owner->entityRefs = cached(owner->view, owner->entity, false);
  return owner->entityRefs;
}

QdbReference **infoFieldFileRefs(InfoField *field) {
  InfoField *owner = nearestWithEntity(field);
  if (!owner || !owner->view || !qdbKindIsFile(qdbEntityKind(owner->entity))) return nullptr;
  if (!owner->fileRefs) owner->fileRefs = cached(owner->view, owner->entity, true);
  return owner->fileRefs;
}

void infoViewEntityRefs(InfoField *field, QdbEntity *entity, QdbReference ***refs) {
  QdbReference **array = field && field->view && entity ? cached(field->view, entity, false) : nullptr;
  if (refs) *refs = array;
}

int32_t infoFieldRefsFilter(InfoField *field, const char *referenceKinds, const char *entityKinds, int unique,
                            QdbReference ***array) {
  return qdbListReferenceFilterText(infoFieldRefs(field), referenceKinds, entityKinds, unique, array);
}
