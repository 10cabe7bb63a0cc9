// Drawing-device plug-ins and their package. The device and its cached
// colours, fonts and pens reach Perl as addresses in the handle registry: a
// device is registered while a display lends it, its resources with the
// device as owner, so an object a script keeps past its device dies
// "invalid" instead of reaching freed memory.
#include "qperl/graph_device_display.h"

#include <strings.h>

#include <vector>

#include "qgraph/device.h"
#include "qperl/api_frame.h"
#include "qperl/handles.h"
#include "qperl/perl_call.h"
#include "qperl/plugin_graphs.h"
#include "qperl/runners.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

namespace {

// Lets a Perl plug-in draw on a Graph::Device without ever trusting an address the script hands
// back. A display looks up its plug-in's package when it is built; Draw wraps the device's address
// in a Perl object, registers it and calls do_draw. The plug-in then calls the xs_ functions,
// which check each object against the registry, call the device and return colours, pens and fonts
// as objects owned by that device. The display's destructor withdraws all these entries before the
// base class deletes the device.
PluginGraphKind &deviceKind() {
  static auto *kind = new PluginGraphKind("Graph::Device", false);
  return *kind;
}

// Arguments of the package's functions. A Perl error unwinds past C++ destructors: every argument is
// read before anything with a destructor is made.
Graph::Device *deviceArg(pTHX_ SV *value, const char *function) {
  void *address = SvROK(value) ? INT2PTR(void *, SvIV(SvRV(value))) : nullptr;
  // The registry is asked before the address is used as a pointer, so an object whose device is
  // gone ends in a Perl error and is not dereferenced. The kind counts too: a pen's address does
  // not pass as a device.
  if (!address || !scriptHandleIs(address, SCRIPT_HANDLE_DEVICE))
    Perl_croak(aTHX_ "Qorvex::Graph::Device::%s: invalid device", function);
  return static_cast<Graph::Device *>(address);
}

// The check of deviceArg for the device's resources. The result is untyped, so colorArg, penArg
// and fontArg must each cast to the type that belongs to the kind they pass.
void *resourceArg(pTHX_ SV *value, int kind, const char *what, const char *function) {
  void *address = SvROK(value) ? INT2PTR(void *, SvIV(SvRV(value))) : nullptr;
  if (!address || !scriptHandleIs(address, kind))
    Perl_croak(aTHX_ "Qorvex::Graph::Device::%s: invalid %s", function, what);
  return address;
}

Graph::Device::Color *colorArg(pTHX_ SV *value, const char *function) {
  return static_cast<Graph::Device::Color *>(resourceArg(aTHX_ value, SCRIPT_HANDLE_DEVICE_COLOR, "color", function));
}
// Only undef gives null here; a dead or wrong object still dies in colorArg instead of counting as
// no fill.
Graph::Device::Color *fillArg(pTHX_ SV *value, const char *function) {  // undef: no fill
  return SvOK(value) ? colorArg(aTHX_ value, function) : nullptr;
}
Graph::Device::Pen *penArg(pTHX_ SV *value, const char *function) {
  return static_cast<Graph::Device::Pen *>(resourceArg(aTHX_ value, SCRIPT_HANDLE_DEVICE_PEN, "pen", function));
}
Graph::Device::Font *fontArg(pTHX_ SV *value, const char *function) {
  return static_cast<Graph::Device::Font *>(resourceArg(aTHX_ value, SCRIPT_HANDLE_DEVICE_FONT, "font", function));
}

int intArg(pTHX_ SV *value) { return int(SvIV(value)); }

// A resource of the device as a blessed mortal object, registered with the device as its owner.
SV *resourceObject(pTHX_ const void *resource, int kind, const char *className, Graph::Device *device) {
  scriptHandleAddOwned(resource, kind, device);
  // Mortal, so Perl frees it after the calling statement unless the script stored it. It holds
  // just a number: freeing it leaves the resource with the device.
  SV *object = sv_newmortal();
  sv_setref_iv(object, className, PTR2IV(resource));
  return object;
}

// The coordinates of an array reference as points in a process-wide buffer that only grows; dies with
// the usage text for anything but an array of pairs.
const Graph::Point *pointsArg(pTHX_ SV *value, std::vector<Graph::Point> &buffer, int *count, const char *usage) {
  if (!SvROK(value) || SvTYPE(SvRV(value)) != SVt_PVAV) Perl_croak(aTHX_ "%s", usage);
  AV *array = reinterpret_cast<AV *>(SvRV(value));
  const SSize_t length = av_len(array) + 1;
  // The array is flat, x before y: (0,0,10,0,10,5) has length 6 and gives 3 points, while a length
  // of 5 ends in the usage text.
  if (length % 2) Perl_croak(aTHX_ "%s", usage);
  const size_t points = size_t(length / 2);
  // The buffer can be longer than this figure, so callers must go by the count. A resize may move
  // the storage, which makes the returned pointer good only until the next call with the same
  // buffer.
  if (buffer.size() < points) buffer.resize(points);
  for (size_t i = 0; i < points; ++i) {
    SV **x = av_fetch(array, SSize_t(2 * i), 0);
    SV **y = av_fetch(array, SSize_t(2 * i + 1), 0);
    // A hole in the array has no element and counts as 0.
    buffer[i] = Graph::Point(x ? intArg(aTHX_ * x) : 0, y ? intArg(aTHX_ * y) : 0);
  }
  *count = int(points);
  return buffer.data();
}

// On the heap and kept for the life of the process: a Perl error while pointsArg reads an element
// skips destructors, so a local vector would leak its storage.
std::vector<Graph::Point> &lineBuffer() {
  static auto *buffer = new std::vector<Graph::Point>;
  return *buffer;
}
std::vector<Graph::Point> &polygonBuffer() {
  static auto *buffer = new std::vector<Graph::Point>;
  return *buffer;
}

#define USAGE_BEGIN "Usage: begin(device,width,height)"
#define USAGE_COLOR "Usage: color(device,name or r,g,b)"
#define USAGE_ELLIPSE "Usage: ellipse(device,x,y,rx,ry,pen [,bgcolor])"
#define USAGE_END "Usage: end(device)"
#define USAGE_FONT "Usage: font(device,name [,size [,style]])"
#define USAGE_LINE "Usage: line(device,array (x,y),pen)"
#define USAGE_PEN "Usage: pen(device,color [,style [,width]])"
#define USAGE_POLYGON "Usage: polygon(device,array (x,y),pen [,bgcolor])"
#define USAGE_RECTANGLE "Usage: rectangle(device,x1,y1,x2,y2[,radius],pen [,bgcolor])"
#define USAGE_TEXT "Usage: text(device,x,y,string,Font,Color [,BGColor])"

void xs_begin(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 3, 3, USAGE_BEGIN);
  Graph::Device *device = deviceArg(aTHX_ ST(0), "begin");
  device->Begin(intArg(aTHX_ ST(1)), intArg(aTHX_ ST(2)), nullptr);
  XSRETURN_UNDEF;
}

