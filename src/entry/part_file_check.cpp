/*
 * Decides from three existence tests on one path whether a part can be used, and composes the
 * message when it cannot. A lone NC file passes, as does the pair of data files, but half a pair
 * fails with or without an NC file. When all three exist the user is asked, and a flag shared by
 * all calls keeps later parts from asking until ArmPartFileQuestion resets it.
 */
#include "entry/part_file_check.h"

#include "base/format.h"
#include "config/nesting_mode.h"
#include "platform/file_system.h"
#include "run/extension_set.h"
#include "ui/ui.h"

namespace talmiro::entry {
namespace {

bool questionAsked = false;

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void ArmPartFileQuestion() { questionAsked = false; }

int CheckPartFile(const std::string& path, bool filler, int rowNumber) {
  const config::ModeExtensions& ext = config::Extensions();
  const std::string& ncDot = run::NcFileExtension();
  // The texts name the extension without its dot; a bare "." stays as it is, since nothing would
  // be left.
  const std::string nc = ncDot.size() > 1 ? ncDot.substr(1) : ncDot;
  const bool d = platform::Exists(path + ext.codeDot);
  const bool t = platform::Exists(path + ext.geometryDot);
  const bool n = platform::Exists(path + ncDot);
  const std::string prefix = filler ? "FILLER " : "";
  const std::string number = rowNumber > 0 ? Format("%03d: ", rowNumber) : "";
  const auto named = [&](const std::string& dotExt) {
    return (rowNumber > 0 ? path : BaseName(path)) + dotExt;
  };
  ui::Ui& ui = ui::CurrentUi();
  const auto fail = [&](const std::string& text) {
    ui.Message(text);
    return 0;
  };
  if (!d && !t) {
    // An NC file alone is enough, because InsertFileList can convert it into tool data.
    if (n) return 1;
    return fail(Format("Parts Does Not Exist. \n%s%s%s ", prefix.c_str(), number.c_str(), named("").c_str()));
  }
  if (!d) {
    if (!n) {
      return fail(Format("%s file does not exist. \n%s%s%s ", ext.code.c_str(), prefix.c_str(),
                         number.c_str(), named(ext.codeDot).c_str()));
    }
    return fail(Format("%s and %s files exist. \n%s file does not exist. \n%s%s%s", ext.geometry.c_str(),
                       nc.c_str(), ext.code.c_str(), prefix.c_str(), number.c_str(), named(ext.codeDot).c_str()));
  }
  if (!t) {
    if (!n) {
      return fail(Format("%s file does not exist. \n%s%s%s ", ext.geometry.c_str(), prefix.c_str(),
                         number.c_str(), named(ext.geometryDot).c_str()));
    }
    return fail(Format("%s and %s files exist. \n%s file does not exist. \n%s%s%s", ext.code.c_str(),
                       nc.c_str(), ext.geometry.c_str(), prefix.c_str(), number.c_str(),
                       named(ext.geometryDot).c_str()));
  }
  if (!n || questionAsked) return 1;
  // Set before the answer is known, so OK and Cancel alike use up the question; Cancel fails only
  // the part being checked.
  questionAsked = true;
  const ui::Answer answer = ui.Message(
      Format("The system found %s/%s and %s file of same part program in same directory. \n"
             "The system will use %s and %s in the following process. ",
             ext.code.c_str(), ext.geometry.c_str(), nc.c_str(), ext.code.c_str(), ext.geometry.c_str()),
      ui::Buttons::kOkCancel);
  return answer == ui::Answer::kOk ? 1 : 0;
}

}  // namespace talmiro::entry
