#include "platform/gdi/FaceStream.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {
namespace {

// One open face file: the stream FreeType reads through, the descriptor, and a few small
// windows of the file. FreeType reads a face's large tables in one piece each, straight
// into its own buffers, but a glyph's metrics and outline a few bytes at a time, from two
// places of the file (the metrics table and the glyph's own data): the windows serve those,
// one pread() for many reads, without one place evicting the other.
struct FaceFile {
  static constexpr unsigned long kWindowSize = 1024;
  static constexpr int kWindows = 4;

  struct Window {
    unsigned long start = 0;
    unsigned long length = 0;
    unsigned long lastUse = 0;
    unsigned char bytes[kWindowSize];
  };

  FT_StreamRec stream{};
  int fd = -1;
  unsigned long uses = 0;
  Window windows[kWindows];

  ~FaceFile() {
    if (fd >= 0) ::close(fd);
  }

  // Up to `count` bytes at `offset` straight from the file: fewer only at its end or on an
  // error.
  unsigned long ReadFile(unsigned long offset, unsigned char* buffer, unsigned long count) const {
    unsigned long done = 0;
    while (done < count) {
      const ssize_t n = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<unsigned long>(n);
    }
    return done;
  }

  // `count` (> 0) bytes at `offset` (< the size), the number read back.
  unsigned long Read(unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count > kWindowSize / 4) return ReadFile(offset, buffer, count);
    Window* window = nullptr;
    for (Window& w : windows) {
      if (offset >= w.start && offset + count <= w.start + w.length) window = &w;
    }
    if (window == nullptr) {
      window = &windows[0];
      for (Window& w : windows) {
        if (w.lastUse < window->lastUse) window = &w;
      }
      window->start = offset;
      window->length = ReadFile(offset, window->bytes, std::min(kWindowSize, stream.size - offset));
    }
    window->lastUse = ++uses;
    const unsigned long n = std::min(count, window->start + window->length - offset);
    std::memcpy(buffer, window->bytes + (offset - window->start), n);
    return n;
  }
};

FaceFile* FileOf(FT_Stream stream) { return static_cast<FaceFile*>(stream->descriptor.pointer); }

// FreeType's read: `count` bytes at `offset` into `buffer`, the number read back; a count of
// 0 is a seek, which fails (non-zero) only past the end.
unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  if (count == 0) return offset > stream->size ? 1 : 0;
  if (offset >= stream->size) return 0;
  return FileOf(stream)->Read(offset, buffer, std::min(count, stream->size - offset));
}

void Close(FT_Stream stream) { delete FileOf(stream); }

}  // namespace

FT_Error OpenFaceFile(FT_Library library, const char* path, FT_Long faceIndex, FT_Face* face) {
  if (face != nullptr) *face = nullptr;
  if (library == nullptr) return FT_Err_Invalid_Library_Handle;
  if (path == nullptr || face == nullptr) return FT_Err_Invalid_Argument;
  auto file = std::make_unique<FaceFile>();
  file->fd = ::open(path, O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (file->fd < 0 || ::fstat(file->fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
    return FT_Err_Cannot_Open_Resource;
  }
  FT_Stream stream = &file->stream;
  stream->size = static_cast<unsigned long>(info.st_size);
  stream->descriptor.pointer = file.get();
  stream->read = ReadAt;
  stream->close = Close;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  // From here the face owns the file: FreeType closes the stream on failure as on
  // FT_Done_Face.
  file.release();
  return FT_Open_Face(library, &args, faceIndex, face);
}

}  // namespace platform
