#pragma once
// A scratch folder for tests that need real files, removed again with everything in it
// (read-only leftovers included). Also the little file helpers those tests share.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

class CTempFolder {
 public:
  CTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/ringleaper-test-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) != nullptr) m_path = name.data();
  }
  ~CTempFolder() {
    if (m_path.empty()) return;
    std::error_code ec;
    // Tests make files and folders read-only; give them back before removing.
    ::chmod(m_path.c_str(), 0700);
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec); !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_symlink(ec)) ::chmod(it->path().c_str(), it->is_directory(ec) ? 0700 : 0600);
    }
    std::filesystem::remove_all(m_path, ec);
  }
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;

  bool IsValid() const { return !m_path.empty(); }
  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }

  // Names in the folder, sorted (finds stray temporary files).
  std::vector<std::string> List() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_path, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string m_path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts the process into a folder for the life of the object and back again afterwards.
class CCurrentFolder {
 public:
  explicit CCurrentFolder(const std::string& path) : m_fdOld(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    m_bEntered = ::chdir(path.c_str()) == 0;
  }
  ~CCurrentFolder() {
    if (m_fdOld >= 0) {
      [[maybe_unused]] const int rc = ::fchdir(m_fdOld);
      ::close(m_fdOld);
    }
  }
  CCurrentFolder(const CCurrentFolder&) = delete;
  CCurrentFolder& operator=(const CCurrentFolder&) = delete;
  bool Entered() const { return m_bEntered; }

 private:
  int m_fdOld;
  bool m_bEntered = false;
};
