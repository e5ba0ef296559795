/*
 * Stores a fixed number of flags, using a single member word for short lengths so that no array is
 * allocated. An empty dataArray_ is the sign that data_ holds the bits. Get and Set check the
 * index before WordOf picks the word, as WordOf itself does no check.
 */
#include "binding/widgets/BitArraySlim.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace binding {

BitArraySlim::BitArraySlim(int32_t length) : length_(length) {
    if (length <= 0)
        throw std::out_of_range("length: " + std::to_string(length) + " is not a positive length");
    // Rounds up to whole words: 33 bits need (33 + 31) / 32 = 2 words, and so do 64.
    if (length > 32)
        dataArray_.assign(static_cast<size_t>((length + 31) / 32), 0);
}

void BitArraySlim::Check(int32_t index) const {
    if (index < 0 || index >= length_)
        throw std::out_of_range("index: " + std::to_string(index) + " is outside [0, " +
                                std::to_string(length_) + ")");
}

uint32_t& BitArraySlim::WordOf(int32_t index) {
    return dataArray_.empty() ? data_ : dataArray_[static_cast<size_t>(index / 32)];
}

uint32_t BitArraySlim::WordOf(int32_t index) const {
    return dataArray_.empty() ? data_ : dataArray_[static_cast<size_t>(index / 32)];
}

bool BitArraySlim::Get(int32_t index) const {
    Check(index);
    return (WordOf(index) >> (index % 32)) & 1u;
}

void BitArraySlim::Set(int32_t index, bool value) {
    Check(index);
    // Index 37 is bit 5 of word 1, since 37 % 32 = 5 and 37 / 32 = 1.
    const uint32_t bit = 1u << (index % 32);
    uint32_t& word = WordOf(index);
    word = value ? word | bit : word & ~bit;
}

void BitArraySlim::SetAll(bool value) {
    const uint32_t fill = value ? ~0u : 0u;
    data_ = fill;
    std::fill(dataArray_.begin(), dataArray_.end(), fill);
}

}  // namespace binding
