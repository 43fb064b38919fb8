// The 24 sound files under SOUND: soft synthesised tones, 22050 Hz mono 16-bit.
// Music pieces are phrases of 3 to 4 seconds that end in silence, so they loop without a click;
// jingles are short fanfares from bright (JG01, the best result) to sombre (JG06); effects and
// clicks are short shaped tones, the two looping effects an exact number of pulses.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "sampledata/registry.h"
#include "sampledata/wave_writer.h"

namespace {

constexpr uint32_t kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Relative strengths of the first harmonics.
struct Timbre {
    double h[4];
};
constexpr Timbre kSoft{{1.0, 0.25, 0.08, 0.0}};
constexpr Timbre kWarm{{1.0, 0.45, 0.25, 0.12}};
constexpr Timbre kBright{{1.0, 0.6, 0.4, 0.3}};

struct Tone {
    double start = 0, length = 0;       // seconds
    double freqStart = 0, freqEnd = 0;  // Hz, swept linearly
    double amp = 1.0;
    Timbre timbre = kSoft;
    double attack = 0.01;  // seconds to full level
    double decay = 0;      // exponential time constant in seconds, 0 for a held tone
};

class Track {
public:
    explicit Track(double seconds) : samples_(static_cast<size_t>(seconds * kRate), 0.0) {}

    void add(const Tone& t) {
        const size_t first = static_cast<size_t>(t.start * kRate);
        const size_t count = static_cast<size_t>(t.length * kRate);
        const double release = std::min(0.02, t.length / 4);  // ends at zero, so no click
        double phase = 0;
        for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            const double time = static_cast<double>(i) / kRate;
            double env = std::min(1.0, time / t.attack);
            if (t.decay > 0) env *= std::exp(-time / t.decay);
            env *= std::min(1.0, (t.length - time) / release);
            const double freq = t.freqStart + (t.freqEnd - t.freqStart) * time / t.length;
            phase += 2 * kPi * freq / kRate;
            double v = 0;
            for (int h = 0; h < 4; ++h) v += t.timbre.h[h] * std::sin((h + 1) * phase);
            samples_[first + i] += t.amp * env * v;
        }
    }

    // A melody line: MIDI notes (0 a rest) with lengths in beats.
    void melody(std::initializer_list<std::pair<int, double>> notes, double beat, double amp, Timbre timbre,
                double decay) {
        double at = 0;
        for (auto [note, beats] : notes) {
            if (note > 0) {
                const double f = 440.0 * std::pow(2.0, (note - 69) / 12.0);
                add({at, beats * beat, f, f, amp, timbre, 0.012, decay});
            }
            at += beats * beat;
        }
    }

    // Scaled so the loudest sample reaches `peak` of full scale.
    std::vector<int16_t> pcm(double peak) const {
        double most = 1e-9;
        for (double s : samples_) most = std::max(most, std::abs(s));
        std::vector<int16_t> out(samples_.size());
        for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(std::lround(samples_[i] / most * peak * 32767));
        return out;
    }

private:
    std::vector<double> samples_;
};

void writeSound(sample::DataWriter& out, const std::string& name, const Track& track, double peak) {
    auto pcm = track.pcm(peak);
    out.write("SOUND\\" + name + ".mvs", sample::pcm16Wave(1, kRate, pcm));
}

using Notes = std::initializer_list<std::pair<int, double>>;

// A looping phrase: melody over a bass line, `beats` long.
void music(sample::DataWriter& out, const char* name, double beat, double beats, Notes tune, Notes bass, Timbre timbre) {
    Track t(beat * beats);
    t.melody(tune, beat, 1.0, timbre, beat * 1.5);
    t.melody(bass, beat, 0.6, kSoft, beat * 3);
    writeSound(out, name, t, 0.5);
}

void jingle(sample::DataWriter& out, const char* name, double beat, double beats, Notes tune, Timbre timbre) {
    Track t(beat * beats);
    t.melody(tune, beat, 1.0, timbre, beat * 2);
    writeSound(out, name, t, 0.6);
}

// `count` pulses of one tone, evenly spaced over `seconds`.
Track pulses(double seconds, int count, double freqStart, double freqEnd, Timbre timbre) {
    Track t(seconds);
    const double gap = seconds / count;
    for (int i = 0; i < count; ++i) t.add({i * gap, gap * 0.8, freqStart, freqEnd, 1.0, timbre, 0.003, gap * 0.25});
    return t;
}

Track sweep(double seconds, double freqStart, double freqEnd, Timbre timbre, double attack, double decay) {
    Track t(seconds);
    t.add({0, seconds, freqStart, freqEnd, 1.0, timbre, attack, decay});
    return t;
}

}  // namespace

