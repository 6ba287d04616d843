// Synthesises the game's sound effects and its music loop and writes them as mono 16-bit WAV files at
// 22,050 Hz. Built and run by generate.sh; nothing here is part of the game build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Each sound function starts from a silent buffer of fixed length, mixes tones and noise into it
// by addition, and returns it. The mix may go past full scale on the way, since the samples stay
// floats until WriteWav clamps them. Pitch, loudness and wave shape are passed in as functions, so
// one oscillator loop serves the whole set. main builds the full list first, then fades, scales
// and writes one clip after another. Noise seeds are constants, so a rerun of the same build gives
// the same samples.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// The length is cut to whole samples: 0.035 s gives 771, not 771.75. AddTone cuts its own length
// the same way, so a tone as long as the buffer fits exactly.
Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f); }

// Equal temperament around note 69 at 440 Hz: 12 more doubles the frequency, so 81 gives 880 Hz
// and 60 about 261.6 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A tone whose frequency follows `hz(t)` and whose loudness follows `env(t)`, with `shape` turning the
// phase (0..1) into a wave, added into `out` from `start` seconds on.
void AddTone(Samples& out, double start, double seconds, const std::function<double(double)>& hz,
             const std::function<double(double)>& env, const std::function<double(double)>& shape, double gain,
             bool wrap = false) {
    double phase = 0.0;
    const auto n = static_cast<std::size_t>(seconds * kRate);
    const auto first = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        std::size_t at = first + i;
        // Without `wrap` the tone is cut at the end of the buffer; with it, the remainder is added
        // at the start.
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        out[at] += static_cast<float>(shape(phase) * env(t) * gain);
        // The phase is summed step by step rather than computed as hz(t) * t, which would give
        // wrong pitches as soon as hz changes over time. Dropping the whole part keeps it in 0..1,
        // the range Triangle depends on.
        phase += hz(t) / kRate;
        phase -= std::floor(phase);
    }
}

double Sine(double p) { return std::sin(2.0 * kPi * p); }
// Starts at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1. An envelope that rises from
// 0 hides that jump at the start of a note.
double Triangle(double p) { return 4.0 * std::abs(p - 0.5) - 1.0; }
// tanh flattens the sine's peaks to about 0.995 but keeps the slopes rounded, so it has fewer
// harsh overtones than a true square wave.
double SoftSquare(double p) { return std::tanh(3.0 * Sine(p)); }

std::function<double(double)> Decay(double rate) {
    return [rate](double t) { return std::exp(-rate * t); };
}
// Attack, then exponential decay, then a short release before `length`.
std::function<double(double)> Pluck(double attack, double rate, double length) {
    // `length` has to equal the tone's own duration, because the last 10 ms ramp down to 0 there;
    // a longer value would cut the note off while it still sounds. Attack and decay meet at
    // exactly 1.
    return [=](double t) {
        double a = t < attack ? t / attack : std::exp(-rate * (t - attack));
        double r = t > length - 0.01 ? std::max(0.0, (length - t) / 0.01) : 1.0;
        return a * r;
    };
}
std::function<double(double)> Fixed(double hz) {
    return [hz](double) { return hz; };
}

void AddNoise(Samples& out, double start, double seconds, const std::function<double(double)>& env, double gain,
              double smoothing, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    double low = 0.0;
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto n = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < n && first + i < out.size(); ++i) {
        // Starting from 0, `low` moves by the fraction `smoothing` towards each new random value.
        // Small fractions also make the noise quieter, so `gain` is not its real peak.
        low += (white(rng) - low) * smoothing; // one-pole low-pass: smaller is darker
        out[first + i] += static_cast<float>(low * env(static_cast<double>(i) / kRate) * gain);
    }
}

void Normalise(Samples& s, double peak) {
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::abs(v));
    // A silent buffer would otherwise be divided by zero.
    if (top <= 0.0f) return;
    for (float& v : s) v = static_cast<float>(v / top * peak);
}

