/*
 * Looks up the libpq functions by name at run time and keeps them in one table for the whole
 * process. The first call of Libpq fills it, and later calls return the same object.
 */
#include "platform/postgres_library.h"

#include "platform/loaded_library.h"

namespace talmiro::platform {
namespace {

PostgresLibrary Load() {
  LoadedLibrary library("libpq.so.5", "the PostgreSQL client library");
  PostgresLibrary pq;
  library.Find(pq.PQconnectdbParams, "PQconnectdbParams");
  library.Find(pq.PQstatus, "PQstatus");
  library.Find(pq.PQerrorMessage, "PQerrorMessage");
  library.Find(pq.PQfinish, "PQfinish");
  library.Find(pq.PQexec, "PQexec");
  library.Find(pq.PQexecParams, "PQexecParams");
  library.Find(pq.PQresultStatus, "PQresultStatus");
  library.Find(pq.PQresultErrorField, "PQresultErrorField");
  library.Find(pq.PQclear, "PQclear");
  library.Find(pq.PQntuples, "PQntuples");
  library.Find(pq.PQnfields, "PQnfields");
  library.Find(pq.PQftype, "PQftype");
  library.Find(pq.PQgetisnull, "PQgetisnull");
  library.Find(pq.PQgetvalue, "PQgetvalue");
  library.Find(pq.PQgetlength, "PQgetlength");
  // Read after the last lookup, so that a failure at any of them can show here.
  pq.error = library.error();
  return pq;
}

}  // namespace

const PostgresLibrary& Libpq() {
  // Initialised once even if threads race; a failed load is kept too and not tried again.
  static const PostgresLibrary library = Load();
  return library;
}

}  // namespace talmiro::platform
