// The parts database client over a QDB database (a file or a PostgreSQL server): the browser's
// state and the operations of QdbClient on a QdbDatabase.
#pragma once

#include <memory>
#include <optional>

#include "suite/qdb_client.h"
#include "suite/qdb_database.h"

namespace talmiro::suite {

class QdbDatabaseClient final : public QdbClient {
 public:
  void SetServer(std::string_view server) override;
  std::string server() const override { return server_; }
  void SetSecondSetting(std::string_view setting) override { secondSetting_ = std::string(setting); }
  std::string secondSetting() const override { return secondSetting_; }
  bool Connect() override;
  bool IsConnected() const override { return database_.IsOpen(); }
  std::string lastError() const override { return error_; }
  // How long connecting to a database file waits for another program's writing to end.
  void SetBusyTimeout(int millis) { busyMillis_ = millis; }

  void SetUnit(int inch) override { unit_ = inch != 0 ? 1 : 0; }
  int unit() const override { return unit_; }
  void SetFolders(std::vector<std::string> folders) override;
  std::vector<std::string> folders() const override { return folders_; }
  void SetNumbers(std::vector<int32_t> numbers) override { numbers_ = std::move(numbers); }
  std::vector<int32_t> numbers() const override { return numbers_; }

  std::vector<std::string> DatabaseFolders() override;
  void SetCurrentFolder(std::string_view folder) override;
  std::string currentFolder() const override { return currentFolder_; }
  void SetFamilyFilter(int family) override { family_ = family; }
  void Refresh() override;
  const std::vector<QdbListedPart>& Listing() const override { return listing_; }
  int Families() const override;

  std::string comment() const override { return comment_; }
  void SetComment(std::string_view comment) override { comment_ = std::string(comment); }

  void Choose(const std::vector<int>& listingRows) override;
  int ChosenCount() const override { return static_cast<int>(chosen_.size()); }
  bool Chosen(int i, int64_t& id, std::string& name) const override;

  bool MakeLocalCopy(int64_t id, std::string_view folder) override;
  bool PartData(int64_t id, QdbPartData& data) override;

  std::vector<std::string> SpecialTools() override;
  bool SpecialToolSpo(std::string_view name, std::string& contents) override;

 private:
  std::string server_;
  std::string secondSetting_;
  int unit_ = 1;
  std::vector<std::string> folders_;
  std::vector<int32_t> numbers_;
  std::string currentFolder_;
  int family_ = 0;
  std::vector<QdbListedPart> listing_;
  bool listingFailed_ = false;
  std::vector<QdbListedPart> chosen_;
  struct ReadPart {
    int64_t id = 0;
    QdbPartData data;
    std::string ncd;
    std::string utl;
  };
  std::optional<ReadPart> read_;  // the part PartData read last, until its local copy is made
  int64_t firstChosenId_ = 0;  // whose comment firstChosenComment_ is; 0 none
  std::string firstChosenComment_;
  std::string comment_;
  std::string error_;
  int busyMillis_ = kQdbBusyMillis;
  QdbDatabase database_;
};

}  // namespace talmiro::suite