void FadeEdges(Samples& s) {
    // At most 64 samples, about 3 ms, at each end. The quarter limit keeps the two ramps from
    // overlapping in a very short clip, and an empty one gets no ramp at all.
    const std::size_t ramp = std::min<std::size_t>(s.size() / 4, 64);
    for (std::size_t i = 0; i < ramp; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(ramp);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

bool WriteWav(const std::string& path, const Samples& s) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    // Bytes go out lowest first, as WAV requires, whatever the byte order of the machine.
    auto u32 = [f](std::uint32_t v) { for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f); };
    auto u16 = [f](std::uint16_t v) { std::fputc(v & 0xFF, f); std::fputc(v >> 8, f); };
    const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float v : s) {
        // Scaling by 32767 keeps both ends inside 16 bits, so -1.0 becomes -32767.
        double c = std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0;
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c))));
    }
    // Closing flushes what is still buffered, so a failure at that point is reported too.
    return std::fclose(f) == 0;
}

// --- the sounds ---------------------------------------------------------------------------------------

Samples Click() {
    Samples s = Silence(0.035);
    AddTone(s, 0, 0.035, Fixed(1800), Decay(160), Sine, 0.8);
    AddNoise(s, 0, 0.01, Decay(500), 0.5, 0.6, 1);
    return s;
}

Samples Pop() {
    Samples s = Silence(0.09);
    // Climbs from 420 to 1230 Hz over its 0.09 s.
    AddTone(s, 0, 0.09, [](double t) { return 420 + 9000 * t; }, Pluck(0.003, 45, 0.09), Sine, 1.0);
    return s;
}

Samples Swallow(double base) {
    const double len = 0.2;
    Samples s = Silence(len);
    // The pitch drops to 64% of `base` by the end, from 260 to about 166 Hz for the lowest, while
    // a 28 Hz wobble of 8% runs on top. The second voice glides an octave higher without the
    // wobble.
    AddTone(s, 0, len, [base](double t) { return base * (1.0 - 1.8 * t) * (1.0 + 0.08 * std::sin(2 * kPi * 28 * t)); },
            Pluck(0.01, 14, len), Triangle, 1.0);
    AddTone(s, 0, len, [base](double t) { return base * 2.0 * (1.0 - 1.8 * t); }, Pluck(0.005, 30, len), Sine, 0.3);
    return s;
}

Samples Arpeggio(const std::vector<int>& notes, double step, double tail, double decay,
                 const std::function<double(double)>& shape) {
    // Notes start `step` apart and ring on to the common end: three notes at 0.06 with a tail of
    // 0.2 last 0.38 s, and the third sounds for 0.26 s of it.
    const double len = step * static_cast<double>(notes.size()) + tail;
    Samples s = Silence(len);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        double start = step * static_cast<double>(i);
        double noteLen = len - start;
        AddTone(s, start, noteLen, Fixed(NoteHz(notes[i])), Pluck(0.005, decay, noteLen), shape, 0.6);
        AddTone(s, start, noteLen, Fixed(NoteHz(notes[i] + 12)), Pluck(0.005, decay * 1.5, noteLen), Sine, 0.15);
    }
    return s;
}

Samples Lose() {
    const std::vector<int> notes{67, 65, 62, 60};
    Samples s = Silence(1.1);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        double start = 0.22 * static_cast<double>(i);
        // Notes begin 0.22 s apart but last 0.26 s, so neighbours overlap slightly; the last one
        // holds for the remaining 0.44 s.
        double noteLen = i + 1 == notes.size() ? 1.1 - start : 0.26;
        double hz = NoteHz(notes[i]);
        AddTone(s, start, noteLen, [hz](double t) { return hz * (1.0 + 0.006 * std::sin(2 * kPi * 5.5 * t)); },
                Pluck(0.02, 3.5, noteLen), Triangle, 0.6);
    }
    return s;
}

Samples Explosion() {
    const double len = 0.8;
    Samples s = Silence(len);
    // Strong smoothing makes the long rumble, the brighter short burst below adds the crack, and
    // the tone sinks from 120 to about 42 Hz.
    AddNoise(s, 0, len, Pluck(0.004, 6, len), 1.0, 0.08, 7);
    AddNoise(s, 0, 0.12, Decay(30), 0.5, 0.5, 9);
    AddTone(s, 0, len, [](double t) { return 90 * std::exp(-2.5 * t) + 30; }, Pluck(0.004, 7, len), Sine, 0.9);
    return s;
}

Samples Coin() {
    Samples s = Silence(0.32);
    AddTone(s, 0, 0.07, Fixed(NoteHz(83)), Pluck(0.002, 8, 0.07), SoftSquare, 0.5);
    AddTone(s, 0.07, 0.25, Fixed(NoteHz(88)), Pluck(0.002, 11, 0.25), SoftSquare, 0.5);
    return s;
}

