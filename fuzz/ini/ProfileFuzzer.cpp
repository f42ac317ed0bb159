// Arbitrary settings files and arbitrary reads and writes on them. Besides "no crash":
//   - a read returns a terminated value of at most 399 bytes and says its length;
//   - a write the format can hold succeeds; one it cannot (CR or LF anywhere, "]" in the
//     section, "=" in the key, a key opening a header or comment line) fails and leaves
//     the file's bytes as they were;
//   - after a write, the key reads back as written (blanks at its ends dropped, cut at
//     399 bytes) and every other key probed reads exactly as before;
//   - no temporary file is left behind;
//   - a UTF-8 byte-order mark in front of the file changes no read, and a write keeps it
//     in front.
// Input: the file's bytes first (a FuzzedDataProvider string), then the calls.

#include <dirent.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Profile.h"

namespace {

constexpr DWORD kBufferSize = 400;
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// A scratch folder for the whole run; in memory where possible, since every write syncs.
class CFuzzFolder {
 public:
  CFuzzFolder() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string base =
        ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp != nullptr && *tmp != '\0' ? tmp : "/tmp");
    std::string pattern = base + "/ringleaper-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_path = pattern;
    m_file = m_path + "/Setting.ini";
  }
  ~CFuzzFolder() {
    ::unlink(m_file.c_str());
    ::rmdir(m_path.c_str());
  }
  const std::string& File() const { return m_file; }

  int CountEntries() const {
    int count = 0;
    if (DIR* dir = ::opendir(m_path.c_str())) {
      while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) ++count;
      }
      ::closedir(dir);
    }
    return count;
  }

 private:
  std::string m_path;
  std::string m_file;
};

CFuzzFolder& Folder() {
  static CFuzzFolder s_folder;
  return s_folder;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string Trim(std::string s) {
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  std::size_t first = 0;
  while (first < s.size() && IsBlank(s[first])) ++first;
  return s.substr(first);
}

// How names compare: blanks at the ends dropped, ASCII case ignored.
std::string Canonical(const std::string& name) {
  std::string s = Trim(name);
  for (char& ch : s) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return s;
}

// The format's limits, written out independently of the store.
bool Representable(const std::string& section, const std::string& key, const std::string& value) {
  for (const std::string* s : {&section, &key, &value}) {
    if (s->find_first_of("\r\n") != std::string::npos) return false;
  }
  if (section.find(']') != std::string::npos || key.find('=') != std::string::npos) return false;
  const std::string k = Trim(key);
  return k.empty() || (k[0] != '[' && k[0] != ';');
}

std::string Read(const std::string& section, const std::string& key) {
  char buffer[kBufferSize];
  std::memset(buffer, 0x55, sizeof buffer);
  const DWORD n =
      GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, kBufferSize, Folder().File().c_str());
  if (n >= kBufferSize || buffer[n] != '\0' || std::strlen(buffer) != n) std::abort();
  return std::string(buffer, n);
}

std::string TakeName(FuzzedDataProvider& data) {
  static const char* const kNames[] = {"Param", "Stage", "param", " STAGE ", "Other", "", "a", "\x83\x5B"};
  if (data.ConsumeBool()) return kNames[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
  std::string name = data.ConsumeRandomLengthString(16);
  return name.substr(0, name.find('\0'));  // the calls take terminated strings
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::string& path = Folder().File();
  const std::string file = data.ConsumeRandomLengthString(1 << 16);
  std::vector<std::pair<std::string, std::string>> probes = {{"Param", "Stage"}, {"Other", "Stage"}, {"Param", "a"}};
  if (file.compare(0, kByteOrderMark.size(), kByteOrderMark) != 0) {
    WriteFile(path, kByteOrderMark + file);
    std::vector<std::string> marked;
    for (const auto& [s, k] : probes) marked.push_back(Read(s, k));
    WriteFile(path, file);
    for (std::size_t i = 0; i < probes.size(); ++i) {
      if (Read(probes[i].first, probes[i].second) != marked[i]) std::abort();
    }
  } else {
    WriteFile(path, file);
  }

  for (int call = 0; call < 12 && data.remaining_bytes() > 0; ++call) {
    const bool write = data.ConsumeBool();
    const std::string section = TakeName(data);
    const std::string key = TakeName(data);
    probes.emplace_back(section, key);
    if (!write) {
      Read(section, key);
      continue;
    }
    std::string value = data.ConsumeRandomLengthString(450);
    value = value.substr(0, value.find('\0'));

    std::vector<std::string> before;
    for (const auto& [s, k] : probes) before.push_back(Read(s, k));
    const std::string fileBefore = ReadFile(path);

    const BOOL written = WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str());
    if (Folder().CountEntries() != 1) std::abort();  // a temporary file was left behind
    if (!Representable(section, key, value)) {
      if (written || ReadFile(path) != fileBefore) std::abort();
      continue;
    }
    if (!written) std::abort();
    const bool marked = fileBefore.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
    if (marked && ReadFile(path).compare(0, kByteOrderMark.size(), kByteOrderMark) != 0) std::abort();
    if (Read(section, key) != Trim(value).substr(0, kBufferSize - 1)) std::abort();
    for (std::size_t i = 0; i < probes.size(); ++i) {
      const bool same =
          Canonical(probes[i].first) == Canonical(section) && Canonical(probes[i].second) == Canonical(key);
      if (!same && Read(probes[i].first, probes[i].second) != before[i]) std::abort();
    }
  }
  return 0;
}
