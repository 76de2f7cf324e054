/*
 * Replaces a file by filling a locked temporary beside it and renaming that over the resolved
 * name. open() comes first, then write(), then commit(); fd_ is -1 outside that span, and the
 * destructor unlinks the temporary while it is not. Bytes gather in buffer_, and the first write
 * error stays in errno_, which turns later writes into no-ops until commit() reports it. moveOver
 * applies the same refusal, attributes and rename to a file filled elsewhere. flock ties a save to
 * removeStaleTemporaries, which takes a temporary it can lock for abandoned.
 */
#include "platform/fs/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vantrel::files {

namespace stdfs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kRandomLength = 6; // what mkstemp puts in place of XXXXXX
// 64 KiB: the most that write() gathers before it flushes, and the piece writeProgramCopy reads at
// a time.
constexpr std::size_t kBufferSize = 1 << 16;

std::string why(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// A bare name such as "notes.txt" has an empty parent, which open() and stat() would reject, so it
// becomes ".".
stdfs::path folderOf(const stdfs::path& p) {
    stdfs::path parent = p.parent_path();
    return parent.empty() ? stdfs::path(".") : parent;
}

// The permissions a new file gets, or those of the file it replaces; owner and group are kept
// where the user may keep them (a change of owner needs privileges, a group the user's
// membership), silently otherwise. Without `followLink` a link at `replaced` passes on nothing
// of the file it names.
void takeOverAttributes(int fd, const stdfs::path& replaced, bool followLink = true) {
    struct stat st {};
    const int found = followLink ? ::stat(replaced.c_str(), &st) : ::lstat(replaced.c_str(), &st);
    // A missing file, or with followLink false anything but a plain file, falls through to the
    // umask permissions below.
    if (found == 0 && (followLink || S_ISREG(st.st_mode))) {
        struct stat own {};
        if (::fstat(fd, &own) == 0 && (own.st_uid != st.st_uid || own.st_gid != st.st_gid)) {
            // The kernel refuses the pair as a whole when the owner may not change, so the group
            // is then tried alone; a uid of -1 leaves the owner as it is.
            if (::fchown(fd, st.st_uid, st.st_gid) != 0 && own.st_gid != st.st_gid)
                (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
        }
        // After the owner: a change of owner clears the set-id bits.
        ::fchmod(fd, st.st_mode & 07777);
        return;
    }
    // The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives 0666 & ~022 = 0644 in place of mkstemp's 0600.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

bool renameOver(const stdfs::path& from, const stdfs::path& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = why("Cannot write " + to.string(), errno);
        return false;
    }
    // The rename already stands here, so a folder that cannot be synced does not turn it into a
    // failure.
    syncFolder(folderOf(to));
    return true;
}

} // namespace

void syncFolder(const stdfs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

stdfs::path resolveLinks(const stdfs::path& path) {
    stdfs::path p = path;
    // The bound ends a circle such as a -> b -> a; the path reached by then is returned although
    // it is still a link.
    for (int i = 0; i < 40; ++i) {
        std::error_code ec;
        if (!stdfs::is_symlink(p, ec))
            return p;
        stdfs::path link = stdfs::read_symlink(p, ec);
        if (ec)
            return p;
        // A relative link counts from the folder of the link, not from the working directory:
        // /a/b/link naming ../c/f becomes /a/b/../c/f, which is left unnormalised.
        p = link.is_absolute() ? link : folderOf(p) / link;
    }
    return p;
}

std::string linkRefusal(const stdfs::path& path) {
    // Walks the chain one link at a time and judges each before following it, so the user's own
    // link that leads to a planted one is refused too.
    stdfs::path p = path;
    for (int i = 0; i < 40; ++i) {
        struct stat link {};
        if (::lstat(p.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return {};
        // stat rather than lstat: the folder may itself be reached through a link, and the sticky
        // bit that counts is the real folder's.
        struct stat folder {};
        const stdfs::path where = folderOf(p);
        if (::stat(where.c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) &&
            link.st_uid != ::geteuid() && link.st_uid != folder.st_uid)
            return p.string() + " is a symbolic link that another user made in the shared folder " +
                   where.string() + "; it is not followed";
        std::error_code ec;
        stdfs::path next = stdfs::read_symlink(p, ec);
        if (ec)
            return {};
        p = next.is_absolute() ? next : where / next;
    }
    return {};
}

std::string replaceRefusal(const stdfs::path& target) {
    std::string refusal = linkRefusal(target);
    if (!refusal.empty())
        return refusal;
    // Followed only after linkRefusal has passed the chain.
    const stdfs::path resolved = resolveLinks(target);
    struct stat st {};
    if (::stat(resolved.c_str(), &st) != 0)
        return {};
    // Root passes the access check whatever the mode, so the bits are looked at first: 0444 is
    // read-only for root too. AT_EACCESS then asks for the effective user, the one the write would
    // run as, where access() would ask for the real one.
    const bool noWriteBit = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (noWriteBit || ::faccessat(AT_FDCWD, resolved.c_str(), W_OK, AT_EACCESS) != 0)
        return target.string() + " is read-only";
    return {};
}

bool isTemporaryNameOf(std::string_view fileName, std::string_view targetName) {
    // For "a.txt" the length must be 5 + 5 + 6 = 16, as in "a.txt.tmp-Ab3xYz". The exact length
    // keeps the substr calls in range and leaves "a.txt.bak.tmp-Ab3xYz" to the target "a.txt.bak".
    if (targetName.empty() ||
        fileName.size() != targetName.size() + kTemporaryMark.size() + kRandomLength ||
        fileName.substr(0, targetName.size()) != targetName ||
        fileName.substr(targetName.size(), kTemporaryMark.size()) != kTemporaryMark)
        return false;
    for (char c : fileName.substr(targetName.size() + kTemporaryMark.size()))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

int removeStaleTemporaries(const stdfs::path& target) {
    const stdfs::path resolved = resolveLinks(target);
    const std::string name = resolved.filename().string();
    if (name.empty())
        return 0;
    int removed = 0;
    std::error_code ec;
    stdfs::directory_iterator it(folderOf(resolved), ec), end;
    // A folder that cannot be opened or read further sets ec, which ends the loop; what was
    // removed so far still counts.
    for (; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (!isTemporaryNameOf(candidate, name))
            continue;
        // Only a plain file of our own that no save holds locked: a save that is running keeps
        // its temporary locked until it has been renamed, and a killed one lost its lock.
        int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a pipe with such a name
        // from stalling it.
        if (fd < 0)
            continue;
        struct stat st {};
        // LOCK_NB fails at once when a running save holds the lock, instead of waiting for that
        // save to end.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The name must still be this file: it may have been renamed over the target since.
            struct stat now {};
            // Inode numbers are unique only within a device, so both are compared. The lock is
            // still held during the unlink; the close below releases it.
            if (::lstat(it->path().c_str(), &now) == 0 && now.st_ino == st.st_ino &&
                now.st_dev == st.st_dev && ::unlink(it->path().c_str()) == 0)
                ++removed;
        }
        ::close(fd);
    }
    return removed;
}

stdfs::path temporaryNameFor(const stdfs::path& target) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One generator for each thread, so concurrent callers share no state.
    static thread_local std::mt19937 random{std::random_device{}()};
    const stdfs::path resolved = resolveLinks(target);
    for (;;) {
        std::string name = resolved.filename().string() + std::string(kTemporaryMark);
        // sizeof counts the terminating zero, hence the -1: the index runs from 0 to 61.
        for (std::size_t i = 0; i < kRandomLength; ++i)
            name += alphabet[random() % (sizeof alphabet - 1)];
        stdfs::path candidate = folderOf(resolved) / name;
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as a name in use.
        // The name is only found free here, not created or reserved.
        if (!stdfs::exists(stdfs::symlink_status(candidate, ec)))
            return candidate;
    }
}

AtomicFile::AtomicFile(const stdfs::path& target)
    : target_(target), resolved_(resolveLinks(target)) {}

AtomicFile::~AtomicFile() {
    // Still open after a failed or missing commit. The name goes before the close releases the
    // lock, so no cleaner meets it unlocked.
    if (fd_ >= 0) {
        ::unlink(temporary_.c_str());
        ::close(fd_);
    }
}

bool AtomicFile::open(std::string& error) {
    if (fd_ >= 0)
        return true;
    // Going back to the unresolved name makes the rename replace a link itself. Skipping
    // replaceRefusal lets a copy without write permission through.
    if (programCopy_) {
        resolved_ = target_;
    } else if (std::string refusal = replaceRefusal(target_); !refusal.empty()) {
        error = refusal;
        return false;
    }
    removeStaleTemporaries(resolved_);
    // Locked at once, and checked to be still under its name: a cleaner of another save may
    // have taken it for stale in between.
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string pattern =
            resolved_.string() + std::string(kTemporaryMark) + std::string(kRandomLength, 'X');
        // mkstemp writes the chosen letters into pattern, so from here on it holds the real name.
        int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            error = why("Cannot create a file beside " + resolved_.string(), errno);
            return false;
        }
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        struct stat mine {
        }, named{};
        // The lock may wait for a cleaner that holds it. If that cleaner unlinked the file, lstat
        // fails or finds another inode, and the next attempt makes a new one.
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &mine) == 0 &&
            ::lstat(pattern.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
            mine.st_dev == named.st_dev) {
            fd_ = fd;
            temporary_ = pattern;
            // The mode is settled before the first byte is written, so the content is never
            // readable under wider permissions.
            if (private_)
                ::fchmod(fd_, 0600);
            else
                takeOverAttributes(fd_, resolved_, !programCopy_);
            buffer_.reserve(kBufferSize);
            return true;
        }
        ::close(fd);
    }
    error = "Cannot create a file beside " + resolved_.string();
    return false;
}

