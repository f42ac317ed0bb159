#pragma once
// The private-profile (INI) functions: one key of one settings file read or written per
// call. Format: ProfileText.h. Writes replace the whole file atomically: ProfileFile.h.
//
// Only the forms with a section, a key and (for writes) a value are offered; a null
// section or key reads as the default and writes nothing (no listing, no deletion).

#include "platform/core/Types.h"

// Copies the value of key in section of fileName, or defaultValue when the file, section
// or key is missing, into returned: at most size - 1 bytes, always terminated (for size
// > 0). Returns the number of bytes copied, terminator not counted. A value holding a NUL
// byte ends there. A file in UTF-16LE (its byte-order mark first) gives the value in code
// page 932, "?" for a character the code page lacks; one that cannot be read whole (an
// odd length, a broken surrogate pair, or UTF-16BE) reads as missing (ProfileEncoding.h).
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size,
                               LPCSTR fileName);

// Makes key in section of fileName hold exactly value, creating file, section and key as
// needed; every other byte of the file stays as it was, and a UTF-16LE file stays UTF-16LE.
// One thing more than the value is kept: when value ends in exactly what a read shows of
// the old value's inline comment (from its first ";"), the comment keeps its old bytes,
// those a read cannot show included (from a NUL byte on, characters outside code page
// 932). Writers in other processes wait for each other (ProfileLock.h), so no write is lost
// to another. Non-zero on success. Zero, with the file untouched, when the file or its
// folder is read-only or not writable, when the file cannot be read or read whole (nothing
// is ever written over a file that was not understood), and for names or values the format
// cannot hold (CR or LF anywhere, "]" in a section, "=" in a key, a key starting with "["
// or ";"; in a UTF-16LE file, names or a value with bytes that are no code page 932
// characters).
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
