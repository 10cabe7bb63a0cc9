// The Perl layer's supply. The registration order is the interpreter's:
// the object bridge first, the script API's packages after it as they come.
#include "qperl/script_services.h"

#include "publish/script_host.h"
#include "qperl/api_table.h"
#include "qperl/interpreter.h"
#include "qperl/object_bridge.h"
#include "qperl/runners.h"

namespace {

const ScriptRegistration kRegistrations[] = {ObjectRegisterXS, ApiRegisterXS};

}  // namespace

void qperl_ServicesSupply() {
  ScriptInterpreterSetUp(kRegistrations, int(sizeof kRegistrations / sizeof kRegistrations[0]));
  scriptRunnerSet(ScriptRunFile);
}
