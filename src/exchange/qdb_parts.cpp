/*
 * Holds the parts of the current load and the database client pointer, null until set, in
 * function-local statics that the dialog and the load command reach through accessors.
 */
#include "exchange/qdb_parts.h"

#include "base/ascii.h"
#include "entry/thickness.h"

namespace talmiro::exchange {

std::vector<QdbPart>& QdbParts() {
  static std::vector<QdbPart> parts;
  return parts;
}

const QdbPart* FindQdbPart(std::string_view name) {
  for (const QdbPart& part : QdbParts()) {
    if (EqualsNoCase(part.name, name)) return &part;
  }
  return nullptr;
}

void ParseSheetSize(std::string_view text, int32_t& x, int32_t& y) {
  x = y = 0;
  // The text splits at its first dash: "1250-2500" gives x from 1250 and y from 2500. Without a
  // dash both stay 0.
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) return;
  x = entry::ThicknessFromFileValue(entry::ReadDecimal(text.substr(0, dash)));
  y = entry::ThicknessFromFileValue(entry::ReadDecimal(text.substr(dash + 1)));
}

}  // namespace talmiro::exchange

namespace talmiro::exchange {
namespace {
suite::QdbClient*& ClientRecord() {
  static suite::QdbClient* client = nullptr;
  return client;
}
}  // namespace

suite::QdbClient* QdbClientObject() { return ClientRecord(); }
void SetQdbClientObject(suite::QdbClient* client) { ClientRecord() = client; }

}  // namespace talmiro::exchange
