/*
 * Finds assets by path, loads them with the loader registered for their C++ type and shares them
 * from a cache keyed by path alone. GetAsset relies on TryGetFromCache, which answers from the
 * cache or runs the loader through Load, where exceptions turn into null. Failed lookups can be
 * cached as well. PreloadAsset is given no type, so it tries the loaders in the order they were
 * registered.
 */
#include "framework/AssetManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "framework/Material.h"
#include "framework/ObjectTemplate.h"
#include "framework/SpriteAtlas.h"

#include <cstdlib>
#include <exception>
#include <system_error>

namespace fw {

namespace {

// Fills the first occurrence of each placeholder and skips one that is absent, so a text with just
// {0} can leave b out.
std::string Format2(std::string text, const std::string& a, const std::string& b = {})
{
    const auto replace = [&text](const std::string& key, const std::string& value) {
        const auto at = text.find(key);
        if (at != std::string::npos) {
            text.replace(at, key.size(), value);
        }
    };
    replace("{0}", a);
    replace("{1}", b);
    return text;
}

} // namespace

AssetManager::AssetManager() : AssetManager(DefaultSearchRoots()) {}

AssetManager::AssetManager(std::vector<std::filesystem::path> searchRoots) : m_SearchRoots(std::move(searchRoots))
{
    // The loaders capture this, so they work only while the manager stays at its address. Their
    // order matters to PreloadAsset: with both a .wav and a .png of one name, the clip wins. The
    // sample rate is read when a clip is loaded, not here.
    RegisterLoader<engine::AudioClip>("AudioClip", [this](const std::string& path) -> std::shared_ptr<const void> {
        const auto file = FindFile(path, {".wav", ".ogg"});
        if (file.empty()) {
            return nullptr;
        }
        return engine::AudioClipLoader::Load(file.string(), m_ClipSampleRate);
    });
    RegisterLoader<engine::Image>("Texture", [this](const std::string& path) -> std::shared_ptr<const void> {
        const auto file = FindFile(path, {".png", ".jpg", ".bmp"});
        if (file.empty()) {
            return nullptr;
        }
        return std::make_shared<const engine::Image>(engine::Image::Load(file.string()));
    });
    RegisterLoader<engine::JsonAsset>("JsonAsset", [this](const std::string& path) -> std::shared_ptr<const void> {
        const auto file = FindFile(path, {".json"});
        if (file.empty()) {
            return nullptr;
        }
        return std::make_shared<const engine::JsonAsset>(engine::Resources::ReadAsset(file));
    });
    // Templates come from memory, not from files. The map is searched at load time, so templates
    // registered after construction are found too.
    RegisterLoader<ObjectTemplate>("Template", [this](const std::string& path) -> std::shared_ptr<const void> {
        const auto it = m_Templates.find(path);
        return it == m_Templates.end() ? nullptr : it->second;
    });
}

// FindFile takes the first hit, so the order of this list is the priority: the resource root goes
// before the generated assets.
std::vector<std::filesystem::path> AssetManager::DefaultSearchRoots()
{
    std::vector<std::filesystem::path> roots{engine::Paths::ResourceRoot()};
    // The generated sound: a build's assets/ beside bin/, or an installed
    // game's share/roadsiege/ (see engine::Paths::InstalledDataDir).
    std::filesystem::path generated;
    // A variable that is set but empty counts as unset. A set one is used as it stands, without
    // looking for the directory.
    if (const char* env = std::getenv("ROADSIEGE_GENERATED_ASSETS"); env != nullptr && *env != '\0') {
        generated = env;
    } else {
        generated = engine::Paths::ExecutableDir().parent_path() / "assets";
        std::error_code ec;
        // The installed directory is chosen only if assets/ is no directory and the installed one
        // is. If neither exists, the assets/ path stays in the list. The error_code overloads
        // report failure as false instead of throwing.
        if (!std::filesystem::is_directory(generated, ec) &&
            std::filesystem::is_directory(engine::Paths::InstalledDataDir(), ec)) {
            generated = engine::Paths::InstalledDataDir();
        }
    }
    roots.push_back(generated);
    // As a root of its own, it lets a clip be named without the "audio/" part.
    roots.push_back(generated / "audio");
    return roots;
}

std::filesystem::path AssetManager::FindFile(const std::string& path, const std::vector<std::string>& extensions) const
{
    // An empty path would probe the root directories themselves.
    if (path.empty()) {
        return {};
    }
    for (const auto& root : m_SearchRoots) {
        if (auto file = engine::Resources::ProbeFile(root / path, extensions); !file.empty()) {
            return file;
        }
    }
    return {};
}

void AssetManager::RegisterLoader(std::type_index type, const std::string& kindName, Loader loader)
{
    // A type has at most one loader. Registering it again replaces the loader but keeps its place
    // in the preload order.
    for (auto& existing : m_Loaders) {
        if (existing.type == type) {
            existing.kindName = kindName;
            existing.load = std::move(loader);
            return;
        }
    }
    m_Loaders.push_back(KindLoader{type, kindName, std::move(loader)});
}

void AssetManager::RegisterTemplate(const std::string& path, std::shared_ptr<const ObjectTemplate> objectTemplate)
{
    // Changes the source, not the cache: a path already cached, even as a miss, keeps giving its
    // cached answer.
    m_Templates[path] = std::move(objectTemplate);
}

// The result points into m_Loaders, so use it before registering another loader.
const AssetManager::KindLoader* AssetManager::LoaderFor(std::type_index type) const
{
    for (const auto& loader : m_Loaders) {
        if (loader.type == type) {
            return &loader;
        }
    }
    return nullptr;
}

std::string AssetManager::KindName(std::type_index type) const
{
    // The constructor registers no loader for these three types, so error messages get their names
    // from here. Other types without a loader show the compiler's type name.
    if (type == std::type_index(typeid(engine::Sprite))) {
        return "Sprite";
    }
    if (type == std::type_index(typeid(Material))) {
        return "Material";
    }
    if (type == std::type_index(typeid(SpriteAtlas))) {
        return "SpriteAtlas";
    }
    const KindLoader* loader = LoaderFor(type);
    return loader != nullptr ? loader->kindName : std::string(type.name());
}

// Gives callers one form of failure, null. A loader that throws is logged here; one that returns
// null, as for a file not found, is not. Both count as attempts.
std::shared_ptr<const void> AssetManager::Load(const KindLoader& loader, const std::string& path)
{
    ++m_LoadAttempts;
    try {
        return loader.load(path);
    } catch (const std::exception& e) {
        engine::Log::Error("AssetManager: loading " + loader.kindName + " '" + path + "' failed: " + e.what());
        return nullptr;
    }
}

void AssetManager::PreloadAsset(const std::string& path)
{
    if (cachedObjects.count(path) != 0) {
        return;
    }
    Cached entry;
    // The first loader to return something decides the type of the entry, and later typed requests
    // must match it.
    for (const auto& loader : m_Loaders) {
        if (auto asset = Load(loader, path)) {
            entry.asset = std::move(asset);
            entry.type = loader.type;
            break;
        }
    }
    // Stored even when nothing was found, so the search is not repeated. IsAssetPreloaded then
    // answers true, which means the path was tried, not that an asset exists.
    cachedObjects.emplace(path, std::move(entry));
}

bool AssetManager::IsAssetPreloaded(const std::string& path) const
{
    return cachedObjects.count(path) != 0;
}

std::shared_ptr<const void> AssetManager::TryGetFromCache(const std::string& path, std::type_index type,
                                                          bool saveToCache)
{
    std::shared_ptr<const void> result;
    if (const auto it = cachedObjects.find(path); it != cachedObjects.end()) {
        // An entry of another type is a miss and is not reloaded: a path preloaded as a Texture
        // gives null when asked for as an AudioClip.
        if (it->second.asset && it->second.type == type) {
            result = it->second.asset;
        }
    } else {
        if (const KindLoader* loader = LoaderFor(type)) {
            result = Load(*loader, path);
        }
        // Saves a null result too, so the next request fails without running the loader. Without
        // saveToCache each request for an uncached path loads again.
        if (saveToCache) {
            cachedObjects.emplace(path, Cached{result, type});
        }
    }
    if (!result) {
        engine::Log::Error(
            Format2("AssetManager.TryGetFromCache: There is no Asset in path {0} or its not of type {1} ", path,
                    KindName(type)));
    }
    return result;
}

std::shared_ptr<const void> AssetManager::GetAsset(const std::string& path, std::type_index type, bool saveToCache)
{
    auto result = TryGetFromCache(path, type, saveToCache);
    if (!result) {
        // Comes on top of the error TryGetFromCache has logged, so one failed call leaves at least
        // two entries, and three if the loader threw.
        engine::Log::Error(Format2("AssetManager.GetAsset: Asset in path {0} does not exist !", path));
    }
    return result;
}

std::shared_ptr<const engine::Sprite> AssetManager::GetSprite(const std::string& path, bool saveToCache)
{
    return Typed<engine::Sprite>(path, saveToCache);
}

std::shared_ptr<const engine::Sprite> AssetManager::GetSpriteFromAtlas(const std::string& path,
                                                                       const std::string& sprite, bool saveToCache)
{
    std::shared_ptr<const engine::Sprite> found;
    // A missing atlas and a missing sprite both leave found empty and share the error below.
    if (const auto atlas = Typed<SpriteAtlas>(path, saveToCache)) {
        found = atlas->GetSprite(sprite);
    }
    if (!found) {
        engine::Log::Error(
            Format2("AssetManager.GetSpriteFromAtlas: There is no Sprite in atlas {0} with name {1}", path, sprite));
    }
    return found;
}

std::shared_ptr<const engine::Image> AssetManager::GetTexture(const std::string& path, bool saveToCache)
{
    return Typed<engine::Image>(path, saveToCache);
}

std::shared_ptr<const Material> AssetManager::GetMaterial(const std::string& path, bool saveToCache)
{
    return Typed<Material>(path, saveToCache);
}

std::shared_ptr<const engine::AudioClip> AssetManager::GetAudioClip(const std::string& path, bool saveToCache)
{
    return Typed<engine::AudioClip>(path, saveToCache);
}

std::shared_ptr<const ObjectTemplate> AssetManager::GetTemplate(const std::string& path, bool saveToCache)
{
    return Typed<ObjectTemplate>(path, saveToCache);
}

void AssetManager::Destroy()
{
    // Drops the cache's shares; assets that callers still hold live on. Loaders and templates stay
    // registered, so later requests load afresh, and cached misses get another try.
    cachedObjects.clear();
}

} // namespace fw