void AtomicFile::write(const void* data, std::size_t size) {
    if (fd_ < 0 || errno_ != 0)
        return;
    // With 65000 bytes waiting, 1000 more would pass 65536, so the buffer is emptied first. A
    // failed flush drops the new bytes too, since commit() will fail anyway.
    if (buffer_.size() + size > kBufferSize && !flush())
        return;
    // A piece of a full buffer or more is written out at once rather than left waiting.
    if (size >= kBufferSize) {
        buffer_.assign(static_cast<const char*>(data), size);
        flush();
    } else {
        buffer_.append(static_cast<const char*>(data), size);
    }
}

bool AtomicFile::flush() {
    const char* p = buffer_.data();
    std::size_t left = buffer_.size();
    // write() may take only part of the bytes, so the loop goes on from where it stopped. An
    // interrupted call is repeated; any other error is kept in errno_, which ends the loop.
    while (left > 0 && errno_ == 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno != EINTR)
                errno_ = errno;
            continue;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    buffer_.clear();
    return errno_ == 0;
}

bool AtomicFile::commit(std::string& error) {
    if (fd_ < 0) {
        error = "Cannot write " + target_.string() + ": the file was not opened";
        return false;
    }
    bool ok = flush();
    // Synced before the rename: otherwise a power cut could leave the final name on a file whose
    // content never reached the disk.
    if (ok && ::fsync(fd_) != 0)
        errno_ = errno, ok = false;
    if (!ok) {
        error = why("Cannot write " + target_.string(), errno_);
        return false; // the destructor removes the temporary
    }
    // The lock is held until the temporary has its final name.
    if (!renameOver(temporary_, resolved_, error))
        return false;
    ::close(fd_);
    // Tells the destructor that nothing is left to remove; a second commit() then reports that the
    // file is not open.
    fd_ = -1;
    return true;
}

