#pragma once

#include <memory>
#include <string>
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

// The headless stand-in: records every call, plays nothing.
class RecordingGameAudio : public IGameAudio {
public:
    struct Call {
        int soundNumber; // the sound a call concerns
        std::string what; // "Play", "Pause", "UnPause", "Stop", "Release"
    };

    AudioClipHandle PlayAudio(int soundNumber) override;

    const std::vector<Call>& Calls() const { return m_Calls; }
    int PlayCount(int soundNumber) const;
    void Clear() { m_Calls.clear(); }

private:
    std::vector<Call> m_Calls;
};

// The recording stand-in of the program (what GameAudio() is by default).
RecordingGameAudio& DefaultRecordingAudio();

} // namespace sim
