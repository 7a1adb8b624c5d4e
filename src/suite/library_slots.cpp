// The slots of the suite libraries whose stand-ins work on the system's files: the program puts
// them in at start; until then each slot holds a library that does nothing.
#include "base/service_slot.h"
#include "platform/file_system.h"
#include "suite/conf_dlg_lib.h"
#include "suite/group_gen_lib.h"
#include "suite/mat_pick_lib.h"
#include "suite/nc_import_lib.h"
#include "suite/stock_sync_lib.h"
#include "suite/sys_tools_lib.h"
#include "suite/tool_import_lib.h"
#include "suite/turret_edit_lib.h"
#include "suite/turret_gen_lib.h"

namespace talmiro::suite {
namespace {

// Every call fails.
class NoConfDlgLib final : public ConfDlgLib {
 public:
  int CopyMacToConfExp(std::string_view /*machineName*/, bool /*overwrite*/) override { return 0; }
  int DlgNstConf(int /*parent*/, int /*option*/) override { return 0; }
  int DlgNstMacConf() override { return 0; }
};

// No sheet is chosen.
class NoMatPickLib final : public MatPickLib {
 public:
  int NstMatSl(int /*parent*/) override { return 0; }
};

// Nothing is converted.
class NoNcImportLib final : public NcImportLib {
 public:
  int NcConversion_C(std::string_view, std::string_view, std::string_view, int, std::string&,
                     std::string&, int& dynamicToolChange, int, int) override {
    dynamicToolChange = 0;
    return 0;
  }
};

// Nothing is shown.
class NoSysToolsLib final : public SysToolsLib {
 public:
  void SystemUtil(int /*view*/) override {}
};

// Nothing is imported.
class NoToolImportLib final : public ToolImportLib {
 public:
  int SpoConv(int /*parent*/) override { return 0; }
  int SpoConv_MirakoE_Dlg(QdbClient* /*client*/, std::string_view /*toolName*/, int /*parent*/) override { return 0; }
};

// No dialog is shown.
class NoTurretEditLib final : public TurretEditLib {
 public:
  int PDEUsedToolSP(int, int, std::span<const config::_tools>, int, std::string_view,
                    std::string_view) override {
    return 0;
  }
  int PDEToolPrioritySP(int, int, std::span<config::_tools>, int, int, std::string_view, const config::_machine&,
                        std::string_view) override {
    return 0;
  }
  int PDEToolChangeSP(int, int, std::span<config::_tools>, int, int, std::string_view, const config::_machine&,
                      std::string_view) override {
    return 0;
  }
};

// No storage to check: every part is found.
class NoStockSyncLib final : public StockSyncLib {
 public:
  int Storage_Update(std::span<SuPartsEntry> parts) override {
    for (SuPartsEntry& p : parts) p.set_result(0);
    return 1;
  }
};

// No group manager: no group is built.
class NoGroupGenLib final : public GroupGenLib {
 public:
  int GrpMake(std::span<entry::PartEntry>, int&, std::string&) override { return 0; }
};

// No turret generation: the machine goes out as it came in and every part fits.
class NoTurretGenLib final : public TurretGenLib {
 public:
  int Turret_Expander(std::span<TePartsEntry> parts, std::string_view inputPath, std::string_view outputPath,
                      const TurretGenArguments& /*arguments*/) override {
    for (TePartsEntry& p : parts) p.set_result(0);
    return platform::CopyFile(inputPath, outputPath) ? 1 : 0;
  }
};

template <typename Interface, typename None>
ServiceSlot<Interface, None>& Slot() {
  static ServiceSlot<Interface, None> slot;
  return slot;
}

}  // namespace

ConfDlgLib& ConfDlg() { return Slot<ConfDlgLib, NoConfDlgLib>().get(); }
void SetConfDlg(ConfDlgLib* library) { Slot<ConfDlgLib, NoConfDlgLib>().set(library); }

MatPickLib& MatPick() { return Slot<MatPickLib, NoMatPickLib>().get(); }
void SetMatPick(MatPickLib* library) { Slot<MatPickLib, NoMatPickLib>().set(library); }

NcImportLib& NcImport() { return Slot<NcImportLib, NoNcImportLib>().get(); }
void SetNcImport(NcImportLib* library) { Slot<NcImportLib, NoNcImportLib>().set(library); }

TurretEditLib& TurretEdit() { return Slot<TurretEditLib, NoTurretEditLib>().get(); }
void SetTurretEdit(TurretEditLib* library) { Slot<TurretEditLib, NoTurretEditLib>().set(library); }

ToolImportLib& ToolImport() { return Slot<ToolImportLib, NoToolImportLib>().get(); }
void SetToolImport(ToolImportLib* library) { Slot<ToolImportLib, NoToolImportLib>().set(library); }

SysToolsLib& SysTools() { return Slot<SysToolsLib, NoSysToolsLib>().get(); }
void SetSysTools(SysToolsLib* library) { Slot<SysToolsLib, NoSysToolsLib>().set(library); }

GroupGenLib& GroupGen() { return Slot<GroupGenLib, NoGroupGenLib>().get(); }
void SetGroupGen(GroupGenLib* library) { Slot<GroupGenLib, NoGroupGenLib>().set(library); }

StockSyncLib& StockSync() { return Slot<StockSyncLib, NoStockSyncLib>().get(); }
void SetStockSync(StockSyncLib* library) { Slot<StockSyncLib, NoStockSyncLib>().set(library); }

TurretGenLib& TurretGen() { return Slot<TurretGenLib, NoTurretGenLib>().get(); }
void SetTurretGen(TurretGenLib* library) { Slot<TurretGenLib, NoTurretGenLib>().set(library); }

}  // namespace talmiro::suite
