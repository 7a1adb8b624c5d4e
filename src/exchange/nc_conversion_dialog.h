// Dialog 102, the NC file conversion of the CAD/CAM application's part programs: files chosen
// into a list, converted one after another for the current machine into the mode's input folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/dialog.h"

namespace talmiro::exchange {

constexpr size_t kMaxConversionFiles = 1000;

// Where the dialog keeps the last input folder between runs of the program (the profile's
// "Settings"/"InDirectory").
struct ConversionSettings {
  std::function<std::string()> readInputFolder;
  std::function<void(const std::string&)> storeInputFolder;
};

class NcConversionDialog final : public ui::Dialog {
 public:
  static constexpr int kIdMachine = 1001;
  static constexpr int kIdMachineName = 1002;
  static constexpr int kIdOutput = 1003;
  static constexpr int kIdOutputFolder = 1004;
  static constexpr int kIdFileSelect = 1005;
  static constexpr int kIdClear = 1006;
  static constexpr int kIdConvert = 1007;
  static constexpr int kIdFiles = 1008;
  static constexpr int kIdMachineLabel = 1009;
  static constexpr int kIdOutputLabel = 1010;
  static constexpr int kIdFilesLabel = 1011;

  explicit NcConversionDialog(ConversionSettings settings);

  const std::vector<std::string>& files() const { return files_; }
  const std::string& outputFolder() const { return outputFolder_; }
  // Adds chosen files in order, without duplicates (case ignored); false with the message once
  // the list holds 1000 files.
  bool AddFiles(const std::vector<std::string>& paths);
  // Converts every listed file; the number done.
  int Convert();

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;

 private:
  void Show();
  void SelectFiles();

  ConversionSettings settings_;
  std::vector<std::string> files_;
  std::string outputFolder_;
  std::string lastExtension_;  // of the last file chosen, for the file dialog's filter
};

// The command "&Mirako NC File Conversion...".
void NcConversionCommand(ConversionSettings settings);

// One file converted into `outputFolder` through a temporary folder beside it: the files of a
// conversion that is refused (a dynamic tool change) or fails never reach the output folder.
// The library's result; `dynamicToolChange` is its flag.
int ConvertNcFileInto(const std::string& machineName, const std::string& outputFolder, const std::string& ncPath,
                      bool& dynamicToolChange);

}  // namespace talmiro::exchange
