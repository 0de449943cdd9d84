/*
 * Turns an effect's name into deterministic audio. Rule_Row_Of matches the name against an ordered
 * table of name parts to pick a family. Effect then builds that family from a few primitives:
 * gliding tones, filtered noise, struck partials, plucked strings and formant syllables.
 * Synthesise_Effect normalises and fades the result and splits it into channels, which Wav_Bytes
 * turns into a PCM file. All randomness comes from Noise_Source streams seeded by a hash of the
 * name, and each primitive draws from them in call order, so reordering the calls changes the
 * output.
 */
#include "datagen/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float PI = 3.14159265f;
constexpr float TWO_PI = 6.2831853f;

bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// Multiplies by 33 and adds each byte, wrapping modulo 2^32, so a given name always yields the
// same seed and different names usually differ.
uint32_t Name_Seed(const std::string& name) {
    uint32_t h = 5381;
    for (unsigned char c : name) h = h * 33 + c;
    return h;
}

// Walks back over trailing digits and parses them, for example "bear_death3" gives 3 and "x12"
// gives 12. A name without trailing digits counts as variant 1.
int Variant(const std::string& name) {
    size_t i = name.size();
    while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
    return i < name.size() ? std::atoi(name.c_str() + i) : 1;
}

// Ramps linearly from 0 to 1 over `attack` seconds, then decays exponentially. At t = attack +
// decay the gain is e^-1, about 0.37.
float Attack_Decay(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A tone whose frequency glides from f0 to f1 (exponentially) over the sound.
Samples Tone(float seconds, float f0, float f1, float (*wave)(float), float attack, float decay) {
    // Length is truncated to whole samples, so 0.35 s becomes 15435 samples.
    Samples out(size_t(Seconds_To_Samples(seconds)));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / SAMPLE_RATE;
        // Exponential glide: at the midpoint the frequency is the geometric mean, for example 600
        // to 1800 Hz passes about 1039 Hz. f0 must be nonzero because it divides here.
        float f = f0 * std::pow(f1 / f0, t / seconds);
        // Integrating frequency into phase keeps the wave continuous while the pitch moves.
        // Computing sin(2π f t) with a changing f would jump.
        phase += f / SAMPLE_RATE;
        // Wrapping the phase to [0,1) keeps its float precision from degrading over long sounds
        // and matches the range the waveform functions expect.
        phase -= std::floor(phase);
        out[i] = wave(phase) * Attack_Decay(t, attack, decay);
    }
    return out;
}

// Filtered noise: band centre glides from c0 to c1.
Samples Noise_Band(Noise_Source& noise, float seconds, float c0, float c1, float q, float attack, float decay) {
    Samples out(size_t(Seconds_To_Samples(seconds)));
    Biquad filter;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / SAMPLE_RATE;
        // Coefficients are recomputed every 32 samples to follow the glide. Band_Pass only
        // replaces coefficients, so the filter's history survives each update and no click is
        // introduced.
        if (i % 32 == 0) filter.Band_Pass(c0 * std::pow(c1 / c0, t / seconds), q);
        out[i] = filter.Run(noise.White()) * Attack_Decay(t, attack, decay);
    }
    return out;
}

Samples Noise_Low(Noise_Source& noise, float seconds, float c0, float c1, float attack, float decay) {
    Samples out(size_t(Seconds_To_Samples(seconds)));
    Biquad filter;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / SAMPLE_RATE;
        // A Q of 0.7 gives a broad low-pass without a resonant peak at the cutoff.
        if (i % 32 == 0) filter.Low_Pass(c0 * std::pow(c1 / c0, t / seconds), 0.7f);
        out[i] = filter.Run(noise.White()) * Attack_Decay(t, attack, decay);
    }
    return out;
}

// A struck bar or bell: inharmonic partials decaying at their own rates.
Samples Bell(float seconds, float base, const float* ratios, int count, float decay) {
    // Starts zeroed because each partial is added into the buffer rather than assigned.
    Samples out(size_t(Seconds_To_Samples(seconds)), 0.0f);
    for (int k = 0; k < count; ++k) {
        float f = base * ratios[k];
        for (size_t i = 0; i < out.size(); ++i) {
            float t = float(i) / SAMPLE_RATE;
            // Partial k decays over decay/(1+0.5k) and is scaled by 1/(k+1), so higher partials
            // are quieter and die sooner. With Clink at 0.35 s the base partial decays over 0.105
            // s and the fourth over 0.042 s at a quarter of the amplitude.
            out[i] += std::sin(TWO_PI * f * t) * Attack_Decay(t, 0.002f, decay / (1 + 0.5f * float(k))) / float(k + 1);
        }
    }
    return out;
}

// A plucked string (delay line with averaging).
Samples Pluck(Noise_Source& noise, float seconds, float frequency, float damping) {
    Samples out(size_t(Seconds_To_Samples(seconds)));
    // The delay length sets the pitch: 300 Hz gives 147 samples, and 44100/147 is exactly 300 Hz.
    // Truncation makes high notes slightly sharp.
    size_t period = size_t(float(SAMPLE_RATE) / frequency);
    std::vector<float> line(period);
    // Filling the line with white noise gives the initial pluck its broadband attack.
    for (float& v : line) v = noise.White();
    for (size_t i = 0; i < out.size(); ++i) {
        size_t k = i % period;
        float next = line[(k + 1) % period];
        out[i] = line[k];
        // Overwriting in place means the averaged value is read again one period later. Averaging
        // neighbours smooths the waveform each pass, and a damping below 1 makes it die away.
        line[k] = (line[k] + next) * 0.5f * damping;
    }
    return out;
}