void xs_color(pTHX_ CV *) {
  dXSARGS;
  // Device and name, or device and three numbers; a count of 3 lies between the two and is
  // refused.
  if (items != 2 && items != 4) Perl_croak(aTHX_ "%s", USAGE_COLOR);
  Graph::Device *device = deviceArg(aTHX_ ST(0), "color");
  Graph::Device::Color *color =
      items == 2 ? device->GetColor(SvPV_nolen(ST(1)))
                 : device->GetColorRGB(intArg(aTHX_ ST(1)), intArg(aTHX_ ST(2)), intArg(aTHX_ ST(3)));
  ST(0) = resourceObject(aTHX_ color, SCRIPT_HANDLE_DEVICE_COLOR, "Qorvex::Graph::Device::Color", device);
  XSRETURN(1);
}

void xs_ellipse(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 6, 7, USAGE_ELLIPSE);
  Graph::Device *device = deviceArg(aTHX_ ST(0), "ellipse");
  Graph::Device::Pen *pen = penArg(aTHX_ ST(5), "ellipse");
  Graph::Device::Color *fill = items == 7 ? fillArg(aTHX_ ST(6), "ellipse") : nullptr;
  device->DrawEllipse(intArg(aTHX_ ST(1)), intArg(aTHX_ ST(2)), intArg(aTHX_ ST(3)), intArg(aTHX_ ST(4)), pen, fill);
  XSRETURN_UNDEF;
}

void xs_end(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 1, 1, USAGE_END);
  deviceArg(aTHX_ ST(0), "end")->End();
  XSRETURN_UNDEF;
}

