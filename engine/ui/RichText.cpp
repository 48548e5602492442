/*
 * Turns tagged text into lines of styled runs in one pass. Parse cuts the text at line breaks and
 * opening angle brackets, and ApplyTag changes the current style and the list of open tags that
 * later pieces are added under. Both carry over line breaks, so a tag may span lines. A tag that
 * is refused leaves the style untouched and its characters are added as ordinary text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cstddef>

namespace engine {
namespace {

enum class Tag { Bold, Italic, Color, Size };

// An open tag with the whole style in force before it; closing it restores only the field its kind
// changes, so other tags opened since keep their effect.
struct Open {
    Tag tag;
    TextStyle before;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters for bytes above 127: std::tolower is undefined for negative values other
    // than EOF.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The digit's value, 0 to 15 in either case, or -1 for another character.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

struct NamedColor {
    std::string_view name;
    Color color;
};
// Names must be in lower case here, because ParseColor lowers the text before comparing.
const NamedColor namedColors[] = {
    {"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},          {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},           {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},      {"orange", {1, 0.65f, 0, 1}},     {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},  {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.65f, 0.16f, 0.16f, 1}},
};

// Applies one tag's text (between < and >) to the style stack; false when it is not a tag we know.
bool ApplyTag(std::string_view body, TextStyle& style, std::vector<Open>& open) {
    std::string tag = Lower(body);
    if (!tag.empty() && tag[0] == '/') {
        Tag kind;
        if (tag == "/b") kind = Tag::Bold;
        else if (tag == "/i") kind = Tag::Italic;
        else if (tag == "/color") kind = Tag::Color;
        else if (tag == "/size") kind = Tag::Size;
        else return false;
        // Closes the innermost open tag of its kind.
        for (size_t i = open.size(); i-- > 0;) {
            if (open[i].tag != kind) continue;
            // The innermost of its kind: what it changed goes back to what it was.
            if (kind == Tag::Bold) style.bold = open[i].before.bold;
            if (kind == Tag::Italic) style.italic = open[i].before.italic;
            if (kind == Tag::Color) style.color = open[i].before.color;
            if (kind == Tag::Size) style.size = open[i].before.size;
            // The entry may lie in the middle of the list, which lets tags cross: after b, i, /b
            // the italic is still open and can be closed later.
            open.erase(open.begin() + std::ptrdiff_t(i));
            return true;
        }
        return false;
    }
    if (tag == "b") {
        open.push_back({Tag::Bold, style});
        style.bold = true;
        return true;
    }
    if (tag == "i") {
        open.push_back({Tag::Italic, style});
        style.italic = true;
        return true;
    }
    if (tag.rfind("color=", 0) == 0) {
        // Lowering keeps the length, so the offset found in the lowered tag also fits the original
        // body.
        std::string_view value = std::string_view(body).substr(6);
        // Quotes are dropped only as a matching pair; the size check keeps a lone quote from
        // counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        Color c;
        if (!RichText::ParseColor(value, c)) return false;
        open.push_back({Tag::Color, style});
        style.color = c;
        return true;
    }
    if (tag.rfind("size=", 0) == 0) {
        std::string_view value = std::string_view(tag).substr(5);
        int n = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The number must fill the whole value and lie in 1..512, so "24px", "0" and "513" are all
        // refused.
        if (ec != std::errc() || p != value.data() + value.size() || n <= 0 || n > 512) return false;
        open.push_back({Tag::Size, style});
        style.size = n;
        return true;
    }
    return false;
}

}  // namespace

bool RichText::ParseColor(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') {
        std::string_view h = text.substr(1);
        int d[8];
        // At most eight digits are stored; longer text gets past this loop but is refused by the
        // length checks below.
        for (size_t i = 0; i < h.size() && i < 8; ++i)
            if ((d[i] = Hex(h[i])) < 0) return false;
        if (h.size() == 3 || h.size() == 4) {
            // Dividing one digit by 15 equals doubling it: 8 gives 8/15, the same as hex 88,
            // 136/255. Without a fourth digit the colour is opaque.
            out = {d[0] / 15.0f, d[1] / 15.0f, d[2] / 15.0f, h.size() == 4 ? d[3] / 15.0f : 1.0f};
            return true;
        }
        if (h.size() == 6 || h.size() == 8) {
            auto byte = [&](int i) { return float(d[i] * 16 + d[i + 1]) / 255.0f; };
            out = {byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 1.0f};
            return true;
        }
        return false;
    }
    std::string name = Lower(text);
    for (auto& n : namedColors)
        if (n.name == name) {
            out = n.color;
            return true;
        }
    return false;
}

std::vector<TextLine> RichText::Parse(std::string_view text, TextStyle base, bool tags) {
    // Starting with one line makes lines.back() valid at once, and empty text yields a single
    // empty line.
    std::vector<TextLine> lines(1);
    TextStyle style = base;
    std::vector<Open> open;
    auto add = [&](std::string_view piece) {
        if (piece.empty()) return;
        TextLine& line = lines.back();
        if (!line.empty()) {
            TextRun& last = line.back();
            // An equal style extends the last run, so text split at a refused tag becomes one run
            // again.
            if (last.color == style.color && last.bold == style.bold && last.italic == style.italic &&
                last.size == style.size) {
                last.text += piece;
                return;
            }
        }
        line.push_back({std::string(piece), style.color, style.bold, style.italic, style.size});
    };
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        if (c == '<' && tags) {
            size_t close = text.find('>', i + 1);
            size_t nextOpen = text.find('<', i + 1);
            // Another opening bracket before the closing one means this one is plain text, and the
            // later one gets its own chance.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
                ApplyTag(text.substr(i + 1, close - i - 1), style, open)) {
                i = close + 1;
                continue;
            }
        }
        // Starting past the current character takes in a refused bracket as text and guarantees
        // that the loop advances.
        size_t end = i + 1;
        while (end < text.size() && text[end] != '\n' && !(tags && text[end] == '<')) ++end;
        add(text.substr(i, end - i));
        i = end;
    }
    return lines;
}

}  // namespace engine
