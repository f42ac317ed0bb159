#pragma once
// Inside the drawing layer: a few results worked out once and kept, the least recently used
// going first once there are more than `MaxEntries`. Any thread may ask. `Same(a, b)` says
// whether two keys name one result.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

template <class Key, class Value, std::size_t MaxEntries, bool (*Same)(const Key&, const Key&)>
class CKeptResults {
 public:
  std::shared_ptr<const Value> Find(const Key& key) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (Entry& e : m_entries) {
      if (Same(e.key, key)) {
        e.lastUse = ++m_clock;
        return e.value;
      }
    }
    return nullptr;
  }

  // What is kept for the key: `value`, or what another thread kept first.
  std::shared_ptr<const Value> Add(const Key& key, std::shared_ptr<const Value> value) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (const Entry& e : m_entries) {
      if (Same(e.key, key)) return e.value;
    }
    if (m_entries.size() >= MaxEntries) {
      auto oldest = m_entries.begin();
      for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->lastUse < oldest->lastUse) oldest = it;
      }
      m_entries.erase(oldest);
    }
    m_entries.push_back(Entry{key, value, ++m_clock});
    return value;
  }

 private:
  struct Entry {
    Key key;
    std::shared_ptr<const Value> value;
    std::uint64_t lastUse = 0;
  };
  std::mutex m_lock;
  std::vector<Entry> m_entries;
  std::uint64_t m_clock = 0;
};

}  // namespace platform
