/*
 * Saves the parts tables to MRP files in a time-stamped folder and, at a later start, looks for
 * such a folder and reads the files back if the operator agrees. The folder's name carries all the
 * state between the two runs: the stamp tells the rescues apart, and the ending added after the
 * question keeps a folder from being offered again.
 */
#include "app/close_rescue.h"

#include <ctime>
#include <vector>

#include "base/ascii.h"
#include "base/format.h"
#include "entry/mrp_file.h"
#include "entry/parts_entry.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/finder.h"
#include "ui/ui.h"

namespace talmiro::app {
namespace {

constexpr const char* kRegularFile = "REGULAR.MRP";
constexpr const char* kFillerFile = "FILLER.MRP";
constexpr std::string_view kOffered = ".DONE";

std::string RescueDosFolder(const std::string& root) { return platform::Dos().HostToDos(RescueFolder(root)); }

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the additions. The zero padding makes text
  // order equal time order: 1 January 2027, 20:30:00 gives 20270101-203000.
  return Format("%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                local.tm_min, local.tm_sec);
}

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  // Without the length test the subtraction would wrap for a name shorter than the tail, and
  // substr would throw.
  return text.size() >= tail.size() && EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

// The newest rescue folder that was not offered yet (names sort by their time), or empty.
std::string PendingRescue(const std::string& rescue) {
  std::string newest;
  platform::Finder finder;
  platform::FindData data;
  for (bool more = finder.First(rescue + "\\*", data); more; more = finder.Next(data)) {
    if (data.folder && !EndsWithNoCase(data.name, kOffered) &&
        platform::Exists(rescue + "\\" + data.name + "\\" + kRegularFile)) {
      newest = data.name;
    }
  }
  return newest.empty() ? newest : rescue + "\\" + newest;
}

}  // namespace

std::string RescueFolder(const std::string& root) { return root + "/rescue"; }

std::string SaveRescueFiles(const std::string& root) {
  const std::string rescue = RescueDosFolder(root);
  const std::string stamp = TimeStamp();
  std::string folder = rescue + "\\" + stamp;
  // A second save within the same second gets "-2", the next "-3", so an earlier rescue is not
  // overwritten.
  for (int n = 2; platform::Exists(folder); ++n) folder = rescue + "\\" + stamp + Format("-%d", n);
  if (!platform::MakeFolders(folder)) return {};
  entry::PartsEntry& parts = entry::Parts();
  parts.EnsureRegularActive();
  if (entry::WriteMrpFile(folder + "\\" + kRegularFile, parts) != 0) return {};
  entry::PartsEntry::FillerSwap swap(parts);
  if (entry::WriteMrpFile(folder + "\\" + kFillerFile, parts) != 0) return {};
  return folder;
}

bool OfferRescueFiles(const std::string& root) {
  const std::string folder = PendingRescue(RescueDosFolder(root));
  if (folder.empty()) return false;
  const ui::Answer answer = ui::CurrentUi().Message(
      Format("An earlier parts list could not be written back.\nIt was saved in\n%s\nDo you want to load it ? ",
             folder.c_str()),
      ui::Buttons::kYesNo);
  bool loaded = false;
  if (answer == ui::Answer::kYes) {
    entry::PartsEntry& parts = entry::Parts();
    parts.EnsureRegularActive();
    parts.ClearActive();
    loaded = entry::ReadMrpFile(folder + "\\" + kRegularFile, parts) == 0;
    {
      entry::PartsEntry::FillerSwap swap(parts);
      parts.ClearActive();
      if (platform::Exists(folder + "\\" + kFillerFile)) {
        // The read stands before `&& loaded` so that the filler file is read even when the regular
        // one failed. A missing filler file leaves the result as it was.
        loaded = entry::ReadMrpFile(folder + "\\" + kFillerFile, parts) == 0 && loaded;
      }
    }
    parts.incompatible = false;
  }
  // Reached after either answer and also after a failed load, so the question is not repeated for
  // this folder.
  platform::RenameFile(folder, folder + std::string(kOffered));
  return loaded;
}

}  // namespace talmiro::app
