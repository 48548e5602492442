/*
 * Finds a sprite's SVG text by name and turns such text into pixels. Find checks the name, reads
 * the file and works out the frame corner from the root element's attributes; Rasterize takes any
 * SVG text, fits it into the box asked for and copies SDL_image's result into a transparent
 * texture. Attributes are read and replaced by plain text search inside the first <svg> tag, not
 * by an XML parser. Nothing is cached here: every call reads or draws anew.
 */
#include "engine/render/SvgPictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The largest picture file read: the shipped ones are a few kilobytes.
constexpr uint64_t MaxSvgBytes = 1ull << 20;

// The value of an attribute of the root element, or empty.
std::string RootAttribute(const std::string& svg, std::string_view attr) {
    size_t open = svg.find("<svg");
    if (open == std::string::npos) return {};
    size_t close = svg.find('>', open);
    // The leading space keeps "width" from matching the end of a longer name such as
    // "stroke-width". The attribute must therefore follow a space and use double quotes to be
    // found.
    std::string key = " " + std::string(attr) + "=\"";
    size_t at = svg.find(key, open);
    // A match past the tag's end belongs to some inner element and does not count.
    if (at == std::string::npos || at > close) return {};
    at += key.size();
    size_t end = svg.find('"', at);
    return end == std::string::npos || end > close ? std::string{} : svg.substr(at, end - at);
}

// The root element sized width x height, its own width and height (if any) dropped.
std::string SizedTo(const std::string& svg, int width, int height) {
    size_t open = svg.find("<svg");
    if (open == std::string::npos) return svg;
    std::string out = svg;
    for (std::string_view attr : {" width=\"", " height=\""}) {
        // Looked up again for each attribute, because the erase before it moves the end of the
        // tag.
        size_t close = out.find('>', open);
        size_t at = out.find(attr, open);
        if (at == std::string::npos || at > close) continue;
        size_t end = out.find('"', at + attr.size());
        if (end != std::string::npos && end < close) out.erase(at, end + 1 - at);
    }
    // The 4 is the length of "<svg", so the new attributes land right behind the tag's name. The
    // erased text lay after that point, so `open` still holds.
    out.insert(open + 4, " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"");
    return out;
}

}  // namespace

bool SvgPictures::SafeName(std::string_view name) {
    // Slashes fail the character test below, so a name can only mean a file directly in art/,
    // never one in a folder under it.
    if (name.empty() || name.size() > 128 || name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

std::optional<SvgPictures::Picture> SvgPictures::Find(std::string_view name) {
    if (!SafeName(name)) return std::nullopt;
    auto file = Resources::Find("art/" + std::string(name), {".svg"});
    if (!file) return std::nullopt;
    auto text = Resources::ReadText(*file, MaxSvgBytes);
    if (!text) return std::nullopt;
    Picture p{std::move(*text), 0};
    if (std::string slice = RootAttribute(p.svg, "data-slice"); !slice.empty()) {
        // The share of the view box's side that the corners take.
        std::string box = RootAttribute(p.svg, "viewBox");
        float side = 0;
        if (!box.empty()) {
            float x = 0, y = 0, w = 0, h = 0;
            // Needs four numbers parted by white space; anything else leaves `side` at 0, and the
            // picture is then drawn whole with a warning.
            if (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &w, &h) == 4) side = std::min(w, h);
        }
        float n = std::strtof(slice.c_str(), nullptr);
        // Corners must take less than half the side, so that something is left between them to
        // stretch. In a view box of "0 0 96 96", a data-slice of 24 gives a slice of 0.25 and a
        // corner of 24. Text that is no number reads as 0 and is refused too.
        if (side > 0 && n > 0 && n < side / 2) p.slice = n / side, p.corner = n;
        else Log::Warning("The frame picture '" + std::string(name) + "' has a data-slice outside its view box: drawn whole");
    }
    return p;
}

std::optional<Texture2D> SvgPictures::Rasterize(const std::string& svg, int width, int height) {
    if (width <= 0 || height <= 0 || width > MaxPngSide || height > MaxPngSide) return std::nullopt;
    // Text without an <svg> element is refused here: the SVG reader leaks what it parsed of such text.
    if (svg.find("<svg") == std::string::npos) {
        Log::Error("A picture cannot be drawn from its SVG: the text has no <svg> element");
        return std::nullopt;
    }
    // A picture keeps its aspect, centred in the box, unless it asks to be stretched.
    int drawW = width, drawH = height;
    if (RootAttribute(svg, "preserveAspectRatio") != "none") {
        float x = 0, y = 0, w = 0, h = 0;
        const std::string box = RootAttribute(svg, "viewBox");
        if (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &w, &h) == 4 && w > 0 && h > 0) {
            // The smaller factor wins, so the whole picture fits: a 100 x 50 view box in 64 x 64
            // gives 0.64 and is drawn at 64 x 32, with 16 transparent rows above and below. The
            // clamp keeps a very thin picture at least one pixel wide.
            const float scale = std::min(float(width) / w, float(height) / h);
            drawW = std::clamp(int(std::lround(w * scale)), 1, width);
            drawH = std::clamp(int(std::lround(h * scale)), 1, height);
        }
    }
    const std::string sized = SizedTo(svg, drawW, drawH);
    // SDL reads straight from the memory of `sized` without copying it, so the string must live
    // until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), int(sized.size()));
    SDL_Surface* drawn = rw ? IMG_LoadSizedSVG_RW(rw, drawW, drawH) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!drawn) {
        Log::Error(std::string("A picture cannot be drawn from its SVG: ") + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any processor, which is the layout
    // copied into the texture below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return std::nullopt;
    Texture2D out;
    out.width = width;
    out.height = height;
    out.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    // The surface may differ from the size asked for, so the copy never goes past either of the
    // two.
    const int rows = std::min(drawH, rgba->h), cols = std::min(drawW, rgba->w);
    const int left = (width - drawW) / 2, top = (height - drawH) / 2;
    SDL_LockSurface(rgba);
    // Copied row by row, since a surface's rows can be padded and its pitch need not be four bytes
    // times its width.
    for (int y = 0; y < rows; ++y)
        std::memcpy(&out.rgba[(size_t(y + top) * size_t(width) + size_t(left)) * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(cols) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
