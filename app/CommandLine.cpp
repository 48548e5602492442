/*
 * Turns the program's arguments into a CommandLine, reading them left to right. Parse stops at the
 * first help request or bad argument, so fields set by earlier arguments keep their values and
 * later arguments are not looked at. A repeated option overwrites the earlier value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

namespace Tarvel {
namespace {

template <class T>
bool WholeNumber(std::string_view text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stores the number before the other tests run, so out can change even when this
    // returns false: '12x' leaves 12 there and '-5' leaves -5. A text that is empty or overflows
    // leaves it as it was.
    return !text.empty() && ec == std::errc() && p == text.data() + text.size() && out >= 0;
}

}  // namespace

CommandLine::Outcome CommandLine::Parse(int argc, const char* const* argv, CommandLine& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            return Outcome::Help;
        } else if ((a == "--frames" || a == "--level" || a == "--data" || a == "--screenshot" || a == "--input") &&
                   !hasValue) {
            error = std::string(a) + " needs a value";
            return Outcome::Error;
        } else if (a == "--frames") {
            // ++i consumes the value, so the message below quotes it and the loop goes on past it.
            if (!WholeNumber(std::string_view(argv[++i]), o.frames)) {
                error = std::string("--frames needs a whole number, not '") + argv[i] + "'";
                return Outcome::Error;
            }
        } else if (a == "--level") {
            if (!WholeNumber(std::string_view(argv[++i]), o.level)) {
                error = std::string("--level needs a level id (0 is the first level), not '") + argv[i] + "'";
                return Outcome::Error;
            }
        } else if (a == "--data") {
            o.dataDir = argv[++i];
        } else if (a == "--screenshot") {
            o.screenshot = argv[++i];
        } else if (a == "--input") {
            o.input = argv[++i];
        } else {
            error = std::string("unknown argument '") + argv[i] + "'";
            return Outcome::Error;
        }
    }
    return Outcome::Run;
}

}  // namespace Tarvel
