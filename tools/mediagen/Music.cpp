/*
 * Composes six background tracks from fixed style tables and encodes them. Each Style fixes the
 * tempo, metre, section plan, key, two eight-bar chord progressions, voices, drum kit, reverb
 * amount and seed. ComposeTrack sizes a stereo buffer to the length of the section plan. Composer
 * walks the plan bar by bar, rendering chords, bass, arpeggios, drums and a melody into that
 * buffer; reverb, saturation and normalising follow. EncodeMusic composes and encodes the tracks
 * on two threads, and SaveMusic writes the results into the tree.
 */
#include "Music.h"

#include "OggVorbis.h"
#include "Rng.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace MediaGen {

namespace {

constexpr int kRate = 44100;

enum class Kit { Pop, Calypso, Waltz, Forest, Desert, Jungle };

struct Style {
    int bpm;
    int beatsPerBar;
    const char* sections;  // one letter per 8 bars: A and B carry the tune, C is a lighter break
    int root;              // MIDI note of the key's tonic
    int scale[7];          // semitones above the tonic
    int progressionA[8];   // scale degree (0-6) of each bar's chord
    int progressionB[8];
    Voice lead, chords, arp, bass;
    Kit kit;
    float reverb;
    uint64_t seed;
};

// ComposeTrack reads this as kStyles[track - 1], so tracks are numbered 1-6. The last style's
// scale lists 12 and 14, which Pitch places in the next octave.
const Style kStyles[] = {
    // 1 menus: bright, bouncy pop in C.
    {120, 4, "ABAC", 60, {0, 2, 4, 5, 7, 9, 11}, {0, 4, 5, 3, 0, 4, 3, 4}, {5, 3, 0, 4, 5, 3, 1, 4},
     Voice::Square, Voice::EPiano, Voice::Pluck, Voice::Bass, Kit::Pop, 0.22f, 101},
    // 2 Palm Island: calypso with steel drum and marimba in F.
    {112, 4, "AABA", 65, {0, 2, 4, 5, 7, 9, 11}, {0, 3, 4, 0, 0, 3, 4, 0}, {3, 0, 4, 0, 3, 0, 4, 4},
     Voice::Steel, Voice::Marimba, Voice::Marimba, Voice::Bass, Kit::Calypso, 0.18f, 202},
    // 3 Winter Wonderland: a waltz of bells and sleigh bells in D.
    {138, 3, "AABABA", 62, {0, 2, 4, 5, 7, 9, 11}, {0, 3, 4, 0, 5, 1, 4, 0}, {3, 0, 5, 4, 3, 0, 4, 4},
     Voice::Bell, Voice::Pad, Voice::Pluck, Voice::Pluck, Kit::Waltz, 0.35f, 303},
    // 4 Forest Deep: flute and harp, gentle and a little mysterious, A dorian.
    {92, 4, "ABA", 57, {0, 2, 3, 5, 7, 9, 10}, {0, 3, 0, 6, 0, 3, 6, 0}, {2, 6, 3, 0, 2, 6, 4, 4},
     Voice::Flute, Voice::Pad, Voice::Pluck, Voice::Bass, Kit::Forest, 0.4f, 404},
    // 5 Destination Desert: reed over plucked strings and hand drums, E with a raised third.
    {100, 4, "ABAC", 52, {0, 1, 4, 5, 7, 8, 10}, {0, 1, 0, 6, 0, 1, 6, 0}, {5, 4, 1, 0, 5, 4, 1, 0},
     Voice::Reed, Voice::Pad, Voice::Pluck, Voice::Bass, Kit::Desert, 0.3f, 505},
    // 6 Jingle Jungle: fast marimba and drums in G, pentatonic tune.
    {132, 4, "AABAC", 55, {0, 2, 4, 7, 9, 12, 14}, {0, 0, 3, 4, 0, 0, 3, 4}, {2, 3, 0, 4, 2, 3, 1, 4},
     Voice::Flute, Voice::Marimba, Voice::Marimba, Voice::Bass, Kit::Jungle, 0.2f, 606},
};

// Renders one Style into an AudioBuffer. It keeps references, so style and out must outlive it.
// beat is seconds per beat, and rng supplies every note's velocity variation and render seed.
class Composer {
public:
    Composer(const Style& style_, AudioBuffer& out_)
        : style(style_), out(out_), rng(style_.seed), beat(60.0 / style_.bpm)
    {
    }

