/*
 * Plays sounds by leaf ID: it finds the leaf in the category tree, loads one of its clips, checks
 * the cooldowns, rents a player from the pool and sets up its audio source. Awake has to run
 * first, because it fetches the preferences and builds the leaf dictionary, the prefix index and
 * the mixer link used later. CheckCooldown, UpdateCooldown and FreeCooldown share the play times
 * and playing counts, and a sound counted once must be freed once. The class also keeps a pausable
 * clock, plays a queue one sound at a time and forwards mixer settings.
 */
#include "framework/audio/GlobalAudioManager.h"

#include "diagnostics/D.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "framework/IAssetManager.h"
#include "framework/ObjectPool.h"
#include "framework/audio/AudioClipPlayer.h"
#include "framework/audio/AudioManagerData.h"
#include "framework/audio/AudioPreferences.h"
#include "framework/audio/AudioWaitObjects.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace fw {

namespace {

std::function<std::int64_t()>& TickSource()
{
    static std::function<std::int64_t()> source;
    return source;
}

const bool registered = engine::ClassWide::Register("GlobalAudioManager", [] { GlobalAudioManager::ResetClassWide(); });

// Prefixes pass through this when the index is built and when it is searched, so their letter case
// does not matter. The cast to unsigned char is needed because toupper is undefined for negative
// char values.
std::string Upper(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

void GlobalAudioManager::SetTickSource(std::function<std::int64_t()> source)
{
    TickSource() = std::move(source);
}

// There are 1e7 ticks to a second, so 1.5 s of unscaled engine time gives 15,000,000. A source set
// through SetTickSource has to count in the same unit, because PausableAudioTime multiplies by
// 1e-7.
std::int64_t GlobalAudioManager::NowTicks()
{
    if (TickSource()) {
        return TickSource()();
    }
    return static_cast<std::int64_t>(std::llround(engine::Time::UnscaledTimeSinceStart() * 1e7));
}

void GlobalAudioManager::ResetClassWide()
{
    TickSource() = nullptr;
}

// The end time is computed from the parameter and not from m_Manager: members are initialised in
// declaration order, and m_EndTime is declared before the reference. At audio time 10 a duration
// of 2 gives an end time of 12.
WaitForPausedAudioRealtime::WaitForPausedAudioRealtime(const GlobalAudioManager& manager, double duration)
    : m_EndTime(manager.PausableAudioTime() + duration), m_Manager(manager)
{
}

bool WaitForPausedAudioRealtime::KeepWaiting()
{
    return m_Manager.PausableAudioTime() < m_EndTime;
}

void GlobalAudioManager::Inject(engine::Container& container)
{
    // Each link is replaced only when the container can supply one, so an earlier value survives a
    // failed look-up.
    if (auto* assets = container.TryResolve<IAssetManager>()) {
        assetManager = assets;
    }
    if (auto* bus = container.TryResolve<engine::SignalBus>()) {
        signalBus = bus;
    }
}

void GlobalAudioManager::Awake()
{
    QelObject::Awake();
    m_Preferences = &AudioPreferences::Instance();
    // The present tick count becomes the zero of the audio clock. SetPaused later adds the length
    // of each finished pause to the same field.
    m_CustomTimePausedDuration = NowTicks();
    m_Leafs.Clear();
    if (m_AudioData != nullptr) {
        // The tree has to be rebuilt from its flat list before the root is asked for, since the
        // leaf dictionary and the main mixer both come from the root. Without a default bus on the
        // root no mixer is set here.
        m_AudioData->ReconstructTreeChildren();
        if (AudioManagerCategory* root = m_AudioData->TreeData()) {
            m_Leafs = root->GetLeafDictionary();
            if (root->DefaultBus() != nullptr) {
                m_MainMixer = &root->DefaultBus()->Mixer();
            }
        }
    } else {
        diag::D::AudioError()("GlobalAudioManager has no audio data", nullptr);
    }
    m_ClipsLastPlayedTimes.clear();
    m_ClipsLastPlayedTimes.reserve(1000);
    m_CurrentPlayingCategoryCounts.clear();
    m_CurrentPlayingCategoryCounts.reserve(100);
    m_audioMixerSnapShots.clear();
    // Comes after m_Leafs is filled, because it walks that dictionary.
    BuildPrefixIndex();
}

// Groups clip paths by leaf prefix; leaves with the same prefix add to one list. Paths are stored
// stripped, the form in which GetClip requests them, so a preload and a later play name the same
// asset.
void GlobalAudioManager::BuildPrefixIndex()
{
    m_LeafPrefixes.clear();
    m_Leafs.ForEach([this](const std::string&, AudioManagerCategory* leaf) {
        auto& list = m_LeafPrefixes[Upper(leaf->IdPrefix())];
        for (const std::string& path : leaf->AudioData()) {
            if (!path.empty()) {
                list.push_back(StripResourcePath(path));
            }
        }
    });
}

// Makes a resource path by dropping the part up to the resource folder and the file extension:
// "Audio/hit.wav" gives "Audio/hit". The backslash serves as separator only when the path has no
// forward slash.
std::string GlobalAudioManager::StripResourcePath(const std::string& fullPath)
{
    const auto stem = [](const std::string& name) {
        const auto dot = name.rfind('.');
        // Only the last dot cuts, so "a.b.wav" becomes "a.b", and a name whose only dot comes
        // first is kept whole.
        return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    };
    const bool hasSep = fullPath.find('/') != std::string::npos;
    const bool hasAlt = fullPath.find('\\') != std::string::npos;
    if (!hasSep && !hasAlt) {
        return stem(fullPath);
    }
    const char sep = hasSep ? '/' : '\\';
    const auto lastSep = fullPath.rfind(sep);
    const std::string fileName = fullPath.substr(lastSep + 1);
    const auto at = fullPath.find(RES_STRING);
    // A path without a "Resources" folder is taken as a resource path already.
    std::size_t from = at == std::string::npos ? 0 : at + 10;
    std::string folder;
    // For a file directly in the resource folder nothing lies between the two positions: a match
    // at 7 in "Assets/Resources/hit.wav" makes from 17 while the last separator is at 16, so the
    // result is just "hit".
    if (from <= lastSep) {
        folder = fullPath.substr(from, lastSep + 1 - from);
    }
    return folder + stem(fileName);
}

AudioManagerCategory* GlobalAudioManager::GetLeaf(const std::string& id) const
{
    AudioManagerCategory* const* found = m_Leafs.Find(id);
    return found != nullptr ? *found : nullptr;
}

int GlobalAudioManager::PlayingCount(std::int32_t uniqueId) const
{
    // Uses find because operator[] would add an entry, which a const method cannot do; an ID that
    // was never counted reads as 0.
    const auto it = m_CurrentPlayingCategoryCounts.find(uniqueId);
    return it == m_CurrentPlayingCategoryCounts.end() ? 0 : it->second;
}

// Seconds since Awake without the time spent paused. During a pause its running length is
// subtracted as well, so the value stands still: with the zero at tick 0 and a pause begun at
// 30,000,000, it reads 3.0 at tick 50,000,000.
double GlobalAudioManager::PausableAudioTime() const
{
    const std::int64_t now = NowTicks();
    const std::int64_t pausedNow = m_Paused ? now - m_CustomTimePauseStart : 0;
    return static_cast<double>(now - m_CustomTimePausedDuration - pausedNow) * 1e-7;
}

void GlobalAudioManager::SetPaused(bool paused)
{
    // A second pause call must not get past this point, or it would move the start of the pause
    // and the time before it would count as played.
    if (paused == m_Paused) {
        return;
    }
    const std::int64_t now = NowTicks();
    if (paused) {
        m_CustomTimePauseStart = now;
    } else {
        // Moves the finished pause into the offset, so the clock goes on from where it stopped.
        m_CustomTimePausedDuration += now - m_CustomTimePauseStart;
    }
    m_Paused = paused;
    diag::D::AudioLogFormat()("Audio Time set to: {0}", {std::to_string(PausableAudioTime())});
}

AudioClipHandlePtr GlobalAudioManager::PlayAudio(const PlayConfig& config)
{
    return PlayAudio(&config);
}

AudioClipHandlePtr GlobalAudioManager::PlayAudio(const PlayConfig* config)
{
    AudioClipPlayer* player = PlayAudioInternal(config);
    return player != nullptr ? player->Handle() : nullptr;
}

void GlobalAudioManager::PlayMissingSound(const std::string& trigger)
{
    // Ends the recursion: the substitute is played through PlayAudioInternal, which calls back
    // here when the substitute is missing too.
    if (trigger == m_Preferences->MissingSoundTriggerId) {
        return;
    }
    const bool isLeaf = GetLeaf(trigger) != nullptr;
    diag::D::AudioWarning()((isLeaf ? "Missing clip for trigger: " : "Missing trigger: ") + trigger, nullptr);
    if (m_Preferences->PlayMissingSound && !m_Preferences->MissingSoundTriggerId.empty()) {
        PlayConfig substitute;
        substitute.SoundID = m_Preferences->MissingSoundTriggerId;
        // The substitute's player is not passed on, so the caller still gets no handle for the
        // sound it asked for.
        PlayAudioInternal(&substitute);
    }
}

// Picks one of the leaf's paths, by weight or in turn, and loads it. Null covers an unknown leaf,
// a leaf without clips, an empty path and a missing asset manager alike.
std::shared_ptr<const engine::AudioClip> GlobalAudioManager::GetClip(const std::string& soundId)
{
    AudioManagerCategory* leaf = GetLeaf(soundId);
    if (leaf == nullptr || leaf->AudioData().empty()) {
        return nullptr;
    }
    const std::string* path =
        leaf->m_SoundRandomization ? leaf->RandomWeightedAudioData() : leaf->GetNextOrderedAudioData();
    if (path == nullptr || path->empty() || assetManager == nullptr) {
        return nullptr;
    }
    return assetManager->GetAsset<engine::AudioClip>(StripResourcePath(*path), true);
}

// The steps run from leaf to clip to cooldown to player, and a failure at any of them returns
// null. As the clip is fetched before the cooldown check, a refused sound has already had its clip
// picked.
AudioClipPlayer* GlobalAudioManager::PlayAudioInternal(const PlayConfig* config)
{
    if (config == nullptr || config->SoundID.empty()) {
        diag::D::AudioWarning()("Null config or sound ID: " + (config != nullptr ? config->SoundID : std::string()),
                                nullptr);
        return nullptr;
    }
    const std::string& id = config->SoundID;
    AudioManagerCategory* leaf = GetLeaf(id);
    if (leaf == nullptr) {
        PlayMissingSound(id);
        return nullptr;
    }
    const auto clip = GetClip(id);
    if (!clip) {
        diag::D::AudioWarning()("Null clipToPlay: " + id, nullptr);
        PlayMissingSound(id);
        return nullptr;
    }
    engine::AudioMixerGroup* bus = leaf->GetClosestBus();
    const float t = engine::Time::TimeSinceStart();
    const bool startPaused = config->StartPaused.value_or(false);
    // A sound prepared in the paused state skips this check, and further down it is neither timed
    // nor counted as playing.
    if (!startPaused && !CheckCooldown(leaf, t)) {
        diag::D::AudioWarning()(
            "Skipping sound '" + id +
                "' as it would be played too soon or because it is blocked by some playing category",
            nullptr);
        return nullptr;
    }
    const float delay = config->Delay.value_or(0.0f);
    // An unset option falls back to the leaf for volume, pitch spread and looping, and to fixed
    // values for the others, such as distances of 1 and 500 with logarithmic roll-off.
    AudioClipPlayer* player = PrepareClip(
        *leaf, clip, bus, config->Volume.value_or(leaf->m_Volume), delay, config->In3D.value_or(false),
        config->Position, config->MinDistance.value_or(1.0f), config->MaxDistance.value_or(500.0f),
        config->VolumeRolloffMode.value_or(engine::EAudioRolloffMode::Logarithmic),
        config->PitchRandomisation.value_or(leaf->m_PitchRandomizationValue), config->Loop.value_or(leaf->m_Loop),
        startPaused, config->TrackTransform, config->ReferenceAudioSource);
    if (player == nullptr) {
        return nullptr;
    }
    player->SetFilters(*leaf);
    if (!startPaused) {
        UpdateCooldown(leaf, t);
        // Records that this player raised the counts, which FreeCooldown has to lower again when
        // the sound is over.
        player->CountedInCooldown = true;
        player->PlayDelayed(delay);
    }
    engine::AudioSource* source = player->AudioSource();
    if (m_AudioMode == AudioMode::STEREO_CONTROL && source != nullptr) {
        source->SetPanStereo(leaf->m_StereoPan);
    }
    // An unset In3D counts as true here although PrepareClip received it as false, so in these two
    // modes a sound gets the default 3D settings unless its config says false. A reference source
    // rules them out, because Add3DData would overwrite values copied from it.
    if ((m_AudioMode == AudioMode::OCULUS_READY || m_AudioMode == AudioMode::AUDIO_3D) && config->In3D.value_or(true) &&
        config->ReferenceAudioSource == nullptr && m_Preferences->Default3DSettings) {
        Add3DData(source, *m_Preferences->Default3DSettings);
    }
    return player;
}

// Rents a player and sets up its source without starting it; that is left to PlayAudioInternal. On
// each failure path a rented object goes back to the pool before null is returned, so no player is
// lost.
AudioClipPlayer* GlobalAudioManager::PrepareClip(AudioManagerCategory& leaf,
                                                 const std::shared_ptr<const engine::AudioClip>& clip,
                                                 engine::AudioMixerGroup* bus, float volume, float delay, bool in3D,
                                                 const std::optional<engine::Vector3>& position, float minDistance,
                                                 float maxDistance, engine::EAudioRolloffMode rolloff,
                                                 float pitchRandomisation, bool loop, bool startPaused,
                                                 engine::GameObject* track, engine::AudioSource* reference)
{
    if (m_AudioClipPlayerPool == nullptr) {
        diag::D::AudioWarning()("No clip player pool: cannot play " + leaf.m_ID, nullptr);
        return nullptr;
    }
    engine::GameObject* object = m_AudioClipPlayerPool->RentObject();
    AudioClipPlayer* player = object != nullptr ? object->GetComponent<AudioClipPlayer>() : nullptr;
    if (player == nullptr) {
        if (object != nullptr) {
            m_AudioClipPlayerPool->ReturnObject(object);
        }
        diag::D::AudioWarning()("No free AudioClipPlayer for " + leaf.m_ID, nullptr);
        return nullptr;
    }
    player->Setup(m_AudioClipPlayerPool, this, signalBus);
    player->Category = &leaf;
    if (!player->IsEmpty) {
        diag::D::AudioError()("Rented AudioClipPlayer is not empty! Used for " + player->ClipID, nullptr);
    }
    object->SetParent(&GetGameObject(), false);
    // A pooled object may still stand where its last sound was, so it is put at the manager's
    // origin before any new position is applied.
    object->GetTransform().SetLocalPosition(engine::Vector3{});
    engine::AudioSource* source = player->AudioSource();
    if (source == nullptr) {
        diag::D::AudioError()("AudioClipPlayer without an audio source: cannot play " + leaf.m_ID, nullptr);
        player->PrepareForReuse();
        m_AudioClipPlayerPool->ReturnObject(object);
        return nullptr;
    }
    if (bus != nullptr) {
        source->SetOutputAudioMixerGroup(bus);
    }
    // A reference source overrides the caller's spatial blend, distances and roll-off and supplies
    // the base pitch, while volume and looping still come from the caller.
    const float basePitch = reference != nullptr ? reference->Pitch() : 1.0f;
    source->SetPitch(basePitch);
    source->SetLoop(loop);
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetSpatialBlend(reference != nullptr ? reference->SpatialBlend() : (in3D ? 1.0f : 0.0f));
    // The requested position is applied only in this branch; a 2D sound stays at the manager's
    // origin.
    if (in3D || m_AudioMode == AudioMode::AUDIO_3D) {
        source->SetMinDistance(reference != nullptr ? reference->MinDistance() : minDistance);
        source->SetMaxDistance(reference != nullptr ? reference->MaxDistance() : maxDistance);
        source->SetRolloffMode(reference != nullptr ? reference->RolloffMode() : rolloff);
        if (position) {
            object->GetTransform().SetPosition(*position);
        }
    }
    // Has to follow the moves above: the source holds a position of its own, which is copied from
    // the object here.
    source->SetPosition(object->GetTransform().Position());
    if (pitchRandomisation != 0.0f) {
        // The sign of the amount is ignored: 0.1 or -0.1 on a base pitch of 1 gives a pitch
        // between 0.9 and 1.1.
        const float r = std::fabs(pitchRandomisation);
        source->SetPitch(basePitch + engine::Random::Sound().Range(-r, r));
    }
    float gameDelay = 0.0f;
    float realDelay = 0.0f;
    // Only an unlooped sound that is not held paused has a foreseeable end: a 2 s clip passes 2.1
    // s as realDelay. The others pass 0 for both delays.
    if (!loop && !startPaused) {
        gameDelay = delay;
        realDelay = clip->Length() + 0.1f;
    }
    player->SetClip(clip, track, gameDelay, realDelay);
    return player;
}

// Walks from the leaf to the root, and any level can refuse. With a last play at 10 s and a delay
// of 0.5, times up to and including 10.5 are refused; a delay of 0 still refuses a second play at
// the same time value, and a negative delay sets no limit.
bool GlobalAudioManager::CheckCooldown(AudioManagerCategory* leaf, float t) const
{
    for (AudioManagerCategory* c = leaf; c != nullptr; c = c->Parent()) {
        if (c->m_NextAllowedAudioDelay >= 0.0f) {
            const auto last = m_ClipsLastPlayedTimes.find(c->m_UniqueId);
            if (last != m_ClipsLastPlayedTimes.end() && t <= last->second + c->m_NextAllowedAudioDelay) {
                return false;
            }
        }
        AudioManagerCategory* parent = c->Parent();
        if (parent != nullptr) {
            // Each ancestor's list is read through the child below it. One counted sound under a
            // listed category is enough to refuse.
            for (const std::int32_t blocker : parent->m_BlockedByCategoryIds) {
                if (PlayingCount(blocker) > 0) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Stamps the time on the leaf and its ancestors but raises the count on the ancestors alone, so a
// count tells how many sounds are playing below that category. For a leaf under a group under the
// root, the group and the root each gain 1.
void GlobalAudioManager::UpdateCooldown(AudioManagerCategory* leaf, float t)
{
    if (leaf == nullptr) {
        return;
    }
    m_ClipsLastPlayedTimes[leaf->m_UniqueId] = t;
    for (AudioManagerCategory* c = leaf->Parent(); c != nullptr; c = c->Parent()) {
        m_ClipsLastPlayedTimes[c->m_UniqueId] = t;
        ++m_CurrentPlayingCategoryCounts[c->m_UniqueId];
    }
}

// Takes back the counts of one UpdateCooldown and leaves the times, so the delay still runs from
// the start of the sound. An extra call would push a count too low, and CheckCooldown could then
// miss a playing blocker.
void GlobalAudioManager::FreeCooldown(AudioManagerCategory* leaf)
{
    if (leaf == nullptr) {
        return;
    }
    for (AudioManagerCategory* c = leaf->Parent(); c != nullptr; c = c->Parent()) {
        --m_CurrentPlayingCategoryCounts[c->m_UniqueId];
    }
}

void GlobalAudioManager::PlayQueuedAudio(const PlayConfig& config)
{
    // An entry stays at the front while it plays, so a queue that is not empty already has its
    // routine and must not get a second one.
    const bool wasEmpty = m_QueuedAudio.empty();
    m_QueuedAudio.push_back(config);
    if (wasEmpty) {
        StartRoutine(QueueCR());
    }
}

engine::Routine GlobalAudioManager::QueueCR()
{
    while (!m_QueuedAudio.empty()) {
        // Copied, because the entry may leave the queue while the routine is suspended.
        const PlayConfig head = m_QueuedAudio.front();
        if (AudioClipHandlePtr handle = PlayAudio(head)) {
            // A clip that is already finished is passed over without suspending.
            if (auto wait = handle->WaitForAudioClipFinished(); wait && wait->m_Wait) {
                co_await std::shared_ptr<engine::IWaitObject>(wait);
            }
        }
        // An entry that could not be played yields no handle: the queue moves on.
        if (!m_QueuedAudio.empty()) {
            // The queue is tested again because it may have been emptied during the wait, and
            // popping an empty one is undefined.
            m_QueuedAudio.pop_front();
        }
    }
}

// The event is raised even when no leaf has the prefix or there is no asset manager, and it
// carries the upper-case form. An empty prefix returns before that, without an event.
void GlobalAudioManager::PreloadAudioSync(const std::string& prefixIn)
{
    if (prefixIn.empty()) {
        return;
    }
    const std::string prefix = Upper(prefixIn);
    diag::D::AudioLog()("Preloading audio with prefix " + prefix, nullptr);
    const auto it = m_LeafPrefixes.find(prefix);
    if (it != m_LeafPrefixes.end() && assetManager != nullptr) {
        for (const std::string& path : it->second) {
            assetManager->PreloadAsset(path);
        }
    }
    diag::D::AudioLog()("Preloaded audio with prefix " + prefix, nullptr);
    AudioPreloadedEvent.Raise(prefix);
}

void GlobalAudioManager::StopsAllCips(bool andDelete)
{
    allClips.clear();
    if (m_AudioClipPlayerPool == nullptr) {
        return;
    }
    // The players are gathered before any is released, because a release that returns its object
    // to the pool would change the rented list during the walk.
    for (engine::GameObject* object : m_AudioClipPlayerPool->RentedObjects()) {
        if (auto* player = object->GetComponent<AudioClipPlayer>()) {
            allClips.push_back(player);
        }
    }
    for (AudioClipPlayer* player : allClips) {
        player->ReleaseClip();
    }
    allClips.clear();
    // Destroying the pooled objects comes last, since the releases above still use their players.
    if (andDelete) {
        m_AudioClipPlayerPool->DestroyAllObjects();
    }
}

// A null list sets no limit, whereas an empty include list matches nothing. A group named in both
// lists is left alone, because exclude takes precedence.
void GlobalAudioManager::SetAudioGroupsPaused(bool paused, const std::vector<engine::AudioMixerGroup*>* include,
                                              const std::vector<engine::AudioMixerGroup*>* exclude)
{
    if (m_AudioClipPlayerPool == nullptr) {
        return;
    }
    const auto contains = [](const std::vector<engine::AudioMixerGroup*>& list, engine::AudioMixerGroup* g) {
        return std::find(list.begin(), list.end(), g) != list.end();
    };
    for (engine::GameObject* object : m_AudioClipPlayerPool->RentedObjects()) {
        auto* player = object->GetComponent<AudioClipPlayer>();
        if (player == nullptr || !player->Handle()) {
            continue;
        }
        engine::AudioMixerGroup* group = player->Handle()->MixerGroup();
        if ((exclude == nullptr || !contains(*exclude, group)) && (include == nullptr || contains(*include, group))) {
            if (paused) {
                player->Handle()->Pause();
            } else {
                player->Handle()->UnPause();
            }
        }
    }
}

void GlobalAudioManager::SetMixerParameter(const std::string& name, float value)
{
    if (m_MainMixer != nullptr) {
        m_MainMixer->SetFloat(name, value);
    }
}

float GlobalAudioManager::GetMixerParameterValue(const std::string& name)
{
    if (m_MainMixer == nullptr) {
        diag::D::AudioWarning()("GetMixerParameterValue failed as m_MainMixer is null, returning 0f as default",
                                nullptr);
        return 0.0f;
    }
    // Set beforehand because the value is returned whether or not GetFloat finds the parameter.
    float value = 0.0f;
    m_MainMixer->GetFloat(name, value);
    return value;
}

// Looks a snapshot up once per name and remembers the answer. A null answer is remembered as well
// and stands until Awake clears the map; an empty name is not stored.
engine::AudioMixerSnapshot* GlobalAudioManager::GetSnapShot(const std::string& name)
{
    if (const auto it = m_audioMixerSnapShots.find(name); it != m_audioMixerSnapShots.end()) {
        return it->second;
    }
    engine::AudioMixerSnapshot* snapshot = m_MainMixer != nullptr ? m_MainMixer->FindSnapshot(name) : nullptr;
    if (!name.empty()) {
        m_audioMixerSnapShots[name] = snapshot;
    }
    return snapshot;
}

void GlobalAudioManager::TransitionToSnapShots(const std::vector<const engine::AudioMixerSnapshot*>& snapshots,
                                               const std::vector<float>& weights, float duration)
{
    if (m_MainMixer == nullptr) {
        return;
    }
    // A std::exception from the mixer ends here as a warning, so the caller carries on but is not
    // told of the failure.
    try {
        m_MainMixer->TransitionToSnapshots(snapshots, weights, duration);
    } catch (const std::exception& e) {
        diag::D::AudioWarning()(std::string("TransitionToSnapShots: ") + e.what(), nullptr);
    }
}

// Called after PrepareClip, so these values replace the distances, roll-off and blend set there,
// and the pan too.
void GlobalAudioManager::Add3DData(engine::AudioSource* source, const AudioSource3DData& data)
{
    if (source == nullptr) {
        return;
    }
    source->SetMinDistance(data.minDistance);
    source->SetMaxDistance(data.maxDistance);
    source->SetPanStereo(data.panStereo);
    source->SetRolloffMode(data.rolloffMode);
    source->SetSpatialBlend(data.spatialBlend);
}

void GlobalAudioManager::AddStereoControl(engine::AudioSource* source, StereoControl side)
{
    if (source != nullptr) {
        // Pans fully to one side: RIGHT gives 1 and any other value gives -1.
        source->SetPanStereo(side == StereoControl::RIGHT ? 1.0f : -1.0f);
    }
}

void GlobalAudioManager::AddStereoControl(engine::AudioSource* source, float pan)
{
    if (source != nullptr) {
        source->SetPanStereo(pan);
    }
}

} // namespace fw
