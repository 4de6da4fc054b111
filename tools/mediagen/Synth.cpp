/*
 * Implements the instrument voices, drum sounds and reverb used to render music and effects into
 * AudioBuffers. RenderNote and RenderDrum switch on their enums to private generators. Each
 * generator turns its note into a Span (start frame, frame count including a ringing tail, pan
 * gains) and adds samples through Emit, so notes mix into whatever the buffer already holds.
 * Oscillators read one lazily built sine table through Sin, and noise comes from a seeded
 * xorshift, so a given seed reproduces the same samples. AddReverb is a separate pass that only
 * affects what was rendered before it is called.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace MediaGen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableSize = 4096;

// The table holds one full cycle plus a repeat of its first point at index kTableSize, so
// interpolation at index 4095 can read i + 1 without wrapping. The function-local static builds
// the table once, on first use.
const std::array<float, kTableSize + 1>& SineTable()
{
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        return t;
    }();
    return table;
}

// Sine of a phase in turns (any real value).
inline float Sin(double turns)
{
    // Wraps any phase, negative ones included, into [0, 1): -0.25 becomes 0.75. pos stays below
    // 4096, so i is at most 4095. Example: 1.25 turns gives frac 0.25, pos 1024, and table[1024] =
    // sin(π/2) = 1.
    const double frac = turns - std::floor(turns);
    const double pos = frac * kTableSize;
    const int i = static_cast<int>(pos);
    const float t = static_cast<float>(pos - i);
    const auto& table = SineTable();
    return table[i] + (table[i + 1] - table[i]) * t;
}

// A small deterministic noise source.
struct Noise {
    // The state must be nonzero, because an all-zero xorshift state stays zero; every caller ORs
    // its seed with 1 for this reason.
    uint32_t state;
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Scales the 32-bit state into [-1, 1).
        return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
    }
};

void PanGains(float pan, float& left, float& right)
{
    // Equal-power panning maps pan -1..1 to an angle 0..π/2, and scaling by √2 makes the centre
    // unity. Pan 0 gives angle π/4 and cos = sin ≈ 0.707, times √2 = 1 on each side; pan -1 gives
    // left √2 and right 0.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    left = std::cos(angle) * 1.41421356f;
    right = std::sin(angle) * 1.41421356f;
}

// Attack-decay-sustain-release level at time t (seconds) of a note held for hold seconds.
inline float Adsr(double t, double hold, double a, double d, double s, double r)
{
    // Level during the held part: a linear rise over a, a linear fall to s over d, then s. With
    // the pad's a 0.25, d 0.3 and s 0.8, at t 0.4 the level is 1 - 0.2 × 0.15/0.3 = 0.9.
    double level;
    if (t < a)
        level = t / a;
    else if (t < a + d)
        level = 1.0 - (1.0 - s) * (t - a) / d;
    else
        level = s;
    // After release the level starts from where the curve stood at hold, so a key released
    // mid-attack fades from its partial level instead of jumping to s. It falls linearly to 0 over
    // r seconds.
    if (t > hold) {
        const double past = t - hold;
        const double atRelease = (hold < a) ? hold / a : (hold < a + d ? 1.0 - (1.0 - s) * (hold - a) / d : s);
        level = past >= r ? 0.0 : atRelease * (1.0 - past / r);
    }
    return static_cast<float>(level);
}

// A note placed in a buffer: its first frame, the number of frames to write, and the left and
// right gains.
struct Span {
    int64_t first;
    int64_t count;
    float left, right;
};

Span NoteSpan(const AudioBuffer& out, const Note& note, double tail)
{
    Span s;
    // The start is rounded to the nearest frame while the count truncates. tail extends the span
    // past the held length so that releases and rings get rendered.
    s.first = static_cast<int64_t>(std::llround(note.start * out.Rate()));
    s.count = static_cast<int64_t>((note.length + tail) * out.Rate());
    PanGains(note.pan, s.left, s.right);
    return s;
}

void Emit(AudioBuffer& out, const Span& s, int64_t i, float v)
{
    // AddPair adds to the frame rather than replacing it, so overlapping notes and drums sum.
    out.AddPair(s.first + i, v * s.left, v * s.right);
}

// Two-operator FM: carrier at f, modulator at f * ratio with an index that decays.
void Fm(AudioBuffer& out, const Note& n, double ratio, double index, double indexDecay,
        double decay, double tail, float gain)
{
    const Span s = NoteSpan(out, n, tail);
    const double rate = out.Rate();
    const double dt = 1.0 / rate;
    // Exponential envelopes as running products: one multiply a sample instead of an exp.
    const double decayStep = std::exp(-decay * dt), indexStep = std::exp(-indexDecay * dt);
    const double releaseStep = std::exp(-12.0 * dt);
    // The number of frames the key is held; past this point the extra release factor falls at rate
    // 12 per second.
    const int64_t held = static_cast<int64_t>(n.length * rate);
    double env = 1.0, modIndex = index, release = 1.0;
    for (int64_t i = 0; i < s.count; ++i) {
        const double t = i * dt;
        // The modulator output, in turns, is added to the carrier phase. modIndex decays, so the
        // tone starts bright and mellows.
        const double mod = Sin(n.frequency * ratio * t) * modIndex;
        // The min term is a 2.5 ms attack ramp, reaching full level at t = 1/400 s.
        const double level = env * std::min(1.0, t * 400.0) * release;
        Emit(out, s, i, static_cast<float>(Sin(n.frequency * t + mod) * level) * gain * n.velocity);
        env *= decayStep;
        modIndex *= indexStep;
        if (i >= held)
            release *= releaseStep;
    }
}

void KarplusStrong(AudioBuffer& out, const Note& n, uint32_t seed, float brightness, double tail)
{
    const Span s = NoteSpan(out, n, tail);
    // The delay length in whole samples sets the pitch, so it is truncated: 440 Hz at 44.1 kHz
    // gives 100 samples, which sounds at 441 Hz. It is never below 2.
    const int period = std::max(2, static_cast<int>(out.Rate() / n.frequency));
    std::vector<float> line(period);
    Noise noise{seed | 1u};
    for (float& v : line)
        v = noise.Next();
    // Soften the excitation for a rounder pluck.
    for (int k = 0; k < 2; ++k)
        for (int j = 1; j < period; ++j)
            line[j] = 0.5f * (line[j] + line[j - 1]);
    // The per-pass loss while the key is held versus after release, so a released string dies
    // quickly.
    const double heldDamp = 0.996, releasedDamp = 0.9;
    float previous = 0.0f;
    for (int64_t i = 0; i < s.count; ++i) {
        // The line is read cyclically. Each sample read is replaced by a damped blend of itself
        // and the sample read just before it, so the ring loses high frequencies on every round.
        // With brightness 0.5, as for Pluck, the blend is a plain two-point average.
        const int j = static_cast<int>(i % period);
        const float current = line[j];
        const double damp = (i > n.length * out.Rate()) ? releasedDamp : heldDamp;
        line[j] = static_cast<float>(damp * (brightness * current + (1.0f - brightness) * previous));
        previous = current;
        // The min ramps in the first 30 samples so the raw excitation does not start abruptly.
        Emit(out, s, i, current * 0.7f * n.velocity * std::min(1.0f, i / 30.0f));
    }
}

void PadVoice(AudioBuffer& out, const Note& n)
{
    const Span s = NoteSpan(out, n, 0.6);
    const double dt = 1.0 / out.Rate();
    // Three saws slightly detuned against each other are summed, then smoothed by a one-pole
    // low-pass with coefficient 0.06.
    const double detune[] = {0.996, 1.0, 1.005};
    float lp = 0.0f;
    const float cutoff = 0.06f;
    for (int64_t i = 0; i < s.count; ++i) {
        const double t = i * dt;
        float v = 0.0f;
        for (double d : detune) {
            const double ph = n.frequency * d * t;
            v += static_cast<float>(2.0 * (ph - std::floor(ph)) - 1.0);
        }
        lp += cutoff * (v - lp);
        Emit(out, s, i, lp * 0.22f * n.velocity * Adsr(t, n.length, 0.25, 0.3, 0.8, 0.6));
    }
}

void BassVoice(AudioBuffer& out, const Note& n)
{
    const Span s = NoteSpan(out, n, 0.08);
    const double dt = 1.0 / out.Rate();
    for (int64_t i = 0; i < s.count; ++i) {
        const double t = i * dt;
        // The fundamental with its second and third harmonics at 0.35 and 0.12.
        const float v = Sin(n.frequency * t) + 0.35f * Sin(2 * n.frequency * t) + 0.12f * Sin(3 * n.frequency * t);
        Emit(out, s, i, v * 0.55f * n.velocity * Adsr(t, n.length, 0.005, 0.2, 0.65, 0.08));
    }
}

void FluteVoice(AudioBuffer& out, const Note& n, uint32_t seed)
{
    const Span s = NoteSpan(out, n, 0.12);
    const double dt = 1.0 / out.Rate();
    Noise noise{seed | 1u};
    float breath = 0.0f;
    double phase = 0.0;
    for (int64_t i = 0; i < s.count; ++i) {
        const double t = i * dt;
        // A 5.2 Hz vibrato of 0.6 percent, its depth fading in over the first third of a second.
        const double vib = 1.0 + 0.006 * Sin(5.2 * t) * std::min(1.0, t * 3.0);
        // The phase is integrated because the vibrato makes the frequency vary from sample to
        // sample.
        phase += n.frequency * vib * dt;
        // Breath is noise smoothed by a one-pole low-pass and mixed under the tone at half level.
        breath += 0.1f * (noise.Next() - breath);
        const float v = Sin(phase) + 0.18f * Sin(2 * phase) + breath * 0.5f;
        Emit(out, s, i, v * 0.4f * n.velocity * Adsr(t, n.length, 0.06, 0.1, 0.85, 0.12));
    }
}

void SquareVoice(AudioBuffer& out, const Note& n)
{
    const Span s = NoteSpan(out, n, 0.1);
    const double dt = 1.0 / out.Rate();
    double phase = 0.0;
    float lp = 0.0f;
    for (int64_t i = 0; i < s.count; ++i) {
        const double t = i * dt;
        // Uses the same accumulated phase as the flute, with a 6 Hz vibrato of 0.4 percent fading
        // in over half a second.
        phase += n.frequency * (1.0 + 0.004 * Sin(6.0 * t) * std::min(1.0, t * 2.0)) * dt;
        const float sq = (phase - std::floor(phase)) < 0.5 ? 1.0f : -1.0f;
        // The hard square is softened by a one-pole low-pass with coefficient 0.25.
        lp += 0.25f * (sq - lp);
        Emit(out, s, i, lp * 0.22f * n.velocity * Adsr(t, n.length, 0.01, 0.15, 0.7, 0.1));
    }
}

void ReedVoice(AudioBuffer& out, const Note& n)
{
    const Span s = NoteSpan(out, n, 0.1);
    const double dt = 1.0 / out.Rate();
    double phase = 0.0;
    float lp = 0.0f;
    for (int64_t i = 0; i < s.count; ++i) {
        const double t = i * dt;
        // A wider 0.9 percent vibrato at 5.5 Hz. The saw is low-passed and a sine at three times
        // the phase is added on top.
        phase += n.frequency * (1.0 + 0.009 * Sin(5.5 * t) * std::min(1.0, t * 2.5)) * dt;
        const float saw = static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0);
        lp += 0.18f * (saw - lp);
        const float v = lp + 0.3f * Sin(phase * 3);
        Emit(out, s, i, v * 0.3f * n.velocity * Adsr(t, n.length, 0.04, 0.1, 0.85, 0.1));
    }
}

// A decaying sine whose pitch falls from f0 to f1.
void PitchedThump(AudioBuffer& out, double start, float vel, float pan, double f0, double f1,
                  double drop, double decay, double length)
{
    // The Note exists only to reuse NoteSpan for placement and panning; with tail 0, length is the
    // whole duration.
    const Note n{start, length, f0, vel, pan};
    const Span s = NoteSpan(out, n, 0.0);
    const double dt = 1.0 / out.Rate();
    double phase = 0.0;
    for (int64_t i = 0; i < s.count; ++i) {
        const double t = i * dt;
        // The frequency falls from f0 toward f1 at rate drop. For the kick at t = 0.1 s this gives
        // 48 + 102 × exp(-3) ≈ 53 Hz.
        phase += (f1 + (f0 - f1) * std::exp(-t * drop)) * dt;
        Emit(out, s, i, Sin(phase) * static_cast<float>(std::exp(-t * decay)) * vel);
    }
}

// Noise through a one-pole high-pass (hp 0-1 mix) with an exponential decay.
void NoiseBurst(AudioBuffer& out, double start, float vel, float pan, double decay, double length,
                float highpass, uint32_t seed, float gain)
{
    const Note n{start, length, 1.0, vel, pan};
    const Span s = NoteSpan(out, n, 0.0);
    const double dt = 1.0 / out.Rate();
    Noise noise{seed | 1u};
    float lp = 0.0f;
    for (int64_t i = 0; i < s.count; ++i) {
        const float x = noise.Next();
        // lp is a one-pole low-pass of the noise, so x - lp is its high-pass. highpass blends the
        // two; a value of 1 gives pure high-pass, as the hats use.
        lp += 0.2f * (x - lp);
        const float v = highpass * (x - lp) + (1.0f - highpass) * lp;
        Emit(out, s, i, v * gain * vel * static_cast<float>(std::exp(-i * dt * decay)));
    }
}

}  // namespace

double MidiToHz(double midi)
{
    // Equal temperament around 440 Hz at MIDI 69: MIDI 60 gives about 261.6 Hz and MIDI 72 twice
    // that.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

void RenderNote(AudioBuffer& out, Voice voice, const Note& note, uint32_t seed)
{
    switch (voice) {
    // Fm's arguments are ratio, index, index decay, amplitude decay, tail seconds and gain.
    // Marimba's index decay of 30 strips its brightness almost at once.
    case Voice::EPiano: Fm(out, note, 1.0, 1.2, 3.0, 1.6, 0.4, 0.35f); break;
    case Voice::Bell: Fm(out, note, 3.5, 2.0, 2.5, 2.2, 1.2, 0.28f); break;
    case Voice::Steel: Fm(out, note, 2.31, 1.6, 5.0, 3.0, 0.6, 0.36f); break;
    case Voice::Marimba: Fm(out, note, 4.0, 1.5, 30.0, 9.0, 0.3, 0.45f); break;
    // Only Pluck and Flute use seed; the other voices ignore it.
    case Voice::Pluck: KarplusStrong(out, note, seed, 0.5f, 0.5); break;
    case Voice::Pad: PadVoice(out, note); break;
    case Voice::Bass: BassVoice(out, note); break;
    case Voice::Flute: FluteVoice(out, note, seed); break;
    case Voice::Square: SquareVoice(out, note); break;
    case Voice::Reed: ReedVoice(out, note); break;
    }
}

void RenderDrum(AudioBuffer& out, Drum drum, double start, float vel, float pan, uint32_t seed)
{
    switch (drum) {
    case Drum::Kick: PitchedThump(out, start, vel, pan, 150, 48, 30, 9, 0.35); break;
    case Drum::Snare:
        // The snare layers a short pitched body at half velocity with a partly high-passed noise
        // burst that starts at the same moment.
        PitchedThump(out, start, vel * 0.5f, pan, 240, 180, 20, 20, 0.15);
        NoiseBurst(out, start, vel, pan, 14, 0.25, 0.7f, seed, 0.55f);
        break;
    case Drum::Hat: NoiseBurst(out, start, vel, pan, 60, 0.06, 1.0f, seed, 0.32f); break;
    case Drum::OpenHat: NoiseBurst(out, start, vel, pan, 9, 0.3, 1.0f, seed, 0.25f); break;
    case Drum::Shaker: NoiseBurst(out, start, vel, pan, 35, 0.09, 0.9f, seed, 0.28f); break;
    case Drum::Conga: PitchedThump(out, start, vel, pan, 330, 260, 40, 14, 0.3); break;
    case Drum::Tom: PitchedThump(out, start, vel, pan, 180, 110, 12, 8, 0.4); break;
    case Drum::Woodblock: PitchedThump(out, start, vel * 0.7f, pan, 1000, 900, 50, 45, 0.08); break;
    case Drum::Sleigh:
        // Four bursts 12 ms apart, at 1, 0.8, 0.6 and 0.4 of vel, with seeds seed to seed+3.
        for (int k = 0; k < 4; ++k)
            NoiseBurst(out, start + k * 0.012, vel * (1.0f - k * 0.2f), pan, 25, 0.12, 1.0f, seed + k, 0.22f);
        break;
    case Drum::Clap:
        // Three equal bursts 10 ms apart with consecutive seeds.
        for (int k = 0; k < 3; ++k)
            NoiseBurst(out, start + k * 0.01, vel, pan, 30, 0.15, 0.6f, seed + k, 0.35f);
        break;
    case Drum::Doum: PitchedThump(out, start, vel, pan, 110, 80, 10, 6, 0.5); break;
    case Drum::Tek:
        PitchedThump(out, start, vel * 0.6f, pan, 700, 600, 40, 40, 0.08);
        NoiseBurst(out, start, vel, pan, 50, 0.06, 0.8f, seed, 0.25f);
        break;
    }
}

namespace {

// A feedback comb with a one-pole low-pass in its loop: store smooths what is fed back, so higher
// frequencies die away faster. The line length is the delay in samples, and at wraps to 0 at its
// end.
struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0.0f;
    float feedback, damp;
    float Process(float x)
    {
        const float y = line[at];
        store = y * (1.0f - damp) + store * damp;
        line[at] = x + store * feedback;
        if (++at == line.size())
            at = 0;
        return y;
    }
};

// An all-pass stage with fixed gain 0.5 on the delayed sample; it returns the delayed sample minus
// the input.
struct AllPass {
    std::vector<float> line;
    size_t at = 0;
    float Process(float x)
    {
        const float b = line[at];
        line[at] = x + b * 0.5f;
        if (++at == line.size())
            at = 0;
        return b - x;
    }
};

}  // namespace

void AddReverb(AudioBuffer& buffer, float wet, float size)
{
    const int combLengths[] = {1116, 1188, 1277, 1356};
    const int allLengths[] = {556, 441};
    // Delay lengths are given for 44.1 kHz and scaled for other rates. Each further channel adds
    // 23 samples, so left and right use different lengths.
    const double scale = buffer.Rate() / 44100.0;
    for (int ch = 0; ch < buffer.Channels(); ++ch) {
        std::vector<Comb> combs;
        for (int len : combLengths)
            combs.push_back({std::vector<float>(static_cast<size_t>((len + ch * 23) * scale)), 0, 0.0f, 0.7f + 0.28f * size, 0.3f});
        std::vector<AllPass> alls;
        for (int len : allLengths)
            alls.push_back({std::vector<float>(static_cast<size_t>((len + ch * 23) * scale)), 0});
        // A looped buffer runs the same input through twice with the filter state kept, and only
        // the second pass is written. The tail from the end of the loop is therefore already
        // ringing when the loop's start is processed.
        const int passes = buffer.Looped() ? 2 : 1;
        // A copy of the channel, so every pass reads the unprocessed signal and the written output
        // is the original plus the wet reverb.
        std::vector<float> dry(static_cast<size_t>(buffer.Frames()));
        for (int64_t i = 0; i < buffer.Frames(); ++i)
            dry[i] = buffer.Get(i, ch);
        for (int pass = 0; pass < passes; ++pass) {
            for (int64_t i = 0; i < buffer.Frames(); ++i) {
                // Input is scaled to 0.25 before feeding four parallel combs whose outputs are
                // summed.
                const float x = dry[i] * 0.25f;
                float y = 0.0f;
                for (Comb& c : combs)
                    y += c.Process(x);
                for (AllPass& a : alls)
                    y = a.Process(y);
                if (pass == passes - 1)
                    buffer.Set(i, ch, dry[i] + wet * y);
            }
        }
    }
}

}  // namespace MediaGen
