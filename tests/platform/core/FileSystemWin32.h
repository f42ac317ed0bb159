#pragma once
// What the Windows tests of the settings store do to files that the standard library cannot:
// hold a file the way another program does, and make folders deeper than MAX_PATH. Plain
// C++ types, so the tests can include the classic types beside it. Paths are UTF-8.

#include <string>

class CForeignLock {
 public:
  // Opens the file as a program that lets nobody else in (no sharing at all) would.
  explicit CForeignLock(const std::string& path);
  ~CForeignLock();
  CForeignLock(const CForeignLock&) = delete;
  CForeignLock& operator=(const CForeignLock&) = delete;
  bool IsHeld() const;

 private:
  void* m_handle;
};

// The process in a folder of any name for the life of the object (the standard library
// spells a narrow path in the ANSI code page).
class CCurrentFolderW {
 public:
  explicit CCurrentFolderW(const std::string& path);
  ~CCurrentFolderW();
  CCurrentFolderW(const CCurrentFolderW&) = delete;
  CCurrentFolderW& operator=(const CCurrentFolderW&) = delete;
  bool Entered() const { return m_bEntered; }

 private:
  std::wstring m_old;
  bool m_bEntered = false;
};

// Makes `depth` folders of `part` below base, one inside the other; the path of the deepest,
// or "" on failure.
std::string MakeDeepFolders(const std::string& base, const std::string& part, int depth);
// A file's bytes at any depth; "" when it cannot be read.
std::string ReadAnyFile(const std::string& path);
bool SetReadOnly(const std::string& path, bool readOnly);
// This process's number, and the number of a process that has run and ended.
unsigned long CurrentProcessNumber();
unsigned long EndedProcessNumber();
// Sets a file's last write time `seconds` into the past.
bool AgeFile(const std::string& path, int seconds);
