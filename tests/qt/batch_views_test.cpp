// A batch status view in the desktop program: its grid is the grid widget over the view's Grid
// port, the current row it reports changes the text below, the wheel moves the top row, an
// edit is refused and "Close" ends it.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include <QListWidget>

#include "batch/batch_dialog.h"
#include "batch/mrp_view.h"
#include "batch/pattern_list_view.h"
#include "shell/qt/dialog_window.h"
#include "shell/qt/grid_view.h"
#include "support/qt_test_support.h"

using talmiro::qt::DialogWindow;
using talmiro::qt::GridView;
namespace batch = talmiro::batch;
namespace entry = talmiro::entry;

class BatchViewsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The Batch Nesting dialog while its batch runs: the run's end, told from the controller's
  // timer tick, enables the buttons again without the operator doing anything; Close during a
  // run stops it after the entry and the window closes by itself when the run has ended.
  void BatchDialogFollowsTheRun() {
    bool running = false;
    batch::BatchRunHost host;
    host.running = [&running] { return running; };
    batch::BatchDialog dialog(host);
    dialog.Init();
    dialog.AddEntries({"C:\\ZELTA\\INP\\DEMO", "C:\\ZELTA\\INP\\BATCH1", "C:\\ZELTA\\INP\\BATCH2"});
    DialogWindow window(dialog, nullptr);
    window.Refresh();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* run = window.findChild<QPushButton*>(QStringLiteral("control%1").arg(batch::BatchDialog::kRun));
    auto* close = window.findChild<QPushButton*>(QStringLiteral("control%1").arg(batch::BatchDialog::kClose));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("control%1").arg(batch::BatchDialog::kList));
    QVERIFY(run && close && list);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("C:\\ZELTA\\INP\\BATCH1"));
    running = true;
    dialog.Refresh();
    QTRY_VERIFY(!run->isEnabled());
    QVERIFY(close->isEnabled());
    talmiro::qt::testing::KeepScreenshot(window, QStringLiteral("batch_dialog_running"));
    running = false;
    dialog.Refresh();
    QTRY_VERIFY(run->isEnabled());
    QVERIFY(close->isEnabled());

    running = true;
    dialog.Refresh();
    QTRY_VERIFY(!run->isEnabled());
    close->click();  // stop after this entry: the window stays while the entry runs
    QTRY_VERIFY(!close->isEnabled());
    QVERIFY(!dialog.ended());
    QVERIFY(window.isVisible());
    running = false;
    dialog.Refresh();
    QVERIFY(dialog.ended());
    QTRY_VERIFY(!window.isVisible());
  }

  void MrpViewInTheGridWidget() {
    entry::PartsEntry parts;
    for (int i = 0; i < 30; ++i) {
      entry::PartEntry& row = parts.row(parts.InsertAt(parts.count()));
      row.filePath = "C:\\JOBS\\PART" + std::to_string(i + 1);
      row.set_quantity(i + 1);
    }
    batch::MrpView view("C:\\JOBS\\LIST.MRP", parts, false);
    bool checked = false;
    talmiro::qt::testing::WhenModalOpens([&](QWidget* w) {
      QCOMPARE(w->windowTitle(), QStringLiteral("MRP file - C:\\JOBS\\LIST.MRP"));
      auto* grid = w->findChild<GridView*>(QStringLiteral("control%1").arg(batch::kIdViewGrid));
      QVERIFY(grid);
      QVERIFY(!w->findChild<QTableWidget*>());
      auto* text = w->findChild<QLabel*>(QStringLiteral("control%1").arg(batch::kIdMrpPathText));
      QVERIFY(text);
      QCOMPARE(text->text(), QStringLiteral("C:\\JOBS\\PART1"));
      QCOMPARE(grid->model()->rowCount(), 40);  // (30 / 10) * 10 + 11 rows, the header apart

      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(3, 2).center());
      QCOMPARE(view.currentRow(), 3);
      QTRY_COMPARE(text->text(), QStringLiteral("C:\\JOBS\\PART3"));

      QTest::keyClick(grid, Qt::Key_A);
      QVERIFY(!grid->openEditor());
      QCOMPARE(view.grid().Text(3, 1), std::string("PART3"));

      QWheelEvent down(grid->CellRect(2, 1).center(), grid->viewport()->mapToGlobal(grid->CellRect(2, 1).center()), {},
                       {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
      QApplication::sendEvent(grid->viewport(), &down);
      QCOMPARE(view.grid().topRow(), 2);

      talmiro::qt::testing::KeepScreenshot(*w, QStringLiteral("mrp_view"));
      checked = true;
      QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("control1")), Qt::LeftButton);
    });
    QCOMPARE(DialogWindow::Run(view, nullptr), 1);
    QVERIFY(checked);
  }

  // The pattern list as the operator sees it: the grid, its two buttons and "Close".
  void PatternListLayout() {
    batch::BatchTables tables;
    for (int i = 0; i < 3; ++i) {
      batch::ResultPattern p;
      p.patternName = "JOB70" + std::to_string(i + 1);
      p.marked = i == 1;
      p.sheetMaterial = "SPCC";
      p.sheetThickness = 1.2;
      p.sheetX = 2438;
      p.sheetY = 1219;
      p.sheetCount = 1;
      p.ratio = 67.297 / (i + 1);
      tables.resultPatterns.push_back(p);
    }
    batch::PatternListView view("JOB7", tables);
    talmiro::qt::testing::WhenModalOpens([&](QWidget* w) {
      QVERIFY(w->findChild<GridView*>());
      for (const int id : {batch::kIdPartsInfo, batch::kIdWarningInfo, talmiro::ui::kIdOk})
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("control%1").arg(id)));
      talmiro::qt::testing::KeepScreenshot(*w, QStringLiteral("pattern_list_view"));
      QTest::keyClick(w, Qt::Key_Escape);
    });
    QCOMPARE(DialogWindow::Run(view, nullptr), 0);
  }
};

QTEST_MAIN(BatchViewsTest)
#include "batch_views_test.moc"
