#include "kit/VnKeyedArchiver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <unordered_map>

#include "engine/core/Plist.h"
#include "engine/core/ReplacingFile.h"
#include "kit/LogUtil.h"
#include "kit/VnCoder.h"
#include "kit/VnCrc32.h"
#include "kit/VnEncryptRC4.h"
#include "kit/VnGameCommon.h"
#include "kit/VnJSON.h"
#include "kit/VnJsonWriter.h"
#include "kit/VnUmengHelper.h"

namespace vantorel {

namespace {

constexpr const char* kArchiveException = "ArchiveException";
constexpr const char* kUnarchiveException = "UnarchiveException";

void report(const char* attribute, const char* failure) {
    LogUtil::error("VnKeyedArchiver: %s %s", attribute, failure);
    VnUmengHelper::event(kVnKeyedArchiverExceptionEvent, VnEventAttributes{{attribute, failure}});
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Files whose last write failed, with the failure reported: a full disk fails every save point
// until space returns, and one event per run of failures says as much as a thousand.
std::unordered_map<std::string, std::string>& failingWrites() {
    static std::unordered_map<std::string, std::string> files;
    return files;
}

void reportWriteFailure(const char* path, const char* failure) {
    std::string& last = failingWrites()[path];
    if (last == failure) return;
    last = failure;
    report(kArchiveException, failure);
}

bool copy_file_with_posix_way_helper(const char* source, const char* destination) {
    int in = ::open(source, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    // The destination is replaced only once the whole source has been read: a source that cannot
    // be read (a folder in its place, a read error) leaves the destination whole.
    engine::ReplacingFile out(destination);
    bool ok = out.isOpen();
    char block[1024];
    while (ok) {
        ssize_t n = ::read(in, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        ok = out.write(block, static_cast<std::size_t>(n));
    }
    ::close(in);
    return ok && out.commit();
}

}  // namespace

std::string VnKeyedArchiver::backupPath(const char* path) { return std::string(path ? path : "") + ".bk"; }

engine::Dictionary* VnKeyedArchiver::archiveRoot(const engine::Dictionary* dictionary, const char* key) {
    if (!dictionary || !key) return nullptr;
    engine::Dictionary* encoded = VnCoder::getEncodeDictionary(dictionary);
    std::string json;
    if (!VnJsonWriter::create()->writeToString(encoded, json)) return nullptr;
    auto* root = engine::Dictionary::create();
    root->setObject(engine::String::create(VnEncryptRC4::encryptToBase64(json, key)), kVnKeyedArchiverKey);
    root->setObject(engine::String::create(VnCrc32::toText(VnCrc32::of(json))), kVnKeyedArchiverCrc32Key);
    return root;
}

engine::Ref* VnKeyedArchiver::treeFromRoot(const engine::Dictionary* root, const char* key, Damage* damage) {
    Damage ignored = Damage::None;
    Damage& why = damage ? *damage : ignored;
    why = Damage::None;
    if (!root || !key) {
        why = Damage::NoEntry;
        return nullptr;
    }
    const engine::String* entry = root->stringForKey(kVnKeyedArchiverKey);
    if (!entry || entry->length() == 0) {
        why = Damage::NoEntry;
        return nullptr;
    }
    std::string json = VnEncryptRC4::decryptFromBase64(entry->getCString(), key);
    if (engine::Ref* check = root->objectForKey(kVnKeyedArchiverCrc32Key)) {
        auto* text = dynamic_cast<engine::String*>(check);
        std::uint32_t stored = 0;
        if (!text || !VnCrc32::fromText(text->getString(), &stored) || stored != VnCrc32::of(json)) {
            why = Damage::CheckMismatch;
            return nullptr;
        }
    }
    engine::Ref* tree = VnJSON::create()->objectWithString(json.c_str());
    if (!tree) why = Damage::NotJson;
    return tree;
}

bool VnKeyedArchiver::archiveDictionarytoFile(const engine::Dictionary* dictionary, const char* key, const char* path) {
    if (!dictionary || !key || !path) return false;
    engine::Dictionary* root = archiveRoot(dictionary, key);
    if (!root) {
        report(kArchiveException, "EncodeJsonError");
        return false;
    }
    // The backup first, then the file, both with the same text: at every moment at least one of
    // the two holds a whole archive, the newest one or the one before. Both live in one folder,
    // flushed once with the file.
    std::string text = engine::plist::writeToString(root);
    if (text.empty() ||
        !engine::ReplacingFile::replace(backupPath(path), text, engine::ReplacingFile::FolderFlush::WithTheNextFile)) {
        reportWriteFailure(path, "SaveToFileError");
        return false;
    }
    if (!engine::ReplacingFile::replace(path, text)) {
        reportWriteFailure(path, "CopyToFileError");
        return false;
    }
    failingWrites().erase(path);
    return true;
}

engine::Dictionary* VnKeyedArchiver::unarchiveFromFile(const char* key, const char* path, bool* ok) {
    return unarchiveFromFile(key, path, ok, nullptr);
}

engine::Dictionary* VnKeyedArchiver::unarchiveFromFile(const char* key, const char* path, bool* ok, bool* fileHoldsTree) {
    bool dummy = false, dummyHolds = false;
    bool& success = ok ? *ok : dummy;
    bool& holds = fileHoldsTree ? *fileHoldsTree : dummyHolds;
    success = false;
    holds = true;
    if (!key || !path) return nullptr;
    if (!fileExists(path)) {
        success = true;  // no file yet: a first launch, not a failure
        return nullptr;
    }
    engine::Dictionary* root = engine::plist::readDictionaryFromFile(path);
    if (!root) {
        report(kUnarchiveException, "ReadToDictionaryError");
        std::string backup = backupPath(path);
        if (!fileExists(backup)) {
            report(kUnarchiveException, "ReadBackupToDictionaryError");
            return nullptr;
        }
        root = engine::plist::readDictionaryFromFile(backup);
        if (!root) {
            report(kUnarchiveException, "BackupFileExistButFailed");
            report(kUnarchiveException, "ReadBackupToDictionaryError");
            return nullptr;
        }
        // Heal the file; if that fails the backup still holds the data for the next read.
        holds = copy_file_with_posix_way_helper(backup.c_str(), path);
        if (!holds) LogUtil::warn("VnKeyedArchiver: could not restore %s from its backup", path);
    }
    Damage damage = Damage::None;
    auto* tree = dynamic_cast<engine::Dictionary*>(treeFromRoot(root, key, &damage));
    if (damage == Damage::NoEntry) {
        report(kUnarchiveException, "ReadJsonStringError");
        return nullptr;
    }
    if (!tree) {
        // Not JSON, not an object, or not the text the check value was made of.
        report(kUnarchiveException, "DecodeJsonError");
        return nullptr;
    }
    success = true;
    return VnCoder::getDecodeDictionary(tree);
}

bool VnKeyedArchiver::copyFileWithPosixWay(const char* source, const char* destination) {
    if (!source || !destination) return false;
    return copy_file_with_posix_way_helper(source, destination);
}

bool VnKeyedArchiver::copyFile(const char* source, const char* destination) {
    return VnGameCommon::keyedArchiverCopyFile(source, destination);
}

}  // namespace vantorel
