#pragma once
// Enciphered archive files: an XML property list whose root holds one entry,
// "kVnKeyedArchiverKey" = Base64(RC4(JSON of the keyed-coded tree, key)). Writes go to the
// backup ("<path>.bk") first and are then copied over the file, so a write that fails or is cut
// short never damages the last good file; a file that no longer reads as a property list is
// healed from its backup. Every failure is reported as the analytics event
// "VnKeyedArchiverException" with one attribute naming it.

#include <string>

#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"

namespace vantorel {

inline constexpr const char* kVnKeyedArchiverKey = "kVnKeyedArchiverKey";
inline constexpr const char* kVnKeyedArchiverExceptionEvent = "VnKeyedArchiverException";

class VnKeyedArchiver {
public:
    // Stores the encoded copy of the dictionary. False (with an event) when it cannot be written
    // as JSON, the backup cannot be written, or the backup cannot be copied over the file.
    static bool archiveDictionarytoFile(const engine::Dictionary* dictionary, const char* key, const char* path);
    // The decoded dictionary (autoreleased; nested objects as VnCoder) or null. *ok (may be
    // null) is true when the file was read or does not exist, false after any failure.
    static engine::Dictionary* unarchiveFromFile(const char* key, const char* path, bool* ok);

    // Copies in 1024-byte blocks, the destination made with permissions 0644 and its old
    // content discarded. False when either path is null or any step fails.
    static bool copyFileWithPosixWay(const char* source, const char* destination);
    // The same copy, done by the host shell.
    static bool copyFile(const char* source, const char* destination);

    // The building blocks, for tools that handle archive entries themselves.
    // Base64(RC4(JSON of the encoded copy)); null when the tree cannot be written as JSON.
    static engine::String* archiveEntry(const engine::Dictionary* dictionary, const char* key);
    // The JSON tree an entry holds, before the keyed decoding; null when it is not JSON.
    static engine::Ref* treeFromEntry(const char* entry, const char* key);
    // "<path>.bk"
    static std::string backupPath(const char* path);
};

}  // namespace vantorel
