// The layout editor's window on a nested demo run: a part dragged over another turns red and
// goes back when dropped; a deleted part and Save leave a LAYOUT.DAT that the layout import
// takes back into the run's files, the counts with it.
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QStatusBar>
#include <QtTest>

#include "common/engine_context.h"
#include "config/folder_paths.h"
#include "drawing/layout_edit.h"
#include "gui/common/layout_editor.h"
#include "gui/common/layout_editor_window.h"
#include "platform/counted_file.h"
#include "shell/qt/picture_view.h"
#include "suite/composer_link_lib.h"
#include "support/qt_test_support.h"

using namespace talmiro;

namespace {

// Takes the middle of the piece's bounds as the window shows it now and turns it into view pixels,
// so a result kept from before a move or a deletion may no longer lie on that piece.
QPointF Centre(gui::LayoutEditorWindow& window, int piece) {
  const drawing::Box box = drawing::PieceBounds(window.shown(), window.shown().pieces[static_cast<size_t>(piece)]);
  return window.view()->ToPixel({(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2});
}

// The event is handled before this returns, so the window can be checked on the next line. Qt
// wants no button named for a move, and held gives the buttons down after the event: the left one
// for press and move, none for release.
void Mouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Adds the pieces per sheet over the quantity records of pattern 1: two records with 3 and 2 give
// 5. A file that cannot be read gives -1, which no real count can equal.
int PiecesOnFirstPattern() {
  std::vector<patterns::QuantityRecord> quantities;
  if (!platform::ReadCountedFile(config::NsDataPath("NSTQNTY.DAT"), quantities)) return -1;
  int n = 0;
  for (const patterns::QuantityRecord& q : quantities) n += q.pattern() == 1 ? q.perSheet() : 0;
  return n;
}

}  // namespace

class LayoutEditorTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void RefusedDropThenSaveAndImport() {
    qt::testing::QtTestInstallation inst;
    QVERIFY(inst.ok());
    QProcess nest;
    nest.start(qt::testing::CliProgram(), {QStringLiteral("--home"), inst.root(), QStringLiteral("nest"), QStringLiteral("C:\\ZELTA\\INP\\DEMO.MRP")});
    QVERIFY(nest.waitForFinished(120000) && nest.exitCode() == 0);
    // The engine code now runs inside the test, without a --home argument, so the environment must
    // name the installation before the context is opened.
    qputenv("TALMIRO_HOME", inst.root().toLocal8Bit());
    const auto context = engines::EngineContext::Open("LayoutEditor");
    QVERIFY(context);
    QCOMPARE(suite::ComposerLink().LeExportDataToLE(0), 1);

    const std::string path = suite::LayoutExchangePath();
    drawing::RunLayout layout;
    std::vector<std::string> names;
    std::string error;
    QVERIFY2(gui::LoadLayout(path, layout, names, error), error.c_str());
    drawing::PartLibrary parts;
    drawing::LayoutEdit edit(layout, parts);
    // Saving writes the edited layout to the path the export used, and that is where the import
    // later in the test picks it up.
    gui::LayoutEditorWindow window(edit, names, [&] { return gui::SaveLayout(path, edit.layout(), error); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const size_t pieces = window.shown().pieces.size();
    QVERIFY(pieces >= 2);
    const int before = PiecesOnFirstPattern();
    QCOMPARE(before, static_cast<int>(pieces));

    // The first part dragged onto the second: red while held there, back in its place after.
    const drawing::Point corner = edit.Corner(0, 0);
    qt::PictureView* view = window.view();
    Mouse(view, QEvent::MouseButtonPress, Centre(window, 0), Qt::LeftButton);
    // Taken once, before the move, so that the part is dropped at the very point where it was
    // shown in red.
    const QPointF target = Centre(window, 1);
    Mouse(view, QEvent::MouseMove, target, Qt::LeftButton);
    QCOMPARE(window.shown().pieces[0].tint, drawing::Ink::kRefused);
    qt::testing::KeepScreenshot(window, QStringLiteral("layout_editor_refused"));
    Mouse(view, QEvent::MouseButtonRelease, target, Qt::NoButton);
    QCOMPARE(edit.Corner(0, 0).x, corner.x);
    QCOMPARE(edit.Corner(0, 0).y, corner.y);
    QVERIFY(window.statusBar()->findChild<QLabel*>()->text().contains(QStringLiteral("cannot lie there")));
    // A refused drop must not count as a change, or the window would hold an unsaved edit that
    // moved nothing.
    QVERIFY(!edit.modified());

    // The first part deleted and the layout saved: the import takes one piece fewer.
    QCOMPARE(window.selected(), 0);
    window.DeleteSelected();
    QCOMPARE(window.shown().pieces.size(), pieces - 1);
    window.Save();
    QVERIFY(window.saved());
    QCOMPARE(suite::ComposerLink().LeImportDataFromLE(0), 1);
    QCOMPARE(PiecesOnFirstPattern(), before - 1);
    std::vector<patterns::PatternRecord> patterns;
    QVERIFY(platform::ReadCountedFile(config::NsDataPath("NSTPTRN.DAT"), patterns));
    // One piece fewer on the same sheet must lower the pattern's ratio. The value compared with
    // was loaded before the edit, so this shows that the import works the figures out anew as well
    // as dropping the count.
    QVERIFY(patterns[0].ratio() < layout.patterns[0].ratio());
  }
};

QTEST_MAIN(LayoutEditorTest)
#include "layout_editor_test.moc"
