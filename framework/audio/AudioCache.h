#pragma once

#include "engine/scene/Routine.h"
#include "framework/QelObject.h"
#include "framework/audio/AudioBundle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fw {

// Clips loaded by path from audio bundles and kept with a usage count; a clip
// is dropped when its last user releases it. The additional bundles are asked
// before the main one. Owns its bundles and its records; it never hands out a
// clip it has not counted. The game itself loads clips through the asset
// manager, so here the cache only empties itself when removed.
class AudioCache : public QelObject {
public:
    struct ClipCache {
        std::shared_ptr<const engine::AudioClip> Clip;
        std::string Path;
        std::int32_t Usages = 0;
    };

    // Makes the folder at `path` the main bundle (the old one is unloaded).
    void LoadBundle(const std::string& path);
    void SetMainBundle(std::unique_ptr<AudioBundle> bundle);
    void LoadAdditionalBundle(std::unique_ptr<AudioBundle> bundle);
    void UnloadAdditionalBundles();

    std::shared_ptr<const engine::AudioClip> RetainClip(const std::string& path);
    // The same one bundle per frame; `out` (may be null) receives the clip.
    engine::Routine RetainClipAsync(std::string path, std::shared_ptr<const engine::AudioClip>* out = nullptr);
    void ReleaseClipNow(const std::string& path);
    void ClearAll();

    const ClipCache* Find(const std::string& path) const;
    std::size_t Count() const { return m_Cache.size(); }

protected:
    void OnDestroy() override;

private:
    void Release(const std::string& path, ClipCache& record, std::int32_t usages);

    std::map<std::string, ClipCache> m_Cache;
    std::unique_ptr<AudioBundle> m_AudioBundle;
    std::vector<std::unique_ptr<AudioBundle>> m_AdditionalBundles;
};

} // namespace fw
