#pragma once
#include <cstdint>
#include <cstring>

namespace qh {

// A running 64-bit FNV-1a-style hash over 8-byte words, then the bytes left over: quick
// enough to run over every widget each frame and over a whole navigation mesh.
class WordHash {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            hash_ = (hash_ ^ word) * 1099511628211ull;
        }
        for (; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& value) {
        Bytes(&value, sizeof value);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace qh
