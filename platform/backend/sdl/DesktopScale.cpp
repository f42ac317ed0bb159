/*
 * Turns untrusted setting texts into one window scale by trying the sources in a fixed order,
 * where a source that does not parse or is below 1 gives way to the next, and 1 is the last
 * resort.
 */
#include "platform/backend/sdl/DesktopScale.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/ui/WholeScale.h"

namespace platform::sdl {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A whole number, nothing else: "2", not "2x" or "1.5".
std::optional<int> WholeNumber(std::string_view text) {
  text = Trim(text);
  // Six digits at most keep the sum below within an int; a sign fails the digit test.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<int> Usable(std::optional<int> scale) {
  // Too small counts as not set, but too large is still an answer and is cut to the maximum.
  if (!scale || *scale < 1) return std::nullopt;
  return *scale > kMaxWindowScale ? kMaxWindowScale : *scale;
}

}  // namespace

std::optional<double> XftDpi(std::string_view resources) {
  std::optional<double> found;
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    std::string_view line = resources.substr(0, end);
    // The last line may lack a newline; emptying the view then ends the loop.
    resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
    line = Trim(line);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != "Xft.dpi") continue;
    // strtod needs a terminated string, which a view into the resources is not.
    const std::string value(Trim(line.substr(colon + 1)));
    if (value.empty() || value.size() > 16) continue;
    char* stop = nullptr;
    const double dpi = std::strtod(value.c_str(), &stop);
    // The whole value must be a number: "96x" leaves `stop` on the x and is skipped, keeping any
    // earlier match.
    if (stop == value.c_str() || *stop != '\0' || !std::isfinite(dpi) || dpi < 1 || dpi > 9600) continue;
    found = dpi;  // the last one wins, as in the resource database
  }
  return found;
}

int ChooseWindowScale(const DesktopScaleSources& sources) {
  if (const auto scale = Usable(WholeNumber(sources.gdkScale))) return *scale;
  if (const auto scale = Usable(sources.windowScalingFactor)) return *scale;
  if (const auto dpi = XftDpi(sources.resources)) {
    return WindowScaleForDpi(*dpi);
  }
  return 1;
}

}  // namespace platform::sdl
