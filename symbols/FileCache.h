#pragma once
// What was read from a file, kept until the file changes on disk (its time or size), so that a
// lookup always sees what a fresh read would give without reading the file on every call.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace vantrel::symbols {

template <class Content> class FileCache {
public:
    using Reader = std::function<Content(const std::filesystem::path&)>;

    // `key` tells apart several readings of one file.
    std::shared_ptr<const Content> get(const std::filesystem::path& path, const std::string& key,
                                       const Reader& read) {
        std::error_code ec;
        Stamp now;
        now.exists = std::filesystem::is_regular_file(path, ec);
        if (now.exists) {
            now.time = std::filesystem::last_write_time(path, ec);
            now.size = std::filesystem::file_size(path, ec);
        }
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[path.string() + '\n' + key];
        if (!slot.content || !(slot.stamp == now)) {
            slot.content = std::make_shared<const Content>(now.exists ? read(path) : Content{});
            slot.stamp = now;
        }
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
    };
    std::mutex mutex_;
    std::map<std::string, Slot> slots_;
};

} // namespace vantrel::symbols
