// Arbitrary settings files and arbitrary reads and writes on them. Besides "no crash":
//   - a read returns a terminated value of at most 399 bytes and says its length;
//   - a write the format can hold succeeds; one it cannot (CR or LF anywhere, "]" in the
//     section, "=" in the key, a key opening a header or comment line) fails and leaves
//     the file's bytes as they were;
//   - after a write, the key reads back as written (blanks at its ends dropped, cut at
//     399 bytes) and every other key probed reads exactly as before;
//   - no temporary file is left behind;
//   - a UTF-8 byte-order mark in front of the file changes no read, and a write keeps it
//     in front;
//   - a file that starts with the UTF-16LE mark and is whole UTF-16 stays UTF-16LE and
//     gives its values in code page 932: names and a value that are code page 932 text are
//     written and read back as the same characters, any other is refused with the file
//     untouched;
//   - a file marked UTF-16 that is not whole UTF-16LE (an odd length, a broken surrogate
//     pair, the big-endian mark) reads as empty and is never written.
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

#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"

namespace {

constexpr DWORD kBufferSize = 400;
const std::string kByteOrderMark = "\xEF\xBB\xBF";
const std::string kUtf16LeMark = "\xFF\xFE";
const std::string kUtf16BeMark = "\xFE\xFF";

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

std::string TrimFront(const std::string& s) {
  std::size_t first = 0;
  while (first < s.size() && IsBlank(s[first])) ++first;
  return s.substr(first);
}

std::string Trim(std::string s) {
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  return TrimFront(s);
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

bool StartsWith(const std::string& bytes, const std::string& prefix) {
  return bytes.compare(0, prefix.size(), prefix) == 0;
}

enum class Kind { Bytes, Utf16, Broken };

// How the store must take the file, written out independently of it.
Kind KindOf(const std::string& bytes) {
  if (StartsWith(bytes, kUtf16BeMark)) return Kind::Broken;
  if (!StartsWith(bytes, kUtf16LeMark)) return Kind::Bytes;
  if (bytes.size() % 2 != 0) return Kind::Broken;
  bool highBefore = false;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const unsigned unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (highBefore != low) return Kind::Broken;
    highBefore = high;
  }
  return highBefore ? Kind::Broken : Kind::Utf16;
}

// Code page 932 text a UTF-16 file can hold: nothing that decodes as a bad byte.
bool IsCodePageText(const std::string& value) {
  return platform::cp932::ToUtf32(value).find(U'\uFFFD') == std::u32string::npos;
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
  std::string file = data.ConsumeRandomLengthString(1 << 16);
  // The input's last byte: the file as it is, the same text as Notepad's "Unicode" saves it
  // (each byte one character), or the bytes behind that mark.
  switch (data.ConsumeIntegral<std::uint8_t>() >> 6) {
    case 1: {
      std::string wide = kUtf16LeMark;
      for (const char ch : file) wide.append({ch, '\0'});
      file = std::move(wide);
      break;
    }
    case 2:
      file = kUtf16LeMark + file;
      break;
    default:
      break;
  }
  std::vector<std::pair<std::string, std::string>> probes = {{"Param", "Stage"}, {"Other", "Stage"}, {"Param", "a"}};
  const Kind kind = KindOf(file);
  if (kind == Kind::Bytes && !StartsWith(file, kByteOrderMark)) {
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
    if (kind == Kind::Broken && !Read(section, key).empty()) std::abort();
    const bool fitsUtf16 = IsCodePageText(section) && IsCodePageText(key) && IsCodePageText(value);
    if (!Representable(section, key, value) || kind == Kind::Broken || (kind == Kind::Utf16 && !fitsUtf16)) {
      if (written || ReadFile(path) != fileBefore) std::abort();
      continue;
    }
    if (!written) std::abort();
    const std::string fileAfter = ReadFile(path);
    if (StartsWith(fileBefore, kByteOrderMark) && !StartsWith(fileAfter, kByteOrderMark)) std::abort();
    if (kind == Kind::Utf16 && KindOf(fileAfter) != Kind::Utf16) std::abort();
    // A UTF-16 file holds characters: a value comes back as the code page writes them. A
    // comment carried over keeps the old bytes behind a NUL, and with them blanks before it.
    const auto shown = [kind](const std::string& text) {
      const std::string inFile =
          kind == Kind::Utf16 ? platform::cp932::FromUtf32(platform::cp932::ToUtf32(text)) : text;
      return inFile.substr(0, kBufferSize - 1);
    };
    const std::string back = Read(section, key);
    if (back != shown(Trim(value)) && back != shown(TrimFront(value))) std::abort();
    for (std::size_t i = 0; i < probes.size(); ++i) {
      const bool same =
          Canonical(probes[i].first) == Canonical(section) && Canonical(probes[i].second) == Canonical(key);
      if (!same && Read(probes[i].first, probes[i].second) != before[i]) std::abort();
    }
  }
  return 0;
}
