#pragma once

#include <memory>
#include <string>
#include <typeindex>

namespace engine {
class AudioClip;
class Image;
struct Sprite;
} // namespace engine

namespace fw {

struct Material;
struct ObjectTemplate;

// The asset service the audio framework is given: loads assets by resource
// path and keeps them in a path-keyed cache. Answers nullptr for anything it
// cannot load (and logs why); never throws to callers.
class IAssetManager {
public:
    virtual ~IAssetManager() = default;

    virtual void PreloadAsset(const std::string& path) = 0;
    virtual bool IsAssetPreloaded(const std::string& path) const = 0;
    // The asset of the C++ type `type` at `path`, or nullptr (two errors logged).
    virtual std::shared_ptr<const void> GetAsset(const std::string& path, std::type_index type, bool saveToCache) = 0;
    virtual std::shared_ptr<const engine::Sprite> GetSprite(const std::string& path, bool saveToCache) = 0;
    virtual std::shared_ptr<const engine::Sprite> GetSpriteFromAtlas(const std::string& path, const std::string& sprite,
                                                                     bool saveToCache) = 0;
    virtual std::shared_ptr<const engine::Image> GetTexture(const std::string& path, bool saveToCache) = 0;
    virtual std::shared_ptr<const Material> GetMaterial(const std::string& path, bool saveToCache) = 0;
    virtual std::shared_ptr<const engine::AudioClip> GetAudioClip(const std::string& path, bool saveToCache) = 0;
    virtual std::shared_ptr<const ObjectTemplate> GetTemplate(const std::string& path, bool saveToCache) = 0;
    virtual void Destroy() = 0;

    template <class T> std::shared_ptr<const T> GetAsset(const std::string& path, bool saveToCache)
    {
        return std::static_pointer_cast<const T>(GetAsset(path, std::type_index(typeid(T)), saveToCache));
    }
};

} // namespace fw
