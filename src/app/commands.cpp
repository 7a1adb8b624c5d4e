/*
 * Fills the application's command table and lays out the menu bar and the toolbar, which refer to
 * the commands by id. Each command pairs an enable rule with an action; the rules read the parts
 * list, the nesting mode and the machine configuration afresh whenever they are asked, so the
 * table is built once and still follows later changes. Most actions that open a dialog or start a
 * program first commit the cell being edited, then hand over to the view or another module. A last
 * pass over the finished table locks nearly everything while a nesting run is in progress.
 */
#include "app/commands.h"

#include "app/application.h"
#include "app/batch_command.h"
#include "app/help.h"
#include "app/mrp_commands.h"
#include "app/nesting_configuration_command.h"
#include "config/mode_predicates.h"
#include "records/nest_config.h"
#include "config/nesting_mode.h"
#include "drawing/report_command.h"
#include "entry/parts_entry.h"
#include "entry/parts_list_print.h"
#include "exchange/nc_conversion_dialog.h"
#include "exchange/qdb_load_command.h"
#include "run/engine_parts_file.h"
#include "run/work_copies.h"
#include "patterns/turret_commands.h"
#include "tools/show_used_tools.h"
#include "tools/special_tool_import.h"
#include "suite/conf_dlg_lib.h"
#include "suite/sys_tools_lib.h"
#include "suite/sys_path_lib.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "unload/group_mode.h"
#include "unload/production_modes.h"
#include "unload/unloading_layout.h"