    void Compose()
    {
        // Each section letter covers 8 bars, so the sth letter starts at bar s * 8.
        for (int s = 0; style.sections[s]; ++s)
            Section(style.sections[s], s * 8);
    }

private:
    // MIDI pitch of a scale degree (may be negative or above 6) in an octave offset.
    int Pitch(int degree, int octave) const
    {
        const int span = 7;
        // Wraps the degree into 0-6 and carries whole octaves. Degree -2 gives wrapped 5 and extra
        // -1; degree 9 gives wrapped 2 and extra 1.
        const int wrapped = ((degree % span) + span) % span;
        const int extra = (degree - wrapped) / span;
        // Scale entries of 12 or more become a step plus one octave. In G (55), degree 6 at octave
        // 0 is step 2 plus one octave: 55 + 2 + 12 = 69.
        const int step = style.scale[wrapped] >= 12 ? style.scale[wrapped] - 12 : style.scale[wrapped];
        return style.root + step + 12 * (octave + extra + (style.scale[wrapped] >= 12 ? 1 : 0));
    }

    // At 120 bpm in 4/4, a beat is 0.5 s, so bar 3 starts at 3 * 4 * 0.5 = 6 s.
    double BarStart(int bar) const { return bar * style.beatsPerBar * beat; }

    void Play(Voice v, double start, double length, int midi, float vel, float pan)
    {
        // Each note takes two draws from the shared rng: one scales velocity by 0.85-1.0 and one
        // seeds the render. Adding or removing a note therefore shifts the random values of every
        // later note and drum hit.
        RenderNote(out, v, {start, length, MidiToHz(midi), vel * Humanise(), pan}, static_cast<uint32_t>(rng.Next()));
    }

    void Hit(Drum d, double start, float vel, float pan)
    {
        RenderDrum(out, d, start, vel * Humanise(), pan, static_cast<uint32_t>(rng.Next()));
    }

    float Humanise() { return static_cast<float>(rng.Range(0.85, 1.0)); }

    void Section(char kind, int firstBar)
    {
        // Every kind other than B, including C, uses progression A.
        const int* progression = kind == 'B' ? style.progressionB : style.progressionA;
        // A fresh Rng per section, seeded from the style seed and kind, so every A section repeats
        // the same motif and rest choices, as does every B. C uses the same seed as A.
        Rng tune(style.seed * 31 + (kind == 'B' ? 7 : 3));
        const std::vector<std::pair<double, int>> motif = Motif(tune);
        for (int b = 0; b < 8; ++b) {
            const int bar = firstBar + b;
            const int chord = progression[b];
            Chords(bar, chord, kind);
            Bass(bar, chord);
            // Arpeggios play in every C bar and in every bar when their voice differs from the
            // chords. Otherwise they play only in odd bars.
            if (kind == 'C' || style.arp != style.chords || b % 2)
                Arpeggio(bar, chord, kind);
            Drums(bar, kind, b);
            if (kind != 'C')
                Melody(bar, chord, motif, b, tune);
        }
    }

