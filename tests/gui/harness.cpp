// The display tests' harness.
#include "tests/gui/harness.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/mem.h"
#include "qdb/store/int_codec.h"
#include "tests/gui/screen_capture.h"

// Last: the X headers define short names (None, Bool, Status) that the toolkit's headers use otherwise.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// Starts the toolkit, runs its events by hand, and answers message boxes, selectors and modal
// dialogs from scripts, so that windows can be tested without a user. guiTestStartToolkit has to
// succeed before anything that touches windows or events. No main loop runs: guiTestYield stands
// in for it, and the screenshot and window helpers call it until the display has caught up.
// ModalDriver queues its steps on the dialog, and the step makers further down, such as press and
// typeText, return closures that find a control and send it an event.
std::string guiTestRecorder(const std::string &directory, const std::string &name) {
  const std::string path = directory + "/" + name;
  // The stream is a temporary, so the script is written out and closed at the end of this
  // statement, before anyone can run it.
  std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << path << ".log\"\n";
  chmod(path.c_str(), 0755);
  return path;
}

std::string guiTestLaunched(const std::string &directory, const std::string &name, size_t lines) {
  const std::string log = directory + "/" + name + ".log";
  std::string text;
  for (int i = 0; i < 500; i++) {
    std::ifstream in(log);
    std::stringstream whole;
    whole << in.rdbuf();
    text = whole.str();
    // Line ends are counted, so a line still being written does not count. After 500 rounds of 10
    // ms the text read so far is returned, and the caller's comparison shows what is lacking.
    if (size_t(std::count(text.begin(), text.end(), '\n')) >= lines) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return text;
}

std::string takenText(char *text) {
  std::string copy = text ? text : "<none>";
  memFree(text, "test");
  return copy;
}

bool guiTestStartToolkit(int &argc, char **argv) {
  // The application object has to be in place before the start call, which uses the one it finds.
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "no display: the toolkit did not start\n");
    return false;
  }
  wxTheApp->CallOnInit();
  // Without the image handlers guiTestScreenshot could not save its PNG files.
  wxInitAllImageHandlers();
  return true;
}

void guiTestStopToolkit() { wxEntryCleanup(); }

// Several rounds are needed because handling one event may queue others. The argument true makes a
// nested Yield return quietly instead of raising an assertion.
void guiTestYield(int rounds) {
  for (int i = 0; i < rounds; i++) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
  }
}

