#include "platform/gdi/FaceCache.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "platform/core/ProfileFileHandle.h"

namespace platform {
namespace {

constexpr char kHeader[] = "ringleaper-faces 2";
// The game's own file is some 5 kB; anything much larger is not one of ours.
constexpr std::size_t kMaxBytes = 64 * 1024;

using CDescriptor = profile::FileHandle;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// A base folder from an XDG variable, or HOME + fallback; "" when neither is usable.
std::string XdgFolder(const char* variable, const char* fallback) {
  const std::string value = Env(variable);
  if (!value.empty() && value[0] == '/') return value;
  const std::string home = Env("HOME");
  return !home.empty() && home[0] == '/' ? home + "/" + fallback : std::string();
}

std::string CacheFolder() {
  const std::string base = XdgFolder("XDG_CACHE_HOME", ".cache");
  return base.empty() ? std::string() : base + "/ringleaper";
}

// One file per program: fontconfig's rules may look at the program's name.
std::string CacheName() { return std::string("faces-") + program_invocation_short_name; }

// The cache folder, open; none when it is not a folder of this user's that only they may
// write (a link, someone else's, or open to others): what such a folder holds may have been
// put there by anyone.
CDescriptor OpenOwnFolder(const std::string& folder) {
  CDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0 || info.st_uid != ::geteuid() ||
      (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return CDescriptor();
  }
  return fd;
}

// The whole file into `out`: a regular file of at most kMaxBytes, opened without blocking
// (a pipe at its place cannot hang the start) and without following a link (nor can a link
// to a device feed it without end).
bool ReadCacheFile(int folder, const std::string& name, std::string& out) {
  CDescriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  if (!file.IsOpen() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size > static_cast<off_t>(kMaxBytes)) {
    return false;
  }
  out.resize(kMaxBytes + 1);
  std::size_t have = 0;
  while (have < out.size()) {
    const ssize_t n = ::read(file.Get(), out.data() + have, out.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  out.resize(have);
  return have <= kMaxBytes;  // not a file that grew past the cap while it was read
}

// Replaces the file as a whole: a temporary file beside it, made new (never an existing file
// or a link's target) and renamed over it.
void WriteCacheFile(int folder, const std::string& name, const std::string& text) {
  const std::string temporary = name + ".tmp." + std::to_string(::getpid());
  CDescriptor file(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file.IsOpen()) return;  // a leftover of this name: the next start writes the file
  bool ok = true;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(file.Get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = file.Close() && ok;
  if (!ok || ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
    ::unlinkat(folder, temporary.c_str(), 0);
  }
}

// A variable that points fontconfig at another configuration or root: the answers depend on
// it in ways the stamps cannot see, so nothing is kept or used then.
bool ConfigurationRedirected() {
  return !Env("FONTCONFIG_FILE").empty() || !Env("FONTCONFIG_PATH").empty() || !Env("FONTCONFIG_SYSROOT").empty();
}

// What a path looks like now: enough to see a file edited or replaced or a folder gaining an
// entry. The change time is in it because a program can put a modification time back, but
// not a change time.
std::string StampOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "missing";
  return std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec) + ' ' +
         std::to_string(info.st_ctim.tv_sec) + '.' + std::to_string(info.st_ctim.tv_nsec) + ' ' +
         std::to_string(info.st_size) + ' ' + std::to_string(info.st_ino) + ' ' + std::to_string(info.st_dev);
}

// Places that matter although the loaded configuration may not name them yet: a user's own
// configuration and font folders appear there, and the system's local configuration.
std::vector<std::string> WatchedPlaces() {
  std::vector<std::string> places = {"/etc/fonts/local.conf", "/usr/share/fonts", "/usr/local/share/fonts"};
  const std::string config = XdgFolder("XDG_CONFIG_HOME", ".config");
  const std::string data = XdgFolder("XDG_DATA_HOME", ".local/share");
  const std::string home = Env("HOME");
  if (!config.empty()) {
    places.push_back(config + "/fontconfig/fonts.conf");
    places.push_back(config + "/fontconfig/conf.d");
  }
  if (!data.empty()) places.push_back(data + "/fonts");
  if (!home.empty() && home[0] == '/') {
    places.push_back(home + "/.fonts.conf");
    places.push_back(home + "/.fonts.conf.d");
    places.push_back(home + "/.fonts");
  }
  return places;
}

void AddAll(FcStrList* list, std::set<std::string>& into) {
  if (list == nullptr) return;
  while (FcChar8* item = FcStrListNext(list)) into.insert(reinterpret_cast<const char*>(item));
  FcStrListDone(list);
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

bool Unhex(const std::string& text, std::string& out) {
  if (text.size() % 2 != 0) return false;
  auto value = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  out.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = value(text[i]), lo = value(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

std::string Identity(int fontconfigVersion) {
  return std::string(kHeader) + "\nfontconfig " + std::to_string(fontconfigVersion) + '\n';
}

// The text's lines one by one, the last one also without its newline.
class CLines {
 public:
  explicit CLines(const std::string& text) : m_text(text) {}
  bool Next(std::string& line) {
    if (m_pos >= m_text.size()) return false;
    const std::size_t end = m_text.find('\n', m_pos);
    const std::size_t stop = end == std::string::npos ? m_text.size() : end;
    line.assign(m_text, m_pos, stop - m_pos);
    m_pos = end == std::string::npos ? m_text.size() : end + 1;
    return true;
  }

 private:
  const std::string& m_text;
  std::size_t m_pos = 0;
};

// Whitespace-separated fields of a line: decimal numbers of an int's range, and words.
class CFields {
 public:
  explicit CFields(const std::string& text) : m_text(text), m_at(m_text.c_str()) {}
  bool Int(int& value) {
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(m_at, &end, 10);
    if (end == m_at || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
    m_at = end;
    value = static_cast<int>(number);
    return true;
  }
  bool Word(std::string& word) {
    while (*m_at == ' ' || (*m_at >= '\t' && *m_at <= '\r')) ++m_at;
    const char* begin = m_at;
    while (*m_at != '\0' && *m_at != ' ' && !(*m_at >= '\t' && *m_at <= '\r')) ++m_at;
    word.assign(begin, m_at);
    return m_at != begin;
  }

 private:
  std::string m_text;
  const char* m_at;
};

}  // namespace

std::string CFaceCache::File() {
  const std::string folder = CacheFolder();
  return folder.empty() ? std::string() : folder + "/" + CacheName();
}

std::map<CFaceCache::Key, CachedFace> CFaceCache::Load() {
  std::map<Key, CachedFace> faces;
  const std::string folder = CacheFolder();
  if (folder.empty() || ConfigurationRedirected()) return faces;
  const CDescriptor own = OpenOwnFolder(folder);
  std::string text;
  if (!own.IsOpen() || !ReadCacheFile(own.Get(), CacheName(), text)) return faces;
  CLines in(text);
  std::string identity;
  for (int i = 0; i < 2; ++i) {
    std::string line;
    if (!in.Next(line)) return faces;
    identity += line + '\n';
  }
  if (identity != Identity(FcGetVersion())) return faces;
  std::map<Key, CachedFace> found;
  for (std::string line; in.Next(line);) {
    if (line.rfind("stat ", 0) == 0) {
      // stat <stamp> \t <path>
      const auto tab = line.find('\t');
      if (tab == std::string::npos || StampOf(line.substr(tab + 1)) != line.substr(5, tab - 5)) return faces;
    } else if (line.rfind("face ", 0) == 0) {
      // face <bold> <italic> <index> <hex name> \t <path>
      const auto tab = line.find('\t');
      if (tab == std::string::npos) return faces;
      CFields fields(line.substr(5, tab - 5));
      int bold = 0, italic = 0, index = 0;
      std::string hex, name;
      if (!fields.Int(bold) || !fields.Int(italic) || !fields.Int(index) || !fields.Word(hex) ||
          !Unhex(hex == "-" ? std::string() : hex, name)) {
        return faces;
      }
      const std::string path = line.substr(tab + 1);
      if (path.empty() || path[0] != '/') return faces;
      found[Key{name, bold != 0, italic != 0}] = CachedFace{path, index};
    } else if (line != "end") {
      return faces;
    } else {
      return found;  // only a file written to its end counts
    }
  }
  return faces;
}

void CFaceCache::Store(FcConfig* config, const std::map<Key, CachedFace>& faces) {
  const std::string folder = CacheFolder();
  if (config == nullptr || folder.empty() || ConfigurationRedirected() || faces.empty()) return;
  std::set<std::string> places;
  AddAll(FcConfigGetConfigFiles(config), places);
  AddAll(FcConfigGetConfigDirs(config), places);
  AddAll(FcConfigGetFontDirs(config), places);
  for (const auto& place : WatchedPlaces()) places.insert(place);
  // The answers themselves: a face file replaced or rewritten may no longer be that face.
  for (const auto& [key, face] : faces) places.insert(face.path);
  std::string out = Identity(FcGetVersion());
  for (const auto& place : places) {
    if (place.find('\n') != std::string::npos) return;  // cannot be written down: keep nothing
    out += "stat " + StampOf(place) + '\t' + place + '\n';
  }
  for (const auto& [key, face] : faces) {
    if (face.path.empty() || face.path.find('\n') != std::string::npos) continue;
    const std::string& name = std::get<0>(key);
    out += "face " + std::to_string(std::get<1>(key)) + ' ' + std::to_string(std::get<2>(key)) + ' ' +
           std::to_string(face.index) + ' ' + (name.empty() ? std::string("-") : Hex(name)) + '\t' + face.path + '\n';
  }
  out += "end\n";

  // A folder of the user's own, private when it is made here.
  ::mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
  ::mkdir(folder.c_str(), 0700);
  const CDescriptor own = OpenOwnFolder(folder);
  if (own.IsOpen()) WriteCacheFile(own.Get(), CacheName(), out);
}

}  // namespace platform
