#pragma once
// What /proc says about a running program: its resident and proportional set sizes and the
// processor time it has used so far.

#include <sys/types.h>

namespace measure {

struct MemoryFigures {
  long rssKb = -1;
  long pssKb = -1;  // shared pages counted by the share of them this process has
};

MemoryFigures ReadMemory(pid_t pid);
// utime + stime in clock ticks, -1 when the process is gone.
long long ReadCpuTicks(pid_t pid);

}  // namespace measure
