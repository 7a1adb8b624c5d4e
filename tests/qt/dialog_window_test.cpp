// The generic renderer of Dialog models: widgets from controls, the operator's input into the
// model, the model's state back on screen, and the end of the dialog as the model decides.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <climits>

#include "records/nest_config.h"
#include "shell/qt/dialog_window.h"
#include "standins/nest_config_dialog.h"
#include "support/qt_test_support.h"
#include "ui/dialog.h"

using talmiro::qt::DialogWindow;
namespace ui = talmiro::ui;

namespace {

// A small dialog with one control of each kind: the name's check enables OK, "Clear" empties
// the name and hides the list, Cancel asks first (refused once).
class SampleDialog : public ui::Dialog {
 public:
  SampleDialog() : ui::Dialog("Sample") {
    AddLabel(10, "Name:");
    AddEdit(11, "AB", 8);
    AddCheckBox(12, "&Confirmed");
    AddGroup(20, "Choices");
    AddList(21, {"one", "two", "three"}, true).group = 20;
    AddCombo(22, {"S", "C"}, 0).group = 20;
    AddRadioGroup(23, "Sequence", {"Punch first", "Original"}, 1);
    AddGrid(24, {"No.", "Name"}).cells = {{"1", "A"}, {"2", "B"}};
    AddButton(30, "C&lear");
    AddButton(ui::kIdOk, "OK", true).enabled = false;
    AddButton(ui::kIdCancel, "Cancel");
    OnChange(12, [this] { At(ui::kIdOk).enabled = At(12).checked; });
    OnChange(11, [this] { changes.push_back("name " + At(11).text); });
    OnChange(21, [this] { changes.push_back("list " + std::to_string(At(21).selection.size())); });
    OnPress(30, [this] {
      At(11).text.clear();
      At(21).visible = false;
      At(10).caption = "Cleared:";
    });
    OnPress(ui::kIdCancel, [this] {
      if (++cancels > 1) End(0);
    });
  }
  std::vector<std::string> changes;
  int cancels = 0;
};

template <typename W>
W* Control(DialogWindow& window, int id) {
  return window.findChild<W*>(QStringLiteral("control%1").arg(id));
}

}  // namespace

class DialogWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A model changed from a timer tick, not by the operator: the window shows it once the events
  // waiting have run, and stops listening when it goes.
  void ShowsAModelChangedWithoutTheOperator() {
    SampleDialog dialog;
    dialog.Init();
    {
      DialogWindow window(dialog, nullptr);
      window.Refresh();
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      auto* list = Control<QListWidget>(window, 21);
      auto* clear = Control<QPushButton>(window, 30);
      QVERIFY(clear->isEnabled());
      dialog.At(21).selection = {1};
      dialog.At(21).selected = 1;
      dialog.At(30).enabled = false;
      dialog.ModelChanged();
      QTRY_VERIFY(!clear->isEnabled());
      QVERIFY(list->item(1)->isSelected());
      QVERIFY(!list->item(0)->isSelected());
    }
    QVERIFY(!dialog.onModelChanged);
  }

  void RendersEveryKindAndWritesInputIntoTheModel() {
    SampleDialog dialog;
    dialog.Init();
    DialogWindow window(dialog, nullptr);
    window.Refresh();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Sample"));

    auto* edit = Control<QLineEdit>(window, 11);
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("AB"));
    QCOMPARE(edit->maxLength(), 8);
    QTest::keyClicks(edit, QStringLiteral("C"));
    QCOMPARE(dialog.At(11).text, "ABC");

    auto* ok = Control<QPushButton>(window, ui::kIdOk);
    QVERIFY(!ok->isEnabled());
    Control<QCheckBox>(window, 12)->click();
    QVERIFY(dialog.At(12).checked);
    QVERIFY(ok->isEnabled());

    auto* list = Control<QListWidget>(window, 21);
    QVERIFY(qobject_cast<QGroupBox*>(list->parentWidget()));  // inside its group box
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    QCOMPARE(dialog.At(21).selection, (std::vector<int>{0, 2}));

    auto* combo = Control<QComboBox>(window, 22);
    QCOMPARE(combo->currentText(), QStringLiteral("S"));
    Q_EMIT combo->activated(1);
    QCOMPARE(dialog.At(22).text, "C");

    const auto radios = Control<QGroupBox>(window, 23)->findChildren<QRadioButton*>();
    QCOMPARE(radios.size(), 2);
    QVERIFY(radios[1]->isChecked());
    radios[0]->click();
    QCOMPARE(dialog.At(23).selected, 0);

    auto* table = Control<QTableWidget>(window, 24);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("B"));

    // A button's handler changes the model; the window shows it.
    QTest::mouseClick(Control<QPushButton>(window, 30), Qt::LeftButton);
    QCOMPARE(edit->text(), QString());
    QVERIFY(list->isHidden());
    QCOMPARE(Control<QLabel>(window, 10)->text(), QStringLiteral("Cleared:"));
    QCOMPARE(dialog.changes, (std::vector<std::string>{"name ABC", "list 1", "list 2"}));
  }

  // Every field of a real form has a visible label naming it, the check boxes sit together
  // below the fields, and the window fits a 1024 x 768 screen.
  void NestingConfigurationIsALabelledForm() {
    talmiro::config::NestConfig config;
    config.set_inputDrive('C');
    talmiro::suite::NestConfigDialog dialog(config);
    dialog.Init();
    DialogWindow window(dialog, nullptr);
    window.Refresh();
    window.adjustSize();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(window.width() <= 1024 && window.height() <= 768,
             qPrintable(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height())));

    int fields = 0;
    int lowestField = 0;
    int highestCheck = INT_MAX;
    for (const ui::Control& c : dialog.controls()) {
      QWidget* widget = window.findChild<QWidget*>(QStringLiteral("control%1").arg(c.id));
      QVERIFY(widget && widget->isVisible());
      const QPoint at = widget->mapTo(&window, QPoint(0, 0));
      if (c.kind == ui::ControlKind::kEdit) {
        ++fields;
        QLabel* label = nullptr;
        for (QLabel* candidate : window.findChildren<QLabel*>())
          if (candidate->buddy() == widget) label = candidate;
        QVERIFY2(label, c.caption.c_str());
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QString::fromStdString(c.caption));
        QVERIFY(!label->text().contains(QStringLiteral("argument")));
        lowestField = std::max(lowestField, at.y());
      } else if (c.kind == ui::ControlKind::kCheckBox) {
        QVERIFY(!static_cast<QCheckBox*>(widget)->text().isEmpty());
        QVERIFY(!static_cast<QCheckBox*>(widget)->text().contains(QStringLiteral("argument")));
        highestCheck = std::min(highestCheck, at.y());
      }
    }
    QCOMPARE(fields, 11);
    QVERIFY(highestCheck > lowestField);
    QCOMPARE(Control<QLineEdit>(window, talmiro::suite::NestConfigDialog::kFirstFieldId)->text(), QStringLiteral("C"));
    talmiro::qt::testing::KeepScreenshot(window, QStringLiteral("nesting_configuration"));
  }

  void EndsAsTheModelDecides() {
    SampleDialog dialog;
    dialog.At(ui::kIdOk).enabled = true;
    // Esc is the model's Cancel, which refuses the first time and ends the second.
    talmiro::qt::testing::WhenModalOpens([](QWidget* w) {
      QTest::keyClick(w, Qt::Key_Escape);
      QVERIFY(w->isVisible());
      QTest::keyClick(w, Qt::Key_Escape);
    });
    QCOMPARE(DialogWindow::Run(dialog, nullptr), 0);
    QCOMPARE(dialog.cancels, 2);

    SampleDialog accepted;
    accepted.At(ui::kIdOk).enabled = true;
    talmiro::qt::testing::WhenModalOpens([](QWidget* w) {
      QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("control1")), Qt::LeftButton);
    });
    QCOMPARE(DialogWindow::Run(accepted, nullptr), 1);
  }
};

QTEST_MAIN(DialogWindowTest)
#include "dialog_window_test.moc"
