#pragma once

#include <cstdint>
#include <vector>

namespace binding {

// A fixed number of bits: up to 32 in one word, more in an array of words. Indexes outside
// [0, length) throw std::out_of_range naming "index"; a length below 1 throws naming
// "length".
class BitArraySlim {
public:
    explicit BitArraySlim(int32_t length);

    bool Get(int32_t index) const;
    void Set(int32_t index, bool value);
    void SetAll(bool value);
    int32_t Length() const { return length_; }

private:
    uint32_t& WordOf(int32_t index);
    uint32_t WordOf(int32_t index) const;
    void Check(int32_t index) const;

    std::vector<uint32_t> dataArray_;  // when length > 32
    uint32_t data_ = 0;                // when length <= 32
    int32_t length_;
};

}  // namespace binding
