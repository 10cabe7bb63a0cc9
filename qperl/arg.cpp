// Arg values: the texts live in blocks of the allocator under the tags
// "Arg::Arg" and "Arg::~Arg", one block per text and one for the array.
#include "qperl/arg.h"

#include <cstdio>
#include <cstdlib>

#include "base/mem.h"
#include "base/str.h"

// Keeps a value as allocated text plus a type tag and parses it only when read. Single-value
// constructors end here, numbers and entity ids after formatting; a filled array builds its own
// block. Both leave values_[0] set, so the readers use it unchecked: Arg(42) stores "42", which
// AsInt turns back into 42.
void Arg::setOne(int type, const char *text) {
  type_ = type;
  count_ = 1;
  values_ = static_cast<char **>(memAlloc(sizeof(char *), "Arg::Arg"));
  values_[0] = memString(text ? text : "", "Arg::Arg");
}

Arg::Arg(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  setOne(INTEGER, text);
}

Arg::Arg(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", double(value));
  setOne(REAL, text);
}

Arg::Arg(const char *text) { setOne(STRING, text); }

Arg::Arg(QdbEntity *entity) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", int(qdbEntityId(entity)));
  setOne(ENTITY, text);
}

Arg::Arg(int count, const char *const *texts) {
  if (count <= 0 || !texts) {
    setOne(STRING_ARRAY, "");
    // Must follow setOne, which sets the count to 1; the empty text stays allocated.
    count_ = 0;
    return;
  }
  type_ = STRING_ARRAY;
  count_ = count;
  values_ = static_cast<char **>(memAlloc(uint32_t(count) * sizeof(char *), "Arg::Arg"));
  for (int i = 0; i < count; i++) values_[i] = memString(texts[i] ? texts[i] : "", "Arg::Arg");
}

// An empty array has count 0 but one text, so the loop frees at least one.
Arg::~Arg() {
  for (int i = 0; i < (count_ > 0 ? count_ : 1); i++) memFree(values_[i], "Arg::~Arg");
  memFree(values_, "Arg::~Arg");
}

int Arg::AsInt() const { return std::atoi(values_[0]); }

double Arg::AsReal() const { return std::atof(values_[0]); }

int Arg::AsBool() const {
  const char *v = values_[0];
  return !(strICmp(v, "off") == 0 || strICmp(v, "false") == 0 || strICmp(v, "0") == 0);
}

QdbEntity *Arg::AsEntity() const { return qdbEntityFromId(AsInt()); }
