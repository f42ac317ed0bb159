// The face cache: a start trusts it only while everything its answers depend on is as it
// was, and it is read and written with the care the settings file gets, since anyone who
// can reach its folder can put anything there.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/DialogUnits.h"
#include "platform/gdi/FaceCache.h"
#include "platform/gdi/FontEngine.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::CachedFace;
using platform::CFaceCache;

// A scratch user: caches, configuration and fonts of its own, and a face file to answer
// with, which the cases change. Each case starts afresh (SetUp) and puts the process's own
// folders back when it is done (TearDown).
class FaceCache : public testing::Test {
 public:  // to the cases' changes too
  static constexpr const char* kVariables[] = {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};

  FaceCache() {
    for (const char* name : kVariables) m_saved.emplace_back(std::getenv(name) != nullptr ? std::getenv(name) : "");
  }
  void SetUp() override {
    m_root = std::make_unique<CTempFolder>();
    ASSERT_TRUE(m_root->IsValid());
    for (const char* name : kVariables) unsetenv(name);
    setenv("XDG_CACHE_HOME", m_root->File("cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", m_root->File("config").c_str(), 1);
    setenv("XDG_DATA_HOME", m_root->File("data").c_str(), 1);
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) unsetenv(name);
    m_config = FcInitLoadConfigAndFonts();
    ASSERT_NE(m_config, nullptr);
    WriteBytes(Face(), "a face file, as far as the cache can tell");
    m_faces.clear();
    m_faces[CFaceCache::Key(platform::kDialogFontFace, false, false)] = CachedFace{Face(), 0};
    m_faces[CFaceCache::Key("", true, false)] = CachedFace{Face(), 1};
    CFaceCache::Store(m_config, m_faces);
    ASSERT_EQ(Folder(), m_root->File("cache/ringleaper"));
  }
  void TearDown() override {
    unsetenv("FONTCONFIG_FILE");
    if (m_config != nullptr) FcConfigDestroy(m_config);
    m_config = nullptr;
    for (std::size_t i = 0; i < m_saved.size(); ++i) setenv(kVariables[i], m_saved[i].c_str(), 1);
    m_root.reset();
  }

  bool LoadsTheFaces() const {
    const auto loaded = CFaceCache::Load();
    if (loaded.size() != m_faces.size()) return false;
    for (const auto& [key, face] : m_faces) {
      const auto it = loaded.find(key);
      if (it == loaded.end() || it->second.path != face.path || it->second.index != face.index) return false;
    }
    return true;
  }
  std::string Face() const { return m_root->File("face.ttf"); }
  static std::string File() { return CFaceCache::File(); }
  static std::string Folder() { return fs::path(File()).parent_path().string(); }

  std::vector<std::string> m_saved;
  std::unique_ptr<CTempFolder> m_root;
  FcConfig* m_config = nullptr;
  std::map<CFaceCache::Key, CachedFace> m_faces;
};

TEST_F(FaceCache, IsTrustedOnlyWhileItsFileAndEverythingItDependsOnAreAsTheyWere) {
  std::string kept;  // the file as the case's fresh start wrote it
  const struct {
    const char* what;
    std::function<void(FaceCache&)> change;
    bool trusted;
  } cases[] = {
      {"unchanged", [](FaceCache&) {}, true},
      {"not a cache", [](FaceCache&) { WriteBytes(File(), "garbage\n"); }, false},
      {"cut short", [&](FaceCache&) { WriteBytes(File(), kept.substr(0, kept.size() / 2)); }, false},
      {"a pipe in its place, which must not hang the start",
       [](FaceCache&) {
         fs::remove(File());
         ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
       },
       false},
      {"a link to an endless device",
       [](FaceCache&) {
         fs::remove(File());
         fs::create_symlink("/dev/zero", File());
       },
       false},
      {"a link to a good copy",
       [&](FaceCache& t) {
         WriteBytes(t.m_root->File("copy"), kept);
         fs::remove(File());
         fs::create_symlink(t.m_root->File("copy"), File());
       },
       false},
      {"larger than any cache of ours",
       [&](FaceCache&) {
         // Still well-formed: the same stamp line again and again.
         const std::size_t line = kept.find("\nstat ") + 1;
         const std::string stamp = kept.substr(line, kept.find('\n', line) + 1 - line);
         std::string big = kept.substr(0, line);
         while (big.size() <= 64 * 1024) big += stamp;
         WriteBytes(File(), big + kept.substr(line));
       },
       false},
      {"in a folder others may write", [](FaceCache&) { fs::permissions(Folder(), fs::perms::all); }, false},
      {"in a folder that is a link",
       [](FaceCache&) {
         fs::rename(Folder(), Folder() + "-elsewhere");
         fs::create_symlink(Folder() + "-elsewhere", Folder());
       },
       false},
      {"a face file rewritten in place with its times put back",
       [](FaceCache& t) {
         struct stat before {};
         ASSERT_EQ(::stat(t.Face().c_str(), &before), 0);
         WriteBytes(t.Face(), std::string(static_cast<std::size_t>(before.st_size), 'x'));
         const timespec times[] = {before.st_atim, before.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, t.Face().c_str(), times, 0), 0);
       },
       false},
      {"a face file gone", [](FaceCache& t) { fs::remove(t.Face()); }, false},
      {"a font folder of the user's own made",
       [](FaceCache& t) { fs::create_directories(t.m_root->File("data/fonts")); }, false},
      {"fontconfig pointed elsewhere", [](FaceCache&) { setenv("FONTCONFIG_FILE", "/etc/fonts/fonts.conf", 1); },
       false},
  };
  for (const auto& k : cases) {
    TearDown();
    SetUp();
    kept = ReadBytes(File());
    ASSERT_NE(kept.find("\nend\n"), std::string::npos) << k.what;
    ASSERT_TRUE(LoadsTheFaces()) << k.what;
    k.change(*this);
    EXPECT_EQ(LoadsTheFaces(), k.trusted) << k.what;
  }
}

