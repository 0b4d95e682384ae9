#pragma once
// Enciphered archive files: an XML property list whose root holds "kVnKeyedArchiverKey" =
// Base64(RC4(JSON of the keyed-coded tree, key)) and "kVnKeyedArchiverCrc32" = the CRC-32 of that
// JSON text (eight hex digits; archives written before it existed have none and load unchecked).
// Writes replace the backup ("<path>.bk") first and then the file, each through a temporary and a
// rename, so a write that fails or is cut short never damages either; a file that no longer reads
// as a property list is healed from its backup. Every failure is reported as the analytics event
// "VnKeyedArchiverException" with one attribute naming it; a file that keeps failing to be written
// is reported once per run of failures, not at every save point.

#include <string>

#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"

namespace vantorel {

inline constexpr const char* kVnKeyedArchiverKey = "kVnKeyedArchiverKey";
inline constexpr const char* kVnKeyedArchiverCrc32Key = "kVnKeyedArchiverCrc32";
inline constexpr const char* kVnKeyedArchiverExceptionEvent = "VnKeyedArchiverException";

class VnKeyedArchiver {
public:
    // Stores the encoded copy of the dictionary. False (with an event) when it cannot be written
    // as JSON, the backup cannot be written, or the backup cannot be copied over the file.
    static bool archiveDictionarytoFile(const engine::Dictionary* dictionary, const char* key, const char* path);
    // The decoded dictionary (autoreleased; nested objects as VnCoder) or null. *ok (may be
    // null) is true when the file was read or does not exist, false after any failure.
    static engine::Dictionary* unarchiveFromFile(const char* key, const char* path, bool* ok);
    // The same; *fileHoldsTree (may be null) tells whether the file itself now holds what came
    // back: false when the tree came from the backup and the file could not be healed from it.
    static engine::Dictionary* unarchiveFromFile(const char* key, const char* path, bool* ok, bool* fileHoldsTree);

    // Copies in 1024-byte blocks into a temporary beside the destination (permissions 0644) that
    // then replaces it, so a failed copy leaves the destination as it was. False when either path
    // is null or any step fails.
    static bool copyFileWithPosixWay(const char* source, const char* destination);
    // The same copy, done by the host shell.
    static bool copyFile(const char* source, const char* destination);

    // The building blocks, for tools that handle archive files themselves.
    // The root of the archive file for the encoded copy of the dictionary (entry and check
    // value); null when the tree cannot be written as JSON.
    static engine::Dictionary* archiveRoot(const engine::Dictionary* dictionary, const char* key);
    enum class Damage { None, NoEntry, NotJson, CheckMismatch };
    // The JSON tree an archive root holds, before the keyed decoding; null (and why, when
    // `damage` is not null) when the entry is missing, is not JSON, or fails its check value.
    static engine::Ref* treeFromRoot(const engine::Dictionary* root, const char* key, Damage* damage);
    // "<path>.bk"
    static std::string backupPath(const char* path);
};

}  // namespace vantorel
