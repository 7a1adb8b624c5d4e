// The desktop program end to end on a fresh demo installation: the main window, a parts list
// loaded through the menu, a refused edit, a nesting run through Choose Pattern, and a second
// start that activates the first.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <csignal>
#include <clocale>

#include "app/commands.h"
#include "entry/parts_entry.h"
#include "patterns/choose_pattern_dialog.h"
#include "run/launcher.h"
#include "shell/qt/command_menus.h"
#include "shell/qt/dialog_window.h"
#include "shell/qt/grid_model.h"
#include "shell/qt/grid_view.h"
#include "shell/qt/lock_indicators.h"
#include "shell/qt/main_window.h"
#include "shell/qt/parts_form.h"
#include "shell/qt/picture_view.h"
#include "shell/qt/program.h"
#include "support/comma_locale.h"
#include "support/qt_test_support.h"

using namespace talmiro;
using qt::testing::QtTestInstallation;

namespace {

app::StartOptions OptionsFor(const QtTestInstallation& inst) {
  app::StartOptions options;
  options.home = inst.root().toStdString();
  options.profile = inst.profile().toStdString();
  options.lockFolder = inst.lockFolder().toStdString();
  return options;
}

// Answers what a run shows until `done` holds: every box with its default button, Choose
// Pattern with Select All and OK (after its screenshot), any other dialog with OK.
struct RunDriver {
  std::vector<QString> messages;
  std::vector<QMessageBox::Icon> icons;
  bool choosePatternSeen = false;
  // Choose Pattern first draws the current row's pattern with "&Draw Layout" and opens the
  // layout editor with "&Edit Layout"; each program is ended as a stopped run ends it.
  bool drawLayoutFirst = false;
  std::vector<QString> layoutPrograms;
  // Sheet Selection opened with its first sheet (alone) selected.
  bool firstSheetSelected = false;
  // The disabled buttons of Choose Pattern that do not say why.
  QStringList disabledWithoutHint;
  QString nextFile;  // what the next file dialog chooses
  std::string preferItem;  // chosen instead of a list's first entry where the list offers it

  void Answer(QWidget* modal) {
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      // As the operator types the path into the file name box.
      auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name);
      name->setText(nextFile);
      QMetaObject::invokeMethod(files, "accept");
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messages.push_back(box->text());
      icons.push_back(box->icon());
      QPushButton* button = box->defaultButton();
      if (button) {
        button->click();
      } else {
        box->accept();
      }
      return;
    }
    if (auto* window = qobject_cast<qt::DialogWindow*>(modal)) {
      if (dynamic_cast<patterns::ChoosePatternDialog*>(&window->model())) {
        choosePatternSeen = true;
        // The preview shows the current row's pattern.
        auto* line = window->findChild<QLabel*>(QStringLiteral("patternPreviewLine"));
        QVERIFY(window->findChild<qt::PictureView*>(QStringLiteral("patternPreview")) && line);
        QTRY_VERIFY(line->text().contains(QStringLiteral("pieces")));
        qt::testing::KeepScreenshot(*window, QStringLiteral("choose_pattern"));
        for (QPushButton* button : window->findChildren<QPushButton*>())
          if (!button->isEnabled() && button->toolTip().isEmpty()) disabledWithoutHint << button->text();
        if (drawLayoutFirst) {
          RunLayoutProgram(*window, patterns::kIdDrawLayout);
          RunLayoutProgram(*window, patterns::kIdEditLayout);
        }
        window->PressControl(patterns::kIdSelectAll);
      } else if (window->model().caption() == "Sheet Selection") {
        auto* list = window->findChild<QListWidget*>();
        firstSheetSelected = list && list->count() > 0 && list->item(0)->isSelected() && list->selectedItems().size() == 1;
        qt::testing::KeepScreenshot(*window, QStringLiteral("sheet_selection"));
      } else {
        // As the headless operator does: the first entry of each list is chosen, then OK.
        for (ui::Control& c : window->model().controls()) {
          const bool list = c.kind == ui::ControlKind::kListBox || c.kind == ui::ControlKind::kComboBox;
          if (!list || c.items.empty() || (c.selected >= 0 && preferItem.empty())) continue;
          const auto preferred = std::find(c.items.begin(), c.items.end(), preferItem);
          const int index = preferred == c.items.end() ? 0 : static_cast<int>(preferred - c.items.begin());
          if (preferred == c.items.end() && c.selected >= 0) continue;
          c.selected = index;
          c.selection = {index};
          c.text = c.items[static_cast<size_t>(index)];
          window->ChangedControl(c.id);
        }
      }
      window->PressControl(ui::kIdOk);
      return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  }