TEST_F(FaceCache, IsWrittenOnlyAsANewFileInAPrivateFolderOfTheUsersOwn) {
  // A link planted where the temporary file goes: its target is left alone.
  const std::string victim = m_root->File("victim");
  WriteBytes(victim, "not the cache's to write");
  fs::remove(File());
  fs::create_symlink(victim, File() + ".tmp." + std::to_string(::getpid()));
  CFaceCache::Store(m_config, m_faces);
  EXPECT_EQ(ReadBytes(victim), "not the cache's to write");
  fs::remove(File() + ".tmp." + std::to_string(::getpid()));

  // A folder others may write is not written to.
  fs::permissions(Folder(), fs::perms::all);
  CFaceCache::Store(m_config, m_faces);
  EXPECT_FALSE(fs::exists(File()));

  // A missing folder is made, for the user alone.
  fs::remove_all(m_root->File("cache"));
  CFaceCache::Store(m_config, m_faces);
  EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(LoadsTheFaces());
  EXPECT_EQ(fs::directory_iterator(Folder())->path().string(), File()) << "a temporary file was left";
}

// A start of its own (the engine is one per process: a death test in the "threadsafe" style
// runs the test again in a fresh process up to its statement) that keeps its lookups and
// asks for the game's faces; it exits 0 when the dialog face is `expected` ("" for any).
[[noreturn]] void Start(const std::string& expected) {
  platform::KeepFaceLookupsForNextStart();
  const std::string dialog = platform::ResolveFaceFile(platform::kDialogFontFace);
  const std::string label = platform::ResolveFaceFile("\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");
  std::exit(!dialog.empty() && !label.empty() && (expected.empty() || dialog == expected) ? 0 : 1);
}

std::string StampOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "missing";
  return std::to_string(info.st_ino) + " " + std::to_string(info.st_ctim.tv_sec) + "." +
         std::to_string(info.st_ctim.tv_nsec);
}

TEST(FaceCacheBetweenStarts, ASecondStartIsAnsweredFromTheFirstOnesFileWithTheSameFaces) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each start is a child of this process with this process's caches (TestMain.cpp); a
  // first start writes the file, a start that trusts it leaves it as it is.
  const std::string file = CFaceCache::File();
  ASSERT_FALSE(file.empty());
  // Only this process starts afresh; its children run up to their start again.
  constexpr char kChild[] = "RINGLEAPER_FACE_CACHE_TEST_CHILD";
  if (std::getenv(kChild) == nullptr) {
    fs::remove(file);
    setenv(kChild, "1", 1);
  }
  EXPECT_EXIT(Start(""), testing::ExitedWithCode(0), "") << "a first start";
  const std::string written = StampOf(file);
  ASSERT_NE(written, "missing");
  const auto kept = CFaceCache::Load();
  const auto dialog = kept.find(CFaceCache::Key(platform::kDialogFontFace, false, false));
  ASSERT_NE(dialog, kept.end());
  EXPECT_EXIT(Start(dialog->second.path), testing::ExitedWithCode(0), "") << "a second start";
  EXPECT_EQ(StampOf(file), written) << "the second start asked fontconfig again";
  unsetenv(kChild);
}

}  // namespace
