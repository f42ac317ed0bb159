// The XSETTINGS blob comes from another program: the parser must read what a settings
// daemon writes in either byte order and refuse, whole, anything that does not hold together.

#include "platform/backend/sdl/XSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes a blob the way a daemon does.
class CBlob {
 public:
  // The count goes in as given and is not checked against the settings added later, so a caller
  // must pass the number it chains, or a different one on purpose.
  explicit CBlob(bool msbFirst, std::uint32_t count) : m_msb(msbFirst) {
    m_bytes = {static_cast<std::uint8_t>(msbFirst ? 1 : 0), 0, 0, 0};
    Card32(7);  // serial
    // Six settings give 06 00 00 00 in little-endian; read in the other order, these same bytes
    // are 0x06000000, the huge count one case relies on.
    Card32(count);
  }
  // A negative value goes out as its two's complement bits: -5 becomes 0xFFFFFFFB.
  CBlob& Integer(const std::string& name, std::int32_t value) {
    Header(0, name);
    Card32(static_cast<std::uint32_t>(value));
    return *this;
  }
  CBlob& String(const std::string& name, const std::string& value) {
    Header(1, name);
    // The length leaves out the padding: "x" is written as length 1 but takes four bytes.
    Card32(static_cast<std::uint32_t>(value.size()));
    Padded(value);
    return *this;
  }
  CBlob& Colour(const std::string& name) {
    Header(2, name);
    // Eight equal bytes read the same in either byte order, so they need no Card16.
    for (int i = 0; i < 8; ++i) m_bytes.push_back(0xFF);
    return *this;
  }
  Bytes Take() const { return m_bytes; }

 private:
  // Each setting starts with its type, a zero byte, the unpadded name length, the padded name and
  // a serial; the caller appends the value in the layout of that type.
  void Header(std::uint8_t type, const std::string& name) {
    m_bytes.push_back(type);
    m_bytes.push_back(0);
    Card16(static_cast<std::uint16_t>(name.size()));
    Padded(name);
    Card32(3);  // last-change serial
  }
  // Padding is counted from the start of the blob, not of the text. That works because the blob
  // header is 12 bytes and each setting ends on a multiple of four.
  void Padded(const std::string& text) {
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    while (m_bytes.size() % 4 != 0) m_bytes.push_back(0);
  }
  void Card16(std::uint16_t v) {
    if (m_msb) {
      m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
      m_bytes.push_back(static_cast<std::uint8_t>(v));
    } else {
      m_bytes.push_back(static_cast<std::uint8_t>(v));
      m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
  }
  void Card32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      // 400 is 0x190, so it comes out as 00 00 01 90 with the high byte first and 90 01 00 00
      // otherwise.
      const int shift = m_msb ? 24 - 8 * i : 8 * i;
      m_bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    }
  }

  bool m_msb;
  Bytes m_bytes;
};

// A desktop's usual list: the wanted settings among others of every type.
Bytes Desktop(bool msbFirst) {
  // The 6 must match the settings chained below. Take returns a copy, so the bytes outlive the
  // temporary builder.
  return CBlob(msbFirst, 6)
      .String("Net/ThemeName", "Adwaita")
      .Integer("Net/DoubleClickTime", 400)
      .Colour("Gtk/Colour")
      .Integer("Net/DoubleClickDistance", 6)
      .Integer("Gdk/WindowScalingFactor", 2)
      .String("Gtk/FontName", "Sans 10")
      .Take();
}

// Works on its own copy, so the shared blob stays intact for the other cases; at() throws on an
// offset outside the blob.
Bytes Edited(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

struct Case {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  Bytes blob;
  bool ok;
  // For a refused blob this stays at the defaults: the test compares the fields then too, so a
  // parser that keeps what it read before the fault fails.
  platform::sdl::XSettingsValues values;
};

class XSettingsBlob : public ::testing::TestWithParam<Case> {};

TEST_P(XSettingsBlob, GivesTheValuesOnlyOfAWholeBlob) {
  const Case& c = GetParam();
  platform::sdl::XSettingsValues values;
  values.doubleClickTime = 1;  // stale values never survive a parse
  // For the empty blob data() may be null, with size 0.
  EXPECT_EQ(platform::sdl::ParseXSettings(c.blob.data(), c.blob.size(), values), c.ok);
  EXPECT_EQ(values.doubleClickTime, c.values.doubleClickTime);
  EXPECT_EQ(values.doubleClickDistance, c.values.doubleClickDistance);
  EXPECT_EQ(values.windowScalingFactor, c.values.windowScalingFactor);
}

const platform::sdl::XSettingsValues kDesktop{400, 6, 2};
// The offsets in the cases depend on this layout. The 13 letters of the first name pad to 16, so
// the top byte of its string length is at 12 + 4 + 16 + 4 + 3 = 39; another first setting would
// move it.
const Bytes kLittle = Desktop(false);
// The count of the first blob sits at bytes 8 to 11; the name length of the first setting
// at 14 and 15 (little-endian); its type at 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, XSettingsBlob,
    ::testing::Values(Case{"LittleEndian", kLittle, true, kDesktop}, Case{"BigEndian", Desktop(true), true, kDesktop},
                      Case{"NoSettings", CBlob(false, 0).Take(), true, {}},
                      Case{"OnlyOthers", CBlob(false, 1).String("Net/ThemeName", "x").Take(), true, {}},
                      Case{"NegativeValueIsReadAsSigned",
                           CBlob(true, 1).Integer("Net/DoubleClickTime", -5).Take(),
                           true,
                           {-5, {}, {}}},
                      Case{"Empty", {}, false, {}}, Case{"ShorterThanTheHeader", Cut(kLittle, 11), false, {}},
                      Case{"CutInsideASetting", Cut(kLittle, kLittle.size() - 3), false, {}},
                      Case{"CutBetweenSettings", Cut(kLittle, kLittle.size() - 20), false, {}},
                      Case{"UnknownByteOrder", Edited(kLittle, 0, 2), false, {}},
                      Case{"WrongByteOrderReadsAHugeCount", Edited(kLittle, 0, 1), false, {}},
                      Case{"CountBeyondTheBytes", Edited(kLittle, 8, 7), false, {}},
                      Case{"CountOfFourBillion", Edited(Edited(kLittle, 11, 0xFF), 10, 0xFF), false, {}},
                      Case{"NameLengthBeyondTheBytes", Edited(kLittle, 15, 0xFF), false, {}},
                      Case{"StringLengthBeyondTheBytes", Edited(kLittle, 12 + 4 + 16 + 4 + 3, 0x7F), false, {}},
                      Case{"UnknownType", Edited(kLittle, 12, 9), false, {}}),
    [](const ::testing::TestParamInfo<Case>& c) { return c.param.name; });

}  // namespace
