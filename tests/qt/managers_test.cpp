// The manager programs on the demo installation: their text modes as scripts start them, their
// windows driven in-process (a change saved), and what a saved change does to a nesting run.
#include <QHeaderView>
#include <QProcess>
#include <QTableView>
#include <QtTest>

#include "common/engine_context.h"
#include "common/sheet_registry.h"
#include "gui/common/table_editor.h"
#include "support/qt_test_support.h"

using namespace talmiro;
using qt::testing::QtTestInstallation;

namespace {

struct Finished {
  int code = -1;
  QString out;
  QString errors;
};

Finished Run(const QString& program, const QStringList& args, const QString& home) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TALMIRO_HOME"), home);
  process.setProcessEnvironment(env);
  process.start(program, args);
  Finished f;
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) return f;
  f.code = process.exitCode();
  f.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  f.errors = QString::fromLocal8Bit(process.readAllStandardError());
  return f;
}

QString Engine(const char* name) { return QStringLiteral(TALMIRO_ENGINES_DIR "/") + QLatin1StringView(name); }

bool Type(gui::TableEditorWindow& window, int row, int column, const QString& text) {
  return window.model()->setData(window.model()->index(row, column), text, Qt::EditRole);
}

}  // namespace

class ManagersTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void TextModesAndBadArguments() {
    QtTestInstallation inst;
    QVERIFY(inst.ok());
    const Finished list = Run(Engine("NSTMATER"), {QStringLiteral("--list")}, inst.root());
    QCOMPARE(list.code, 0);
    QVERIFY(list.out.startsWith(QStringLiteral("Material\tThickness\tSheet X\tSheet Y\tStock\nSPCC\t1.000\t2438.000\t1219.000\t40\n")));
    const Finished help = Run(Engine("NSTMATER"), {QStringLiteral("--help")}, inst.root());
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.startsWith(QStringLiteral("usage: NSTMATER [--list | --help]\n")));
    const Finished bad = Run(Engine("NSTMATER"), {QStringLiteral("--lst")}, inst.root());
    QCOMPARE(bad.code, 2);
    QCOMPARE(bad.errors, QStringLiteral("NSTMATER: unknown argument \"--lst\"\nNSTMATER: usage: NSTMATER [--list | --help]\n"));
    QFile::resize(inst.driveC() + QStringLiteral("/zelta/fms/data/NSTMATER.DAT"), 70);
    const Finished broken = Run(Engine("NSTMATER"), {QStringLiteral("--list")}, inst.root());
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
      const int row = window.model()->rowCount() - 1;
      QCOMPARE(row, 14);
      QVERIFY(!window.Save());  // the same sheet twice
      QCOMPARE(problems.back(), std::string("Row 15: the same sheet as row 2."));
      QVERIFY(!Type(window, row, engines::SheetRegistry::kSheetX, QStringLiteral("0")));
      QCOMPARE(problems.back(), std::string("Sheet X must be a number greater than 0."));
      QVERIFY(Type(window, row, engines::SheetRegistry::kSheetX, QStringLiteral("4000")));
      QVERIFY(Type(window, row, engines::SheetRegistry::kSheetY, QStringLiteral("2000")));
      QVERIFY(Type(window, row, engines::SheetRegistry::kStock, QStringLiteral("3")));
      // Two clicks on "Sheet X": descending, the largest sheet first.
      const QHeaderView* header = window.view()->horizontalHeader();
      const QPoint title(header->sectionViewportPosition(engines::SheetRegistry::kSheetX) + 10, header->height() / 2);
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
      QCOMPARE(window.model()->index(0, 2).data().toString(), QStringLiteral("4000.000"));
      QVERIFY(window.windowTitle().endsWith(QStringLiteral(" *")));
      qt::testing::KeepScreenshot(window, QStringLiteral("nstmater"));
      QVERIFY(window.Save());
      QCOMPARE(problems.size(), size_t{2});
    }
    const Finished list = Run(Engine("NSTMATER"), {QStringLiteral("--list")}, inst.root());
    QVERIFY(list.out.contains(QStringLiteral("\nSPCC\t1.200\t4000.000\t2000.000\t3\n")));

    const Finished nest = Run(qt::testing::CliProgram(),
                              {QStringLiteral("--home"), inst.root(), QStringLiteral("nest"), QStringLiteral("C:\\ZELTA\\INP\\DEMO.MRP")},
                              inst.root());
    QCOMPARE(nest.code, 0);
    QVERIFY2(nest.out.contains(QStringLiteral("SPCC 1.200  4000.000 x 2000.000")), qPrintable(nest.out));
    QVERIFY(!nest.out.contains(QStringLiteral("2438.000 x 1219.000")));
    QFile chosen(inst.driveC() + QStringLiteral("/zelta/fms/data/NSTSHEET.DAT"));
    QVERIFY(chosen.open(QIODevice::ReadOnly));
    const QByteArray sheet = chosen.readAll();
    QVERIFY(sheet.size() >= 36);
    QCOMPARE(sheet.mid(4, 4), QByteArray("SPCC"));
    QCOMPARE(sheet.mid(4 + 12, 8), QByteArray::fromHex("00093d0080841e00"));  // 4000 and 2000 mm
  }
};

QTEST_MAIN(ManagersTest)
#include "managers_test.moc"
