// Fuzzes what the configuration library reads: a machine's configuration template copied into
// NSTCONF.DAT, and the configuration dialog over that file (answered by the silent Ui).
#include <cstddef>
#include <cstdint>

#include "config/config_files.h"
#include "config/system_folders.h"
#include "standins/conf_dlg_lib.h"
#include "suite/error_latch.h"
#include "support/fuzz_installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talmiro;
  static const bool kept = [] {
    fuzzing::KeepInMemory(config::Folders().dataFiles.nstPr);
    return true;
  }();
  (void)kept;
  const std::string conf = suite::ConfigurationFilePath();
  fuzzing::UseInput(conf, data, size);
  fuzzing::UseInput(suite::MachineTemplatePath("FUZZ"), data, size);
  suite::ConfDlg().CopyMacToConfExp("FUZZ", true);
  suite::ConfDlg().DlgNstConf(0, 0);
  suite::ConfDlg().DlgNstMacConf();
  config::NsReadConfig();
  suite::Latch().Clear();
  return 0;
}
