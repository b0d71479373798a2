#pragma once

#include "framework/IAssetManager.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace fw {

// Loads assets by resource path from a list of search roots (the packaged
// resource root, then the build folder's generated assets) and keeps them in a
// cache keyed by the exact path text; a failed load that was cached stays a
// cached none for the life of the manager. Each asset kind has a loader keyed
// by its C++ type: clips (WAV/Ogg files), textures (pictures), JSON assets and
// registered templates come built in; sprites, materials and atlases are
// registered by the layer that can make them. Bound as the single IAssetManager
// by the audio binding set-up; owned by the container or the test. Failures are
// errors in the engine log; it never throws.
class AssetManager : public IAssetManager {
public:
    using Loader = std::function<std::shared_ptr<const void>(const std::string& path)>;

    AssetManager();
    explicit AssetManager(std::vector<std::filesystem::path> searchRoots);

    // The resource root, then the generated-assets folder of the build
    // ($ROADSIEGE_GENERATED_ASSETS, else <executable folder>/../assets) and its
    // "audio" folder.
    static std::vector<std::filesystem::path> DefaultSearchRoots();
    void SetSearchRoots(std::vector<std::filesystem::path> roots) { m_SearchRoots = std::move(roots); }
    const std::vector<std::filesystem::path>& SearchRoots() const { return m_SearchRoots; }
    // The first file below a search root for the resource path with one of the
    // extensions (or as given); empty when there is none.
    std::filesystem::path FindFile(const std::string& path, const std::vector<std::string>& extensions) const;

    // Clips are resampled to this rate when loaded (0: their own rate).
    void SetClipSampleRate(int rate) { m_ClipSampleRate = rate; }

    // Adds (or replaces) the loader of kind T, named `kindName` in messages.
    template <class T> void RegisterLoader(const std::string& kindName, Loader loader)
    {
        RegisterLoader(std::type_index(typeid(T)), kindName, std::move(loader));
    }
    void RegisterLoader(std::type_index type, const std::string& kindName, Loader loader);
    // Templates are builder functions, found by the resource path given here.
    void RegisterTemplate(const std::string& path, std::shared_ptr<const ObjectTemplate> objectTemplate);

    void PreloadAsset(const std::string& path) override;
    bool IsAssetPreloaded(const std::string& path) const override;
    std::shared_ptr<const void> GetAsset(const std::string& path, std::type_index type, bool saveToCache) override;
    using IAssetManager::GetAsset;
    std::shared_ptr<const engine::Sprite> GetSprite(const std::string& path, bool saveToCache) override;
    std::shared_ptr<const engine::Sprite> GetSpriteFromAtlas(const std::string& path, const std::string& sprite,
                                                             bool saveToCache) override;
    std::shared_ptr<const engine::Image> GetTexture(const std::string& path, bool saveToCache) override;
    std::shared_ptr<const Material> GetMaterial(const std::string& path, bool saveToCache) override;
    std::shared_ptr<const engine::AudioClip> GetAudioClip(const std::string& path, bool saveToCache) override;
    std::shared_ptr<const ObjectTemplate> GetTemplate(const std::string& path, bool saveToCache) override;
    void Destroy() override;

    std::shared_ptr<const void> TryGetFromCache(const std::string& path, std::type_index type, bool saveToCache);
    // How many loads were attempted (for tests of the cache).
    int LoadAttempts() const { return m_LoadAttempts; }

private:
    struct Cached {
        std::shared_ptr<const void> asset; // nullptr: the load failed
        std::type_index type = std::type_index(typeid(void));
    };
    struct KindLoader {
        std::type_index type;
        std::string kindName;
        Loader load;
    };

    const KindLoader* LoaderFor(std::type_index type) const;
    std::string KindName(std::type_index type) const;
    std::shared_ptr<const void> Load(const KindLoader& loader, const std::string& path);
    template <class T> std::shared_ptr<const T> Typed(const std::string& path, bool saveToCache)
    {
        return std::static_pointer_cast<const T>(TryGetFromCache(path, std::type_index(typeid(T)), saveToCache));
    }

    std::vector<std::filesystem::path> m_SearchRoots;
    std::vector<KindLoader> m_Loaders; // registration order: the order of kind-less loads
    std::unordered_map<std::string, Cached> cachedObjects;
    std::map<std::string, std::shared_ptr<const ObjectTemplate>> m_Templates;
    int m_ClipSampleRate = 0;
    int m_LoadAttempts = 0;
};

} // namespace fw
