#include "unload/filler_aside.h"

#include "base/byte_cursor.h"
#include "config/folder_paths.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "run/engine_parts_file.h"
#include "suite/err_box_lib.h"

namespace talmiro::unload {
namespace {

constexpr size_t kFileMax = 4 + entry::kPartsCapacity * (entry::kPartRecordSize + 2 + entry::kFilePathMax);

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

bool ReadStore(std::vector<uint8_t>& bytes) {
  platform::File file = platform::File::Open(FillerAsidePath(), "rb");
  if (!file) return false;
  bytes.resize(kFileMax + 1);
  const size_t n = file.Read(bytes.data(), bytes.size());
  const bool ok = !file.Error() && n <= kFileMax;
  file.Close();
  bytes.resize(n);
  return ok;
}

void BringBack(std::unique_ptr<entry::PartsTable> table) {
  entry::PartsTable& filler = entry::Parts().fillerTableAnywhere();
  filler = *table;
  run::WriteFillerParts();
  platform::DeleteFile(FillerAsidePath());
}

}  // namespace

FillerAside& SetAsideFillers() {
  static FillerAside store;
  return store;
}

std::string FillerAsidePath() { return config::NsDataPath("NSTASIDE.DAT"); }

std::vector<uint8_t> EncodeFillerTable(const entry::PartsTable& table) {
  std::vector<uint8_t> out;
  const uint32_t count = static_cast<uint32_t>(table.count);
  for (size_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(count >> (8 * i)));
  for (int i = 0; i < table.count; ++i) {
    const entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    out.insert(out.end(), row.record().data(), row.record().data() + entry::kPartRecordSize);
    const std::string path = row.filePath.substr(0, entry::kFilePathMax);
    Put16(out, static_cast<uint16_t>(path.size()));
    out.insert(out.end(), path.begin(), path.end());
  }
  return out;
}

bool DecodeFillerTable(const uint8_t* data, size_t size, entry::PartsTable& table) {
  ByteCursor cursor(data, size);
  int32_t count = 0;
  if (!cursor.ReadI32(count) || count < 0 || count > entry::kPartsCapacity) return false;
  table.Clear();
  for (int i = 0; i < count; ++i) {
    entry::PartEntry& row = table.rows[static_cast<size_t>(i)];
    int16_t length = 0;
    if (!cursor.Read(row.record().data(), entry::kPartRecordSize) || !cursor.ReadI16(length) || length < 0 ||
        static_cast<size_t>(length) > entry::kFilePathMax || !cursor.Has(static_cast<size_t>(length))) {
      table.Clear();
      return false;
    }
    row.filePath.assign(reinterpret_cast<const char*>(data + cursor.position()), static_cast<size_t>(length));
    cursor.Skip(static_cast<size_t>(length));
  }
  table.count = count;
  return cursor.remaining() == 0;
}

bool FillerAside::SetAside() {
  if (held()) return false;
  entry::PartsTable& filler = entry::Parts().fillerTableAnywhere();
  const std::vector<uint8_t> bytes = EncodeFillerTable(filler);
  const std::string path = FillerAsidePath();
  if (!platform::WriteWholeFile(path, bytes.data(), bytes.size())) {
    suite::disp_error(platform::RtlErrorText(path));
    return false;
  }
  table_ = std::make_unique<entry::PartsTable>(filler);
  filler.Clear();
  run::WriteFillerParts();
  return true;
}

bool FillerAside::Restore() {
  if (!held()) return false;
  BringBack(std::move(table_));
  return true;
}

bool FillerAside::RecoverLeftOver() {
  if (held() || !platform::Exists(FillerAsidePath())) return false;
  std::vector<uint8_t> bytes;
  auto table = std::make_unique<entry::PartsTable>();
  if (!ReadStore(bytes) || !DecodeFillerTable(bytes.data(), bytes.size(), *table)) {
    suite::disp_error(platform::RtlErrorText(FillerAsidePath()));
    return false;
  }
  BringBack(std::move(table));
  return true;
}

}  // namespace talmiro::unload