Samples Tick(double hz, double len) {
    Samples s = Silence(len);
    // Dividing by `len` lets the tone fade to roughly e^-6 by its end, whether it lasts 0.08 or
    // 0.3 s.
    AddTone(s, 0, len, Fixed(hz), Pluck(0.002, 6.0 / len, len), Sine, 1.0);
    AddTone(s, 0, len, Fixed(hz * 2), Pluck(0.002, 12.0 / len, len), Sine, 0.3);
    return s;
}

// A rising sweep, for a bar or meter filling up.
Samples BarFill() {
    const double len = 0.35;
    Samples s = Silence(len);
    AddTone(s, 0, len, [](double t) { return 500 + 1400 * t; }, Pluck(0.02, 4, len), Triangle, 0.7);
    AddTone(s, 0, len, [](double t) { return 1000 + 2800 * t; }, Pluck(0.02, 6, len), Sine, 0.2);
    return s;
}

// A low thump under a bright click: the play button.
Samples ClickPlay() {
    Samples s = Silence(0.16);
    AddTone(s, 0, 0.16, [](double t) { return 180 - 300 * t; }, Pluck(0.002, 25, 0.16), Sine, 0.9);
    AddTone(s, 0, 0.04, Fixed(2200), Decay(120), Sine, 0.5);
    return s;
}

// A soft rising pop, for an element that shows up.
Samples ElementAppear() {
    Samples s = Silence(0.18);
    AddTone(s, 0, 0.18, [](double t) { return 300 + 2400 * t; }, Pluck(0.01, 18, 0.18), Sine, 0.8);
    return s;
}

// A rising whoosh with a bright top: a booster starts.
Samples BoosterUse() {
    const double len = 0.45;
    Samples s = Silence(len);
    // The noise takes a third of the clip to swell, which makes it a whoosh rather than a hit.
    AddNoise(s, 0, len, Pluck(0.15, 6, len), 0.5, 0.25, 21);
    AddTone(s, 0, len, [](double t) { return 300 + 1500 * t; }, Pluck(0.05, 5, len), Triangle, 0.6);
    return s;
}

// A low wavering hum: the magnet pulls while it runs.
Samples MagnetHum() {
    const double len = 1.5;
    Samples s = Silence(len);
    AddTone(s, 0, len, [](double t) { return 110 * (1.0 + 0.03 * std::sin(2 * kPi * 6 * t)); }, Pluck(0.05, 0.8, len),
            SoftSquare, 0.5);
    AddTone(s, 0, len, Fixed(220), Pluck(0.05, 1.0, len), Sine, 0.25);
    return s;
}

// A glassy high shimmer: time freezes.
Samples FreezeShimmer() {
    const double len = 0.9;
    Samples s = Silence(len);
    const int notes[4] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i)
        AddTone(s, 0.04 * i, len - 0.04 * i, Fixed(NoteHz(notes[i])), Pluck(0.005, 4.5, len - 0.04 * i), Sine, 0.3);
    AddNoise(s, 0, 0.3, Decay(12), 0.15, 0.9, 33);
    return s;
}

// Two quick ticks and a ping: seconds added to the countdown.
Samples TimeBonus() {
    Samples s = Silence(0.45);
    AddTone(s, 0, 0.05, Fixed(1500), Decay(90), Sine, 0.6);
    AddTone(s, 0.1, 0.05, Fixed(1200), Decay(90), Sine, 0.6);
    AddTone(s, 0.2, 0.25, Fixed(NoteHz(88)), Pluck(0.003, 10, 0.25), Sine, 0.7);
    return s;
}

