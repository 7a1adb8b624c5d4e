/*
 * Keeps the last drawn pattern picture and makes it again only when needed. PictureOf compares the
 * run files' stamps with those of the last load, reloads the layout on a difference, and redraws
 * when the row or name is new; Summary then describes that picture or gives the error.
 * WritePatternPicture saves a pattern to a file: SVG is made here from a fresh preview, PNG by a
 * separate drawing program.
 */
#include "drawing/pattern_preview.h"

#include "base/ascii.h"
#include "base/format.h"
#include "config/current_machine.h"
#include "config/folder_paths.h"
#include "drawing/svg_writer.h"
#include "platform/atomic_file.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "run/launcher.h"

namespace talmiro::drawing {
namespace {

constexpr int kSvgWidth = 1600;

}  // namespace

std::array<PatternPreview::Stamp, 3> PatternPreview::Stamps() {
  std::array<Stamp, 3> stamps;
  const char* files[] = {"NSTPTRN.DAT", "NSTTMP.DAT", patterns::kPlacementFile};
  for (size_t i = 0; i < stamps.size(); ++i) {
    const std::string path = config::NsDataPath(files[i]);
    stamps[i] = {platform::ModificationTime(path), platform::FileSize(path)};
  }
  return stamps;
}

const Picture* PatternPreview::PictureOf(int row, const std::string& name) {
  // Taken before loading, so a file changed during the load shows a new stamp at the next call and
  // is read again. A failed load is tried again even with equal stamps.
  const std::array<Stamp, 3> stamps = Stamps();
  if (!loaded_ || stamps != stamps_) {
    stamps_ = stamps;
    // Keeps Summary from using the old row on the new layout.
    havePicture_ = false;
    loaded_ = LoadRunLayout(layout_, error_);
    // A new layout may place other parts; the part programs themselves stay.
    if (!loaded_) return nullptr;
  }
  if (havePicture_ && row == row_ && name == name_) return &picture_;
  row_ = row;
  name_ = name;
  havePicture_ = false;
  if (row < 1 || static_cast<size_t>(row) > layout_.patterns.size()) {
    error_ = Format("Pattern %d is not in the run", row);
    return nullptr;
  }
  picture_ = PatternPicture(layout_, static_cast<size_t>(row - 1), name, parts_);
  havePicture_ = true;
  error_.clear();
  return &picture_;
}

std::string PatternPreview::Summary() const {
  if (!havePicture_) return error_;
  return PatternSummary(layout_.patterns[static_cast<size_t>(row_ - 1)], name_,
                        PieceCount(layout_, static_cast<size_t>(row_ - 1)));
}

bool WritePatternPicture(int row, const std::string& name, const std::string& dosPath, std::string& error) {
  if (EndsWithNoCase(dosPath, ".svg")) {
    // The picture belongs to this preview, which must therefore live until the SVG text is made.
    PatternPreview preview;
    const Picture* picture = preview.PictureOf(row, name);
    if (!picture) return error = preview.error(), false;
    const std::string svg = WriteSvg(*picture, {kSvgWidth, true, "p"});
    if (platform::WriteWholeFile(dosPath, svg.data(), svg.size())) return true;
    error = platform::RtlErrorText(dosPath);
    if (!error.empty() && error.back() == '\n') error.pop_back();
    return false;
  }
  if (!EndsWithNoCase(dosPath, ".png")) return error = "A picture is written as .png or .svg", false;
  const std::string program = config::Machine().classification.nsEngine == 1 ? "NSTPDRAW" : "FNPDRAW";
  // Resolved before the working folder changes below, as a relative path could otherwise mean
  // another place.
  const platform::HostPath host = platform::Dos().Resolve(dosPath);
  if (!host.ok()) return error = dosPath + ": " + host.reason, false;
  const char drive = platform::Dos().CurrentDrive();
  const std::string folder = platform::Dos().CurrentFolder();
  run::SetWorkingFolderBin();
  const int code = run::spawnlp_hide(0, program, {Format("%d", row), "--output", host.host});
  // Put back before the exit code is looked at, so the caller's drive and folder are restored
  // after a failed run too.
  platform::Dos().SetCurrentDrive(drive);
  platform::Dos().ChangeFolder(folder);
  if (code == 0) return true;
  error = code == -1 ? "The pattern drawing program " + program + " cannot be started"
                     : Format("%s ended with %d", program.c_str(), code);
  return false;
}

}  // namespace talmiro::drawing
