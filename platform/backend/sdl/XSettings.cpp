#include "platform/backend/sdl/XSettings.h"

#include <string_view>

namespace platform::sdl {
namespace {

constexpr std::uint8_t kLsbFirst = 0;
constexpr std::uint8_t kMsbFirst = 1;
enum SettingType : std::uint8_t { kInteger = 0, kString = 1, kColour = 2 };

class CReader {
 public:
  CReader(const std::uint8_t* data, std::size_t size, bool msbFirst) : m_data(data), m_size(size), m_msb(msbFirst) {}

  bool Skip(std::size_t count) {
    if (count > m_size - m_at) return false;
    m_at += count;
    return true;
  }
  bool Byte(std::uint8_t& out) {
    if (m_size - m_at < 1) return false;
    out = m_data[m_at++];
    return true;
  }
  bool Card16(std::uint32_t& out) { return Number(2, out); }
  bool Card32(std::uint32_t& out) { return Number(4, out); }
  // `count` bytes and the padding that rounds them up to four.
  bool Bytes(std::size_t count, std::string_view& out) {
    if (count > m_size - m_at) return false;
    out = std::string_view(reinterpret_cast<const char*>(m_data + m_at), count);
    m_at += count;
    return Skip((4 - count % 4) % 4);
  }

 private:
  bool Number(std::size_t bytes, std::uint32_t& out) {
    if (bytes > m_size - m_at) return false;
    out = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
      const std::uint32_t b = m_data[m_at + (m_msb ? i : bytes - 1 - i)];
      out = (out << 8) | b;
    }
    m_at += bytes;
    return true;
  }

  const std::uint8_t* m_data;
  std::size_t m_size;
  bool m_msb;
  std::size_t m_at = 0;
};

bool ParseAll(const std::uint8_t* data, std::size_t size, XSettingsValues& values) {
  if (data == nullptr || size < 12) return false;
  if (data[0] != kLsbFirst && data[0] != kMsbFirst) return false;
  CReader in(data, size, data[0] == kMsbFirst);
  std::uint32_t serial = 0;
  std::uint32_t count = 0;
  if (!in.Skip(4) || !in.Card32(serial) || !in.Card32(count)) return false;
  // Each setting takes at least 12 bytes, so a count beyond that is a lie, not a loop bound.
  if (count > (size - 12) / 12) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint8_t type = 0;
    std::uint32_t nameLength = 0;
    std::string_view name;
    std::uint32_t lastChange = 0;
    if (!in.Byte(type) || !in.Skip(1) || !in.Card16(nameLength) || !in.Bytes(nameLength, name) ||
        !in.Card32(lastChange)) {
      return false;
    }
    switch (type) {
      case kInteger: {
        std::uint32_t raw = 0;
        if (!in.Card32(raw)) return false;
        const auto value = static_cast<std::int32_t>(raw);
        if (name == "Net/DoubleClickTime") values.doubleClickTime = value;
        if (name == "Net/DoubleClickDistance") values.doubleClickDistance = value;
        if (name == "Gdk/WindowScalingFactor") values.windowScalingFactor = value;
        break;
      }
      case kString: {
        std::uint32_t length = 0;
        std::string_view text;
        if (!in.Card32(length) || !in.Bytes(length, text)) return false;
        break;
      }
      case kColour:
        if (!in.Skip(8)) return false;
        break;
      default:
        return false;  // without its size the rest cannot be found
    }
  }
  return true;
}

}  // namespace

bool ParseXSettings(const std::uint8_t* data, std::size_t size, XSettingsValues& values) {
  XSettingsValues parsed;
  const bool ok = ParseAll(data, size, parsed);
  values = ok ? parsed : XSettingsValues{};
  return ok;
}

}  // namespace platform::sdl
