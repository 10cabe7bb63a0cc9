// folivant_c, the GUI program: starts the layers as every program does, then
// hands over to the window toolkit, which runs the GUI's start-up and its
// event loop until the main window closes.
#include <wx/app.h>

#include "gui/app.h"
#include "programs/start.h"

int main(int argc, char **argv) {
  qorvexStart(argv[0]);
  return wxEntry(argc, argv);
}
