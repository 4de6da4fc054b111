/*
 * Synthesises the game's sound effects sample by sample into mono buffers at 44.1 kHz and saves
 * each one as a WAV through the media tree. Most effects are computed directly in their loops from
 * sines, saws, squares and xorshift noise. The lap jingle, the firework bangs and the intro loop
 * instead call the shared note, drum and reverb renderers. Each one-shot effect ends in Finish,
 * which fades its tail and normalises it to that effect's own peak. The intro is built on a looped
 * buffer, then reverbed and normalised directly.
 */
#include "SoundEffects.h"

#include "AudioBuffer.h"
#include "Synth.h"

#include <cmath>

namespace MediaGen {

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

// The frame count truncates seconds times rate, so 0.32 s gives 14112 frames. The last argument is
// false here and true only for the intro's looped buffer.
AudioBuffer Buffer(double seconds)
{
    return AudioBuffer(1, kRate, static_cast<int64_t>(seconds * kRate), false);
}

// Fades the last few milliseconds so no effect ends in a click.
void Finish(AudioBuffer& b, float peak)
{
    // The fade is a quarter of the buffer, capped at 441 frames (10 ms): Tick's 2205 frames give
    // min(551, 441) = 441. Frame f counts back from the last frame, so the final sample is
    // multiplied by 0 and the ramp rises to (fade-1)/fade where it meets the untouched audio.
    const int64_t fade = std::min<int64_t>(b.Frames() / 4, kRate / 100);
    for (int64_t i = 0; i < fade; ++i) {
        const int64_t f = b.Frames() - 1 - i;
        b.Set(f, 0, b.Get(f, 0) * static_cast<float>(i) / fade);
    }
    // Normalising happens after the fade, so the peak level set for each effect applies to the
    // faded signal.
    b.Normalise(peak);
}

AudioBuffer Beep()
{
    AudioBuffer b = Buffer(0.32);
    for (int64_t i = 0; i < b.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A linear attack reaches full level after 1/300 s, then decays exponentially; by the end
        // of the 0.32 s buffer exp(-2.88) leaves about 6 percent.
        const double env = std::min(1.0, t * 300) * std::exp(-t * 9);
        // The fundamental plus its octave at 30 percent.
        const double v = std::sin(kTwoPi * 880 * t) + 0.3 * std::sin(kTwoPi * 1760 * t);
        b.Set(i, 0, static_cast<float>(v * env));
    }
    Finish(b, 0.7f);
    return b;
}

AudioBuffer Go()
{
    AudioBuffer b = Buffer(0.9);
    const double freqs[] = {1046.5, 1318.5, 1568.0};
    for (int64_t i = 0; i < b.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A 5 ms attack, held flat until 0.5 s, then decaying at rate 8, so at 0.9 s the level is
        // exp(-3.2), about 4 percent.
        const double env = std::min(1.0, t * 200) * (t < 0.5 ? 1.0 : std::exp(-(t - 0.5) * 8));
        double v = 0;
        for (double f : freqs) {
            // The phase in turns has a 6 Hz wobble of 0.4 percent multiplying f*t, so the pitch
            // drift grows with t.
            const double ph = f * t * (1 + 0.004 * std::sin(kTwoPi * 6 * t));
            // Each partial mixes a square at 0.35 (phase fraction below one half gives +0.5,
            // otherwise -0.5) with a sine at 0.5.
            v += (ph - std::floor(ph) < 0.5 ? 0.5 : -0.5) * 0.35 + 0.5 * std::sin(kTwoPi * ph);
        }
        b.Set(i, 0, static_cast<float>(v * env));
    }
    Finish(b, 0.72f);
    return b;
}

// A band of noise sweeping upwards: a card slapped down on the table.
AudioBuffer Sweep(double seconds, double fromHz, double toHz, uint32_t seed, double attack)
{
    AudioBuffer b = Buffer(seconds);
    uint32_t state = seed;
    double low = 0, band = 0;
    for (int64_t i = 0; i < b.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit xorshift state to roughly -1..1. A zero seed would keep the state at
        // zero, and the seeds passed in are nonzero.
        const double x = static_cast<double>(state) / 2147483648.0 - 1.0;
        // Exponential glide: at t = seconds/2 the centre is the geometric mean, e.g. sqrt(900 ×
        // 6000) ≈ 2324 Hz for the swish. When fromHz is above toHz, as for phoo, the sweep runs
        // downward.
        const double f = fromHz * std::pow(toHz / fromHz, t / seconds);
        // The filter coefficient is recomputed every sample because the centre frequency moves.
        const double k = 2 * std::sin(M_PI * f / kRate);
        // State-variable filter, band-pass output.
        low += k * band;
        const double high = x - low - 0.5 * band;
        band += k * high;
        // The envelope rises linearly over attack seconds, then decays as exp(-5 t/seconds),
        // ending near exp(-5) ≈ 0.007 whatever the length.
        const double env = std::min(1.0, t / attack) * std::exp(-t * 5 / seconds);
        b.Set(i, 0, static_cast<float>(band * env));
    }
    Finish(b, 0.75f);
    return b;
}

AudioBuffer Tick()
{
    AudioBuffer b = Buffer(0.05);
    for (int64_t i = 0; i < b.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b.Set(i, 0, static_cast<float>(std::sin(kTwoPi * 2400 * t) * std::exp(-t * 120)));
    }
    Finish(b, 0.5f);
    return b;
}

// A little engine revving up and settling: the click of every button.
AudioBuffer Rev()
{
    AudioBuffer b = Buffer(0.55);
    double phase = 0, lp = 0;
    uint32_t state = 77;
    for (int64_t i = 0; i < b.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch arcs from 70 Hz up to 220 Hz at t = 0.225 s and back to about 79 Hz at 0.45 s.
        // After that the clamped sine stays at 0 and only the 20 Hz per second drift remains.
        const double f = 70 + 150 * std::sin(M_PI * std::min(1.0, t / 0.45)) + 20 * t;
        // The phase is accumulated rather than computed as f*t, so the changing frequency causes
        // no jumps in the waveform.
        phase += f / kRate;
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double noise = static_cast<double>(state) / 2147483648.0 - 1.0;
        const double saw = 2 * (phase - std::floor(phase)) - 1;
        // A one-pole low-pass of the saw plus a little noise smooths it into a muffled engine
        // tone.
        lp += 0.12 * (saw + 0.3 * noise - lp);
        // An attack over 1/60 s, full level until 0.4 s, then decay at rate 25.
        const double env = std::min(1.0, t * 60) * (t > 0.4 ? std::exp(-(t - 0.4) * 25) : 1.0);
        b.Set(i, 0, static_cast<float>(lp * env));
    }
    Finish(b, 0.6f);
    return b;
}

AudioBuffer LapWon()
{
    AudioBuffer b = Buffer(1.6);
    const double notes[] = {72, 76, 79, 84};
    // Four rising bell notes 0.12 s apart, the last held 0.9 s, with seeds 5 to 8.
    for (int k = 0; k < 4; ++k)
        RenderNote(b, Voice::Bell, {k * 0.12, k == 3 ? 0.9 : 0.12, MidiToHz(notes[k]), 0.9f, 0}, 5 + k);
    // Three electric-piano notes, each an octave below one of the first three bell pitches (60 + n
    // - 72 = n - 12), struck together at 0.36 s as the last bell enters.
    for (int k = 0; k < 3; ++k)
        RenderNote(b, Voice::EPiano, {0.36, 0.9, MidiToHz(60 + notes[k] - 72), 0.6f, 0}, 9 + k);
    Finish(b, 0.75f);
    return b;
}

// A burst of noise with crackles after it; whistle adds the rising whistle of the rocket.
AudioBuffer Firework(uint32_t seed, bool whistle)
{
    const double offset = whistle ? 0.55 : 0.0;
    AudioBuffer b = Buffer(2.0 + offset);
    if (whistle) {
        double phase = 0;
        // The whistle frequency rises linearly from 900 Hz to 2300 Hz over the offset and is
        // integrated into the phase; the t*20 ramp gives a 50 ms fade-in.
        for (int64_t i = 0; i < static_cast<int64_t>(offset * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += (900 + 1400 * t / offset) / kRate;
            b.Set(i, 0, static_cast<float>(0.25 * std::sin(kTwoPi * phase) * std::min(1.0, t * 20)));
        }
    }
    // The bang lands exactly where the whistle ends, or at 0 when there is no whistle.
    RenderDrum(b, Drum::Kick, offset, 1.0f, 0, seed);
    // The same state drives the rumble noise and then picks the crackle times, so each seed gives
    // one fixed firework.
    uint32_t state = seed;
    double lp = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(1.5 * kRate); ++i) {
        const double t = static_cast<double>(i) / kRate;
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double x = static_cast<double>(state) / 2147483648.0 - 1.0;
        lp += 0.08 * (x - lp);
        // Add mixes the low-passed rumble over the kick, shifted by offset.
        b.Add(static_cast<int64_t>((offset + t) * kRate), static_cast<float>(lp * 2.2 * std::exp(-t * 4)));
    }
    for (int k = 0; k < 40; ++k) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Crackle times spread from 0.2 s to 1.6985 s after the bang in 1.5 ms steps. Velocities
        // run from 0.5 to 0.92 via state % 7, and the state itself seeds each hat's noise.
        const double at = offset + 0.2 + (state % 1000) / 1000.0 * 1.5;
        RenderDrum(b, Drum::Hat, at, 0.5f + (state % 7) * 0.07f, 0, state);
    }
    Finish(b, 0.8f);
    return b;
}

