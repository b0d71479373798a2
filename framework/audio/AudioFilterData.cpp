/*
 * Moves filter and fade settings between JSON and plain records, and copies filter records into
 * the engine's filter components. One table of keys and float members per filter record drives
 * both reading and writing, so the two directions use the same names. Values that are not floats,
 * such as curves, the reverb preset and the fade type, are handled beside the tables.
 * AudioFiltersHolder gathers the optional records and passes each a longer `where` path, so an
 * error names the exact field.
 */
#include "framework/audio/AudioFilterData.h"

#include "engine/audio/AudioChorusFilter.h"
#include "engine/audio/AudioDistortionFilter.h"
#include "engine/audio/AudioEchoFilter.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/core/Errors.h"
#include "framework/audio/AudioFiltersHolder.h"

#include <utility>
#include <vector>

namespace fw {

namespace {

// Pairs a JSON key with a pointer to a float member. For the entry "delay" of the echo table,
// `record.*member` is `record.delay`.
template <class R> using Fields = std::vector<std::pair<const char*, float R::*>>;

// Needed because find on a JSON value that is not an object just reports no match. Without this
// check a list or a number would read as a record with all its keys missing.
void CheckObject(const nlohmann::json& json, const std::string& where)
{
    if (!json.is_object()) {
        throw engine::DataError(where + ": expected an object");
    }
}

// Goes through the table, not the JSON, so unknown keys are ignored and missing ones leave the
// member as it was. Whole numbers are accepted and converted, while null or text throws. Values
// are not checked against a range.
template <class R> void ReadFields(const nlohmann::json& json, const std::string& where, R& record, const Fields<R>& f)
{
    CheckObject(json, where);
    for (const auto& [name, member] : f) {
        const auto it = json.find(name);
        if (it == json.end()) {
            continue;
        }
        if (!it->is_number()) {
            throw engine::DataError(where + "." + name + ": expected a number");
        }
        record.*member = it->template get<float>();
    }
}

// Writes each field of the table, zeros included, so the output shows the complete record.
template <class R> nlohmann::json WriteFields(const R& record, const Fields<R>& f)
{
    // Starts as an object because a default JSON value is null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, member] : f) {
        out[name] = record.*member;
    }
    return out;
}

// Returns the fallback only when the key is missing. A number written with a fraction, such as
// 1.0, counts as floating point and is rejected like text.
int ReadInt(const nlohmann::json& json, const char* name, const std::string& where, int fallback)
{
    const auto it = json.find(name);
    if (it == json.end()) {
        return fallback;
    }
    if (!it->is_number_integer()) {
        throw engine::DataError(where + "." + name + ": expected a whole number");
    }
    return it->get<int>();
}

// The tables are built during start-up of the program, so code in another file's static
// initialisers should not read or write these records. Keys must match the JSON exactly, including
// upper and lower case.
const Fields<AudioLowPassFilterData> LOW_PASS{{"cutoffFrequency", &AudioLowPassFilterData::cutoffFrequency},
                                              {"lowpassResonanceQ", &AudioLowPassFilterData::lowpassResonanceQ}};
const Fields<AudioHighPassFilterData> HIGH_PASS{{"cutoffFrequency", &AudioHighPassFilterData::cutoffFrequency},
                                                {"highpassResonanceQ", &AudioHighPassFilterData::highpassResonanceQ}};
const Fields<AudioChorusFilterData> CHORUS{
    {"delay", &AudioChorusFilterData::delay},     {"depth", &AudioChorusFilterData::depth},
    {"dryMix", &AudioChorusFilterData::dryMix},   {"rate", &AudioChorusFilterData::rate},
    {"wetMix1", &AudioChorusFilterData::wetMix1}, {"wetMix2", &AudioChorusFilterData::wetMix2},
    {"wetMix3", &AudioChorusFilterData::wetMix3}};
const Fields<AudioDistortionFilterData> DISTORTION{{"DistortionLevel", &AudioDistortionFilterData::DistortionLevel}};
const Fields<AudioEchoFilterData> ECHO{{"decayRatio", &AudioEchoFilterData::decayRatio},
                                       {"delay", &AudioEchoFilterData::delay},
                                       {"dryMix", &AudioEchoFilterData::dryMix},
                                       {"wetMix", &AudioEchoFilterData::wetMix}};
// The preset is not listed because the table can only point at float members; FromJson and ToJson
// add it themselves.
const Fields<AudioReverbFilterData> REVERB{{"decayHFRatio", &AudioReverbFilterData::decayHFRatio},
                                           {"decayTime", &AudioReverbFilterData::decayTime},
                                           {"density", &AudioReverbFilterData::density},
                                           {"diffusion", &AudioReverbFilterData::diffusion},
                                           {"dryLevel", &AudioReverbFilterData::dryLevel},
                                           {"hfReference", &AudioReverbFilterData::hfReference},
                                           {"lfReference", &AudioReverbFilterData::lfReference},
                                           {"reflectionsDelay", &AudioReverbFilterData::reflectionsDelay},
                                           {"reflectionsLevel", &AudioReverbFilterData::reflectionsLevel},
                                           {"reverbDelay", &AudioReverbFilterData::reverbDelay},
                                           {"reverbLevel", &AudioReverbFilterData::reverbLevel},
                                           {"room", &AudioReverbFilterData::room},
                                           {"roomHF", &AudioReverbFilterData::roomHF},
                                           {"roomLF", &AudioReverbFilterData::roomLF}};

} // namespace

