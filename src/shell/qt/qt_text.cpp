/*
 * Converts paths through the platform's DOS mapping, with host paths in the local 8-bit encoding,
 * and trims cell texts.
 */
#include "shell/qt/qt_text.h"

#include "platform/dos_path.h"

namespace talmiro::qt {

QString HostPathOf(std::string_view dosPath) {
  if (dosPath.empty()) return {};
  const platform::HostPath resolved = platform::Dos().Resolve(dosPath);
  return resolved.ok() ? QString::fromLocal8Bit(resolved.host.c_str()) : QString();
}

std::string DosPathOf(const QString& hostPath) {
  const QByteArray local = hostPath.toLocal8Bit();
  return platform::Dos().HostToDos(std::string_view(local.constData(), static_cast<size_t>(local.size())));
}

QString CellText(std::string_view text) {
  // "AB  " finds index 1 and keeps two characters; an empty or all-blank text finds npos and shows
  // empty.
  const size_t end = text.find_last_not_of(' ');
  return ToQt(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

}  // namespace talmiro::qt