bool writeFile(const stdfs::path& target, std::string_view bytes, std::string& error) {
    AtomicFile file(target);
    if (!file.open(error))
        return false;
    // No check is needed here: a failed write is remembered and makes commit() fail.
    file.write(bytes);
    return file.commit(error);
}

bool writePrivateFile(const stdfs::path& target, std::string_view bytes, std::string& error) {
    AtomicFile file(target);
    file.makePrivate();
    if (!file.open(error))
        return false;
    file.write(bytes);
    return file.commit(error);
}

bool writeProgramCopy(const stdfs::path& from, const stdfs::path& target, std::string& error) {
    // Opened before the AtomicFile exists, so a source that cannot be read leaves no temporary
    // behind.
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = why("Cannot read " + from.string(), errno);
        return false;
    }
    AtomicFile file(target);
    file.makeProgramCopy();
    bool ok = file.open(error);
    std::vector<char> chunk(kBufferSize);
    while (ok) {
        const ssize_t n = ::read(in, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        // With ok false commit() is skipped, and the destructor removes the half-filled temporary.
        if (n < 0) {
            error = why("Cannot read " + from.string(), errno);
            ok = false;
        }
        if (n <= 0)
            break;
        file.write(chunk.data(), static_cast<std::size_t>(n));
    }
    ::close(in);
    return ok && file.commit(error);
}

bool moveOver(const stdfs::path& from, const stdfs::path& target, std::string& error) {
    if (std::string refusal = replaceRefusal(target); !refusal.empty()) {
        error = refusal;
        return false;
    }
    const stdfs::path resolved = resolveLinks(target);
    int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = why("Cannot write " + target.string(), errno);
        return false;
    }
    // Permissions, owner and sync work on a descriptor opened for reading, so the file need not be
    // writable.
    takeOverAttributes(fd, resolved);
    const bool synced = ::fsync(fd) == 0;
    // Saved before close(), which may change errno.
    const int syncError = errno;
    ::close(fd);
    if (!synced) {
        error = why("Cannot write " + target.string(), syncError);
        return false;
    }
    return renameOver(from, resolved, error);
}

} // namespace vantrel::files
