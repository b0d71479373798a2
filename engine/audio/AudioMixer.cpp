/*
 * Keeps the group tree, its volumes in dB and the snapshots that move them. A group's index is its
 * place in both m_Groups and m_Volumes, and parameters and snapshot values refer to groups by that
 * index. Each volume is a ramp over audio time, so setting a level and starting a transition both
 * just replace the ramp. Changes then go out through the hook, and RenderTable gives a copy of the
 * current state.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer()
{
    // Master takes index 0 and has no parent; the volume entry is added alongside to keep the two
    // vectors in step.
    m_Groups.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr, 0));
    m_Volumes.push_back(GroupVolumeRamp{});
}

float AudioMixer::DbToLinear(float db)
{
    // The bottom of the range is true silence: -80 dB gives 0, not 0.0001. -20 dB gives 0.1.
    return db <= MIN_DB ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float AudioMixer::LinearToDb(float gain)
{
    // Written as a negation so that NaN also lands on MIN_DB.
    if (!(gain > 0.0f)) {
        return MIN_DB;
    }
    return std::clamp(20.0f * std::log10(gain), MIN_DB, MAX_DB);
}

void AudioMixer::CheckOwn(const AudioMixerGroup& group) const
{
    // An index from another mixer would pick an unrelated volume here.
    if (&group.Mixer() != this) {
        throw ArgumentOutOfRangeError("audio mixer group '" + group.Name() + "' belongs to another mixer");
    }
}

void AudioMixer::Changed()
{
    if (m_OnChanged) {
        m_OnChanged();
    }
}

AudioMixerGroup& AudioMixer::AddGroup(const std::string& name, AudioMixerGroup& parent)
{
    CheckOwn(parent);
    if (FindGroup(name) != nullptr) {
        throw DuplicateKeyError("audio mixer: a group named '" + name + "' exists already");
    }
    // The index is the size before the push, so the group and its volume land in the same slot.
    const int index = static_cast<int>(m_Groups.size());
    m_Groups.push_back(std::make_unique<AudioMixerGroup>(*this, name, &parent, index));
    // The raw pointer stays valid when m_Groups grows, because the groups themselves are held by
    // unique_ptr.
    parent.m_Children.push_back(m_Groups.back().get());
    m_Volumes.push_back(GroupVolumeRamp{});
    Changed();
    return *m_Groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const
{
    for (const auto& g : m_Groups) {
        if (g->Name() == name) {
            return g.get();
        }
    }
    return nullptr;
}

void AudioMixer::ExposeParameter(const std::string& name, AudioMixerGroup& group)
{
    CheckOwn(group);
    if (!m_Parameters.emplace(name, group.Index()).second) {
        throw DuplicateKeyError("audio mixer: parameter '" + name + "' is exposed already");
    }
}

AudioMixerGroup* AudioMixer::ParameterGroup(const std::string& name) const
{
    const auto it = m_Parameters.find(name);
    return it == m_Parameters.end() ? nullptr : m_Groups[static_cast<std::size_t>(it->second)].get();
}

bool AudioMixer::SetFloat(const std::string& name, float value)
{
    AudioMixerGroup* group = ParameterGroup(name);
    if (group == nullptr) {
        return false;
    }
    SetGroupVolumeDb(*group, value);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const
{
    const AudioMixerGroup* group = ParameterGroup(name);
    if (group == nullptr) {
        return false;
    }
    value = GroupVolumeDb(*group);
    return true;
}

float AudioMixer::GroupVolumeDb(const AudioMixerGroup& group) const
{
    CheckOwn(group);
    return m_Volumes[static_cast<std::size_t>(group.Index())].At(Time());
}

void AudioMixer::SetGroupVolumeDb(const AudioMixerGroup& group, float db)
{
    CheckOwn(group);
    // Clamping would let NaN through, as its comparisons with the limits are false.
    if (std::isnan(db)) {
        throw ArgumentOutOfRangeError("audio mixer group '" + group.Name() + "': volume is not a number");
    }
    const float v = std::clamp(db, MIN_DB, MAX_DB);
    const double now = Time();
    // Equal ends and equal times make a constant, which replaces a transition still under way.
    m_Volumes[static_cast<std::size_t>(group.Index())] = GroupVolumeRamp{v, v, now, now};
    Changed();
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(const std::string& name)
{
    if (FindSnapshot(name) != nullptr) {
        throw DuplicateKeyError("audio mixer: a snapshot named '" + name + "' exists already");
    }
    m_Snapshots.push_back(std::make_unique<AudioMixerSnapshot>(*this, name));
    return *m_Snapshots.back();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) const
{
    for (const auto& s : m_Snapshots) {
        if (s->Name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds)
{
    TransitionToSnapshots({&snapshot}, {1.0f}, seconds);
}

void AudioMixer::TransitionToSnapshots(const std::vector<const AudioMixerSnapshot*>& snapshots,
                                       const std::vector<float>& weights, float seconds)
{
    if (snapshots.size() != weights.size()) {
        throw ArgumentOutOfRangeError("audio mixer: " + std::to_string(snapshots.size()) + " snapshots but " +
                                      std::to_string(weights.size()) + " weights");
    }
    const double now = Time();
    // Negative or NaN durations become 0, so the ramp ends at the moment it starts.
    const double end = now + std::max(0.0, std::isnan(seconds) ? 0.0 : static_cast<double>(seconds));
    bool any = false;
    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        double sum = 0.0;
        double weightSum = 0.0;
        for (std::size_t s = 0; s < snapshots.size(); ++s) {
            // Null entries, snapshots of another mixer and weights that are not positive, NaN
            // included, are skipped without an error.
            if (snapshots[s] == nullptr || &snapshots[s]->Mixer() != this || !(weights[s] > 0.0f)) {
                continue;
            }
            const auto it = snapshots[s]->Values().find(static_cast<int>(g));
            if (it != snapshots[s]->Values().end()) {
                sum += static_cast<double>(weights[s]) * it->second;
                weightSum += weights[s];
            }
        }
        // No usable snapshot holds this group, so its ramp, even one in progress, is left alone.
        if (weightSum <= 0.0) {
            continue;
        }
        GroupVolumeRamp& ramp = m_Volumes[g];
        const float current = ramp.At(now);
        // Starting from the present value avoids a jump when one transition interrupts another.
        // The target is the weighted mean: -20 dB at weight 1 and 0 dB at weight 3 give -5 dB.
        ramp = GroupVolumeRamp{current, static_cast<float>(sum / weightSum), now, end};
        any = true;
    }
    // One call covers the groups together, after the last ramp is in place.
    if (any) {
        Changed();
    }
}

std::vector<AudioMixer::RenderGroup> AudioMixer::RenderTable() const
{
    std::vector<RenderGroup> table(m_Groups.size());
    for (std::size_t i = 0; i < m_Groups.size(); ++i) {
        // -1 marks the root. AddGroup needs an existing parent, so the groups it adds have a
        // parent with a lower index than their own.
        table[i].parent = m_Groups[i]->Parent() ? m_Groups[i]->Parent()->Index() : -1;
        table[i].ramp = m_Volumes[i];
    }
    return table;
}

} // namespace engine
