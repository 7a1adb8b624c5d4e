// Draws a picture of the drawing core with QPainter exactly as its SVG shows it: the same inks,
// strokes of the same pixel widths at any zoom, each part's drawing made into painter paths
// once and placed for every piece.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <array>
#include <vector>

#include "drawing/picture.h"

namespace talmiro::qt {

class PicturePainter {
 public:
  explicit PicturePainter(const drawing::Picture* picture = nullptr) { SetPicture(picture); }
  // The picture must outlive the painter; call again after it changed.
  void SetPicture(const drawing::Picture* picture);
  const drawing::Picture* picture() const { return picture_; }

  // The transform that shows `view` (model mm, Y up) centred in `size` pixels.
  static QTransform FitTransform(const drawing::Box& view, QSizeF size);

  // Draws with `toScreen` mapping model millimetres to the painter's pixels.
  void Paint(QPainter& painter, const QTransform& toScreen) const;

  // The whole picture (with its border) in an image `width` pixels wide.
  QImage Render(int width) const;

 private:
  struct SymbolPaths {
    std::array<QPainterPath, static_cast<size_t>(drawing::Ink::kCount)> byInk;
    std::array<bool, static_cast<size_t>(drawing::Ink::kCount)> used{};
  };
  void PaintPaths(QPainter& painter, const SymbolPaths& paths) const;
  void PaintPiece(QPainter& painter, const drawing::Piece& piece, const QTransform& toScreen) const;

  const drawing::Picture* picture_ = nullptr;
  SymbolPaths background_;
  std::vector<SymbolPaths> symbols_;
};

// The model path of a shape.
void AddShape(QPainterPath& path, const drawing::Shape& shape);

// "PNG" or "SVG" by the file name's extension; an empty text for any other.
QString PictureFormatOf(const QString& fileName);
// Writes the picture as PNG (through the painter) or SVG (the core's writer). False with a
// reason in `error`.
bool SavePicture(const drawing::Picture& picture, const QString& fileName, int width, QString& error);

}  // namespace talmiro::qt
