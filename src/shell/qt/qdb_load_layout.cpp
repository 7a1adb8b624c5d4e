// QDB Load as the operator works in it: the browser (server and Connect, the folder, the parts
// table, the local copy folder) takes the free space and grows with the window; the group with
// the display unit, machine type, comment and part name sits below it, Load and Cancel at the
// right.
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "exchange/qdb_load_dialog.h"
#include "shell/qt/dialog_layouts.h"
#include "shell/qt/dialog_window.h"

namespace talmiro::qt {

void LayOutQdbLoad(DialogWindow& window) {
  using Dialog = exchange::QdbLoadDialog;
  auto* main = new QVBoxLayout(&window);
  auto* browser = new QGridLayout;
  browser->addWidget(window.WidgetFor(Dialog::kIdServerLabel), 0, 0);
  browser->addWidget(window.WidgetFor(Dialog::kIdServer), 0, 1);
  browser->addWidget(window.WidgetFor(Dialog::kIdConnect), 0, 2);
  browser->addWidget(window.WidgetFor(Dialog::kIdFolderLabel), 1, 0);
  browser->addWidget(window.WidgetFor(Dialog::kIdFolder), 1, 1, 1, 2);
  browser->setColumnStretch(1, 1);
  main->addLayout(browser);
  if (auto* parts = qobject_cast<QTableWidget*>(window.WidgetFor(Dialog::kIdParts))) {
    parts->setMinimumSize(620, 280);
    parts->setColumnCount(static_cast<int>(window.model().At(Dialog::kIdParts).columns.size()));
    parts->horizontalHeader()->setStretchLastSection(true);
    parts->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    main->addWidget(parts, 1);
  }
  auto* copies = new QHBoxLayout;
  copies->addWidget(window.WidgetFor(Dialog::kIdCopyFolderLabel));
  copies->addWidget(window.WidgetFor(Dialog::kIdCopyFolder), 1);
  main->addLayout(copies);

  auto* group = qobject_cast<QGroupBox*>(window.WidgetFor(Dialog::kIdGroup));
  auto* fields = new QGridLayout(group);
  fields->addWidget(window.WidgetFor(Dialog::kIdUnitLabel), 0, 0);
  fields->addWidget(window.WidgetFor(Dialog::kIdDisplayUnit), 0, 1);
  fields->addWidget(window.WidgetFor(Dialog::kIdMachineTypeLabel), 0, 2);
  fields->addWidget(window.WidgetFor(Dialog::kIdMachineType), 0, 3);
  fields->addWidget(window.WidgetFor(Dialog::kIdCommentLabel), 1, 0);
  fields->addWidget(window.WidgetFor(Dialog::kIdComment), 1, 1, 1, 3);
  fields->addWidget(window.WidgetFor(Dialog::kIdPartsNameLabel), 2, 0);
  fields->addWidget(window.WidgetFor(Dialog::kIdPartsName), 2, 1, 1, 3);
  fields->addWidget(window.WidgetFor(Dialog::kIdRestoreServer), 3, 0, 1, 4);
  fields->setColumnStretch(3, 1);
  // Each label names its field, so that a mnemonic ("&Parts Name") takes the operator there.
  for (const auto& [label, field] : {std::pair{Dialog::kIdServerLabel, Dialog::kIdServer},
                                    std::pair{Dialog::kIdFolderLabel, Dialog::kIdFolder},
                                    std::pair{Dialog::kIdCopyFolderLabel, Dialog::kIdCopyFolder},
                                    std::pair{Dialog::kIdUnitLabel, Dialog::kIdDisplayUnit},
                                    std::pair{Dialog::kIdMachineTypeLabel, Dialog::kIdMachineType},
                                    std::pair{Dialog::kIdCommentLabel, Dialog::kIdComment},
                                    std::pair{Dialog::kIdPartsNameLabel, Dialog::kIdPartsName}}) {
    if (auto* text = qobject_cast<QLabel*>(window.WidgetFor(label))) text->setBuddy(window.WidgetFor(field));
  }
  main->addWidget(group);
  window.WidgetFor(Dialog::kIdFamilies)->setVisible(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(window.WidgetFor(ui::kIdOk));
  buttons->addWidget(window.WidgetFor(ui::kIdCancel));
  main->addLayout(buttons);
}

}  // namespace talmiro::qt
