#include "platform/core/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <vector>

namespace profile {
namespace {

// Owns one file descriptor.
class CFileHandle {
 public:
  explicit CFileHandle(int fd = -1) : m_fd(fd) {}
  ~CFileHandle() { Close(); }
  CFileHandle(const CFileHandle&) = delete;
  CFileHandle& operator=(const CFileHandle&) = delete;

  void Reset(int fd) {
    Close();
    m_fd = fd;
  }
  int Get() const { return m_fd; }
  bool IsOpen() const { return m_fd >= 0; }
  // Closes now and says whether the close went well (it can report a late write error).
  bool Close() {
    if (m_fd < 0) return true;
    const int rc = ::close(m_fd);
    m_fd = -1;
    return rc == 0;
  }

 private:
  int m_fd;
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The classic read-only attribute is the owner's write bit; access() adds what the
// permissions say for this process (it says yes to root for everything, hence both).
bool IsWritable(const std::string& path, const struct stat& st, int how) {
  return (st.st_mode & S_IWUSR) != 0 && ::access(path.c_str(), how) == 0;
}

// A name no other writer picks: process, a per-process counter and the clock.
std::string TempNameFor(const std::string& target, unsigned attempt) {
  static std::atomic<unsigned> s_counter{0};
  const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".%ld.%u.%u.%llx.tmp", static_cast<long>(::getpid()), s_counter.fetch_add(1), attempt,
                ticks & 0xFFFFFFull);
  const std::string folder = FolderOf(target);
  return (folder == "/" ? std::string() : folder) + "/." + NameOf(target) + suffix;
}

}  // namespace

std::optional<FileState> ReadProfileFile(const std::string& path) {
  FileState state;
  // Non-blocking so that a pipe named like the settings file cannot hang the game.
  CFileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file.IsOpen()) {
    if (errno == ENOENT) return state;
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  state.exists = true;
  state.mode = st.st_mode;
  state.owner = st.st_uid;
  state.group = st.st_gid;
  if (st.st_size > 0) state.contents.reserve(static_cast<std::size_t>(st.st_size));
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(file.Get(), chunk.data(), chunk.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    state.contents.append(chunk.data(), static_cast<std::size_t>(n));
  }
  return state;
}

std::optional<std::string> ResolveProfileTarget(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    for (;;) {
      const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
      if (n < 0) return std::nullopt;
      if (static_cast<std::size_t>(n) < target.size()) {
        target.resize(static_cast<std::size_t>(n));
        break;
      }
      target.resize(target.size() * 2);
    }
    std::string next(target.begin(), target.end());
    if (next.empty()) return std::nullopt;
    if (next.front() != '/') {
      const std::size_t slash = current.rfind('/');
      if (slash != std::string::npos) next = current.substr(0, slash + 1) + next;
    }
    current = std::move(next);
  }
  return std::nullopt;
}

bool ReplaceProfileFile(const std::string& target, const FileState& old, std::string_view contents) {
  const std::string folder = FolderOf(target);
  struct stat folderStat {};
  if (::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) return false;
  if (!IsWritable(folder, folderStat, W_OK | X_OK)) return false;
  if (old.exists) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !IsWritable(target, st, W_OK)) return false;
  }

  std::string tempPath;
  CFileHandle temp;
  for (unsigned attempt = 0; attempt < 16 && !temp.IsOpen(); ++attempt) {
    tempPath = TempNameFor(target, attempt);
    // A new file gets what the umask allows, as any newly made file would; a replaced one
    // starts private and takes the old mode below.
    temp.Reset(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, old.exists ? 0600 : 0666));
    if (!temp.IsOpen() && errno != EEXIST) return false;
  }
  if (!temp.IsOpen()) return false;

  bool ok = true;
  if (old.exists) {
    if (old.owner != ::geteuid() || old.group != ::getegid()) {
      // Best effort: only root may give a file away, and a settings file it could not
      // give back still belongs in place.
      [[maybe_unused]] const int ignored = ::fchown(temp.Get(), old.owner, old.group);
    }
    ok = ::fchmod(temp.Get(), old.mode & 07777) == 0;
  }
  ok = ok && WriteAll(temp.Get(), contents);
  ok = ok && ::fsync(temp.Get()) == 0;
  ok = temp.Close() && ok;
  ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(tempPath.c_str());
    return false;
  }
  // Makes the rename itself durable; the file is already whole either way.
  CFileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.IsOpen()) ::fsync(dir.Get());
  return true;
}

}  // namespace profile
