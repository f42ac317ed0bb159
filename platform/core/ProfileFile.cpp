#include "platform/core/ProfileFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

namespace profile {
namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// A path split at its last "/": the folder part ("" for the base folder itself) and the
// name inside it.
struct SplitPath {
  std::string folder;
  std::string name;
};

SplitPath Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// The folder at path, relative to base unless absolute. A path the kernel would refuse
// as too long in one piece is walked one folder at a time, which it accepts.
FileHandle OpenFolderAt(int base, const std::string& path) {
  if (path.empty()) return FileHandle(::openat(base, ".", kFolderFlags));
  if (path.size() < PATH_MAX) return FileHandle(::openat(base, path.c_str(), kFolderFlags));
  FileHandle current(::openat(path.front() == '/' ? AT_FDCWD : base, path.front() == '/' ? "/" : ".", kFolderFlags));
  for (std::size_t pos = 0; current.IsOpen() && pos < path.size();) {
    std::size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(pos, slash - pos);
    pos = slash + 1;
    if (!part.empty()) current = FileHandle(::openat(current.Get(), part.c_str(), kFolderFlags));
  }
  return current;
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

// The classic read-only attribute is the owner's write bit; the access check adds what
// the permissions say for this process. It says yes to root for everything, hence both.
bool IsWritable(int folder, const char* name, const struct stat& st, int how) {
  return (st.st_mode & S_IWUSR) != 0 && ::faccessat(folder, name, how, 0) == 0;
}

// Temporary names keep this much of the file's name, so that they stay within the length a
// name may have.
constexpr std::size_t kTempNameKept = 64;

// A name no other writer picks: process, a per-process counter and the clock.
std::string TempNameFor(const std::string& name, unsigned attempt) {
  static std::atomic<unsigned> s_counter{0};
  const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  char suffix[80];
  std::snprintf(suffix, sizeof suffix, ".%ld.%u.%u.%llx.tmp", static_cast<long>(::getpid()), s_counter.fetch_add(1),
                attempt, ticks & 0xFFFFFFull);
  return "." + name.substr(0, kTempNameKept) + suffix;
}

// Takes a run of decimal digits without a leading zero (as "%u" prints) of at most
// maxDigits from the front of text.
std::optional<unsigned long long> TakeDecimal(std::string_view& text, std::size_t maxDigits) {
  std::size_t n = 0;
  while (n < text.size() && n < maxDigits + 1 && text[n] >= '0' && text[n] <= '9') ++n;
  if (n == 0 || n > maxDigits || (n > 1 && text[0] == '0')) return std::nullopt;
  unsigned long long value = 0;
  for (std::size_t i = 0; i < n; ++i) value = value * 10 + static_cast<unsigned>(text[i] - '0');
  text.remove_prefix(n);
  return value;
}

bool TakeLiteral(std::string_view& text, std::string_view literal) {
  if (text.substr(0, literal.size()) != literal) return false;
  text.remove_prefix(literal.size());
  return true;
}

// The writer's process when entry is exactly a name TempNameFor gives for name, else nothing.
std::optional<pid_t> TempWriterOf(std::string_view entry, const std::string& name) {
  if (!TakeLiteral(entry, ".") || !TakeLiteral(entry, name) || !TakeLiteral(entry, ".")) return std::nullopt;
  const auto pid = TakeDecimal(entry, 10);
  if (!pid || *pid == 0 || *pid > static_cast<unsigned long long>(INT_MAX) || !TakeLiteral(entry, "."))
    return std::nullopt;
  const auto counter = TakeDecimal(entry, 10);
  if (!counter || *counter > UINT_MAX || !TakeLiteral(entry, ".")) return std::nullopt;
  const auto attempt = TakeDecimal(entry, 2);
  if (!attempt || *attempt >= 16 || !TakeLiteral(entry, ".")) return std::nullopt;
  std::size_t hex = 0;
  while (hex < entry.size() && ((entry[hex] >= '0' && entry[hex] <= '9') || (entry[hex] >= 'a' && entry[hex] <= 'f')))
    ++hex;
  if (hex == 0 || hex > 6 || (hex > 1 && entry[0] == '0')) return std::nullopt;
  entry.remove_prefix(hex);
  if (entry != ".tmp") return std::nullopt;
  return static_cast<pid_t>(*pid);
}

bool IsAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// No writer keeps its temporary file anywhere near this long, so one this old is a
// leftover even where its process number has been given to another process since.
constexpr std::time_t kLeftoverAge = 10 * 60;

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// Removes what writers of this file left behind when they died halfway: files named
// exactly as a writer names its temporary file for this name, regular, the user's own,
// and either of a process that is gone or older than any write takes. Nothing else is
// touched. Runs while the folder is held (LockFolder), so no writer of this store in
// another process is halfway through its write meanwhile.
void SweepLeftovers(int folder, const std::string& name) {
  // A longer name is cut in temporary names, so their names could belong to another file.
  if (name.size() > kTempNameKept) return;
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  const std::unique_ptr<DIR, DirCloser> dir(::fdopendir(listing));
  if (!dir) {
    ::close(listing);
    return;
  }
  const std::time_t now = std::time(nullptr);
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::optional<pid_t> writer = TempWriterOf(entry->d_name, name);
    if (!writer) continue;
    struct stat st {};
    if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (IsAlive(*writer) && now - st.st_mtime < kLeftoverAge) continue;
    leftovers.emplace_back(entry->d_name);
  }
  for (const std::string& leftover : leftovers) ::unlinkat(folder, leftover.c_str(), 0);
}

}  // namespace

