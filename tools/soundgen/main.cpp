// soundgen OUTDIR: writes every clip of the recipe table below as OUTDIR/<name>.wav (16-bit mono PCM,
// 22050 Hz), then the stamp file OUTDIR/.generated. The output is the same at every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/FileIO.h"

namespace {

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

enum class Wave { Sine, Square, Triangle, Noise };

// One sound: a wave from f0 to f1 Hz (a sweep when they differ) over `seconds`, with an attack and a
// release in seconds. Notes recipes instead play `notes` (semitones from A4, 99 = rest) `step` apart.
struct Recipe {
    // Becomes the file name, so it must be unique: a second recipe of the same name would
    // overwrite the first one's clip.
    const char*      name;
    Wave             wave;
    // Noise ignores both frequencies. `gain` is the peak as a share of full scale, so 0.5 reaches
    // about half of the 16-bit range.
    double           f0, f1, seconds, attack, release, gain;
    // When this is empty, Render plays a single tone from f0, f1 and `seconds`; otherwise those
    // three are ignored and `step` sets the length of each note.
    std::vector<int> notes = {};
    double           step = 0;
};

const std::vector<Recipe>& Recipes() {
    // Rows are filled by position, in the order of Recipe's fields. Rows with notes put 0 for f0,
    // f1 and `seconds`, and end with the note list and its step: main_menu has 12 notes of 0.3 s,
    // about 3.6 s in all.
    static const std::vector<Recipe> table = {
        // Music: short loops; the music source loops them.
        {"main_menu", Wave::Triangle, 0, 0, 0, 0.01, 0.08, 0.35, {-9, -5, -2, 3, -2, -5, -7, -4, 0, 3, 0, -4}, 0.3},
        {"battle_1", Wave::Square, 0, 0, 0, 0.005, 0.05, 0.18, {-12, -12, 0, -12, -9, -12, 3, -12, -14, -14, -2, -14, -10, -10, 2, -5}, 0.16},
        {"battle_2", Wave::Square, 0, 0, 0, 0.005, 0.05, 0.18, {-7, 99, -7, -3, 0, 99, 0, -3, -5, 99, -5, -2, 2, 0, -2, -3}, 0.18},
        {"battle_boss", Wave::Square, 0, 0, 0, 0.005, 0.04, 0.2, {-17, -16, -17, -11, -17, -16, -17, -10}, 0.14},
        // Interface.
        {"BtnClick", Wave::Sine, 1200, 900, 0.06, 0.002, 0.04, 0.5},
        {"Button_Click", Wave::Sine, 1000, 800, 0.06, 0.002, 0.04, 0.5},
        {"BtnClose", Wave::Sine, 700, 400, 0.08, 0.002, 0.05, 0.5},
        {"OpenPopup", Wave::Triangle, 400, 900, 0.15, 0.01, 0.08, 0.5},
        {"Btn_Battle", Wave::Square, 300, 600, 0.2, 0.005, 0.1, 0.3},
        {"SelectTower", Wave::Triangle, 800, 800, 0.08, 0.003, 0.05, 0.5},
        {"UpLevel", Wave::Triangle, 0, 0, 0, 0.005, 0.05, 0.5, {0, 4, 7, 12}, 0.08},
        {"UpStar", Wave::Triangle, 0, 0, 0, 0.005, 0.05, 0.5, {7, 12, 16, 19}, 0.08},
        {"UnlockTower", Wave::Square, 0, 0, 0, 0.005, 0.06, 0.3, {0, 7, 12, 19, 24}, 0.09},
        {"ReceiveReward", Wave::Sine, 0, 0, 0, 0.005, 0.06, 0.5, {12, 16, 19, 24}, 0.07},
        {"Star_Win", Wave::Sine, 1500, 2500, 0.25, 0.005, 0.15, 0.45},
        {"SpinStart", Wave::Square, 200, 1200, 0.5, 0.01, 0.1, 0.25},
        {"Sfx_321", Wave::Sine, 880, 880, 0.2, 0.005, 0.1, 0.5},
        {"Defend", Wave::Square, 0, 0, 0, 0.005, 0.05, 0.3, {-5, 0, 4, 7}, 0.12},
        {"BossWave", Wave::Square, 110, 70, 1.2, 0.05, 0.6, 0.35},
        // Boosters.
        {"BoosterMeteorShoot", Wave::Noise, 0, 0, 0.6, 0.2, 0.3, 0.4},
        {"BoosterMeteorHit", Wave::Noise, 0, 0, 0.8, 0.002, 0.7, 0.6},
        {"BoosterThunder", Wave::Noise, 0, 0, 0.5, 0.001, 0.45, 0.6},
        {"BoosterScanning", Wave::Sine, 500, 1500, 0.7, 0.05, 0.2, 0.4},
        {"BoosterFreezy", Wave::Triangle, 2000, 1200, 0.6, 0.02, 0.4, 0.4},
        {"BoosterFlashing", Wave::Square, 1500, 3000, 0.3, 0.002, 0.2, 0.25},
        // Battle hooks.
        {"PlayerWon", Wave::Triangle, 0, 0, 0, 0.005, 0.1, 0.5, {0, 4, 7, 12, 99, 7, 12}, 0.14},
        {"PlayerLost", Wave::Triangle, 0, 0, 0, 0.005, 0.15, 0.5, {7, 6, 5, 4, -5}, 0.22},
        {"LostLife", Wave::Square, 300, 150, 0.25, 0.005, 0.15, 0.3},
        {"NewWave", Wave::Square, 0, 0, 0, 0.01, 0.1, 0.3, {-12, -5, 0}, 0.18},
        {"WaveCleared", Wave::Triangle, 0, 0, 0, 0.005, 0.08, 0.5, {0, 7, 12}, 0.1},
        {"BuildStart", Wave::Noise, 0, 0, 0.15, 0.005, 0.1, 0.3},
        {"BuildComplete", Wave::Triangle, 600, 1200, 0.2, 0.005, 0.1, 0.5},
        {"UpgradeStart", Wave::Noise, 0, 0, 0.2, 0.01, 0.15, 0.3},
        {"UpgradeComplete", Wave::Triangle, 0, 0, 0, 0.005, 0.06, 0.5, {4, 7, 11, 16}, 0.07},
        {"TowerSold", Wave::Sine, 0, 0, 0, 0.002, 0.05, 0.5, {19, 24}, 0.07},
        {"PerkPurchased", Wave::Sine, 0, 0, 0, 0.002, 0.05, 0.5, {12, 19, 24}, 0.07},
        {"InvalidAction", Wave::Square, 180, 160, 0.2, 0.005, 0.05, 0.3},
        // Towers and creeps.
        {"TowerShoot", Wave::Noise, 0, 0, 0.08, 0.001, 0.07, 0.4},
        {"CannonShoot", Wave::Noise, 0, 0, 0.3, 0.001, 0.28, 0.6},
        {"LaserShoot", Wave::Square, 1800, 600, 0.15, 0.002, 0.1, 0.25},
        {"Hit", Wave::Noise, 0, 0, 0.06, 0.001, 0.05, 0.35},
        {"Explosion", Wave::Noise, 0, 0, 0.9, 0.002, 0.85, 0.7},
    };
    return table;
}

// A fixed noise sequence, so the output never changes between runs.
struct Noise {
    uint32_t state = 0x12345678u;
    double Next() {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
        // machine.
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat soonest in this kind of generator. The other 24 give
        // 0 to just under 2 after the division, so the result lies in [-1, 1).
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
};

// `phase` counts cycles, not radians, and keeps growing; the square and triangle use only its
// fraction, so 3.25 reads as 0.25.
double Sample(Wave w, double phase, Noise& noise) {
    switch (w) {
    case Wave::Sine: return std::sin(2 * Pi * phase);
    case Wave::Square: return phase - std::floor(phase) < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle: {
        double f = phase - std::floor(phase);
        // Rises from -1 at 0 to 1 at half a cycle, then falls back: 0.25 and 0.75 both give 0.
        return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
    }
    case Wave::Noise: return noise.Next();
    }
    return 0;
}

void Tone(std::vector<double>& out, Wave w, double f0, double f1, double seconds, double attack, double release,
          double gain, Noise& noise) {
    // Truncates to whole samples: 0.25 s gives 5512, not 5512.5. A length of 0 gives no samples,
    // so the division by `seconds` below is never reached.
    int n = int(seconds * Rate);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / Rate;
        // The lowest of full level, the attack ramp and the release ramp wins. For BtnClick (0.06
        // s, attack 0.002, release 0.04) the level is 0 at the start, 1 from 0.002 to 0.02 s, and
        // 0.5 at 0.04 s.
        double env = std::min({1.0, attack > 0 ? t / attack : 1.0, release > 0 ? (seconds - t) / release : 1.0});
        double f = f0 + (f1 - f0) * t / seconds;
        out.push_back(Sample(w, phase, noise) * gain * std::max(0.0, env));
        // Adding up the phase sample by sample keeps a sweep on pitch. Using f * t instead would
        // overshoot: 1200 to 900 Hz would end at 600.
        phase += f / Rate;
    }
}

std::vector<double> Render(const Recipe& r) {
    std::vector<double> out;
    // Each clip starts its own sequence, so adding or reordering recipes leaves the noise of the
    // others unchanged.
    Noise noise;
    if (r.notes.empty()) {
        Tone(out, r.wave, r.f0, r.f1, r.seconds, r.attack, r.release, r.gain, noise);
        return out;
    }
    for (int note : r.notes) {
        // Twelve semitones double the frequency: 12 gives 880 Hz and -12 gives 220. The divisor
        // must stay 12.0, since integer division would turn 3 semitones into none.
        double f = note == 99 ? 0 : 440.0 * std::pow(2.0, note / 12.0);
        // A rest still runs through Tone with gain 0, adding a step of silence that keeps later
        // notes in time. The phase restarts with each note, and the attack ramp starts from 0 to
        // hide the jump.
        Tone(out, r.wave, f, f, r.step, r.attack, r.release, note == 99 ? 0 : r.gain, noise);
    }
    return out;
}

// WAV numbers are little-endian whatever the host's byte order, so the low byte goes first; Put32
// likewise sends the low half first, and 22050 becomes 22 56 00 00 in hex.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, uint16_t(v));
    Put16(b, uint16_t(v >> 16));
}

