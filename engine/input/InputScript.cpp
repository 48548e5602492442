/*
 * Turns the text of an input script into a list of timed steps, or into an error that names the
 * line. Load reads the file and hands its text to Parse, which cuts it into lines, strips comments
 * and blanks, and gives each remaining line to ParseStep. The small helpers work on views of the
 * text and consume it word by word. The first bad line ends the parse and drops the steps read so
 * far, so a script is either complete or has none.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/FileRead.h"

namespace engine {
namespace {

// The carriage return is included so that files with CRLF line ends read the same as those with
// LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The next word of `rest`, which moves past it.
std::string_view Word(std::string_view& rest) {
    // Both ends are trimmed here and again after the word, so rest is empty exactly when no
    // further word follows.
    rest = Trim(rest);
    size_t end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t') ++end;
    std::string_view w = rest.substr(0, end);
    rest = Trim(rest.substr(end));
    return w;
}

// The whole word must be a number: "1.5x" fails because parsing stops before the end. from_chars
// accepts "inf" and "nan", hence the finite test.
bool Number(std::string_view w, double& out) {
    if (w.empty()) return false;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size() && std::isfinite(out);
}

// A whole line's text, with a comment (a "#" at the start or after blanks) cut off.
std::string_view StripComment(std::string_view line) {
    // A "#" inside a word is kept: "3 press Menu/Item#2 # note" becomes "3 press Menu/Item#2 ".
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

struct KeyName {
    std::string_view name;
    KeyCode key;
};
// Names match exactly, in lower case.
constexpr KeyName keyNames[] = {{"escape", KeyCode::Escape}, {"return", KeyCode::Return},
                                {"space", KeyCode::Space},   {"backspace", KeyCode::Backspace},
                                {"tab", KeyCode::Tab}};

// Reads one step; false with `why` set when the line is malformed.
bool ParseStep(std::string_view rest, InputStep& step, std::string& why) {
    std::string_view timeWord = Word(rest);
    if (!Number(timeWord, step.time) || step.time < 0) {
        why = "a step starts with its time in seconds, not '" + std::string(timeWord) + "'";
        return false;
    }
    std::string_view verb = Word(rest);
    // Takes exactly count numbers from rest. A missing word reads as empty and fails, and a word
    // left over fails too, so "tap 1 2 3" is refused.
    auto numbers = [&](int count, double* out) {
        for (int i = 0; i < count; ++i)
            if (!Number(Word(rest), out[i])) return false;
        return rest.empty();
    };
    if (verb == "tap") {
        double v[2];
        if (!numbers(2, v)) { why = "tap needs X Y"; return false; }
        step.kind = InputStepKind::Tap;
        step.from = {float(v[0]), float(v[1])};
    } else if (verb == "drag") {
        double v[5];
        if (!numbers(5, v) || v[4] < 0) { why = "drag needs X1 Y1 X2 Y2 SECONDS"; return false; }
        step.kind = InputStepKind::Drag;
        step.from = {float(v[0]), float(v[1])};
        step.to = {float(v[2]), float(v[3])};
        step.seconds = float(v[4]);
    } else if (verb == "press") {
        if (rest.empty()) { why = "press needs an object path"; return false; }
        step.kind = InputStepKind::Press;
        // The rest is taken whole, so a path may contain blanks.
        step.text = std::string(rest);
    } else if (verb == "key") {
        std::string_view name = Word(rest);
        step.kind = InputStepKind::Key;
        // An unmatched name leaves the key at None, which the next test reports.
        for (auto& k : keyNames)
            if (k.name == name) step.key = k.key;
        if (step.key == KeyCode::None || !rest.empty()) { why = "unknown key '" + std::string(name) + "'"; return false; }
    } else if (verb == "expect") {
        std::string_view what = Word(rest);
        std::string_view name = Word(rest);
        if (what != "scene" || name.empty() || !rest.empty()) { why = "expect needs 'scene NAME'"; return false; }
        step.kind = InputStepKind::ExpectScene;
        step.text = std::string(name);
    } else if (verb == "screenshot") {
        if (rest.empty()) { why = "screenshot needs a file"; return false; }
        step.kind = InputStepKind::Screenshot;
        step.text = std::string(rest);
    } else if (verb == "quit") {
        if (!rest.empty()) { why = "quit takes nothing more"; return false; }
        step.kind = InputStepKind::Quit;
    } else {
        why = verb.empty() ? "a step needs an action after its time" : "unknown action '" + std::string(verb) + "'";
        return false;
    }
    return true;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view name) {
    InputScript script;
    int lineNo = 0;
    double last = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A last line without a newline empties the text, which ends the loop.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNo;
        std::string_view body = Trim(StripComment(line));
        if (body.empty()) continue;
        InputStep step;
        step.line = lineNo;
        std::string why;
        // Equal times are allowed and keep their order in the script. A step at 0.5 after one at 1
        // is refused.
        if (ParseStep(body, step, why) && step.time < last) why = "the time goes back from " + std::to_string(last);
        if (!why.empty()) {
            script.steps.clear();
            script.error = std::string(name) + " line " + std::to_string(lineNo) + ": " + why;
            return script;
        }
        last = step.time;
        script.steps.push_back(std::move(step));
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    InputScript script;
    FileReadFailure why;
    auto bytes = ReadRegularFile(path, MaxBytes, &why);
    if (!bytes) {
        script.error = path + ": cannot be read: " +
                       (why.kind == FileReadFailure::Kind::NotRegular ? "it is " + why.what + ", not a script file"
                                                                      : why.reason);
        return script;
    }
    // The temporary string lives until Parse returns; the steps copy their texts, so nothing
    // points into it afterwards.
    return Parse(std::string(bytes->begin(), bytes->end()), path);
}

}  // namespace engine