// One voiced syllable: a pulse train through two formant filters.
Samples Syllable(Noise_Source& noise, float seconds, float pitch, float pitch_end, float f1, float f2, float rasp) {
    Samples out(size_t(Seconds_To_Samples(seconds)));
    Biquad a, b;
    // The two band-passes act as vowel formants. Their higher Q values (5 and 7) give narrow peaks
    // that shape the saw into a vowel-like sound.
    a.Band_Pass(f1, 5);
    b.Band_Pass(f2, 7);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / SAMPLE_RATE;
        // Pitch glides linearly here, unlike Tone's exponential glide.
        float f = pitch + (pitch_end - pitch) * t / seconds;
        // Adds a ±3% vibrato at 5.5 Hz.
        f *= 1 + 0.03f * std::sin(TWO_PI * 5.5f * t);
        phase += f / SAMPLE_RATE;
        phase -= std::floor(phase);
        // `rasp` mixes white noise into the saw source for a hoarse voice; 0 gives a clean buzz.
        float source = Saw(phase) + rasp * noise.White();
        // A half-sine envelope that is zero at both ends, so syllables start and stop without
        // clicks and overlap smoothly.
        float env = std::sin(PI * std::min(1.0f, t / seconds));
        // The second formant is mixed at 0.6 so the first dominates.
        out[i] = (a.Run(source) * 1.0f + b.Run(source) * 0.6f) * env;
    }
    return out;
}

Samples Silence(float seconds) { return Samples(size_t(Seconds_To_Samples(seconds)), 0.0f); }

// ---- Families ----

Samples Explosion(Noise_Source& n, float size, float pitch) {
    // Size stretches length and decay. Size 0.6 gives 1.02 s, for example.
    float seconds = 0.6f + 0.7f * size;
    // Low-passed noise whose cutoff falls from 3000 to 200 Hz (times pitch) forms the rumbling
    // body.
    Samples out = Noise_Low(n, seconds, 3000 * pitch, 200 * pitch, 0.004f, 0.18f + 0.25f * size);
    // A falling sine adds the low boom under the noise.
    Mix_Into(out, Tone(seconds, 90 * pitch, 28 * pitch, Sine, 0.003f, 0.25f + 0.2f * size), 0, 1.2f);
    // A short high noise burst adds the initial crack; it is not scaled by pitch.
    Mix_Into(out, Noise_Band(n, 0.08f, 5000, 2000, 1, 0.001f, 0.03f), 0, 0.8f);
    return out;
}

Samples Impact(Noise_Source& n, float weight, float pitch) {
    float seconds = 0.12f + 0.25f * weight;
    // A falling sine thump plus a brief low-passed noise tick; heavier weights last longer and
    // decay more slowly.
    Samples out = Tone(seconds, 160 * pitch, 50 * pitch, Sine, 0.002f, 0.05f + 0.08f * weight);
    Mix_Into(out, Noise_Low(n, seconds, 4000 * pitch, 400, 0.001f, 0.02f + 0.03f * weight), 0, 0.9f);
    return out;
}

Samples Whoosh(Noise_Source& n, float seconds, float c0, float c1) {
    // Attack is 45% of the length and decay 25%, so the swell peaks near the middle instead of
    // starting at full level.
    Samples out = Noise_Band(n, seconds, c0, c1, 2.5f, seconds * 0.45f, seconds * 0.25f);
    return out;
}

Samples Clink(float base, float seconds) {
    // These ratios are not whole-number multiples, which makes the partials sound metallic rather
    // than pitched.
    const float ratios[] = {1.0f, 2.76f, 5.4f, 8.93f};
    return Bell(seconds, base, ratios, 4, seconds * 0.3f);
}

Samples Chime(float base, float seconds) {
    // Near-harmonic ratios give a more tonal, bell-like chime than Clink.
    const float ratios[] = {1.0f, 2.0f, 3.0f, 4.2f};
    return Bell(seconds, base, ratios, 4, seconds * 0.35f);
}

// Notes one after another (semitones above base), each a soft chime.
Samples Arpeggio(const int* steps, int count, float base, float note_seconds, float (*wave)(float)) {
    // Leaves 0.4 s after the last onset for its ring. Mix_Into would extend the buffer anyway if a
    // note ran past.
    Samples out = Silence(note_seconds * float(count) + 0.4f);
    for (int k = 0; k < count; ++k) {
        // Converts semitones to a frequency ratio: 7 steps gives 2^(7/12) ≈ 1.498.
        float f = base * std::pow(2.0f, float(steps[k]) / 12);
        // Each note lasts 0.35 s past the next note's onset, so the notes overlap into a legato
        // run.
        Mix_Into(out, Tone(note_seconds + 0.35f, f, f, wave, 0.005f, 0.18f), Seconds_To_Samples(note_seconds * float(k)), 0.7f);
    }
    return out;
}

