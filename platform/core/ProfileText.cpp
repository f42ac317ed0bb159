#include "platform/core/ProfileText.h"

#include <cstddef>

namespace profile {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Editors that save in UTF-8 may put a byte-order mark in front of the first line. It is
// no part of that line; it stays where it is and nothing is ever written in front of it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::size_t TextStart(std::string_view text) {
  return text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char FoldAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

enum class Kind { Blank, Comment, Header, Key, Other };

// One line of the file as offsets into it: [begin, contentEnd) is what the line says,
// [contentEnd, end) its line break (empty on an unterminated last line, or just a CR).
struct Line {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;
  std::size_t end = 0;
  Kind kind = Kind::Blank;
  std::string_view name;       // section of a header, key of a key line, both trimmed
  std::size_t valueBegin = 0;  // the trimmed value of a key line
  std::size_t valueEnd = 0;
};

Line ParseLine(std::string_view text, std::size_t begin) {
  Line line;
  line.begin = begin;
  const std::size_t lf = text.find('\n', begin);
  line.end = lf == npos ? text.size() : lf + 1;
  line.contentEnd = lf == npos ? text.size() : lf;
  if (line.contentEnd > begin && text[line.contentEnd - 1] == '\r') --line.contentEnd;

  const std::string_view content = text.substr(begin, line.contentEnd - begin);
  std::size_t first = 0;
  while (first < content.size() && IsBlank(content[first])) ++first;
  if (first == content.size()) return line;
  if (content[first] == ';') {
    line.kind = Kind::Comment;
    return line;
  }
  if (content[first] == '[') {
    line.kind = Kind::Header;
    const std::size_t close = content.find(']', first + 1);
    line.name = Trim(content.substr(first + 1, close == npos ? npos : close - first - 1));
    return line;
  }
  const std::size_t eq = content.find('=', first);
  if (eq == npos) {
    line.kind = Kind::Other;
    return line;
  }
  line.kind = Kind::Key;
  line.name = Trim(content.substr(first, eq - first));
  std::size_t vb = eq + 1;
  while (vb < content.size() && IsBlank(content[vb])) ++vb;
  std::size_t ve = content.size();
  while (ve > vb && IsBlank(content[ve - 1])) --ve;
  line.valueBegin = begin + vb;
  line.valueEnd = begin + ve;
  return line;
}

// Calls visit(line, inSection) for every line in order; inSection says whether the line
// lies in a part of the named section (its own header excluded). visit returns false to
// stop early.
template <typename Visit>
void ForEachLine(std::string_view text, std::string_view section, Visit visit) {
  bool inSection = false;
  for (std::size_t pos = TextStart(text); pos < text.size();) {
    const Line line = ParseLine(text, pos);
    if (line.kind == Kind::Header) {
      if (!visit(line, inSection)) return;
      inSection = SameName(line.name, section);
    } else if (!visit(line, inSection)) {
      return;
    }
    pos = line.end;
  }
}

// The line break new lines get when they have no neighbour to copy it from: the file's
// first one, CRLF in a file that has none.
std::string_view FileLineBreak(std::string_view text) {
  const std::size_t lf = text.find('\n');
  if (lf == npos) return "\r\n";
  return (lf > 0 && text[lf - 1] == '\r') ? std::string_view("\r\n") : std::string_view("\n");
}

// Terminates an unterminated last line without changing what it says: a stray CR at the
// end already is half a CRLF. A byte-order mark alone is no line.
void TerminateLastLine(std::string& out, std::string_view lineBreak) {
  if (out.size() == TextStart(out) || out.back() == '\n') return;
  if (out.back() == '\r') {
    out += '\n';
  } else {
    out += lineBreak;
  }
}

}  // namespace

std::optional<std::string_view> FindValue(std::string_view text, std::string_view section, std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  std::optional<std::string_view> found;
  ForEachLine(text, section, [&](const Line& line, bool inSection) {
    if (inSection && line.kind == Kind::Key && SameName(line.name, key)) {
      found = text.substr(line.valueBegin, line.valueEnd - line.valueBegin);
      return false;
    }
    return true;
  });
  return found;
}

bool IsWritable(std::string_view section, std::string_view key, std::string_view value) {
  const auto breaksLines = [](std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != npos; };
  if (breaksLines(section) || breaksLines(key) || breaksLines(value)) return false;
  if (section.find(']') != npos) return false;
  if (key.find('=') != npos) return false;
  const std::string_view trimmedKey = Trim(key);
  return trimmedKey.empty() || (trimmedKey.front() != '[' && trimmedKey.front() != ';');
}

std::string SetValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view wantedSection = Trim(section);
  const std::string_view wantedKey = Trim(key);

  std::optional<Line> existing;
  std::optional<Line> insertAfter;  // last line of the section's first part that says something
  bool firstPartDone = false;
  ForEachLine(text, wantedSection, [&](const Line& line, bool inSection) {
    if (line.kind == Kind::Header) {
      if (insertAfter) firstPartDone = true;
      if (!insertAfter && SameName(line.name, wantedSection)) insertAfter = line;
      return true;
    }
    if (!inSection) return true;
    if (line.kind == Kind::Key && SameName(line.name, wantedKey)) {
      existing = line;
      return false;
    }
    if (!firstPartDone && (line.kind == Kind::Key || line.kind == Kind::Other)) insertAfter = line;
    return true;
  });

  std::string out;
  out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
  if (existing) {
    out.append(text.substr(0, existing->valueBegin));
    out.append(value);
    out.append(text.substr(existing->valueEnd));
    return out;
  }

  const std::string_view fileBreak = FileLineBreak(text);
  if (insertAfter) {
    const std::string_view ownBreak = text.substr(insertAfter->contentEnd, insertAfter->end - insertAfter->contentEnd);
    const std::string_view lineBreak = ownBreak.size() > 0 && ownBreak.back() == '\n' ? ownBreak : fileBreak;
    out.append(text.substr(0, insertAfter->end));
    TerminateLastLine(out, lineBreak);
    out.append(key).append("=").append(value).append(lineBreak);
    out.append(text.substr(insertAfter->end));
    return out;
  }

  out.append(text);
  TerminateLastLine(out, fileBreak);
  out.append("[").append(section).append("]").append(fileBreak);
  out.append(key).append("=").append(value).append(fileBreak);
  return out;
}

}  // namespace profile
