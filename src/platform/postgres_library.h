// The PostgreSQL client library, loaded from libpq.so.5 when the first connection is made: a
// run that never talks to a parts database server neither maps it nor the libraries it brings
// along (TLS, Kerberos, LDAP), which would otherwise be most of a run's memory and start-up.
#pragma once

#include <libpq-fe.h>

#include <string>

namespace talmiro::platform {

struct PostgresLibrary {
  decltype(&::PQconnectdbParams) PQconnectdbParams = nullptr;
  decltype(&::PQstatus) PQstatus = nullptr;
  decltype(&::PQerrorMessage) PQerrorMessage = nullptr;
  decltype(&::PQfinish) PQfinish = nullptr;
  decltype(&::PQexec) PQexec = nullptr;
  decltype(&::PQexecParams) PQexecParams = nullptr;
  decltype(&::PQresultStatus) PQresultStatus = nullptr;
  decltype(&::PQresultErrorField) PQresultErrorField = nullptr;
  decltype(&::PQclear) PQclear = nullptr;
  decltype(&::PQntuples) PQntuples = nullptr;
  decltype(&::PQnfields) PQnfields = nullptr;
  decltype(&::PQftype) PQftype = nullptr;
  decltype(&::PQgetisnull) PQgetisnull = nullptr;
  decltype(&::PQgetvalue) PQgetvalue = nullptr;
  decltype(&::PQgetlength) PQgetlength = nullptr;
  // Why the library or one of its functions could not be loaded; empty when all were.
  std::string error;
  bool ok() const { return error.empty(); }
};

// The library, loaded at the first call and kept for the rest of the run.
const PostgresLibrary& Libpq();

}  // namespace talmiro::platform
