#pragma once
// A scratch folder for tests that need real files, removed again with everything in it
// (read-only leftovers included). Also the little file helpers those tests share.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

class CTempFolder {
 public:
  CTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::error_code ec;
    const std::filesystem::path root =
        base != nullptr && *base != '\0' ? std::filesystem::path(base) : std::filesystem::temp_directory_path(ec);
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
      const std::filesystem::path candidate = root / ("ringleaper-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate, ec)) m_path = candidate.generic_string();
    }
  }
  ~CTempFolder() {
    if (m_path.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    // Tests make files and folders read-only; give them back before removing.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_symlink(ec))
        fs::permissions(it->path(),
                        fs::perms::owner_read | fs::perms::owner_write |
                            (it->is_directory(ec) ? fs::perms::owner_exec : fs::perms::none),
                        fs::perm_options::add, ec);
    }
    fs::remove_all(m_path, ec);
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
    for (const auto& entry : std::filesystem::directory_iterator(m_path, ec))
      names.push_back(entry.path().filename().string());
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
  explicit CCurrentFolder(const std::string& path) {
    std::error_code ec;
    m_old = std::filesystem::current_path(ec);
    if (ec) m_old.clear();
    std::filesystem::current_path(path, ec);
    m_bEntered = !ec;
  }
  ~CCurrentFolder() {
    std::error_code ec;
    if (!m_old.empty()) std::filesystem::current_path(m_old, ec);
  }
  CCurrentFolder(const CCurrentFolder&) = delete;
  CCurrentFolder& operator=(const CCurrentFolder&) = delete;
  bool Entered() const { return m_bEntered; }

 private:
  std::filesystem::path m_old;
  bool m_bEntered = false;
};