  void RunLayoutProgram(qt::DialogWindow& window, int button) {
    run::RunRecord& record = run::DrawingRunRecord();
    const std::string previous = record.programName;
    window.PressControl(button);
    QVERIFY(QTest::qWaitFor([&] { return record.process.valid() && record.programName != previous; }, 20000));
    layoutPrograms.push_back(QString::fromStdString(record.programName));
    const int pid = record.process.pid();
    // Until it ends: a program that has not set up its handler yet dies of the signal.
    auto& dialog = static_cast<patterns::ChoosePatternDialog&>(window.model());
    QVERIFY(!dialog.windowEnabled());
    QVERIFY(QTest::qWaitFor([&] {
      if (!dialog.windowEnabled()) ::kill(pid, SIGTERM);
      return dialog.windowEnabled();
    }, 30000));
  }

  // The answers come from a poll timer, which also fires inside the modal loops the answers
  // lead to; each answer runs from a timer of its own so that the poll is never blocked.
  bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QTimer poll;
    QPointer<QWidget> last;
    QObject::connect(&poll, &QTimer::timeout, [this, &last] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == last) return;
      last = modal;
      QPointer<QWidget> target = modal;
      QTimer::singleShot(0, modal, [this, target] {
        if (target) Answer(target);
      });
    });
    poll.start(20);
    return QTest::qWaitFor(done, timeoutMs);
  }
};

}  // namespace

class ProgramTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void MainWindowLoadsEditsAndNests() {
    QtTestInstallation inst;
    QVERIFY(inst.ok());
    qt::Program program;
    std::string error;
    QCOMPARE(program.Start(OptionsFor(inst), error), qt::Program::Outcome::kRunning);
    qt::MainWindow& window = program.window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.windowTitle(), QStringLiteral("Talmiro"));
    QVERIFY(!window.menuBar()->actions().isEmpty());
    for (QAction* action : window.toolBar().actions()) {
      if (action->isSeparator()) continue;
      QVERIFY(!action->icon().isNull());
      QVERIFY(!action->toolTip().isEmpty());
    }
    QCOMPARE(window.lockIndicators().label(0).text(), QStringLiteral("CAP"));
    qt::PartsForm& form = window.form();
    QCOMPARE(form.tabs().tabText(0), QStringLiteral("Regular Parts"));
    QCOMPARE(form.tabs().tabText(1), QStringLiteral(" Filler Parts"));
    QCOMPARE(form.machineButton().text(), QStringLiteral("Machine:"));
    qt::GridView& grid = form.gridView();
    QCOMPARE(grid.model()->rowCount(), 30);  // 31 grid rows with the header
    QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Quantity"));
    // The hint of the cell the start-up put the cursor on.
    QVERIFY2(window.hintPane().text().startsWith(QStringLiteral("File Name.")), qPrintable(window.hintPane().text()));

    // Load from MRP File through the menu, the file dialog answered here.
    QString list = inst.Find(QStringLiteral("DEMO.MRP"));
    const bool demo = !list.isEmpty();
    if (!demo) {
      // Until the demo installation carries its list, a saved list of the fixtures stands in.
      list = inst.root() + QStringLiteral("/LIST.MRP");
      QVERIFY(QFile::copy(QStringLiteral(TALMIRO_FIXTURES "/mrp/v510.mrp"), list));
    }
    // The questions that follow a load (a list for another machine) take their default.
    RunDriver loader;
    loader.nextFile = list;
    QTimer::singleShot(0, window.menus().ActionFor(app::kCmdLoadMrp), &QAction::trigger);
    QVERIFY(loader.RunUntil([] { return entry::Parts().count() > 0 && !QApplication::activeModalWidget(); }, 20000));
    QVERIFY(!grid.IndexOf(1, 1).data().toString().isEmpty());
    qt::testing::KeepScreenshot(window, QStringLiteral("main_window"));

    // "Parts No." shows the part number without the record's padding, in a column wide enough
    // for all 20 characters; the hint names the row the refilled grid's cursor is on.
    const QString partsNo = grid.IndexOf(1, 2).data().toString();
    QCOMPARE(partsNo, QString::fromLatin1(entry::Parts().row(0).partsNo().c_str()).trimmed());
    QVERIFY(!partsNo.endsWith(QLatin1Char(' ')));
    const int needed = grid.fontMetrics().horizontalAdvance(QStringLiteral("BRACKET-2400-REV-B12")) +
                       2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    QVERIFY2(grid.columnWidth(grid.gridModel()->modelCol(2)) >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(grid.columnWidth(grid.gridModel()->modelCol(2))).arg(needed)));
    QVERIFY2(window.hintPane().text().endsWith(QString::fromLatin1(entry::Parts().row(0).filePath.c_str())),
             qPrintable(window.hintPane().text()));

    // "12a" in Quantity is refused with its message and the old value comes back.
    const QString before = grid.IndexOf(1, 3).data().toString();
    QString refused;
    grid.setCurrentIndex(grid.IndexOf(1, 3));
    QTest::keyClick(&grid, Qt::Key_1);
    auto* editor = qobject_cast<QLineEdit*>(grid.openEditor());
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("2a"));
    qt::testing::WhenModalOpens([&refused](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      refused = box->text();
      box->accept();
    });
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(refused, QStringLiteral("Quantity (Number only)"));
    QTRY_COMPARE(grid.IndexOf(1, 3).data().toString(), before);

    // A nesting run with the stand-in engines, through Choose Pattern, to the nested quantities.
    if (!demo || !QFileInfo::exists(QStringLiteral(TALMIRO_ENGINES_DIR "/NSTNEST"))) {
      QSKIP("the demo installation or the stand-in engines are not there yet");
    }
    RunDriver driver;
    driver.drawLayoutFirst = true;
    QAction* nesting = window.menus().ActionFor(app::kCmdNesting);
    QVERIFY(nesting && nesting->isEnabled());
    QTimer::singleShot(0, nesting, &QAction::trigger);
    run::RunController& controller = program.application().view().controller();
    QTest::qWait(50);
    QVERIFY(driver.RunUntil([&] { return controller.state().idle() && !QApplication::activeModalWidget(); }, 60000));
    QVERIFY(driver.choosePatternSeen);
    QCOMPARE(driver.layoutPrograms.size(), 2u);
    QVERIFY(driver.layoutPrograms[0].endsWith(QStringLiteral("PDRAW")));
    QCOMPARE(driver.layoutPrograms[1], QStringLiteral("LayoutEditor"));
    QVERIFY2(driver.messages.empty(), qPrintable(QStringList(driver.messages.begin(), driver.messages.end()).join(u'|')));
    QVERIFY(driver.firstSheetSelected);
    QVERIFY2(driver.disabledWithoutHint.isEmpty(), qPrintable(driver.disabledWithoutHint.join(QLatin1Char(','))));
    for (QMessageBox::Icon icon : driver.icons) QVERIFY(icon != QMessageBox::NoIcon);
    QVERIFY(!controller.state().stopped);
    QVERIFY(grid.IndexOf(1, 6).data().toString().toInt() > 0);
  }

  // A common-line part on the demo's HWT punch: the machine chosen, the HWT list loaded, a
  // pattern chosen from the Com column's drop-down and the run nested with groups.
  void CommonLinePartNestsInGroups() {
    QtTestInstallation inst;
    QVERIFY(inst.ok());
    const QString list = inst.Find(QStringLiteral("HWTDEMO.MRP"));
    if (list.isEmpty() || !QFileInfo::exists(QStringLiteral(TALMIRO_ENGINES_DIR "/KLP"))) {
      QSKIP("the demo installation or the stand-in engines are not there");
    }
    qt::Program program;
    std::string error;
    QCOMPARE(program.Start(OptionsFor(inst), error), qt::Program::Outcome::kRunning);
    qt::MainWindow& window = program.window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    run::RunController& controller = program.application().view().controller();

    RunDriver machine;
    machine.preferItem = "HW2510";
    QTimer::singleShot(0, window.menus().ActionFor(app::kCmdMachineSelect), &QAction::trigger);
    QVERIFY(machine.RunUntil([&] { return window.form().machineLabel().text() == QStringLiteral("HW2510") &&
                                          !QApplication::activeModalWidget(); }, 20000));
    RunDriver loader;
    loader.nextFile = list;
    QTimer::singleShot(0, window.menus().ActionFor(app::kCmdLoadMrp), &QAction::trigger);
    QVERIFY(loader.RunUntil([] { return entry::Parts().count() > 0 && !QApplication::activeModalWidget(); }, 20000));

    // The Com drop-down offers the patterns of BRACKET.KLP.
    qt::GridView& grid = window.form().gridView();
    grid.setCurrentIndex(grid.IndexOf(1, 9));
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(grid.openEditor());
    QVERIFY(combo);
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
    QCOMPARE(offered.size(), 9);
    QCOMPARE(offered.mid(0, 3), (QStringList{QStringLiteral("N"), QStringLiteral("X_shift"), QStringLiteral("Y_shift")}));
    QCOMPARE(offered.last(), QStringLiteral("X_mirror Y_mirror"));
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Return);
    QTRY_COMPARE(static_cast<int>(entry::Parts().row(0).commonLine()), 1);

    RunDriver driver;
    QTimer::singleShot(0, window.menus().ActionFor(app::kCmdNesting), &QAction::trigger);
    QTest::qWait(50);
    QVERIFY(driver.RunUntil([&] { return controller.state().idle() && !QApplication::activeModalWidget(); }, 60000));
    QVERIFY2(driver.messages.empty(), qPrintable(driver.messages.empty() ? QString() : driver.messages.front()));
    QVERIFY(driver.choosePatternSeen);
    QCOMPARE(grid.IndexOf(1, 6).data().toString(), QStringLiteral("20"));
    QFile placements(inst.Find(QStringLiteral("NSTLOC.DAT")));
    QVERIFY(placements.open(QIODevice::ReadOnly));
    const QByteArray bytes = placements.readAll();
    int groups = 0;
    for (int at = 4; at + 64 <= bytes.size(); at += 64) groups += bytes[at + 18] == 1 ? 1 : 0;
    QVERIFY(groups > 0);
  }

  // The way out of a run whose engine hangs: the status bar's Stop Nesting asks, then ends the
  // engine and what it started; closing the window during a run asks the same first.
  void StopNestingEndsAHangingRun() {
    QtTestInstallation inst;
    QVERIFY(inst.ok());
    const QString list = inst.Find(QStringLiteral("DEMO.MRP"));
    if (list.isEmpty() || !QFileInfo::exists(QStringLiteral(TALMIRO_ENGINES_DIR "/NSTNEST"))) {
      QSKIP("the demo installation or the stand-in engines are not there yet");
    }
    // FMS_BIN: the stand-in engines, with NSTNEST a program that starts another and hangs.
    const QString bin = inst.root() + QStringLiteral("/hanging-bin");
    QVERIFY(QDir().mkpath(bin));
    for (const QFileInfo& engine : QDir(QStringLiteral(TALMIRO_ENGINES_DIR)).entryInfoList(QDir::Files))
      QVERIFY(QFile::link(engine.filePath(), bin + QLatin1Char('/') + engine.fileName()));
    QFile::remove(bin + QStringLiteral("/NSTNEST"));
    QVERIFY(QFile::link(QStringLiteral(TALMIRO_FAKE_PROGRAM), bin + QStringLiteral("/NSTNEST")));
    QFile plan(bin + QStringLiteral("/NSTNEST.plan"));
    QVERIFY(plan.open(QIODevice::WriteOnly));
    plan.write("child hang");
    plan.close();
    QFile ini(inst.root() + QStringLiteral("/suite.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QString settings = QString::fromUtf8(ini.readAll());
    ini.close();
    QString dosBin = QStringLiteral("Z:") + bin + QLatin1Char('/');
    dosBin.replace(QLatin1Char('/'), QLatin1Char('\\'));
    settings.replace(QRegularExpression(QStringLiteral("^FMS_BIN = .*$"), QRegularExpression::MultilineOption),
                     QStringLiteral("FMS_BIN = ") + dosBin);
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(settings.toUtf8());
    ini.close();

    qt::Program program;
    std::string error;
    QCOMPARE(program.Start(OptionsFor(inst), error), qt::Program::Outcome::kRunning);
    qt::MainWindow& window = program.window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    RunDriver loader;
    loader.nextFile = list;
    QTimer::singleShot(0, window.menus().ActionFor(app::kCmdLoadMrp), &QAction::trigger);
    QVERIFY(loader.RunUntil([] { return entry::Parts().count() > 0 && !QApplication::activeModalWidget(); }, 20000));
    QAction* stop = window.menus().ActionFor(app::kCmdStopNesting);
    QVERIFY(stop && !stop->isEnabled());
    QVERIFY(!window.stopButton().isEnabled());

    run::RunController& controller = program.application().view().controller();
    const auto engineRuns = [&] { return QFileInfo(bin + QStringLiteral("/NSTNEST.child")).size() > 0; };
    for (const bool byClose : {false, true}) {
      QFile::remove(bin + QStringLiteral("/NSTNEST.child"));
      RunDriver driver;
      QTimer::singleShot(0, window.menus().ActionFor(app::kCmdNesting), &QAction::trigger);
      QVERIFY(driver.RunUntil([&] { return engineRuns() && !QApplication::activeModalWidget(); }, 60000));
      window.menus().UpdateAll();
      QVERIFY(stop->isEnabled());
      QVERIFY(window.stopButton().isEnabled());
      QVERIFY(!window.form().isEnabled());
      QVERIFY(!window.menus().ActionFor(app::kCmdNesting)->isEnabled());
      if (!byClose) qt::testing::KeepScreenshot(window, QStringLiteral("stop_nesting"));

      QString question;
      const auto answer = [&question](QMessageBox::StandardButton button) {
        qt::testing::WhenModalOpens([&question, button](QWidget* w) {
          auto* box = qobject_cast<QMessageBox*>(w);
          QVERIFY(box);
          question = box->text();
          box->button(button)->click();
        });
      };
      if (byClose) {
        answer(QMessageBox::No);
        QTimer::singleShot(0, &window, &QWidget::close);
        QTRY_COMPARE(question, QStringLiteral("Stop the running nesting programs ?"));
        QVERIFY(window.isVisible());
        QVERIFY(!controller.state().idle());
        question.clear();
        answer(QMessageBox::Yes);
        QTimer::singleShot(0, &window, &QWidget::close);
      } else {
        answer(QMessageBox::Yes);
        QTimer::singleShot(0, &window.stopButton(), &QToolButton::click);
      }
      QTRY_COMPARE(question, QStringLiteral("Stop the running nesting programs ?"));
      QTRY_VERIFY_WITH_TIMEOUT(controller.state().idle(), 10000);
      QVERIFY(controller.state().stopped);
      QCOMPARE(entry::Parts().regularTable().rows[0].nested(), 0);
      QFile childFile(bin + QStringLiteral("/NSTNEST.child"));
      QVERIFY(childFile.open(QIODevice::ReadOnly));
      const int child = childFile.readAll().trimmed().toInt();
      QVERIFY(child > 0);
      QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
      QVERIFY(!stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z"));
      if (!byClose) {
        QVERIFY(window.form().isEnabled());
        QTRY_VERIFY(!window.stopButton().isEnabled());
      }
    }
    QTRY_VERIFY(!window.isVisible());
  }

  void AboutBoxShowsIconNameVersionAndQt() {
    QtTestInstallation inst(false);
    QVERIFY(inst.ok());
    qt::Program program;
    std::string error;
    QCOMPARE(program.Start(OptionsFor(inst), error), qt::Program::Outcome::kRunning);
    QStringList texts;
    bool icon = false;
    qt::testing::WhenModalOpens([&](QWidget* w) {
      auto* about = qobject_cast<qt::DialogWindow*>(w);
      QVERIFY(about);
      QCOMPARE(about->windowTitle(), QStringLiteral("About Nesting"));
      about->adjustSize();
      for (QLabel* label : about->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) icon = true;
        texts << label->text();
      }
      qt::testing::KeepScreenshot(*about, QStringLiteral("about"));
      about->PressControl(ui::kIdOk);
    });
    program.window().menus().ActionFor(app::kCmdAbout)->trigger();
    QVERIFY(icon);
    QVERIFY(texts.contains(QStringLiteral("Talmiro")));
    QVERIFY(texts.contains(QStringLiteral("Version 2.1.0")));
    QVERIFY(texts.contains(QStringLiteral("Qt " QT_VERSION_STR)));
  }

  // Under a comma-decimal locale (as the toolkit sets it from LANG) the desktop program reads
  // and saves a parts list byte for byte as talmiro-cli does.
  void ACommaLocaleSavesTheSameBytesAsTheCli() {
    talmiro::testing::CommaLocale comma;
    if (!comma.active()) QSKIP(comma.reason().c_str());
    QtTestInstallation inst(false);
    QVERIFY(inst.ok());
    const QString list = inst.root() + QStringLiteral("/LIST.MRP");
    {
      QFile file(list);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("5.10\nc:\\parts\\bracket,BRK-1,10,3,YES,SPC,1.200,QZ2510,2,4,Y,P\n"
                 "c:\\parts\\plate,PL 2,1,0,180,AL,2.01,QZ2510,0,0,N,\n");
    }
    const QString byCli = inst.root() + QStringLiteral("/CLI.MRP");
    QProcess cli;
    cli.setProcessChannelMode(QProcess::MergedChannels);
    cli.start(QStringLiteral(TALMIRO_CLI),
              {QStringLiteral("--home"), inst.root(), QStringLiteral("--profile"), inst.profile(), QStringLiteral("run"),
               QStringLiteral("-")});
    cli.write(QByteArray("files ") + list.toLocal8Bit() + "\ncommand \"&Load from MRP File...\"\nfiles " +
              byCli.toLocal8Bit() + "\ncommand \"&Save into MRP File...\"\n");
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(60000));
    QVERIFY2(cli.exitCode() == 0, cli.readAll().constData());

    qt::Program program;
    std::string error;
    QCOMPARE(program.Start(OptionsFor(inst), error), qt::Program::Outcome::kRunning);
    QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), QStringLiteral("."));
    qt::MainWindow& window = program.window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    entry::Parts().ClearActive();
    RunDriver loader;
    loader.nextFile = list;
    QTimer::singleShot(0, window.menus().ActionFor(app::kCmdLoadMrp), &QAction::trigger);
    QVERIFY(loader.RunUntil([] { return entry::Parts().count() == 2 && !QApplication::activeModalWidget(); }, 20000));
    QCOMPARE(entry::Parts().row(0).thickness(), 1200);
    const QString byDesktop = inst.root() + QStringLiteral("/DESKTOP.MRP");
    RunDriver saver;
    saver.nextFile = byDesktop;
    QTimer::singleShot(0, window.menus().ActionFor(app::kCmdSaveMrp), &QAction::trigger);
    QVERIFY(saver.RunUntil([&] { return QFileInfo::exists(byDesktop) && !QApplication::activeModalWidget(); }, 20000));

    QFile desktopFile(byDesktop);
    QFile cliFile(byCli);
    QVERIFY(desktopFile.open(QIODevice::ReadOnly) && cliFile.open(QIODevice::ReadOnly));
    const QByteArray saved = desktopFile.readAll();
    QCOMPARE(saved, cliFile.readAll());
    QVERIFY2(saved.contains(",1.200,") && saved.contains(",2.010,"), saved.constData());
  }

  void SecondStartActivatesTheFirst() {
    QtTestInstallation inst(false);
    QVERIFY(inst.ok());
    qt::Program program;
    std::string error;
    QCOMPARE(program.Start(OptionsFor(inst), error), qt::Program::Outcome::kRunning);
    QVERIFY(QTest::qWaitForWindowExposed(&program.window()));
    program.window().showMinimized();

    // The lock folder is the user's runtime folder for the second start; the installation named
    // another way is the same installation.
    int activations = 0;
    for (const QString& home : {inst.root(), inst.root() + QStringLiteral("/")}) {
      QProcess second;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
      env.insert(QStringLiteral("XDG_RUNTIME_DIR"), inst.runtimeFolder());
      second.setProcessEnvironment(env);
      second.start(QStringLiteral(TALMIRO_GUI_PROGRAM),
                   {QStringLiteral("--home"), home, QStringLiteral("--profile"), inst.profile()});
      QVERIFY(second.waitForStarted());
      ++activations;
      QTRY_COMPARE_WITH_TIMEOUT(program.window().activations(), activations, 20000);
      // It may have ended already while the activation was awaited.
      if (second.state() != QProcess::NotRunning) QVERIFY(second.waitForFinished(20000));
      QCOMPARE(second.exitStatus(), QProcess::NormalExit);
      QCOMPARE(second.exitCode(), 0);
    }
    QVERIFY(!program.window().isMinimized());
  }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