Samples Shimmer(Noise_Source& n, float seconds, float base, float rise) {
    Samples out = Silence(seconds);
    for (int k = 0; k < 5; ++k) {
        // Five partials at 1, 1.5, 2, 2.5 and 3 times base, each detuned upward by k%, so they
        // beat against each other.
        float f = base * (1 + 0.5f * float(k)) * (1 + 0.01f * float(k));
        Samples t = Tone(seconds, f, f * rise, Sine, seconds * 0.3f, seconds * 0.35f);
        // Tremolo between 0.2 and 1.0 at 7+k Hz, a different rate per partial, gives the shimmer.
        for (size_t i = 0; i < t.size(); ++i) t[i] *= 0.6f + 0.4f * std::sin(TWO_PI * (7 + float(k)) * float(i) / SAMPLE_RATE);
        // Higher partials are mixed quieter: 0.5, then about 0.38, 0.31, and so on.
        Mix_Into(out, t, 0, 0.5f / (1 + 0.3f * float(k)));
    }
    // A faint high band of noise adds sparkle over the tones.
    Mix_Into(out, Noise_Band(n, seconds, 6000, 9000, 4, seconds * 0.3f, seconds * 0.3f), 0, 0.3f);
    return out;
}

Samples Beeps(int count, float frequency, float on, float off) {
    // The total length covers every on/off pair, so the sound ends with a full gap.
    Samples out = Silence((on + off) * float(count));
    for (int k = 0; k < count; ++k)
        Mix_Into(out, Tone(on, frequency, frequency, Square, 0.003f, on * 0.8f), Seconds_To_Samples((on + off) * float(k)), 0.5f);
    return out;
}

Samples Zap(Noise_Source& n, float seconds, float pitch) {
    Samples out(size_t(Seconds_To_Samples(seconds)));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / SAMPLE_RATE;
        // The frequency is jittered by up to ±50% on every sample for an unstable, crackling
        // pitch.
        float f = pitch * (1 + 0.5f * n.White());
        phase += f / SAMPLE_RATE;
        phase -= std::floor(phase);
        // The buffer uses three random draws per sample, in a fixed order. About 3% of samples are
        // ducked to 0.2 gain for a sputtering texture.
        out[i] = (Square(phase) * 0.6f + n.White() * 0.4f) * Attack_Decay(t, 0.002f, seconds * 0.4f) *
                 (n.Uniform() < 0.97f ? 1.0f : 0.2f);
    }
    Biquad hp;
    hp.High_Pass(300, 0.7f);
    // A 300 Hz high-pass removes the low rumble that the jitter and noise produce.
    for (float& s : out) s = hp.Run(s);
    return out;
}

Samples Growl(Noise_Source& n, float seconds, float pitch, float end_pitch) {
    // Fixed formants at 500 and 1100 Hz with heavy rasp make a throaty voice; only the length and
    // pitch glide vary.
    return Syllable(n, seconds, pitch, end_pitch, 500, 1100, 0.6f);
}

// A tone that repeats exactly: `seconds` holds whole cycles of every part.
Samples Loop_Drone(Noise_Source& n, float seconds, float base, float pulse_hz, float noise_amount) {
    Samples out(size_t(Seconds_To_Samples(seconds)));
    // Round every frequency to whole cycles in the loop.
    auto whole = [&](float f) { return std::round(f * seconds) / seconds; };
    float f0 = whole(base), f1 = whole(base * 1.5f), f2 = whole(base * 2.01f), p = whole(pulse_hz);
    Samples noise(out.size());
    for (float& v : noise) v = n.White();
    // Crossfade the noise with itself shifted by half the loop so its ends meet.
    Biquad filter;
    filter.Low_Pass(1200, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / SAMPLE_RATE;
        float tone = std::sin(TWO_PI * f0 * t) * 0.5f + std::sin(TWO_PI * f1 * t) * 0.25f + std::sin(TWO_PI * f2 * t) * 0.15f;
        float pulse = 0.65f + 0.35f * std::sin(TWO_PI * p * t);
        float phase = float(i) / float(out.size());
        // A raised cosine that is 0 at both ends of the loop and 1 in the middle.
        float w = 0.5f - 0.5f * std::cos(TWO_PI * phase);
        // At i = 0 the noise value comes from noise[N/2]. Near the end it comes from noise[N/2 −
        // 1], its neighbour, so the noise runs continuously across the wrap point.
        float ns = noise[i] * w + noise[(i + out.size() / 2) % out.size()] * (1 - w);
        // `noise_amount` scales the noise bed, from 0.05 for orbital to 0.5 for the default loop.
        out[i] = tone * pulse + ns * noise_amount;
    }
    // Filter twice around the loop so the filter state wraps too.
    Samples filtered = out;
    // The first pass only warms the filter up. The second pass overwrites every value using state
    // carried from the loop's end, so the start is filtered as if the loop had just played.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < out.size(); ++i) filtered[i] = filter.Run(out[i]);
    // Mixes 70% dry with 30% low-passed signal.
    for (size_t i = 0; i < out.size(); ++i) out[i] = out[i] * 0.7f + filtered[i] * 0.3f;
    return out;
}

Samples Heart_Beat(Noise_Source& n) {
    Samples out = Silence(0.8f);
    // The second, quieter and lower impact 0.22 s after the first makes the double beat.
    Mix_Into(out, Impact(n, 0.4f, 0.5f), 0, 1.0f);
    Mix_Into(out, Impact(n, 0.3f, 0.45f), Seconds_To_Samples(0.22f), 0.7f);
    return out;
}

