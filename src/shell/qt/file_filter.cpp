/*
 * Parses the framework's filter text into labels with pattern lists, turns those into the strings
 * a Qt dialog shows, and tests file names against the patterns through platform::MatchesWildcard.
 */
#include "shell/qt/file_filter.h"

#include "platform/wildcard.h"
#include "shell/qt/qt_text.h"

namespace talmiro::qt {

// The loop needs both halves of a pair, so a last label without a patterns field is dropped:
// "A|*.a|B" yields only the filter A.
QList<FileFilter> ParseFileFilter(std::string_view filter) {
  const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
  QList<FileFilter> out;
  // Pairs of label and patterns; an empty label ends the list ("||").
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    FileFilter f;
    f.label = parts[i];
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString pattern = p.trimmed();
      if (pattern.isEmpty()) continue;
      f.patterns << pattern;
    }
    // A label with no usable pattern still becomes a filter that matches every name.
    if (f.patterns.isEmpty()) f.patterns << QStringLiteral("*");
    out << f;
  }
  return out;
}

QStringList QtNameFilters(const QList<FileFilter>& filters) {
  QStringList out;
  for (const FileFilter& f : filters) {
    if (f.label.endsWith(QLatin1Char(')')) && f.label.contains(QLatin1Char('('))) {
      out << f.label;
    } else {
      out << f.label + QLatin1String(" (") + f.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
  }
  return out;
}

bool MatchesDosPatterns(const QString& name, const QStringList& patterns) {
  const std::string text = FromQt(name);
  for (const QString& pattern : patterns)
    if (platform::MatchesWildcard(FromQt(pattern), text)) return true;
  return false;
}

}  // namespace talmiro::qt