// Two bars at 100 beats per minute in C major: bass, chords, a light melody and a soft hi-hat. Notes that
// ring past the end wrap to the start, so the loop joins without a click.
Samples MusicLoop() {
    const double beat = 0.6;
    // Eight beats of 0.6 s make 4.8 s, two beats for each of the four chords.
    Samples s = Silence(beat * 8);
    const int roots[4] = {48, 45, 41, 43}; // C, A minor, F, G
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int c = 0; c < 4; ++c) {
        double at = beat * 2 * c;
        for (int b = 0; b < 2; ++b)
            AddTone(s, at + beat * b, beat * 0.9, Fixed(NoteHz(roots[c])), Pluck(0.01, 4, beat * 0.9), Triangle, 0.45, true);
        for (int n = 0; n < 3; ++n)
            for (int b = 0; b < 4; ++b)
                AddTone(s, at + beat * 0.5 * b + beat * 0.25, beat * 0.3, Fixed(NoteHz(chords[c][n])),
                        Pluck(0.005, 12, beat * 0.3), Sine, 0.12, true);
    }
    const int melody[16] = {72, 0, 76, 79, 76, 0, 72, 74, 77, 0, 76, 72, 74, 0, 71, 67};
    for (int i = 0; i < 16; ++i) {
        // 0 marks a rest in the half-beat grid.
        if (melody[i] == 0) continue;
        AddTone(s, beat * 0.5 * i, beat * 0.45, Fixed(NoteHz(melody[i])), Pluck(0.008, 6, beat * 0.45), Triangle, 0.22, true);
    }
    // A seed of its own makes each hit slightly different. AddNoise cannot wrap, but the last hit
    // ends at 4.7 s, inside the loop.
    for (int i = 0; i < 16; ++i) AddNoise(s, beat * 0.5 * i + beat * 0.25, 0.05, Decay(90), 0.06, 0.9, 100u + i);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "content/audio";
    struct Out {
        const char* name;
        Samples samples;
        // A looping clip skips the edge fade, which would leave a dip at the join, and gets the
        // higher peak.
        bool loop;
    };
    std::vector<Out> outs;
    outs.push_back({"click", Click(), false});
    outs.push_back({"pop", Pop(), false});
    const double swallowPitches[5] = {260, 310, 370, 440, 520};
    for (int i = 0; i < 5; ++i) {
        // Out keeps only a pointer to the name, so these strings must outlive the loop; static
        // storage keeps them valid until the files are written.
        static std::string names[5];
        names[i] = "swallow_" + std::to_string(i + 1);
        outs.push_back({names[i].c_str(), Swallow(swallowPitches[i]), false});
    }
    outs.push_back({"combo", Arpeggio({84, 88, 91}, 0.06, 0.2, 9, SoftSquare), false});
    outs.push_back({"level_up", Arpeggio({72, 76, 79, 84, 88}, 0.08, 0.3, 6, Triangle), false});
    outs.push_back({"win", Arpeggio({60, 64, 67, 72, 76, 79, 84}, 0.1, 0.6, 2.5, Triangle), false});
    outs.push_back({"lose", Lose(), false});
    outs.push_back({"explosion", Explosion(), false});
    outs.push_back({"coin", Coin(), false});
    outs.push_back({"countdown_tick", Tick(880, 0.08), false});
    outs.push_back({"countdown_go", Tick(1320, 0.3), false});
    outs.push_back({"booster_use", BoosterUse(), false});
    outs.push_back({"booster_magnet", MagnetHum(), false});
    outs.push_back({"booster_freeze", FreezeShimmer(), false});
    outs.push_back({"time_bonus", TimeBonus(), false});
    outs.push_back({"exp_bonus", Arpeggio({67, 74, 79, 86}, 0.06, 0.3, 7, Sine), false});
    // The meta-game's UI sounds, named as the audio player's effect list names them.
    outs.push_back({"sfx_bar_fill", BarFill(), false});
    outs.push_back({"sfx_button", Click(), false});
    outs.push_back({"sfx_chest_opening", Arpeggio({67, 71, 74, 79, 83}, 0.05, 0.4, 5, SoftSquare), false});
    outs.push_back({"sfx_click_play", ClickPlay(), false});
    outs.push_back({"sfx_coin_collect", Coin(), false});
    outs.push_back({"sfx_element_appear", ElementAppear(), false});
    outs.push_back({"sfx_element_collect", Arpeggio({79, 86}, 0.05, 0.15, 12, Sine), false});
    outs.push_back({"sfx_item_pop", Pop(), false});
    outs.push_back({"music_loop", MusicLoop(), true});
    for (Out& o : outs) {
        // Headroom for the mix: the stage music plays at 0.6 of its 0.7 peak, so the music with an effect at its
        // peak (taken after the edges are faded) stays under 0.8, and overlapping sounds rarely reach full scale.
        if (!o.loop) FadeEdges(o.samples);
        Normalise(o.samples, o.loop ? 0.7 : 0.35);
        std::string path = dir + "/" + o.name + ".wav";
        // The first failure ends the run, leaving the files written before it in place. The folder
        // is not created here, so it must exist.
        if (!WriteWav(path, o.samples)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %.2f s\n", path.c_str(), static_cast<double>(o.samples.size()) / kRate);
    }
    return 0;
}
