// What the dynamic loader spends on the game before main: mapping its libraries and doing
// every relocation that cannot wait for a first call, run as ldd -d runs it (the loader
// stops before main, so neither a display nor the fonts come into it), against the same for
// the floor program the start-up tool compares the game with. The figure is the loaded
// program's own processor time, which a busy machine disturbs far less than the wall clock.
//   build/bench/bench_LoaderBenchmark --benchmark_repetitions=5

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// One load of `program` by the loader in trace mode with data relocations: the seconds of
// processor time it took, or a negative number when it could not be started or failed.
double LoadOnce(const char* program) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> variables = {"LD_TRACE_LOADED_OBJECTS=1", "LD_WARN=yes"};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable(*entry);
    if (variable.rfind("LD_", 0) != 0) variables.push_back(variable);
  }
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string name(program);
  char* argv[] = {name.data(), nullptr};
  pid_t child = 0;
  const int failed = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_LoadAndRelocate(benchmark::State& state, const char* program) {
  for (auto _ : state) {
    const double seconds = LoadOnce(program);
    if (seconds < 0) {
      state.SkipWithError((std::string("cannot load ") + program).c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK_CAPTURE(BM_LoadAndRelocate, game, RINGLEAPER_GAME_PROGRAM)->Unit(benchmark::kMillisecond)->UseManualTime();
#ifdef RINGLEAPER_FLOOR_PROGRAM
BENCHMARK_CAPTURE(BM_LoadAndRelocate, floor, RINGLEAPER_FLOOR_PROGRAM)->Unit(benchmark::kMillisecond)->UseManualTime();
#endif

}  // namespace

BENCHMARK_MAIN();
