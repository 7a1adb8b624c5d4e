/*
 * Draws a drawing::Picture with QPainter, on any paint device, into an image or for a PNG file.
 * SetPicture converts the shapes once into paths grouped by ink, and Paint replays them for each
 * piece under that piece's transform. Pieces and labels are read from the picture again at each
 * Paint, so the picture must outlive the painter, and changed shapes or symbols need a new
 * SetPicture. SavePicture uses this route for PNG and leaves SVG to drawing::WriteSvg.
 */
#include "shell/qt/picture_painter.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QSaveFile>
#include <cmath>
#include <numbers>

#include "drawing/svg_writer.h"

namespace talmiro::qt {
namespace {

constexpr double kBorder = 0.02;  // as the SVG writer frames a picture
constexpr float kTintAlpha = 0.45f;
constexpr double kSmallestLabel = 5;  // pixels

// "none" is not a colour name that QColor knows, so it is mapped to transparent here.
QColor Colour(const char* text) { return std::string_view(text) == "none" ? QColor(Qt::transparent) : QColor(QLatin1StringView(text)); }

QPen PenOf(drawing::Ink ink) {
  const drawing::InkStyle& style = drawing::StyleOf(ink);
  QPen pen(Colour(style.stroke));
  pen.setWidthF(style.width);
  // A cosmetic pen keeps its width in pixels whatever the transform; otherwise zooming in would
  // thicken the lines.
  pen.setCosmetic(true);
  // Qt counts dashes in pen widths, so dividing by the width gives 4 pixels on and 3 off: at width
  // 2 the pattern is 2 and 1.5.
  if (style.dashed) pen.setDashPattern({4.0 / style.width, 3.0 / style.width});
  return pen;
}

QBrush BrushOf(drawing::Ink ink) {
  const drawing::InkStyle& style = drawing::StyleOf(ink);
  return std::string_view(style.fill) == "none" ? QBrush(Qt::NoBrush) : QBrush(Colour(style.fill));
}

// The members go in Qt's order: x' = a x + c y + e and y' = b x + d y + f.
QTransform TransformOf(const drawing::Affine& m) { return QTransform(m.a, m.b, m.c, m.d, m.e, m.f); }

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

// Appends to the path, so many shapes can share one. For a circle the start point is the centre;
// otherwise each segment runs from where the last one ended.
void AddShape(QPainterPath& path, const drawing::Shape& shape) {
  if (shape.circle) {
    path.addEllipse(QPointF(shape.start.x, shape.start.y), shape.radius, shape.radius);
    return;
  }
  path.moveTo(shape.start.x, shape.start.y);
  drawing::Point at = shape.start;
  for (const drawing::Segment& s : shape.segments) {
    if (!s.arc) {
      path.lineTo(s.to.x, s.to.y);
    } else {
      const double r = std::hypot(at.x - s.centre.x, at.y - s.centre.y);
      const double a0 = std::atan2(at.y - s.centre.y, at.x - s.centre.x);
      const double a1 = std::atan2(s.to.y - s.centre.y, s.to.x - s.centre.x);
      // The loop after this line makes the sweep positive. From 90 to 0 degrees counterclockwise
      // gives -90, which becomes 270; clockwise it is 90 at once. Equal start and end angles give
      // 0 and so a full turn.
      double sweep = s.ccw ? a1 - a0 : a0 - a1;
      while (sweep <= 1e-9) sweep += 2 * std::numbers::pi;
      // QPainterPath turns its angles as seen with Y downwards; the model has Y upwards.
      const QRectF rect(s.centre.x - r, s.centre.y - r, 2 * r, 2 * r);
      // A start angle of 90 degrees is a point at centre.y + r, which Qt calls -90, hence the
      // reversed signs.
      path.arcTo(rect, -Degrees(a0), s.ccw ? -Degrees(sweep) : Degrees(sweep));
    }
    at = s.to;
  }
  if (shape.closed) path.closeSubpath();
}

// Old paths are dropped first, so a null picture leaves a painter that draws nothing.
void PicturePainter::SetPicture(const drawing::Picture* picture) {
  picture_ = picture;
  background_ = SymbolPaths();
  symbols_.clear();
  if (!picture) return;
  auto add = [](SymbolPaths& paths, const drawing::Shape& shape) {
    const auto ink = static_cast<size_t>(shape.ink);
    // Shapes of one ink share a path, and Qt's default odd-even rule fills it: an outline inside
    // another of the same ink becomes a hole.
    AddShape(paths.byInk[ink], shape);
    paths.used[ink] = true;
  };
  for (const drawing::Shape& shape : picture->shapes) add(background_, shape);
  // Keeps the picture's symbol order, because PaintPiece uses one index for both lists.
  symbols_.resize(picture->symbols.size());
  for (size_t i = 0; i < picture->symbols.size(); ++i)
    for (const drawing::Shape& shape : picture->symbols[i].shapes) add(symbols_[i], shape);
}

// Fits the view into the size, centred and with Y turned over. A view of 100 x 50 from (0, 0) in
// 400 x 400 gets scale 4, dx 0 and dy 100, so the model's (0, 0) lands at (0, 300) and (0, 50) at
// (0, 100). An empty view or size gives the identity.
QTransform PicturePainter::FitTransform(const drawing::Box& view, QSizeF size) {
  if (view.empty || view.width() <= 0 || view.height() <= 0 || size.isEmpty()) return QTransform();
  const double scale = std::min(size.width() / view.width(), size.height() / view.height());
  const double dx = (size.width() - view.width() * scale) / 2;
  const double dy = (size.height() - view.height() * scale) / 2;
  // x' = (x - minX) s + dx, y' = (maxY - y) s + dy
  return QTransform(scale, 0, 0, -scale, dx - view.minX * scale, dy + view.maxY * scale);
}

// Inks are painted in the order of their values, so a later ink covers an earlier one whatever the
// order of the shapes.
void PicturePainter::PaintPaths(QPainter& painter, const SymbolPaths& paths) const {
  for (size_t i = 0; i < paths.byInk.size(); ++i) {
    if (!paths.used[i]) continue;
    const auto ink = static_cast<drawing::Ink>(i);
    painter.setPen(PenOf(ink));
    painter.setBrush(BrushOf(ink));
    painter.drawPath(paths.byInk[i]);
  }
}

void PicturePainter::PaintPiece(QPainter& painter, const drawing::Piece& piece, const QTransform& toScreen) const {
  if (piece.symbol < 0 || static_cast<size_t>(piece.symbol) >= symbols_.size()) return;
  // Qt applies the left factor first: symbol to sheet, then sheet to screen. setTransform replaces
  // what the painter had, so toScreen must hold the whole mapping.
  painter.setTransform(TransformOf(piece.placement) * toScreen);
  PaintPaths(painter, symbols_[static_cast<size_t>(piece.symbol)]);
  // kExtent serves as "no tint" for a piece.
  if (piece.tint == drawing::Ink::kExtent) return;
  const drawing::Symbol& symbol = picture_->symbols[static_cast<size_t>(piece.symbol)];
  QColor fill = BrushOf(piece.tint).color();
  fill.setAlphaF(kTintAlpha);
  painter.setPen(PenOf(piece.tint));
  painter.setBrush(fill);
  // Drawn in the symbol's own coordinates, so the tint moves and turns with the piece.
  painter.drawRect(QRectF(0, 0, symbol.width, symbol.height));
}

void PicturePainter::Paint(QPainter& painter, const QTransform& toScreen) const {
  if (!picture_) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setTransform(toScreen);
  PaintPaths(painter, background_);
  // Tinted pieces (held, refused, off the sheet) over the others.
  for (const bool tinted : {false, true}) {
    for (const drawing::Piece& piece : picture_->pieces)
      if ((piece.tint != drawing::Ink::kExtent) == tinted) PaintPiece(painter, piece, toScreen);
  }
  // Labels upright in screen pixels.
  painter.setTransform(QTransform());
  // The Y flip makes the determinant negative: a scale of 4 gives -16, and the root of its
  // absolute value is 4 again.
  const double scale = std::sqrt(std::fabs(toScreen.determinant()));
  QFont font = painter.font();
  painter.setPen(QColor(0x10, 0x2a, 0x43));
  for (const drawing::Piece& piece : picture_->pieces) {
    if (piece.label.empty()) continue;
    const drawing::Label label = drawing::PieceLabel(*picture_, piece);
    const double pixels = label.size * scale;
    // At scale 4 a label of size 1 would be 4 pixels high and is left out, while size 2 gives 8
    // and is drawn.
    if (pixels < kSmallestLabel) continue;
    font.setPixelSize(static_cast<int>(pixels));
    painter.setFont(font);
    const QPointF at = toScreen.map(QPointF(label.at.x, label.at.y));
    // A box far wider than a usual label, centred on the point, lets AlignCenter place the text
    // without measuring it.
    const QRectF box(at.x() - 2000, at.y() - pixels, 4000, 2 * pixels);
    painter.drawText(box, Qt::AlignCenter, QString::fromLatin1(label.text));
  }
  painter.restore();
}

// Takes its height from the SVG writer, so both formats share their proportions. Without a picture
// the result is a white square.
QImage PicturePainter::Render(int width) const {
  const int height = picture_ ? drawing::SvgHeight(*picture_, width) : width;
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  if (!picture_) return image;
  QPainter painter(&image);
  Paint(painter, FitTransform(picture_->FrameWithBorder(kBorder), QSizeF(width, height)));
  return image;
}

// Goes by the last suffix in any case, so "plan.v2.PNG" is PNG; an empty result means the format
// is not supported.
QString PictureFormatOf(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1StringView("png")) return QStringLiteral("PNG");
  if (suffix == QLatin1StringView("svg")) return QStringLiteral("SVG");
  return {};
}

bool SavePicture(const drawing::Picture& picture, const QString& fileName, int width, QString& error) {
  const QString format = PictureFormatOf(fileName);
  if (format.isEmpty()) {
    error = QStringLiteral("%1: a picture is saved as .png or .svg").arg(fileName);
    return false;
  }
  // QSaveFile replaces the target at commit, so a failure before that leaves an existing file as
  // it was.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) {
    error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
    return false;
  }
  bool written = false;
  if (format == QLatin1StringView("SVG")) {
    const std::string svg = drawing::WriteSvg(picture, {width, true, "p"});
    // A short write counts as a failure.
    written = file.write(svg.data(), static_cast<qint64>(svg.size())) == static_cast<qint64>(svg.size());
  } else {
    PicturePainter painter(&picture);
    written = painter.Render(width).save(&file, "PNG");
  }
  // After a failed write commit is not reached, and the unfinished data is discarded with the
  // QSaveFile.
  if (!written || !file.commit()) {
    error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
    return false;
  }
  return true;
}

}  // namespace talmiro::qt
