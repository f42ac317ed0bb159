#pragma once
// CString: a counted 8-bit string with value semantics. The bytes are code page 932 text
// (or plain ASCII); nothing here interprets them, so double-byte characters and even NUL
// bytes pass through unchanged.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Types.h"

class CString {
 public:
  CString() = default;
  CString(const char* text) : m_data(text != nullptr ? text : "") {}  // NOLINT: implicit like the original
  CString(const char* text, int length)
      : m_data(text != nullptr && length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string()) {}
  CString(char ch, int repeat) : m_data(repeat > 0 ? static_cast<std::size_t>(repeat) : 0u, ch) {}
  explicit CString(std::string_view bytes) : m_data(bytes) {}

  int GetLength() const { return static_cast<int>(m_data.size()); }
  BOOL IsEmpty() const { return m_data.empty() ? TRUE : FALSE; }
  void Empty() { m_data.clear(); }

  // The terminated bytes; valid until the string is next changed.
  operator LPCSTR() const { return m_data.c_str(); }  // NOLINT: implicit like the original
  LPCSTR GetString() const { return m_data.c_str(); }
  std::string_view View() const { return m_data; }

  char GetAt(int index) const { return m_data.at(static_cast<std::size_t>(index)); }
  char operator[](int index) const { return GetAt(index); }

  CString& operator=(const char* text) {
    m_data = text != nullptr ? text : "";
    return *this;
  }
  CString& operator+=(const CString& other) {
    m_data += other.m_data;
    return *this;
  }
  CString& operator+=(const char* text) {
    if (text != nullptr) m_data += text;
    return *this;
  }
  CString& operator+=(char ch) {
    m_data += ch;
    return *this;
  }

  friend CString operator+(const CString& a, const CString& b) {
    return CString(std::string_view(a.m_data + b.m_data));
  }
  friend CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }

  friend bool operator==(const CString& a, const CString& b) { return a.m_data == b.m_data; }
  friend bool operator==(const CString& a, const char* b) { return a.m_data == (b != nullptr ? b : ""); }
  friend bool operator<(const CString& a, const CString& b) { return a.m_data < b.m_data; }

  // Byte position of the first match at or after start, or -1.
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;

  // printf-style formatting; the result replaces the contents.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Fills the string from the module's string table; an id without a string gives an
  // empty text and FALSE.
  BOOL LoadString(UINT id);

 private:
  std::string m_data;
};
