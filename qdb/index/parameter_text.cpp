// Parameter texts. A subprogram's parameters are the parameter entities its
// "define" (Ada: "declare") references lead to, in the order the references
// were written; the languages differ in which kinds count, the separator and
// whether the name or the type comes first. Jovial and Pascal show their in
// (value) and out (var) parameters as two lists around ":".
#include "qdb/store/language.h"
#include "qdb/index/parameter_text.h"

#include <string>

#include "base/mem.h"
#include "qdb/index/c_names.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/index/reference.h"

namespace {


char *parametersResult;  // the reused result

struct Style {
  const char *referenceKinds;
  bool once;               // each parameter entity taken once
  const char *separator;
  const char *nameAfter;   // between name and type when the name comes first, else null
};

// One list of parameters: the type text, with the display name in front or behind when names are shown.
std::string parameterList(QdbEntity *entity, const char *parameterKinds, const Style &style, bool showNames) {
  QdbReference **refs = nullptr;
  int32_t count = qdbEntityRefsFilter(entity, style.referenceKinds, parameterKinds, style.once ? 1 : 0, &refs);
  std::string text;
  for (int32_t i = 0; i < count; i++) {
    QdbEntity *parameter = qdbReferenceEntity(refs[i]);
    const char *name = qdbEntityName(parameter);
    const char *type = qdbEntityType(parameter);
    if (i) text += style.separator;
    if (showNames && style.nameAfter) text.append(name ? name : "").append(style.nameAfter);
    if (type) text += type;
    if (showNames && !style.nameAfter) text.append(" ").append(name ? name : "");
  }
  qdbListReferenceFree(refs);
  return text;
}

// The in list, ":", and a blank and the out list when there is one.
std::string twoLists(QdbEntity *entity, const char *in, const char *out, const Style &style, bool showNames) {
  std::string text = parameterList(entity, in, style, showNames) + ":";
  std::string second = parameterList(entity, out, style, showNames);
  if (!second.empty()) text.append(" ").append(second);
  return text;
}

}  // namespace

int qdb_eParameters(QdbEntity *entity, char **text, int showNames) {
  int32_t kind = qdbEntityKind(entity);
  if (!entity || !qdb_kHasParameters(kind)) {
    if (text) *text = nullptr;
    return 0;
  }
  if (!text) return 1;
  memFree(parametersResult, "qdb_eParameters");
  parametersResult = nullptr;
  bool names = showNames != 0;
  std::string built;
  switch (qdbEntityLanguage(entity)) {
    case QDB_LANG_C:
      parametersResult = cEntityFormalParameters(entity, showNames);
      *text = parametersResult;
      return 1;
    case QDB_LANG_ADA:
      built = parameterList(entity, "ada parameter", {"ada declare", true, ";", ": "}, names);
      break;
    case QDB_LANG_FORTRAN:
      built = parameterList(entity, "fortran dummy argument", {"fortran define", false, ",", nullptr}, names);
      break;
    case QDB_LANG_JAVA:
      built = parameterList(entity, "java parameter ~catch", {"java define", false, ",", nullptr}, names);
      break;
    case QDB_LANG_JOVIAL:
      built = twoLists(entity, "jovial parameter in", "jovial parameter out", {"jovial define", false, ",", " "},
                       names);
      break;
    case QDB_LANG_PASCAL:
      built = twoLists(entity, "pascal parameter value,pascal parameter function,pascal parameter procedure",
                       "pascal parameter var", {"pascal define", false, ",", " "}, names);
      break;
  }
  parametersResult = memString(built.c_str(), "qdb_eParameters");
  *text = parametersResult;
  return 1;
}

int qdbEntityParameters(QdbEntity *entity, char **text, int showNames) {
  return qdb_eParameters(entity, text, showNames);
}
