#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace fw {

// A downloadable set of clips looked up by name. The game ships none; the
// folder form below reads the WAV/Ogg files of one directory. Unload forgets
// the bundle's index but leaves clips already handed out alive.
class AudioBundle {
public:
    virtual ~AudioBundle() = default;
    // The clip named `name`, or nullptr.
    virtual std::shared_ptr<const engine::AudioClip> LoadClip(const std::string& name) = 0;
    virtual void Unload() {}
};

// A bundle over a folder: clip "Sfx/Hit" is Sfx/Hit.wav or Sfx/Hit.ogg below it.
class FolderAudioBundle : public AudioBundle {
public:
    explicit FolderAudioBundle(std::filesystem::path folder) : m_Folder(std::move(folder)) {}
    std::shared_ptr<const engine::AudioClip> LoadClip(const std::string& name) override;
    void Unload() override { m_Unloaded = true; }

private:
    std::filesystem::path m_Folder;
    bool m_Unloaded = false;
};

} // namespace fw
