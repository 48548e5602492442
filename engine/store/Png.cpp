/*
 * Converts between PNG bytes in memory and textures of four bytes a pixel through libpng.
 * EncodePng and DecodePng own the buffers and a PngIo, whose address libpng hands back to the
 * callbacks. An error jumps into whichever of ReadHeader, ReadRows or WriteImage is running; that
 * returns false, and its caller destroys the libpng structs, logs the message and gives an empty
 * result.
 */
#include "engine/store/Png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
// libpng reports errors by longjmp. Everything that crosses a longjmp is plain data: the buffers are owned
// by the callers' frames, and the functions that call setjmp hold no object with a destructor.
struct PngIo {
    const uint8_t* in = nullptr;
    size_t inSize = 0;
    // Bytes already handed to libpng. It never passes inSize, so the subtraction in OnRead cannot
    // wrap.
    size_t inAt = 0;
    std::vector<uint8_t>* out = nullptr;
    bool outOfMemory = false;
    char message[256] = {};
};

// Must not return, as libpng requires of an error handler. The text is copied first, cut to 255
// characters, for the caller to log after the jump.
void OnError(png_structp png, png_const_charp text) {
    auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
    std::snprintf(io->message, sizeof io->message, "%s", text ? text : "unknown error");
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep data, png_size_t length) {
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    if (length > io->inSize - io->inAt) png_error(png, "truncated file");
    std::memcpy(data, io->in + io->inAt, length);
    io->inAt += length;
}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    try {
        io->out->insert(io->out->end(), data, data + length);
    } catch (...) {
        // An exception must not pass through libpng's C frames, so it becomes a flag. png_error
        // waits until the handler has ended, since its jump would otherwise skip the exception's
        // cleanup.
        io->outOfMemory = true;
    }
    if (io->outOfMemory) png_error(png, "out of memory");
}
void OnFlush(png_structp) {}

// Reads the header, sets up the conversions to 8-bit RGBA, and checks the size. False on any error.
bool ReadHeader(png_structp png, png_infop info, png_uint_32 maxWidth, png_uint_32 maxHeight, png_uint_32* width,
                png_uint_32* height) {
    // An error comes back here with a nonzero value. ReadRows sets its own jump point because this
    // one is invalid once ReadHeader returns.
    if (setjmp(png_jmpbuf(png))) return false;
    // Set before the header is read, so an oversized image is refused before DecodePng allocates
    // its pixels.
    png_set_user_limits(png, maxWidth, maxHeight);
    png_set_chunk_malloc_max(png, 8u << 20);  // ancillary chunks (text, profiles) stay small
    png_read_info(png, info);
    int depth = png_get_bit_depth(png, info);
    int colour = png_get_color_type(png, info);
    // Each case ends as RGBA: 16-bit grey without transparency is cut to 8 bits, given alpha 255
    // and spread to three colour channels.
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // no-op when alpha is already there
    png_set_interlace_handling(png);
    // Brings info up to date with the conversions, so the row size checked below is the converted
    // one: 12 bytes for a width of 3.
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t(*width) * 4) png_error(png, "unexpected row layout");
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

bool WriteImage(png_structp png, png_infop info, const Texture2D* image, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, png_uint_32(image->width), png_uint_32(image->height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}
}  // namespace

std::vector<uint8_t> EncodePng(const Texture2D& image) {
    // Signs are checked before the product, as a negative side would become a huge size_t. A 2x3
    // image must hold exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 || image.width > MaxPngSide || image.height > MaxPngSide ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        Log::Error("Cannot encode PNG: image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   " with " + std::to_string(image.rgba.size()) + " bytes");
        return {};
    }
    std::vector<uint8_t> out;
    std::vector<png_bytep> rows(size_t(image.height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = const_cast<png_bytep>(image.rgba.data() + y * size_t(image.width) * 4);
    PngIo io;
    io.out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info) {
        png_set_write_fn(png, &io, OnWrite, OnFlush);
        ok = WriteImage(png, info, &image, rows.data());
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!ok) {
        Log::Error(std::string("Cannot encode PNG: ") + (io.message[0] ? io.message : "out of memory"));
        return {};
    }
    return out;
}

std::optional<Texture2D> DecodePng(std::span<const uint8_t> bytes, int maxWidth, int maxHeight) {
    if (maxWidth < 1 || maxHeight < 1) {
        Log::Error("Cannot decode PNG: no room for an image of " + std::to_string(maxWidth) + "x" +
                   std::to_string(maxHeight));
        return std::nullopt;
    }
    // The size test comes first because the comparison reads 8 bytes. It leaves inAt at 0, so
    // libpng reads the signature again itself.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        Log::Error("Cannot decode PNG: not a PNG file");
        return std::nullopt;
    }
    PngIo io;
    io.in = bytes.data();
    io.inSize = bytes.size();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::optional<Texture2D> image;
    if (info) {
        png_set_read_fn(png, &io, OnRead);
        png_uint_32 width = 0, height = 0;
        const auto capWidth = png_uint_32(std::min(maxWidth, MaxPngSide));
        const auto capHeight = png_uint_32(std::min(maxHeight, MaxPngSide));
        if (ReadHeader(png, info, capWidth, capHeight, &width, &height)) {
            Texture2D img;
            img.width = int(width);
            img.height = int(height);
            std::vector<png_bytep> rows;
            // Allocated here, between the two setjmp functions, so that no jump skips these
            // vectors' destructors. Empty rows then mean failed allocation, as libpng refuses a
            // height of 0.
            try {
                img.rgba.resize(size_t(width) * height * 4);
                rows.resize(height);
            } catch (const std::bad_alloc&) {
                rows.clear();
            }
            for (size_t y = 0; y < rows.size(); ++y) rows[y] = img.rgba.data() + y * size_t(width) * 4;
            // The image is set only after every row is read, so a truncated file gives nullopt and
            // not a partial picture.
            if (!rows.empty() && ReadRows(png, rows.data())) image = std::move(img);
        }
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    if (!image) Log::Error(std::string("Cannot decode PNG: ") + (io.message[0] ? io.message : "out of memory"));
    return image;
}

}  // namespace engine
