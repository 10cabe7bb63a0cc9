// Jovial project settings, as an unset project answers them.
#include "project/jovial_settings.h"

int jovProjGetName(int *value) {
  if (value) *value = 1;
  return 1;
}
