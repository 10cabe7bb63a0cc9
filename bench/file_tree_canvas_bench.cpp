// The checked file tree on the screen: setFiles of 20,000 paths through the
// first paint (20 folders of 1,000 files, and one folder of 20,000), a
// repaint of the visible rows with the top row at 1 and at 19,000, and a
// click that ticks a file there, with its title update and redraw. Needs an
// X display: run by hand under xvfb-run.
#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/gui_toolkit.h"
#include "gui/file_tree_canvas.h"
#include "gui/toolkit.h"

namespace {

GuiPaths paths(int folders, int files) {
  GuiPaths list;
  for (int d = 0; d < folders; d++)
    for (int f = 0; f < files; f++) {
      char name[64];
      std::snprintf(name, sizeof name, "/project/src/folder%02d/file%05d.c", d, f);
      list.push_back(name);
    }
  return list;
}

struct Shown {
  wxFrame *frame;
  FileTreeCanvas *canvas;
  wxFont font = guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL);
  Shown() {
    frame = new wxFrame(nullptr, wxID_ANY, "Files", wxPoint(0, 0), wxSize(500, 700));
    auto *panel = new wxPanel(frame);
    frame->Show();
    canvas = new FileTreeCanvas(panel, "Files", &font);
    guiYield();
  }
  ~Shown() {
    frame->Destroy();
    guiYield();
  }
  void paint() {
    canvas->Refresh(false);
    canvas->Update();
  }
};

void BM_SetFilesThroughFirstPaint(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  const GuiPaths all = paths(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    auto shown = std::make_unique<Shown>();
    state.ResumeTiming();
    shown->canvas->setFiles(all, all);
    shown->paint();
    state.PauseTiming();
    shown.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SetFilesThroughFirstPaint)->Args({20, 1000})->Args({1, 20000})->Unit(benchmark::kMillisecond);

void BM_PaintAtRow(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  Shown shown;
  shown.canvas->setFiles(paths(1, 20000), {});
  char target[64];
  std::snprintf(target, sizeof target, "/project/src/folder00/file%05d.c", int(state.range(0)));
  shown.canvas->scrollToPath(target);
  shown.paint();
  for (auto _ : state) shown.paint();
}
BENCHMARK(BM_PaintAtRow)->Arg(1)->Arg(19000)->Unit(benchmark::kMillisecond);

// A left click on the check mark of a row shown near the top, at row 19,000.
void BM_ClickTicksAFile(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  Shown shown;
  shown.canvas->setFiles(paths(1, 20000), {});
  shown.canvas->scrollToPath("/project/src/folder00/file19000.c");
  shown.paint();
  TreeModel &model = shown.canvas->model();
  const int row = model.topRow + 2;
  const TreeRow info = model.rowInfo(row);
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.m_x = model.leftMargin + model.indent * info.depth + 2;
  click.m_y = model.topMargin + (row - model.topRow) * model.rowHeight + 2;
  shown.canvas->onMouse(click);
  if (shown.canvas->checkedFiles().size() != 1) {
    state.SkipWithError("the click ticked nothing");
    return;
  }
  for (auto _ : state) {
    shown.canvas->onMouse(click);
    shown.canvas->Update();
  }
}
BENCHMARK(BM_ClickTicksAFile)->Unit(benchmark::kMillisecond);

}  // namespace
