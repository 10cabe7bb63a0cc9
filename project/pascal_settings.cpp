// Pascal project settings. Only the dialect is read from the store yet; the
// other keys answer as an unset project does.
#include "project/pascal_settings.h"

#include "project/settings.h"
#include "qdb/db.h"
#include "qdb/open_database.h"
#include "qdb/services.h"

namespace {
constexpr int kLanguageNumber = 68;
constexpr int kPascalBit = 32;
}  // namespace

int pasProjGetName(int *value) {
  // Stand-in until the Pascal Name setting is read from the store: an unset project's answer.
  return qdb_ProjectEmpty().pasProjGetName(value);
}

int pasProjGetLanguage() {
  // A multi-language project always gives Pascal its one code, which is dialect 2.
  if (qdbDbIsML()) return (qdbDbLanguage() & kPascalBit) ? 2 : 0;
  int value = 2;
  return qdb_pGetInt(kLanguageNumber, "Language", nullptr, &value) == 0 ? value : 2;
}

void pasProjSetLanguage(int dialect) {
  if (!qdbDbIsML()) qdb_pSetInt(kLanguageNumber, "Language", nullptr, dialect);
}
