// The batch run: the list of parts lists a batch nests one after another, the step that makes the
// next entry's engine files ready at phase 10 of the batch modes, and the check load of an entry.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/current_machine.h"

namespace talmiro::suite {
class UnloaderCalls;
}

namespace talmiro::batch {

constexpr size_t kBatchCapacity = 1024;
constexpr size_t kBatchEntryMax = 255;

// The entries (full paths without ".mrp") in list order and the one nested next.
struct BatchList {
  std::vector<std::string> entries;
  size_t index = 0;
  // Told the index of the entry being nested (the dialog's list follows it).
  std::function<void(size_t)> onEntry;
  // Set while an entry is being nested: the batch ends after it, as when every entry is done.
  bool stopAfterEntry = false;
};

// The entry's folder (up to its last backslash) and base name (after it); the folder is empty
// when the entry has none.
std::string_view EntryFolder(std::string_view entry);
std::string_view EntryBaseName(std::string_view entry);
// The path without its extension when the text from its last '.' has at most 4 characters; only
// a '.' after the last backslash counts ("C:\A.B\J" keeps its name).
std::string WithoutExtension(std::string_view path);

// The machine files that the selections of one pass leave to be written: NST.PR as the last
// selection made it and, when `specialTools`, NST.PSP from that machine's special tool file.
// Nothing reads them while the pass runs; they are written once, when the pass gives them up
// (Write, or at the end of the scope), instead of at every change of machine.
class PendingMachineFiles {
 public:
  explicit PendingMachineFiles(bool specialTools) : specialTools_(specialTools) {}
  ~PendingMachineFiles() { Write(); }
  PendingMachineFiles(const PendingMachineFiles&) = delete;
  PendingMachineFiles& operator=(const PendingMachineFiles&) = delete;

  // NsSelectMachine(name) with the files left pending (NST.PSP loaded at once unless it waits
  // too): 1, or 0 when the selection failed.
  int Select(std::string_view name);
  // The caller has written NST.PR from the current machine itself: nothing is left of it.
  void Superseded() { machine_.reset(); }
  // Writes what is pending: 1 when written or nothing was, 0 when NST.PR could not be written.
  int Write();

 private:
  bool specialTools_;
  std::optional<config::CurrentMachine> machine_;
  bool pendingSpecialTools_ = false;
};

// Reads the parts list at `path` into the active table (count set to 0 first) and makes its
// machine current: 1, or -2 after the failing operation's message. With `pending` the machine
// files of a change of machine are left to it.
int LoadBatchEntry(std::string_view path, PendingMachineFiles* pending = nullptr);

// Makes the next entry's engine files ready: 1; -1 when every entry is done; -2 when the entry
// failed (the batch ends). An entry whose list has no rows is passed over with an empty result
// under its own name (WriteEmptyEntryResult) and the next one is taken.
int NextBatchEntry(BatchList& list);

// For the scope of a batch run the KVL bin files are left alone: each entry's engine parts are
// written without the bin upkeep the operator's own list gets.
class NoBinUpkeep {
 public:
  NoBinUpkeep();
  ~NoBinUpkeep();
  NoBinUpkeep(const NoBinUpkeep&) = delete;
  NoBinUpkeep& operator=(const NoBinUpkeep&) = delete;

 private:
  suite::UnloaderCalls* previous_;
};

}  // namespace talmiro::batch
