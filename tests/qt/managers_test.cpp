// The manager programs on the demo installation: their text modes as scripts start them, their
// windows driven in-process (a change saved), and what a saved change does to a nesting run.
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <csignal>

#include "common/engine_context.h"
#include "common/last_hits.h"
#include "common/machine_parameters.h"
#include "config/current_machine.h"
#include "common/sheet_registry.h"
#include "gui/common/part_program_window.h"
#include "gui/common/table_editor.h"
#include "standins/stand_ins.h"
#include "support/qt_test_support.h"

using namespace talmiro;
using qt::testing::QtTestInstallation;

namespace {

using qt::testing::EngineProgram;
using qt::testing::Finished;
using qt::testing::RunProgram;

// The processes the given one started (their ids), from /proc.
QList<qint64> Children(qint64 pid) {
  // Linux keeps the list of children for each thread, under the one that started them, so all the
  // process's threads are gone through. A thread that has ended meanwhile cannot be opened and is
  // passed over.
  QList<qint64> children;
  for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile file(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
    if (!file.open(QIODevice::ReadOnly)) continue;
    // The ids are separated by blanks, with one after the last: "123 456 " splits into 123, 456
    // and an empty piece, which is dropped.
    for (const QByteArray& id : file.readAll().split(' '))
      if (!id.trimmed().isEmpty()) children.push_back(id.trimmed().toLongLong());
  }
  return children;
}

// The kernel's short name of the process, cut at 15 characters, so only names up to that length
// can be compared whole. The result is empty once the process is gone.
QString Command(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/comm").arg(pid));
  return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed()) : QString();
}

// Goes through the model as the cell's editor would, so its checks and messages take part. False
// means that the value was refused.
bool Type(gui::TableEditorWindow& window, int row, int column, const QString& text) {
  return window.model()->setData(window.model()->index(row, column), text, Qt::EditRole);
}

}  // namespace