void AudioLowPassFilterData::SetToFilter(engine::AudioLowPassFilter& filter) const
{
    filter.SetCutoffFrequency(cutoffFrequency);
    filter.SetLowpassResonanceQ(lowpassResonanceQ);
}

// ReadFields comes first and also checks that the JSON is an object. A missing curve key leaves
// the record's curve without keys.
AudioLowPassFilterData AudioLowPassFilterData::FromJson(const nlohmann::json& json, const std::string& where)
{
    AudioLowPassFilterData d;
    ReadFields(json, where, d, LOW_PASS);
    if (const auto it = json.find("customCutoffCurve"); it != json.end()) {
        d.customCutoffCurve = AnimationCurve::FromJson(*it, where + ".customCutoffCurve");
    }
    return d;
}

// The curve is stored although SetToFilter does not pass it on, so loading and saving a record
// does not lose it.
nlohmann::json AudioLowPassFilterData::ToJson() const
{
    auto out = WriteFields(*this, LOW_PASS);
    out["customCutoffCurve"] = customCutoffCurve.ToJson();
    return out;
}

void AudioHighPassFilterData::SetToFilter(engine::AudioHighPassFilter& filter) const
{
    filter.SetCutoffFrequency(cutoffFrequency);
    filter.SetHighpassResonanceQ(highpassResonanceQ);
}

AudioHighPassFilterData AudioHighPassFilterData::FromJson(const nlohmann::json& json, const std::string& where)
{
    AudioHighPassFilterData d;
    ReadFields(json, where, d, HIGH_PASS);
    return d;
}

// All members of this record are floats in the table, so nothing has to be added by hand. The
// chorus, distortion and echo records work the same way.
nlohmann::json AudioHighPassFilterData::ToJson() const
{
    return WriteFields(*this, HIGH_PASS);
}

// Fields are passed on one by one, not through the table. A new float therefore needs a member, a
// table entry and a setter call here; leaving out one of the last two still compiles.
void AudioChorusFilterData::SetToFilter(engine::AudioChorusFilter& filter) const
{
    filter.SetDelay(delay);
    filter.SetDepth(depth);
    filter.SetDryMix(dryMix);
    filter.SetRate(rate);
    filter.SetWetMix1(wetMix1);
    filter.SetWetMix2(wetMix2);
    filter.SetWetMix3(wetMix3);
}

AudioChorusFilterData AudioChorusFilterData::FromJson(const nlohmann::json& json, const std::string& where)
{
    AudioChorusFilterData d;
    ReadFields(json, where, d, CHORUS);
    return d;
}

nlohmann::json AudioChorusFilterData::ToJson() const
{
    return WriteFields(*this, CHORUS);
}

void AudioDistortionFilterData::SetToFilter(engine::AudioDistortionFilter& filter) const
{
    filter.SetDistortionLevel(DistortionLevel);
}

AudioDistortionFilterData AudioDistortionFilterData::FromJson(const nlohmann::json& json, const std::string& where)
{
    AudioDistortionFilterData d;
    ReadFields(json, where, d, DISTORTION);
    return d;
}

nlohmann::json AudioDistortionFilterData::ToJson() const
{
    return WriteFields(*this, DISTORTION);
}

void AudioEchoFilterData::SetToFilter(engine::AudioEchoFilter& filter) const
{
    filter.SetDelay(delay);
    filter.SetDecayRatio(decayRatio);
    filter.SetDryMix(dryMix);
    filter.SetWetMix(wetMix);
}

AudioEchoFilterData AudioEchoFilterData::FromJson(const nlohmann::json& json, const std::string& where)
{
    AudioEchoFilterData d;
    ReadFields(json, where, d, ECHO);
    return d;
}

nlohmann::json AudioEchoFilterData::ToJson() const
{
    return WriteFields(*this, ECHO);
}

