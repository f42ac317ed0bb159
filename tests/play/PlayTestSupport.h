#pragma once
// Waiting for the worker without timing anything: spin until the condition holds, with a
// generous guard so that a broken build fails instead of hanging.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

template <typename Condition>
bool WaitUntil(Condition condition) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > guard) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}
