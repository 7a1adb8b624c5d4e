// The machine files: the current machine file NST.PR, the machine parameter files (PERM\<name>.PAR)
// and the machine data embedded in a part program's tool data file. No reader stores more than
// 99 stations, whatever a file says; a failed read leaves the records in memory as they were.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_record.h"
#include "records/machine_records.h"

namespace talmiro::config {

struct CurrentMachine;

// The 252-byte header of a part program's tool data file; the fields other subsystems name are
// read through their own record types built on this one.
using PartDataHeader = FixedRecord<252>;
// One of the 16-byte records that follow the used tools of a tool data file (carried unchanged).
using PartExtraRecord = FixedRecord<16>;

constexpr size_t kMachineRecordSize = 434;
constexpr size_t kPartHeaderSize = 252;
// Header offsets of the used tool count and of the count of the 16-byte records.
constexpr size_t kPartToolCountOffset = 124;
constexpr size_t kPartExtraCountOffset = 126;

// Reads NST.PR (the data file path) into the current machine: header, machine record, the
// station array (zero-filled first; at most 99 stored) and the offset data; the current machine
// name becomes the first 8 characters of `name`. 1 on success; 0 on failure, which raises 9302
// and leaves the current machine unchanged.
int NsReadCurMachine();
// Writes the current machine to NST.PR, created anew (atomically), with the station array
// length rule; stations beyond the 99 held are written as empty records. 1 or 0 (raises 9303).
int NsWriteCurMachine();
// Writes `machine` to NST.PR as NsWriteCurMachine writes the current one.
int NsWriteMachineFile(const CurrentMachine& machine);

// Reads a machine parameter file. Any buffer may be absent (null, or an empty span); a given
// station buffer receives at most its size (and at most 99) of the file's stations, each marked
// for auto-index. 0 on success, -1 on failure: no message when the file cannot be opened,
// otherwise the PLXLIB texts. The buffers are changed only on success.
int NsReadParFile(std::string_view path, _machine* machine, std::span<_tools> tools,
                  std::array<uint8_t, kOffsetDataSize>* offsetData);
// Writes a machine parameter file (atomically): the machine record, the station array as long
// as the station array length rule makes it (stations beyond `tools` written as empty records)
// and the offset data. 1 written; 0 when the file cannot be written (errno tells why).
int NsWriteParFile(std::string_view path, const _machine& machine, std::span<const _tools> tools,
                   const std::array<uint8_t, kOffsetDataSize>& offsetData);
// Reads a machine parameter file made by another program (the generated turret) as the current
// machine; the NST.PR header stays. 1 on success. 0 leaves the current machine unchanged: the
// file cannot be opened (silent), cannot be read whole (the PLXLIB texts), or its station count
// is not 1 to 99, which would make NST.PR broken ("%s: the station count %d is not 1 to 99").
int NsReadCurMachineFromPar(std::string_view path);
// Loads PERM\<name>.PAR into the current machine (the NST.PR header stays). 1 on success; 0 on
// failure, after the run-time library's error text for the path and with the latch cleared.
int NsLoadMachine(std::string_view name);

// Reads the machine data of a part program's tool data file: the 252-byte header, the machine
// record, the used tools (count at header offset 124, at most 99 and at most tools.size()
// stored) and the 16-byte records (count at header offset 126) from offset 686 + 64 x count.
// Absent buffers are skipped. The auto-index marking is applied to the tools read. 0 on success;
// -1 on any failure (also a used tool count below 0 or above 99), which raises 9202.
int NsReadPartMachineData(std::string_view path, PartDataHeader* header, _machine* machine,
                          std::span<_tools> tools, std::vector<PartExtraRecord>* extra);

// The auto-index marking of stations read from a file: when `version` compares below "2.50"
// or a record's `autoIndex` byte is zero, the byte becomes 'A' when `station` equals one of
// the two auto-index stations of the machine, else ' '.
void MarkAutoIndexStations(const _machine& machine, std::span<_tools> tools);

// The start-up refresh: at the first station slot in use whose position exceeds 72, reload the
// machine from its parameter file and, when that succeeds, write NST.PR. Returns 1 when the
// machine was reloaded and written, 0 when nothing was done or the reload failed.
int NsRefreshCurrentMachine();
// The start-up check of a broken NST.PR: with `stationCount` 100 or more it shows
// "NST.PR is broken !!! \nPlease Reload Machine ", stores 99, writes NST.PR and ends the program
// with exit code 1. Returns 1 when NST.PR is sound (or the exit hook came back), 0 otherwise.
int NsCheckBrokenStationCount();

// The markers of records to be written again before the next run.
struct WriteMarks {
  bool curMachine = false;     // NST.PR
  bool configuration = false;  // NSTCONF.DAT
};
WriteMarks& PendingWrites();

}  // namespace talmiro::config
