// The parts database browser: listing a folder of 10,000 parts (the listing the dialog shows is
// wanted well under 100 ms) and the local copies of 50 chosen parts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/format.h"
#include "platform/sqlite_database.h"
#include "suite/qdb_database_client.h"
#include "support/bench_installation.h"

namespace {

using namespace talmiro;

// A new database is filled with equal-sized parts in one folder, and a client connected to it is
// timed while it lists them or copies some out. Each benchmark builds its installation first,
// because the C: path resolves inside it, and then the database, all outside the timed loop. The
// client is declared after the installation and so is destroyed before the folder is removed.
constexpr const char* kDatabase = "C:\\ZELTA\\QDB\\BENCH.QDB";

// A database with `count` parts of one folder in the installation.
void MakeDatabase(int count) {
  suite::QdbDatabase db;
  if (!db.Create(kDatabase)) {
    std::fprintf(stderr, "%s\n", db.error().c_str());
    std::exit(1);
  }
  db.Close();
  platform::SqliteDatabase raw;
  raw.Open(kDatabase, platform::SqliteDatabase::OpenMode::kExisting);
  const std::string nc(20000, 'X');
  // The part rows below refer to their folder as 1, so BIG has to be the first folder entered.
  raw.Execute("INSERT INTO folders (name) VALUES ('BIG')");
  // One transaction spans all the inserts; without it SQLite would commit 10,000 times.
  platform::SqlTransaction transaction(raw);
  platform::SqlStatement put = raw.Prepare(
      "INSERT INTO parts (folder, name, family, machine, material, thickness, ncd, utl, modified) "
      "VALUES (1, ?1, 20, 'QZ2510', 'SPCC', 1200, ?2, 'UTL', '')");
  for (int i = 0; i < count; ++i) {
    put.Bind(1, Format("P%05d", i)).BindBlob(2, nc);
    put.Next();
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    put.Reset();
  }
  transaction.Commit();
}

void BM_ListTenThousandParts(benchmark::State& state) {
  bench::BenchInstallation installation;
  MakeDatabase(10000);
  suite::QdbDatabaseClient client;
  client.SetServer(kDatabase);
  if (!client.Connect()) {
    std::fprintf(stderr, "%s\n", client.lastError().c_str());
    std::exit(1);
  }
  client.SetCurrentFolder("BIG");
  client.SetFamilyFilter(suite::kQdbPunch);
  for (auto _ : state) {
    client.Refresh();
    benchmark::DoNotOptimize(client.Listing().size());
  }
  state.counters["parts"] = static_cast<double>(client.Listing().size());
}
BENCHMARK(BM_ListTenThousandParts)->Unit(benchmark::kMillisecond);

void BM_LocalCopiesOfFiftyParts(benchmark::State& state) {
  bench::BenchInstallation installation;
  MakeDatabase(10000);
  suite::QdbDatabaseClient client;
  client.SetServer(kDatabase);
  client.Connect();
  client.SetCurrentFolder("BIG");
  client.Refresh();
  std::vector<int> rows;
  // Rows 0, 100, 200 up to 4900, so the choice is spread over the first half of the listing.
  for (int i = 0; i < 50; ++i) rows.push_back(i * 100);
  client.Choose(rows);
  for (auto _ : state) {
    // One iteration copies all 50 parts, so the reported time is for the whole choice.
    for (int i = 0; i < client.ChosenCount(); ++i) {
      int64_t id = 0;
      std::string name;
      client.Chosen(i, id, name);
      client.MakeLocalCopy(id, "C:\\ZELTA\\INP\\~NC\\BIG");
    }
  }
}
BENCHMARK(BM_LocalCopiesOfFiftyParts)->Unit(benchmark::kMillisecond);

}  // namespace
