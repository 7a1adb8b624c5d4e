// The demo's parts database C:\ZELTA\QDB\PARTS.QDB: demo NC programs with UTL files made from the
// demo punch's turret, among them a part whose special tool is only in the database, one with a
// tap and a burring tool without names, one whose sheet size has no '-', and a laser part.
#pragma once

#include <map>
#include <string>

#include "config/default_files.h"

namespace talmiro::app {

inline constexpr const char* kDemoPartsDatabase = "C:\\ZELTA\\QDB\\PARTS.QDB";

// `programs` maps a demo part's name to its NC program. False with `error`.
bool WriteDemoPartsDatabase(const config::DefaultMachine& punch, const std::map<std::string, std::string>& programs,
                            std::string& error);

}  // namespace talmiro::app
