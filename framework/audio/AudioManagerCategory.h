#pragma once

#include "engine/core/OrderedMap.h"
#include "framework/audio/AudioFiltersHolder.h"
#include "framework/audio/EAudioFilter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioMixerGroup;
}

namespace fw {

class AudioManagerCategory;
using AudioManagerCategoryPtr = std::shared_ptr<AudioManagerCategory>;

// One node of the audio category tree: an inner category that groups sounds,
// or a leaf (trigger) holding clip paths and the settings with which one of
// them is played. Nodes are shared between the stored flat list of
// AudioManagerData and their parent's child map (both own them); the parent
// link is a plain pointer that the parent's life covers. The child map keeps
// the order rule of engine::OrderedMap (a freed place is reused first). At run
// time the tree is read-only apart from the clip-choice state.
class AudioManagerCategory {
public:
    using ChildMap = engine::OrderedMap<std::string, AudioManagerCategoryPtr>;

    AudioManagerCategory(std::string id, std::int32_t uniqueId);
    AudioManagerCategory(const AudioManagerCategory&) = delete;
    AudioManagerCategory& operator=(const AudioManagerCategory&) = delete;

    // Stored fields (public like the authoring tool's serialised fields).
    std::string m_ID;
    std::int32_t m_UniqueId = 0;
    std::int32_t m_ParentUniqueId = 0;
    std::int32_t m_OrderIdx = 0;
    std::int32_t m_Depth = 0;
    engine::AudioMixerGroup* m_DefaultBus = nullptr;
    // The bus as stored (a mixer group name); kept when the group is missing.
    std::string m_DefaultBusName;
    float m_Volume = 1.0f;
    bool m_Loop = false;
    bool m_SoundRandomization = false;
    bool m_PitchRandomization = false;
    float m_PitchRandomizationValue = 0.0f;
    float m_StereoPan = 0.0f;
    float m_NextAllowedAudioDelay = -1.0f;
    std::vector<std::int32_t> m_BlockedByCategoryIds;
    std::int32_t m_EnabledFilters = 0;
    std::vector<AudioFiltersHolder> m_FiltersHolder;
    // Clip paths (an empty text is no clip) and their draw weights; missing
    // lists are made empty when read.
    std::unique_ptr<std::vector<std::string>> m_AudioData;
    std::unique_ptr<std::vector<std::int32_t>> m_AudioDataWeight;
    bool m_Foldout = false;

    // Properties.
    const std::string& ID() const { return m_ID; }
    void SetID(const std::string& id);
    std::int32_t UniqueID() const { return m_UniqueId; }
    void SetUniqueID(std::int32_t id) { m_UniqueId = id; }
    std::int32_t ParentUniqueId() const { return m_ParentUniqueId; }
    std::int32_t OrderIdx() const { return m_OrderIdx; }
    std::int32_t Depth() const { return m_Depth; }
    engine::AudioMixerGroup* DefaultBus() const { return m_DefaultBus; }
    void SetDefaultBus(engine::AudioMixerGroup* bus);
    AudioManagerCategory* Parent() const { return m_Parent; }
    void SetParent(AudioManagerCategory* parent);
    const ChildMap* Children() const { return m_Children.get(); }
    std::vector<std::string>& AudioData();
    std::vector<std::int32_t>& AudioDataWeight();
    AudioFiltersHolder& AudioFilters();
    void SetAudioFilters(AudioFiltersHolder holder);
    bool UseFilter(EAudioFilter filter) const;
    void SetUseFilter(EAudioFilter filter, bool on);
    bool UseLowPassFilter() const { return UseFilter(EAudioFilter::LowPass); }
    bool UseHighPassFilter() const { return UseFilter(EAudioFilter::HighPass); }
    bool UseReverbFilter() const { return UseFilter(EAudioFilter::Reverb); }
    bool UseEchoFilter() const { return UseFilter(EAudioFilter::Echo); }
    bool UseDistortionFilter() const { return UseFilter(EAudioFilter::Distortion); }
    bool UseChorusFilter() const { return UseFilter(EAudioFilter::Chorus); }
    bool UseFadeIn() const { return UseFilter(EAudioFilter::FadeIn); }
    bool UseFadeOut() const { return UseFilter(EAudioFilter::FadeOut); }
    int Count() const { return m_Children ? static_cast<int>(m_Children->Count()) : 0; }
    std::string EnumString() const;
    std::string IdPrefix() const;
    std::int32_t LastSelected() const { return m_LastSelected; }
    std::int32_t TotalWeight() const { return m_TotalWeight; }

    // Tree editing (authoring tool and tests).
    // Makes `item` a child; false (and nothing changes, an Audio error is
    // logged) when its suffixed ID is already a key among the new siblings.
    bool Add(const AudioManagerCategoryPtr& item);
    bool RemoveFromTree();
    void RemoveChild(const AudioManagerCategory& item);
    void ReconstructAdd(const AudioManagerCategoryPtr& item);
    void ReconstructClear();
    void RebuildChildren();
    // Re-orders the child map by ascending m_OrderIdx (ties keep their order).
    void SortChildrenByOrderIdx();

    // Queries.
    AudioManagerCategory* GetChild(const std::string& id) const;
    bool IsLeaf() const { return !m_Children || m_Children->Empty(); }
    int CountIDInChildren(const std::string& id) const;
    bool IDInBrothers(const std::string& id) const;
    std::vector<AudioManagerCategory*> GetLeafChildren() const;
    std::vector<AudioManagerCategory*> GetAllLeafs() const;
    std::vector<std::string> GetLeafChildrenName() const;
    engine::OrderedMap<std::string, AudioManagerCategory*> GetLeafDictionary() const;
    std::vector<AudioManagerCategory*> GetDepth(int depth) const;
    engine::AudioMixerGroup* GetClosestBus() const;
    AudioManagerCategory* FindCategoryWithUniqueId(std::int32_t id);
    bool IsParentOfCategory(const std::string& name) const;
    // The children in map order.
    std::vector<AudioManagerCategory*> ChildList() const;

    // Clip lists.
    void NewAudioData();
    void RemoveAudioData(int index);
    void CleanClips();
    // Clip choice; nullptr when there is no clip path.
    const std::string* RandomWeightedAudioData();
    const std::string* GetNextOrderedAudioData();

    // Drops the filter holder when no filter is in use (before writing).
    void PrepareForSave();

private:
    friend class AudioManagerData;

    AudioManagerCategory* m_Parent = nullptr;
    std::unique_ptr<ChildMap> m_Children;
    std::int32_t m_LastSelected = -1;
    std::int32_t m_TotalWeight = -1;
};

} // namespace fw
