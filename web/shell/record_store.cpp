#include "web/shell/record_store.h"

#include <algorithm>

bool RecordStore::OpenExisting() {
    Close();
    std::vector<std::uint8_t> loaded;
    if (backend_.Load(loaded) != RecordBackend::Found::Present) return false;
    bytes_ = std::move(loaded);
    position_ = 0;
    open_ = true;
    return true;
}

std::size_t RecordStore::Read(std::uint8_t* data, std::size_t size) {
    if (!open_ || position_ >= bytes_.size()) return 0;
    const std::size_t count = std::min(size, bytes_.size() - position_);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, data);
    position_ += count;
    return count;
}

void RecordStore::Close() {
    open_ = false;
    position_ = 0;
}

bool RecordStore::Store(const std::uint8_t* data, std::size_t size) {
    Close();
    return backend_.Save(std::vector<std::uint8_t>(data, data + size));
}

bool RecordStore::StoreNew(const std::uint8_t* data, std::size_t size) {
    Close();
    // A value that is no record's encoding never becomes one: it is replaced
    // as a missing record is. Only a record that is there stays.
    std::vector<std::uint8_t> present;
    if (backend_.Load(present) == RecordBackend::Found::Present) return false;
    return Store(data, size);
}
