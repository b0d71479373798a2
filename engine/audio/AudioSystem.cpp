/*
 * Sends every block of sound through Mix, which the SDL callback runs for a real device and Render
 * runs for the null one. The main thread leaves its changes in shared copies under m_Control; Mix
 * takes them over at the start of a block, works on its own copies without that lock, and lets the
 * voices publish their state at the end. m_RenderedFrames is the clock for all of it: group ramps
 * are sampled at its value before and after the block, and DspTime reads it back for the mixer.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

AudioSystem::AudioSystem(AudioSystemSettings settings)
    : m_SampleRate(settings.sampleRate), m_Mixer(std::make_unique<AudioMixer>())
{
    if (m_SampleRate < 8000 || m_SampleRate > 192000) {
        throw ArgumentOutOfRangeError("audio system: sample rate " + std::to_string(m_SampleRate));
    }
    m_Limiter = PeakLimiter(m_SampleRate);
    m_LimitOutput = settings.limitOutput;
    m_Mixer->SetClock([this] { return DspTime(); });
    m_Mixer->SetChangeHook([this] { OnMixerChanged(); });
    m_SharedGroups = m_Mixer->RenderTable();

    // Before the device starts, so the first block is captured, and before SDL is set up, so a
    // throw from here leaves nothing of SDL's to undo.
    if (!settings.capturePath.empty()) {
        StartCapture(settings.capturePath, settings.captureFormat);
    }

    if (settings.mode == EAudioDeviceMode::Device) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio device unavailable (") + SDL_GetError() + "); running without sound");
            return;
        }
        m_SdlAudioInitialised = true;
        SDL_AudioSpec want{};
        want.freq = m_SampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = CHANNELS;
        want.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 64, 8192));
        want.callback = &AudioSystem::DeviceCallback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the hardware wants.
        m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_Device == 0) {
            Log::Warning(std::string("Audio device could not be opened (") + SDL_GetError() +
                         "); running without sound");
            // Undone here and the flag cleared, because the destructor quits the subsystem again
            // when the flag is set.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_SdlAudioInitialised = false;
            return;
        }
        // SDL opens a device paused; the callback runs from here on, so all that Mix uses must be
        // set by now.
        SDL_PauseAudioDevice(m_Device, 0);
    }
}

AudioSystem::~AudioSystem()
{
    // The device goes first: until it is closed the callback may still touch the voices, the
    // capture and the members about to be destroyed.
    if (m_Device != 0) {
        // Returns once the callback has finished for good.
        SDL_CloseAudioDevice(m_Device);
        m_Device = 0;
    }
    if (m_SdlAudioInitialised) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    StopCapture();
}

void AudioSystem::SetListenerPosition(Vector3 position)
{
    m_Listener = position;
    auto lock = LockControl();
    m_SharedListener = position;
}

void AudioSystem::AddVoice(const std::shared_ptr<AudioVoice>& voice)
{
    auto lock = LockControl();
    m_Voices.push_back(voice);
    m_VoicesChanged = true;
}

// The voice stays in m_Active until Mix next takes the list over; shared ownership keeps it alive
// until then.
void AudioSystem::RemoveVoice(const std::shared_ptr<AudioVoice>& voice)
{
    auto lock = LockControl();
    m_Voices.erase(std::remove(m_Voices.begin(), m_Voices.end(), voice), m_Voices.end());
    m_VoicesChanged = true;
}

void AudioSystem::OnMixerChanged()
{
    // Built before the lock is taken, to keep the section the callback tries for short.
    auto table = m_Mixer->RenderTable();
    auto lock = LockControl();
    m_SharedGroups = std::move(table);
    m_GroupsChanged = true;
}

std::span<const float> AudioSystem::Render(int frames)
{
    if (!IsNullDevice()) {
        Log::Error("AudioSystem::Render called while a device is mixing");
        return {};
    }
    if (frames <= 0) {
        return {};
    }
    m_Output.assign(static_cast<std::size_t>(frames) * CHANNELS, 0.0f);
    Mix(m_Output.data(), frames, true);
    return {m_Output.data(), m_Output.size()};
}

std::span<const float> AudioSystem::AdvanceTime(double seconds)
{
    if (!(seconds > 0.0)) {
        return {};
    }
    // At 48000 Hz, steps of 0.01001 s are 480.48 frames: 480 are rendered twice, leaving 0.48 and
    // then 0.96, and the third call renders 481. The 1e-9 keeps a sum just below a whole frame
    // from losing that frame, and can leave the carry slightly negative, hence the reset to 0.
    m_FrameCarry += seconds * m_SampleRate;
    const double whole = std::floor(m_FrameCarry + 1e-9);
    m_FrameCarry -= whole;
    if (m_FrameCarry < 0.0) {
        m_FrameCarry = 0.0;
    }
    return Render(static_cast<int>(whole));
}

void AudioSystem::DeviceCallback(void* user, std::uint8_t* stream, int length)
{
    auto* self = static_cast<AudioSystem*>(user);
    const int frames = length / static_cast<int>(sizeof(float) * CHANNELS);
    auto* out = reinterpret_cast<float*>(stream);
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * CHANNELS, 0.0f);
    self->Mix(out, frames, false);
}

void AudioSystem::Mix(float* out, int frames, bool blocking)
{
    {
        std::unique_lock<std::mutex> lock(m_Control, std::defer_lock);
        if (blocking) {
            lock.lock();
        } else {
            (void)lock.try_lock();
        }
        // When the try fails the flags stay set, so the changes wait for a later block and this
        // one uses the copies it has.
        if (lock.owns_lock()) {
            if (m_VoicesChanged) {
                m_Active = m_Voices;
                m_VoicesChanged = false;
            }
            for (const auto& v : m_Active) {
                v->TakeOver(m_SampleRate);
            }
            if (m_GroupsChanged) {
                m_RenderGroups = m_SharedGroups;
                m_GroupsChanged = false;
            }
            m_RenderListener = m_SharedListener;
        }
    }

    // Effective gain of each group at the start and the end of the block.
    const std::uint64_t start = m_RenderedFrames.load(std::memory_order_relaxed);
    const double t0 = static_cast<double>(start) / m_SampleRate;
    const double t1 = static_cast<double>(start + static_cast<std::uint64_t>(frames)) / m_SampleRate;
    const std::size_t groups = m_RenderGroups.size();
    m_GainStart.assign(groups, 1.0f);
    m_GainEnd.assign(groups, 1.0f);
    // Parents come before their children in the table.
    for (std::size_t g = 0; g < groups; ++g) {
        const auto& rg = m_RenderGroups[g];
        float s = AudioMixer::DbToLinear(rg.ramp.At(t0));
        float e = AudioMixer::DbToLinear(rg.ramp.At(t1));
        // The parent's entry already holds its own ancestors' gains: three nested groups at 0.5
        // end at 0.5, 0.25 and 0.125.
        if (rg.parent >= 0 && static_cast<std::size_t>(rg.parent) < g) {
            s *= m_GainStart[static_cast<std::size_t>(rg.parent)];
            e *= m_GainEnd[static_cast<std::size_t>(rg.parent)];
        }
        m_GainStart[g] = s;
        m_GainEnd[g] = e;
    }

    AudioVoice::MixContext context;
    context.outputRate = m_SampleRate;
    context.listener = m_RenderListener;
    context.groupGainStart = m_GainStart.data();
    context.groupGainEnd = m_GainEnd.data();
    context.groupCount = static_cast<int>(groups);
    context.scratch = &m_Scratch;
    for (const auto& v : m_Active) {
        v->Mix(out, frames, context);
    }
    m_RenderedFrames.store(start + static_cast<std::uint64_t>(frames), std::memory_order_release);
    // After the voices are summed and before the capture, so the file holds the limited signal.
    if (m_LimitOutput) {
        m_Limiter.Process(out, static_cast<std::size_t>(frames));
    }

    {
        std::unique_lock<std::mutex> capture(m_CaptureLock, std::defer_lock);
        if (blocking) {
            capture.lock();
        } else {
            (void)capture.try_lock();
        }
        // The callback leaves this block out of the file when another thread holds the lock.
        if (capture.owns_lock() && m_Capture.IsOpen()) {
            m_Capture.Append(out, static_cast<std::size_t>(frames));
        }
    }

    {
        std::unique_lock<std::mutex> lock(m_Control, std::defer_lock);
        if (blocking) {
            lock.lock();
        } else {
            (void)lock.try_lock();
        }
        // Publishing needs the control lock too; on a missed try the last published state stands
        // until a later block.
        if (lock.owns_lock()) {
            for (const auto& v : m_Active) {
                v->Publish();
            }
        }
    }
}

void AudioSystem::StartCapture(const std::string& path, EWavSampleFormat format)
{
    std::lock_guard<std::mutex> lock(m_CaptureLock);
    m_Capture.Open(path, CHANNELS, m_SampleRate, format);
}

void AudioSystem::StopCapture()
{
    std::lock_guard<std::mutex> lock(m_CaptureLock);
    // The destructor calls this, and an exception leaving a destructor would end the program, so a
    // failed close is logged.
    try {
        m_Capture.Close();
    } catch (const DataError& e) {
        Log::Error(e.what());
    }
}

bool AudioSystem::IsCapturing() const
{
    std::lock_guard<std::mutex> lock(m_CaptureLock);
    return m_Capture.IsOpen();
}

} // namespace engine