// Speech: one or two syllables in a character's voice.
Samples Speech(Noise_Source& n, const std::string& name, int variant) {
    // Defaults for any voice no rule below matches. Later rules overwrite earlier ones, so a name
    // holding several character parts takes the last match's values.
    float pitch = 180, f1 = 700, f2 = 1200, rasp = 0.1f;
    if (Has(name, "director")) pitch = 95, f1 = 600, f2 = 1000;
    if (Has(name, "sheep")) pitch = 320, f1 = 900, f2 = 2300, rasp = 0.25f;
    if (Has(name, "frogsy")) pitch = 110, f1 = 450, f2 = 900, rasp = 0.5f;
    if (Has(name, "metagod")) pitch = 70, f1 = 500, f2 = 850;
    if (Has(name, "shady_bird") || Has(name, "raven")) pitch = 420, f1 = 1000, f2 = 2400, rasp = 0.3f;
    if (Has(name, "taxman")) pitch = 150, f1 = 650, f2 = 1700;
    if (Has(name, "weaponsmith")) pitch = 125, f1 = 750, f2 = 1300, rasp = 0.2f;
    // Numbered boss and prisoner lines shift pitch by variant; for example, boss_speech_2 is
    // pitched at 125 Hz.
    if (Has(name, "boss_speech_")) pitch = 85 + 20 * float(variant), f1 = 550, f2 = 1000, rasp = 0.3f;
    if (Has(name, "prisoner")) pitch = 240 + 15 * float(variant), f1 = 800, f2 = 1500;
    const float vowels[5][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {440, 1020}};
    // The vowel and pitch choices come from a stream seeded by the name, separate from `n`, so
    // they depend only on the name.
    Noise_Source pick(Name_Seed(name));
    int syllables = Has(name, "shout") ? 3 : 2;
    float each = Has(name, "shout") ? 0.14f : 0.075f;
    // Adds 20 ms of padding after the last syllable.
    Samples out = Silence(each * float(syllables) + 0.02f);
    for (int k = 0; k < syllables; ++k) {
        // The % 5 keeps the index inside the five vowel rows even if the product rounds up to 5.
        int v = int(pick.Uniform() * 5) % 5;
        // The vowel table is scaled by the voice's formants relative to the defaults of 700 and
        // 1200 Hz, so each voice keeps its timbre across vowels.
        float vf1 = vowels[v][0] * f1 / 700, vf2 = vowels[v][1] * f2 / 1200;
        // Each syllable's pitch varies from 0.9 to 1.15 of the voice's pitch.
        float p = pitch * (0.9f + 0.25f * pick.Uniform());
        // Every syllable rises to 1.05 of its pitch except the last, which falls to 0.85 like the
        // end of a sentence.
        Mix_Into(out, Syllable(n, each, p, p * (k + 1 == syllables ? 0.85f : 1.05f), vf1, vf2, rasp), Seconds_To_Samples(each * float(k)), 1);
    }
    if (Has(name, "metagod")) {  // a cavernous echo
        Samples echo = out;
        // Extends by 0.09 s (3969 samples) so the delayed copy fits.
        out.resize(out.size() + size_t(Seconds_To_Samples(0.09f)), 0.0f);
        Mix_Into(out, echo, Seconds_To_Samples(0.09f), 0.4f);
    }
    return out;
}

// Which family of sound a name makes. Rules are tried in order and the first
// whose part occurs in the name wins, so the more telling parts come first:
// "hero_shoot_fail" is a failure before it is a shot.
struct Effect_Rule_Row {
    Effect_Rule rule;
    const char* name;
    // Entries not given in the table are null pointers, which Rule_Row_Of skips.
    const char* parts[8];
};

// Order matters. For example, "respawn" reaches portal before magic's "spawn", and "gift_collect"
// reaches ding before magic's "gift".
const Effect_Rule_Row EFFECT_RULES[] = {
    {Effect_Rule::test_tone, "test_tone", {"debug_"}},
    {Effect_Rule::fail, "fail", {"_fail", "shutdown"}},
    {Effect_Rule::loop, "loop", {"_loop"}},
    {Effect_Rule::heart_beat, "heart_beat", {"heart_beat"}},
    {Effect_Rule::speech, "speech", {"speech", "help_shout"}},
    {Effect_Rule::bark, "bark", {"dog_bark"}},
    {Effect_Rule::growl, "growl", {"bear_damage", "bear_death", "death_monster", "minion_death"}},
    {Effect_Rule::alert, "alert", {"escaper_wake"}},
    {Effect_Rule::rising, "rising", {"escaper_caught"}},
    {Effect_Rule::falling, "falling", {"escaper_escaped"}},
    {Effect_Rule::warning, "warning", {"warn", "beep", "ping", "timeout"}},
    {Effect_Rule::bleat, "bleat", {"sheep_shoot"}},
    {Effect_Rule::explosion, "explosion", {"explosion", "death_final", "death_moment", "pod_break", "mine_triggered"}},
    {Effect_Rule::clink, "clink", {"metal_clink", "bullet_hit"}},
    {Effect_Rule::chime, "chime", {"impact_crystal", "death_crystal"}},
    {Effect_Rule::shimmer_hit, "shimmer_hit", {"magic_shield"}},
    {Effect_Rule::squish, "squish", {"mushy"}},
    {Effect_Rule::rustle, "rustle", {"shrub"}},
    {Effect_Rule::arrow_hit, "arrow_hit", {"impact_arrow"}},
    {Effect_Rule::thud, "thud", {"tiny_thud", "thump", "hit_impact", "bombshroom_hit", "button_hit", "big_attack_hit"}},
    {Effect_Rule::foot_step, "foot_step", {"foot_step"}},
    {Effect_Rule::rubble, "rubble", {"death_rock"}},
    {Effect_Rule::rattle, "rattle", {"death_skellington"}},
    {Effect_Rule::timber, "timber", {"death_tree", "death_wooden"}},
    {Effect_Rule::shatter, "shatter", {"death_ceramic"}},
    {Effect_Rule::zap, "zap", {"electric", "zap", "shock"}},
    {Effect_Rule::bow, "bow", {"attack_small_bow"}},
    {Effect_Rule::swing, "swing", {"attack_large", "attack_small_sword", "attack_throw", "rollerball_attack", "king_attack"}},
    {Effect_Rule::woosh, "woosh", {"woosh"}},
    {Effect_Rule::flame, "flame", {"flamethrower"}},
    {Effect_Rule::gun, "gun", {"machinegun_shoot", "bullet_fire"}},
    {Effect_Rule::lob, "lob", {"grenade_shoot", "mine_shoot", "candy_hammer"}},
    {Effect_Rule::charge, "charge", {"prepare"}},
    {Effect_Rule::shot, "shot", {"beam", "shoot", "spirit_blast"}},
    {Effect_Rule::arming, "arming", {"mine_arming"}},
    {Effect_Rule::fanfare, "fanfare", {"quest_complete"}},
    {Effect_Rule::ding, "ding", {"loot_collect", "shop_buy", "gift_collect", "weapon_generic_pickup", "spirit_collect"}},
    {Effect_Rule::menu, "menu", {"menu_"}},
    {Effect_Rule::portal, "portal", {"teleport", "portal", "respawn", "rise_up", "tree_open"}},
    {Effect_Rule::magic, "magic", {"spawn", "magic", "cast", "boost", "rage", "gift", "escalate", "activate"}},
    {Effect_Rule::drop, "drop", {"weapon_generic_drop"}},
    {Effect_Rule::ignite, "ignite", {"fire_start"}},
};