SAMPLE_DATA(sounds) {
    // Title, stage selection, map by day and by night, fleet battle, other battles, results.
    music(out, "BG01", 0.375, 8, {{72, 1}, {76, 1}, {79, 1}, {84, 1}, {83, 1}, {79, 1}, {74, 2}}, {{48, 4}, {43, 4}}, kWarm);
    music(out, "BG02", 0.3, 12, {{67, 1}, {71, 1}, {74, 1}, {71, 1}, {72, 1}, {76, 1}, {74, 2}, {71, 1}, {69, 1}, {67, 2}},
          {{43, 4}, {48, 4}, {50, 2}, {43, 2}}, kSoft);
    music(out, "BG03", 0.5, 8, {{65, 2}, {69, 1}, {72, 1}, {70, 2}, {69, 2}}, {{41, 4}, {46, 2}, {41, 2}}, kSoft);
    music(out, "BG04", 0.5, 8, {{69, 2}, {72, 1}, {71, 1}, {69, 2}, {64, 2}}, {{45, 4}, {40, 4}}, kSoft);
    music(out, "BG05", 0.2, 16,
          {{62, 1}, {62, 1}, {65, 1}, {62, 1}, {69, 1}, {62, 1}, {67, 1}, {65, 1},
           {62, 1}, {62, 1}, {65, 1}, {62, 1}, {70, 1}, {69, 1}, {67, 1}, {65, 1}},
          {{38, 4}, {41, 4}, {43, 4}, {45, 4}}, kBright);
    music(out, "BG06", 0.22, 16,
          {{64, 1}, {67, 1}, {71, 1}, {67, 1}, {64, 1}, {67, 1}, {72, 1}, {71, 1},
           {69, 1}, {66, 1}, {62, 1}, {66, 1}, {69, 1}, {71, 1}, {67, 1}, {66, 1}},
          {{40, 4}, {36, 4}, {38, 4}, {35, 4}}, kWarm);
    music(out, "BG07", 0.35, 10, {{70, 1}, {74, 1}, {77, 1}, {82, 2}, {79, 1}, {77, 1}, {82, 3}}, {{46, 5}, {41, 2}, {46, 3}},
          kBright);

    // Great victory down to great defeat.
    jingle(out, "JG01", 0.25, 6, {{72, 0.5}, {76, 0.5}, {79, 0.5}, {84, 4.5}}, kBright);
    jingle(out, "JG02", 0.25, 6, {{67, 0.5}, {71, 0.5}, {74, 0.5}, {79, 4.5}}, kBright);
    jingle(out, "JG03", 0.28, 5, {{65, 0.5}, {69, 0.5}, {72, 4}}, kWarm);
    jingle(out, "JG04", 0.3, 5, {{67, 1}, {65, 1}, {67, 3}}, kWarm);
    jingle(out, "JG05", 0.32, 5, {{69, 1}, {65, 1}, {64, 3}}, kSoft);
    jingle(out, "JG06", 0.3, 6, {{64, 1}, {63, 1}, {62, 1}, {57, 3}}, kSoft);

    // Effects: a chime (never played), gun fire, the anti-aircraft loop, water burst, explosion,
    // splash, bomb, the machine-gun loop, aircraft coming into view.
    writeSound(out, "SE01", sweep(0.3, 880, 880, kSoft, 0.005, 0.1), 0.5);
    writeSound(out, "SE02", sweep(0.4, 110, 55, kWarm, 0.003, 0.1), 0.8);
    writeSound(out, "SE03", pulses(0.5, 4, 620, 560, kWarm), 0.6);
    writeSound(out, "SE04", sweep(0.5, 400, 150, kSoft, 0.01, 0.2), 0.6);
    writeSound(out, "SE05", sweep(0.6, 80, 40, kBright, 0.003, 0.2), 0.8);
    writeSound(out, "SE06", sweep(0.5, 300, 100, kWarm, 0.005, 0.15), 0.6);
    writeSound(out, "SE07", sweep(0.45, 1200, 350, kSoft, 0.02, 0.3), 0.6);
    writeSound(out, "SE08", pulses(0.4, 8, 320, 300, kBright), 0.6);
    writeSound(out, "SE09", sweep(0.8, 200, 340, kWarm, 0.3, 0), 0.5);

    writeSound(out, "BTN_OK", sweep(0.08, 1320, 1320, kSoft, 0.003, 0.03), 0.5);
    writeSound(out, "BTN_CANCEL", sweep(0.1, 700, 520, kSoft, 0.003, 0.04), 0.5);
}
