// Fuzz target for the stored audio category tree: any bytes either fail with a
// named error or give a tree that can be rebuilt, walked, saved and read back.
// The rebuild must survive every stored shape (missing parents, loops,
// duplicate ids); what it saves must load again.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioManagerData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The game's buses, so bus names in the data are looked up as they are at play.
engine::AudioMixer& Mixer()
{
    static engine::AudioMixer* mixer = [] {
        auto* m = new engine::AudioMixer();
        m->AddGroup("Music", m->Master());
        m->AddGroup("SFX", m->Master());
        m->AddGroup("VO", m->Master());
        return m;
    }();
    return *mixer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    fw::AudioManagerData audio;
    try {
        audio.LoadJson(json, &Mixer(), "fuzz");
    } catch (const engine::DataError&) {
        return 0;
    }
    audio.ReconstructTreeChildren();
    if (audio.TreeData() == nullptr) {
        return 0;
    }
    std::size_t clips = 0;
    for (const auto* leaf : audio.TreeData()->GetAllLeafs()) {
        clips += leaf->m_AudioData ? leaf->m_AudioData->size() : 0;
    }
    (void)clips;

    audio.m_SavedTree.clear();
    audio.SaveTree(audio.m_TreeData);
    const nlohmann::json saved = audio.ToJson();
    fw::AudioManagerData again;
    try {
        again.LoadJson(saved, &Mixer(), "saved");
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "saved audio data does not load: %s\n", e.what());
        std::abort();
    }
    again.ReconstructTreeChildren();
    return 0;
}
