// The PostgreSQL URL helpers: what a server setting looks like when shown or stored.
#include "platform/postgres_connection.h"

#include <gtest/gtest.h>

namespace talmiro::platform {
namespace {

TEST(PostgresUrl, PasswordsAreLeftOutAndEverythingElseKept) {
  struct Case {
    const char* url;
    const char* shown;
  } cases[] = {
      {"postgresql://ann:s3cret@db.shop:5433/qdb", "postgresql://ann@db.shop:5433/qdb"},
      {"postgres://ann:p%40ss@db/qdb?sslmode=require", "postgres://ann@db/qdb?sslmode=require"},
      {"postgresql://ann@db/qdb?password=x&sslmode=verify-full", "postgresql://ann@db/qdb?sslmode=verify-full"},
      {"postgresql://db/qdb?password=x", "postgresql://db/qdb"},
      {"postgresql://ann@db/qdb", "postgresql://ann@db/qdb"},
      {"postgresql://", "postgresql://"},
      {"C:\\ZELTA\\QDB\\PARTS.QDB", "C:\\ZELTA\\QDB\\PARTS.QDB"},
      {"/srv/a:b@c/PARTS.QDB", "/srv/a:b@c/PARTS.QDB"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutPassword(c.url), c.shown) << c.url;
  EXPECT_TRUE(IsPostgresUrl("postgres://x"));
  EXPECT_FALSE(IsPostgresUrl("POSTGRESQL://x"));
  EXPECT_FALSE(IsPostgresUrl("C:\\postgresql://"));
}

TEST(PostgresConnection, AnUnreachableServerFailsInOneLineWithoutItsPassword) {
  PgConnection connection;
  EXPECT_FALSE(connection.Open("postgresql://ann:hunter2@127.0.0.1:1/qdb", 2));
  EXPECT_FALSE(connection.IsOpen());
  EXPECT_NE(connection.error().find("127.0.0.1"), std::string::npos) << connection.error();
  EXPECT_EQ(connection.error().find('\n'), std::string::npos) << connection.error();
  EXPECT_EQ(connection.error().find("hunter2"), std::string::npos) << connection.error();
  EXPECT_FALSE(connection.Exec("SELECT 1"));
}

}  // namespace
}  // namespace talmiro::platform
