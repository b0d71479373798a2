/*
 * Keeps a tree of audio categories linked and picks which clip path of a node comes next. Each
 * parent holds its children in a map keyed by ID, so a rename or a move has to keep the map, the
 * parent link and the depth in step. Add is the route for editing and may rename the item;
 * ReconstructAdd is the route for stored nodes and keeps their ID. RandomWeightedAudioData falls
 * back on GetNextOrderedAudioData, and both share m_LastSelected.
 */
#include "framework/audio/AudioManagerCategory.h"

#include "diagnostics/D.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cctype>

namespace fw {

namespace {

// Gives the stem that Add and CountIDInChildren compare: "Step12" becomes "Step", and an ID made
// of digits alone becomes an empty text.
std::string StripTrailingDigits(const std::string& id)
{
    std::size_t end = id.size();
    // The cast is needed because isdigit is undefined for the negative values that a plain char
    // can hold for non-ASCII bytes.
    while (end > 0 && std::isdigit(static_cast<unsigned char>(id[end - 1])) != 0) {
        --end;
    }
    return id.substr(0, end);
}

} // namespace

AudioManagerCategory::AudioManagerCategory(std::string id, std::int32_t uniqueId)
    : m_Children(std::make_unique<ChildMap>())
{
    m_ID = std::move(id);
    m_UniqueId = uniqueId;
}

// The parent's map is keyed by ID, so a rename makes the parent rebuild its keys. If a sibling
// already has the ID, RebuildChildren suffixes the key while m_ID stays as given.
void AudioManagerCategory::SetID(const std::string& id)
{
    if (id == m_ID) {
        return;
    }
    m_ID = id;
    if (m_Parent != nullptr) {
        m_Parent->RebuildChildren();
    }
}

void AudioManagerCategory::SetDefaultBus(engine::AudioMixerGroup* bus)
{
    m_DefaultBus = bus;
}

// Changes just the link and this node's own depth; putting the node into a child map is left to
// Add and ReconstructAdd. Under a parent at depth 0 the node gets 1, without a parent -1.
void AudioManagerCategory::SetParent(AudioManagerCategory* parent)
{
    m_Parent = parent;
    m_Depth = parent != nullptr ? parent->m_Depth + 1 : -1;
}

std::vector<std::string>& AudioManagerCategory::AudioData()
{
    if (!m_AudioData) {
        m_AudioData = std::make_unique<std::vector<std::string>>();
    }
    return *m_AudioData;
}

std::vector<std::int32_t>& AudioManagerCategory::AudioDataWeight()
{
    if (!m_AudioDataWeight) {
        m_AudioDataWeight = std::make_unique<std::vector<std::int32_t>>();
    }
    return *m_AudioDataWeight;
}

// Creates a default holder on first use, so even reading through here leaves an entry behind. The
// reference ends when PrepareForSave clears the vector.
AudioFiltersHolder& AudioManagerCategory::AudioFilters()
{
    if (m_FiltersHolder.empty()) {
        m_FiltersHolder.assign(1, AudioFiltersHolder{});
    }
    return m_FiltersHolder.front();
}

void AudioManagerCategory::SetAudioFilters(AudioFiltersHolder holder)
{
    AudioFilters() = std::move(holder);
}

bool AudioManagerCategory::UseFilter(EAudioFilter filter) const
{
    return (m_EnabledFilters & static_cast<std::int32_t>(filter)) != 0;
}

// The filter's value is used as a bit mask, so the other bits stay as they are. Switching a filter
// off keeps its settings in the holder.
void AudioManagerCategory::SetUseFilter(EAudioFilter filter, bool on)
{
    if (on) {
        m_EnabledFilters |= static_cast<std::int32_t>(filter);
    } else {
        m_EnabledFilters &= ~static_cast<std::int32_t>(filter);
    }
}

// Trims the ID, then turns spaces into underscores and letters into upper case: " Big hit "
// becomes "BIG_HIT". A blank ID gives an empty text.
std::string AudioManagerCategory::EnumString() const
{
    const auto first = m_ID.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = m_ID.find_last_not_of(" \t\r\n\f\v");
    std::string out = m_ID.substr(first, last - first + 1);
    for (char& c : out) {
        c = c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// "door_open" gives "door"; an ID without an underscore is returned whole.
std::string AudioManagerCategory::IdPrefix() const
{
    const auto underscore = m_ID.find('_');
    return underscore == std::string::npos ? m_ID : m_ID.substr(0, underscore);
}

bool AudioManagerCategory::Add(const AudioManagerCategoryPtr& item)
{
    if (!item || item.get() == this) {
        return false;
    }
    // The new ID is worked out first, so a clash leaves everything as it was.
    int n = 0;
    if (m_Children) {
        for (const auto& [key, child] : *m_Children) {
            // Counts siblings by stem: with "Hit" and "Hit1" present, a new "Hit" finds two and
            // becomes "Hit2". A new "Hit1" matches no stem, keeps its ID and is refused below
            // because that key is taken. The item itself is skipped, so adding it again to the
            // same parent does not count it.
            if (child != item && StripTrailingDigits(child->m_ID) == item->m_ID) {
                ++n;
            }
        }
    }
    const std::string newId = n > 0 ? item->m_ID + std::to_string(n) : item->m_ID;
    if (m_Children) {
        const auto* taken = m_Children->Find(newId);
        if (taken != nullptr && *taken != item) {
            diag::D::AudioError()("Cannot add category '" + item->m_ID + "' to '" + m_ID + "': the ID '" + newId +
                                      "' is already taken among its children",
                                  nullptr);
            return false;
        }
    }
    const AudioManagerCategoryPtr keep = item; // the old parent may hold the last reference
    if (item->m_Parent != nullptr) {
        if (item->m_Parent->m_Children) {
            // This must come before m_ID changes, since the old parent's map is looked up by the
            // current ID.
            item->m_Parent->m_Children->Remove(item->m_ID);
        }
    }
    item->SetParent(this);
    // The item takes the bus of its new parent in place of its own; nodes below the item keep
    // theirs.
    item->m_DefaultBus = m_DefaultBus;
    item->m_DefaultBusName = m_DefaultBusName;
    item->m_ID = newId;
    if (!m_Children) {
        m_Children = std::make_unique<ChildMap>();
    }
    m_Children->Add(item->m_ID, keep);
    return true;
}

bool AudioManagerCategory::RemoveFromTree()
{
    if (m_Parent == nullptr) {
        return false;
    }
    if (m_Children) {
        m_Children->Clear();
    }
    AudioManagerCategory* parent = m_Parent;
    SetParent(nullptr);
    parent->RemoveChild(*this); // may free this node: nothing is touched afterwards
    return true;
}

// Compares m_ID instead of looking up the key, because RebuildChildren may have stored a child
// under a suffixed key. The removal waits until the loop is over so the map does not change while
// it is being walked.
void AudioManagerCategory::RemoveChild(const AudioManagerCategory& item)
{
    if (!m_Children) {
        return;
    }
    const std::string id = item.m_ID;
    std::string lastKey;
    bool found = false;
    for (const auto& [key, child] : *m_Children) {
        if (child->m_ID == id) {
            lastKey = key;
            found = true;
        }
    }
    if (found) {
        m_Children->Remove(lastKey);
    }
}

// Unlike Add, this keeps the item's ID and bus as stored and does not detach it from a former
// parent, so ReconstructClear has to run on the nodes first.
void AudioManagerCategory::ReconstructAdd(const AudioManagerCategoryPtr& item)
{
    if (!item) {
        return;
    }
    item->SetParent(this);
    if (!m_Children) {
        m_Children = std::make_unique<ChildMap>();
    }
    // Freeing the key first lets a later node replace an earlier sibling with the same ID.
    m_Children->Remove(item->m_ID);
    m_Children->Add(item->m_ID, item);
}

void AudioManagerCategory::ReconstructClear()
{
    m_Children.reset();
    m_Parent = nullptr;
}

// Keys the children afresh by their current IDs. Three children that share the ID "Hit" get the
// keys "Hit", "Hit0" and "Hit1", while their m_ID is not touched.
void AudioManagerCategory::RebuildChildren()
{
    if (!m_Children) {
        return;
    }
    std::vector<AudioManagerCategoryPtr> children;
    for (const auto& [key, child] : *m_Children) {
        children.push_back(child);
    }
    m_Children->Clear();
    for (const auto& child : children) {
        std::string key = child->m_ID;
        for (int i = 0; m_Children->Contains(key); ++i) {
            key = child->m_ID + std::to_string(i);
        }
        m_Children->Add(key, child);
    }
}

// The map is emptied and refilled in sorted order under the same keys, so suffixed keys survive
// the sort.
void AudioManagerCategory::SortChildrenByOrderIdx()
{
    if (!m_Children) {
        return;
    }
    std::vector<std::pair<std::string, AudioManagerCategoryPtr>> entries;
    for (const auto& [key, child] : *m_Children) {
        entries.emplace_back(key, child);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.second->m_OrderIdx < b.second->m_OrderIdx; });
    m_Children->Clear();
    for (auto& [key, child] : entries) {
        m_Children->Add(key, std::move(child));
    }
}

AudioManagerCategory* AudioManagerCategory::GetChild(const std::string& id) const
{
    if (!m_Children) {
        return nullptr;
    }
    const auto* found = m_Children->Find(id);
    return found != nullptr ? found->get() : nullptr;
}

// Only the child's ID loses its digits, so "Hit" counts "Hit" and "Hit7", but asking for "Hit7"
// gives 0.
int AudioManagerCategory::CountIDInChildren(const std::string& id) const
{
    if (!m_Children) {
        return 0;
    }
    int n = 0;
    for (const auto& [key, child] : *m_Children) {
        if (StripTrailingDigits(child->m_ID) == id) {
            ++n;
        }
    }
    return n;
}

bool AudioManagerCategory::IDInBrothers(const std::string& id) const
{
    return m_Parent != nullptr && m_Parent->CountIDInChildren(id) > 0;
}

std::vector<AudioManagerCategory*> AudioManagerCategory::ChildList() const
{
    std::vector<AudioManagerCategory*> out;
    if (m_Children) {
        for (const auto& [key, child] : *m_Children) {
            out.push_back(child.get());
        }
    }
    return out;
}

std::vector<AudioManagerCategory*> AudioManagerCategory::GetLeafChildren() const
{
    std::vector<AudioManagerCategory*> out;
    for (AudioManagerCategory* child : ChildList()) {
        if (child->IsLeaf()) {
            out.push_back(child);
        }
    }
    return out;
}

// Collects depth first in map order. The node itself is not listed, so calling this on a leaf
// gives an empty list.
std::vector<AudioManagerCategory*> AudioManagerCategory::GetAllLeafs() const
{
    std::vector<AudioManagerCategory*> out;
    for (AudioManagerCategory* child : ChildList()) {
        if (child->IsLeaf()) {
            out.push_back(child);
        } else {
            const auto below = child->GetAllLeafs();
            out.insert(out.end(), below.begin(), below.end());
        }
    }
    return out;
}

std::vector<std::string> AudioManagerCategory::GetLeafChildrenName() const
{
    std::vector<std::string> out;
    for (AudioManagerCategory* leaf : GetLeafChildren()) {
        out.push_back(leaf->m_ID);
    }
    return out;
}

// Leaves from different branches may share an ID; the first one met stays in the result and later
// ones are logged and dropped.
engine::OrderedMap<std::string, AudioManagerCategory*> AudioManagerCategory::GetLeafDictionary() const
{
    engine::OrderedMap<std::string, AudioManagerCategory*> out;
    const auto add = [&out](AudioManagerCategory* leaf) {
        if (out.Contains(leaf->m_ID)) {
            diag::D::AudioError()("Sound ID already present:" + leaf->m_ID, nullptr);
            return;
        }
        out.Add(leaf->m_ID, leaf);
    };
    for (AudioManagerCategory* child : ChildList()) {
        if (child->IsLeaf()) {
            add(child);
        } else {
            child->GetLeafDictionary().ForEach([&add](const std::string&, AudioManagerCategory* leaf) { add(leaf); });
        }
    }
    return out;
}

// Compares the stored m_Depth with an absolute depth, not one relative to this node. Nodes below
// come before the node itself.
std::vector<AudioManagerCategory*> AudioManagerCategory::GetDepth(int depth) const
{
    std::vector<AudioManagerCategory*> out;
    for (AudioManagerCategory* child : ChildList()) {
        const auto below = child->GetDepth(depth);
        out.insert(out.end(), below.begin(), below.end());
    }
    if (m_Depth == depth) {
        out.push_back(const_cast<AudioManagerCategory*>(this));
    }
    return out;
}

// The node's own bus wins over those of its ancestors; nullptr means that none is set up to the
// root.
engine::AudioMixerGroup* AudioManagerCategory::GetClosestBus() const
{
    for (const AudioManagerCategory* c = this; c != nullptr; c = c->m_Parent) {
        if (c->m_DefaultBus != nullptr) {
            return c->m_DefaultBus;
        }
    }
    return nullptr;
}

AudioManagerCategory* AudioManagerCategory::FindCategoryWithUniqueId(std::int32_t id)
{
    if (m_UniqueId == id) {
        return this;
    }
    for (AudioManagerCategory* child : ChildList()) {
        if (AudioManagerCategory* found = child->FindCategoryWithUniqueId(id)) {
            return found;
        }
    }
    return nullptr;
}

// Walks upward from this node, itself included, and is true when a node on that path has the given
// ID.
bool AudioManagerCategory::IsParentOfCategory(const std::string& name) const
{
    for (const AudioManagerCategory* c = this; c != nullptr; c = c->m_Parent) {
        if (c->m_ID == name) {
            return true;
        }
    }
    return false;
}

// Both lists grow together so that path and weight keep the same index.
void AudioManagerCategory::NewAudioData()
{
    AudioData().emplace_back();
    AudioDataWeight().push_back(1);
}

void AudioManagerCategory::RemoveAudioData(int index)
{
    auto& paths = AudioData();
    auto& weights = AudioDataWeight();
    if (paths.empty()) {
        return;
    }
    if (index == 0 && paths.size() == 1) {
        paths[0].clear();
        if (!weights.empty()) {
            weights[0] = 1;
        }
    }
    if (index < 0 || static_cast<std::size_t>(index) >= paths.size()) {
        return;
    }
    paths.erase(paths.begin() + index);
    if (static_cast<std::size_t>(index) < weights.size()) {
        weights.erase(weights.begin() + index);
    }
}

void AudioManagerCategory::CleanClips()
{
    m_AudioData.reset();
    m_AudioDataWeight.reset();
}

// The choice starts at -1, so the first call gives index 0, and after the last path it wraps
// round. The modulo also brings an index left over from a longer list back into range.
const std::string* AudioManagerCategory::GetNextOrderedAudioData()
{
    auto& paths = AudioData();
    if (paths.empty()) {
        return nullptr;
    }
    m_LastSelected = static_cast<std::int32_t>((m_LastSelected + 1) % static_cast<std::int32_t>(paths.size()));
    return &paths[static_cast<std::size_t>(m_LastSelected)];
}

// Draws by weight without repeating the last choice. With weights 1, 2, 3 and index 1 played last,
// the range is 6 - 2 = 4: a draw of 0 picks index 0, and 1 to 3 pick index 2.
const std::string* AudioManagerCategory::RandomWeightedAudioData()
{
    auto& paths = AudioData();
    if (paths.size() <= 1) {
        return GetNextOrderedAudioData();
    }
    auto& weights = AudioDataWeight();
    // Lists of unequal length cannot be paired, so each path gets weight 1 and -1 forces the
    // cached total to be summed again.
    if (weights.size() <= 1 || weights.size() != paths.size()) {
        weights.assign(paths.size(), 1);
        m_TotalWeight = -1;
    }
    if (m_TotalWeight == -1) {
        long long sum = 0;
        for (const std::int32_t w : weights) {
            sum += std::max(0, w);
        }
        // Summing in 64 bits and capping keeps large weights from overflowing the 32-bit field.
        m_TotalWeight = static_cast<std::int32_t>(std::min<long long>(sum, 0x7fffffff));
    }
    // Negative weights count as 0, so a bad entry never makes the draw range
    // empty or negative.
    const auto weightOf = [&](std::size_t i) {
        return (m_LastSelected >= 0 && static_cast<std::size_t>(m_LastSelected) == i) ? 0 : std::max(0, weights[i]);
    };
    long long sum = m_TotalWeight;
    if (m_LastSelected >= 0 && static_cast<std::size_t>(m_LastSelected) < weights.size()) {
        sum -= std::max(0, weights[static_cast<std::size_t>(m_LastSelected)]);
    }
    if (sum > 0) {
        const int r = engine::Random::Sound().Range(0, static_cast<int>(sum));
        long long running = 0;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            running += weightOf(i);
            if (r < running) {
                m_LastSelected = static_cast<std::int32_t>(i);
                return &paths[i];
            }
        }
    }
    // Reached when the other paths weigh nothing: with weights 5 and 0 and index 0 played last,
    // the range is 0 and the next path in order is taken.
    return GetNextOrderedAudioData();
}

void AudioManagerCategory::PrepareForSave()
{
    if (m_EnabledFilters == 0) {
        m_FiltersHolder.clear();
    }
}

} // namespace fw
