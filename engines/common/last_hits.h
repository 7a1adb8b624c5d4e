// The last-hit assignment of a machine's turret: per station, whether its tool punches last in
// a part and in which order (1 first of the last hits ... 99). The stations are those of the
// current machine (NST.PR); the assignment is kept in PERM\<machine>.LHT, a text file:
//
//   LASTHIT 1
//   <station> <order>        one line per station that has a last hit
//
// Lines of stations the turret does not hold now are kept as they are, so that a tool taken
// out and put back keeps its setting. The file is written whole when it is saved.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/record_table.h"
#include "records/machine_records.h"

namespace talmiro::engines {

class LastHits final : public RecordTable {
 public:
  enum Column : size_t { kStation, kShape, kSizeX, kSizeY, kOrder };
  static constexpr int kMaxOrder = 99;

  // PERM\<machine>.LHT.
  static std::string PathOf(std::string_view machine);

  // The stations of the turret given (slots without a station are left out).
  LastHits(std::string dosPath, const std::vector<config::_tools>& turret);

  std::string fileName() const override { return path_; }
  const std::vector<TableColumn>& columns() const override;
  size_t rows() const override { return stations_.size(); }
  std::string Cell(size_t row, size_t column) const override;
  bool Editable(size_t column) const override { return column == kOrder; }
  std::string AddRefusal() const override;
  std::string RemoveRefusal() const override { return AddRefusal(); }
  // No order given to two stations.
  std::vector<std::string> Check() const override;
  // The order of a station (0: no last hit).
  int OrderOf(int station) const;

 protected:
  bool SetField(size_t row, size_t column, std::string_view text, std::string& error) override;
  void AddRecord(std::optional<size_t>) override {}
  void RemoveRecord(size_t) override {}
  void Reorder(const std::vector<size_t>& order) override;
  bool Read(std::string& error) override;
  bool Write(std::string& error) override;

 private:
  struct Row {
    config::_tools tool;
    int order = 0;
  };
  std::string path_;
  std::vector<Row> stations_;
  std::map<int, int> others_;  // the orders of stations not in the turret
};

}  // namespace talmiro::engines
