// The colour dialog as the GUI opens it: the full dialog with its custom
// colour area, a start colour, and the program's 16 custom colours handed in
// (once filled) and read back after OK. It goes through a handler that a
// test may set, as message boxes do; without one the toolkit's dialog runs.
#pragma once

#include <array>
#include <functional>

class wxWindow;

struct GuiRgb {
  int red = 0, green = 0, blue = 0;
  bool operator==(const GuiRgb &other) const = default;
};
using GuiCustomColours = std::array<GuiRgb, 16>;

struct GuiColourRequest {
  GuiRgb start;
  bool customGiven = false;  // the custom colours below are handed to the dialog
  GuiCustomColours custom;
};
// Answers OK with the chosen colour and the dialog's custom colours, or false for a cancel.
using GuiColourHandler = std::function<bool(const GuiColourRequest &, GuiRgb *chosen, GuiCustomColours *custom)>;
void guiColourHandlerSet(GuiColourHandler handler);  // empty: the toolkit's dialog

// Runs the dialog over the parent; on OK the chosen colour and the custom colours are written.
bool guiChooseColour(wxWindow *parent, const GuiColourRequest &request, GuiRgb *chosen, GuiCustomColours *custom);

// The program's 16 custom colours, kept from one colour dialog to the next while it runs.
struct GuiProgramColours {
  bool filled = false;
  GuiCustomColours colours;
};
GuiProgramColours &guiProgramColours();
