#include "platform/memory_files.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include "base/ascii.h"
#include "platform/dos_path.h"

namespace talmiro::platform::memory {
namespace {

struct Store {
  std::string folder;  // full, upper case, with a trailing '\'
  std::map<std::string, std::string> files;
};

Store& TheStore() {
  static Store store;
  return store;
}

// The key of a path: its full DOS form in upper case (names compare without regard to case).
std::string Key(std::string_view dosPath) {
  // A full path with no '/', no empty component and none that begins with '.' is its own full
  // form.
  const bool plain = dosPath.size() > 3 && dosPath[1] == ':' && dosPath[2] == '\\' &&
                     dosPath.find('/') == std::string_view::npos && dosPath.find("\\.") == std::string_view::npos &&
                     dosPath.find("\\\\") == std::string_view::npos && dosPath.back() != '\\';
  if (plain) return ToUpperAscii(dosPath);
  std::string full;
  int error = 0;
  if (!Dos().FullPath(dosPath, full, error)) return {};
  return ToUpperAscii(full);
}

// An open stream: the bytes it works on, committed to the store when it closes after a write.
struct Stream {
  std::string key;
  std::string bytes;
  size_t position = 0;
  bool writes = false;
  bool append = false;
};

ssize_t ReadStream(void* cookie, char* buffer, size_t size) {
  auto* s = static_cast<Stream*>(cookie);
  if (s->position >= s->bytes.size()) return 0;
  const size_t n = std::min(size, s->bytes.size() - s->position);
  std::memcpy(buffer, s->bytes.data() + s->position, n);
  s->position += n;
  return static_cast<ssize_t>(n);
}

ssize_t WriteStream(void* cookie, const char* buffer, size_t size) {
  auto* s = static_cast<Stream*>(cookie);
  if (s->append) s->position = s->bytes.size();
  if (s->bytes.size() < s->position + size) s->bytes.resize(s->position + size);
  std::memcpy(s->bytes.data() + s->position, buffer, size);
  s->position += size;
  return static_cast<ssize_t>(size);
}

int SeekStream(void* cookie, off64_t* offset, int whence) {
  auto* s = static_cast<Stream*>(cookie);
  const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off64_t>(s->position)
                                                                    : static_cast<off64_t>(s->bytes.size());
  const off64_t target = base + *offset;
  if (target < 0) {
    errno = EINVAL;
    return -1;
  }
  s->position = static_cast<size_t>(target);
  *offset = target;
  return 0;
}

int CloseStream(void* cookie) {
  std::unique_ptr<Stream> s(static_cast<Stream*>(cookie));
  if (s->writes) TheStore().files[s->key] = std::move(s->bytes);
  return 0;
}

}  // namespace

void SetFolder(std::string_view dosFolder) {
  std::string key = dosFolder.empty() ? std::string() : Key(dosFolder);
  if (!key.empty() && key.back() != '\\') key += '\\';
  TheStore().folder = std::move(key);
}

void Put(std::string_view dosPath, std::string bytes) { TheStore().files[Key(dosPath)] = std::move(bytes); }

void Clear() { TheStore().files.clear(); }

bool Handles(std::string_view dosPath) {
  const Store& store = TheStore();
  if (store.files.empty() && store.folder.empty()) return false;
  const std::string key = Key(dosPath);
  return !key.empty() && (store.files.count(key) || (!store.folder.empty() && key.rfind(store.folder, 0) == 0 &&
                                                      key.size() > store.folder.size()));
}

std::optional<int64_t> Size(std::string_view dosPath) {
  const auto file = TheStore().files.find(Key(dosPath));
  if (file == TheStore().files.end()) return std::nullopt;
  return static_cast<int64_t>(file->second.size());
}

std::FILE* Open(std::string_view dosPath, std::string_view mode) {
  auto stream = std::make_unique<Stream>();
  stream->key = Key(dosPath);
  const auto file = TheStore().files.find(stream->key);
  const bool truncates = mode.find('w') != std::string_view::npos;
  stream->append = mode.find('a') != std::string_view::npos;
  stream->writes = truncates || stream->append || mode.find('+') != std::string_view::npos;
  if (file == TheStore().files.end() && !truncates && !stream->append) {
    errno = ENOENT;
    return nullptr;
  }
  if (file != TheStore().files.end() && !truncates) stream->bytes = file->second;
  if (stream->writes) TheStore().files[stream->key];  // a file made is there at once, empty
  const cookie_io_functions_t functions{ReadStream, WriteStream, SeekStream, CloseStream};
  std::FILE* result = ::fopencookie(stream.get(), stream->writes ? "r+" : "r", functions);
  if (result) stream.release();
  return result;
}

bool Remove(std::string_view dosPath) {
  if (TheStore().files.erase(Key(dosPath)) == 0) {
    errno = ENOENT;
    return false;
  }
  return true;
}

bool Rename(std::string_view from, std::string_view to) {
  auto& files = TheStore().files;
  const auto file = files.find(Key(from));
  if (file == files.end()) {
    errno = ENOENT;
    return false;
  }
  std::string bytes = std::move(file->second);
  files.erase(file);
  files[Key(to)] = std::move(bytes);
  return true;
}

}  // namespace talmiro::platform::memory
