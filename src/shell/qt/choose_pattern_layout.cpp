// Choose Pattern as the operator works in it: the pattern grid large on the left with its
// check box column, the picture of the current row's pattern beside it, the buttons in a
// column at the right in their groups, the material usage and the way back to the blank sheet
// selection below.
#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTimer>
#include <memory>

#include "drawing/pattern_preview.h"

#include "patterns/choose_pattern_dialog.h"
#include "shell/qt/check_column_delegate.h"
#include "shell/qt/dialog_layouts.h"
#include "shell/qt/dialog_window.h"
#include "shell/qt/grid_model.h"
#include "shell/qt/grid_view.h"
#include "shell/qt/picture_view.h"

namespace talmiro::qt {

void LayOutChoosePattern(DialogWindow& window) {
  auto& dialog = static_cast<patterns::ChoosePatternDialog&>(window.model());

  auto* grid = static_cast<GridView*>(window.WidgetFor(patterns::kIdPatternGrid));
  grid->setObjectName(QStringLiteral("patternGrid"));
  grid->setItemDelegateForColumn(grid->gridModel()->modelCol(1), new CheckColumnDelegate(*grid));
  grid->setMinimumSize(640, 320);

  auto* side = new QVBoxLayout;
  auto addButton = [&](QBoxLayout* into, int id) {
    if (QWidget* w = window.WidgetFor(id)) into->addWidget(w);
  };
  auto addGroup = [&](int groupId, std::initializer_list<int> ids) {
    auto* box = qobject_cast<QGroupBox*>(window.WidgetFor(groupId));
    if (!box) {
      for (int id : ids) addButton(side, id);
      return;
    }
    auto* inner = new QVBoxLayout(box);
    for (int id : ids) addButton(inner, id);
    side->addWidget(box);
  };
  addButton(side, ui::kIdOk);
  addButton(side, ui::kIdCancel);
  side->addSpacing(8);
  addGroup(patterns::kIdSelectGroup, {patterns::kIdSelectAll, patterns::kIdDeselectAll});
  addButton(side, patterns::kIdRenameAll);
  addGroup(patterns::kIdInformationGroup, {patterns::kIdPartsList, patterns::kIdTool});
  addButton(side, patterns::kIdEditLayout);
  addButton(side, patterns::kIdDrawLayout);
  addButton(side, patterns::kIdConfiguration);
  side->addStretch(1);

  // The preview follows the current row; it reads the run's files again when the layout
  // editor changed them.
  auto* previewBox = new QWidget(&window);
  auto* previewLayout = new QVBoxLayout(previewBox);
  previewLayout->setContentsMargins(0, 0, 0, 0);
  auto* preview = new PictureView(previewBox);
  preview->setObjectName(QStringLiteral("patternPreview"));
  preview->setMinimumSize(320, 200);
  auto* previewLine = new QLabel(previewBox);
  previewLine->setObjectName(QStringLiteral("patternPreviewLine"));
  previewLine->setWordWrap(true);
  previewLayout->addWidget(preview, 1);
  previewLayout->addWidget(previewLine);
  auto previewModel = std::make_shared<drawing::PatternPreview>();
  auto showRow = [&dialog, preview, previewLine, previewModel, shown = std::make_shared<const drawing::Picture*>(nullptr)] {
    const int row = dialog.grid().row();
    const std::string name = row >= 1 && row < dialog.grid().rows() ? dialog.grid().Text(row, 2) : std::string();
    const drawing::Picture* picture = previewModel->PictureOf(row, name);
    if (picture == *shown && picture) return;
    *shown = picture;
    preview->SetPicture(picture);
    previewLine->setText(QString::fromLatin1(previewModel->Summary()));
  };
  QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, preview, [showRow] { showRow(); });

  auto* split = new QSplitter(Qt::Horizontal, &window);
  split->addWidget(grid);
  split->addWidget(previewBox);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  auto* top = new QHBoxLayout;
  top->addWidget(split, 1);
  top->addLayout(side);

  auto* bottom = new QHBoxLayout;
  addButton(bottom, patterns::kIdUsageLabel);
  if (auto* value = qobject_cast<QLabel*>(window.WidgetFor(patterns::kIdUsageValue))) {
    value->setObjectName(QStringLiteral("usageValue"));
    value->setMinimumWidth(90);
    bottom->addWidget(value);
  }
  bottom->addStretch(1);
  addButton(bottom, patterns::kIdReturnToBlank);

  auto* main = new QVBoxLayout(&window);
  main->addLayout(top, 1);
  main->addLayout(bottom);

  // The generic form shows any control the model adds later and this layout does not know.
  for (const ui::Control& c : dialog.controls()) {
    if (c.kind == ui::ControlKind::kGroup || c.group != 0) continue;
    static const std::initializer_list<int> placed = {
        ui::kIdOk, ui::kIdCancel, patterns::kIdSelectAll, patterns::kIdDeselectAll, patterns::kIdRenameAll,
        patterns::kIdPartsList, patterns::kIdTool, patterns::kIdEditLayout, patterns::kIdDrawLayout,
        patterns::kIdConfiguration, patterns::kIdReturnToBlank, patterns::kIdPatternGrid,
        patterns::kIdUsageLabel, patterns::kIdUsageValue};
    if (std::find(placed.begin(), placed.end(), c.id) == placed.end()) side->insertWidget(side->count() - 1, window.WidgetFor(c.id));
  }

  // The run controller changes the open dialog while a layout program runs (disables it,
  // brings it up, reloads the patterns): it is shown again at the pace of the poll timer.
  auto* poll = new QTimer(&window);
  auto lastTop = std::make_shared<int>(dialog.broughtToTop());
  QObject::connect(poll, &QTimer::timeout, &window, [&window] { window.Refresh(); });
  window.onRefresh = [&window, &dialog, lastTop, showRow] {
    showRow();
    if (dialog.broughtToTop() != *lastTop) {
      *lastTop = dialog.broughtToTop();
      window.raise();
      window.activateWindow();
    }
  };
  poll->start(100);
  showRow();
  window.resize(1320, 560);
}

}  // namespace talmiro::qt
