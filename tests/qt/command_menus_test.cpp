// Menus, toolbar and keys built from a CommandTable, with the update rules applied.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

#include "shell/qt/command_menus.h"
#include "support/qt_test_support.h"
#include "ui/command_table.h"

namespace ui = talmiro::ui;
using talmiro::qt::CommandMenus;

// Each test builds its own Fixture, then compares the Qt actions with the table they were made
// from. A rule here is a command's `enabled` function, and `rows` is the state that the rules of
// commands 2 and 3 read.
class CommandMenusTest : public QObject {
  Q_OBJECT

 private:
  // The lambdas in the table capture `this`, so a Fixture must stay where it was built; a copy
  // would still read and change the first one's rows.
  struct Fixture {
    ui::CommandTable table;
    int rows = 0;
    std::vector<int> ran;
    Fixture() {
      auto add = [this](int id, const char* text, const char* keys, bool toolbar, const char* icon,
                        std::function<bool()> enabled) {
        ui::Command c;
        c.id = id;
        c.text = text;
        c.keys = keys;
        c.toolbar = toolbar;
        c.icon = icon;
        // The first line of the hint becomes the status tip and the second the tool tip, so
        // command 2 shows "Tip 2" as its tool tip.
        c.hint = std::string("Hint of ") + text + "\nTip " + std::to_string(id);
        c.enabled = std::move(enabled);
        c.action = [this, id] {
          ran.push_back(id);
          if (id == 1) ++rows;  // "Load" adds a row, which enables "Nesting"
        };
        table.Add(std::move(c));
      };
      add(1, "&Load from MRP File...", "Ctrl+O", true, "document-open", nullptr);
      add(2, "&Undo\tCtrl+Z", "Ctrl+Z, Alt+Backspace", true, "edit-undo", [this] { return rows > 0; });
      add(3, "&Nesting", "", true, "no-such-icon-anywhere", [this] { return rows > 0; });
      // Command 4 is in neither a menu nor the toolbar, so the test reaches it through its key
      // alone.
      add(4, "F5", "F5", false, "", nullptr);
      ui::MenuEntry file;
      file.text = "&File";
      // An entry left at its defaults stands for a separator, as does the id 0 in the toolbar list
      // below.
      file.children = {ui::MenuEntry{1, {}, {}}, ui::MenuEntry{}, ui::MenuEntry{2, {}, {}}};
      ui::MenuEntry run;
      run.text = "&Run";
      run.children = {ui::MenuEntry{3, {}, {}}};
      table.menuBar = {file, run};
      table.toolbar = {1, 0, 2, 3};
    }
  };

 private Q_SLOTS:
  void BuildsMenusToolbarAndKeysFromTheTable() {
    Fixture f;
    QMainWindow window;
    CommandMenus menus(f.table, window);
    menus.BuildMenuBar(*window.menuBar());
    auto* bar = window.addToolBar(QStringLiteral("Toolbar"));
    menus.BuildToolBar(*bar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QList<QAction*> top = window.menuBar()->actions();
    QCOMPARE(top.size(), 2);
    QCOMPARE(top[0]->text(), QStringLiteral("&File"));
    const QList<QAction*> file = top[0]->menu()->actions();
    QCOMPARE(file.size(), 3);
    QVERIFY(file[1]->isSeparator());
    QCOMPARE(file[2]->text(), QStringLiteral("&Undo\tCtrl+Z"));

    QAction* undo = menus.ActionFor(2);
    // The comma in "Ctrl+Z, Alt+Backspace" separates two shortcuts; a single QKeySequence would
    // read it as two strokes typed one after the other.
    QCOMPARE(undo->shortcuts().size(), 2);
    QCOMPARE(undo->shortcuts()[1], QKeySequence(QStringLiteral("Alt+Backspace")));
    QCOMPARE(undo->statusTip(), QStringLiteral("Hint of &Undo\tCtrl+Z"));
    QCOMPARE(undo->toolTip(), QStringLiteral("Tip 2"));
    QCOMPARE(bar->actions().size(), 4);
    for (int id : {1, 2, 3}) QVERIFY(!menus.ActionFor(id)->icon().isNull());  // theme, style or drawn

    // The update rules decide; a command runs only while its rule allows it.
    QVERIFY(!menus.ActionFor(3)->isEnabled());
    // Enabling the action by hand lets trigger() through, so the rule has to be asked again at
    // that moment: with rows at 0 the command is refused and the action is disabled again.
    menus.ActionFor(3)->setEnabled(true);  // as if the state changed after the last update
    menus.ActionFor(3)->trigger();
    QVERIFY(f.ran.empty());
    QVERIFY(!menus.ActionFor(3)->isEnabled());

    // Keys work without a menu entry; after the command every rule is applied again.
    QTest::keySequence(&window, QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(f.ran, (std::vector<int>{1}));
    QVERIFY(menus.ActionFor(3)->isEnabled());
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(f.ran, (std::vector<int>{1, 4}));

    // Before a menu opens its items are updated.
    f.rows = 0;
    // Changing rows directly updates no action; the signal that Qt sends when a menu is about to
    // open does.
    Q_EMIT top[1]->menu()->aboutToShow();
    QVERIFY(!menus.ActionFor(3)->isEnabled());
  }

  void PopupMenusOfferTheEntriesWithTheirRules() {
    Fixture f;
    QMenu menu;
    int chosen = 0;
    // The result arrives later, on trigger(), through the reference to `chosen`, which must
    // therefore outlive this call.
    talmiro::qt::FillPopupMenu(menu, {ui::MenuEntry{1, {}, {}}, ui::MenuEntry{}, ui::MenuEntry{3, {}, {}}}, &f.table,
                               [](int id) { return id != 3; }, chosen);
    const QList<QAction*> actions = menu.actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions[0]->text(), QStringLiteral("&Load from MRP File..."));
    QVERIFY(!actions[2]->isEnabled());
    actions[0]->trigger();
    QCOMPARE(chosen, 1);
  }
};

QTEST_MAIN(CommandMenusTest)
#include "command_menus_test.moc"
