/*
 * Reads and writes the machine record, its stations and its offset data in three layouts: NST.PR
 * with a header in front, parameter files without one, and the tool data file of a part program.
 * Readers fill local records first and copy them out once the whole read has succeeded, so a
 * failure leaves the caller's buffers and the current machine alone. AppendParameterFile gives
 * both writers the same layout, and StationArrayLength sets the array length for writing and for
 * reading it back. NsLoadMachine and NsReadCurMachineFromPar replace the current machine through
 * MakeCurrent, while the two start-up checks repair it and write NST.PR again.
 */
#include "config/machine_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/format.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "config/program_exit.h"
#include "config/system_folders.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "suite/error_latch.h"
#include "ui/ui.h"

namespace talmiro::config {
namespace {

constexpr size_t kStationSize = _tools::kSize;
constexpr size_t kHeaderSize = NstPrHeader::kSize;

// The four version bytes compared as text, as strncmp would.
bool VersionBelow(const _machine& machine, const char* version) {
  return std::strncmp(reinterpret_cast<const char*>(machine.data() + 408), version, 4) < 0;
}

// Shows a text without disturbing errno, which the caller may still report.
void ShowError(const std::string& text) {
  const int saved = errno;
  suite::disp_error(text);
  errno = saved;
}

// Reads `count` station records; the first stored.size() of them are kept, the rest are read
// past so that what follows the array is found where the file has it.
bool ReadStations(platform::File& file, int count, std::span<_tools> stored) {
  // A negative count is taken as zero, which keeps the cast from turning it into a huge size.
  const size_t total = count > 0 ? static_cast<size_t>(count) : 0;
  const size_t kept = std::min(total, stored.size());
  if (kept > 0) {
    std::vector<uint8_t> bytes(kept * kStationSize);
    if (!file.ReadExact(bytes.data(), bytes.size())) return false;
    for (size_t i = 0; i < kept; ++i) stored[i].Assign(bytes.data() + i * kStationSize);
  }
  // Skips in blocks of up to 64 records to keep the buffer small: 200 stations with 99 kept leave
  // 101, read as 64 and then 37. Reading instead of seeking makes a file that ends within the
  // skipped stations fail here.
  uint8_t skipped[kStationSize * 64];
  for (size_t left = total - kept; left > 0;) {
    const size_t records = std::min<size_t>(left, 64);
    if (!file.ReadExact(skipped, records * kStationSize)) return false;
    left -= records;
  }
  return true;
}

// How many stations a caller receives: the smallest of the file's count, the room given and
// kMaxStations. A count of 120 with room for 200 gives 99, and a negative count gives 0.
size_t Stored(int count, size_t capacity) {
  const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
  return std::min({wanted, capacity, static_cast<size_t>(kMaxStations)});
}

// The machine record, the station array as long as its length rule makes it (stations beyond
// `tools` as empty records) and the offset data: a parameter file, and NST.PR after its header.
void AppendParameterFile(std::vector<uint8_t>& bytes, const _machine& machine, std::span<const _tools> tools,
                         const std::array<uint8_t, kOffsetDataSize>& offsetData) {
  // The readers use the same length rule to find the offset data, so a change to the number of
  // records written here must be matched there.
  const size_t n = static_cast<size_t>(StationArrayLength(machine));
  bytes.reserve(bytes.size() + kMachineRecordSize + n * kStationSize + kOffsetDataSize);
  auto append = [&bytes](const uint8_t* data, size_t size) { bytes.insert(bytes.end(), data, data + size); };
  append(machine.data(), kMachineRecordSize);
  const _tools empty;
  for (size_t i = 0; i < n; ++i) append(i < tools.size() ? tools[i].data() : empty.data(), kStationSize);
  append(offsetData.data(), kOffsetDataSize);
}

// A machine read whole becomes the current machine; the NST.PR header stays.
void MakeCurrent(const _machine& machine, const std::array<_tools, kMaxStations>& tools,
                 const std::array<uint8_t, kOffsetDataSize>& offsets) {
  CurrentMachine& current = Machine();
  current.machine = machine;
  current.tools = tools;
  current.offsetData = offsets;
  // The name comes from inside the record, not from the file name. NsSelectMachine depends on this
  // when it compares the two and puts the file name back.
  current.name = machine.name();
}

}  // namespace

WriteMarks& PendingWrites() {
  static WriteMarks marks;
  return marks;
}

void MarkAutoIndexStations(const _machine& machine, std::span<_tools> tools) {
  // For an old version each station is worked out again, even one already marked; otherwise only
  // zero bytes are filled. With auto-index stations 1 and 2, a station 5 marked 'A' becomes ' '
  // under "2.40" but stays 'A' under "2.50".
  const bool recompute = VersionBelow(machine, "2.50");
  for (_tools& tool : tools) {
    if (!recompute && tool.autoIndex() != 0) continue;
    const bool autoIndex = tool.station() == machine.autoIndexStation1() ||
                           tool.station() == machine.autoIndexStation2();
    tool.set_autoIndex(autoIndex ? 'A' : ' ');
  }
}

int NsReadCurMachine() {
  CurrentMachine read;
  bool ok = false;
  if (platform::File file = platform::File::Open(Folders().dataFiles.nstPr, "rb")) {
    // The order matters: the station array length is computed from the machine record, which must
    // be read before it. Unlike the parameter file reader, this one takes the auto-index bytes as
    // stored.
    ok = file.ReadExact(read.header.data(), kHeaderSize) &&
         file.ReadExact(read.machine.data(), kMachineRecordSize) &&
         ReadStations(file, StationArrayLength(read.machine), read.tools) &&
         file.ReadExact(read.offsetData.data(), kOffsetDataSize);
  }
  if (!ok) {
    suite::Latch().Raise(suite::kErrCurMachineRead);
    return 0;
  }
  // Copied field by field, so that whatever else the current machine holds keeps its value.
  CurrentMachine& current = Machine();
  current.header = read.header;
  current.machine = read.machine;
  current.tools = read.tools;
  current.offsetData = read.offsetData;
  current.name = read.machine.name();
  return 1;
}

int NsWriteCurMachine() { return NsWriteMachineFile(Machine()); }

int NsWriteMachineFile(const CurrentMachine& current) {
  std::vector<uint8_t> bytes(current.header.data(), current.header.data() + kHeaderSize);
  AppendParameterFile(bytes, current.machine, current.tools, current.offsetData);
  if (!platform::WriteWholeFile(Folders().dataFiles.nstPr, bytes.data(), bytes.size())) {
    suite::Latch().Raise(suite::kErrCurMachineWrite);
    return 0;
  }
  return 1;
}

int NsReadParFile(std::string_view path, _machine* machine, std::span<_tools> tools,
                  std::array<uint8_t, kOffsetDataSize>* offsetData) {
  platform::File file = platform::File::Open(path, "rb");
  // Silent on purpose: NsLoadMachine reports the failure itself, from the errno that the open left
  // behind.
  if (!file) return -1;
  const std::string where(path);
  _machine read;
  if (!file.ReadExact(read.data(), kMachineRecordSize)) {
    ShowError(Format("PLXLIB:machine read error : %s", where.c_str()));
    return -1;
  }
  const int n = StationArrayLength(read);
  const std::string version = read.version();

  std::array<_tools, kMaxStations> stations{};
  // n is the number of stations in the file and may be larger than kept, so positions in the file
  // are computed from n and never from kept.
  const size_t kept = Stored(n, tools.size());
  // Without a station buffer the array is not read at all, and the seek below gets past it.
  if (!tools.empty()) {
    if (!ReadStations(file, n, std::span<_tools>(stations.data(), kept))) {
      ShowError(Format("PLXLIB:tool read error : %s version=%s", where.c_str(), version.c_str()));
      return -1;
    }
    MarkAutoIndexStations(read, std::span<_tools>(stations.data(), kept));
  }
  std::array<uint8_t, kOffsetDataSize> offsets{};
  if (offsetData) {
    // For 60 stations this is 434 + 64 x 60 = 4274. The seek is needed when the stations were not
    // read; otherwise the file already stands there.
    const int64_t at = static_cast<int64_t>(kMachineRecordSize + kStationSize * static_cast<size_t>(n));
    if (!file.Seek(at, SEEK_SET)) {
      ShowError(Format("PLXLIB:file seek error before reading offset data : %s version=%s",
                       where.c_str(), version.c_str()));
      return -1;
    }
    if (!file.ReadExact(offsets.data(), offsets.size())) {
      ShowError(Format("PLXLIB:offset data read error : %s version=%s", where.c_str(),
                       version.c_str()));
      return -1;
    }
  }
  // Nothing can fail from here on, so the caller gets all the requested parts or none.
  if (machine) *machine = read;
  std::copy_n(stations.begin(), kept, tools.begin());
  if (offsetData) *offsetData = offsets;
  return 0;
}

int NsWriteParFile(std::string_view path, const _machine& machine, std::span<const _tools> tools,
                   const std::array<uint8_t, kOffsetDataSize>& offsetData) {
  std::vector<uint8_t> bytes;
  AppendParameterFile(bytes, machine, tools, offsetData);
  return platform::WriteWholeFile(path, bytes.data(), bytes.size()) ? 1 : 0;
}

int NsReadCurMachineFromPar(std::string_view path) {
  _machine machine;
  std::array<_tools, kMaxStations> tools{};
  std::array<uint8_t, kOffsetDataSize> offsets{};
  // NsReadParFile returns 0 for success, the opposite of the functions around it that return 1.
  if (NsReadParFile(path, &machine, tools, &offsets) != 0) return 0;
  const int count = machine.stationCount();
  // Checked before MakeCurrent, so a refused file never reaches the current machine.
  if (count < 1 || count > kMaxStations) {
    ShowError(Format("%s: the station count %d is not 1 to 99", std::string(path).c_str(), count));
    return 0;
  }
  MakeCurrent(machine, tools, offsets);
  return 1;
}

int NsLoadMachine(std::string_view name) {
  const std::string path = NsPermPath(name) + ".PAR";
  _machine machine;
  std::array<_tools, kMaxStations> tools{};
  std::array<uint8_t, kOffsetDataSize> offsets{};
  if (NsReadParFile(path, &machine, tools, &offsets) != 0) {
    // The text depends on errno, which is why ShowError preserves it. A failed open gives this
    // message alone; a failed read gives it after the PLXLIB text.
    suite::disp_error(platform::RtlErrorText(path));
    suite::Latch().Clear();
    return 0;
  }
  MakeCurrent(machine, tools, offsets);
  return 1;
}

int NsReadPartMachineData(std::string_view path, PartDataHeader* header, _machine* machine,
                          std::span<_tools> tools, std::vector<PartExtraRecord>* extra) {
  auto fail = [] {
    suite::Latch().Raise(suite::kErrMachineParamRead);
    return -1;
  };
  platform::File file = platform::File::Open(path, "rb");
  if (!file) return fail();
  PartDataHeader readHeader;
  _machine readMachine;
  if (!file.ReadExact(readHeader.data(), kPartHeaderSize) ||
      !file.ReadExact(readMachine.data(), kMachineRecordSize)) {
    return fail();
  }
  const int count = readHeader.I16(kPartToolCountOffset);
  // The count comes from the part header and not from the length rule, since this file holds just
  // the used tools. With at most 99 accepted, stations are skipped only when the caller's buffer
  // is smaller than the count.
  if (count < 0 || count > kMaxStations) return fail();
  std::array<_tools, kMaxStations> stations{};
  const size_t kept = Stored(count, tools.size());
  if (!ReadStations(file, count, std::span<_tools>(stations.data(), kept))) return fail();
  MarkAutoIndexStations(readMachine, std::span<_tools>(stations.data(), kept));

  std::vector<PartExtraRecord> records;
  if (extra) {
    const int extraCount = readHeader.I16(kPartExtraCountOffset);
    if (extraCount < 0) return fail();
    // For 10 used tools the 16-byte records start at 252 + 434 + 640 = 1326.
    const size_t at = kPartHeaderSize + kMachineRecordSize + kStationSize * static_cast<size_t>(count);
    if (!file.Seek(static_cast<int64_t>(at), SEEK_SET)) return fail();
    // One record at a time: what is allocated never exceeds what the file really holds.
    for (int i = 0; i < extraCount; ++i) {
      PartExtraRecord record;
      if (!file.ReadExact(record.data(), record.size())) return fail();
      records.push_back(record);
    }
  }
  if (header) *header = readHeader;
  if (machine) *machine = readMachine;
  std::copy_n(stations.begin(), kept, tools.begin());
  // Replaces the caller's vector instead of adding to it, so a count of zero leaves it empty.
  if (extra) *extra = std::move(records);
  return 0;
}

int NsRefreshCurrentMachine() {
  CurrentMachine& current = Machine();
  for (const _tools& tool : current.tools) {
    if (tool.station() == 0 || tool.position() <= 72) continue;
    // The reload overwrites the array being looped over, so the function has to return straight
    // after it. Slots with station 0 are unused and do not trigger it, whatever their position.
    if (!NsLoadMachine(current.name)) return 0;
    return NsWriteCurMachine();
  }
  return 0;
}

int NsCheckBrokenStationCount() {
  CurrentMachine& current = Machine();
  if (current.machine.stationCount() < 100) return 1;
  ui::CurrentUi().Message("NST.PR is broken !!! \nPlease Reload Machine ");
  // Stored and written before the program ends, so that the next start finds 99 in NST.PR and
  // passes this check. The return below is reached only if EndProgram comes back.
  current.machine.set_stationCount(kMaxStations);
  NsWriteCurMachine();
  EndProgram(1);
  return 0;
}

}  // namespace talmiro::config
