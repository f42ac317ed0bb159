#include "platform/core/ProfileContents.h"

#include <algorithm>
#include <cstring>

#include "platform/core/ProfileEncoding.h"
#include "platform/core/ProfileText.h"

namespace profile {
namespace {

constexpr std::size_t npos = std::string_view::npos;

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// value as the file's text is to hold it; section and key are the file's text already.
std::optional<std::string> StoredValue(const FileText& file, std::string_view section, std::string_view key,
                                       std::string_view value) {
  const std::size_t comment = value.find(';');
  const std::optional<std::string_view> old = comment != npos ? FindValue(file.text, section, key) : std::nullopt;
  if (old) {
    const std::string oldShown = ToGameText(file.encoding, *old);
    const std::string_view shown = UpToNul(oldShown);
    const std::size_t shownComment = shown.find(';');
    // The first ";" of what a read shows is the first of the old value: a read shows the
    // value's start, and a ";" byte is never part of a longer character (no code page 932
    // trail byte is one, no UTF-8 byte of a longer character either).
    if (shownComment != npos && shown.substr(shownComment) == value.substr(comment)) {
      std::optional<std::string> head = FromGameText(file.encoding, value.substr(0, comment));
      if (head) head->append(old->substr(old->find(';')));
      return head;
    }
  }
  return FromGameText(file.encoding, value);
}

}  // namespace

std::size_t CopyValue(const std::string* contents, const char* section, const char* key, const char* defaultValue,
                      char* returned, std::size_t size) {
  std::string_view result = defaultValue != nullptr ? defaultValue : "";
  std::string value;
  if (contents != nullptr) {
    if (const std::optional<FileText> file = DecodeFile(*contents)) {
      const std::optional<std::string> fileSection = FromGameText(file->encoding, section);
      const std::optional<std::string> fileKey = FromGameText(file->encoding, key);
      if (fileSection && fileKey) {
        if (const auto found = FindValue(file->text, *fileSection, *fileKey)) {
          value = ToGameText(file->encoding, *found);
          result = value;
        }
      }
    }
  }
  result = UpToNul(result);
  const std::size_t count = std::min(result.size(), size - 1);
  std::memcpy(returned, result.data(), count);
  returned[count] = '\0';
  return count;
}

std::optional<std::string> WithValue(std::string_view contents, std::string_view section, std::string_view key,
                                     std::string_view value) {
  std::optional<FileText> file = DecodeFile(contents);
  if (!file) return std::nullopt;
  const std::optional<std::string> fileSection = FromGameText(file->encoding, section);
  const std::optional<std::string> fileKey = FromGameText(file->encoding, key);
  if (!fileSection || !fileKey) return std::nullopt;
  const std::optional<std::string> stored = StoredValue(*file, *fileSection, *fileKey, value);
  if (!stored) return std::nullopt;
  file->text = SetValue(file->text, *fileSection, *fileKey, *stored);
  return EncodeFile(*file);
}

}  // namespace profile
