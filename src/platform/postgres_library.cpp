#include "platform/postgres_library.h"

#include <dlfcn.h>

namespace talmiro::platform {
namespace {

constexpr const char* kLibrary = "libpq.so.5";

PostgresLibrary Load() {
  PostgresLibrary library;
  // Looked for where the system's loader looks for any library the program is linked with.
  void* handle = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    library.error = std::string("the PostgreSQL client library cannot be loaded: ") + (why ? why : kLibrary);
    return library;
  }
  const auto find = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
    if (function == nullptr && library.error.empty()) {
      library.error = std::string("the PostgreSQL client library ") + kLibrary + " has no " + name;
    }
  };
  find(library.PQconnectdbParams, "PQconnectdbParams");
  find(library.PQstatus, "PQstatus");
  find(library.PQerrorMessage, "PQerrorMessage");
  find(library.PQfinish, "PQfinish");
  find(library.PQexec, "PQexec");
  find(library.PQexecParams, "PQexecParams");
  find(library.PQresultStatus, "PQresultStatus");
  find(library.PQresultErrorField, "PQresultErrorField");
  find(library.PQclear, "PQclear");
  find(library.PQntuples, "PQntuples");
  find(library.PQnfields, "PQnfields");
  find(library.PQftype, "PQftype");
  find(library.PQgetisnull, "PQgetisnull");
  find(library.PQgetvalue, "PQgetvalue");
  find(library.PQgetlength, "PQgetlength");
  return library;
}

}  // namespace

const PostgresLibrary& Libpq() {
  static const PostgresLibrary library = Load();
  return library;
}

}  // namespace talmiro::platform
