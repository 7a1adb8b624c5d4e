#include "tools/klp_calls.h"

#include "base/ascii.h"
#include "base/format.h"
#include "platform/dos_path.h"
#include "ui/ui.h"

namespace talmiro::tools {
namespace {

const char* FunctionName(suite::KlpFunction f) {
  switch (f) {
    case suite::KlpFunction::kGetHwtPartInfo: return "GetHwtPartInfo";
    case suite::KlpFunction::kGetHwtPatternID: return "GetHwtPatternID";
    case suite::KlpFunction::kGetHwtPatternSRC: return "GetHwtPatternSRC";
    case suite::KlpFunction::kGetHwtPatternGMT: return "GetHwtPatternGMT";
  }
  return "";
}

// Runs `call` in the library's folder and puts the current drive and folder back.
template <typename Call>
int InLibraryFolder(suite::KlpFunction function, Call call) {
  KlpLibraryState& state = KlpLibrary();
  state.loaded = true;
  suite::KlpLib& library = suite::Klp();
  if (!library.HasFunction(function)) {
    ui::CurrentUi().Message(
        Format("Error loading DLL ! \n%d %s", static_cast<int>(function), FunctionName(function)));
    return -1;
  }
  platform::DosFileSystem& dos = platform::Dos();
  const char drive = dos.CurrentDrive();
  const std::string folder = dos.CurrentFolder(drive);
  const bool hasDrive = state.folder.size() >= 2 && state.folder[1] == ':';
  const char libraryDrive = hasDrive ? AsciiUpper(state.folder[0]) : drive;
  const std::string libraryDriveFolder = dos.CurrentFolder(libraryDrive);
  // A library folder that cannot be made current leaves the process where it was.
  if (dos.ChangeFolder(state.folder)) dos.SetCurrentDrive(libraryDrive);
  const int result = call(library);
  dos.ChangeFolder(libraryDriveFolder);
  dos.ChangeFolder(folder);
  dos.SetCurrentDrive(drive);
  return result;
}

}  // namespace

KlpLibraryState& KlpLibrary() {
  static KlpLibraryState state;
  return state;
}

void ReleaseKlpLibrary() { KlpLibrary().loaded = false; }

int KlpGetHwtPatternID(std::string_view klpPath, suite::HwtPatternEntries& entries, int& count) {
  count = 0;
  return InLibraryFolder(suite::KlpFunction::kGetHwtPatternID,
                         [&](suite::KlpLib& lib) { return lib.GetHwtPatternID(klpPath, entries, count); });
}

int KlpGetHwtPartInfo(std::string_view klpPath, suite::HwtPartInfo& info) {
  return InLibraryFolder(suite::KlpFunction::kGetHwtPartInfo,
                         [&](suite::KlpLib& lib) { return lib.GetHwtPartInfo(klpPath, info); });
}

int KlpGetHwtPatternSRC(std::string_view klpPath, const suite::HwtSourceRequest& request, std::string_view klsPath) {
  return InLibraryFolder(suite::KlpFunction::kGetHwtPatternSRC,
                         [&](suite::KlpLib& lib) { return lib.GetHwtPatternSRC(klpPath, request, klsPath); });
}

int KlpGetHwtPatternGMT(std::string_view klpPath, int patternIndex, std::string_view gmtPath) {
  return InLibraryFolder(suite::KlpFunction::kGetHwtPatternGMT,
                         [&](suite::KlpLib& lib) { return lib.GetHwtPatternGMT(klpPath, patternIndex, gmtPath); });
}

}  // namespace talmiro::tools
