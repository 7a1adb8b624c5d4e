/*
 * Runs one NC file through the suite library and keeps two values for the life of the process in
 * function-local statics: the tool change flag and the input folder.
 */
#include "exchange/nc_file_conversion.h"

#include <string>

#include "run/extension_set.h"
#include "suite/nc_import_lib.h"

namespace talmiro::exchange {
namespace {

bool& DynamicToolChange() {
  static bool flag = false;
  return flag;
}

}  // namespace

int ConvertNcFile(std::string_view machineName, std::string_view outputFolder,
                  std::string_view ncPath) {
  std::string work1;
  std::string work2;
  int dynamic = 0;
  const int laser = run::CurrentExtensions().program == "LCD" ? 1 : 0;
  const int result = suite::NcImport().NcConversion_C(ncPath, outputFolder, machineName, 1, work1,
                                                      work2, dynamic, 0, laser);
  // A result of 0 leaves the earlier flag as it was, false if there is none yet.
  if (result != 0) DynamicToolChange() = dynamic != 0;
  return result;
}

bool LastDynamicToolChange() { return DynamicToolChange(); }

std::string& LastNcInputFolder() {
  static std::string folder;
  return folder;
}

}  // namespace talmiro::exchange
