// The file dialog of the Ui port: the framework's filters by DOS rules, DOS paths in and out,
// multi-selection and the extra button.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelection>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QtTest>

#include "platform/dos_path.h"
#include "shell/qt/file_dialog.h"
#include "shell/qt/file_filter.h"
#include "support/qt_test_support.h"

using namespace talmiro::qt;

class FileDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void ParsesTheFrameworksFilterText() {
    const QList<FileFilter> filters =
        ParseFileFilter("MRP Files (*.mrp)|*.mrp|Part programs|*.GCD;*.GMT|All Files (*.*)|*.*||");
    QCOMPARE(filters.size(), 3);
    QCOMPARE(filters[1].patterns, (QStringList{QStringLiteral("*.GCD"), QStringLiteral("*.GMT")}));
    QCOMPARE(QtNameFilters(filters),
             (QStringList{QStringLiteral("MRP Files (*.mrp)"), QStringLiteral("Part programs (*.GCD *.GMT)"),
                          QStringLiteral("All Files (*.*)")}));
    QVERIFY(MatchesDosPatterns(QStringLiteral("DEMO.MRP"), {QStringLiteral("*.mrp")}));
    QVERIFY(MatchesDosPatterns(QStringLiteral("README"), {QStringLiteral("*.*")}));
    QVERIFY(!MatchesDosPatterns(QStringLiteral("A.GCD"), {QStringLiteral("*.mrp")}));
    QVERIFY(ParseFileFilter("").isEmpty());
  }

  void ChoosesFilesAsDosPathsWithTheExtraButton() {
    QTemporaryDir dir;
    for (const char* name : {"DEMO.MRP", "night.mrp", "A.GCD"}) {
      QFile file(dir.filePath(QString::fromLatin1(name)));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    talmiro::platform::Dos().MapDrive('D', dir.path().toStdString());

    std::vector<std::string> extra;
    talmiro::ui::FileDialogRequest request;
    request.title = "Add Parts";
    request.filter = "MRP Files (*.mrp)|*.mrp|All Files (*.*)|*.*||";
    request.initialFolder = "D:\\";
    request.multiSelect = true;
    request.extraButton = "MRP";
    request.onExtraButton = [&](const std::vector<std::string>& chosen) { extra = chosen; };

    talmiro::qt::testing::WhenModalOpens([](QWidget* w) {
      // A failed check returns from here early: the dialog is closed all the same, so the test
      // fails instead of waiting on an open dialog.
      struct CloseAtExit {
        QWidget* w;
        ~CloseAtExit() {
          if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
        }
      } closeAtExit{w};
      auto* dialog = qobject_cast<FileDialog*>(w);
      QVERIFY(dialog);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Parts"));
      // Both MRP names, whatever their case; not the part program.
      auto* proxy = dialog->findChild<QSortFilterProxyModel*>();
      auto* files = dialog->findChild<QFileSystemModel*>();
      // The folder is listed by a background thread; a loaded machine may take a while.
      QTRY_COMPARE_WITH_TIMEOUT(
          proxy->rowCount(proxy->mapFromSource(files->index(dialog->directory().absolutePath()))), 2, 60000);
      // Both names are chosen in the list, as an operator does with Ctrl, not typed into the
      // name field (whose completer may rewrite it while the folder is listed); the choice is
      // made again until it holds, and the dialog accepted until it closes.
      auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
      QVERIFY(view);
      const auto choose = [view] {
        const QModelIndex root = view->rootIndex();
        QItemSelection both;
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
          const QModelIndex name = view->model()->index(row, 0, root);
          both.select(name, name);
        }
        view->selectionModel()->select(both, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      };
      const auto chosen = [dialog] {
        const QStringList names = dialog->selectedFiles();
        return names.size() == 2 && QFileInfo::exists(names[0]) && QFileInfo::exists(names[1]);
      };
      // Accepting a name the framework cannot find opens its modal "File not found." box; one
      // that opens all the same is closed here, so the loop below tries again instead of waiting.
      QTimer boxes;
      QObject::connect(&boxes, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
      });
      boxes.start(50);
      QTRY_VERIFY_WITH_TIMEOUT((choose(), chosen()), 60000);
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("extraButton")), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(
          (dialog->isVisible() && (choose(), chosen()) ? QMetaObject::invokeMethod(dialog, "accept") : true,
           !dialog->isVisible()),
          60000);
    });
    const talmiro::ui::FileDialogResult result = FileDialog::Run(request, nullptr);
    QVERIFY(result.accepted);
    QCOMPARE(result.paths, (std::vector<std::string>{"D:\\DEMO.MRP", "D:\\night.mrp"}));
    QCOMPARE(extra, result.paths);

    talmiro::qt::testing::WhenModalOpens([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    QVERIFY(!FileDialog::Run(request, nullptr).accepted);
    talmiro::platform::Dos().UnmapAll();
  }
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
