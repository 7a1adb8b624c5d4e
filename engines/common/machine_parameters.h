// A machine parameter file (PERM\<name>.PAR) as the machine manager edits it: the machine's
// name, unit and type above its station table (station, size letter, tool shape, size X and Y
// in the display unit, angle in degrees, die clearance, auto-index, special tool name). The file is the machine record, its station array (72 records, or the
// station count when the version is "2.00" or later and the count is larger) and the offset
// data; every byte the table does not show is kept, and what follows the station array is
// written back as it was read.
#pragma once

#include <string>
#include <vector>

#include "common/record_table.h"
#include "records/machine_records.h"

namespace talmiro::engines {

class MachineParameters final : public RecordTable {
 public:
  enum Field : size_t { kName, kUnit, kType };
  enum Column : size_t {
    kStation,
    kSizeLetter,
    kShape,
    kSizeX,
    kSizeY,
    kAngle,
    kClearance,
    kAutoIndex,
    kSpecialName
  };

  // PERM\<name>.PAR of the installation.
  static std::string PathOf(std::string_view machine);
  // The machines of the PERM folder (the names of its .PAR files, upper case, in name order).
  static std::vector<std::string> Machines();

  explicit MachineParameters(std::string dosPath);

  std::string fileName() const override { return path_; }
  // The file's name without its folder and extension: the name the machine must have.
  std::string fileMachine() const;
  const std::vector<TableColumn>& fields() const override;
  std::string Field(size_t field) const override;
  const std::vector<TableColumn>& columns() const override;
  size_t rows() const override { return stations_.size(); }
  std::string Cell(size_t row, size_t column) const override;
  std::string AddRefusal() const override;
  std::vector<std::string> Check() const override;
  const config::_machine& machine() const { return machine_; }
  const std::vector<config::_tools>& stations() const { return stations_; }

 protected:
  bool SetField(size_t row, size_t column, std::string_view text, std::string& error) override;
  bool SetHeaderField(size_t field, std::string_view text, std::string& error) override;
  void AddRecord(std::optional<size_t> like) override;
  void RemoveRecord(size_t row) override;
  void Reorder(const std::vector<size_t>& order) override;
  bool Read(std::string& error) override;
  bool Write(std::string& error) override;

 private:
  // The most stations the file can hold: 99, or 72 for a file of a version before "2.00".
  size_t capacity() const;

  std::string path_;
  config::_machine machine_;
  std::vector<config::_tools> stations_;  // the slots that hold a station, in file order
  size_t slots_ = 0;                      // the length of the station array read
  std::string rest_;                      // the offset data and whatever follows it
};

}  // namespace talmiro::engines