// Has no parts, so it is never matched; it serves as the result when no row matches.
const Effect_Rule_Row BLIP_RULE = {Effect_Rule::blip, "blip", {}};

const Effect_Rule_Row& Rule_Row_Of(const std::string& name) {
    for (const Effect_Rule_Row& row : EFFECT_RULES)
        for (const char* part : row.parts)
            if (part && Has(name, part)) return row;
    return BLIP_RULE;
}

Samples Effect(const std::string& name, Noise_Source& n) {
    // Numbered variants step in pitch; on top of that every name gets its own
    // small shift in pitch and length, so no two effects of a family sound
    // (or encode) the same.
    int v = Variant(name);
    // XORing the seed gives `pick` a stream different from the one Synthesise_Effect seeds `n`
    // with for the same name.
    Noise_Source pick(Name_Seed(name) ^ 0x9E3779B97F4A7C15ull);
    // The variant factor cycles through five values: v = 1 gives 1.0, v = 2 gives 1.12, v = 3
    // gives 0.94, v = 4 gives 1.06 and v = 5 gives 0.88. It is then multiplied by a per-name
    // factor from 0.94 to 1.06.
    float vary = (1 + 0.06f * float((v * 7) % 5 - 2)) * (0.94f + 0.12f * pick.Uniform());
    // Lengths are scaled by a per-name factor from 0.92 to 1.08.
    float stretch = 0.92f + 0.16f * pick.Uniform();

    switch (Rule_Row_Of(name).rule) {
        // A steady 440 Hz sine for 1 s. The decay of 10 barely lowers it, leaving about 0.9 at the
        // end.
        case Effect_Rule::test_tone: return Tone(1.0f, 440, 440, Sine, 0.01f, 10);

        case Effect_Rule::fail: {
            // A low buzz that drops: the game refused. Each refusal its own
            // length, pitch and number of buzzes.
            int buzzes = Has(name, "shop") || Has(name, "shutdown") ? 2 : 1;
            float each = 0.16f * stretch;
            Samples out = Silence(each * float(buzzes) + 0.05f);
            for (int k = 0; k < buzzes; ++k)
                Mix_Into(out, Tone(each, 240 * vary, 120 * vary, Square, 0.005f, each * 0.5f),
                         Seconds_To_Samples((each + 0.04f) * float(k)), 1.0f);
            return out;
        }

        // Loops must repeat without a seam: Loop_Drone holds whole cycles.
        case Effect_Rule::loop:
            // Loops ignore `stretch` because Loop_Drone relies on exact 1 s or 2 s lengths.
            if (Has(name, "portal")) return Loop_Drone(n, 2.0f, 110 * vary, 2, 0.15f);
            if (Has(name, "rage")) return Loop_Drone(n, 2.0f, 55 * vary, 4, 0.35f);
            if (Has(name, "orbital")) return Loop_Drone(n, 1.0f, 220 * vary, 6, 0.05f);
            return Loop_Drone(n, 1.0f, 80 * vary, 8, 0.5f);
        case Effect_Rule::heart_beat: return Heart_Beat(n);

        case Effect_Rule::speech: return Speech(n, name, v);
        case Effect_Rule::bark: {
            Samples out = Growl(n, 0.16f * stretch, 420 * vary, 300 * vary);
            Mix_Into(out, Noise_Band(n, 0.05f, 1500, 800, 2, 0.001f, 0.02f), 0, 0.5f);
            return out;
        }
        case Effect_Rule::growl:
            if (Has(name, "bear_damage")) return Growl(n, 0.28f * stretch, 140 * vary, 100 * vary);
            if (Has(name, "bear_death")) return Growl(n, 0.9f * stretch, 150 * vary, 60 * vary);
            if (Has(name, "death_monster")) return Growl(n, 0.6f * stretch, 110 * vary, 55 * vary);
            return Growl(n, 0.3f * stretch, 260 * vary, 150 * vary);

        // The escaper wakes with a trill; caught, it whistles upward, and its
        // escape slides down.
        case Effect_Rule::alert: {
            const int trill[] = {0, 3, 0, 3, 7};
            return Arpeggio(trill, 5, 880 * vary, 0.045f * stretch, Triangle);
        }
        case Effect_Rule::rising: return Tone(0.35f * stretch, 600 * vary, 1800 * vary, Triangle, 0.01f, 0.3f);
        case Effect_Rule::falling: return Tone(0.35f * stretch, 1800 * vary, 600 * vary, Triangle, 0.01f, 0.3f);

        case Effect_Rule::warning:
            if (Has(name, "subtle")) return Beeps(1, 880 * vary, 0.12f * stretch, 0.05f);
            if (Has(name, "boss")) return Beeps(3, 440 * vary, 0.18f * stretch, 0.08f);
            if (Has(name, "meteorite")) return Beeps(4, 1200 * vary, 0.06f * stretch, 0.04f);
            return Beeps(2, 1000 * vary, 0.08f * stretch, 0.06f);
        case Effect_Rule::bleat: return Syllable(n, 0.35f * stretch, 330 * vary, 300 * vary, 900, 2300, 0.3f);

        case Effect_Rule::explosion:
            if (Has(name, "death_moment")) return Explosion(n, 0.5f * stretch, 0.6f * vary);
            // Size is 0.2 for small or mine blasts, 1.0 for meteorites and final deaths, and 0.6
            // otherwise, before stretching.
            return Explosion(n,
                             (Has(name, "small") || Has(name, "mine") ? 0.2f
                              : Has(name, "meteorite") || Has(name, "final") ? 1.0f
                                                                             : 0.6f) * stretch,
                             vary);

        case Effect_Rule::clink: return Clink(1800 * vary, 0.35f * stretch);
        case Effect_Rule::chime: return Chime(1400 * vary, (Has(name, "death") ? 1.0f : 0.5f) * stretch);
        case Effect_Rule::shimmer_hit: return Shimmer(n, 0.5f * stretch, 700 * vary, 1.3f);
        case Effect_Rule::squish: {
            Samples out = Noise_Low(n, 0.25f * stretch, 900 * vary, 200, 0.005f, 0.06f);
            Mix_Into(out, Tone(0.25f * stretch, 120 * vary, 70, Sine, 0.005f, 0.08f), 0, 0.8f);
            return out;
        }
        case Effect_Rule::rustle: return Noise_Band(n, 0.3f * stretch, 2500 * vary, 1500, 1.5f, 0.01f, 0.08f);
        case Effect_Rule::arrow_hit: {
            Samples out = Impact(n, 0.15f * stretch, 1.6f * vary);
            Mix_Into(out, Pluck(n, 0.15f, 300 * vary, 0.97f), 0, 0.4f);
            return out;
        }
        case Effect_Rule::thud:
            if (Has(name, "tiny")) return Impact(n, 0.1f * stretch, 1.3f * vary);
            if (Has(name, "big")) return Impact(n, 0.8f * stretch, 0.8f * vary);
            return Impact(n, 0.35f * stretch, vary);
        case Effect_Rule::foot_step: {
            Samples out = Noise_Band(n, 0.1f * stretch, 350 * vary, 250 * vary, 1.2f, 0.003f, 0.025f);
            Mix_Into(out, Tone(0.1f * stretch, 90 * vary, 60, Sine, 0.002f, 0.03f), 0, 0.5f);
            return out;
        }

        case Effect_Rule::rubble: {
            Samples out = Silence(0.7f * stretch);
            for (int k = 0; k < 6; ++k)
                Mix_Into(out, Impact(n, 0.2f, (0.6f + 0.3f * n.Uniform()) * vary), Seconds_To_Samples(0.08f * float(k) * stretch), 0.8f);
            return out;
        }
        case Effect_Rule::rattle: {
            Samples out = Silence(0.6f * stretch);
            for (int k = 0; k < 8; ++k)
                Mix_Into(out, Clink((900 + 600 * n.Uniform()) * vary, 0.08f), Seconds_To_Samples(0.06f * float(k) * stretch), 0.5f);
            return out;
        }
        case Effect_Rule::timber: {
            // A low groan glide is followed by a cracking noise band that starts 0.1 s later.
            Samples out = Growl(n, 0.5f * stretch, 60 * vary, 40), crack = Noise_Band(n, 0.4f, 1200 * vary, 300, 1, 0.002f, 0.1f);
            Mix_Into(out, crack, Seconds_To_Samples(0.1f), 1.0f);
            return out;
        }
        case Effect_Rule::shatter: {
            Samples out = Noise_Band(n, 0.5f * stretch, 5000 * vary, 3000, 1, 0.001f, 0.1f);
            // Four high clinks at 0.05 s intervals over a hiss form the breaking sound.
            for (int k = 0; k < 4; ++k)
                Mix_Into(out, Clink((2500 + 1500 * n.Uniform()) * vary, 0.15f), Seconds_To_Samples(0.05f * float(k)), 0.4f);
            return out;
        }
        case Effect_Rule::zap: return Zap(n, (Has(name, "tiny") ? 0.15f : 0.45f) * stretch, 90 * vary);

        case Effect_Rule::bow: {
            Samples out = Pluck(n, 0.35f * stretch, 180 * vary, 0.996f);
            // The string's twang plus a short whoosh for the arrow leaving.
            Mix_Into(out, Whoosh(n, 0.25f, 3000 * vary, 1500), 0, 0.5f);
            return out;
        }
        case Effect_Rule::swing:
            if (Has(name, "attack_large")) return Whoosh(n, 0.45f * stretch, 500 * vary, 180);
            if (Has(name, "king")) return Whoosh(n, 0.5f * stretch, 400 * vary, 150);
            return Whoosh(n, 0.3f * stretch, 1800 * vary, 600);
        case Effect_Rule::woosh: return Whoosh(n, 1.2f * stretch, 4000 * vary, 300);

        case Effect_Rule::flame: return Noise_Low(n, 0.6f * stretch, 1500 * vary, 800, 0.03f, 0.3f);
        case Effect_Rule::gun: {
            Samples out = Noise_Band(n, 0.12f * stretch, 2500 * vary, 800, 1, 0.001f, 0.03f);
            Mix_Into(out, Impact(n, 0.1f, 1.2f * vary), 0, 0.6f);
            // Only the gun family applies its own Normalise. Synthesise_Effect normalises again
            // afterwards, which rescales this result to the final peak.
            if (Has(name, "tiny")) Normalise(out, 0.5f);
            return out;
        }
        case Effect_Rule::lob:
            if (Has(name, "candy")) return Tone(0.35f * stretch, 200 * vary, 600 * vary, Triangle, 0.002f, 0.12f);
            return Tone(0.2f * stretch, 500 * vary, 120 * vary, Triangle, 0.002f, 0.07f);
        case Effect_Rule::charge:
            if (Has(name, "rollerball")) return Tone(0.6f * stretch, 100 * vary, 400 * vary, Square, 0.3f, 0.2f);
            return Tone(0.8f * stretch, 150 * vary, 900 * vary, Saw, 0.5f, 0.2f);
        case Effect_Rule::shot:
            // Bosses fire long and low, turrets short and sharp.
            if (Has(name, "boss")) return Tone(0.5f * stretch, 900 * vary, 120 * vary, Saw, 0.004f, 0.2f);
            if (Has(name, "turret")) return Tone(0.2f * stretch, 1800 * vary, 500 * vary, Square, 0.001f, 0.06f);
            return Tone(0.35f * stretch, 1400 * vary, 250 * vary, Saw, 0.002f, 0.12f);
        case Effect_Rule::arming: return Beeps(2, 1500 * vary, 0.05f * stretch, 0.05f);

        case Effect_Rule::fanfare: {
            const int fanfare[] = {0, 4, 7, 12, 7, 12};
            return Arpeggio(fanfare, 6, 523 * vary, 0.12f * stretch, Triangle);
        }
        case Effect_Rule::ding:
            if (Has(name, "spirit")) {
                const int up[] = {0, 4, 7, 11};
                return Arpeggio(up, 4, 784 * vary, 0.05f * stretch, Sine);
            } else {
                const int ding[] = {0, 7, 12};
                // Shop purchases play all three notes; other pickups play only the first two.
                return Arpeggio(ding, Has(name, "shop") ? 3 : 2, 1046 * vary, 0.07f * stretch, Sine);
            }
        case Effect_Rule::menu: {
            bool change = Has(name, "change");
            // Menu "change" sounds are a short fixed pitch; other menu sounds rise from 900 to
            // 1300 Hz.
            return Tone((change ? 0.05f : 0.1f) * stretch, (change ? 1400.0f : 900.0f) * vary,
                        (change ? 1400.0f : 1300.0f) * vary, Triangle, 0.002f, 0.03f);
        }

        case Effect_Rule::portal: return Shimmer(n, 0.9f * stretch, 300 * vary, 2.0f);
        case Effect_Rule::magic: {
            bool end = Has(name, "end");
            // "end" effects are shorter and glide down to half their pitch; others rise by 1.6.
            return Shimmer(n, (end ? 0.4f : 0.6f) * stretch, (end ? 500.0f : 400.0f) * vary, end ? 0.5f : 1.6f);
        }
        case Effect_Rule::drop: return Impact(n, 0.3f * stretch, 1.4f * vary);
        case Effect_Rule::ignite: return Noise_Low(n, 0.5f * stretch, 600 * vary, 2500, 0.15f, 0.2f);
        case Effect_Rule::blip: break;
    }
    // Anything else: a soft blip.
    return Tone(0.15f * stretch, 660 * vary, 440 * vary, Triangle, 0.005f, 0.05f);
}

}  // namespace

