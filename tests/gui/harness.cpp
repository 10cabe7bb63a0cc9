// The display tests' harness.
#include "tests/gui/harness.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

#include <cstdio>
#include <filesystem>

bool guiTestStartToolkit(int &argc, char **argv) {
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "no display: the toolkit did not start\n");
    return false;
  }
  wxTheApp->CallOnInit();
  wxInitAllImageHandlers();
  return true;
}

void guiTestStopToolkit() { wxEntryCleanup(); }

void guiTestYield(int rounds) {
  for (int i = 0; i < rounds; i++) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
  }
}

MessageCatcher::MessageCatcher() {
  guiMessageHandlerSet([this](const GuiMessage &message) {
    messages.push_back(message);
    if (answers.empty()) return int(wxOK);
    int answer = answers.front();
    answers.pop_front();
    return answer;
  });
  guiSelectorHandlerSet([this](const GuiSelector &selector, std::string *chosen) {
    selectors.push_back(selector);
    if (paths.empty()) return false;
    *chosen = paths.front();
    paths.pop_front();
    return !chosen->empty();
  });
}

MessageCatcher::~MessageCatcher() {
  guiMessageHandlerSet(nullptr);
  guiSelectorHandlerSet(nullptr);
}

wxBitmap guiTestScreenshot(wxWindow *window, const std::string &name) {
  guiTestYield();
  const wxRect rect = window->GetScreenRect();
  wxBitmap shot(rect.width, rect.height, 24);
  {
    wxScreenDC screen;
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  const std::filesystem::path folder = std::filesystem::path(QORVEX_TEST_OUTPUT) / "gui_screenshots";
  std::filesystem::create_directories(folder);
  shot.SaveFile((folder / (name + ".png")).string(), wxBITMAP_TYPE_PNG);
  return shot;
}

bool guiTestOneColour(const wxBitmap &bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  const unsigned char *data = image.GetData();
  const long count = long(image.GetWidth()) * image.GetHeight();
  for (long i = 1; i < count; i++)
    for (int c = 0; c < 3; c++)
      if (data[i * 3 + c] != data[c]) return false;
  return true;
}

int guiTestDarkPixels(const wxBitmap &shot, wxWindow *window, wxWindow *child) {
  const wxImage image = shot.ConvertToImage();
  const wxRect outer = window->GetScreenRect();
  const wxRect inner = child->GetScreenRect();
  int dark = 0;
  for (int y = inner.y - outer.y; y < inner.GetBottom() - outer.y; y++)
    for (int x = inner.x - outer.x; x < inner.GetRight() - outer.x; x++)
      if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && image.GetRed(x, y) < 100 &&
          image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100)
        dark++;
  return dark;
}
