// F1 in the desktop program: the main window opens the manual's contents page, a dialog its own
// page; the System Utility opens from its menu and shows the installation's folders.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QtTest>

#include "app/commands.h"
#include "app/help.h"
#include "shell/qt/command_menus.h"
#include "shell/qt/dialog_window.h"
#include "shell/qt/main_window.h"
#include "shell/qt/program.h"
#include "standins/system_utility.h"
#include "support/qt_test_support.h"

using namespace talmiro;
using qt::testing::QtTestInstallation;

class HelpTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void F1OpensTheManualAndTheDialogsPage() {
    QtTestInstallation inst(false);
    QVERIFY(inst.ok());
    QTemporaryDir programFolder;
    // Empty files are enough for the manual's pages, since the addresses are only collected and no
    // page is ever loaded.
    QVERIFY(QDir().mkpath(programFolder.path() + QStringLiteral("/manual")));
    for (const char* page : {"index.html", "utility.html"}) {
      QFile file(programFolder.path() + QStringLiteral("/manual/") + QString::fromLatin1(page));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }

    qt::Program program;
    app::StartOptions options;
    options.home = inst.root().toStdString();
    options.profile = inst.profile().toStdString();
    options.lockFolder = inst.lockFolder().toStdString();
    std::string error;
    QCOMPARE(program.Start(options, error), qt::Program::Outcome::kRunning);
    app::SetProgramFolder(programFolder.path().toStdString());
    std::vector<QUrl> opened;
    // Takes the place of opening a browser: each address asked for is kept in order, so the main
    // window's page is opened[0] and the dialog's opened[1].
    program.ui().openUrl = [&opened](const QUrl& url) { opened.push_back(url); };

    qt::MainWindow& window = program.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    QTRY_COMPARE(opened.size(), size_t{1});
    QCOMPARE(opened[0], QUrl::fromLocalFile(programFolder.path() + QStringLiteral("/manual/index.html")));

    int folderRows = 0;
    // The callback has to be set before the menu action is triggered, because the row count is
    // checked right after the trigger, when the dialog must already have been opened and closed.
    // F1 is pressed before OK, while the dialog is still there to receive it.
    qt::testing::WhenModalOpens([&folderRows](QWidget* modal) {
      auto* dialog = qobject_cast<qt::DialogWindow*>(modal);
      QVERIFY(dialog);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("System Utility"));
      auto* folders = dialog->findChild<QTableWidget*>();
      QVERIFY(folders);
      folderRows = folders->rowCount();
      qt::testing::KeepScreenshot(*dialog, QStringLiteral("system_utility"));
      QTest::keyClick(dialog, Qt::Key_F1);
      dialog->PressControl(ui::kIdOk);
    });
    window.menus().ActionFor(app::kCmdSystemUtility)->trigger();
    // A failed check inside the callback returns only from the callback. The count then stays 0,
    // as it does if no dialog opened, and this line fails too.
    QVERIFY(folderRows > 10);
    QTRY_COMPARE(opened.size(), size_t{2});
    QUrl page = QUrl::fromLocalFile(programFolder.path() + QStringLiteral("/manual/utility.html"));
    // The dialog's page is a place within a page: the expected address ends in
    // utility.html#system-utility, so the fragment is compared as well as the file.
    page.setFragment(QStringLiteral("system-utility"));
    QCOMPARE(opened[1], page);
  }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
