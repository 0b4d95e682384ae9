#include "kit/VnKeyedArchiver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Plist.h"
#include "kit/LogUtil.h"
#include "kit/VnCoder.h"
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

// write() may take fewer bytes than asked (or be interrupted); only a real error stops it.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool copy_file_with_posix_way_helper(const char* source, const char* destination) {
    int in = ::open(source, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    int out = ::open(destination, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char block[1024];
    for (;;) {
        ssize_t n = ::read(in, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (!writeAll(out, block, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    // A close that fails may mean the data never reached the file: that is no success.
    if (::close(out) != 0) ok = false;
    return ok;
}

}  // namespace

std::string VnKeyedArchiver::backupPath(const char* path) { return std::string(path ? path : "") + ".bk"; }

engine::String* VnKeyedArchiver::archiveEntry(const engine::Dictionary* dictionary, const char* key) {
    if (!dictionary || !key) return nullptr;
    engine::Dictionary* encoded = VnCoder::getEncodeDictionary(dictionary);
    std::string json;
    if (!VnJsonWriter::create()->writeToString(encoded, json)) return nullptr;
    return engine::String::create(VnEncryptRC4::encryptToBase64(json, key));
}

engine::Ref* VnKeyedArchiver::treeFromEntry(const char* entry, const char* key) {
    if (!entry || !key) return nullptr;
    std::string json = VnEncryptRC4::decryptFromBase64(entry, key);
    return VnJSON::create()->objectWithString(json.c_str());
}

bool VnKeyedArchiver::archiveDictionarytoFile(const engine::Dictionary* dictionary, const char* key, const char* path) {
    if (!dictionary || !key || !path) return false;
    engine::String* entry = archiveEntry(dictionary, key);
    if (!entry) {
        report(kArchiveException, "EncodeJsonError");
        return false;
    }
    auto* root = engine::Dictionary::create();
    root->setObject(entry, kVnKeyedArchiverKey);
    std::string backup = backupPath(path);
    if (!engine::plist::writeToFile(root, backup)) {
        report(kArchiveException, "SaveToFileError");
        return false;
    }
    if (!copy_file_with_posix_way_helper(backup.c_str(), path)) {
        report(kArchiveException, "CopyToFileError");
        return false;
    }
    return true;
}

engine::Dictionary* VnKeyedArchiver::unarchiveFromFile(const char* key, const char* path, bool* ok) {
    bool dummy = false;
    bool& success = ok ? *ok : dummy;
    success = false;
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
        if (!copy_file_with_posix_way_helper(backup.c_str(), path))
            LogUtil::warn("VnKeyedArchiver: could not restore %s from its backup", path);
    }
    const engine::String* entry = root->stringForKey(kVnKeyedArchiverKey);
    if (!entry || entry->length() == 0) {
        report(kUnarchiveException, "ReadJsonStringError");
        return nullptr;
    }
    auto* tree = dynamic_cast<engine::Dictionary*>(treeFromEntry(entry->getCString(), key));
    if (!tree) {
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
