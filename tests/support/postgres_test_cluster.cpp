/*
 * Gives a test its own database on a shared cluster. The constructor learns the cluster's state
 * from a file, creates the database over a short-lived maintenance connection and sets the URL
 * last, so an empty URL means that the test has to be skipped.
 */
#include "support/postgres_test_cluster.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "platform/postgres_connection.h"

namespace talmiro::testing {
namespace {

constexpr const char* kState = TALMIRO_BUILD_DIR "/postgres-test-cluster/state";

}  // namespace

PostgresTestDatabase::PostgresTestDatabase() {
  std::ifstream state(kState);
  std::string kind;
  std::string rest;
  // The file holds one word and then the rest of the line: "url" with the server's URL, or another
  // word with the reason for skipping.
  if (!(state >> kind) || !std::getline(state >> std::ws, rest)) {
    skipReason_ = "PostgreSQL cases skipped: no test cluster runs (ctest starts it with postgres.StartCluster)";
    return;
  }
  if (kind != "url") {
    skipReason_ = "PostgreSQL cases skipped: " + rest;
    return;
  }
  maintenanceUrl_ = rest;
  static std::atomic<int> counter{0};
  // The process id separates test programs running in parallel, the counter the databases within
  // one program.
  name_ = "qdb_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
  platform::PgConnection admin;
  if (!admin.Open(maintenanceUrl_) || !admin.Execute("CREATE DATABASE " + name_)) {
    ADD_FAILURE() << "the test cluster cannot make a database: " << admin.error();
    skipReason_ = "PostgreSQL cases skipped: the test cluster cannot make a database";
    // An empty name tells the destructor that there is nothing to drop.
    name_.clear();
    return;
  }
  url_ = UrlOf(name_);
}

PostgresTestDatabase::~PostgresTestDatabase() {
  if (name_.empty()) return;
  platform::PgConnection admin;
  if (admin.Open(maintenanceUrl_)) admin.Execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
}

std::string PostgresTestDatabase::UrlOf(const std::string& database) const {
  return maintenanceUrl_.substr(0, maintenanceUrl_.rfind('/') + 1) + database;
}

}  // namespace talmiro::testing
