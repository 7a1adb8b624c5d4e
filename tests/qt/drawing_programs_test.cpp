// The drawing programs on a nested demo installation, as scripts and the run controller start
// them: the picture written with --output (its size and a few pixels), and the failures that
// end them with a message and a non-zero exit.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "drawing/picture.h"
#include "shell/qt/picture_painter.h"
#include "support/qt_test_support.h"

using namespace talmiro;
using qt::testing::QtTestInstallation;

namespace {

using qt::testing::EngineProgram;
using qt::testing::Finished;
using qt::testing::RunProgram;

// Reads 32 bits in the host's byte order through memcpy, so the offset need not be aligned. Where
// fewer than four bytes are left the result is 0, so a short file shows up as a zero count or size
// and not as a read past its end.
int32_t I32At(const QByteArray& bytes, qsizetype at) {
  int32_t v = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&v, bytes.constData() + at, 4);
  return v;
}

// Is the pixel near the colour (a few steps for antialiasing)?
bool Near(QRgb pixel, QColor colour) {
  return std::abs(qRed(pixel) - colour.red()) < 12 && std::abs(qGreen(pixel) - colour.green()) < 12 &&
         std::abs(qBlue(pixel) - colour.blue()) < 12;
}

}  // namespace

// The test functions run in the order declared and share one installation that is nested once.
// Whatever one of them changes in the run's files the next one sees, so the test that cuts a file
// short puts it back, and the script that starts a new run comes last.
class DrawingProgramsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt Test calls this before the first test function and runs none of them if it fails, so the
  // tests can count on the nesting result being there and on data_ being set.
  void initTestCase() {
    QVERIFY(inst_.ok());
    const Finished nest = RunProgram(qt::testing::CliProgram(),
                              {QStringLiteral("--home"), inst_.root(), QStringLiteral("nest"), QStringLiteral("C:\\ZELTA\\INP\\DEMO.MRP")},
                              inst_.root());
    QCOMPARE(nest.code, 0);
    data_ = inst_.driveC() + QStringLiteral("/zelta/fms/data/");
  }

  void PatternDrawingsWriteTheirPicture() {
    QFile patterns(data_ + QStringLiteral("NSTPTRN.DAT"));
    QVERIFY(patterns.open(QIODevice::ReadOnly));
    const QByteArray pattern = patterns.readAll();
    // The file is a 4-byte count followed by the records, so these are bytes 24 and 28 of the
    // first record. Lengths are held in thousandths: 2438000 becomes 2438.0.
    const double sheetX = I32At(pattern, 4 + 24) / 1000.0, sheetY = I32At(pattern, 4 + 28) / 1000.0;
    // The largest piece of pattern 1, and its size from the engine's bytes of its nested entry.
    QFile locations(data_ + QStringLiteral("NSTLOC.DAT")), nested(data_ + QStringLiteral("NSTTMP.DAT"));
    QVERIFY(locations.open(QIODevice::ReadOnly) && nested.open(QIODevice::ReadOnly));
    const QByteArray loc = locations.readAll(), tmp = nested.readAll();
    double px = 0, py = 0, pw = 0, ph = 0;
    for (int i = 0; i < I32At(loc, 0); ++i) {
      const qsizetype at = 4 + i * 64;
      // Record i starts at 4 + i * 64, the third one at 132. Only records with 1 in the 16 bits at
      // offset 0, the pattern drawn below, and 0 in the 16 bits at offset 28 are taken.
      if ((loc[at] | (loc[at + 1] << 8)) != 1 || (loc[at + 28] | (loc[at + 29] << 8)) != 0) continue;
      // The entry number is stored from 1, in two bytes with the low one first. The cast keeps a
      // low byte of 128 or more from being extended with its sign over the high byte. Bytes 3 and
      // 0 give entry 2, whose width is then read at 4 + 2 * 160 + 88 = 412.
      const int entry = (static_cast<uint8_t>(loc[at + 2]) | (loc[at + 3] << 8)) - 1;
      const double w = I32At(tmp, 4 + entry * 160 + 88) / 1000.0, h = I32At(tmp, 4 + entry * 160 + 92) / 1000.0;
      if (w * h <= pw * ph) continue;
      px = I32At(loc, at + 20) / 1000.0, py = I32At(loc, at + 24) / 1000.0, pw = w, ph = h;
    }
    // Without a piece the sizes stay 0 and the last pixel check below would look at the sheet's
    // corner instead of at a part.
    QVERIFY(pw > 0);

    for (const char* program : {"NSTPDRAW", "FNPDRAW"}) {
      // The process id in the name keeps test programs running at the same time from writing the
      // same file.
      const QString png = QDir::temp().filePath(QStringLiteral("%1_%2.png").arg(QLatin1StringView(program)).arg(QCoreApplication::applicationPid()));
      const Finished drawn = RunProgram(EngineProgram(program), {QStringLiteral("1"), QStringLiteral("--output"), png, QStringLiteral("--width"), QStringLiteral("2400")}, inst_.root());
      QCOMPARE(drawn.code, 0);
      QImage image(png);
      QCOMPARE(image.width(), 2400);
      drawing::Picture frame;
      frame.frame = drawing::Box{0, 0, sheetX, sheetY, false};
      const drawing::Box view = frame.FrameWithBorder(0.02);
      // The width is given and the height follows from the bordered frame's proportions: a view
      // twice as wide as high would give 1200 rows. The frame is built from the size in the result
      // file, so the check doesn't depend on the demo's sheet.
      QCOMPARE(image.height(), static_cast<int>(std::lround(2400 * view.height() / view.width())));
      const QTransform toPixel = qt::PicturePainter::FitTransform(view, QSizeF(image.size()));
      auto pixel = [&](double x, double y) {
        const QPointF p = toPixel.map(QPointF(x, y));
        return image.pixel(static_cast<int>(p.x()), static_cast<int>(p.y()));
      };
      // One hundredth of the sheet's width outside both edges, about 24 for a sheet 2438 wide. The
      // point has to stay within the border added above to be in the picture at all.
      QVERIFY(Near(pixel(-sheetX * 0.01, -sheetX * 0.01), Qt::white));              // beside the sheet
      QVERIFY(Near(pixel(2.5, 2.5), QColor(QStringLiteral("#f4f1ea"))));           // the sheet's corner
      QVERIFY(Near(pixel(px + pw * 0.25, py + ph * 0.75), QColor(QStringLiteral("#dbe7f3"))));  // inside a part
      // QFile::copy does not overwrite, so a picture kept by an earlier run must go first or the
      // copy fails.
      QFile::remove(qt::testing::ArtifactPath(QStringLiteral("pattern_drawing_%1").arg(QLatin1StringView(program))));
      QVERIFY(QFile::copy(png, qt::testing::ArtifactPath(QStringLiteral("pattern_drawing_%1").arg(QLatin1StringView(program)))));
      QFile::remove(png);
    }

    // The same option writes SVG when the name ends in .svg. Here the text is checked instead of
    // pixels: at least one shape must be placed by a use element.
    const QString svg = QDir::temp().filePath(QStringLiteral("FNPDRAW_%1.svg").arg(QCoreApplication::applicationPid()));
    QCOMPARE(RunProgram(EngineProgram("FNPDRAW"), {QStringLiteral("2"), QStringLiteral("--output"), svg}, inst_.root()).code, 0);
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("<?xml"));
    QVERIFY(text.count("<use ") > 0);
    file.remove();
  }

  void ProgramViewerDrawsThePartsProgram() {
    // As "&Drawing" starts it: the row's path in lower case without its extension.
    const QString png = QDir::temp().filePath(QStringLiteral("gcodesim_%1.png").arg(QCoreApplication::applicationPid()));
    const QStringList args{QStringLiteral("c:\\zelta\\inp\\demo\\ventpnl"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("--output"), png, QStringLiteral("--width"), QStringLiteral("1160")};
    QCOMPARE(RunProgram(EngineProgram("GcodeSim"), args, inst_.root()).code, 0);
    QImage image(png);
    QCOMPARE(image.width(), 1160);
    // VENTPNL is 580 x 380 with its hits on its edges: the picture has the part's proportions.
    QVERIFY(std::abs(image.height() - 1160 * 380 / 580) < 40);
    QVERIFY(Near(image.pixel(image.width() / 4, image.height() / 3), QColor(QStringLiteral("#dbe7f3"))));
    QFile::remove(qt::testing::ArtifactPath(QStringLiteral("gcodesim")));
    QVERIFY(QFile::copy(png, qt::testing::ArtifactPath(QStringLiteral("gcodesim"))));
    QFile::remove(png);

    // The quotes are part of the argument itself. The message must still name none.GCD, so the
    // program has to cope with them and add the extension.
    const Finished missing = RunProgram(EngineProgram("GcodeSim"), {QStringLiteral("\"c:\\zelta\\inp\\demo\\none\""), QStringLiteral("0"), QStringLiteral("0"),
                                                     QStringLiteral("--output"), png}, inst_.root());
    QCOMPARE(missing.code, 3);
    QVERIFY2(missing.errors.contains(QStringLiteral("none.GCD cannot be read")), qPrintable(missing.errors));
  }

  // Two exit codes are told apart: 3 when the arguments are well formed but the run's data cannot
  // give the picture, 2 when an argument itself is refused, such as a pattern that is no number or
  // an output name ending in .gif.
  void FailuresEndWithAMessageAndNotZero() {
    const QString out = QDir::temp().filePath(QStringLiteral("bad_%1.png").arg(QCoreApplication::applicationPid()));
    Finished f = RunProgram(EngineProgram("NSTPDRAW"), {QStringLiteral("99"), QStringLiteral("--output"), out}, inst_.root());
    QCOMPARE(f.code, 3);
    QVERIFY2(f.errors.contains(QStringLiteral("NSTPDRAW: Pattern 99 is not in the run")), qPrintable(f.errors));
    f = RunProgram(EngineProgram("NSTPDRAW"), {QStringLiteral("x1")}, inst_.root());
    QCOMPARE(f.code, 2);
    f = RunProgram(EngineProgram("NSTPDRAW"), {QStringLiteral("1"), QStringLiteral("--output"), QStringLiteral("a.gif")}, inst_.root());
    QCOMPARE(f.code, 2);
    // A result file cut short.
    QFile patterns(data_ + QStringLiteral("NSTPTRN.DAT"));
    QVERIFY(patterns.open(QIODevice::ReadWrite));
    const QByteArray whole = patterns.readAll();
    QVERIFY(patterns.resize(100));
    patterns.close();
    f = RunProgram(EngineProgram("FNPDRAW"), {QStringLiteral("1"), QStringLiteral("--output"), out}, inst_.root());
    // The whole file is written back before the result is checked, because a failed QCOMPARE
    // returns at once and would leave the cut file to the next test.
    QVERIFY(patterns.open(QIODevice::WriteOnly));
    patterns.write(whole);
    patterns.close();
    QCOMPARE(f.code, 3);
    QVERIFY2(f.errors.contains(QStringLiteral("NSTPTRN.DAT")), qPrintable(f.errors));
    // None of the failed runs given this name, neither the unknown pattern nor the cut file, may
    // leave a picture behind.
    QVERIFY(!QFileInfo::exists(out));
  }

  // The script's picture of a Choose Pattern row as PNG: drawn by the pattern drawing program.
  void ScriptPictureAsPng() {
    QTemporaryDir dir;
    // The blank in the folder's name checks that the quoted path in the script reaches the drawing
    // program as one argument.
    const QString png = dir.path() + QStringLiteral("/with blank/row2.png");
    QVERIFY(QDir().mkpath(QFileInfo(png).path()));
    const QString script = dir.path() + QStringLiteral("/script.txt");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("files C:\\ZELTA\\INP\\DEMO.MRP\ncommand \"&New\"\nanswer yes\ncommand \"&Load from MRP File...\"\n"
                              "dialog \"Choose Pattern\" picture 2 \"%1\"\ncommand \"&Nesting\"\nwait 120\n").arg(png).toUtf8());
    file.close();
    const Finished run = RunProgram(qt::testing::CliProgram(), {QStringLiteral("--home"), inst_.root(), QStringLiteral("run"), script}, inst_.root());
    QCOMPARE(run.code, 0);
    QImage image(png);
    // The script gives no width, so this is the width a picture gets when none is asked for.
    QCOMPARE(image.width(), 1600);
  }

 private:
  QtTestInstallation inst_;
  QString data_;
};

QTEST_MAIN(DrawingProgramsTest)
#include "drawing_programs_test.moc"
