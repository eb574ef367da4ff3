#include "web/shell/record_store.h"

#include <algorithm>

bool RecordStore::OpenExisting() {
    Close();
    std::vector<std::uint8_t> loaded;
    if (backend_.Load(loaded) != RecordBackend::Found::Present) return false;
    bytes_ = std::move(loaded);
    position_ = 0;
    open_ = true;
    changed_ = false;
    return true;
}

bool RecordStore::CreateEmpty() {
    Close();
    // Creating is an empty record stored at once, as CreateFile leaves an
    // empty file even when nothing is written afterwards.
    bytes_.clear();
    if (!backend_.Save(bytes_)) return false;
    position_ = 0;
    open_ = true;
    changed_ = false;
    return true;
}

std::size_t RecordStore::Read(std::uint8_t* data, std::size_t size) {
    if (!open_ || position_ >= bytes_.size()) return 0;
    const std::size_t count = std::min(size, bytes_.size() - position_);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, data);
    position_ += count;
    return count;
}

void RecordStore::Write(const std::uint8_t* data, std::size_t size) {
    if (!open_) return;
    if (bytes_.size() < position_ + size) bytes_.resize(position_ + size);
    std::copy_n(data, size, bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ += size;
    changed_ = true;
}

void RecordStore::Close() {
    if (open_ && changed_) backend_.Save(bytes_);
    open_ = false;
    changed_ = false;
    position_ = 0;
}