Effect_Rule Effect_Rule_Of(const std::string& name) { return Rule_Row_Of(name).rule; }

const char* Effect_Rule_Name(Effect_Rule rule) {
    for (const Effect_Rule_Row& row : EFFECT_RULES)
        if (row.rule == rule) return row.name;
    // The blip rule has no row in EFFECT_RULES, so it and any unmatched rule fall back to the blip
    // row's name.
    return BLIP_RULE.name;
}

// Maps Uniform's [0,1) to [-1,1).
float Noise_Source::White() { return Uniform() * 2 - 1; }

// Three xor-shift steps advance the 64-bit state. A zero state would stay zero forever, which the
// constructor avoids by replacing a zero seed.
float Noise_Source::Uniform() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    // The multiplied state's top 24 bits are scaled by 2^-24, giving values in [0,1) that fit a
    // float's mantissa exactly.
    return float(uint32_t((state * 0x2545F4914F6CDD1Dull) >> 40)) * (1.0f / 16777216.0f);
}

void Biquad::Low_Pass(float f, float q) {
    // Every coefficient is divided by a0, so Run needs no separate normalising term.
    float w = TWO_PI * f / SAMPLE_RATE, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    b0 = (1 - c) / 2 / a0, b1 = (1 - c) / a0, b2 = (1 - c) / 2 / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
}

