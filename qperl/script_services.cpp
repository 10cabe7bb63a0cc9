// The Perl layer's supply. The registration order is the interpreter's:
// the object bridge first, the script API's packages after it as they come.
#include "qperl/script_services.h"

#include "publish/script_host.h"
#include "qgraph/device.h"
#include "qgraph/graph_list.h"
#include "qperl/anomaly.h"
#include "qperl/api_table.h"
#include "qperl/graph_device_display.h"
#include "qperl/graph_gv_display.h"
#include "qperl/interpreter.h"
#include "qperl/object_bridge.h"
#include "qperl/runners.h"

namespace {

const ScriptRegistration kRegistrations[] = {ObjectRegisterXS, ApiRegisterXS, AnomalyRegisterXS, GvRegisterXS,
                                             GraphDeviceRegisterXS};

const GraphPluginDisplays kPluginDisplays = {GraphDeviceDisplayCreate, GraphDeviceDisplayList,
                                             GraphDeviceDisplayOptions, GraphDeviceDisplayTest,
                                             GvDisplayCreate, GvDisplayList, GvDisplayOptions, GvDisplayTest};

}  // namespace

void qperl_ServicesSupply() {
  ScriptInterpreterSetUp(kRegistrations, int(sizeof kRegistrations / sizeof kRegistrations[0]));
  scriptRunnerSet(ScriptRunFile);
  graphPluginDisplaysSet(&kPluginDisplays);
}
