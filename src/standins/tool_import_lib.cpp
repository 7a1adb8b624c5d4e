/*
 * Brings a special tool's outline, from a text file or from the parts database, into PERM as an
 * SPO file. Both ways check the tool name, turn their source into a list of outline elements and
 * end in WriteToolOutline, which asks before it replaces a tool. Between the helpers an empty
 * string stands for cancelled or failed, and it becomes the result 0. The step that fails tells
 * the operator itself, so its callers add no message.
 */
#include "standins/tool_import_lib.h"

#include <cerrno>

#include "base/ascii.h"
#include "base/format.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "suite/qdb_client.h"
#include "platform/atomic_file.h"
#include "tools/outline_text.h"
#include "tools/spo_outline.h"
#include "tools/tool_file_name.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace talmiro::suite {
namespace {

// 1048576 bytes; a file of exactly this size is still read.
constexpr size_t kMaxOutlineFile = size_t{1} << 20;
constexpr int kIdName = 1001;

// Cuts at the first dot, not the last, so "C:\T\KEY.V2.TXT" gives "KEY". A file name that begins
// with a dot gives an empty string.
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

void Tell(const std::string& text, ui::Icon icon) {
  ui::CurrentUi().Message(text, ui::Buttons::kOk, icon, "Import Special Tool File");
}

// Asks for the special tool's name; empty when cancelled.
std::string AskName(const std::string& offered) {
  ui::Dialog dialog("Special Tool Name");
  dialog.AddLabel(1000, "Name of the special tool (at most 8 characters):");
  dialog.AddEdit(kIdName, offered, static_cast<int>(tools::kMaxToolNameLength));
  dialog.AddButton(ui::kIdOk, "OK", true);
  dialog.AddButton(ui::kIdCancel, "Cancel");
  if (ui::CurrentUi().RunModal(dialog) != 1) return {};
  return ToUpperAscii(dialog.At(kIdName).text);
}

// Checks the limit before each append, so `text` never grows beyond kMaxOutlineFile. After a
// failed read or an oversized file it holds the part read so far.
bool ReadText(const std::string& path, std::string& text) {
  platform::File file = platform::File::Open(path, "r");
  if (!file) return false;
  text.clear();
  char buffer[4096];
  for (size_t got; (got = file.Read(buffer, sizeof buffer)) > 0;) {
    if (text.size() + got > kMaxOutlineFile) {
      // No call has failed at this point, so the reason has to be set by hand.
      errno = EFBIG;
      return false;
    }
    text.append(buffer, got);
  }
  // A read of 0 bytes ends the loop both at the end of the file and on an error; Error() tells the
  // two apart.
  return !file.Error();
}

std::string ChooseOutlineFile() {
  ui::FileDialogRequest request;
  request.title = "Select Outline File";
  request.filter = "Outline Files (*.txt)|*.txt|All Files (*.*)|*.*||";
  request.initialFolder = config::Folders().FMS_INP;
  const ui::FileDialogResult chosen = ui::CurrentUi().ShowFileDialog(request);
  if (!chosen.accepted || chosen.paths.empty()) return {};
  return chosen.paths.front();
}

// A name the operator or the database gives is a file name of at most 8 letters and digits.
bool ToolNameTaken(const std::string& toolName) {
  // True means that the name can be used, not that a tool of that name exists; WriteToolOutline
  // looks for an existing one.
  if (tools::IsToolFileName(toolName)) return true;
  Tell(Format("The special tool name \"%s\" cannot be a file name: use at most 8 letters and digits.", toolName.c_str()),
       ui::Icon::kWarning);
  return false;
}

// Writes PERM\NAME.SPO, asking first when it exists; its path, or "" when refused or failed.
std::string WriteToolOutline(const std::string& toolName, const std::vector<tools::OutlineElement>& elements) {
  // The name goes into the path as it is, so callers run it through ToolNameTaken first.
  const std::string spo = config::NsPermPath(toolName) + ".SPO";
  if (platform::Exists(spo) &&
      ui::CurrentUi().Message(Format("Special tool %s exists already.\nDo you want to replace it ?", toolName.c_str()),
                              ui::Buttons::kYesNo, ui::Icon::kQuestion, "Import Special Tool File") != ui::Answer::kYes) {
    // The operator's own refusal needs no message, while a failed write below is reported. The
    // caller gets the same empty path for both.
    return {};
  }
  if (!tools::WriteSpoFile(spo, elements)) {
    disp_error(platform::RtlErrorText(spo));
    return {};
  }
  return spo;
}

}  // namespace