void Biquad::High_Pass(float f, float q) {
    float w = TWO_PI * f / SAMPLE_RATE, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = (1 + c) / 2 / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
}

void Biquad::Band_Pass(float f, float q) {
    // The centre frequency is clamped to 0.45 of the sample rate (19845 Hz). This keeps glides
    // such as Shimmer's 9000 Hz band below the Nyquist limit.
    float w = TWO_PI * std::min(f, SAMPLE_RATE * 0.45f) / SAMPLE_RATE, alpha = std::sin(w) / (2 * q), c = std::cos(w),
          a0 = 1 + alpha;
    b0 = alpha / a0, b1 = 0, b2 = -alpha / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
}

float Biquad::Run(float x) {
    // Direct form I: the two previous inputs and outputs are stored in the struct, so one Biquad
    // must process one continuous signal in order.
    float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
}

// Truncates toward zero: 0.075 s gives 3307 samples.
int Seconds_To_Samples(float seconds) { return int(seconds * SAMPLE_RATE); }

float Sine(float phase) { return std::sin(TWO_PI * phase); }
// The ±0.8 level keeps the square's loudness closer to the other waveforms.
float Square(float phase) { return phase < 0.5f ? 0.8f : -0.8f; }
float Saw(float phase) { return 2 * phase - 1; }
// Rises from -1 at phase 0 to 1 at phase 0.5, then falls back to -1 at phase 1.
float Triangle(float phase) { return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase; }