// Two bars of a bright chord loop, rendered round the loop point so it repeats seamlessly.
AudioBuffer Intro()
{
    // At 112 beats per minute a beat is about 0.536 s, so eight beats last 4.2857 s, which is
    // 189000 frames.
    const double beat = 60.0 / 112;
    AudioBuffer b(1, kRate, static_cast<int64_t>(std::llround(8 * beat * kRate)), true);
    const int chords[2][3] = {{60, 64, 67}, {57, 62, 65}};
    const int arp[] = {72, 76, 79, 84, 79, 76, 74, 77};
    // Each bar holds one chord for four beats. The eighth-note arpeggio is transposed down two
    // semitones in the second bar.
    for (int bar = 0; bar < 2; ++bar) {
        for (int k = 0; k < 3; ++k)
            RenderNote(b, Voice::Pad, {bar * 4 * beat, 4 * beat, MidiToHz(chords[bar][k]), 0.6f, 0}, 3);
        for (int s = 0; s < 8; ++s)
            RenderNote(b, Voice::Bell, {(bar * 4 + s * 0.5) * beat, 0.4 * beat,
                                         MidiToHz(arp[s] - (bar ? 2 : 0)), 0.5f, 0}, 17 + s);
        // The bass doubles each chord root two octaves down, held for 3.5 beats.
        RenderNote(b, Voice::Bass, {bar * 4 * beat, 3.5 * beat, MidiToHz(chords[bar][0] - 24), 0.8f, 0}, 1);
    }
    // Reverb runs after every note so the whole mix feeds it; on this looped buffer it takes two
    // passes.
    AddReverb(b, 0.25f, 0.5f);
    b.Normalise(0.6f);
    return b;
}

}  // namespace

void MakeSoundEffects(MediaTree& tree)
{
    // Each effect is rendered, converted to WAV bytes and saved under SFX. The two noise sweeps
    // differ only in length, direction, seed and attack.
    tree.SaveBytes("SFX/123sound.wav", Beep().ToWav());
    tree.SaveBytes("SFX/go.wav", Go().ToWav());
    tree.SaveBytes("SFX/swish.wav", Sweep(0.28, 900, 6000, 12345, 0.02).ToWav());
    tree.SaveBytes("SFX/rollover.wav", Tick().ToWav());
    tree.SaveBytes("SFX/rev.wav", Rev().ToWav());
    tree.SaveBytes("SFX/lapwon.wav", LapWon().ToWav());
    tree.SaveBytes("SFX/phoo.wav", Sweep(0.32, 1800, 350, 4242, 0.05).ToWav());
    tree.SaveBytes("SFX/FIREWRK3.WAV", Firework(99, false).ToWav());
    tree.SaveBytes("SFX/FIREWRK5.WAV", Firework(1234, true).ToWav());
    tree.SaveBytes("SFX/Intro.wav", Intro().ToWav());
}

}  // namespace MediaGen
