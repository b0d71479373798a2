/*
 * Finds clips in folders and shares them by path under a usage count. A retain first looks in the
 * cache, then asks the additional bundles in the order they were added, and last the main one.
 * Each successful retain needs one matching release; the record goes when the count reaches zero,
 * while clips still held elsewhere live on through their shared pointers.
 */
#include "framework/audio/AudioCache.h"

#include "diagnostics/D.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"

#include <system_error>

namespace fw {

std::shared_ptr<const engine::AudioClip> FolderAudioBundle::LoadClip(const std::string& name)
{
    if (m_Unloaded) {
        return nullptr;
    }
    std::error_code ec;
    // The extension is appended, not replaced, so "Hit.ogg" is tried as Hit.ogg.wav and
    // Hit.ogg.ogg before the empty extension matches the name itself.
    for (const char* ext : {".wav", ".ogg", ""}) {
        const auto file = m_Folder / (name + ext);
        if (std::filesystem::is_regular_file(file, ec)) {
            try {
                return engine::AudioClipLoader::Load(file.string());
            } catch (const std::exception& e) {
                diag::D::AudioError()(e.what(), nullptr);
                // A file that exists but fails to load ends the search, so a broken .wav does not
                // fall through to an .ogg beside it.
                return nullptr;
            }
        }
    }
    return nullptr;
}

void AudioCache::LoadBundle(const std::string& path)
{
    SetMainBundle(std::make_unique<FolderAudioBundle>(path));
}

// Passing null unloads the current main bundle and leaves none; clips already in the cache stay
// there.
void AudioCache::SetMainBundle(std::unique_ptr<AudioBundle> bundle)
{
    if (m_AudioBundle) {
        m_AudioBundle->Unload();
    }
    m_AudioBundle = std::move(bundle);
}

void AudioCache::LoadAdditionalBundle(std::unique_ptr<AudioBundle> bundle)
{
    if (bundle) {
        m_AdditionalBundles.push_back(std::move(bundle));
    }
}

void AudioCache::UnloadAdditionalBundles()
{
    for (auto& bundle : m_AdditionalBundles) {
        bundle->Unload();
    }
    m_AdditionalBundles.clear();
}

std::shared_ptr<const engine::AudioClip> AudioCache::RetainClip(const std::string& path)
{
    if (const auto it = m_Cache.find(path); it != m_Cache.end()) {
        ++it->second.Usages;
        return it->second.Clip;
    }
    std::shared_ptr<const engine::AudioClip> clip;
    for (auto& bundle : m_AdditionalBundles) {
        if ((clip = bundle->LoadClip(path))) {
            break;
        }
    }
    if (!clip && m_AudioBundle) {
        clip = m_AudioBundle->LoadClip(path);
    }
    // A miss is not remembered, so the next request for the path searches the bundles again.
    if (!clip) {
        return nullptr;
    }
    m_Cache[path] = ClipCache{clip, path, 1};
    return clip;
}

// The path is taken by value because the coroutine outlives the call and still needs it after
// waiting. A cached clip is delivered without waiting a frame.
engine::Routine AudioCache::RetainClipAsync(std::string path, std::shared_ptr<const engine::AudioClip>* out)
{
    if (const auto it = m_Cache.find(path); it != m_Cache.end()) {
        ++it->second.Usages;
        if (out != nullptr) {
            *out = it->second.Clip;
        }
        co_return;
    }
    std::vector<AudioBundle*> order;
    for (auto& bundle : m_AdditionalBundles) {
        order.push_back(bundle.get());
    }
    if (m_AudioBundle) {
        order.push_back(m_AudioBundle.get());
    }
    std::shared_ptr<const engine::AudioClip> clip;
    for (AudioBundle* bundle : order) {
        // One bundle per frame: each load is finished before the next is asked.
        co_await engine::WaitFrame{};
        if ((clip = bundle->LoadClip(path))) {
            break;
        }
    }
    if (clip) {
        m_Cache[path] = ClipCache{clip, path, 1};
    }
    if (out != nullptr) {
        *out = clip;
    }
}

const AudioCache::ClipCache* AudioCache::Find(const std::string& path) const
{
    const auto it = m_Cache.find(path);
    return it == m_Cache.end() ? nullptr : &it->second;
}

void AudioCache::Release(const std::string& path, ClipCache& record, std::int32_t usages)
{
    if (record.Path != path) {
        diag::D::AudioError()("Trying to release incorrect clip! " + path, nullptr);
    }
    // With two usages, one release leaves 1 and keeps the record; the next gives 0 and erases it.
    record.Usages -= usages;
    if (record.Usages <= 0) {
        // The record lives inside the map, so the reference to it is dead after this line.
        m_Cache.erase(path); // frees the cache's share of the clip
    }
}

void AudioCache::ReleaseClipNow(const std::string& path)
{
    const auto it = m_Cache.find(path);
    if (it == m_Cache.end()) {
        diag::D::AudioWarning()("Clip not found for path: " + path, nullptr);
        return;
    }
    Release(path, it->second, 1);
}

void AudioCache::ClearAll()
{
    while (!m_Cache.empty()) {
        auto it = m_Cache.begin();
        // The path is copied because erasing the record also destroys the key that the iterator
        // refers to.
        const std::string path = it->first;
        // Releasing the full count brings it to zero at once, however many users there were.
        Release(path, it->second, it->second.Usages);
        m_Cache.erase(path);
    }
}

void AudioCache::OnDestroy()
{
    ClearAll();
    QelObject::OnDestroy();
}

} // namespace fw
