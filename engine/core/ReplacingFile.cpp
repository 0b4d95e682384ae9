#include "engine/core/ReplacingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/FileUtils.h"

namespace engine {

namespace {

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename lives in the folder's own blocks: without this a power loss can bring back the old
// name, or no name at all for a file that is new.
void flushFolder(const std::string& path) {
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);  // some file systems refuse to flush folders (EINVAL); the file is in place anyway
    ::close(dir);
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)), temporary_(temporaryPath(path_)) {
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    failed_ = finished_ = fd_ < 0;
}

ReplacingFile::~ReplacingFile() { abandon(); }

bool ReplacingFile::write(const void* data, std::size_t size) {
    if (failed_ || finished_) return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // write() may take fewer bytes than asked (or be interrupted); only a real error stops it.
        ssize_t n = ::write(fd_, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplacingFile::commit(FolderFlush folder) {
    if (finished_) return false;
    if (failed_) {
        abandon();
        return false;
    }
    const bool durable = FileUtils::getInstance()->isDurableWrites();
    bool ok = !durable || ::fsync(fd_) == 0;
    // A close that fails may mean the data never reached the file: that is no success.
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (!ok || ::rename(temporary_.c_str(), path_.c_str()) != 0) {
        abandon();
        return false;
    }
    finished_ = true;
    if (durable && folder == FolderFlush::Now) flushFolder(path_);
    return true;
}

void ReplacingFile::abandon() {
    if (finished_) return;
    finished_ = failed_ = true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
}

bool ReplacingFile::replace(const std::string& path, const std::string& bytes, FolderFlush folder) {
    ReplacingFile file(path);
    return file.write(bytes.data(), bytes.size()) && file.commit(folder);
}

}  // namespace engine