// A failed ASSERT leaves only this function; the calling test goes on. The value is read and
// written at the same offset with the same codec, so the rest of the file stays as it was.
void guiTestBumpCounter(const std::string &database) {
  const int fd = ::open(database.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  uint8_t counter[4];
  ASSERT_EQ(pread(fd, counter, 4, 18), 4);
  qdb_sIntEncode(counter, qdb_sIntDecode(counter, 4) + 1, 4);
  ASSERT_EQ(pwrite(fd, counter, 4, 18), 4);
  close(fd);
}

MessageCatcher::MessageCatcher() {
  // Both handlers hold this object's address, which is why the destructor takes them out again.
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

void guiTestClearScreen() {
  int width = 0, height = 0;
  wxDisplaySize(&width, &height);
  auto *cover = new wxFrame(nullptr, wxID_ANY, "", wxPoint(0, 0), wxSize(width, height), wxFRAME_NO_TASKBAR | wxBORDER_NONE);
  cover->SetBackgroundColour(*wxWHITE);
  cover->Show();
  for (int round = 0; round < 5; round++) {
    guiTestYield();
    wxMilliSleep(10);
  }
  // Destroying a top-level window is put off until idle time, so the yield that follows is what
  // really removes it.
  cover->Destroy();
  guiTestYield();
}

bool guiTestMarkMaximised(wxTopLevelWindow *window) {
  // The toolkit's own functions, found in the process rather than linked: the tests build without its
  // development headers.
  using WindowOf = void *(*)(void *);
  using XidOf = unsigned long (*)(void *);
  // The lookup gives null when the process has no such function, for instance with a toolkit built
  // for another window system; both pointers are checked before use.
  const auto windowOf = reinterpret_cast<WindowOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  const auto xidOf = reinterpret_cast<XidOf>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
  auto *display = static_cast<Display *>(wxGetDisplay());
  void *gdkWindow = windowOf && window->GetHandle() ? windowOf(window->GetHandle()) : nullptr;
  if (!display || !xidOf || !gdkWindow) return false;
  // Xlib expects properties of format 32 as an array of longs, which is what Atom is, so the array
  // can be passed as it stands. The count given below is 2 items, not bytes.
  Atom states[2] = {XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                    XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
  XChangeProperty(display, xidOf(gdkWindow), XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<unsigned char *>(states), 2);
  XSync(display, False);
  // The toolkit learns of the property through an event, so events must run before IsMaximized can
  // change. The result true says that the property was written, not that the state has arrived.
  for (int round = 0; round < 50 && !window->IsMaximized(); round++) {
    guiTestYield();
    wxMilliSleep(10);
  }
  return true;
}

wxBitmap guiTestScreenshot(wxWindow *window, const std::string &name) {
  const wxRect rect = window->GetScreenRect();
  wxBitmap shot;
  // A new window's drawing reaches the server over some rounds of events, more of them when another
  // window went just before, or the machine is busy: until then the window's area reads as one colour, or
  // as a part of the drawing. The shot is taken once two rounds read the same drawing.
  std::vector<unsigned char> before;
  // The sleeps add up to at most 5 x 10 + 55 x 30 = 1700 ms. If no two rounds agree by then, the
  // last shot is used as it is.
  for (int round = 0; round < 60; round++) {
    guiTestYield();
    std::vector<unsigned char> pixels = guiTestScreenPixels(rect.x, rect.y, rect.width, rect.height);
    // The flag true leaves the pixel memory with the vector, so the bitmap must be made before the
    // vector is moved into before.
    shot = wxBitmap(wxImage(rect.width, rect.height, pixels.data(), true), 24);  // the bitmap copies them
    // One-coloured shots are not remembered, so two blank rounds in a row never pass for a
    // finished drawing.
    if (!guiTestOneColour(shot)) {
      if (pixels == before && round >= 10) break;  // some rounds first: a late window may not be mapped yet
      before = std::move(pixels);
    }
    wxMilliSleep(round < 5 ? 10 : 30);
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
  // Screen positions are turned into positions in the shot: with the window at (100, 50) and the
  // child at (110, 70), counting starts at (10, 20). Parts of the child outside the shot are
  // skipped.
  for (int y = inner.y - outer.y; y < inner.GetBottom() - outer.y; y++)
    for (int x = inner.x - outer.x; x < inner.GetRight() - outer.x; x++)
      if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && image.GetRed(x, y) < 100 &&
          image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100)
        dark++;
  return dark;
}

ModalDriver::~ModalDriver() {
  Unregister();
  for (const Script &script : scripts_) ADD_FAILURE() << "expected dialog never shown: " << script.title;
}

// Scripts are matched strictly in the order they were added, and must be added before the dialog
// opens, since showing it blocks the test.
void ModalDriver::expect(const std::string &className, const std::string &title, std::vector<ModalStep> steps) {
  scripts_.push_back({className, title, std::move(steps)});
}

// Returning wxID_NONE lets the dialog open as usual; another value would become the result of
// ShowModal without showing it. The dialog is not modal yet at this point, so everything is queued
// with CallAfter and runs once its loop does.
int ModalDriver::Enter(wxDialog *dialog) {
  const std::string title = dialog->GetTitle().utf8_string();
  const std::string type = typeid(*dialog).name();
  // The type name may be mangled, as in "8MyDialog" for MyDialog, so the class name is looked for
  // inside it rather than compared.
  if (scripts_.empty() || scripts_.front().title != title ||
      type.find(scripts_.front().className) == std::string::npos) {
    ADD_FAILURE() << "unexpected dialog \"" << title << "\" (" << type << ")";
    dialog->CallAfter([dialog] { dialog->EndModal(0); });
    return wxID_NONE;
  }
  std::vector<ModalStep> steps = std::move(scripts_.front().steps);
  // The script is removed before its steps run, so a second dialog opened by one of them finds its
  // own script at the front.
  scripts_.pop_front();
  dialog->CallAfter([this, dialog, steps] { runStep(dialog, steps, 0); });
  return wxID_NONE;
}

// Each step is queued on its own, so events raised by one are handled before the next. With two
// steps this runs with next at 0, 1 and 2: the last call returns at once if a step closed the
// dialog, and otherwise reports the failure and ends it.
void ModalDriver::runStep(wxDialog *dialog, std::vector<ModalStep> steps, size_t next) {
  if (!dialog->IsModal()) return;
  if (next == steps.size()) {
    ADD_FAILURE() << "dialog \"" << dialog->GetTitle().utf8_string() << "\" still open after its last step";
    dialog->EndModal(0);
    return;
  }
  steps[next](dialog);
  dialog->CallAfter([this, dialog, steps, next] { runStep(dialog, steps, next + 1); });
}

namespace {

// The search goes depth first and includes the root, so "first" means the order of the children,
// not the place on the screen.
template <typename T>
T *findFirst(wxWindow *root) {
  if (T *found = wxDynamicCast(root, T)) return found;
  for (wxWindow *child : root->GetChildren())
    if (T *found = findFirst<T>(child)) return found;
  return nullptr;
}

}  // namespace

// The label must match exactly, including an "&" that marks a shortcut letter.
wxWindow *findButton(wxWindow *root, const std::string &label) {
  if (wxDynamicCast(root, wxButton) && root->GetLabel().utf8_string() == label) return root;
  for (wxWindow *child : root->GetChildren())
    if (wxWindow *found = findButton(child, label)) return found;
  return nullptr;
}

ModalStep typeText(const std::string &text) {
  // The text is captured by copy because the step runs later, when the caller's string may be
  // gone.
  return [text](wxDialog *dialog) {
    wxTextCtrl *field = findFirst<wxTextCtrl>(dialog);
    ASSERT_NE(field, nullptr);
    field->SetValue(wxString::FromUTF8(text));
  };
}

ModalStep enterInField() {
  return [](wxDialog *dialog) {
    wxTextCtrl *field = findFirst<wxTextCtrl>(dialog);
    ASSERT_NE(field, nullptr);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    field->ProcessWindowEvent(enter);
  };
}

ModalStep press(const std::string &label) {
  return [label](wxDialog *dialog) {
    wxWindow *button = findButton(dialog, label);
    ASSERT_NE(button, nullptr) << label;
    // An event sent straight to the button would reach its handler even when it is disabled, so
    // this has to be checked by hand.
    ASSERT_TRUE(button->IsEnabled()) << label << " is disabled";
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
  };
}

namespace {

// SetSelection changes the row without sending an event, so the event is built here and carries
// the row as its integer.
ModalStep listEvent(int row, wxEventType type) {
  return [row, type](wxDialog *dialog) {
    wxListBox *list = findFirst<wxListBox>(dialog);
    ASSERT_NE(list, nullptr);
    list->SetSelection(row);
    wxCommandEvent event(type, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    list->ProcessWindowEvent(event);
  };
}

}  // namespace

ModalStep chooseRow(int row) { return listEvent(row, wxEVT_LISTBOX); }
ModalStep doubleClickRow(int row) { return listEvent(row, wxEVT_LISTBOX_DCLICK); }

ModalStep closeBox() {
  // Close goes through the dialog's own close handling, as the window's close box does, rather
  // than ending the loop directly.
  return [](wxDialog *dialog) { dialog->Close(); };
}

ModalStep key(int code, int unicode) {
  return [code, unicode](wxDialog *dialog) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = code;
    // Printable codes stand for themselves when no character is given: key('A') sends 65 for both.
    // Codes such as function keys get WXK_NONE.
    event.m_uniChar = unicode ? unicode : (code >= 32 && code < 127 ? code : WXK_NONE);
    event.SetEventObject(dialog);
    dialog->ProcessWindowEvent(event);
  };
}

ModalStep check(std::function<void(wxDialog *)> body) { return body; }
