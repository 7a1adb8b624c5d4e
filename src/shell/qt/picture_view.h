// A widget that shows a picture of the drawing core: fitted to the widget at first, zoomed with
// the wheel about the mouse, panned by dragging, fitted again on a double click. The layout
// editor takes the mouse over through the hooks for its pieces.
#pragma once

#include <QTransform>
#include <QWidget>
#include <functional>

#include "drawing/picture.h"
#include "shell/qt/picture_painter.h"

namespace talmiro::qt {

class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(QWidget* parent = nullptr);

  // The picture must outlive the view; call again after it changed. `fit` shows it whole.
  void SetPicture(const drawing::Picture* picture, bool fit = true);
  // Repaints after the picture changed in place (pieces moved, tints).
  void PictureChanged();
  void Fit();

  // Model millimetres of a widget position, and back.
  drawing::Point ToModel(QPointF pixel) const;
  QPointF ToPixel(drawing::Point model) const;

  // The layout editor's hooks: a press it takes (true) is not a pan; moves and the release
  // follow it until the button is up.
  std::function<bool(drawing::Point, Qt::MouseButton)> onPress;
  std::function<void(drawing::Point)> onDrag;
  std::function<void(drawing::Point)> onRelease;

  // Painting time of the last paint, milliseconds (for the status line and the benchmark).
  double lastPaintMs() const { return lastPaintMs_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  PicturePainter painter_;
  QTransform toScreen_;
  bool fitted_ = true;
  bool panning_ = false;
  bool hooked_ = false;
  QPointF last_;
  double lastPaintMs_ = 0;
};

}  // namespace talmiro::qt
