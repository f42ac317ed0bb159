/*
 * Reads a process's memory and processor figures out of the text of its /proc files. The files are
 * opened afresh on each call, and one that cannot be opened ends as -1.
 */
#include "tools/measure/ProcessFigures.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace measure {
namespace {

long FieldKb(const std::string& file, const char* name) {
  std::ifstream in(file);
  const std::string prefix = std::string(name) + ":";
  for (std::string line; std::getline(in, line);) {
    // The colon keeps "Pss" from matching a longer key such as "Pss_Anon". strtol skips the
    // padding and stops at the unit, so "VmRSS:   5120 kB" gives 5120.
    if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
  }
  return -1;
}

}  // namespace

MemoryFigures ReadMemory(pid_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid);
  return MemoryFigures{FieldKb(dir + "/status", "VmRSS"), FieldKb(dir + "/smaps_rollup", "Pss")};
}

long long ReadCpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name may hold spaces and parentheses; the fields start after the last ')'.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long long utime = 0;
  // Counting starts at 3 because the pid and the name are fields 1 and 2.
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) return utime + std::stoll(field);
  }
  return -1;
}

}  // namespace measure
