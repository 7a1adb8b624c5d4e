// The edge between the system's Latin-1 texts and Qt's strings, and between DOS paths and the
// host paths that Qt's file dialogs show.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace talmiro::qt {

inline QString ToQt(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Characters beyond Latin-1 become '?', as the system cannot store them.
inline std::string FromQt(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// A DOS path as a host path (empty when its drive is not mapped).
QString HostPathOf(std::string_view dosPath);
// A host path as the system's DOS path.
std::string DosPathOf(const QString& hostPath);

// A cell's text as shown: without the trailing blanks of a fixed-width record field (the
// record keeps its bytes).
QString CellText(std::string_view text);

}  // namespace talmiro::qt
