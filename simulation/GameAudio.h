#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sim {

// A sound that was started through IGameAudio. The battle model keeps these for
// its music and pauses, resumes, stops and releases them. A handle stays safe to
// call after its sound has ended or was released: the calls then do nothing.
class IAudioClipHandle {
public:
    virtual ~IAudioClipHandle() = default;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual void Stop() = 0;
    virtual void Release() = 0;
    virtual bool IsValid() const = 0;
};

using AudioClipHandle = std::shared_ptr<IAudioClipHandle>;

// What the battle model asks of the sound system: play a sound of the game's
// sound list by number. The audio framework's adapter implements it and
// registers itself at start-up; headless runs keep the recording stand-in.
class IGameAudio {
public:
    virtual ~IGameAudio() = default;
    // Answers a handle, or an empty one when the sound cannot be played.
    virtual AudioClipHandle PlayAudio(int soundNumber) = 0;
};

// The program's current sound system (a RecordingGameAudio until another is set).
IGameAudio& GameAudio();
// Replaces it; the caller keeps ownership and must reset it before destroying it.
void SetGameAudio(IGameAudio* audio);

// The headless stand-in: plays nothing and records what was asked of it, in
// bounded memory (a battle plays a sound at every fight): the last
// KEPT_CALLS calls, and how often each sound was played since the last Clear.
// The handles it answers are reused once nobody else holds them, so a play
// allocates nothing once warm.
class RecordingGameAudio : public IGameAudio {
public:
    struct Call {
        int soundNumber;  // the sound a call concerns
        std::string what; // "Play", "Pause", "UnPause", "Stop", "Release"
    };
    static constexpr std::size_t KEPT_CALLS = 256;

    RecordingGameAudio();
    ~RecordingGameAudio() override;

    AudioClipHandle PlayAudio(int soundNumber) override;

    // The last KEPT_CALLS calls since the last Clear, oldest first.
    std::vector<Call> Calls() const;
    // Every call since the last Clear, also those no longer kept.
    std::uint64_t CallCount() const { return m_CallCount; }
    // Plays of the sound since the last Clear.
    int PlayCount(int soundNumber) const;
    void Clear();
    // Records a call made on a handle this answered.
    void Record(int soundNumber, const char* what);

private:
    class Handle;

    std::vector<Call> m_Kept; // a ring once full; m_Next is the oldest then
    std::size_t m_Next = 0;
    std::uint64_t m_CallCount = 0;
    std::vector<std::pair<int, int>> m_Plays; // (sound, plays)
    std::vector<std::shared_ptr<Handle>> m_Handles;
    std::size_t m_HandleCursor = 0;
};

// The recording stand-in of the program (what GameAudio() is by default).
RecordingGameAudio& DefaultRecordingAudio();

} // namespace sim
