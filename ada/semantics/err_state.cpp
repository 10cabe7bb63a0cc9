/*
 * Joins an optional prefix and message into one string allocated under the owner's name.
 */
#include "ada/semantics/err_state.h"

#include "base/mem.h"

char *sem_ErrMessage(const char *prefix, const char *message, const char *owner) {
  const std::string joined = std::string(prefix ? prefix : "") + (message ? message : "");
  return memString(joined.c_str(), owner);
}
