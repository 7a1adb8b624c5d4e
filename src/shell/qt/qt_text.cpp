/*
 * Converts paths both ways through the platform's DOS path service, with host paths in the local
 * 8-bit encoding; an empty or unresolvable DOS path gives an empty string.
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

}  // namespace talmiro::qt
