#pragma once
// Little-endian reading of the stream's primitive forms from a byte span, bounds-checked, with the first error
// kept and tagged with its byte offset. The readers derive from it so that their own record checks share its
// position and error; everything here is inline, as the direct reader decodes through it in its inner loops.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "engine/nrbf/Stream.h"

namespace engine::nrbf {

class ByteIn {
protected:
    ByteIn(std::span<const uint8_t> bytes, std::string& error, const Limits& limits)
        : p_(bytes.data()), end_(bytes.data() + bytes.size()), begin_(bytes.data()), error_(error),
          limits_(limits) {}

    // Keeps the first error only: later ones are consequences of it.
    [[gnu::cold, gnu::noinline]] bool Fail(std::string text) {
        if (error_.empty()) error_ = text + " (at byte " + std::to_string(p_ - begin_) + ")";
        return false;
    }
    [[gnu::cold, gnu::noinline]] bool FailEnd() { return Fail("stream ends inside a record"); }
    size_t Left() const { return size_t(end_ - p_); }

    // Every read sets its output, also when it fails, so no caller holds an unset value.
    bool U8(uint8_t& v) {
        if (p_ == end_) [[unlikely]] {
            v = 0;
            return FailEnd();
        }
        v = *p_++;
        return true;
    }
    bool I32(int32_t& v) {
        if (Left() < 4) [[unlikely]] {
            v = 0;
            return FailEnd();
        }
        uint32_t u;
        std::memcpy(&u, p_, 4);
        v = int32_t(u);
        p_ += 4;
        return true;
    }
    // A primitive type code as class member types and primitive arrays name it; only the kinds we can read.
    bool PrimitiveCode(PrimitiveType& t) {
        uint8_t b = 0;
        if (!U8(b)) {
            t = PrimitiveType(0);
            return false;
        }
        t = PrimitiveType(b);
        if (PrimitiveSize(t) == 0) return Fail("unsupported primitive type " + std::to_string(int(b)));
        return true;
    }
    // The bits of one primitive of type t, zero-extended to 64.
    bool Primitive(PrimitiveType t, uint64_t& v) {
        v = 0;
        int n = PrimitiveSize(t);
        if (n == 0) return Fail("unsupported primitive type " + std::to_string(int(t)));
        if (Left() < size_t(n)) return Fail("stream ends inside a value");
        std::memcpy(&v, p_, size_t(n));
        p_ += n;
        return true;
    }
    // A length-prefixed string: the length in 7-bit groups, low group first, then the UTF-8 bytes (left in place).
    bool StringBytes(const uint8_t*& data, uint32_t& len) {
        data = p_;
        len = 0;
        uint32_t n = 0;
        for (int i = 0;; ++i) {
            uint8_t b;
            if (!U8(b)) return false;
            if (i == 4 && (b & 0xF8)) return Fail("string length does not fit 31 bits");
            n |= uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (n > limits_.maxStringBytes) return Fail("string of " + std::to_string(n) + " bytes is too long");
        if (n > Left()) return Fail("string of " + std::to_string(n) + " bytes runs past the end of the stream");
        data = p_;
        len = n;
        p_ += n;
        return true;
    }
    // The same string viewed in the input, or copied out.
    bool Str(std::string_view& out) {
        const uint8_t* d = nullptr;
        uint32_t n = 0;
        if (!StringBytes(d, n)) return false;
        out = {reinterpret_cast<const char*>(d), n};
        return true;
    }
    bool Str(std::string& out) {
        const uint8_t* d = nullptr;
        uint32_t n = 0;
        if (!StringBytes(d, n)) return false;
        out.assign(reinterpret_cast<const char*>(d), n);
        return true;
    }

    const uint8_t* p_;
    const uint8_t* end_;
    const uint8_t* begin_;
    std::string& error_;
    const Limits& limits_;
};

}  // namespace engine::nrbf
