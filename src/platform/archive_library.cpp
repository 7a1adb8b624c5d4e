/*
 * Fills a table of function pointers from the libarchive shared library, once, at the first call
 * of Libarchive(). Load looks up each function by name and hands on the loader's error text, which
 * ok() tests. Callers have to check ok() before using a pointer.
 */
#include "platform/archive_library.h"

#include "platform/loaded_library.h"

namespace talmiro::platform {
namespace {

// A function added to ArchiveLibrary also needs a lookup here, or its pointer stays null while
// ok() can still be true.
ArchiveLibrary Load() {
  LoadedLibrary library("libarchive.so.13", "the archive library");
  ArchiveLibrary la;
  // The pointer's type comes from the libarchive header, but the name is a plain string that the
  // compiler cannot compare with the field.
  library.Find(la.archive_entry_filetype, "archive_entry_filetype");
  library.Find(la.archive_entry_free, "archive_entry_free");
  library.Find(la.archive_entry_new, "archive_entry_new");
  library.Find(la.archive_entry_pathname, "archive_entry_pathname");
  library.Find(la.archive_entry_set_filetype, "archive_entry_set_filetype");
  library.Find(la.archive_entry_set_mtime, "archive_entry_set_mtime");
  library.Find(la.archive_entry_set_pathname, "archive_entry_set_pathname");
  library.Find(la.archive_entry_set_perm, "archive_entry_set_perm");
  library.Find(la.archive_entry_set_size, "archive_entry_set_size");
  library.Find(la.archive_entry_size, "archive_entry_size");
  library.Find(la.archive_entry_size_is_set, "archive_entry_size_is_set");
  library.Find(la.archive_error_string, "archive_error_string");
  library.Find(la.archive_read_data, "archive_read_data");
  library.Find(la.archive_read_free, "archive_read_free");
  library.Find(la.archive_read_new, "archive_read_new");
  library.Find(la.archive_read_next_header, "archive_read_next_header");
  library.Find(la.archive_read_open_filename, "archive_read_open_filename");
  library.Find(la.archive_read_support_filter_gzip, "archive_read_support_filter_gzip");
  library.Find(la.archive_read_support_filter_none, "archive_read_support_filter_none");
  library.Find(la.archive_read_support_format_tar, "archive_read_support_format_tar");
  library.Find(la.archive_write_add_filter_gzip, "archive_write_add_filter_gzip");
  library.Find(la.archive_write_close, "archive_write_close");
  library.Find(la.archive_write_data, "archive_write_data");
  library.Find(la.archive_write_free, "archive_write_free");
  library.Find(la.archive_write_header, "archive_write_header");
  library.Find(la.archive_write_new, "archive_write_new");
  library.Find(la.archive_write_open_fd, "archive_write_open_fd");
  library.Find(la.archive_write_set_format_pax_restricted, "archive_write_set_format_pax_restricted");
  // Taken after the last lookup, so that a function that was not found is reported too.
  la.error = library.error();
  return la;
}

}  // namespace

const ArchiveLibrary& Libarchive() {
  // A static local is initialized once, even with several threads calling. A failed load is kept
  // as well and not tried again.
  static const ArchiveLibrary library = Load();
  return library;
}

}  // namespace talmiro::platform
