// A face read through the drawing layer's own stream (pread) is the face FreeType maps
// itself: the same glyphs to the last coverage byte. Its descriptor lives exactly as long as
// the face, whether the face opens or not.

#include <dirent.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/FaceStream.h"
#include "platform/gdi/FontEngine.h"
#include "tests/support/TempFolder.h"

namespace {

int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = ::opendir("/proc/self/fd")) {
    while (const dirent* entry = ::readdir(dir)) count += entry->d_name[0] != '.';
    ::closedir(dir);
  }
  return count;
}

class FaceStream : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FT_Init_FreeType(&m_library), 0);
    m_file = platform::ResolveFaceFile(platform::kDialogFontFace);
    if (m_file.empty()) GTEST_SKIP() << "no face for the dialog font on this system";
  }
  void TearDown() override {
    if (m_library != nullptr) FT_Done_FreeType(m_library);
  }

  // Every glyph's outline rendered at `em` pixels: advance, placement and coverage.
  static std::vector<unsigned char> Render(FT_Face face, int em, const std::u32string& text) {
    std::vector<unsigned char> out;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em));
    for (char32_t cp : text) {
      if (FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), FT_LOAD_NO_BITMAP) != 0 ||
          FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        out.push_back(0xEE);
        continue;
      }
      const FT_Bitmap& bm = face->glyph->bitmap;
      const long header[] = {face->glyph->advance.x, face->glyph->bitmap_left, face->glyph->bitmap_top,
                             static_cast<long>(bm.width), static_cast<long>(bm.rows)};
      out.insert(out.end(), reinterpret_cast<const unsigned char*>(header),
                 reinterpret_cast<const unsigned char*>(header) + sizeof header);
      for (unsigned row = 0; row < bm.rows; ++row) {
        const unsigned char* line = bm.buffer + static_cast<long>(row) * bm.pitch;
        out.insert(out.end(), line, line + bm.width);
      }
    }
    return out;
  }

  FT_Library m_library = nullptr;
  std::string m_file;
};

TEST_F(FaceStream, DrawsTheGlyphsOfTheMappedFaceAndClosesWithIt) {
  const int before = OpenDescriptors();
  FT_Face mapped = nullptr, streamed = nullptr;
  ASSERT_EQ(FT_New_Face(m_library, m_file.c_str(), 0, &mapped), 0);
  ASSERT_EQ(platform::OpenFaceFile(m_library, m_file.c_str(), 0, &streamed), 0);
  ASSERT_NE(streamed, nullptr);
  EXPECT_EQ(streamed->num_glyphs, mapped->num_glyphs);
  // Latin, kana and kanji of the game's screens, and one the face may lack.
  const std::u32string text = U"Ag09!@ \u3042\u30B2\u30FC\u30E0\u6210\u529F\u9078\u629E\U0001F600";
  for (int em : {9, 12, 16, 40}) {
    EXPECT_EQ(Render(streamed, em, text), Render(mapped, em, text)) << em << " px";
  }
  FT_Done_Face(mapped);
  FT_Done_Face(streamed);
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(FaceStream, AFileThatIsNoFaceFailsAndKeepsNoDescriptor) {
  CTempFolder folder;
  ASSERT_TRUE(folder.IsValid());
  WriteBytes(folder.Path() + "/text.ttf", "not a face at all, only a few bytes of text\n");
  WriteBytes(folder.Path() + "/empty.ttf", "");
  const std::string cases[] = {folder.Path() + "/text.ttf", folder.Path() + "/empty.ttf",
                               folder.Path() + "/missing.ttf", folder.Path()};
  const int before = OpenDescriptors();
  for (const std::string& path : cases) {
    FT_Face face = reinterpret_cast<FT_Face>(&folder);  // must come back null
    EXPECT_NE(platform::OpenFaceFile(m_library, path.c_str(), 0, &face), 0) << path;
    EXPECT_EQ(face, nullptr) << path;
  }
  // A face index the file does not have fails inside FreeType, which closes the stream.
  FT_Face face = nullptr;
  EXPECT_NE(platform::OpenFaceFile(m_library, m_file.c_str(), 7, &face), 0);
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
