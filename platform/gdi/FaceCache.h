#pragma once
// Inside the drawing layer, Linux: which face file each face name resolved to, kept between
// runs of the game. Loading the font configuration parses some seventy XML files, some
// 5 ms of the game's start-up, only to send the same three names to the same two files
// every time. The answers are kept in $XDG_CACHE_HOME/ringleaper/faces-<program>
// (~/.cache/...), one file per program since fontconfig's rules may look at its name,
// together with the state of everything the answer depends on: every configuration file
// and folder the configuration read, the font folders it scanned, the places a user's own
// configuration or fonts would go, the face files answered, and fontconfig's version. A
// start trusts the file only when all of these are as they were; anything else, a variable
// that points fontconfig elsewhere, or a file that is not one of ours, and the names are
// asked of fontconfig as before (which then writes the file again). Only found faces are
// kept.
//
// The file comes from outside the process and is read with the care the settings file gets:
// only from a folder that is the user's own and closed to others, only a regular file, read
// without blocking and only up to a size no cache of ours reaches. It is replaced whole,
// through a new temporary file that never follows a link.

#include <fontconfig/fontconfig.h>

#include <map>
#include <string>
#include <tuple>

namespace platform {

struct CachedFace {
  std::string path;
  int index = 0;
};

class CFaceCache {
 public:
  using Key = std::tuple<std::string, bool, bool>;  // face name (code page 932), bold, italic

  // Where the cache lives; "" when there is no place for it.
  static std::string File();
  // Reads the cache; empty when it is missing, stale or cannot be used here.
  static std::map<Key, CachedFace> Load();
  // Writes every face in `faces` with the state of `config` (loaded), replacing the file
  // atomically. Failures are silent: the next start simply asks fontconfig again.
  static void Store(FcConfig* config, const std::map<Key, CachedFace>& faces);
};

}  // namespace platform
