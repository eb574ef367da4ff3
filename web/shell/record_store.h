// The 98-byte record kept by the browser instead of a file: a ScoreStore
// over whatever holds the bytes (local storage in the page, a plain buffer
// in the tests). Storage that cannot be used behaves as a file that cannot
// be opened or created, so every caller falls back as it does for the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scores/score_store.h"

/* Where the record's bytes live between two opens. */
class RecordBackend {
public:
    enum class Found { Present, Missing, Unusable };
    virtual ~RecordBackend() = default;
    /* The stored bytes (Present), no record yet (Missing), or storage that
       cannot be read, or a value that is not a record encoding (Unusable). */
    virtual Found Load(std::vector<std::uint8_t>& bytes) = 0;
    /* Replaces the record; false when the storage refuses (disabled, full). */
    virtual bool Save(const std::vector<std::uint8_t>& bytes) = 0;
};

class RecordStore : public ScoreStore {
public:
    explicit RecordStore(RecordBackend& backend) : backend_(backend) {}
    ~RecordStore() override { Close(); }
    bool OpenExisting() override;
    std::size_t Read(std::uint8_t* data, std::size_t size) override;
    void Close() override;
    /* One save of the whole record; false when the storage refuses. */
    bool Store(const std::uint8_t* data, std::size_t size) override;
    bool StoreNew(const std::uint8_t* data, std::size_t size) override;

private:
    RecordBackend& backend_;
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool open_ = false;
};
