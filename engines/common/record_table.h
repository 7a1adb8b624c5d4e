// What the manager programs edit: a table over the records of one of the suite's files. Rows
// are added, duplicated, removed and sorted by any column; a cell takes text and refuses what
// its field cannot hold; the whole table is checked before it is saved. The file is read and
// written whole, and every byte the table does not own (the other bytes of each record, what
// follows the records) is written back as it was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::engines {

struct TableColumn {
  std::string title;
  bool numeric = false;  // sorted by value, shown right-aligned
};

class RecordTable {
 public:
  virtual ~RecordTable() = default;

  // The file the table is read from and saved to (its DOS path), for messages.
  virtual std::string fileName() const = 0;
  virtual const std::vector<TableColumn>& columns() const = 0;
  virtual size_t rows() const = 0;
  virtual std::string Cell(size_t row, size_t column) const = 0;
  // Takes the text into the cell; false with the reason and the cell unchanged.
  bool SetCell(size_t row, size_t column, std::string_view text, std::string& error);

  // The fields of the file that are not rows (none for most files), shown above the table.
  virtual const std::vector<TableColumn>& fields() const;
  virtual std::string Field(size_t field) const;
  // Takes the text into the field; false with the reason and the field unchanged.
  bool SetFieldText(size_t field, std::string_view text, std::string& error);

  // Whether the operator may change the column's cells.
  virtual bool Editable(size_t) const { return true; }
  // Why no row can be added now, or none removed ("" when one can).
  virtual std::string AddRefusal() const { return {}; }
  virtual std::string RemoveRefusal() const { return {}; }
  // A new row at the end (from the row given, when there is one, else blank); its index.
  // Nothing is added when AddRefusal() names a reason.
  std::optional<size_t> Add(std::optional<size_t> like = std::nullopt);
  std::optional<size_t> Duplicate(size_t row) { return Add(row); }
  // Nothing is removed when RemoveRefusal() names a reason.
  void Remove(size_t row);
  // Stable sort by the column: numbers by value, texts without regard to case.
  void Sort(size_t column, bool ascending);

  // The problems that keep the table from being saved, one text per problem; none when it can.
  virtual std::vector<std::string> Check() const = 0;

  // Reads the file; false with a message naming it (the table is then empty and unchanged on disk).
  bool Load(std::string& error);
  // Checks and writes the file whole; false with the reason and the old file kept.
  bool Save(std::string& error);
  bool modified() const { return modified_; }

  // The table as text: "title: value" per field, the column titles, then one line per row,
  // columns separated by tabs.
  std::string ListText() const;

 protected:
  virtual bool SetField(size_t row, size_t column, std::string_view text, std::string& error) = 0;
  virtual bool SetHeaderField(size_t field, std::string_view text, std::string& error);
  virtual void AddRecord(std::optional<size_t> like) = 0;
  virtual void RemoveRecord(size_t row) = 0;
  // Puts the records in the order of the indices given (a permutation of 0..rows()-1).
  virtual void Reorder(const std::vector<size_t>& order) = 0;
  virtual bool Read(std::string& error) = 0;
  virtual bool Write(std::string& error) = 0;

 private:
  bool modified_ = false;
};

// The whole content of a file; false (errno set) when it cannot be read whole.
bool ReadWholeFile(const std::string& dosPath, std::string& bytes);

// A number of the table's text: "12", "-3", "2.5" (a '.' or ',' decimal point). False for
// anything else, also for trailing text.
bool ParseTableNumber(std::string_view text, double& value);
// A value in thousandths from a number of the table (at most three decimals kept, rounded).
bool ParseThousandths(std::string_view text, int32_t& value);
// Thousandths shown with three decimals.
std::string ThousandthsText(int32_t value);

}  // namespace talmiro::engines
