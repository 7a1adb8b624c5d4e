// The desktop program's speed and memory: start to the first painted main window with a list
// of 200 parts against a plain window with a stock table of the same size, the peak memory of
// the process, and a refill of the parts grid with 200 rows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include "entry/mrp_file.h"
#include "entry/parts_entry.h"
#include "shell/qt/grid_view.h"
#include "shell/qt/main_window.h"
#include "shell/qt/parts_form.h"
#include "shell/qt/program.h"
#include "support/paired_timing.h"
#include "ui/ui.h"

namespace {

using namespace talmiro;

// Answers every box with its default while the list is prepared.
class DefaultsUi final : public ui::Ui {
 public:
  ui::Answer ShowMessage(const ui::MessageRequest& request) override { return ui::DefaultAnswer(request); }
  void SetStatusText(std::string_view) override {}
  void SetWaitCursor(bool) override {}
  void EnableMainWindow(bool) override {}
  void BringMainWindowToFront() override {}
  ui::FileDialogResult ShowFileDialog(const ui::FileDialogRequest&) override { return {}; }
  std::optional<std::string> ChooseFolder(std::string_view, std::string_view) override { return std::nullopt; }
  int RunModal(ui::Dialog&) override { return 0; }
  int ShowPopupMenu(const std::vector<ui::MenuEntry>&, const std::function<bool(int)>&) override { return 0; }
};

// A demo installation whose regular table holds 200 parts (the demo list repeated), written to
// its engine parts file so that every start shows them.
struct Installation {
  QTemporaryDir dir;
  app::StartOptions options;

  Installation() {
    const QString root = dir.path() + QStringLiteral("/home");
    QProcess::execute(QStringLiteral(TALMIRO_CLI), {QStringLiteral("--home"), root, QStringLiteral("init"), QStringLiteral("--demo")});
    options.home = root.toStdString();
    options.profile = (dir.path() + QStringLiteral("/profile.ini")).toStdString();
    options.lockFolder = dir.path().toStdString();
    qt::Program program;
    std::string error;
    if (program.Start(options, error) != qt::Program::Outcome::kRunning) return;
    DefaultsUi defaults;
    const ui::ScopedUi quiet(defaults);
    const std::string demo = "C:\\zelta\\inp\\DEMO.MRP";
    while (entry::Parts().count() < 200) {
      const int before = entry::Parts().count();
      entry::ReadMrpFile(demo);
      if (entry::Parts().count() == before) break;
    }
    program.window().close();
  }
};

Installation& TheInstallation() {
  static Installation installation;
  return installation;
}

void PaintFirst(QWidget& viewport, QWidget& window) {
  // Painting happens from the event loop once the window is exposed.
  while (!viewport.isVisible() || viewport.visibleRegion().isEmpty()) QApplication::processEvents();
  window.repaint();
}

// The baseline: a plain main window with a stock table view of the same 200 rows of 17 texts,
// from nothing to its first paint.
double PlainTableToFirstPaintMs() {
  QElapsedTimer clock;
  clock.start();
  QMainWindow window;
  QStandardItemModel model(200, 17);
  for (int r = 0; r < 200; ++r)
    for (int c = 0; c < 17; ++c) model.setItem(r, c, new QStandardItem(QStringLiteral("PART%1").arg(r * 17 + c)));
  auto* table = new QTableView;
  table->setModel(&model);
  window.setCentralWidget(table);
  window.resize(1000, 600);
  window.show();
  PaintFirst(*table->viewport(), window);
  const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  window.close();
  return ms;
}

// Start to the first paint of the parts grid, paired with the plain window.
void BM_StartToFirstPaint(benchmark::State& state) {
  Installation& inst = TheInstallation();
  std::vector<double> started, plain;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    qt::Program program;
    std::string error;
    if (program.Start(inst.options, error) != qt::Program::Outcome::kRunning) {
      state.SkipWithError(error.c_str());
      return;
    }
    PaintFirst(*program.window().form().gridView().viewport(), program.window());
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    started.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    state.counters["rows"] = entry::Parts().count();
    state.PauseTiming();
    program.window().close();
    plain.push_back(PlainTableToFirstPaintMs());
    state.ResumeTiming();
  }
  state.counters["program_ms"] = bench::Median(started);
  state.counters["plain_window_ms"] = bench::Median(plain);
  state.counters["ratio"] = bench::Median(started) / bench::Median(plain);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A refill of 201 grid rows of 17 columns with drawing suspended, then one repaint.
void BM_GridRefill200(benchmark::State& state) {
  ui::Grid grid;
  grid.SetCols(17);
  grid.SetRows(201);
  qt::GridView view(grid);
  view.resize(1000, 600);
  view.show();
  QApplication::processEvents();
  int round = 0;
  for (auto _ : state) {
    ++round;
    grid.SetRedraw(false);
    for (int r = 1; r < 201; ++r) {
      grid.SetText(r, 0, std::to_string(r));
      for (int c = 1; c < 17; ++c) grid.SetText(r, c, "PART" + std::to_string(r * 17 + c + round));
    }
    grid.SetRedraw(true);
    view.viewport()->repaint();
  }
}
BENCHMARK(BM_GridRefill200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
