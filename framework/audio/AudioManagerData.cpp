/*
 * Turns the category tree into a flat list that can be stored as JSON, and back. Loading runs from
 * LoadAsset through LoadJson and NodeFromJson into m_SavedTree; ReconstructTreeChildren must
 * follow to link those nodes and set m_TreeData. Saving goes the other way: SaveTree flattens the
 * tree into m_SavedTree, and ToJson writes that list. The nodes are shared between list and tree,
 * and parents are stored as unique numbers. Malformed fields throw a DataError, which LoadAsset
 * turns into a log entry and false.
 */
#include "framework/audio/AudioManagerData.h"

#include "diagnostics/D.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/ResourcePath.h"
#include "engine/core/Resources.h"

#include <limits>
#include <unordered_map>

namespace fw {

namespace {

// Treats a null value like a missing key, so the readers below use their fallback for both.
const nlohmann::json* Find(const nlohmann::json& j, const char* key)
{
    const auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// A value written as 3.0 is refused, because the JSON library holds it as a floating-point number.
// The range is checked on the 64-bit value, before the cast could change it.
std::int32_t Int(const nlohmann::json& j, const char* key, const std::string& where, std::int32_t fallback)
{
    const auto* v = Find(j, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_number_integer()) {
        throw engine::DataError(where + "." + key + ": expected a whole number");
    }
    const auto n = v->get<long long>();
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
        throw engine::DataError(where + "." + key + ": outside the 32-bit range");
    }
    return static_cast<std::int32_t>(n);
}

// Whole numbers are accepted here too, so a volume may be written as 1.
float Float(const nlohmann::json& j, const char* key, const std::string& where, float fallback)
{
    const auto* v = Find(j, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_number()) {
        throw engine::DataError(where + "." + key + ": expected a number");
    }
    return v->get<float>();
}

bool Bool(const nlohmann::json& j, const char* key, const std::string& where, bool fallback)
{
    const auto* v = Find(j, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_boolean()) {
        throw engine::DataError(where + "." + key + ": expected true or false");
    }
    return v->get<bool>();
}

// Returns nullptr for a missing list, which callers treat as nothing to read; a value of another
// type throws.
const nlohmann::json* Array(const nlohmann::json& j, const char* key, const std::string& where)
{
    const auto* v = Find(j, key);
    if (v != nullptr && !v->is_array()) {
        throw engine::DataError(where + "." + key + ": expected an array");
    }
    return v;
}

} // namespace

// Builds the default tree, with the root at depth 0 and its four children at depth 1. The flat
// list is emptied because its nodes belong to the former tree, so SaveTree has to run before
// ToJson can write the new one.
void AudioManagerData::InitTree()
{
    m_TreeData = std::make_shared<AudioManagerCategory>("Master", 1);
    for (const auto& [name, id] : {std::pair{"Music", 2}, {"SFX", 3}, {"Characters", 4}, {"VO", 5}}) {
        m_TreeData->Add(std::make_shared<AudioManagerCategory>(name, id));
    }
    m_SavedTree.clear();
}

// Appends the node and then its children, so a parent stands before its descendants in the list.
// Since it appends, m_SavedTree should be empty before the call for the root.
void AudioManagerData::SaveTree(const AudioManagerCategoryPtr& node)
{
    if (!node) {
        return;
    }
    AudioManagerCategory* parent = node->Parent();
    if (parent == nullptr) {
        // The negative parent number is what marks the root for ReconstructTreeChildren.
        node->m_ParentUniqueId = -1;
        node->m_OrderIdx = -1;
    } else {
        node->m_ParentUniqueId = parent->m_UniqueId;
        int index = 0;
        for (AudioManagerCategory* sibling : parent->ChildList()) {
            if (sibling == node.get()) {
                break;
            }
            ++index;
        }
        // The position among the siblings is stored because the flat list has to restore the child
        // order later: the first child gets 0, the second 1.
        node->m_OrderIdx = index;
    }
    m_SavedTree.push_back(node);
    if (node->m_Children) {
        std::vector<AudioManagerCategoryPtr> children;
        for (const auto& [key, child] : *node->m_Children) {
            children.push_back(child);
        }
        for (const auto& child : children) {
            SaveTree(child);
        }
    }
}

// Works in three passes: index the nodes and cut their old links, attach each to its parent, then
// sort. The first pass must finish before the second starts, because ReconstructClear would throw
// away children that were already attached.
void AudioManagerData::ReconstructTreeChildren()
{
    std::unordered_map<std::int32_t, AudioManagerCategoryPtr> byId;
    AudioManagerCategoryPtr root;
    for (const auto& node : m_SavedTree) {
        if (!node) {
            continue;
        }
        if (byId.count(node->m_UniqueId) != 0) {
            diag::D::AudioWarning()("Duplicate unique number " + std::to_string(node->m_UniqueId) +
                                        " in the audio data: " + node->m_ID + " replaces " +
                                        byId[node->m_UniqueId]->m_ID,
                                    nullptr);
        }
        // With a repeated number the later node takes the place in the index, so children naming
        // that number go to it.
        byId[node->m_UniqueId] = node;
        node->ReconstructClear();
        // If several entries have a negative parent number, the last one becomes the root.
        if (node->m_ParentUniqueId < 0) {
            root = node;
        }
    }
    for (const auto& node : m_SavedTree) {
        if (!node || node->m_ParentUniqueId < 0) {
            continue;
        }
        const auto it = byId.find(node->m_ParentUniqueId);
        if (it == byId.end()) {
            diag::D::AudioError()(
                "No parent found for category: " + std::to_string(node->m_UniqueId) + " - " + node->m_ID, nullptr);
            continue;
        }
        // A parent that is the node itself or lies below it would make a loop.
        bool loop = false;
        // Walks up from the intended parent through the links made so far. If 2 names 3 as parent
        // and 3 names 2, then 2 is attached first; for 3 the walk goes from 2 to 3 and meets the
        // node itself. Refusing such links also guarantees that this walk ends.
        for (const AudioManagerCategory* p = it->second.get(); p != nullptr; p = p->Parent()) {
            if (p == node.get()) {
                loop = true;
                break;
            }
        }
        if (loop) {
            diag::D::AudioError()("Category " + std::to_string(node->m_UniqueId) + " - " + node->m_ID +
                                      " would be its own ancestor; left out of the tree",
                                  nullptr);
            continue;
        }
        // The depth is worked out from the parent's current depth, so it relies on parents
        // standing before their children, as SaveTree writes them.
        it->second->ReconstructAdd(node);
    }
    // Sorting waits until the children are attached, since list order need not match m_OrderIdx.
    for (const auto& node : m_SavedTree) {
        if (node && !node->IsLeaf()) {
            node->SortChildrenByOrderIdx();
        }
    }
    // An empty list leaves m_TreeData as it was; otherwise the tree is replaced, with null if no
    // root entry was found.
    if (!m_SavedTree.empty()) {
        m_TreeData = root;
        diag::D::AudioLog()("Audio data loaded!", nullptr);
    }
}

// Draws again until the number is free in the linked tree. Numbers start at 1, so they cannot be
// mistaken for the negative root mark. Nodes not yet in the tree are not considered.
std::int32_t AudioManagerData::CreateNewUniqueId() const
{
    std::int32_t id = engine::Random::Sound().Range(1, 2147483647);
    if (!m_TreeData) {
        return id;
    }
    while (m_TreeData->FindCategoryWithUniqueId(id) != nullptr) {
        id = engine::Random::Sound().Range(1, 2147483647);
    }
    return id;
}

// The node comes back without a parent; Add has to place it. Until then its number is not taken
// into account by CreateNewUniqueId.
AudioManagerCategoryPtr AudioManagerData::CreateAudioManagerCategory(const std::string& name) const
{
    return std::make_shared<AudioManagerCategory>(name, CreateNewUniqueId());
}

// Reads one flat entry without linking it. ID and unique number are required, other fields have
// fallbacks. A missing m_ParentUniqueId reads as 0, which is not negative and so does not mark a
// root.
AudioManagerCategoryPtr AudioManagerData::NodeFromJson(const nlohmann::json& j, engine::AudioMixer* mixer,
                                                       const std::string& where)
{
    if (!j.is_object()) {
        throw engine::DataError(where + ": a category must be an object");
    }
    const auto* id = Find(j, "m_ID");
    if (id == nullptr || !id->is_string()) {
        throw engine::DataError(where + ".m_ID: missing or not a text");
    }
    if (Find(j, "m_UniqueId") == nullptr) {
        throw engine::DataError(where + ".m_UniqueId: missing");
    }
    auto node = std::make_shared<AudioManagerCategory>(id->get<std::string>(), Int(j, "m_UniqueId", where, 0));
    // From here on messages carry the ID too, so an entry can be found by more than its index.
    const std::string at = where + " (" + node->m_ID + ")";
    node->m_ParentUniqueId = Int(j, "m_ParentUniqueId", at, 0);
    node->m_OrderIdx = Int(j, "m_OrderIdx", at, 0);
    node->m_Depth = Int(j, "m_Depth", at, 0);
    if (const auto* bus = Find(j, "m_DefaultBus")) {
        if (!bus->is_string()) {
            throw engine::DataError(at + ".m_DefaultBus: expected a mixer group name");
        }
        node->m_DefaultBusName = bus->get<std::string>();
        if (!node->m_DefaultBusName.empty()) {
            // The name is kept even when no group is found, so NodeToJson can write it back
            // unchanged. Without a mixer the lookup is skipped and no warning is logged.
            node->m_DefaultBus = mixer != nullptr ? mixer->FindGroup(node->m_DefaultBusName) : nullptr;
            if (node->m_DefaultBus == nullptr && mixer != nullptr) {
                diag::D::AudioWarning()(at + ": no mixer group '" + node->m_DefaultBusName + "'", nullptr);
            }
        }
    }
    node->m_Volume = Float(j, "m_Volume", at, 1.0f);
    node->m_Loop = Bool(j, "m_Loop", at, false);
    node->m_SoundRandomization = Bool(j, "m_SoundRandomization", at, false);
    node->m_PitchRandomization = Bool(j, "m_PitchRandomization", at, false);
    node->m_PitchRandomizationValue = Float(j, "m_PitchRandomizationValue", at, 0.0f);
    node->m_StereoPan = Float(j, "m_StereoPan", at, 0.0f);
    node->m_NextAllowedAudioDelay = Float(j, "m_NextAllowedAudioDelay", at, -1.0f);
    if (const auto* blocked = Array(j, "m_BlockedByCategoryIds", at)) {
        for (std::size_t i = 0; i < blocked->size(); ++i) {
            if (!(*blocked)[i].is_number_integer()) {
                throw engine::DataError(at + ".m_BlockedByCategoryIds[" + std::to_string(i) +
                                        "]: expected a whole number");
            }
            node->m_BlockedByCategoryIds.push_back((*blocked)[i].get<std::int32_t>());
        }
    }
    node->m_EnabledFilters = Int(j, "m_EnabledFilters", at, 0);
    if (const auto* holders = Array(j, "m_FiltersHolder", at)) {
        // AudioFilters works on the first element alone, so a second one is refused instead of
        // being ignored.
        if (holders->size() > 1) {
            throw engine::DataError(at + ".m_FiltersHolder: at most one element");
        }
        for (const auto& h : *holders) {
            node->m_FiltersHolder.push_back(AudioFiltersHolder::FromJson(h, at + ".m_FiltersHolder[0]"));
        }
    }
    if (const auto* clips = Array(j, "m_AudioData", at)) {
        auto& paths = node->AudioData();
        for (std::size_t i = 0; i < clips->size(); ++i) {
            const auto& c = (*clips)[i];
            if (c.is_null()) {
                // A null still takes a place, so the paths after it keep the same index as their
                // weights.
                paths.emplace_back();
            } else if (c.is_string()) {
                // Empty means no clip; anything else must stay in the sound folders.
                const std::string path = c.get<std::string>();
                if (!path.empty() && !engine::IsResourcePath(path)) {
                    throw engine::DataError(at + ".m_AudioData[" + std::to_string(i) + "]: \"" + path +
                                            "\" is not a clip path below the sound folders");
                }
                paths.push_back(path);
            } else {
                throw engine::DataError(at + ".m_AudioData[" + std::to_string(i) + "]: expected a clip path");
            }
        }
    }
    // The length is not compared with the clip list here; RandomWeightedAudioData replaces weights
    // that do not match in number.
    if (const auto* weights = Array(j, "m_AudioDataWeight", at)) {
        auto& out = node->AudioDataWeight();
        for (std::size_t i = 0; i < weights->size(); ++i) {
            if (!(*weights)[i].is_number_integer()) {
                throw engine::DataError(at + ".m_AudioDataWeight[" + std::to_string(i) + "]: expected a whole number");
            }
            out.push_back((*weights)[i].get<std::int32_t>());
        }
    }
    return node;
}

// Takes the node as non-const because saving changes it: PrepareForSave may drop the filter
// holder, and reading the clip lists creates missing ones. The name of a resolved bus wins over
// the stored name.
nlohmann::json AudioManagerData::NodeToJson(AudioManagerCategory& node)
{
    node.PrepareForSave();
    nlohmann::json j = {
        {"m_ID", node.m_ID},
        {"m_UniqueId", node.m_UniqueId},
        {"m_ParentUniqueId", node.m_ParentUniqueId},
        {"m_OrderIdx", node.m_OrderIdx},
        {"m_Depth", node.m_Depth},
        {"m_DefaultBus", node.m_DefaultBus != nullptr ? node.m_DefaultBus->Name() : node.m_DefaultBusName},
        {"m_Volume", node.m_Volume},
        {"m_Loop", node.m_Loop},
        {"m_SoundRandomization", node.m_SoundRandomization},
        {"m_PitchRandomization", node.m_PitchRandomization},
        {"m_PitchRandomizationValue", node.m_PitchRandomizationValue},
        {"m_StereoPan", node.m_StereoPan},
        {"m_NextAllowedAudioDelay", node.m_NextAllowedAudioDelay},
        {"m_BlockedByCategoryIds", node.m_BlockedByCategoryIds},
        {"m_EnabledFilters", node.m_EnabledFilters},
        {"m_AudioData", node.AudioData()},
        {"m_AudioDataWeight", node.AudioDataWeight()}};
    if (!node.m_FiltersHolder.empty()) {
        nlohmann::json holders = nlohmann::json::array();
        for (const auto& h : node.m_FiltersHolder) {
            holders.push_back(h.ToJson());
        }
        j["m_FiltersHolder"] = holders;
    }
    return j;
}

// Replaces the list but does not build the tree; m_TreeData is null until ReconstructTreeChildren
// runs.
void AudioManagerData::LoadJson(const nlohmann::json& json, engine::AudioMixer* mixer, const std::string& where)
{
    if (!json.is_object()) {
        throw engine::DataError(where + ": the audio data must be an object");
    }
    const auto* tree = Array(json, "m_SavedTree", where);
    // Nodes are gathered in a local list first, so an entry that throws leaves the present data
    // unchanged.
    std::vector<AudioManagerCategoryPtr> nodes;
    if (tree != nullptr) {
        for (std::size_t i = 0; i < tree->size(); ++i) {
            nodes.push_back(NodeFromJson((*tree)[i], mixer, where + ".m_SavedTree[" + std::to_string(i) + "]"));
        }
    }
    m_SavedTree = std::move(nodes);
    m_TreeData.reset();
}

// The kind is checked before parsing, so an asset of another kind is reported as missing. When
// false is returned, the data held before is still in place.
bool AudioManagerData::LoadAsset(const std::string& resourcePath, engine::AudioMixer* mixer)
{
    try {
        const auto asset = engine::Resources::Load(resourcePath);
        if (!asset || asset->kind != KIND) {
            diag::D::AudioError()("No audio data asset at '" + resourcePath + "'", nullptr);
            return false;
        }
        LoadJson(asset->data, mixer, asset->path);
        return true;
    } catch (const std::exception& e) {
        diag::D::AudioError()(std::string("Audio data could not be read: ") + e.what(), nullptr);
        return false;
    }
}

// Writes m_SavedTree, not the linked tree, so edits to the tree's structure show up after SaveTree
// has run. Entries must not be null, as each one is dereferenced.
nlohmann::json AudioManagerData::ToJson()
{
    nlohmann::json tree = nlohmann::json::array();
    for (const auto& node : m_SavedTree) {
        tree.push_back(NodeToJson(*node));
    }
    return {{"kind", KIND}, {"m_SavedTree", tree}};
}

} // namespace fw
