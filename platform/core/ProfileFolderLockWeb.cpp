#include <emscripten/threading.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/ProfileFile.h"
#include "platform/core/ProfileFolderLock.h"

// In a browser page the file system is the page's memory, one per tab; what is kept lives
// in the browser's storage, which every tab of the game shares (ProfileFolderLockWeb.js).
// Holding a file is holding the page's lock on its stored copy, across tabs, from before
// the stored bytes are read into the file to after the file's new bytes are stored. The
// lock is asked for, and held, by the page's thread, which must never wait; the thread
// that saves waits here for the page to say it holds it.

// The page's side. Each runs on the page's thread while the caller waits for it to return.
extern "C" {
// Asks the page for the lock on fileName's stored copy. The page sets *state to kGranted
// once it holds the lock and has read the stored bytes into the file (at once when the page
// keeps no copy of the file: then there is nothing to share).
void rl_kept_file_lock(std::atomic<std::int32_t>* state, const char* fileName);
// Done with the file: its bytes go to the stored copy if they changed, then the lock goes.
// After this the page never touches *state again.
void rl_kept_file_unlock(std::atomic<std::int32_t>* state);
}

namespace profile {

namespace {

// The values of the state word, shared with ProfileFolderLockWeb.js; the page sets 3 when
// it cannot have the lock at all.
constexpr std::int32_t kWaiting = 0;
constexpr std::int32_t kGranted = 1;
constexpr std::int32_t kAbandoned = 2;  // the waiter's patience ran out first
static_assert(sizeof(std::atomic<std::int32_t>) == 4 && std::atomic<std::int32_t>::is_always_lock_free,
              "the page reads the word as one 32-bit integer");

}  // namespace

struct CFolderLock::CPlace {
  explicit CPlace(std::string path) : fileName(std::move(path)) {}
  CPlace(const CPlace&) = delete;
  CPlace& operator=(const CPlace&) = delete;
  ~CPlace() {
    if (asked) rl_kept_file_unlock(&state);
  }

  std::string fileName;
  std::atomic<std::int32_t> state{kWaiting};
  bool asked = false;
};

CFolderLock::CFolderLock(const char* fileName) {
  const std::optional<ProfileFile> place = ProfileFile::Open(fileName);
  if (!place) return;
  const std::optional<ProfileFile> target = place->FollowLinks();
  if (!target) return;
  m_strKey = target->FolderKey();
  if (!m_strKey.empty()) m_place = std::make_unique<CPlace>(fileName);
}

CFolderLock::~CFolderLock() = default;
CFolderLock::CFolderLock(CFolderLock&& other) noexcept = default;
CFolderLock& CFolderLock::operator=(CFolderLock&& other) noexcept = default;

bool CFolderLock::Take(std::chrono::milliseconds patience) {
  if (m_place == nullptr || m_place->asked) return IsHeld();
  m_place->asked = true;
  rl_kept_file_lock(&m_place->state, m_place->fileName.c_str());
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + patience;
  std::atomic<std::int32_t>& state = m_place->state;
  for (;;) {
    if (state.load() != kWaiting) break;
    const auto left = std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
    if (left <= 0) {
      // Going on without the lock, as the desktop does past its patience; a grant that comes
      // later lets go at once.
      std::int32_t waiting = kWaiting;
      if (state.compare_exchange_strong(waiting, kAbandoned)) break;
      continue;
    }
    emscripten_futex_wait(&state, static_cast<std::uint32_t>(kWaiting), std::ceil(left));
  }
  return IsHeld();
}

bool CFolderLock::IsHeld() const { return m_place != nullptr && m_place->state.load() == kGranted; }

}  // namespace profile
