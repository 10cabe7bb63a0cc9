// Drawing-device plug-ins: scripts of kind "Graph::Device" that draw a picture
// primitive by primitive on the device the program hands them, through the
// package Qorvex::Graph::Device. The graph list offers them by name.
#pragma once

#include "qdb/index/entity.h"
#include "qgraph/graph_display.h"

#include <string>

struct interpreter;  // Perl's PerlInterpreter

class GraphDeviceDisplay : public GraphDisplay {
 public:
  GraphDeviceDisplay(Graph::Device *device, const char *name, QdbEntity *entity);  // takes the device
  ~GraphDeviceDisplay() override;

  void Abort() override {}
  int AbortState() override { return 0; }
  GraphDisplay *Clone(Graph::Device *device) override;
  void Draw() override;  // the plug-in's do_draw with the device object
  GraphOptions *OwnOptions() override { return nullptr; }

  const char *Name() const { return name.c_str(); }
  const char *Package() const { return package.empty() ? nullptr : package.c_str(); }

 private:
  std::string name, package;
  QdbEntity *entity;
};

GraphDisplay *GraphDeviceDisplayCreate(Graph::Device *device, const char *name, QdbEntity *entity);
// The package of the active plug-in of that name, else of the plug-in at that path; empty when none.
std::string GraphDeviceDisplayFind(const char *name);
int GraphDeviceDisplayTest(const char *name, QdbEntity *entity);  // 1 when the plug-in applies
// The names to offer, ascending without case, each once; valid until the next call.
const char *const *GraphDeviceDisplayList(QdbEntity *entity);
int GraphDeviceDisplayOptions(const char *const **names, GraphOptions *const **options);  // 0, nothing written

void GraphDeviceRegisterXS(interpreter *perl);  // the package Qorvex::Graph::Device
