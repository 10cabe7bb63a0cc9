// Graph displays: one drawable graph bound to one drawing device (a view, or
// a graph of a script plug-in), drawn with Redraw, zoomed, cloned onto
// another device and asked for its options. Every live display is in one
// process-wide list, so a change of the graphic filters reaches them all.
//
// Graph options: a display's named options with enumerated values, set one by
// one or from an option string "name=value;name=value" whose names and values
// may be shortened to unique prefixes (an exact name, in any case, wins).
#pragma once

namespace Graph {
class Device;
}

class GraphOptions {
 public:
  GraphOptions() = default;
  virtual ~GraphOptions();
  GraphOptions(const GraphOptions &) = delete;
  GraphOptions &operator=(const GraphOptions &) = delete;

  virtual const char *Value(const char *name) = 0;  // null when there is none
  virtual void Set(const char *name, const char *value, int redraw) = 0;  // redraw 1: redraw at once
  // Null when applied, else the error; segments before the error stay applied. The text is this
  // module's until the next error.
  virtual const char *SetString(const char *options);
  // Null-terminated arrays owned by the option set until its next call of the same operation.
  virtual const char *const *Names() = 0;
  virtual const char *const *Values(const char *name) = 0;
};

// Forwards to an option set it does not own; without one it answers null and sets nothing.
class GraphOptionsProxy : public GraphOptions {
 public:
  explicit GraphOptionsProxy(GraphOptions *target);
  const char *Value(const char *name) override;
  void Set(const char *name, const char *value, int redraw) override;
  const char *const *Names() override;
  const char *const *Values(const char *name) override;

 private:
  GraphOptions *target;
};

class GraphDisplay {
 public:
  explicit GraphDisplay(Graph::Device *device);  // takes the device; joins the live list; zoom 100
  virtual ~GraphDisplay();                       // leaves the live list and deletes the device
  GraphDisplay(const GraphDisplay &) = delete;
  GraphDisplay &operator=(const GraphDisplay &) = delete;

  virtual void SetZoom(int percent);  // stored and passed to the device
  virtual void Abort() = 0;
  virtual int AbortState() = 0;  // 1 aborted, 0 abortable, -1 not abortable
  virtual GraphDisplay *Clone(Graph::Device *device) = 0;  // the same graph and options; takes the device
  virtual void Draw() = 0;       // from the device's Begin to its End
  virtual void OptionsChanged();  // nothing
  virtual GraphOptions *OwnOptions() = 0;  // owned by the display; may be null

  void Redraw();            // Draw, unless a drawing of any display is running: then nothing
  static void RedrawAll();  // OptionsChanged of every live display, in list order
  GraphOptions *Options();  // a new proxy over OwnOptions; the caller deletes it
  // A clone on a new device chosen by the path (".svg" in any case: SVG; else a raster image)
  // with this display's zoom; Redraw writes the file, deleting the clone closes it.
  GraphDisplay *SaveAs(const char *path);

  Graph::Device *device;
  int zoom;
};
