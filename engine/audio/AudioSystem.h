#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/MathTypes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class EAudioDeviceMode {
    // One SDL audio device, mixed in its callback.
    Device = 0,
    // No device: the app calls Render or AdvanceTime with its frame time and
    // receives the mixed buffer (headless runs, tests).
    Null = 1,
};

struct AudioSystemSettings {
    EAudioDeviceMode mode = EAudioDeviceMode::Device;
    int sampleRate = 48000;  // 44100 or 48000
    int bufferFrames = 1024; // device callback size
    // When not empty, every rendered buffer is appended to this WAV file.
    std::string capturePath;
    EWavSampleFormat captureFormat = EWavSampleFormat::Float32;
    // The master limiter (PeakLimiter) on the output. Tests of the mix itself
    // switch it off to measure full-scale signals as they are mixed.
    bool limitOutput = true;
};

// The audio output: owns the mixer and the playing voices of every
// AudioSource made on it, and mixes them into 32-bit float stereo at one rate,
// either in an SDL device callback or, with the null device, when the app calls
// Render. Audio time (DspTime) is the count of rendered frames, so delayed play,
// pauses and snapshot transitions follow exactly what was rendered.
//
// Threads: sources and the mixer are main-thread objects. They hand their state
// to the mixing side through one short mutex-guarded section (settings copied,
// commands queued); the device callback only try_locks it, so it never waits:
// if the main thread holds it, that block plays with the previous state and
// picks the change up one block later. The same lock guards the state the
// callback publishes back (positions, is-playing).
//
// The app owns the one AudioSystem and must keep it alive longer than every
// AudioSource made on it. A device that cannot be opened is logged and the
// system falls back to the null device; it never throws for a missing sound
// card.
class AudioSystem {
public:
    static constexpr int CHANNELS = 2;

    explicit AudioSystem(AudioSystemSettings settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool IsNullDevice() const { return m_Device == 0; }
    int SampleRate() const { return m_SampleRate; }
    AudioMixer& Mixer() { return *m_Mixer; }
    const AudioMixer& Mixer() const { return *m_Mixer; }

    void SetListenerPosition(Vector3 position);
    Vector3 ListenerPosition() const { return m_Listener; }

    // Null device only: mixes the next `frames` frames and answers them
    // (interleaved stereo, valid until the next call). With a real device it
    // logs an error and answers nothing.
    std::span<const float> Render(int frames);
    // Renders the frames that `seconds` of audio time take, carrying the
    // fraction of a frame over to the next call (a 1/60 s frame time at 44.1 kHz
    // renders 735 frames each time).
    std::span<const float> AdvanceTime(double seconds);

    std::uint64_t RenderedFrames() const { return m_RenderedFrames.load(std::memory_order_acquire); }
    // Seconds of rendered audio.
    double DspTime() const { return static_cast<double>(RenderedFrames()) / m_SampleRate; }

    // Appends every rendered buffer to a WAV file until StopCapture (or the
    // end of the system), which writes the final header. Throws DataError when
    // the file cannot be created.
    void StartCapture(const std::string& path, EWavSampleFormat format = EWavSampleFormat::Float32);
    void StopCapture();
    bool IsCapturing() const;

    // For AudioSource: the control section and the voice list.
    std::unique_lock<std::mutex> LockControl() { return std::unique_lock<std::mutex>(m_Control); }
    void AddVoice(const std::shared_ptr<AudioVoice>& voice);
    void RemoveVoice(const std::shared_ptr<AudioVoice>& voice);

private:
    static void DeviceCallback(void* user, std::uint8_t* stream, int length);
    // Mixes into `out` (frames × 2). `blocking`: lock the control section
    // instead of trying.
    void Mix(float* out, int frames, bool blocking);
    void OnMixerChanged();

    int m_SampleRate;
    std::uint32_t m_Device = 0;
    bool m_SdlAudioInitialised = false;
    std::unique_ptr<AudioMixer> m_Mixer;
    Vector3 m_Listener;

    std::mutex m_Control;
    // Guarded by m_Control.
    std::vector<std::shared_ptr<AudioVoice>> m_Voices;
    bool m_VoicesChanged = false;
    std::vector<AudioMixer::RenderGroup> m_SharedGroups;
    bool m_GroupsChanged = true;
    Vector3 m_SharedListener;

    // Mixing side only.
    std::vector<std::shared_ptr<AudioVoice>> m_Active;
    std::vector<AudioMixer::RenderGroup> m_RenderGroups;
    Vector3 m_RenderListener;
    std::vector<float> m_GainStart;
    std::vector<float> m_GainEnd;
    std::vector<float> m_Scratch;
    std::vector<float> m_Output; // the null device's buffer
    std::atomic<std::uint64_t> m_RenderedFrames{0};
    // Mixing side only: the master output's limiter.
    PeakLimiter m_Limiter{44100};
    bool m_LimitOutput = true;
    double m_FrameCarry = 0.0;

    mutable std::mutex m_CaptureLock;
    WavWriter m_Capture;
};

} // namespace engine