std::vector<uint8_t> Wav(const std::vector<double>& samples) {
    std::vector<uint8_t> b;
    uint32_t data = uint32_t(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // Counts everything after these first 8 bytes: the other 36 header bytes plus the samples. For
    // 11025 samples, `data` is 22050, this field 22086 and the file 22094 bytes.
    Put32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // Length of the format fields that follow, up to the "data" tag; adding a field there changes
    // this and the 36 above.
    Put32(b, 16);
    Put16(b, 1);         // PCM
    Put16(b, 1);         // mono
    Put32(b, Rate);
    Put32(b, Rate * 2);  // bytes per second
    Put16(b, 2);         // block alignment
    Put16(b, 16);        // bits
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, data);
    // Clamping comes before the conversion, because 1.1 would scale to 36044 and wrap to a
    // negative sample. The cast to uint16_t keeps the bits of negative values.
    for (double s : samples) Put16(b, uint16_t(int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32767))));
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    for (const Recipe& r : Recipes())
        if (!engine::WriteFileAtomic(dir / (std::string(r.name) + ".wav"), Wav(Render(r)))) return 1;
    // Written last, so a run that fails on a clip returns before it makes the stamp.
    return engine::WriteFileAtomic(dir / ".generated", std::string_view("generated\n")) ? 0 : 1;
}
