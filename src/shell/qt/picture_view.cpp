/*
 * Keeps one model-to-pixel transform, toScreen_, that painting, mouse positions, zooming and
 * panning share. Fit computes it from the picture's frame and the widget size; the wheel and a
 * drag append steps in pixel space and clear fitted_, after which a resize leaves the view alone.
 * A press goes to onPress first, and its answer decides whether the moves feed the hooks or pan.
 */
#include "shell/qt/picture_view.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace talmiro::qt {
namespace {

constexpr double kBorder = 0.02;
constexpr double kWheelStep = 1.2;  // per notch
constexpr double kMostZoom = 2000;  // pixels per millimetre

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(false);
  setMinimumSize(120, 80);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  setCursor(Qt::OpenHandCursor);
}

void PictureView::SetPicture(const drawing::Picture* picture, bool fit) {
  painter_.SetPicture(picture);
  // Fit leaves the identity when there is no picture, so the first picture is fitted even with
  // `fit` false.
  if (fit || toScreen_.isIdentity()) Fit();
  else update();
}

void PictureView::PictureChanged() {
  painter_.SetPicture(painter_.picture());
  update();
}

void PictureView::Fit() {
  fitted_ = true;
  toScreen_ = painter_.picture()
                  ? PicturePainter::FitTransform(painter_.picture()->FrameWithBorder(kBorder), QSizeF(size()))
                  : QTransform();
  update();
}

drawing::Point PictureView::ToModel(QPointF pixel) const {
  const QPointF p = toScreen_.inverted().map(pixel);
  return {p.x(), p.y()};
}

QPointF PictureView::ToPixel(drawing::Point model) const { return toScreen_.map(QPointF(model.x, model.y)); }

void PictureView::paintEvent(QPaintEvent*) {
  QElapsedTimer timer;
  timer.start();
  QPainter painter(this);
  painter_.Paint(painter, toScreen_);
  lastPaintMs_ = static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void PictureView::resizeEvent(QResizeEvent*) {
  if (fitted_) Fit();
}

void PictureView::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return;
  const double factor = std::pow(kWheelStep, notches);
  // The determinant is the area scale, negative when Y is flipped: at 10 pixels per millimetre it
  // is -100, its root 10, and one notch up gives 12.
  const double scale = std::sqrt(std::fabs(toScreen_.determinant())) * factor;
  if (scale > kMostZoom || scale < 1e-4) return;
  // About the point under the mouse.
  const QPointF at = event->position();
  // Qt applies the factors left to right. With the mouse at (100, 50) and factor 1.2, pixel (110,
  // 50) becomes (10, 0), (12, 0), then (112, 50); the mouse's own point stays put.
  toScreen_ = toScreen_ * QTransform::fromTranslate(-at.x(), -at.y()) * QTransform::fromScale(factor, factor) *
              QTransform::fromTranslate(at.x(), at.y());
  fitted_ = false;
  update();
  event->accept();
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  last_ = event->position();
  if (onPress && onPress(ToModel(event->position()), event->button())) {
    hooked_ = true;
    return;
  }
  if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) {
    panning_ = true;
    setCursor(Qt::ClosedHandCursor);
  }
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
  if (hooked_) {
    if (onDrag) onDrag(ToModel(event->position()));
    return;
  }
  if (!panning_) return;
  const QPointF delta = event->position() - last_;
  last_ = event->position();
  toScreen_ = toScreen_ * QTransform::fromTranslate(delta.x(), delta.y());
  fitted_ = false;
  update();
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
  if (hooked_) {
    hooked_ = false;
    if (onRelease) onRelease(ToModel(event->position()));
    return;
  }
  panning_ = false;
  setCursor(Qt::OpenHandCursor);
}

// Replaces Qt's default, which would treat the second press as a normal one and start a pan or
// call onPress.
void PictureView::mouseDoubleClickEvent(QMouseEvent*) { Fit(); }

}  // namespace talmiro::qt
