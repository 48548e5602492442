#pragma once
// Little-endian writing of the stream's primitive forms into a byte buffer.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf {

class ByteOut {
public:
    explicit ByteOut(std::vector<uint8_t>& b) : b_(b) {}
    void U8(uint8_t v) { b_.push_back(v); }
    void I32(int32_t v) { Bits(uint32_t(v), 4); }
    void Bits(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) b_.push_back(uint8_t(v >> (8 * i)));
    }
    // A length-prefixed string: the length in 7-bit groups, low group first, then the UTF-8 bytes.
    void Str(std::string_view s) {
        uint32_t n = uint32_t(s.size());
        do {
            uint8_t c = n & 0x7F;
            n >>= 7;
            if (n) c |= 0x80;
            b_.push_back(c);
        } while (n);
        b_.insert(b_.end(), s.begin(), s.end());
    }

private:
    std::vector<uint8_t>& b_;
};

}  // namespace engine::nrbf
