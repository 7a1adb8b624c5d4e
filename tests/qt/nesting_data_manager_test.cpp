// The nesting data manager on the demo installation after a batch run: its text mode as a
// script starts it, and its window driven in-process (the jobs listed, a job opened as pattern
// pictures and file texts, delete cancelled and confirmed, a file that cannot be read named).
#include <QFile>
#include <QListWidget>
#include <QTableWidget>
#include <QtTest>

#include "common/engine_context.h"
#include "gui/common/nesting_data_window.h"
#include "platform/file_system.h"
#include "support/qt_test_support.h"

using namespace talmiro;
using qt::testing::EngineProgram;
using qt::testing::Finished;
using qt::testing::QtTestInstallation;
using qt::testing::RunProgram;

namespace {

// The demo's three batch lists nested: their schedule line files, result, error and schedule
// files and pattern programs.
bool RunDemoBatch(const QtTestInstallation& inst) {
  const QString c = inst.driveC() + QStringLiteral("/zelta");
  const QString script = inst.root() + QStringLiteral("/batch.txt");
  QFile file(script);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QStringLiteral("dialog \"Machine Select\" choose 1001 QZ2510B\ncommand \"Machine &Select...\"\n"
                            "files %1/inp/DEMO.MRP %1/inp/BATCH1.MRP %1/inp/BATCH2.MRP\n"
                            "dialog \"Batch Nesting\" press Files press Run wait 600 press Close\ncommand \"&Batch...\"\n")
                 .arg(c)
                 .toLocal8Bit());
  file.close();
  const Finished run = RunProgram(qt::testing::CliProgram(),
                                  {QStringLiteral("--home"), inst.root(), QStringLiteral("run"), script}, inst.root());
  return run.code == 0 && run.out.contains(QStringLiteral("RUN END reached mode 8"));
}

int RowOf(QTableWidget* table, const QString& job) {
  for (int r = 0; r < table->rowCount(); ++r)
    if (table->item(r, 0) && table->item(r, 0)->text() == job) return r;
  return -1;
}

}  // namespace

class NestingDataManagerTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void TextModeAndBadArguments() {
    QtTestInstallation inst;
    QVERIFY(inst.ok());
    QVERIFY(RunDemoBatch(inst));
    const Finished list = RunProgram(EngineProgram("NSTSCHED"), {QStringLiteral("--list")}, inst.root());
    QCOMPARE(list.code, 0);
    QVERIFY2(list.out.startsWith(QStringLiteral("Job\tDate\tMachine\tPatterns\tSheets\tFiles\nBATCH1\t")), qPrintable(list.out));
    QVERIFY2(list.out.contains(QStringLiteral("\tQZ2510B\t3\t3\tc:\\zelta\\fms\\schedule\\BATCH2.LIN ")), qPrintable(list.out));
    // The last step of a run starts no window: it runs where no display can be opened.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    const Finished step = RunProgram(EngineProgram("NSTSCHED"), {QStringLiteral("EnableReverse")}, inst.root());
    qputenv("QT_QPA_PLATFORM", platform);
    if (!display.isEmpty()) qputenv("DISPLAY", display);
    QCOMPARE(step.code, 0);
    QVERIFY2(step.out.startsWith(QStringLiteral("NSTSCHED: c:\\zelta\\fms\\out\\")), qPrintable(step.out + step.errors));
    const Finished bad = RunProgram(EngineProgram("NSTSCHED"), {QString(), QStringLiteral("more")}, inst.root());
    QCOMPARE(bad.code, 2);
    QCOMPARE(bad.errors, QStringLiteral("NSTSCHED: one argument is expected\nNSTSCHED: usage: NSTSCHED \"\" | --list | --help\n"));
  }

  void WindowListsOpensAndDeletesJobs() {
    QtTestInstallation inst;
    QVERIFY(inst.ok());
    QVERIFY(RunDemoBatch(inst));
    qputenv("TALMIRO_HOME", inst.root().toLocal8Bit());
    const auto context = engines::EngineContext::Open("NSTSCHED");
    QVERIFY(context);
    gui::NestingDataWindow window("NSTSCHED");
    std::vector<std::string> problems;
    std::vector<std::string> questions;
    bool answer = false;
    window.SetProblemSink([&](const std::string& text) { problems.push_back(text); });
    window.SetConfirm([&](const std::string& question) {
      questions.push_back(question);
      return answer;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableWidget* table = window.table();
    QCOMPARE(table->rowCount(), 3);
    const int demo = RowOf(table, QStringLiteral("DEMO"));
    QVERIFY(demo >= 0);
    QCOMPARE(table->item(demo, 2)->text(), QStringLiteral("QZ2510"));
    QCOMPARE(table->item(demo, 3)->text(), QStringLiteral("6"));
    qt::testing::KeepScreenshot(window, QStringLiteral("nstsched"));

    // Open: the first pattern's sheet with its parts, then the schedule line file's text.
    table->setCurrentCell(demo, 0);
    std::unique_ptr<gui::NestingJobDialog> opened;
    window.Open(&opened);
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowExposed(opened.get()));
    QVERIFY(opened->shownPicture());
    QVERIFY(opened->shownPicture()->pieces.size() > 10);
    qt::testing::KeepScreenshot(*opened, QStringLiteral("nstsched-open"));
    const QList<QListWidgetItem*> line = opened->entries()->findItems(QStringLiteral("DEMO.LIN"), Qt::MatchExactly);
    QCOMPARE(line.size(), 1);
    opened->entries()->setCurrentItem(line.front());
    QVERIFY2(opened->shownText().startsWith(QStringLiteral("LIN 1.00,DEMO,6\n")), qPrintable(opened->shownText()));
    opened.reset();

    // Delete: cancelled, nothing goes; confirmed, every file of the job goes and nothing else.
    const QString c = inst.driveC() + QStringLiteral("/zelta/fms/");
    window.Delete();
    QCOMPARE(questions.size(), size_t{1});
    QVERIFY(questions.back().starts_with("Delete the nesting data of DEMO?\n\nc:\\zelta\\fms\\schedule\\DEMO.LIN\n"));
    QVERIFY(QFile::exists(c + QStringLiteral("schedule/DEMO.LIN")));
    QCOMPARE(table->rowCount(), 3);
    answer = true;
    window.Delete();
    QCOMPARE(table->rowCount(), 2);
    QVERIFY(problems.empty());
    for (const char* gone : {"schedule/DEMO.LIN", "batch/QZ2510/DEMO.RES", "batch/QZ2510/DEMO.BER", "batch/QZ2510/DEMO06.SCH"})
      QVERIFY2(!QFile::exists(c + QLatin1StringView(gone)), gone);
    QVERIFY(QFile::exists(c + QStringLiteral("out/DEMO01.NC")));
    QVERIFY(QFile::exists(c + QStringLiteral("batch/QZ2510/BATCH1.RES")));

    // A schedule file cut short is named with its job; a file that cannot be deleted is named.
    QVERIFY(QFile::resize(c + QStringLiteral("batch/QZ2510/BATCH101.SCH"), 10));
    window.Refresh();
    const int batch1 = RowOf(table, QStringLiteral("BATCH1"));
    QVERIFY(batch1 >= 0);
    QVERIFY2(table->item(batch1, 6)->text().startsWith(QStringLiteral("c:\\zelta\\fms\\batch\\QZ2510\\BATCH101.SCH: ")),
             qPrintable(table->item(batch1, 6)->text()));
    QVERIFY(platform::MakeReadOnly("C:\\ZELTA\\FMS\\BATCH\\QZ2510\\BATCH1.BER"));
    table->setCurrentCell(batch1, 0);
    window.Delete();
    QCOMPARE(problems.size(), size_t{1});
    QCOMPARE(problems.back(),
             std::string("These files of BATCH1 cannot be deleted:\nc:\\zelta\\fms\\batch\\QZ2510\\BATCH1.BER: Permission denied"));
    QVERIFY(!QFile::exists(c + QStringLiteral("batch/QZ2510/BATCH1.RES")));
    QCOMPARE(table->rowCount(), 2);
  }
};

QTEST_MAIN(NestingDataManagerTest)
#include "nesting_data_manager_test.moc"
