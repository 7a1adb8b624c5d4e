// The part programs of the input folder as the G-code manager looks after them: each program is
// its code file and its tool data file (the mode's extensions), named by its path below the input
// folder without extension ("DEMO\BRACKET"); the input folder and the folders right inside it are
// listed, but for the system's work folders ("~NC", "~SYS"). Copy and rename take both files together and refuse a name the file name rule refuses
// or one that is taken; delete removes both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talmiro::engines {

struct StoredProgram {
  std::string name;      // below the input folder, without extension
  int64_t codeSize = 0;  // bytes of the code file
  bool toolData = false; // the tool data file is there and its header could be read
  std::string material;
  int32_t thickness = 0;  // thousandths
  int32_t sizeX = 0, sizeY = 0;
  int tools = 0;  // used tools of the tool data header
};

class PartProgramStore {
 public:
  // The programs of the installation's input folder, in name order.
  std::vector<StoredProgram> List() const;
  // The DOS path of a program's code or tool data file.
  std::string CodePath(const std::string& name) const;
  std::string ToolDataPath(const std::string& name) const;

  // False with the reason; nothing is changed then (a copy or rename that fails halfway is
  // undone).
  bool Copy(const std::string& name, const std::string& to, std::string& error) const;
  bool Rename(const std::string& name, const std::string& to, std::string& error) const;
  bool Delete(const std::string& name, std::string& error) const;

  // The folders a program is listed from, below the input folder: "" (the input folder
  // itself), then "DEMO\" and the other folders right inside it, in name order.
  std::vector<std::string> Folders() const;
  // The name a converted NC file (a DOS path) gets in `folder` (one of Folders()).
  static std::string ConvertedName(const std::string& ncPath, const std::string& folder);
  // Converts an NC file into a part program of `folder` named after it, for the current
  // machine, through the system's NC conversion. A program of that name is refused unless
  // `replace`; so is a name the file name rule refuses. False with the reason (the
  // conversion's own message when it failed).
  bool ConvertNc(const std::string& ncPath, const std::string& folder, bool replace, std::string& error) const;

  // The programs as text: a title line, then one tab-separated line per program.
  static std::string ListText(const std::vector<StoredProgram>& programs);

 private:
  bool CheckNewName(const std::string& name, const std::string& to, std::string& error) const;
};

}  // namespace talmiro::engines
