// The grid widget over the Grid port: what it draws from the grid and what it forwards.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include "shell/qt/grid_model.h"
#include "shell/qt/grid_view.h"
#include "shell/qt/virtual_keys.h"
#include "ui/grid.h"

using talmiro::qt::GridView;
using talmiro::ui::Grid;

// Each test builds its own Grid, puts a GridView on it and checks both directions: state set on
// the grid has to show in the view, and input sent to the view has to come back through the grid's
// events and cells. Grid row 0 and column 0 become the view's headers, so grid cell (2, 1) is
// model cell (1, 0); IndexOf and CellRect take grid numbers, while the Qt calls take model
// numbers.
class GridViewTest : public QObject {
  Q_OBJECT

 private:
  // Header row, number column and four data columns over 10 rows.
  static void Shape(Grid& grid, int rows = 11) {
    grid.SetCols(5);
    grid.SetRows(rows);
    const char* headers[] = {"No.", "File Name", "Quantity", "UL", "Rot"};
    for (int c = 0; c < 5; ++c) grid.SetText(0, c, headers[c]);
    // Starts at 1 so that the caption "No." in the corner cell is kept.
    for (int r = 1; r < rows; ++r) grid.SetText(r, 0, std::to_string(r));
  }

 private Q_SLOTS:
  void DrawsTheGridsStateWithHeadersWidthsAndHiddenColumns() {
    Grid grid;
    Shape(grid);
    grid.SetText(2, 1, "PART\xC4");  // Latin-1 reaches the screen as its character
    grid.SetColWidth(1, 1800);
    grid.SetColHidden(4, true);
    GridView view(grid);
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QCOMPARE(view.model()->rowCount(), 10);
    QCOMPARE(view.model()->columnCount(), 4);
    // Model section 1 is grid column 2 across and grid row 2 down, hence "Quantity" and "2".
    QCOMPARE(view.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Quantity"));
    QCOMPARE(view.model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
    QCOMPARE(view.IndexOf(2, 1).data().toString(), QString::fromUtf8("PART\u00C4"));
    const int dpi = view.logicalDpiX();
    // A twip is 1/1440 inch, so at 96 dpi 1800 twips come to 120 pixels. The width is computed
    // from the view's own dpi because the test may run on a screen with another one.
    QCOMPARE(view.columnWidth(0), talmiro::qt::PixelsOfTwips(1800, dpi));
    QVERIFY(view.isColumnHidden(3));

    // The system changes the grid; the view follows.
    grid.SetRows(41);
    grid.SetColHidden(4, false);
    grid.SetCurrentCell(5, 2);
    grid.SetRowSelected(7, true);
    grid.SetTopRow(9);
    QCOMPARE(view.model()->rowCount(), 40);
    QVERIFY(!view.isColumnHidden(3));
    QCOMPARE(view.currentIndex(), view.IndexOf(5, 2));
    QVERIFY(view.selectionModel()->isRowSelected(view.IndexOf(7, 1).row(), {}));
    // The scroll bar counts data rows from 0 and the grid's top row counts from 1, so top row 9 is
    // value 8.
    QCOMPARE(view.verticalScrollBar()->value(), 8);

    // Widths the operator drags go back to the grid in twips.
    view.horizontalHeader()->resizeSection(1, 120);
    QCOMPARE(grid.ColWidth(2), talmiro::qt::TwipsOfPixels(120, dpi));
  }

  void EditsPassTheBeforeAndAfterEditRules() {
    Grid grid;
    Shape(grid);
    std::vector<std::string> after;
    // Runs before an editor opens, so what it sets on the grid shapes that very editor: four
    // characters at most in column 2, the choices S and C in column 3.
    grid.events.beforeEdit = [&](int, int col, bool& cancel) {
      cancel = col == 1;  // "File Name" is refused here
      if (col == 2) grid.SetEditMaxLength(4);
      grid.SetColComboList(3, col == 3 ? "S|C" : "");
    };
    grid.events.afterEdit = [&](int row, int col) {
      after.push_back(std::to_string(row) + "," + std::to_string(col) + "=" + grid.Text(row, col));
    };
    GridView view(grid);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    view.setCurrentIndex(view.IndexOf(1, 1));
    // Typing would normally open an editor; after the refusal neither the view nor the grid may be
    // left in the editing state.
    QTest::keyClick(&view, Qt::Key_X);
    QVERIFY(!view.openEditor());
    QVERIFY(!grid.editing());

    view.setCurrentIndex(view.IndexOf(1, 2));
    // The typed key opens the editor and is also its first character, which is why the result
    // below starts with 1.
    QTest::keyClick(&view, Qt::Key_1);
    auto* line = qobject_cast<QLineEdit*>(view.openEditor());
    QVERIFY(line);
    QCOMPARE(line->maxLength(), 4);
    QTest::keyClicks(line, QStringLiteral("2a456"));
    QTest::keyClick(line, Qt::Key_Return);
    // Retried while events run, since the editor need not be gone as soon as the key press
    // returns.
    QTRY_VERIFY(!view.openEditor());
    // "1" and then "2a456" fill the four places with 12a4; the 5 and the 6 are dropped. The letter
    // stays, as only the length is limited here.
    QCOMPARE(after, (std::vector<std::string>{"1,2=12a4"}));

    // A drop-down column edits through its list.
    view.setCurrentIndex(view.IndexOf(2, 3));
    QTest::keyClick(&view, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(view.openEditor());
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    combo->setCurrentIndex(1);
    // The system commits the pending edit before a command reads the table.
    grid.CommitPendingEdit();
    QCOMPARE(grid.Text(2, 3), "C");
    QCOMPARE(after.back(), "2,3=C");

    // Esc leaves the cell as it was, without an after-edit.
    view.setCurrentIndex(view.IndexOf(3, 2));
    QTest::keyClick(&view, Qt::Key_F2);
    QVERIFY(view.openEditor());
    QTest::keyClick(view.openEditor(), Qt::Key_Escape);
    QTRY_VERIFY(!view.openEditor());
    QVERIFY(!grid.editing());
    // Still the two entries from Quantity and the drop-down list; the cancelled edit added none.
    QCOMPARE(after.size(), size_t{2});
  }

  void ForwardsTheOperatorsActions() {
    Grid grid;
    // Thirty data rows do not fit into a view 300 pixels high, which leaves room for the wheel to
    // scroll.
    Shape(grid, 31);
    std::vector<std::string> log;
    grid.events.headerLeftClick = [&](int col) { log.push_back("header " + std::to_string(col)); };
    grid.events.headerRightClick = [&](int col) { log.push_back("header right " + std::to_string(col)); };
    grid.events.cellRightClick = [&](int row, int col) {
      log.push_back("right " + std::to_string(row) + "," + std::to_string(col));
    };
    grid.events.doubleClick = [&](int row, int col) {
      log.push_back("double " + std::to_string(row) + "," + std::to_string(col));
    };
    grid.events.keyDown = [&](int key, bool shift, bool ctrl) {
      log.push_back("key " + std::to_string(key) + (shift ? " shift" : "") + (ctrl ? " ctrl" : ""));
    };
    grid.events.wheel = [&](int delta) {
      log.push_back(delta > 0 ? "wheel forward" : "wheel back");
      // The handler does the scrolling itself: one step back takes the top row from 1 to 2.
      grid.SetTopRow(grid.topRow() + (delta > 0 ? -1 : 1));
    };
    // Rows beyond the third cannot stay selected.
    grid.events.selectionChanged = [&] {
      // Loops over a copy, because SetRowSelected changes the selection while the loop runs.
      for (int row : std::vector<int>(grid.SelectedRows()))
        if (row > 3) grid.SetRowSelected(row, false);
    };
    GridView view(grid);
    view.resize(500, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Mouse events go to the viewports, where Qt's scroll areas receive them, and the positions
    // are relative to those.
    QTest::mouseClick(view.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      view.CellRect(0, 2).center());
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, view.CellRect(4, 3).center());
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.CellRect(2, 1).center());
    QTest::keyClick(&view, Qt::Key_F5);
    QTest::keyClick(&view, Qt::Key_Delete, Qt::ShiftModifier);
    // An angle delta of -120 is one notch of a common wheel, turned towards the operator.
    QWheelEvent down(view.CellRect(2, 1).center(), view.viewport()->mapToGlobal(view.CellRect(2, 1).center()),
                     {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &down);
    QCOMPARE(grid.topRow(), 2);
    QCOMPARE(view.verticalScrollBar()->value(), 1);

    // Keys arrive as virtual key codes: 116 is F5 and 46 is Delete. QTest presses the Shift key
    // itself before Delete, hence the separate entry with 16.
    QCOMPARE(log, (std::vector<std::string>{"header 2", "right 4,3", "double 2,1", "key 116", "key 16 shift", "key 46 shift",
                                            "wheel back"}));

    // Row selection reaches the grid, and the grid's rule takes back what it refuses.
    view.selectionModel()->select(QItemSelection(view.IndexOf(2, 1), view.IndexOf(5, 4)),
                                  QItemSelectionModel::ClearAndSelect);
    // Rows 2 to 5 were selected; the handler took back 4 and 5.
    QCOMPARE(grid.SelectedRows(), (std::vector<int>{2, 3}));
    // selectedRows counts a row only when all its columns are selected, so the selection above
    // spans columns 1 to 4.
    QCOMPARE(view.selectionModel()->selectedRows().size(), 2);
  }

  // Qt Test calls this first to fill the table, then runs VirtualKeys once per row.
  void VirtualKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("vk");
    QTest::newRow("digit") << static_cast<int>(Qt::Key_7) << 0 << 0x37;
    // Qt uses the same key for both sevens; only the keypad modifier separates 0x67 from 0x37.
    QTest::newRow("keypad digit") << static_cast<int>(Qt::Key_7) << static_cast<int>(Qt::KeypadModifier) << 0x67;
    QTest::newRow("letter") << static_cast<int>(Qt::Key_Q) << 0 << 0x51;
    QTest::newRow("F5") << static_cast<int>(Qt::Key_F5) << 0 << 0x74;
    QTest::newRow("Delete") << static_cast<int>(Qt::Key_Delete) << 0 << 0x2E;
    // A key without a virtual key code gives 0.
    QTest::newRow("none") << static_cast<int>(Qt::Key_Launch0) << 0 << 0;
  }
  void VirtualKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, vk);
    QCOMPARE(talmiro::qt::VirtualKeyOf(key, Qt::KeyboardModifiers(modifiers)), vk);
  }
};

QTEST_MAIN(GridViewTest)
#include "grid_view_test.moc"
