/*
 * Routes sound requests to the sound system that was set, or to a recorder when none is. The
 * recorder notes each play in a ring of recent calls and a count per sound, then answers a pooled
 * handle whose later calls come back into the same ring. Clear empties the records but keeps the
 * handles, so those still held by callers go on recording.
 */
#include "simulation/GameAudio.h"

#include "engine/core/ClassWide.h"

namespace sim {

namespace {
IGameAudio* g_Audio = nullptr;

const bool registered = engine::ClassWide::Register("GameAudio", [] {
    g_Audio = nullptr;
    DefaultRecordingAudio().Clear();
});
} // namespace

// A handle of the recording stand-in: its calls are recorded until it is
// released. Reused by the recorder once only the recorder holds it.
class RecordingGameAudio::Handle : public IAudioClipHandle {
public:
    explicit Handle(RecordingGameAudio& audio) : m_Audio(audio) {}
    void Start(int sound)
    {
        m_Sound = sound;
        m_Valid = true;
    }
    void Pause() override { Record("Pause"); }
    void UnPause() override { Record("UnPause"); }
    void Stop() override { Record("Stop"); }
    void Release() override
    {
        // Recorded first, because Record ignores a handle that is no longer valid.
        Record("Release");
        m_Valid = false;
    }
    bool IsValid() const override { return m_Valid; }

private:
    void Record(const char* what)
    {
        if (m_Valid) {
            m_Audio.Record(m_Sound, what);
        }
    }
    RecordingGameAudio& m_Audio;
    int m_Sound = 0;
    bool m_Valid = false;
};

RecordingGameAudio& DefaultRecordingAudio()
{
    static RecordingGameAudio audio;
    return audio;
}

IGameAudio& GameAudio()
{
    return g_Audio ? *g_Audio : DefaultRecordingAudio();
}
void SetGameAudio(IGameAudio* audio)
{
    g_Audio = audio;
}

RecordingGameAudio::RecordingGameAudio()
{
    m_Kept.reserve(KEPT_CALLS);
}

RecordingGameAudio::~RecordingGameAudio() = default;

void RecordingGameAudio::Record(int soundNumber, const char* what)
{
    ++m_CallCount;
    if (m_Kept.size() < KEPT_CALLS) {
        m_Kept.push_back({soundNumber, what});
        return;
    }
    // The ring is full, so the oldest entry is overwritten: call 257 replaces slot 0 and moves
    // m_Next to 1, where call 2 is now the oldest.
    m_Kept[m_Next].soundNumber = soundNumber;
    m_Kept[m_Next].what.assign(what);
    m_Next = (m_Next + 1) % KEPT_CALLS;
}

AudioClipHandle RecordingGameAudio::PlayAudio(int soundNumber)
{
    Record(soundNumber, "Play");
    auto plays = m_Plays.begin();
    while (plays != m_Plays.end() && plays->first != soundNumber) {
        ++plays;
    }
    if (plays == m_Plays.end()) {
        m_Plays.emplace_back(soundNumber, 1);
    } else {
        ++plays->second;
    }
    // Most handles are dropped by the caller at once; the next free one from
    // the cursor on is reused.
    for (std::size_t k = 0; k < m_Handles.size(); ++k) {
        // The cursor may equal the size after the last handle was taken; the modulo wraps it. With
        // 3 handles and cursor 3, the search tries 0, 1, 2.
        const std::size_t i = (m_HandleCursor + k) % m_Handles.size();
        // A count of 1 means that only m_Handles still refers to it, so no caller sees its handle
        // change to another sound.
        if (m_Handles[i].use_count() == 1) {
            m_HandleCursor = i + 1;
            m_Handles[i]->Start(soundNumber);
            return m_Handles[i];
        }
    }
    m_Handles.push_back(std::make_shared<Handle>(*this));
    m_Handles.back()->Start(soundNumber);
    return m_Handles.back();
}

std::vector<RecordingGameAudio::Call> RecordingGameAudio::Calls() const
{
    std::vector<Call> calls;
    calls.reserve(m_Kept.size());
    for (std::size_t k = 0; k < m_Kept.size(); ++k) {
        // Until the ring is full m_Next is 0, so this copies in the order of arrival; after that
        // it starts at the oldest entry.
        calls.push_back(m_Kept[(m_Next + k) % m_Kept.size()]);
    }
    return calls;
}

int RecordingGameAudio::PlayCount(int soundNumber) const
{
    for (const auto& [sound, plays] : m_Plays) {
        if (sound == soundNumber) {
            return plays;
        }
    }
    return 0;
}

void RecordingGameAudio::Clear()
{
    m_Kept.clear();
    m_Next = 0;
    m_CallCount = 0;
    m_Plays.clear();
}

} // namespace sim
