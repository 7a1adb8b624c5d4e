#include "platform/memory_files.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include "platform/dos_path.h"

namespace talmiro::platform::memory {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWith(std::string_view path, std::string_view folder) {
  return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

using Bytes = std::shared_ptr<const std::string>;

struct Store {
  std::string folder;      // full, upper case, with a trailing '\'
  std::string hostFolder;  // upper case, with a trailing '/'
  std::map<std::string, Bytes, std::less<>> files;  // by key
};

Store& TheStore() {
  static Store store;
  return store;
}

const Bytes& NoBytes() {
  static const Bytes none = std::make_shared<const std::string>();
  return none;
}

// A full DOS path with no '/', no empty component and none that begins with '.' is its own
// full form; so is a host path (kept as given).
bool IsFullForm(std::string_view path) {
  if (!path.empty() && path[0] == '/') return true;
  if (path.size() <= 3 || path[1] != ':' || path[2] != '\\' || path.back() == '\\') return false;
  for (size_t i = 2; i < path.size(); ++i) {
    if (path[i] == '/' || (path[i] == '\\' && (path[i + 1] == '.' || path[i + 1] == '\\'))) return false;
  }
  return true;
}

// The key of a path: its full form in upper case (names compare without regard to case), empty
// when it has none. The view stays valid until the next call: the key is made in one buffer,
// so that the many questions whether a path is kept here cost no allocation.
std::string_view Key(std::string_view path) {
  static std::string key;
  if (IsFullForm(path)) {
    key.assign(path);
  } else {
    int error = 0;
    if (!Dos().FullPath(path, key, error)) key.clear();
  }
  for (char& c : key) c = Upper(c);
  return key;
}

// An open stream: the bytes it reads (shared with the store), or its own bytes once it writes,
// committed to the store when it closes.
struct Stream {
  // The C library's buffer, made with the stream (and not cleared) instead of on its own.
  char buffer[1 << 10];
  std::string key;  // of a stream that writes
  Bytes read;
  std::string written;
  size_t position = 0;
  bool writes = false;
  bool append = false;
  const std::string& bytes() const { return writes ? written : *read; }
};

ssize_t ReadStream(void* cookie, char* buffer, size_t size) {
  auto* s = static_cast<Stream*>(cookie);
  const std::string& bytes = s->bytes();
  if (s->position >= bytes.size()) return 0;
  const size_t n = std::min(size, bytes.size() - s->position);
  std::memcpy(buffer, bytes.data() + s->position, n);
  s->position += n;
  return static_cast<ssize_t>(n);
}

ssize_t WriteStream(void* cookie, const char* buffer, size_t size) {
  auto* s = static_cast<Stream*>(cookie);
  if (s->append) s->position = s->written.size();
  if (s->written.size() < s->position + size) s->written.resize(s->position + size);
  std::memcpy(s->written.data() + s->position, buffer, size);
  s->position += size;
  return static_cast<ssize_t>(size);
}

int SeekStream(void* cookie, off64_t* offset, int whence) {
  auto* s = static_cast<Stream*>(cookie);
  const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off64_t>(s->position)
                                                                    : static_cast<off64_t>(s->bytes().size());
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
  if (s->writes) TheStore().files.insert_or_assign(std::move(s->key), std::make_shared<const std::string>(std::move(s->written)));
  return 0;
}

}  // namespace

void SetFolder(std::string_view dosFolder) {
  std::string key = dosFolder.empty() ? std::string() : std::string(Key(dosFolder));
  if (!key.empty() && key.back() != '\\') key += '\\';
  TheStore().folder = std::move(key);
}

void SetHostFolder(std::string_view hostFolder) {
  std::string folder = hostFolder.empty() ? std::string() : std::string(Key(hostFolder));
  if (!folder.empty() && folder.back() != '/') folder += '/';
  TheStore().hostFolder = std::move(folder);
}

void Put(std::string_view path, std::string bytes) {
  TheStore().files.insert_or_assign(std::string(Key(path)),
                                    bytes.empty() ? NoBytes() : std::make_shared<const std::string>(std::move(bytes)));
}

void Clear() { TheStore().files.clear(); }

bool Handles(std::string_view path) {
  const Store& store = TheStore();
  if (store.files.empty() && store.folder.empty() && store.hostFolder.empty()) return false;
  const std::string_view key = Key(path);
  return !key.empty() && (StartsWith(key, key[0] == '/' ? store.hostFolder : store.folder) ||
                          store.files.find(key) != store.files.end());
}

bool HandlesFolder(std::string_view hostFolder) {
  const std::string& kept = TheStore().hostFolder;
  if (kept.empty()) return false;
  std::string_view folder = Key(hostFolder);
  while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  const std::string_view own = std::string_view(kept).substr(0, kept.size() - 1);
  return folder == own || StartsWith(folder, kept);
}

std::optional<int64_t> Size(std::string_view path) {
  const auto file = TheStore().files.find(Key(path));
  if (file == TheStore().files.end()) return std::nullopt;
  return static_cast<int64_t>(file->second->size());
}

std::optional<std::string> Contents(std::string_view path) {
  const auto file = TheStore().files.find(Key(path));
  if (file == TheStore().files.end()) return std::nullopt;
  return *file->second;
}

std::FILE* Open(std::string_view path, std::string_view mode) {
  auto stream = std::make_unique_for_overwrite<Stream>();
  auto& files = TheStore().files;
  const std::string_view key = Key(path);
  auto file = files.find(key);
  const bool truncates = mode.find('w') != std::string_view::npos;
  stream->append = mode.find('a') != std::string_view::npos;
  stream->writes = truncates || stream->append || mode.find('+') != std::string_view::npos;
  if (file == files.end() && !truncates && !stream->append) {
    errno = ENOENT;
    return nullptr;
  }
  if (!stream->writes) {
    stream->read = file->second;
  } else {
    stream->key = key;
    if (file != files.end() && !truncates) stream->written = *file->second;
    files.insert_or_assign(stream->key, NoBytes());  // a file made is there at once, empty
  }
  const cookie_io_functions_t functions{ReadStream, WriteStream, SeekStream, CloseStream};
  std::FILE* result = ::fopencookie(stream.get(), stream->writes ? "r+" : "r", functions);
  if (!result) return nullptr;
  std::setvbuf(result, stream->buffer, _IOFBF, sizeof stream->buffer);
  stream.release();
  return result;
}

bool Remove(std::string_view path) {
  auto& files = TheStore().files;
  const auto file = files.find(Key(path));
  if (file == files.end()) {
    errno = ENOENT;
    return false;
  }
  files.erase(file);
  return true;
}

bool Rename(std::string_view from, std::string_view to) {
  auto& files = TheStore().files;
  const auto file = files.find(Key(from));
  if (file == files.end()) {
    errno = ENOENT;
    return false;
  }
  Bytes bytes = std::move(file->second);
  files.erase(file);
  files.insert_or_assign(std::string(Key(to)), std::move(bytes));
  return true;
}

}  // namespace talmiro::platform::memory
