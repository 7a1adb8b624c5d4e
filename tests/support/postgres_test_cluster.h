// The throwaway PostgreSQL cluster that ctest starts for the tests of the parts database on a
// server (scripts/postgres-test-cluster.sh), and an empty database of its own for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace talmiro::testing {

// A new empty database on the test cluster, dropped (with its connections) at the end.
class PostgresTestDatabase {
 public:
  PostgresTestDatabase();
  ~PostgresTestDatabase();
  PostgresTestDatabase(const PostgresTestDatabase&) = delete;
  PostgresTestDatabase& operator=(const PostgresTestDatabase&) = delete;

  // Its postgresql:// URL; empty when there is no cluster, with skipReason() saying why.
  const std::string& url() const { return url_; }
  const std::string& skipReason() const { return skipReason_; }
  // The URL of another database on the same server.
  std::string UrlOf(const std::string& database) const;

 private:
  std::string maintenanceUrl_;
  std::string name_;
  std::string url_;
  std::string skipReason_;
};

}  // namespace talmiro::testing

// Skips the test, with its reason on one line, when there is no test cluster.
#define TALMIRO_SKIP_WITHOUT_POSTGRES(database) \
  if ((database).url().empty()) GTEST_SKIP() << (database).skipReason()