// Reads and parses before it asks for a name, so the operator is not asked to name a file that
// cannot be used. A name that was asked for comes back from AskName in upper case; one passed in
// is used as given, so the caller converts it.
int ImportOutlineFile(const std::string& outlinePath, std::string toolName) {
  std::string text;
  if (!ReadText(outlinePath, text)) {
    disp_error(platform::RtlErrorText(outlinePath));
    return 0;
  }
  std::vector<tools::OutlineElement> elements;
  std::string error;
  if (!tools::ParseOutlineText(text, elements, error)) {
    Tell(outlinePath + ":\n" + error, ui::Icon::kError);
    return 0;
  }
  // With the limit of 8 that the dialog states, "bracket12.txt" is offered as "BRACKET1".
  if (toolName.empty()) toolName = AskName(ToUpperAscii(BaseName(outlinePath)).substr(0, tools::kMaxToolNameLength));
  if (toolName.empty()) return 0;
  if (!ToolNameTaken(toolName)) return 0;
  const std::string spo = WriteToolOutline(toolName, elements);
  if (spo.empty()) return 0;
  int64_t width = 0;
  int64_t height = 0;
  tools::OutlineExtents(elements, width, height);
  // The extents are in ten-thousandths of a millimetre: a width of 255000 is shown as 25.500.
  Tell(Format("Special tool %s imported: %.3f x %.3f mm\n%s", toolName.c_str(), static_cast<double>(width) / 10000.0, static_cast<double>(height) / 10000.0,
              spo.c_str()),
       ui::Icon::kInformation);
  return 1;
}

int StandInToolImportLib::SpoConv(int /*parent*/) {
  const std::string path = ChooseOutlineFile();
  return path.empty() ? 0 : ImportOutlineFile(path, {});
}

namespace {

// Asks which of the database's special tools to import; empty when cancelled or there is none.
std::string ChooseDatabaseTool(QdbClient& client) {
  const std::vector<std::string> names = client.SpecialTools();
  if (names.empty()) {
    Tell("The parts database holds no special tools.", ui::Icon::kInformation);
    return {};
  }
  ui::Dialog dialog("Special Tools in the Parts Database");
  dialog.AddLabel(1000, "Special tool to import:");
  dialog.AddList(kIdName, names).selected = 0;
  dialog.AddButton(ui::kIdOk, "OK", true);
  dialog.AddButton(ui::kIdCancel, "Cancel");
  if (ui::CurrentUi().RunModal(dialog) != 1) return {};
  const ui::Control& list = dialog.At(kIdName);
  // An index outside the names, such as -1 for no selection, gives an empty name, which the caller
  // treats like a cancel.
  return list.selected >= 0 && list.selected < static_cast<int>(names.size()) ? names[static_cast<size_t>(list.selected)]
                                                                              : std::string();
}

// Imports the special tool `toolName` (empty = asked for) from the parts database: its SPO file
// is checked as an outline before it takes the place of PERM\NAME.SPO. 1 written; 0 otherwise.
int ImportDatabaseTool(QdbClient& client, std::string toolName) {
  // A client that is already connected is used as it is, and one connected here is left connected.
  if (!client.IsConnected() && !client.Connect()) {
    Tell("Cannot connect to the parts database:\n" + client.lastError(), ui::Icon::kError);
    return 0;
  }
  if (toolName.empty()) toolName = ToUpperAscii(ChooseDatabaseTool(client));
  if (toolName.empty()) return 0;
  // Checked before any path is built, because the name becomes part of the temporary file's path
  // as well as of the one in PERM.
  if (!ToolNameTaken(toolName)) return 0;
  std::string contents;
  if (!client.SpecialToolSpo(toolName, contents)) {
    Tell(Format("Special tool %s is not in the parts database.\n%s", toolName.c_str(), client.lastError().c_str()),
         ui::Icon::kWarning);
    return 0;
  }
  // The bytes from the database are read as an outline first; only a readable one is written.
  const std::string check = config::NsTempPath(toolName + ".SPO");
  std::vector<tools::OutlineElement> elements;
  // The steps stop at the first failure, so ReadSpoFile runs only after the write succeeded. A
  // file that reads well but yields no elements counts as unreadable too.
  const bool readable = platform::WriteWholeFile(check, contents.data(), contents.size()) &&
                        tools::ReadSpoFile(check, elements) && !elements.empty();
  // Deleted before the result is looked at, so that neither outcome leaves the check file behind.
  platform::DeleteFile(check);
  if (!readable) {
    Tell(Format("The special tool %s in the parts database is not a readable outline.", toolName.c_str()),
         ui::Icon::kError);
    return 0;
  }
  // PERM receives a file written anew from the parsed elements, not a copy of the database's
  // bytes.
  const std::string spo = WriteToolOutline(toolName, elements);
  if (spo.empty()) return 0;
  Tell(Format("Special tool %s imported from the parts database.\n%s", toolName.c_str(), spo.c_str()),
       ui::Icon::kInformation);
  return 1;
}

}  // namespace

// An empty tool name stays empty through the conversion to upper case and makes either import ask
// for one.
int StandInToolImportLib::SpoConv_MirakoE_Dlg(QdbClient* client, std::string_view toolName, int /*parent*/) {
  if (client != nullptr) return ImportDatabaseTool(*client, ToUpperAscii(toolName));
  // Without a parts database client's outline the tool comes from a file, as in the "W" import.
  const std::string path = ChooseOutlineFile();
  return path.empty() ? 0 : ImportOutlineFile(path, ToUpperAscii(toolName));
}

}  // namespace talmiro::suite