void Mix_Into(Samples& target, const Samples& source, int offset, float gain) {
    // A negative offset leaves the target unchanged.
    if (offset < 0) return;
    // Grows the target with zeros so a source running past its end is mixed in rather than cut
    // off.
    if (target.size() < size_t(offset) + source.size()) target.resize(size_t(offset) + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[size_t(offset) + i] += source[i] * gain;
}

void Normalise(Samples& samples, float peak) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::fabs(s));
    // A silent buffer is left as is rather than divided by a near-zero peak.
    if (top <= 1e-9f) return;
    // Scales down as well as up, so every result ends with its loudest sample exactly at `peak`.
    for (float& s : samples) s *= peak / top;
}

void Fade_Ends(Samples& samples, float seconds) {
    // The fade length is capped at half the buffer so the two ramps never overlap. A 3 ms fade is
    // 132 samples.
    size_t n = std::min(samples.size() / 2, size_t(Seconds_To_Samples(seconds)));
    for (size_t i = 0; i < n; ++i) {
        float k = float(i) / float(n);
        samples[i] *= k;
        // The same factor applies to mirrored samples, so the start ramps up from 0 and the end
        // ramps down to 0.
        samples[samples.size() - 1 - i] *= k;
    }
}

std::vector<uint8_t> Wav_Bytes(const std::vector<Samples>& channels) {
    // The first channel sets the frame count. Shorter channels are padded with silence and longer
    // ones are truncated.
    size_t frames = channels.empty() ? 0 : channels[0].size();
    uint16_t count = uint16_t(channels.size());
    uint32_t data_size = uint32_t(frames * count * 2);
    std::vector<uint8_t> out;
    // Both helpers write integers little-endian, as the WAV format requires.
    auto u32 = [&](uint32_t v) { for (int k = 0; k < 4; ++k) out.push_back(uint8_t(v >> (8 * k))); };
    auto u16 = [&](uint16_t v) { out.push_back(uint8_t(v)), out.push_back(uint8_t(v >> 8)); };
    auto tag = [&](const char* t) {
        for (int k = 0; k < 4; ++k) out.push_back(uint8_t(t[k]));
    };
    tag("RIFF");
    // RIFF size counts everything after this field: the 36 header bytes that follow plus the data.
    u32(36 + data_size);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(count);
    u32(SAMPLE_RATE);
    // Byte rate is frames per second times the bytes per frame (2 per channel).
    u32(SAMPLE_RATE * count * 2);
    u16(uint16_t(count * 2));
    u16(16);
    tag("data");
    u32(data_size);
    for (size_t i = 0; i < frames; ++i)
        for (const Samples& c : channels) {
            // Clamping keeps out-of-range samples from wrapping around when converted to 16 bits.
            float s = std::max(-1.0f, std::min(1.0f, i < c.size() ? c[i] : 0.0f));
            u16(uint16_t(int16_t(std::lround(s * 32767))));
        }
    return out;
}

std::vector<Samples> Synthesise_Effect(const std::string& name) {
    // The seed is fixed by the name, so the same name always gives identical samples.
    Noise_Source noise(Name_Seed(name));
    Samples mono = Effect(name, noise);
    bool loop = Has(name, "_loop");
    // Footsteps and menu sounds are normalised to a quieter 0.5 peak because they repeat often.
    Normalise(mono, Has(name, "foot_step") || Has(name, "menu_") ? 0.5f : 0.8f);
    // Loops skip the fade, because silencing their ends would put a dip at every repeat.
    if (!loop) Fade_Ends(mono, 0.003f);
    if (Has(name, "debug_stereo")) {
        Samples silent(mono.size(), 0.0f);
        // Debug stereo sounds put the effect on the named side and silence on the other, or on
        // both sides if no side is named.
        if (Has(name, "left")) return {mono, silent};
        if (Has(name, "right")) return {silent, mono};
        return {mono, mono};
    }
    return {mono};
}
