// The framework's file filter text ("MRP Files (*.mrp)|*.mrp|All Files (*.*)|*.*||") as the name
// filters of a Qt file dialog. DOS wildcards ignore case, and "*.*" matches every name.
#pragma once

#include <QStringList>
#include <string_view>

namespace talmiro::qt {

struct FileFilter {
  QString label;          // as the operator sees it: "MRP Files (*.mrp)"
  QStringList patterns;   // DOS wildcards: "*.mrp", "*.*"
};

QList<FileFilter> ParseFileFilter(std::string_view filter);
// The labels as QFileDialog::setNameFilters takes them: as they stand when they end with their
// patterns in parentheses, else with " (patterns)" appended. The patterns that really filter are
// set on the dialog's model separately (see FileDialog), so "*.*" and case follow DOS rules.
QStringList QtNameFilters(const QList<FileFilter>& filters);
// Whether a file name matches one of the DOS patterns ('*' and '?', case ignored).
bool MatchesDosPatterns(const QString& name, const QStringList& patterns);

}  // namespace talmiro::qt
