#pragma once

#include "engine/scene/Component.h"
#include "framework/audio/AudioManagerCategory.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioMixer;
}

namespace fw {

// The stored audio category tree, on the audio data object: the flat list of
// every node (each parent before its children, as SaveTree writes it) and,
// once rebuilt, the root. The stored form is the JSON asset of kind
// "AudioManagerData" (docs/formats.md, "Audio data"). Owns its nodes together
// with the tree's child maps; it never changes the tree at run time apart from
// rebuilding it.
class AudioManagerData : public engine::Component {
public:
    static constexpr const char* KIND = "AudioManagerData";

    AudioManagerCategoryPtr m_TreeData;
    std::vector<AudioManagerCategoryPtr> m_SavedTree;

    AudioManagerCategory* TreeData() const { return m_TreeData.get(); }
    const std::vector<AudioManagerCategoryPtr>& SavedTree() const { return m_SavedTree; }

    void InitTree();
    void SaveTree(const AudioManagerCategoryPtr& node);
    void ReconstructTreeChildren();
    std::int32_t CreateNewUniqueId() const;
    AudioManagerCategoryPtr CreateAudioManagerCategory(const std::string& name) const;

    // Fills m_SavedTree from the stored form; bus names are looked up in
    // `mixer` (a name it lacks is logged and left without a group). A wrong
    // type or a missing ID is a DataError naming `where` and the key.
    void LoadJson(const nlohmann::json& json, engine::AudioMixer* mixer, const std::string& where);
    // Loads the asset at a resource path; false (logged) when it is missing or
    // unreadable.
    bool LoadAsset(const std::string& resourcePath, engine::AudioMixer* mixer);
    // The stored form of m_SavedTree (save the root with SaveTree first).
    nlohmann::json ToJson();

    static AudioManagerCategoryPtr NodeFromJson(const nlohmann::json& json, engine::AudioMixer* mixer,
                                                const std::string& where);
    static nlohmann::json NodeToJson(AudioManagerCategory& node);
};

} // namespace fw