// Gives the name's position in the list, ignoring case: "bold" is 1 among the font styles. An
// unknown name gives 0, the same as the first entry, without an error. The position goes to the
// device as the style number, so the order of the lists must not change.
int styleOf(pTHX_ SV *value, const char *const *names, int count) {
  const char *text = SvPV_nolen(value);
  for (int i = 0; i < count; ++i)
    if (strcasecmp(text, names[i]) == 0) return i;
  return 0;
}

void xs_font(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 2, 4, USAGE_FONT);
  static const char *const kStyles[] = {"NORMAL", "BOLD", "ITALIC", "BOLDITALIC"};
  Graph::Device *device = deviceArg(aTHX_ ST(0), "font");
  const char *family = SvPV_nolen(ST(1));
  const int size = items >= 3 ? intArg(aTHX_ ST(2)) : 12;
  const int style = items == 4 ? styleOf(aTHX_ ST(3), kStyles, 4) : 0;
  ST(0) = resourceObject(aTHX_ device->GetFont(family, size, style), SCRIPT_HANDLE_DEVICE_FONT,
                         "Qorvex::Graph::Device::Font", device);
  XSRETURN(1);
}

// The arguments line and polygon share: device, coordinates, pen.
struct Figure {
  Graph::Device *device;
  const Graph::Point *points;
  int count;
  Graph::Device::Pen *pen;
};

Figure figureArgs(pTHX_ SV **args, int items, int most, std::vector<Graph::Point> &buffer, const char *usage,
                  const char *function) {
  apiCheckItems(aTHX_ items, 3, most, usage);
  // Figure has no destructor, so an error raised by the checks that follow can jump past it
  // without losing anything.
  Figure figure{deviceArg(aTHX_ args[0], function), nullptr, 0, nullptr};
  figure.points = pointsArg(aTHX_ args[1], buffer, &figure.count, usage);
  figure.pen = penArg(aTHX_ args[2], function);
  return figure;
}

void xs_line(pTHX_ CV *) {
  dXSARGS;
  const Figure line = figureArgs(aTHX_ &ST(0), items, 3, lineBuffer(), USAGE_LINE, "line");
  line.device->DrawPolyline(line.points, line.count, line.pen);
  XSRETURN_UNDEF;
}

void xs_pen(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 2, 4, USAGE_PEN);
  static const char *const kStyles[] = {"SOLID", "DASHED", "DOTTED"};
  Graph::Device *device = deviceArg(aTHX_ ST(0), "pen");
  Graph::Device::Color *color = colorArg(aTHX_ ST(1), "pen");
  const int style = items >= 3 ? styleOf(aTHX_ ST(2), kStyles, 3) : 0;
  const int width = items == 4 ? intArg(aTHX_ ST(3)) : 1;
  ST(0) = resourceObject(aTHX_ device->GetPen(color, style, width), SCRIPT_HANDLE_DEVICE_PEN,
                         "Qorvex::Graph::Device::Pen", device);
  XSRETURN(1);
}

void xs_polygon(pTHX_ CV *) {
  dXSARGS;
  const Figure polygon = figureArgs(aTHX_ &ST(0), items, 4, polygonBuffer(), USAGE_POLYGON, "polygon");
  Graph::Device::Color *fill = items == 4 ? fillArg(aTHX_ ST(3), "polygon") : nullptr;
  polygon.device->DrawPolygon(polygon.points, polygon.count, polygon.pen, fill);
  XSRETURN_UNDEF;
}

void xs_rectangle(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 6, 8, USAGE_RECTANGLE);
  Graph::Device *device = deviceArg(aTHX_ ST(0), "rectangle");
  // An integer after the corners is the corner radius, and the pen must follow it.
  const bool radius = SvIOK(ST(5)) && !SvROK(ST(5));
  if (radius && items == 6) Perl_croak(aTHX_ "%s", USAGE_RECTANGLE);
  // Seven items can mean two things. In (device,0,0,40,20,5,pen) index 5 is an integer, so the pen
  // is at 6 and there is no fill. In (device,0,0,40,20,pen,color) index 5 is a reference, so the
  // pen is at 5 and the fill at 6.
  const int penAt = radius ? 6 : 5;
  if (!radius && items == 8) Perl_croak(aTHX_ "%s", USAGE_RECTANGLE);
  Graph::Device::Pen *pen = penArg(aTHX_ ST(penAt), "rectangle");
  Graph::Device::Color *fill = items > penAt + 1 ? fillArg(aTHX_ ST(penAt + 1), "rectangle") : nullptr;
  device->DrawRectangle(intArg(aTHX_ ST(1)), intArg(aTHX_ ST(2)), intArg(aTHX_ ST(3)), intArg(aTHX_ ST(4)),
                        radius ? intArg(aTHX_ ST(5)) : 0, pen, fill);
  XSRETURN_UNDEF;
}

