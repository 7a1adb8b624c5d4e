// The command table of the main window: every command of the menus, the toolbar, the
// accelerators and the grid's context menu, with its update rule and what it does.
#pragma once

#include <string>

namespace talmiro::app {

class Application;

enum CommandId : int {
  kCmdLoadMrp = 32786,
  kCmdSaveMrp = 32787,
  kCmdReloadPartsEntry = 32800,
  kCmdPrint = 57607,
  kCmdExit = 57665,
  kCmdUndo = 57643,
  kCmdRedo = 57644,
  kCmdDelete = 32789,
  kCmdDeleteAll = 32788,
  kCmdToolbar = 59392,
  kCmdStatusBar = 59393,
  kCmdUsedTool = 32777,
  kCmdToolChange = 32774,
  kCmdToolPriority = 32775,
  kCmdMachineSelect = 32771,
  kCmdNestingConfiguration = 32806,
  kCmdConfigurationToolbar = 32773,
  kCmdConfigurationTemplates = 32814,
  kCmdChangeMode = 32809,
  kCmdNesting = 32778,
  kCmdBlankPartsNesting = 32781,
  kCmdBatch = 32779,
  kCmdDrawing = 32780,
  kCmdViewLastReport = 32830,
  kCmdMachineParameterManager = 32772,
  kCmdBlankSheetRegistration = 32783,
  kCmdNestingDataManager = 32784,
  kCmdGcodeManager = 32785,
  kCmdLastHitAssignment = 32807,
  kCmdHwtCommonLinePattern = 32825,
  kCmdUnloadingLayout = 32803,
  kCmdNestingGroup = 32802,
  kCmdMzrParameters = 32804,
  kCmdHelpTopics = 57667,
  kCmdSystemUtility = 32816,
  kCmdImportSpecialToolE = 32826,
  kCmdImportSpecialToolW = 32827,
  kCmdNcConversion = 32801,
  kCmdQdbLoad = 32810,
  kCmdAbout = 57664,
  kCmdContextUsedTool = 32817,
  kCmdContextDrawingPunch = 32818,
  kCmdContextAddPunch = 32819,
  kCmdContextDrawingLaser = 32822,
  kCmdContextAddLaser = 32823,
  kCmdNew = 57600,
  kCmdStopNesting = 32900,
  kCmdMachineButton = 1005,
  kCmdChooser = 1062,
  kCmdHelpF1 = 57670,
  kCmdPrintSetup = 57606,
  kCmdPrintPreview = 57609,
};

class CPDEView;

// The parts database client is installed: suite.ini names its database ([QDB Client] Server),
// which `server` receives.
bool QdbClientInstalled(std::string* server = nullptr);

void BuildCommandTable(Application& app);

// "Stop Nesting": asks "Stop the running nesting programs ?" and on Yes stops the run.
void StopNestingCommand(CPDEView& view);

// The About box (dialog 100).
void ShowAboutBox();

}  // namespace talmiro::app
