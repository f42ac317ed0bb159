/*
 * Finds, reads, checks and replaces the glyph store on disk, leaving the byte format to
 * DecodeGlyphStore. ReadGlyphStore only shows that a file decodes, so GlyphStoreHolds has to pass
 * as well before its glyphs stand for the current fonts. That check takes fresh stamps with
 * StampOf and a fresh LoaderEnvironment string and compares them exactly with the stored ones, so
 * a writer has to fill the contents from the same functions. Failures come back as false or an
 * empty string, and a failed write goes unreported.
 */
#include "platform/gdi/GlyphStoreFile.h"

#include <errno.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/ProfileFileHandle.h"

namespace platform {
namespace {

// Well above any store of the game's few strikes; a bigger file is not ours.
constexpr off_t kMaxStoreBytes = 16 << 20;

// Unset and set-but-empty look the same to callers; the null from getenv must not reach the string
// constructor.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// Each of these changes which configuration, face or rendering settings are used in ways
// the stamps cannot see.
bool Redirected() {
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FREETYPE_PROPERTIES"}) {
    if (!Env(name).empty()) return true;
  }
  return false;
}

using CFileDescriptor = profile::FileHandle;

FileStamp StampFrom(const struct stat& info) {
  FileStamp s;
  s.device = info.st_dev;
  s.inode = info.st_ino;
  s.size = info.st_size;
  s.seconds = info.st_mtim.tv_sec;
  // A rewrite in place that keeps the size within the same second shows only here.
  s.nanoseconds = info.st_mtim.tv_nsec;
  return s;
}

// Compares the 14 characters of the prefix after the last slash, so libfreetype.so.6 matches in
// whatever folder it lies.
bool IsFreeTypeName(const char* path) {
  if (path == nullptr) return false;
  const char* slash = std::strrchr(path, '/');
  const char* name = slash != nullptr ? slash + 1 : path;
  return std::strncmp(name, "libfreetype.so", 14) == 0;
}

// write may take fewer bytes than asked, so the pointer and the count advance by what it took. An
// interrupted call is repeated; a return of zero counts as failure, or the loop could spin
// forever.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string GlyphStorePath() {
  if (Redirected()) return std::string();
  std::string base = Env("XDG_CACHE_HOME");
  // A relative path would depend on the working directory, so it counts as unset; HOME has to pass
  // the same test.
  if (base.empty() || base[0] != '/') {
    const std::string home = Env("HOME");
    if (home.empty() || home[0] != '/') return std::string();
    base = home + "/.cache";
  }
  return base + "/ringleaper/glyphs-" + program_invocation_short_name;
}

bool StampOf(const std::string& path, FileStamp& out) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  out = StampFrom(info);
  return true;
}

// The link leads to the executable that is running, even when its path already names a newer file.
bool StampOfProgram(FileStamp& out) { return StampOf("/proc/self/exe", out); }

std::string LoadedFreeTypeFile() {
  struct Found {
    std::string path;
    int count = 0;
  } found;
  dl_iterate_phdr(
      [](struct dl_phdr_info* info, std::size_t, void* data) {
        auto* f = static_cast<Found*>(data);
        if (IsFreeTypeName(info->dlpi_name) && info->dlpi_name[0] == '/') {
          // Counts changes of path: the same path twice running stays at 1, a second path gives 2
          // and so an empty result.
          if (f->count == 0 || f->path != info->dlpi_name) ++f->count;
          f->path = info->dlpi_name;
        }
        return 0;
      },
      &found);
  return found.count == 1 ? found.path : std::string();
}

// An unset variable still gives its line, ending at the equals sign, so the text keeps one shape
// and compares as a whole.
std::string LoaderEnvironment() {
  std::string out;
  for (const char* name : {"LD_LIBRARY_PATH", "LD_PRELOAD"}) out += std::string(name) + "=" + Env(name) + "\n";
  return out;
}

bool ReadGlyphStore(const std::string& path, GlyphStoreContents& out) {
  if (path.empty()) return false;
  CFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  // The size limit has to come before the buffer is allocated from it.
  if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxStoreBytes) {
    return false;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // shorter than it said: being replaced, or damaged
    done += static_cast<std::size_t>(n);
  }
  return DecodeGlyphStore(bytes.data(), bytes.size(), out);
}

bool GlyphStoreHolds(const GlyphStoreContents& contents) {
  FileStamp stamp;
  if (!StampOfProgram(stamp) || stamp != contents.program) return false;
  if (contents.environment != LoaderEnvironment()) return false;
  if (!StampOf(contents.library, stamp) || stamp != contents.libraryStamp) return false;
  // Where the library is loaded already (linked to the program), it must be that file.
  const std::string loaded = LoadedFreeTypeFile();
  if (!loaded.empty() && (!StampOf(loaded, stamp) || stamp != contents.libraryStamp)) return false;
  for (const StoredFace& face : contents.faces) {
    if (!StampOf(face.path, stamp) || stamp != face.stamp) return false;
  }
  return true;
}

void WriteGlyphStore(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::size_t slash = path.rfind('/');
  if (path.empty() || slash == std::string::npos || slash == 0) return;
  const std::string folder = path.substr(0, slash);
  ::mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
  // An existing folder is the normal case. The parent's mkdir goes unchecked because a parent that
  // is still absent makes this one fail.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return;
  // The process id keeps two processes from writing into one temporary file.
  const std::string temporary = path + ".tmp." + std::to_string(::getpid());
  CFileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (file.Get() < 0) return;
  const bool written = WriteAll(file.Get(), bytes.data(), bytes.size());
  // Close runs first, so the descriptor is closed even after a failed write, and its result counts
  // because some write errors surface only then. Any failure removes the temporary file and leaves
  // the old store in place.
  if (!file.Close() || !written || ::rename(temporary.c_str(), path.c_str()) != 0) ::unlink(temporary.c_str());
}

}  // namespace platform