void xs_text(pTHX_ CV *) {
  dXSARGS;
  apiCheckItems(aTHX_ items, 6, 7, USAGE_TEXT);
  Graph::Device *device = deviceArg(aTHX_ ST(0), "text");
  const char *string = SvPV_nolen(ST(3));
  Graph::Device::Font *font = fontArg(aTHX_ ST(4), "text");
  Graph::Device::Color *color = colorArg(aTHX_ ST(5), "text");
  Graph::Device::Color *background = items == 7 ? fillArg(aTHX_ ST(6), "text") : nullptr;
  // The result of GetText goes straight to DrawText and gets no handle, so a script does not hold
  // one.
  device->DrawText(intArg(aTHX_ ST(1)), intArg(aTHX_ ST(2)), device->GetText(string, font, color, background));
  XSRETURN_UNDEF;
}

}  // namespace

GraphDeviceDisplay::GraphDeviceDisplay(Graph::Device *device, const char *name_, QdbEntity *entity_)
    : GraphDisplay(device), name(name_ ? name_ : ""), package(GraphDeviceDisplayFind(name_)), entity(entity_) {}

GraphDeviceDisplay::~GraphDeviceDisplay() {
  // The base deletes the device: objects a script kept of it go invalid first.
  scriptHandleDropOwner(device);
  // Draw registers the device without an owner, so dropping what the device owns leaves this entry
  // to be removed on its own.
  scriptHandleRemove(device);
}

GraphDisplay *GraphDeviceDisplay::Clone(Graph::Device *other) {
  return new GraphDeviceDisplay(other, name.c_str(), entity);
}

void GraphDeviceDisplay::Draw() {
  if (package.empty()) return;
  SV *object = nullptr;
  {
    // The scope ends this PerlCall before CallPackageFunction runs the plug-in. The variable has
    // to be named my_perl, because the Perl macros take the interpreter from that name under
    // PERL_NO_GET_CONTEXT.
    PerlCall call;
    PerlInterpreter *my_perl = call.perl();
    if (!my_perl) return;
    // Not mortal: it must outlive this scope and the plug-in's call, so Draw holds a reference of
    // its own.
    object = newSV(0);
    sv_setref_iv(object, "Qorvex::Graph::Device", PTR2IV(device));
  }
  // Has to come before the call, since the package's functions look the device up first. The entry
  // stays after Draw and goes with the display.
  scriptHandleAdd(device, SCRIPT_HANDLE_DEVICE);
  CallPackageFunction(package.c_str(), "do_draw", object);  // a plug-in that dies leaves what it drew
  PerlCall call;
  // Gives up Draw's reference only. A copy the plug-in stored lives on and is accepted until the
  // destructor withdraws the device.
  if (PerlInterpreter *my_perl = call.perl()) SvREFCNT_dec(object);
}

GraphDisplay *GraphDeviceDisplayCreate(Graph::Device *device, const char *name, QdbEntity *entity) {
  return new GraphDeviceDisplay(device, name, entity);
}

std::string GraphDeviceDisplayFind(const char *name) { return deviceKind().Find(name); }

int GraphDeviceDisplayTest(const char *name, QdbEntity *entity) { return deviceKind().Test(name, entity); }

const char *const *GraphDeviceDisplayList(QdbEntity *entity) { return deviceKind().List(entity); }

int GraphDeviceDisplayOptions(const char *const **, GraphOptions *const **) { return 0; }

void GraphDeviceRegisterXS(interpreter *my_perl) {
  static const struct {
    const char *name;
    XSUBADDR_t xs;
  } kFunctions[] = {{"begin", xs_begin}, {"color", xs_color},   {"ellipse", xs_ellipse},     {"end", xs_end},
                    {"font", xs_font},   {"line", xs_line},     {"pen", xs_pen},             {"polygon", xs_polygon},
                    {"rectangle", xs_rectangle}, {"text", xs_text}};
  // The name is prefixed with the package, so "begin" becomes Qorvex::Graph::Device::begin. newXS
  // keeps the pointer to the file name given last, which is why that text is a literal.
  for (const auto &row : kFunctions)
    newXS((std::string("Qorvex::Graph::Device::") + row.name).c_str(), row.xs, "qperl/graph_device");
}
