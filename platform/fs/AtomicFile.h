#pragma once
// The one way the program replaces a file: documents, templates, settings and symbol files are
// all written through it, by the XML layer or directly.
//
// The new content goes to a temporary file beside the file it replaces, named
// "<name>.tmp-XXXXXX" and locked while it is written; it is synced, given the old file's
// permissions (and owner and group where the user may keep them) and renamed over the old file,
// and the folder is synced after the rename. A save killed at any moment leaves the old or the
// new file whole. A name that is a symbolic link is followed: the file it names is replaced and
// the link stays; only a link that another user planted in a shared sticky folder (/tmp) is not
// followed, and the save is refused (see linkRefusal). A file the user may not write (no write
// bit) is not replaced either, whoever runs the program: every write of a user's file, whatever
// command makes it, is refused in the same words (replaceRefusal). Temporary files left by saves
// that were killed are removed by the next save of the same file.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::files {

class AtomicFile {
public:
    explicit AtomicFile(const std::filesystem::path& target);
    ~AtomicFile(); // a temporary that was not committed is removed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The new file is readable and writable by the user alone (0600), whatever the file it
    // replaces allowed: for files that hold the user's logs or paths. Before open().
    void makePrivate() { private_ = true; }
    // The program's own copy of a file it ships (the guide, the standard symbol files), kept up
    // to date at start: the name itself is replaced, so that a symbolic link standing there is
    // replaced and never followed, and a copy without write permission (an installation may ship
    // its files read-only) is replaced as well. Before open().
    void makeProgramCopy() { programCopy_ = true; }
    // Creates the locked temporary file; false (and the reason) when it cannot, or when the
    // target may not be replaced (the reason is then replaceRefusal's).
    bool open(std::string& error);
    // Appends bytes; the first failure is kept and reported by commit().
    void write(const void* data, std::size_t size);
    void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }
    // Syncs the temporary and renames it over the target; false (and the reason) when anything
    // failed, the target then being as it was.
    bool commit(std::string& error);

    // The file that is replaced: the target with its symbolic links followed.
    const std::filesystem::path& resolvedTarget() const { return resolved_; }
    const std::filesystem::path& temporaryPath() const { return temporary_; }

private:
    bool flush();

    std::filesystem::path target_;
    std::filesystem::path resolved_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    int errno_ = 0;
    bool private_ = false;
    bool programCopy_ = false;
    std::string buffer_;
};

// Writes all the bytes as the new content of `target`.
bool writeFile(const std::filesystem::path& target, std::string_view bytes, std::string& error);
// The same for a file that only the user may read (0600).
bool writePrivateFile(const std::filesystem::path& target, std::string_view bytes,
                      std::string& error);
// Makes `target` the program's own copy (AtomicFile::makeProgramCopy) of the file `from`.
bool writeProgramCopy(const std::filesystem::path& from, const std::filesystem::path& target,
                      std::string& error);

// Moves a complete file that stands beside `target` (in the folder of its resolved name) over
// it, with the target's permissions, owner and group, and syncs the folder. Refused as the
// atomic write refuses (replaceRefusal).
bool moveOver(const std::filesystem::path& from, const std::filesystem::path& target,
              std::string& error);

// A name beside the resolved target for a file that is filled by other means and then moved
// over it with moveOver; it follows the temporary pattern, so a copy left by a killed save is
// removed like the others.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target);

// Syncs a folder, so that a rename in it that was reported done survives a power cut.
void syncFolder(const std::filesystem::path& folder);

// `path` with symbolic links in its last component followed (at most 40 of them); the path as
// given when it is no link.
std::filesystem::path resolveLinks(const std::filesystem::path& path);

// Why the symbolic links of `path` may not be followed, empty when they may (or it is no link).
// The program follows links itself, so the kernel's guard for shared folders never applies: as
// that guard does, a link in a sticky folder is followed only when it belongs to the user or to
// the folder's owner. Otherwise someone else could make a save replace a file of the user's that
// the link names.
std::string linkRefusal(const std::filesystem::path& path);

// Why a save may not replace `target`, empty when it may: a link that is not followed
// (linkRefusal), or a file the user may not write (its permissions say so, also to root, who
// could). A file that does not exist yet may be made.
std::string replaceRefusal(const std::filesystem::path& target);

// Removes the temporary files of `target` that no save is writing any more; returns how many.
int removeStaleTemporaries(const std::filesystem::path& target);

// Whether a file name is one of this program's temporary names for `targetName`.
bool isTemporaryNameOf(std::string_view fileName, std::string_view targetName);

} // namespace vantrel::files