std::optional<ProfileFile> ProfileFile::Open(const std::string& path) {
  SplitPath split = Split(path);
  if (split.name.empty()) return std::nullopt;
  FileHandle folder = OpenFolderAt(AT_FDCWD, split.folder);
  if (!folder.IsOpen()) return std::nullopt;
  return ProfileFile(std::move(folder), std::move(split.name));
}

std::optional<ProfileFile> ProfileFile::FollowLinks() const {
  FileHandle folder(::openat(m_folder.Get(), ".", kFolderFlags));
  std::string name = m_name;
  for (int hops = 0; folder.IsOpen() && hops < 40; ++hops) {
    struct stat st {};
    if (::fstatat(folder.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) {
      return ProfileFile(std::move(folder), std::move(name));
    }
    std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = 0;
    while ((n = ::readlinkat(folder.Get(), name.c_str(), target.data(), target.size())) >= 0 &&
           static_cast<std::size_t>(n) == target.size()) {
      target.resize(target.size() * 2);
    }
    if (n <= 0) return std::nullopt;
    SplitPath next = Split(std::string(target.data(), static_cast<std::size_t>(n)));
    if (next.name.empty()) return std::nullopt;
    folder = OpenFolderAt(folder.Get(), next.folder);  // an absolute target ignores the base
    name = std::move(next.name);
  }
  return std::nullopt;
}

std::optional<FileState> ProfileFile::Read() const {
  FileState state;
  // Non-blocking, so that a pipe named like the settings file cannot hang the game.
  FileHandle file(::openat(m_folder.Get(), m_name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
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
  // Read straight into the result, sized by what fstat says and grown if the file grows.
  std::string& bytes = state.contents;
  bytes.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096);
  std::size_t have = 0;
  for (;;) {
    if (have == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(file.Get(), bytes.data() + have, bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  bytes.resize(have);
  return state;
}

bool ProfileFile::Replace(const FileState& old, std::string_view contents) const {
  const int folder = m_folder.Get();
  struct stat folderStat {};
  if (::fstat(folder, &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) return false;
  if (!IsWritable(folder, ".", folderStat, W_OK | X_OK)) return false;
  if (old.exists) {
    struct stat st {};
    if (::fstatat(folder, m_name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode) ||
        !IsWritable(folder, m_name.c_str(), st, W_OK)) {
      return false;
    }
  }

  SweepLeftovers(folder, m_name);

  std::string tempName;
  FileHandle temp;
  for (unsigned attempt = 0; attempt < 16 && !temp.IsOpen(); ++attempt) {
    tempName = TempNameFor(m_name, attempt);
    // A new file gets what the umask allows, as any newly made file would; a replaced one
    // starts private and takes the old mode below.
    temp.Reset(::openat(folder, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                        old.exists ? 0600 : 0666));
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
  ok = ok && ::renameat(folder, tempName.c_str(), folder, m_name.c_str()) == 0;
  if (!ok) {
    ::unlinkat(folder, tempName.c_str(), 0);
    return false;
  }
  // Makes the rename itself durable; the file is whole either way.
  FileHandle syncable(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (syncable.IsOpen()) ::fsync(syncable.Get());
  return true;
}

std::string ProfileFile::FolderKey() const {
  struct stat st {};
  if (::fstat(m_folder.Get(), &st) != 0) return std::string();
  return std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(st.st_ino));
}

std::optional<FileHandle> ProfileFile::LockFolder(std::chrono::milliseconds patience) const {
  // flock needs a descriptor that was opened for reading; the held one is a bare path.
  FileHandle lock(::openat(m_folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!lock.IsOpen()) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(lock.Get(), LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno != EWOULDBLOCK && errno != EINTR) return std::nullopt;  // a file system without locks
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace profile
