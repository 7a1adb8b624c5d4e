// The Quadrant dialog in the desktop program: its grid drawn from the Grid port, the operator's
// choices in the Quad and HVS drop-downs stored per station through the port's edit rules, and
// a cell outside those columns refused.
#include <QComboBox>
#include <QtTest>

#include "patterns/quadrant_dialog.h"
#include "records/nest_config.h"
#include "shell/qt/dialog_window.h"
#include "shell/qt/grid_view.h"
#include "support/qt_test_support.h"

using talmiro::qt::DialogWindow;
using talmiro::qt::GridView;
namespace patterns = talmiro::patterns;
namespace config = talmiro::config;

class QuadrantDialogTest : public QObject {
  Q_OBJECT

 private:
  static config::_tools Tool(int station, const char* shape, int priority) {
    config::_tools t;
    t.set_station(static_cast<int16_t>(station));
    t.set_keyLetter('K');
    t.set_sizeLetter('A');
    t.set_shape(shape);
    t.set_sizeX(10000);
    t.set_sizeY(shape[0] == 'R' && shape[1] == 'E' ? 30000 : 10000);
    t.set_autoIndex(station == 20 ? 'A' : ' ');
    t.set_stationPriority(static_cast<int16_t>(priority));
    return t;
  }

  // Opens the editor of a grid cell and chooses the drop-down's item.
  static bool Choose(GridView& view, int row, int col, int item) {
    view.setCurrentIndex(view.IndexOf(row, col));
    QTest::keyClick(&view, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(view.openEditor());
    if (!combo || item >= combo->count()) return false;
    combo->setCurrentIndex(item);
    QTest::keyClick(combo, Qt::Key_Return);
    return true;
  }

 private Q_SLOTS:
  void EditsThroughTheDropDownsAreStoredPerStation() {
    config::Configuration() = config::NestConfig();
    patterns::UsedToolList used;
    used.Reset();
    // Station 12 and 112 share a position in the old tables; here each keeps its own choice.
    const config::_tools tools[] = {Tool(112, "RE", 2), Tool(12, "RO", 1), Tool(20, "SQ", 3)};
    for (const config::_tools& t : tools) used.tools[static_cast<size_t>(used.count++)] = t;
    patterns::StationPaths paths;
    patterns::QuadrantDialog dialog(used, paths);
    dialog.Init();
    DialogWindow window(dialog, nullptr);
    window.Refresh();
    window.resize(900, 420);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = window.findChild<GridView*>(QStringLiteral("control%1").arg(patterns::kIdQuadrantGrid));
    QVERIFY(view);
    talmiro::ui::Grid& grid = dialog.grid();
    // Priority order: 12, 112, 20.
    QCOMPARE(view->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral(" 12"));
    QCOMPARE(view->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("112"));
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Quad"));

    QVERIFY(Choose(*view, 2, patterns::kQuadColumn, 3));  // "3  start from Top Left "
    QTRY_VERIFY(!view->openEditor());
    QCOMPARE(grid.Text(2, patterns::kQuadColumn), std::string("3"));
    QCOMPARE(view->IndexOf(2, patterns::kQuadColumn).data().toString(), QStringLiteral("3"));
    QVERIFY(Choose(*view, 1, patterns::kHvsColumn, 2));  // "V  vertical"
    QTRY_VERIFY(!view->openEditor());
    QCOMPARE(grid.Text(1, patterns::kHvsColumn), std::string("V"));
    QCOMPARE(paths.Quadrant(112), '3');
    QCOMPARE(paths.Quadrant(12), '0');
    QCOMPARE(paths.Hvs(12), 'V');

    // Only the Quad and HVS cells of tool rows open an editor.
    view->setCurrentIndex(view->IndexOf(1, 6));
    QTest::keyClick(view, Qt::Key_F2);
    QVERIFY(!view->openEditor());
    view->setCurrentIndex(view->IndexOf(5, patterns::kQuadColumn));
    QTest::keyClick(view, Qt::Key_F2);
    QVERIFY(!view->openEditor());
    talmiro::qt::testing::KeepScreenshot(window, QStringLiteral("quadrant_dialog"));
  }
};

QTEST_MAIN(QuadrantDialogTest)
#include "quadrant_dialog_test.moc"