namespace talmiro::app {
namespace {

bool FillerShown() { return entry::Parts().currentTab() == entry::Tab::kFiller; }

bool LaserMode() {
  // Starts as punch, so a call that leaves the value alone reads as punch. Any value other than
  // kPunchMode counts as laser.
  int mode = config::kPunchMode;
  suite::SysPath().NstRegistryGetNestingMode(mode);
  return mode != config::kPunchMode;
}

// Sets the id alone; text, rule and action stay with the command in the table.
ui::MenuEntry Item(int id) {
  ui::MenuEntry e;
  e.commandId = id;
  return e;
}

// An entry with no command id, text or children stands for the dividing line.
ui::MenuEntry Separator() { return ui::MenuEntry(); }

ui::MenuEntry Menu(const char* text, std::vector<ui::MenuEntry> children) {
  ui::MenuEntry e;
  e.text = text;
  e.children = std::move(children);
  return e;
}

}  // namespace

// `server` may be null. When given, it is overwritten in either case, so the caller must go by the
// result and not by the text.
bool QdbClientInstalled(std::string* server) {
  std::string value;
  const bool installed = suite::SysPath().NstGetRegistryCharStrValue("QDB Client", "Server", value) != 0;
  if (server != nullptr) *server = value;
  return installed;
}

void ShowAboutBox() {
  ui::Dialog about("About Nesting", 100);
  about.AddLabel(1000, kProductName);
  about.AddLabel(1001, std::string("Version ") + kProductVersion);
  // __DATE__ is the day this source file was compiled; a build that recompiles only other files
  // leaves it unchanged.
  about.AddLabel(1002, std::string("Built ") + __DATE__);
  about.AddButton(ui::kIdOk, "OK", true);
  ui::CurrentUi().RunModal(about);
}

// Returns silently when no run is active, so a caller need not check first. Any answer but Yes
// leaves the run going.
void StopNestingCommand(CPDEView& view) {
  if (view.controller().state().idle()) return;
  if (ui::CurrentUi().Message("Stop the running nesting programs ?", ui::Buttons::kYesNo, ui::Icon::kQuestion) !=
      ui::Answer::kYes)
    return;
  view.controller().StopRun();
}

// The view must exist before this is called, since app.view() dereferences it. The actions and
// rules keep references to the application and the view, so no command may be run or asked for its
// state once either is gone. Inside, the order matters: commands are added first, then looked up
// for their check marks, and their rules are wrapped last.
void BuildCommandTable(Application& app) {
  ui::CommandTable& table = app.commands();
  CPDEView& view = app.view();
  const auto n = [] { return entry::Parts().count(); };
  // Grid rows count from 1, so with 3 parts rows 1 to 3 pass and row 4, below the list, does not.
  // Rules test n() > 0 as well, because with an empty list a row of 0 would pass here.
  const auto rWithin = [&view, n] { return view.grid().row() <= n(); };

  // Registers one command. `keys` is the shortcut list, separate from the key shown after the tab
  // in `text`, and may name several keys, as Undo does.
  const auto add = [&table](int id, const char* text, const char* keys, bool toolbar, const char* icon,
                            std::function<bool()> enabled, std::function<void()> action) {
    ui::Command c;
    c.id = id;
    c.text = text;
    c.keys = keys;
    c.toolbar = toolbar;
    c.icon = icon;
    c.enabled = std::move(enabled);
    c.action = std::move(action);
    table.Add(std::move(c));
  };
  const std::function<bool()> always = [] { return true; };
  const std::function<bool()> never = [] { return false; };
  const auto notFiller = [] { return !FillerShown(); };

  add(kCmdLoadMrp, "&Load from MRP File...", "Ctrl+O", true, "document-open", always,
      [&view] { LoadFromMrpFileCommand(view); });
  add(kCmdSaveMrp, "&Save into MRP File...", "Ctrl+S", true, "document-save", always,
      [&view] { SaveIntoMrpFileCommand(view); });
  add(kCmdReloadPartsEntry, "&Reload Parts Entry", "", false, "", notFiller,
      [&view] { view.editor().ReloadPartsEntry(); });
  add(kCmdPrint, "&Print\tCtrl+P", "Ctrl+P", true, "document-print", always, [&view] {
    view.CommitPendingEdit();
    entry::PrintPartsEntry();
  });
  // The shell's hook is looked up when the command runs, so it may be set after the table is
  // built; while it is unset the command does nothing. The toolbar and status bar commands work
  // the same way.
  add(kCmdExit, "E&xit", "", false, "application-exit", always, [&app] {
    if (app.requestClose) app.requestClose();
  });
  add(kCmdUndo, "&Undo\tCtrl+Z", "Ctrl+Z, Alt+Backspace", true, "edit-undo",
      [&view] { return view.editor().history().CanUndo(); }, [&view] { view.editor().Undo(); });
  add(kCmdRedo, "&Redo\tCtrl+Y", "Ctrl+Y", true, "edit-redo",
      [&view] { return view.editor().history().CanRedo(); }, [&view] { view.editor().Redo(); });
  add(kCmdDelete, "&Delete\tDel", "", true, "edit-delete",
      [&view, n] { return n() > 0 && !view.grid().SelectedRows().empty(); },
      [&view] { view.editor().DeleteSelected(); });
  add(kCmdDeleteAll, "Delete &All", "", false, "edit-clear", [n, rWithin] { return n() > 0 && rWithin(); },
      [&view] { view.editor().DeleteAll(); });
  // Same action as Delete All, but without its conditions: it can be had with an empty list or
  // with the cursor below the last part.
  add(kCmdNew, "&New", "Ctrl+N", true, "document-new", always, [&view] { view.editor().DeleteAll(); });
  add(kCmdToolbar, "&Toolbar", "", false, "", always, [&app] {
    if (app.toggleToolbar) app.toggleToolbar();
  });
  add(kCmdStatusBar, "&Status Bar", "", false, "", always, [&app] {
    if (app.toggleStatusBar) app.toggleStatusBar();
  });
  // Find works only once the commands have been added. Without a hook from the shell the bar
  // counts as shown and its item is checked.
  table.Find(kCmdToolbar)->checked = [&app] { return !app.toolbarShown || app.toolbarShown(); };
  table.Find(kCmdStatusBar)->checked = [&app] { return !app.statusBarShown || app.statusBarShown(); };
  for (int id : {static_cast<int>(kCmdUsedTool), static_cast<int>(kCmdContextUsedTool)}) {
    // The menu command is off in laser mode, while its context menu twin is not. `id` is captured
    // by value because the loop variable is gone when the rule is asked.
    add(id, id == kCmdUsedTool ? "&Used tool..." : "&Used Tool...", "", false, "",
        [n, rWithin, id] { return (id == kCmdContextUsedTool || !LaserMode()) && n() > 0 && rWithin(); },
        [&view] {
          view.CommitPendingEdit();
          // From the grid's row, counted from 1, to the index in the parts list, counted from 0:
          // row 1 is part 0.
          tools::ShowUsedTools(view.grid().row() - 1);
        });
  }
  add(kCmdToolChange, "&Change...", "", false, "", [] { return !LaserMode(); }, [&view] {
    view.CommitPendingEdit();
    patterns::ToolChangeCommand();
  });
  add(kCmdToolPriority, "&Priority...", "", false, "", [] { return !LaserMode(); }, [&view] {
    view.CommitPendingEdit();
    patterns::ToolPriorityCommand();
  });
  add(kCmdMachineSelect, "Machine &Select...", "", false, "", notFiller, [&view] { view.MachineSelect(); });
  // A second id for the machine selection; it is placed in neither the menu bar nor the toolbar
  // below.
  add(kCmdMachineButton, "Machine:", "", false, "", notFiller, [&view] { view.MachineSelect(); });
  add(kCmdNestingConfiguration, "&Nesting Configuration...", "", false, "", notFiller,
      [&app] { NestingConfigurationCommand(app); });
  add(kCmdConfigurationToolbar, "Configuration", "", true, "preferences-system", notFiller,
      [&app] { NestingConfigurationCommand(app); });
  add(kCmdConfigurationTemplates, "Configuration &Templates...", "", false, "", notFiller, [&view] {
    view.CommitPendingEdit();
    suite::ConfDlg().DlgNstMacConf();
  });
  add(kCmdChangeMode, "&Change Mode...", "", false, "", [] { return !FillerShown() && !unload::Modes().groupMode; },
      [&view] {
        view.CommitPendingEdit();
        config::ChangeModeCommand();
      });
  // Returns a copy of the configuration as it is at the moment of the call, so a rule that uses it
  // sees changes made after the table was built.
  const auto nc = [] { return config::Configuration(); };
  add(kCmdNesting, "&Nesting", "F9", true, "system-run", [n] { return n() > 0 && !FillerShown(); },
      [&view] { view.NestingCommand(); });
  // Batch needs qtcMode 0 and Nesting Group needs qtcMode 1, both with scheduleMode 1, so the two
  // are never enabled together.
  add(kCmdBatch, "&Batch...", "", false, "",
      [nc] { return !FillerShown() && !unload::Modes().groupMode && nc().qtcMode() == 0 && nc().scheduleMode() == 1; },
      [&view] {
        view.CommitPendingEdit();
        run::EnsureWorkFolders();
        BatchCommand(view);
      });
  // The unloader conditions are the exact opposite of those of Unloading Layout, which needs an
  // MZR unloader or unloaderKind 2. At most one of the two commands is therefore enabled.
  add(kCmdBlankPartsNesting, "Blan&k Parts Nesting", "", true, "view-grid",
      [nc] {
        return nc().machineKind() == 1 && !FillerShown() && !config::IsMzrUnloaderPresent() &&
               nc().unloaderKind() != 2 && nc().hwtOff() != 1;
      },
      [&view] { view.BlankPartsNestingCommand(); });
  const std::function<bool()> rowWithin = [n, rWithin] { return n() > 0 && rWithin(); };
  // One action under several ids; only kCmdDrawing is flagged for the toolbar.
  for (int id : {static_cast<int>(kCmdDrawing), static_cast<int>(kCmdContextDrawingPunch),
                 static_cast<int>(kCmdContextDrawingLaser)}) {
    add(id, "&Drawing", "", id == kCmdDrawing, "insert-image", rowWithin, [&view] { view.DrawingCommand(); });
  }
  // Makes the action that starts the program with the given mode number. `mode` is held by value,
  // since the returned action outlives this call.
  const auto application = [&view](int mode) {
    return [&view, mode] {
      view.CommitPendingEdit();
      view.controller().StartApplication(mode);
    };
  };
  add(kCmdMachineParameterManager, "Machine &Parameter Manager...", "", false, "", notFiller, application(104));
  add(kCmdBlankSheetRegistration, "&Blank Sheet Registration...", "", false, "", always, application(101));
  add(kCmdNestingDataManager, "&Nesting Data Manager...", "", false, "", always, application(102));
  add(kCmdGcodeManager, "&G-code(s) Manager...", "", false, "", always, application(103));
  add(kCmdLastHitAssignment, "&Last Hit Assignment...", "", true, "emblem-system",
      [nc] { return nc().unloaderKind() == 2 && !LaserMode(); }, application(108));
  // Does not use the helper above, because the parts file has to be written between the commit and
  // the start.
  add(kCmdHwtCommonLinePattern, "HWT &Common Line Pattern...", "", true, "view-paged",
      [nc] { return !FillerShown() && nc().machineKind() == 1 && nc().hwtOff() == 0; }, [&view] {
        // Must come before the write below, or a value still being typed would be missing from the
        // parts file.
        view.CommitPendingEdit();
        run::EnsureWorkFolders();
        // The pattern editor works on the parts list as it is now.
        run::WriteRegularParts();
        view.controller().StartApplication(109);
      });
  add(kCmdNestingGroup, "Nesting &Group...", "", true, "view-list-tree",
      [nc] { return !FillerShown() && nc().scheduleMode() == 1 && nc().qtcMode() == 1 && !LaserMode(); },
      [&view] {
        view.CommitPendingEdit();
        unload::NestingGroup();
      });
  add(kCmdViewLastReport, "View Last &Report", "", false, "", always, [] { drawing::ViewLastReport(); });
  add(kCmdUnloadingLayout, "&Unloading Layout", "", true, "view-sort-ascending",
      [n, nc] { return n() > 0 && !FillerShown() && (config::IsMzrUnloaderPresent() || nc().unloaderKind() == 2); },
      [&view] { view.UnloadingLayoutCommand(); });
  // The commit is handed over as a function, so MzrParameters decides when it happens, unlike the
  // commands that commit up front.
  add(kCmdMzrParameters, "&MZR Parameters...", "", false, "",
      [] { return !FillerShown() && config::IsMzrUnloaderPresent() && !LaserMode(); },
      [&view] { unload::MzrParameters([&view] { view.CommitPendingEdit(); }); });
  add(kCmdContextAddPunch, "&Add Parts...", "", false, "", always, [&view] { view.AddPartsCommand(); });
  add(kCmdContextAddLaser, "&Add Parts...", "", false, "", always, [&view] { view.AddPartsCommand(); });
  // Stands in neither the menu bar nor the toolbar; F5 is its key.
  add(kCmdChooser, "F5", "F5", false, "", always, [&view] { view.ChooserCommand(); });
  // Needs the QDB client in addition to punch mode; the MirakoW import needs punch mode alone.
  add(kCmdImportSpecialToolE, "MirakoE...", "", false, "", [] { return QdbClientInstalled() && !LaserMode(); },
      [&view] {
        view.CommitPendingEdit();
        run::EnsureWorkFolders();
        tools::ImportSpecialToolECommand();
      });
  add(kCmdImportSpecialToolW, "MirakoW...", "", false, "", [] { return !LaserMode(); }, [&view] {
    view.CommitPendingEdit();
    tools::ImportSpecialToolWCommand();
  });
  add(kCmdNcConversion, "&Mirako NC File Conversion...", "", false, "", always, [&view, &app] {
    view.CommitPendingEdit();
    run::EnsureWorkFolders();
    Profile& profile = app.profile();
    // The conversion gets one function to read the last input folder from the profile and one to
    // store it. A failed store is shown here and not reported back, as the second function returns
    // nothing.
    exchange::NcConversionCommand({[&profile] { return profile.ReadValue("Settings", "InDirectory"); },
                                   [&profile](const std::string& folder) {
                                     std::string error;
                                     if (!profile.WriteValue("Settings", "InDirectory", folder, error)) {
                                       ui::CurrentUi().Message(error, ui::Buttons::kOk, ui::Icon::kError);
                                     }
                                   }});
  });
  add(kCmdQdbLoad, "Q&db Load...", "", false, "", [] { return QdbClientInstalled(); }, [&view] {
    view.CommitPendingEdit();
    // When the guards refuse, the command ends before folders are made or the load begins.
    if (!view.RunEditingGuards()) return;
    run::EnsureWorkFolders();
    exchange::QdbLoadCommand([&view](const std::vector<std::string>& names) {
      // The row is read when the names arrive, not when the command starts, so they go in at the
      // cursor's place at that time.
      view.editor().InsertFileList(names, view.grid().row());
    });
  });
  add(kCmdSystemUtility, "&System Utility...", "", false, "", always, [&view] {
    view.CommitPendingEdit();
    suite::SysTools().SystemUtil(0);
  });
  // F1 belongs to the menu's command; its twin has the same action without a key of its own.
  add(kCmdHelpTopics, "&Help Topics", "F1", false, "help-contents", always, [] { HelpTopicsCommand(); });
  add(kCmdHelpF1, "&Help Topics", "", false, "", always, [] { HelpTopicsCommand(); });
  add(kCmdAbout, "&About Nesting...", "", false, "help-about", always, [] { ShowAboutBox(); });
  // This command and the preview below are known to the table but can never be run, as their rule
  // is constantly false.
  add(kCmdPrintSetup, "Print Set&up...", "", false, "", never, [] {});
  add(kCmdPrintPreview, "Print Pre&view", "", false, "", never, [] {});
  const auto running = [&view] { return !view.controller().state().idle(); };
  // Enabled exactly while a run is active, the reverse of the lock below, which therefore has to
  // leave it out.
  add(kCmdStopNesting, "&Stop Nesting", "Esc", false, "process-stop", running, [&view] { StopNestingCommand(view); });

  // While a run is in progress only the stop and the window's own commands can be had: every
  // other command would work on the tables or files the run is using.
  std::vector<int> ids;
  // This pass has to follow the last add; a command added after it would stay available during a
  // run.
  for (const ui::Command& c : table.commands()) ids.push_back(c.id);
  for (const int id : ids) {
    if (id == kCmdStopNesting || id == kCmdExit || id == kCmdToolbar || id == kCmdStatusBar || id == kCmdAbout)
      continue;
    ui::Command& command = *table.Find(id);
    // `rule` takes a copy of the old rule before the assignment replaces it; a reference would
    // make the new rule call itself without end. During a run the old rule is not asked at all,
    // and a command without a rule counts as enabled.
    command.enabled = [running, rule = command.enabled] { return !running() && (!rule || rule()); };
  }

  table.menuBar = {
      Menu("&File", {Item(kCmdLoadMrp), Item(kCmdSaveMrp), Item(kCmdQdbLoad), Item(kCmdReloadPartsEntry), Separator(),
                     Item(kCmdPrint), Separator(), Item(kCmdExit)}),
      Menu("&Edit", {Item(kCmdUndo), Item(kCmdRedo), Separator(), Item(kCmdDelete), Item(kCmdDeleteAll)}),
      Menu("&View", {Item(kCmdToolbar), Item(kCmdStatusBar)}),
      Menu("&Tool", {Item(kCmdToolChange), Item(kCmdToolPriority), Item(kCmdUsedTool)}),
      Menu("&Machine", {Item(kCmdMachineSelect), Item(kCmdMachineParameterManager), Item(kCmdMzrParameters)}),
      Menu("&Configuration",
           {Item(kCmdNestingConfiguration), Item(kCmdConfigurationTemplates), Item(kCmdChangeMode)}),
      Menu("&Nesting", {Item(kCmdNesting), Item(kCmdBlankPartsNesting), Item(kCmdBatch), Item(kCmdNestingGroup),
                        Item(kCmdUnloadingLayout),
                        Item(kCmdStopNesting), Separator(),
                        Item(kCmdDrawing), Item(kCmdViewLastReport)}),
      Menu("&Manager", {Item(kCmdBlankSheetRegistration), Item(kCmdNestingDataManager), Item(kCmdGcodeManager),
                        Item(kCmdLastHitAssignment), Item(kCmdHwtCommonLinePattern)}),
      Menu("&Utility", {Menu("&Import Special Tool File...", {Item(kCmdImportSpecialToolE), Item(kCmdImportSpecialToolW)}),
                        Item(kCmdNcConversion), Separator(), Item(kCmdSystemUtility)}),
      Menu("&Help", {Item(kCmdHelpTopics), Separator(), Item(kCmdAbout)}),
  };
  // Holds the same ids that were added with the toolbar flag set, so a new button has to be
  // entered in both places. A 0 is no command and parts the groups.
  table.toolbar = {kCmdNew,     kCmdLoadMrp, kCmdSaveMrp,  0, kCmdUndo, kCmdRedo, kCmdDelete, 0, kCmdPrint, 0,
                   kCmdConfigurationToolbar, kCmdNesting, kCmdBlankPartsNesting, kCmdDrawing,
                   kCmdLastHitAssignment, kCmdHwtCommonLinePattern, kCmdNestingGroup, kCmdUnloadingLayout};
}

}  // namespace talmiro::app
