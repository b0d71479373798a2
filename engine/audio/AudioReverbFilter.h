#pragma once

#include "engine/audio/AudioFilter.h"

#include <array>
#include <vector>

namespace engine {

// Reverb presets; choosing one other than User loads its values, and setting any
// single value afterwards turns the preset into User.
enum class EAudioReverbPreset { Off = 0, Generic, Room, Bathroom, Hallway, ConcertHall, Cave, User };

// A Freeverb-style reverb: per channel eight damped feedback combs in parallel
// and four all-passes in series, fed from a pre-delay line, plus one early
// reflection tap. Levels are in millibels (mB, 100 mB = 1 dB) as in the I3DL2
// model; what each setting does here:
// - dryLevel (−10000..0): gain of the untouched signal;
// - room (−10000..0): gain of all reverberated sound; roomHF / roomLF
//   (−10000..0): extra gain above hfReference / below lfReference (Hz);
// - decayTime (0.1..20 s): time for the tail to fall 60 dB (the comb feedback);
//   decayHFRatio (0.1..2): high-frequency decay relative to it (comb damping);
// - reflectionsLevel (−10000..1000) and reflectionsDelay (0..0.3 s): the early
//   tap; reverbLevel (−10000..2000) and reverbDelay (0..0.1 s): the tail;
// - diffusion (0..100 %): all-pass feedback; density (0..100 %) is stored
//   (the comb lengths are fixed).
// Owned by its source.
class AudioReverbFilter : public AudioFilter {
public:
    AudioReverbFilter();

    float DryLevel() const { return Load(m_DryLevel); }
    void SetDryLevel(float mB);
    float Room() const { return Load(m_Room); }
    void SetRoom(float mB);
    float RoomHF() const { return Load(m_RoomHF); }
    void SetRoomHF(float mB);
    float RoomLF() const { return Load(m_RoomLF); }
    void SetRoomLF(float mB);
    float DecayTime() const { return Load(m_DecayTime); }
    void SetDecayTime(float seconds);
    float DecayHFRatio() const { return Load(m_DecayHFRatio); }
    void SetDecayHFRatio(float ratio);
    float ReflectionsLevel() const { return Load(m_ReflectionsLevel); }
    void SetReflectionsLevel(float mB);
    float ReflectionsDelay() const { return Load(m_ReflectionsDelay); }
    void SetReflectionsDelay(float seconds);
    float ReverbLevel() const { return Load(m_ReverbLevel); }
    void SetReverbLevel(float mB);
    float ReverbDelay() const { return Load(m_ReverbDelay); }
    void SetReverbDelay(float seconds);
    float HfReference() const { return Load(m_HfReference); }
    void SetHfReference(float hz);
    float LfReference() const { return Load(m_LfReference); }
    void SetLfReference(float hz);
    float Diffusion() const { return Load(m_Diffusion); }
    void SetDiffusion(float percent);
    float Density() const { return Load(m_Density); }
    void SetDensity(float percent);
    EAudioReverbPreset ReverbPreset() const { return m_Preset.load(std::memory_order_relaxed); }
    void SetReverbPreset(EAudioReverbPreset preset);

    double TailSeconds() const override;

protected:
    void ProcessBlock(float* interleaved, int frames, int channels, int sampleRate) override;
    void ClearState() override;

private:
    void Set(std::atomic<float>& field, float value, float lo, float hi);
    void Allocate(int channels, int sampleRate);

    std::atomic<float> m_DryLevel{0.0f};
    std::atomic<float> m_Room{-1000.0f};
    std::atomic<float> m_RoomHF{-100.0f};
    std::atomic<float> m_RoomLF{0.0f};
    std::atomic<float> m_DecayTime{1.49f};
    std::atomic<float> m_DecayHFRatio{0.83f};
    std::atomic<float> m_ReflectionsLevel{-2602.0f};
    std::atomic<float> m_ReflectionsDelay{0.007f};
    std::atomic<float> m_ReverbLevel{200.0f};
    std::atomic<float> m_ReverbDelay{0.011f};
    std::atomic<float> m_HfReference{5000.0f};
    std::atomic<float> m_LfReference{250.0f};
    std::atomic<float> m_Diffusion{100.0f};
    std::atomic<float> m_Density{100.0f};
    std::atomic<EAudioReverbPreset> m_Preset{EAudioReverbPreset::Generic};

    static constexpr int COMBS = 8;
    static constexpr int ALLPASSES = 4;
    struct Line {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f; // the comb's damping state
    };
    struct Channel {
        std::array<Line, COMBS> combs;
        std::array<Line, ALLPASSES> allpasses;
        float lowHF = 0.0f; // one-pole states of the HF and LF shelves
        float lowLF = 0.0f;
    };
    std::vector<Channel> m_Channels;
    std::vector<float> m_PreDelay; // mono, input of the network
    std::size_t m_PreDelayWrite = 0;
    int m_SampleRate = 0;
};

} // namespace engine
