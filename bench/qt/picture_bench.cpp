// The pictures on screen (offscreen platform): a sheet of 300 pieces painted at a desktop
// window's size, and Choose Pattern's preview following the current row on a nested demo run
// (the row's picture made and painted at the preview's size).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "config/config_files.h"
#include "config/nesting_mode.h"
#include "drawing/pattern_preview.h"
#include "shell/qt/picture_painter.h"
#include "suite/installation.h"
#include "support/sheet_of_pieces.h"

namespace {

using namespace talmiro;

// Pictures are painted into a QImage in memory, so no window is needed. This benchmark builds its
// picture and the fitting transform once and times the fill and the painting. PreviewPerRowChange
// also times the making of the picture, on an installation prepared by the command-line program.
// Both clear the image before painting, and their QPainter ends with the iteration, before the
// image is filled again.
void PaintSheetOf300Pieces(benchmark::State& state) {
  const drawing::Picture picture = bench::SheetOfPieces();
  qt::PicturePainter painter(&picture);
  QImage image(1600, 900, QImage::Format_ARGB32_Premultiplied);
  const QTransform fit = qt::PicturePainter::FitTransform(picture.FrameWithBorder(0.02), QSizeF(image.size()));
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter p(&image);
    painter.Paint(p, fit);
  }
}
BENCHMARK(PaintSheetOf300Pieces)->Unit(benchmark::kMillisecond);

void PreviewPerRowChange(benchmark::State& state) {
  QTemporaryDir dir;
  const QString root = dir.path() + QStringLiteral("/home");
  // The order matters: nest works on the demo list in the home that init makes, so each process is
  // waited for, up to 120 seconds, before the next starts.
  for (const QStringList& args : {QStringList{QStringLiteral("init"), QStringLiteral("--demo")},
                                  QStringList{QStringLiteral("nest"), QStringLiteral("C:\\ZELTA\\INP\\DEMO.MRP")}}) {
    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    cli.setStandardErrorFile(QProcess::nullDevice());
    cli.start(QStringLiteral(TALMIRO_CLI), QStringList{QStringLiteral("--home"), root} + args);
    cli.waitForFinished(120000);
  }
  std::string error;
  const auto installation = suite::Installation::Open(root.toStdString(), error);
  // The configuration is loaded only once the installation is open, since the test stops at the
  // first failure.
  if (!installation || !config::NsLoadConfiguration()) {
    state.SkipWithError(error.c_str());
    return;
  }
  config::NsApplyModeExtensions();
  drawing::PatternPreview preview;
  QImage image(640, 400, QImage::Format_ARGB32_Premultiplied);
  int row = 1;
  for (auto _ : state) {
    // Rows 1 and 2 in turn: each change draws the row anew.
    row = row == 1 ? 2 : 1;
    const drawing::Picture* picture = preview.PictureOf(row, row == 1 ? "NEST0001" : "NEST0002");
    if (!picture) {
      state.SkipWithError(preview.error().c_str());
      return;
    }
    qt::PicturePainter painter(picture);
    image.fill(Qt::white);
    QPainter p(&image);
    // The fit is worked out anew because the frame belongs to the picture just made.
    painter.Paint(p, qt::PicturePainter::FitTransform(picture->FrameWithBorder(0.02), QSizeF(image.size())));
  }
}
BENCHMARK(PreviewPerRowChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when QApplication is constructed, so the variable must be set
  // before that.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
