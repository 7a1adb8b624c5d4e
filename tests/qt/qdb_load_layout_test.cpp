// The QDB Load dialog on screen: the parts table takes the free space as the window grows, and
// choosing several of its rows chooses those parts in the client.
#include <QTableWidget>
#include <QtTest>

#include "exchange/qdb_load_dialog.h"
#include "shell/qt/dialog_window.h"
#include "suite/qdb_database_client.h"
#include "support/qt_test_support.h"
#include "support/test_installation.h"

using talmiro::qt::DialogWindow;
namespace suite = talmiro::suite;
using Dialog = talmiro::exchange::QdbLoadDialog;

class QdbLoadLayoutTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void ThePartsTableGrowsAndTakesSeveralRows() {
    talmiro::testing::TestInstallation installation;
    const char* path = "C:\\ZELTA\\QDB\\LAYOUT.QDB";
    {
      // The block ends the database object's life once the three parts are stored, before the
      // client is pointed at the same path.
      suite::QdbDatabase db;
      QVERIFY(db.Create(path));
      for (const char* name : {"BRACKET", "COVER", "FLANGE"}) {
        suite::QdbNewPart part;
        part.folder = "DEMO";
        part.name = name;
        part.material = "SPCC";
        part.thickness = 1200;
        part.machine = "QZ2510";
        part.ncd = "G90\nM30\n";
        QVERIFY(db.PutPart(part));
      }
    }
    suite::QdbDatabaseClient client;
    client.SetServer(path);
    Dialog dialog(client, false, "QZ2510", "C:\\ZELTA\\INP\\~nc");
    dialog.Init();
    DialogWindow window(dialog, nullptr);
    window.Refresh();
    window.adjustSize();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A control's widget is found by its object name, "control" plus the dialog's id; findChild
    // gives null on a miss, hence the check before use.
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("control%1").arg(Dialog::kIdParts));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(2, 1)->text(), QStringLiteral("FLANGE"));
    // The stored 1200 reads as 1.2 mm shown in inches: 1.2 / 25.4 = 0.04724, cut to four decimals.
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("0.0472"));

    table->selectRow(0);
    // Select without a clear flag adds to the selection that selectRow made, and Rows widens the
    // single cell to its whole row. Rows 0 and 2 end up chosen with row 1 left out, so a plain
    // range could not pass.
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(dialog.At(Dialog::kIdParts).selection, (std::vector<int>{0, 2}));
    QCOMPARE(client.ChosenCount(), 2);

    const int before = table->height();
    window.resize(window.width() + 200, window.height() + 200);
    QTest::qWait(50);
    // The window gained 200 pixels in height; the table must take at least 150 of them, which
    // leaves some slack for the rest of the layout.
    QVERIFY2(table->height() >= before + 150, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(table->height())));
    talmiro::qt::testing::KeepScreenshot(window, QStringLiteral("qdb_load"));
  }
};

QTEST_MAIN(QdbLoadLayoutTest)
#include "qdb_load_layout_test.moc"