// Hands over the stored values unchanged. A record read from JSON with missing keys therefore
// sends zeros for them.
void AudioReverbFilterData::SetToFilter(engine::AudioReverbFilter& filter) const
{
    filter.SetDecayHFRatio(decayHFRatio);
    filter.SetDecayTime(decayTime);
    filter.SetDensity(density);
    filter.SetDiffusion(diffusion);
    filter.SetDryLevel(dryLevel);
    filter.SetHfReference(hfReference);
    filter.SetLfReference(lfReference);
    filter.SetReflectionsDelay(reflectionsDelay);
    filter.SetReflectionsLevel(reflectionsLevel);
    filter.SetReverbDelay(reverbDelay);
    filter.SetReverbLevel(reverbLevel);
    filter.SetReverbPreset(reverbPreset);
    filter.SetRoom(room);
    filter.SetRoomHF(roomHF);
    filter.SetRoomLF(roomLF);
}

AudioReverbFilterData AudioReverbFilterData::FromJson(const nlohmann::json& json, const std::string& where)
{
    AudioReverbFilterData d;
    ReadFields(json, where, d, REVERB);
    const int preset = ReadInt(json, "reverbPreset", where, 0);
    // Checked before the cast so that the enum never holds a number outside 0 to User. This takes
    // User as the highest preset; one added after it would be refused. A value of -1 ends in an
    // error that names the field and the number.
    if (preset < 0 || preset > static_cast<int>(engine::EAudioReverbPreset::User)) {
        throw engine::DataError(where + ".reverbPreset: unknown preset " + std::to_string(preset));
    }
    d.reverbPreset = static_cast<engine::EAudioReverbPreset>(preset);
    return d;
}

nlohmann::json AudioReverbFilterData::ToJson() const
{
    auto out = WriteFields(*this, REVERB);
    // Saved as a number, so changing the order of the enum would give existing data another
    // meaning.
    out["reverbPreset"] = static_cast<int>(reverbPreset);
    return out;
}

// Has no float table, so the object check is called directly. A missing Type reads as 0, the
// volume fade, and a missing Fade leaves the curve without keys.
AudioFadeFilterData AudioFadeFilterData::FromJson(const nlohmann::json& json, const std::string& where)
{
    CheckObject(json, where);
    AudioFadeFilterData d;
    if (const auto it = json.find("Fade"); it != json.end()) {
        d.Fade = AnimationCurve::FromJson(*it, where + ".Fade");
    }
    const int type = ReadInt(json, "Type", where, 0);
    // Ensures that the cast below gets one of the two known values; a 2 is an error and does not
    // fall back to volume.
    if (type != 0 && type != 1) {
        throw engine::DataError(where + ".Type: expected 0 (VOLUME) or 1 (PITCH)");
    }
    d.Type = static_cast<EFadeType>(type);
    return d;
}

nlohmann::json AudioFadeFilterData::ToJson() const
{
    // The nested braces become a JSON object, not a list, because each inner pair starts with a
    // string.
    return {{"Fade", Fade.ToJson()}, {"Type", static_cast<int>(Type)}};
}

// A missing or null entry leaves its slot empty, and the clip player then skips that filter even
// if its bit is set. An empty object is different: it yields a record filled with zeros. One bad
// record throws and the whole holder is dropped.
AudioFiltersHolder AudioFiltersHolder::FromJson(const nlohmann::json& json, const std::string& where)
{
    CheckObject(json, where);
    AudioFiltersHolder h;
    const auto read = [&](const char* name, auto& slot) {
        const auto it = json.find(name);
        if (it != json.end() && !it->is_null()) {
            // The record type is taken from the slot, with the reference removed because `*slot`
            // is an lvalue. decltype does not evaluate its operand, so the empty slot is not read.
            // With `where` as "leaf", a bad echo delay is reported as "leaf.Echo.delay".
            slot = std::remove_reference_t<decltype(*slot)>::FromJson(*it, where + "." + name);
        }
    };
    read("Chorus", h.Chorus);
    read("Distortion", h.Distortion);
    read("Echo", h.Echo);
    read("FadeIn", h.FadeIn);
    read("FadeOut", h.FadeOut);
    read("HighPass", h.HighPass);
    read("LowPass", h.LowPass);
    read("Reverb", h.Reverb);
    return h;
}

nlohmann::json AudioFiltersHolder::ToJson() const
{
    nlohmann::json out = nlohmann::json::object();
    // Empty slots are left out rather than written as null or zeros, so they read back as empty.
    const auto write = [&](const char* name, const auto& slot) {
        if (slot) {
            out[name] = slot->ToJson();
        }
    };
    write("Chorus", Chorus);
    write("Distortion", Distortion);
    write("Echo", Echo);
    write("FadeIn", FadeIn);
    write("FadeOut", FadeOut);
    write("HighPass", HighPass);
    write("LowPass", LowPass);
    write("Reverb", Reverb);
    return out;
}

} // namespace fw
