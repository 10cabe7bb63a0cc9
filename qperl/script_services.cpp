// The Perl layer's supply. The registration order is the interpreter's:
// the object bridge first, the script API's packages after it as they come.
#include "qperl/script_services.h"

#include "publish/script_host.h"
#include "qgraph/device.h"
#include "qgraph/graph_list.h"
#include "qperl/api_table.h"
#include "qperl/graph_device_display.h"
#include "qperl/interpreter.h"
#include "qperl/object_bridge.h"
#include "qperl/runners.h"

namespace {

const ScriptRegistration kRegistrations[] = {ObjectRegisterXS, ApiRegisterXS, GraphDeviceRegisterXS};

// Graphviz plug-ins are not offered yet: their four operations answer none.
GraphDisplay *noGvCreate(Graph::Device *device, const char *, QdbEntity *) {
  delete device;  // the graph list hands the device over
  return nullptr;
}
const char *const *noGvList(QdbEntity *) {
  static const char *const none[] = {nullptr};
  return none;
}
int noGvOptions(const char *const **, GraphOptions *const **) { return 0; }
int noGvTest(const char *, QdbEntity *) { return 0; }

const GraphPluginDisplays kPluginDisplays = {GraphDeviceDisplayCreate, GraphDeviceDisplayList,
                                             GraphDeviceDisplayOptions, GraphDeviceDisplayTest,
                                             noGvCreate, noGvList, noGvOptions, noGvTest};

}  // namespace

void qperl_ServicesSupply() {
  ScriptInterpreterSetUp(kRegistrations, int(sizeof kRegistrations / sizeof kRegistrations[0]));
  scriptRunnerSet(ScriptRunFile);
  graphPluginDisplaysSet(&kPluginDisplays);
}
