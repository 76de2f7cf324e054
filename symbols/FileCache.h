#pragma once
// What was read from a file, kept until the file changes on disk (its time or size), so that a
// lookup always sees what a fresh read would give without reading the file on every call.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace vantrel::symbols {

namespace detail {
inline thread_local std::uint64_t currentFileCheck = 0;
inline std::atomic<std::uint64_t> lastFileCheck{0};
} // namespace detail

// One operation (an open of a log, a redraw) during which the files it reads are taken not to
// change: within it a cached file's time and size are read at its first lookup only, instead of
// at every one. Scopes nest: the outermost makes the operation. Each thread has its own.
class FileCheckScope {
public:
    FileCheckScope() : outermost_(detail::currentFileCheck == 0) {
        if (outermost_)
            detail::currentFileCheck = ++detail::lastFileCheck;
    }
    ~FileCheckScope() {
        if (outermost_)
            detail::currentFileCheck = 0;
    }
    FileCheckScope(const FileCheckScope&) = delete;
    FileCheckScope& operator=(const FileCheckScope&) = delete;

    // The operation under way on this thread, 0 outside any.
    static std::uint64_t current() { return detail::currentFileCheck; }

private:
    bool outermost_;
};

template <class Content> class FileCache {
public:
    using Reader = std::function<Content(const std::filesystem::path&)>;

    // `key` tells apart several readings of one file.
    std::shared_ptr<const Content> get(const std::filesystem::path& path, const std::string& key,
                                       const Reader& read) {
        const std::uint64_t operation = FileCheckScope::current();
        const std::string slotKey = path.string() + '\n' + key;
        if (operation != 0) {
            std::lock_guard lock(mutex_);
            auto known = slots_.find(slotKey);
            if (known != slots_.end() && known->second.content &&
                known->second.checkedIn == operation)
                return known->second.content;
        }
        std::error_code ec;
        Stamp now;
        now.exists = std::filesystem::is_regular_file(path, ec);
        if (now.exists) {
            now.time = std::filesystem::last_write_time(path, ec);
            now.size = std::filesystem::file_size(path, ec);
        }
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[slotKey];
        if (!slot.content || !(slot.stamp == now)) {
            slot.content = std::make_shared<const Content>(now.exists ? read(path) : Content{});
            slot.stamp = now;
        }
        slot.checkedIn = operation;
        return slot.content;
    }

    void clear() {
        std::lock_guard lock(mutex_);
        slots_.clear();
    }

private:
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Slot {
        Stamp stamp;
        std::shared_ptr<const Content> content;
        std::uint64_t checkedIn = 0; // the operation whose first lookup read the stamp
    };
    std::mutex mutex_;
    std::map<std::string, Slot> slots_;
};

} // namespace vantrel::symbols
