// The demo installation of `talmiro-cli init --demo`: the default machines with a special tool
// on the punch turrets, their special tool files, part programs of varied sizes made from NC
// files by the NC conversion, the parts list DEMO.MRP, a filler list and the filler table; an
// HWT punch (HW2510, common-line cutting) with its growth compensation values and a part with
// its common-line patterns (BRACKET.KLP).
#pragma once

#include <string>

namespace talmiro::app {

// The demo's folder below the input folder and its parts lists.
inline constexpr const char* kDemoPartsFolder = "c:\\zelta\\inp\\demo";
inline constexpr const char* kDemoList = "c:\\zelta\\inp\\DEMO.MRP";
inline constexpr const char* kDemoFillerList = "c:\\zelta\\inp\\DEMOFILL.MRP";
// The demo punches whose configuration templates bring the KVL unloader (with KVL bins) and the
// MZR unloader into use when they are chosen.
inline constexpr const char* kDemoKvlMachine = "QZ2510K";
inline constexpr const char* kDemoMzrMachine = "QZ2510M";
// A punch like the first whose configuration template has schedule mode on (batch nesting needs
// it), and two parts lists for a batch: one for the first punch, one for this one. Every demo
// machine has its batch folder (PERM\<machine>.Pcnf) below the suite's batch folder.
inline constexpr const char* kDemoBatchMachine = "QZ2510B";
inline constexpr const char* kDemoBatchList1 = "c:\\zelta\\inp\\BATCH1.MRP";
inline constexpr const char* kDemoBatchList2 = "c:\\zelta\\inp\\BATCH2.MRP";
inline constexpr const char* kDemoBatchFolder = "c:\\zelta\\fms\\batch";
// The demo punch for common-line cutting (machine kind 1 in its template) and its parts list,
// whose first part has common-line patterns.
inline constexpr const char* kDemoHwtMachine = "HW2510";
inline constexpr const char* kHwtDemoList = "c:\\zelta\\inp\\HWTDEMO.MRP";
// A punch like the first whose configuration template has the QTC tool storage on (qtcMode 1)
// and schedule mode on, which the group manager needs too.
inline constexpr const char* kDemoQtcMachine = "QZ2510Q";
// The tool storage database of the QTC changer (registry "QTC File Path"/"Storage Database").
inline constexpr const char* kDemoStorageDatabase = "c:\\zelta\\qtc\\STORAGE.DB";

// Writes the demo files through the DOS view, whose drive C is the new installation's; the
// default configuration files are there already. Nothing is written outside the installation
// (the engines' folder brings its own bin sizes file). False with `error`.
bool WriteDemoInstallation(std::string& error);

}  // namespace talmiro::app
