#include "platform/gdi/FaceStream.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace platform {
namespace {

int DescriptorOf(FT_Stream stream) { return static_cast<int>(stream->descriptor.value); }

// FreeType's read: `count` bytes at `offset` into `buffer`, the number read back; a count of
// 0 is a seek, which fails (non-zero) only past the end.
unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  if (count == 0) return offset > stream->size ? 1 : 0;
  if (offset >= stream->size) return 0;
  unsigned long done = 0;
  while (done < count) {
    const ssize_t n = ::pread(DescriptorOf(stream), buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<unsigned long>(n);
  }
  return done;
}

void Close(FT_Stream stream) {
  if (DescriptorOf(stream) >= 0) ::close(DescriptorOf(stream));
  delete stream;
}

struct StreamCloser {
  void operator()(FT_Stream stream) const { Close(stream); }
};

}  // namespace

FT_Error OpenFaceFile(FT_Library library, const char* path, FT_Long faceIndex, FT_Face* face) {
  if (face != nullptr) *face = nullptr;
  if (library == nullptr) return FT_Err_Invalid_Library_Handle;
  if (path == nullptr || face == nullptr) return FT_Err_Invalid_Argument;
  std::unique_ptr<FT_StreamRec, StreamCloser> stream(new FT_StreamRec{});
  stream->descriptor.value = ::open(path, O_RDONLY | O_CLOEXEC);
  const int fd = DescriptorOf(stream.get());
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
    return FT_Err_Cannot_Open_Resource;
  stream->size = static_cast<unsigned long>(info.st_size);
  stream->read = ReadAt;
  stream->close = Close;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  // From here the face owns the stream: FreeType closes it on failure as on FT_Done_Face.
  args.stream = stream.release();
  return FT_Open_Face(library, &args, faceIndex, face);
}

}  // namespace platform