// Each test makes its own installation, so that changes saved by one never reach another. Engine
// code run inside the test finds it through TALMIRO_HOME, which is therefore set anew before each
// context is opened; the programs started as processes are given the root instead.
class ManagersTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void TextModesAndBadArguments() {
    QtTestInstallation inst;
    QVERIFY(inst.ok());
    const Finished list = RunProgram(EngineProgram("NSTMATER"), {QStringLiteral("--list")}, inst.root());
    QCOMPARE(list.code, 0);
    QVERIFY(list.out.startsWith(QStringLiteral("Material\tThickness\tSheet X\tSheet Y\tStock\nSPCC\t1.000\t2438.000\t1219.000\t40\n")));
    const Finished help = RunProgram(EngineProgram("NSTMATER"), {QStringLiteral("--help")}, inst.root());
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.startsWith(QStringLiteral("usage: NSTMATER [--list | --help]\n")));
    const Finished bad = RunProgram(EngineProgram("NSTMATER"), {QStringLiteral("--lst")}, inst.root());
    QCOMPARE(bad.code, 2);
    QCOMPARE(bad.errors, QStringLiteral("NSTMATER: unknown argument \"--lst\"\nNSTMATER: usage: NSTMATER [--list | --help]\n"));
    const Finished programs = RunProgram(EngineProgram("NSTSTORE"), {QStringLiteral("--list")}, inst.root());
    QCOMPARE(programs.code, 0);
    QVERIFY2(programs.out.contains(QStringLiteral("\ndemo\\BRACKET\t")) && !programs.out.contains(QStringLiteral("~NC")),
             qPrintable(programs.out));
    // Done last, as it spoils the file for any later listing. The count of 14 at the start
    // survives the cut, but the 70 bytes left have room for only one whole record, and the message
    // has to give both numbers.
    QFile::resize(inst.driveC() + QStringLiteral("/zelta/fms/data/NSTMATER.DAT"), 70);
    const Finished broken = RunProgram(EngineProgram("NSTMATER"), {QStringLiteral("--list")}, inst.root());
    QCOMPARE(broken.code, 3);
    QCOMPARE(broken.errors, QStringLiteral("NSTMATER: c:\\zelta\\fms\\data\\NSTMATER.DAT: the file is damaged (its count is 14 records, it holds 1)\n"));
  }

  // A sheet registered in the window is offered first once the table is sorted so, and the
  // nesting run of the demo list takes it.
  void RegisteredSheetIsOfferedAndNested() {
    QtTestInstallation inst;
    QVERIFY(inst.ok());
    qputenv("TALMIRO_HOME", inst.root().toLocal8Bit());
    {
      const auto context = engines::EngineContext::Open("NSTMATER");
      QVERIFY(context);
      gui::TableEditorWindow window("NSTMATER", QStringLiteral("Blank Sheet Registration"),
                                    std::make_unique<engines::SheetRegistry>());
      std::vector<std::string> problems;
      window.SetProblemSink([&](const std::string& text) { problems.push_back(text); });
      window.Load();
      QCOMPARE(window.model()->rowCount(), 14);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));

      window.view()->setCurrentIndex(window.model()->index(1, 0));  // SPCC 1.200
      window.DuplicateRow();
      // The copy is added at the end: 14 rows become 15 and its index is 14. Messages count rows
      // from 1, so they call it row 15 and the row it was copied from, index 1, row 2.
      const int row = window.model()->rowCount() - 1;
      QCOMPARE(row, 14);
      QVERIFY(!window.Save());  // the same sheet twice
      QCOMPARE(problems.back(), std::string("Row 15: the same sheet as row 2."));
      // A sheet size of 0 is refused while typing, whereas the doubled sheet was found only on
      // saving. These are the two messages counted at the end of the block.
      QVERIFY(!Type(window, row, engines::SheetRegistry::kSheetX, QStringLiteral("0")));
      QCOMPARE(problems.back(), std::string("Sheet X must be a number greater than 0."));
      QVERIFY(Type(window, row, engines::SheetRegistry::kSheetX, QStringLiteral("4000")));
      QVERIFY(Type(window, row, engines::SheetRegistry::kSheetY, QStringLiteral("2000")));
      QVERIFY(Type(window, row, engines::SheetRegistry::kStock, QStringLiteral("3")));
      // Two clicks on "Sheet X": descending, the largest sheet first.
      const QHeaderView* header = window.view()->horizontalHeader();
      // A point 10 pixels into the column's title, in the header viewport's own coordinates, which
      // is where the clicks are sent.
      const QPoint title(header->sectionViewportPosition(engines::SheetRegistry::kSheetX) + 10, header->height() / 2);
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
      // Column 2 is Sheet X. The new sheet has moved from the last row to the first, and the star
      // in the title shows that it is still unsaved.
      QCOMPARE(window.model()->index(0, 2).data().toString(), QStringLiteral("4000.000"));
      QVERIFY(window.windowTitle().endsWith(QStringLiteral(" *")));
      qt::testing::KeepScreenshot(window, QStringLiteral("nstmater"));
      QVERIFY(window.Save());
      // Still the two messages from before, so the second Save went through without a complaint.
      QCOMPARE(problems.size(), size_t{2});
    }
    const Finished list = RunProgram(EngineProgram("NSTMATER"), {QStringLiteral("--list")}, inst.root());
    QVERIFY(list.out.contains(QStringLiteral("\nSPCC\t1.200\t4000.000\t2000.000\t3\n")));

    const Finished nest = RunProgram(qt::testing::CliProgram(),
                              {QStringLiteral("--home"), inst.root(), QStringLiteral("nest"), QStringLiteral("C:\\ZELTA\\INP\\DEMO.MRP")},
                              inst.root());
    QCOMPARE(nest.code, 0);
    QVERIFY2(nest.out.contains(QStringLiteral("SPCC 1.200  4000.000 x 2000.000")), qPrintable(nest.out));
    // The run must use the new sheet alone; a plate of the usual size anywhere in its output means
    // that the order in the table was not followed.
    QVERIFY(!nest.out.contains(QStringLiteral("2438.000 x 1219.000")));
    QFile chosen(inst.driveC() + QStringLiteral("/zelta/fms/data/NSTSHEET.DAT"));
    QVERIFY(chosen.open(QIODevice::ReadOnly));
    const QByteArray sheet = chosen.readAll();
    QVERIFY(sheet.size() >= 36);
    QCOMPARE(sheet.mid(4, 4), QByteArray("SPCC"));
    // Two 32-bit numbers with the low byte first, in thousandths of a millimetre: 0x003D0900 is
    // 4000000 and 0x001E8480 is 2000000. They stand 12 bytes into the record, which follows the
    // 4-byte count.
    QCOMPARE(sheet.mid(4 + 12, 8), QByteArray::fromHex("00093d0080841e00"));  // 4000 and 2000 mm
  }

  // The Machine Parameter Manager started from the menu: while it runs a station is added to
  // the current machine's file; when it ends the system sees the file changed, reloads the
  // machine (the default answer) and the new station is in NST.PR.
  void AddedStationReachesTheCurrentMachineAfterTheManager() {
    QtTestInstallation inst;
    QVERIFY(inst.ok());
    const QString script = inst.root() + QStringLiteral("/manager.txt");
    QFile scriptFile(script);
    QVERIFY(scriptFile.open(QIODevice::WriteOnly));
    scriptFile.write("command \"Machine &Parameter Manager...\"\nwait 120\n");
    scriptFile.close();
    // Started without waiting for its end, because the test has to change the machine's file while
    // the script is held up by the manager.
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALMIRO_HOME"), inst.root());
    cli.setProcessEnvironment(env);
    cli.start(qt::testing::CliProgram(), {QStringLiteral("--home"), inst.root(), QStringLiteral("run"), script});
    QVERIFY(cli.waitForStarted());
    qint64 manager = 0;
    // Looks again until a child named NSTMACH appears, for up to 60 seconds. Its id is kept to end
    // the manager later; 0 means not found yet.
    QTRY_VERIFY_WITH_TIMEOUT([&] {
      for (qint64 child : Children(cli.processId()))
        if (Command(child) == QStringLiteral("NSTMACH")) manager = child;
      return manager != 0;
    }(), 60000);

    qputenv("TALMIRO_HOME", inst.root().toLocal8Bit());
    {
      const auto context = engines::EngineContext::Open("NSTMACH");
      QVERIFY(context);
      gui::TableEditorWindow window("NSTMACH", QStringLiteral("Machine Parameter Manager"),
                                    std::make_unique<engines::MachineParameters>(engines::MachineParameters::PathOf("QZ2510")));
      std::vector<std::string> problems;
      window.SetProblemSink([&](const std::string& text) { problems.push_back(text); });
      window.Load();
      QCOMPARE(window.model()->rowCount(), 80);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      // The file has 80 stations, so the new row has index 80 and becomes station 81.
      window.AddRow();
      QVERIFY(Type(window, 80, engines::MachineParameters::kShape, QStringLiteral("RE")));
      QVERIFY(Type(window, 80, engines::MachineParameters::kSizeX, QStringLiteral("4")));
      QVERIFY(Type(window, 80, engines::MachineParameters::kSizeY, QStringLiteral("40")));
      auto* name = window.findChild<QLineEdit*>(QStringLiteral("Name"));
      QVERIFY(name);
      name->setText(QStringLiteral("QZ2511"));
      // Setting the text from code does not emit editingFinished as leaving the field would, so it
      // is emitted by hand; the same holds when the name is put back.
      Q_EMIT name->editingFinished();
      // The name in the file must match the file's own name. A refused save keeps the added
      // station in the window, so only the name has to be corrected before saving again.
      QVERIFY(!window.Save());
      QCOMPARE(problems.back(), std::string("The machine name QZ2511 does not match the file name QZ2510."));
      name->setText(QStringLiteral("QZ2510"));
      Q_EMIT name->editingFinished();
      qt::testing::KeepScreenshot(window, QStringLiteral("nstmach"));
      QVERIFY(window.Save());
    }
    // The file's time a few seconds on, so that it is newer than NST.PR whatever the clock's step.
    QFile par(inst.driveC() + QStringLiteral("/zelta/perm/QZ2510.PAR"));
    QVERIFY(par.open(QIODevice::ReadWrite));
    QVERIFY(par.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    par.close();
    // Ending the manager is what lets the script go on, and only then does the system look at the
    // file's time. The saving and the change of time must therefore both be done by now.
    QCOMPARE(::kill(static_cast<pid_t>(manager), SIGTERM), 0);
    QVERIFY(cli.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(cli.readAllStandardOutput());
    QCOMPARE(cli.exitCode(), 0);
    // The script has no answer line, so YES is the default at work. The line break inside the
    // message is printed as a backslash and an n, hence the doubled backslash here.
    QVERIFY2(out.contains(QStringLiteral("MSG YESNO The original file of nesting machine has been changed\\nDo you want to reload nesting machine? => YES")),
             qPrintable(out));

    QFile current(inst.driveC() + QStringLiteral("/zelta/fms/data/NST.PR"));
    QVERIFY(current.open(QIODevice::ReadOnly));
    const QByteArray bytes = current.readAll();
    // 64 + 434 bytes come before the stations, which take 64 bytes each, so the 81st starts at 498
    // + 5120 = 5618 and the file must have at least 5682 bytes.
    const qsizetype slot = 64 + 434 + 80 * 64;  // the 81st station
    QVERIFY(bytes.size() >= slot + 64);
    // The station's first byte is its number, read unsigned; its shape stands 4 bytes further on.
    QCOMPARE(static_cast<int>(static_cast<uint8_t>(bytes[slot])), 81);
    QCOMPARE(bytes.mid(slot + 4, 2), QByteArray("RE"));
  }

  // A last hit given in the window is what the program lists afterwards; the turret's columns
  // cannot be typed into.
  void LastHitSavedInTheWindow() {
    QtTestInstallation inst;
    QVERIFY(inst.ok());
    qputenv("TALMIRO_HOME", inst.root().toLocal8Bit());
    {
      const auto context = engines::EngineContext::Open("LASTHIT");
      QVERIFY(context);
      // Read after the context is opened, so that it is this installation's machine. Its name
      // gives the path of the last hit file and its tools give the table's rows.
      const config::CurrentMachine& machine = config::Machine();
      gui::TableEditorWindow window("LASTHIT", QStringLiteral("Last Hit Assignment"),
                                    std::make_unique<engines::LastHits>(
                                        engines::LastHits::PathOf(machine.name),
                                        std::vector<config::_tools>(machine.tools.begin(), machine.tools.end())));
      std::vector<std::string> problems;
      window.SetProblemSink([&](const std::string& text) { problems.push_back(text); });
      window.Load();
      QCOMPARE(window.model()->rowCount(), 80);
      QVERIFY(!(window.model()->flags(window.model()->index(0, engines::LastHits::kShape)) & Qt::ItemIsEditable));
      // The rows belong to the turret's stations, so adding one is refused with a message and the
      // table keeps its 80 rows.
      window.AddRow();
      QCOMPARE(window.model()->rowCount(), 80);
      QCOMPARE(problems.size(), size_t{1});
      // Row 19 is station 20, counted from 0 here and from 1 in the listing below, where the 1
      // typed here is the last column.
      QVERIFY(Type(window, 19, engines::LastHits::kOrder, QStringLiteral("1")));
      QVERIFY(window.Save());
    }
    const Finished list = RunProgram(EngineProgram("LASTHIT"), {QStringLiteral("--list")}, inst.root());
    QCOMPARE(list.code, 0);
    QVERIFY2(list.out.contains(QStringLiteral("\n20\tRE\t5.000\t30.000\t1\n")), qPrintable(list.out));
  }

  // The G-code(s) Manager's window: an NC file of the demo converted into a part program, a
  // name already taken kept unless the operator replaces it, a conversion that fails named,
  // and delete asking first.
  void PartProgramsConvertedAndDeletedInTheWindow() {
    QtTestInstallation inst;
    QVERIFY(inst.ok());
    qputenv("TALMIRO_HOME", inst.root().toLocal8Bit());
    const auto context = engines::EngineContext::Open("NSTSTORE");
    QVERIFY(context);
    suite::InstallStandIns();
    gui::PartProgramWindow window;
    std::vector<std::string> problems;
    std::vector<std::string> questions;
    // The question callback holds this by reference, so setting it later changes the answer for
    // the same window. It starts as no, to try the refusals first.
    bool answer = false;
    window.SetProblemSink([&](const std::string& text) { problems.push_back(text); });
    window.SetAsk([&](const std::string& question) {
      questions.push_back(question);
      return answer;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int listed = window.table()->rowCount();
    QVERIFY(window.Select("demo\\BRACKET"));

    const QString nc = inst.driveC() + QStringLiteral("/zelta/inp/demo/nc/BRACKET.NC");
    window.Convert({nc}, "");
    // The message is chosen this way because calling front() on an empty list is undefined, and
    // the list is empty when all went well.
    QVERIFY2(problems.empty(), problems.empty() ? "" : problems.front().c_str());
    // With an empty folder the part program goes into the input folder itself. That makes it a new
    // BRACKET beside demo\BRACKET, so there is one row more and no question.
    QCOMPARE(window.table()->rowCount(), listed + 1);
    QCOMPARE(window.table()->item(window.table()->currentRow(), 0)->text(), QStringLiteral("BRACKET"));
    QCOMPARE(window.table()->item(window.table()->currentRow(), 2)->text(), QStringLiteral("SPCC"));
    qt::testing::KeepScreenshot(window, QStringLiteral("nststore"));
    // The demo's own BRACKET is there: kept when the operator says no.
    const QString own = inst.driveC() + QStringLiteral("/zelta/inp/demo/BRACKET.GMT");
    const QByteArray before = [&] {
      QFile f(own);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // If the file could not be read both sides would be empty and the comparison below would pass
    // without showing anything.
    QVERIFY(!before.isEmpty());
    // Now the target folder already holds that name, so the window asks and is told no. The file
    // must keep its bytes, not merely still exist.
    window.Convert({nc}, "demo\\");
    QCOMPARE(questions.size(), size_t{1});
    QVERIFY(questions.back().starts_with("Replace the part program demo\\BRACKET by the conversion of "));
    QFile after(own);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
    QFile broken(inst.root() + QStringLiteral("/BROKEN.NC"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("T999\nX10Y10\n");
    broken.close();
    window.Convert({broken.fileName()}, "");
    // The first message of the whole test: neither the good conversion nor the refused replacement
    // may have left one. The table keeps its rows too, so a failed conversion adds nothing.
    QCOMPARE(problems.size(), size_t{1});
    QVERIFY2(problems.back().starts_with("NC conversion: T999 is not a station of machine "), problems.back().c_str());
    QCOMPARE(window.table()->rowCount(), listed + 1);

    QVERIFY(window.Select("BRACKET"));
    // The answer is still no here, so the row stays. The same call after the answer changes to yes
    // removes it, without selecting the row again.
    window.Delete();
    QCOMPARE(window.table()->rowCount(), listed + 1);
    answer = true;
    window.Delete();
    QCOMPARE(questions.back(), std::string("Delete the part program BRACKET (both its files)?"));
    QCOMPARE(window.table()->rowCount(), listed);
    // The row leaving the table is not enough; the file has to be gone from the disk as well.
    QVERIFY(!QFile::exists(inst.driveC() + QStringLiteral("/zelta/inp/BRACKET.GCD")));
  }
};

QTEST_MAIN(ManagersTest)
#include "managers_test.moc"