    // A two-bar rhythm with contour steps: (duration in beats, step in scale degrees).
    std::vector<std::pair<double, int>> Motif(Rng& tune)
    {
        // Rhythm cells in beats, each filling one bar. Zero entries are skipped, so {2, 1, 0}
        // gives two notes.
        static const double cells3[][3] = {{1, 1, 1}, {2, 1, 0}, {1.5, 0.5, 1}, {1, 0.5, 0.5}};
        static const double cells4[][4] = {{1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {0.5, 0.5, 1, 2}, {1, 0.5, 0.5, 2}, {2, 1, 0.5, 0.5}};
        std::vector<std::pair<double, int>> out;
        for (int bar = 0; bar < 2; ++bar) {
            if (style.beatsPerBar == 3) {
                const auto& c = cells3[tune.Below(4)];
                for (double d : c)
                    if (d > 0)
                        out.push_back({d, tune.Below(5) - 2});
            } else {
                const auto& c = cells4[tune.Below(5)];
                for (double d : c)
                    out.push_back({d, tune.Below(5) - 2});
            }
        }
        return out;
    }

    void Melody(int bar, int chord, const std::vector<std::pair<double, int>>& motif, int b, Rng& tune)
    {
        if (b % 2)
            return;  // each motif spans two bars
        // Bar 6 starts the last motif of the section, whose final note is forced to the tonic.
        const bool cadence = b == 6;
        double t = BarStart(bar);
        // Each motif starts on the chord's root degree, raised by two degrees in bar 4.
        int degree = chord + (b == 4 ? 2 : 0);
        const double end = BarStart(bar + 2);
        // Stops when the motif runs out or two bars are filled. The 1e-6 absorbs rounding in the
        // summed start times.
        for (size_t i = 0; i < motif.size() && t < end - 1e-6; ++i) {
            const double len = motif[i].first * beat;
            degree += motif[i].second;
            if (cadence && i + 1 == motif.size())
                degree = 0;
            // Holds the tune between degrees -2 and 9 at octave 1, so a long run of upward steps
            // levels off instead of climbing.
            degree = std::clamp(degree, -2, 9);
            // Chance is drawn for every note, including the first. About one later note in ten
            // becomes a rest while time still advances.
            if (!(tune.Chance(0.1) && i > 0))
                Play(style.lead, t, len * 0.9, Pitch(degree, 1), 0.75f, 0.1f);
            t += len;
        }
    }

    void Chords(int bar, int chord, char kind)
    {
        const double start = BarStart(bar);
        const int notes[3] = {Pitch(chord, 0), Pitch(chord + 2, 0), Pitch(chord + 4, 0)};
        const float vel = kind == 'C' ? 0.45f : 0.55f;
        // Pad voices hold the triad for the whole bar; struck voices play short chords on every
        // beat.
        if (style.chords == Voice::Pad) {
            for (int n : notes)
                Play(Voice::Pad, start, style.beatsPerBar * beat, n, vel, -0.2f);
            return;
        }
        // Off-beat comping for the struck instruments.
        for (int k = 0; k < style.beatsPerBar; ++k) {
            // Calypso pushes each chord half a beat late. Odd beats play at 80% velocity.
            const double at = start + (k + (style.kit == Kit::Calypso ? 0.5 : 0.0)) * beat;
            for (int n : notes)
                Play(style.chords, at, beat * 0.5, n, vel * (k % 2 ? 0.8f : 1.0f), -0.3f);
        }
    }

    void Arpeggio(int bar, int chord, char kind)
    {
        const double start = BarStart(bar);
        const int pattern[] = {0, 2, 4, 7, 4, 2, 0, 2};
        // Eighth notes across the bar. In 3/4 only the first six pattern steps are used. C
        // sections play an octave higher.
        const int steps = style.beatsPerBar * 2;
        for (int k = 0; k < steps; ++k) {
            const int p = Pitch(chord + pattern[k % 8], kind == 'C' ? 2 : 1);
            Play(style.arp, start + k * beat / 2, beat * 0.45, p, 0.4f, 0.35f);
        }
    }

    void Bass(int bar, int chord)
    {
        const double start = BarStart(bar);
        // Root and fifth of the chord, two octaves below octave 0.
        const int root = Pitch(chord, -2);
        const int fifth = Pitch(chord + 4, -2);
        switch (style.kit) {
        case Kit::Waltz:
            Play(style.bass, start, beat * 0.9, root, 0.8f, 0);
            Play(style.bass, start + beat, beat * 0.4, fifth + 12, 0.45f, 0);
            Play(style.bass, start + 2 * beat, beat * 0.4, fifth + 12, 0.45f, 0);
            break;
        case Kit::Calypso:
            Play(style.bass, start, beat * 1.4, root, 0.8f, 0);
            Play(style.bass, start + 1.5 * beat, beat * 0.9, fifth, 0.7f, 0);
            Play(style.bass, start + 3 * beat, beat * 0.9, root + 12, 0.6f, 0);
            break;
        case Kit::Forest:
            Play(style.bass, start, beat * 3.5, root, 0.7f, 0);
            break;
        case Kit::Desert:
            Play(style.bass, start, beat * 1.9, root, 0.8f, 0);
            Play(style.bass, start + 2 * beat, beat * 1.9, root, 0.6f, 0);
            break;
        default:
            // Pop and Jungle land here, both in 4/4: four notes per bar, the fifth on beat 3 and
            // the downbeat loudest.
            for (int k = 0; k < 4; ++k)
                Play(style.bass, start + k * beat, beat * 0.8, k == 2 ? fifth : root, k ? 0.6f : 0.8f, 0);
            break;
        }
    }

    void Drums(int bar, char kind, int b)
    {
        const double s = BarStart(bar);
        const bool light = kind == 'C';
        // Each kit writes one bar. C sections (light) drop some hits, such as the Pop snares and
        // the Forest shakers, and Pop adds a clap before the last bar of each section ends.
        switch (style.kit) {
        case Kit::Pop:
            for (int k = 0; k < 8; ++k)
                Hit(Drum::Hat, s + k * beat / 2, k % 2 ? 0.5f : 0.8f, 0.3f);
            Hit(Drum::Kick, s, 1.0f, 0);
            Hit(Drum::Kick, s + 2.5 * beat, 0.8f, 0);
            if (!light) {
                Hit(Drum::Kick, s + 2 * beat, 0.9f, 0);
                Hit(Drum::Snare, s + beat, 0.8f, 0);
                Hit(Drum::Snare, s + 3 * beat, 0.8f, 0);
            }
            if (b == 7)
                Hit(Drum::Clap, s + 3.5 * beat, 0.7f, 0);
            break;
        case Kit::Calypso:
            for (int k = 0; k < 16; ++k)
                Hit(Drum::Shaker, s + k * beat / 4, k % 4 == 2 ? 0.8f : 0.45f, 0.4f);
            Hit(Drum::Kick, s, 0.9f, 0);
            Hit(Drum::Kick, s + 2 * beat, 0.8f, 0);
            for (double at : {0.5, 1.5, 1.75, 3.0, 3.5})
                Hit(Drum::Conga, s + at * beat, 0.6f, -0.4f);
            if (!light)
                Hit(Drum::Clap, s + 3 * beat, 0.5f, 0.2f);
            break;
        case Kit::Waltz:
            Hit(Drum::Kick, s, 0.7f, 0);
            // Sleigh bells on half beats from the second beat to the last half beat of the 3/4
            // bar.
            for (int k = 2; k < 6; ++k)
                Hit(Drum::Sleigh, s + k * beat / 2, k % 2 ? 0.4f : 0.7f, 0.3f);
            break;
        case Kit::Forest:
            if (b % 2 == 0)
                Hit(Drum::Tom, s, 0.6f, -0.2f);
            for (double at : {1.5, 3.5})
                Hit(Drum::Woodblock, s + at * beat, 0.5f, 0.4f);
            if (!light)
                for (int k = 0; k < 8; ++k)
                    Hit(Drum::Shaker, s + k * beat / 2, 0.25f, -0.3f);
            break;
        case Kit::Desert:
            Hit(Drum::Doum, s, 1.0f, 0);
            Hit(Drum::Doum, s + 2.5 * beat, 0.8f, 0);
            for (double at : {1.0, 1.5, 3.0, 3.5})
                Hit(Drum::Tek, s + at * beat, 0.7f, 0.25f);
            if (!light)
                Hit(Drum::Tek, s + 2 * beat, 0.5f, -0.25f);
            break;
        case Kit::Jungle:
            for (int k = 0; k < 4; ++k)
                Hit(Drum::Kick, s + k * beat, 0.8f, 0);
            for (int k = 0; k < 16; ++k)
                Hit(Drum::Shaker, s + k * beat / 4, k % 2 ? 0.3f : 0.5f, 0.4f);
            // Congas before the second half of the bar, toms after it.
            for (double at : {0.5, 0.75, 1.5, 2.5, 2.75, 3.25, 3.5})
                Hit(at < 2 ? Drum::Conga : Drum::Tom, s + at * beat, 0.6f, -0.35f);
            break;
        }
    }

    const Style& style;
    AudioBuffer& out;
    Rng rng;
    double beat;
};

int Bars(const Style& s)
{
    // Eight bars per section letter, so ABAC gives 32 bars.
    return static_cast<int>(std::string(s.sections).size()) * 8;
}

}  // namespace

AudioBuffer ComposeTrack(int track)
{
    const Style& style = kStyles[track - 1];
    // Example: menus ABAC is 32 bars x 4 beats x 0.5 s = 64 s, which is 2 822 400 frames at 44100
    // Hz.
    const double seconds = Bars(style) * style.beatsPerBar * 60.0 / style.bpm;
    AudioBuffer out(2, kRate, static_cast<int64_t>(std::llround(seconds * kRate)), true);
    // Everything is composed into the buffer first, then reverb, saturation and normalising run
    // over the whole mix in that order.
    Composer(style, out).Compose();
    AddReverb(out, style.reverb, 0.6f);
    out.Saturate(1.5f);
    out.Normalise(0.85f);
    return out;
}

std::vector<std::vector<uint8_t>> EncodeMusic()
{
    // Slot track - 1 holds each track. Each slot is written by one worker only, and the results
    // are read after both threads are joined.
    std::vector<std::vector<uint8_t>> encoded(6);
    std::vector<std::thread> workers;
    // Two workers, each taking every other track: the encoder is the slow part.
    for (int w = 0; w < 2; ++w) {
        workers.emplace_back([w, &encoded] {
            // Worker 0 takes tracks 1, 3 and 5; worker 1 takes 2, 4 and 6. Each track gets its own
            // last argument.
            for (int track = 1 + w; track <= 6; track += 2)
                encoded[track - 1] = EncodeOggVorbis(ComposeTrack(track), 0.3f, 0x56410000 + track);
        });
    }
    for (std::thread& t : workers)
        t.join();
    return encoded;
}

void SaveMusic(MediaTree& tree, const std::vector<std::vector<uint8_t>>& tracks)
{
    // Track i + 1 is written to music/dat<i + 1>.smf; an empty list writes nothing.
    for (size_t i = 0; i < tracks.size(); ++i)
        tree.SaveBytes("music/dat" + std::to_string(i + 1) + ".smf", tracks[i]);
}

}  // namespace MediaGen
