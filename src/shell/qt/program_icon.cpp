/*
 * Draws the icon once for each of four sizes, so Qt can pick a close one instead of scaling a
 * single bitmap.
 */
#include "shell/qt/program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace talmiro::qt {

QIcon ProgramIcon() {
  QIcon icon;
  for (int side : {16, 32, 48, 64}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shapes are laid out on a 16-unit grid: at side 48, u is 3 and the outer rectangle starts at
    // (3, 6), 42 by 36.
    const qreal u = side / 16.0;
    painter.setPen(QPen(QColor(60, 70, 80), u * 0.6));
    painter.setBrush(QColor(190, 200, 210));
    painter.drawRect(QRectF(u * 1, u * 2, u * 14, u * 12));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 120, 200));
    painter.drawRect(QRectF(u * 2.5, u * 3.5, u * 5, u * 4));
    painter.drawRect(QRectF(u * 8.5, u * 3.5, u * 5, u * 4));
    painter.setBrush(QColor(230, 140, 30));
    painter.drawRect(QRectF(u * 2.5, u * 8.5, u * 11, u * 4));
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace talmiro::qt
