#include "simulation/GameAudio.h"

#include "engine/core/ClassWide.h"

namespace sim {

namespace {
IGameAudio* g_Audio = nullptr;

class RecordedHandle : public IAudioClipHandle {
public:
    RecordedHandle(std::vector<RecordingGameAudio::Call>& calls, int sound) : m_Calls(calls), m_Sound(sound) {}
    void Pause() override { Record("Pause"); }
    void UnPause() override { Record("UnPause"); }
    void Stop() override { Record("Stop"); }
    void Release() override
    {
        Record("Release");
        m_Valid = false;
    }
    bool IsValid() const override { return m_Valid; }

private:
    void Record(const char* what)
    {
        if (m_Valid) {
            m_Calls.push_back({m_Sound, what});
        }
    }
    std::vector<RecordingGameAudio::Call>& m_Calls;
    int m_Sound;
    bool m_Valid = true;
};

const bool registered = engine::ClassWide::Register("GameAudio", [] {
    g_Audio = nullptr;
    DefaultRecordingAudio().Clear();
});
} // namespace

RecordingGameAudio& DefaultRecordingAudio()
{
    static RecordingGameAudio audio;
    return audio;
}

IGameAudio& GameAudio() { return g_Audio ? *g_Audio : DefaultRecordingAudio(); }
void SetGameAudio(IGameAudio* audio) { g_Audio = audio; }

AudioClipHandle RecordingGameAudio::PlayAudio(int soundNumber)
{
    m_Calls.push_back({soundNumber, "Play"});
    return std::make_shared<RecordedHandle>(m_Calls, soundNumber);
}

int RecordingGameAudio::PlayCount(int soundNumber) const
{
    int n = 0;
    for (const auto& c : m_Calls) {
        n += c.soundNumber == soundNumber && c.what == "Play" ? 1 : 0;
    }
    return n;
}

} // namespace sim
