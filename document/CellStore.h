#pragma once
// The cells of a table in one block of texts. A long log's tables hold some 200,000 cells, and
// the first writes to a block that size cost more than the texts themselves: making, copying,
// moving and freeing them is cut into parts that run side by side.
#include <cstddef>
#include <span>
#include <string>

namespace vantrel {

class CellStore {
public:
    CellStore() noexcept = default;
    explicit CellStore(size_t count); // that many empty texts
    explicit CellStore(std::span<const std::string> texts);
    CellStore(const CellStore& other);
    CellStore(CellStore&& other) noexcept;
    CellStore& operator=(const CellStore& other);
    CellStore& operator=(CellStore&& other) noexcept;
    ~CellStore();

    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    std::string& operator[](size_t i) { return data_[i]; }
    const std::string& operator[](size_t i) const { return data_[i]; }
    std::string* begin() { return data_; }
    std::string* end() { return data_ + size_; }
    const std::string* begin() const { return data_; }
    const std::string* end() const { return data_ + size_; }
    std::span<const std::string> texts() const { return {data_, size_}; }

    // Keeps the first texts up to `count` and adds empty ones after them. A block that must grow
    // for it grows to at least twice its size, so that a table growing a row at a time is moved
    // only now and then.
    void resize(size_t count);
    // Room for `count` texts without moving them again.
    void reserve(size_t count);
    void swap(CellStore& other) noexcept;

private:
    void moveTo(size_t capacity); // the texts into a new block of that capacity

    std::string* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

} // namespace vantrel
