// Pascal project settings, as an unset project answers them.
#include "project/pascal_settings.h"

int pasProjGetName(int *value) {
  if (value) *value = 1;
  return 1;
}
