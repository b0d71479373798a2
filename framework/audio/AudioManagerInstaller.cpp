/*
 * Registers the audio services in the dependency container, so that game code asks for an
 * interface and gets the objects already in the scene. The base installer binds the adapter and
 * the manager and queues both for injection; the project installer runs the base first and then
 * adds the sound-number map and the signal bus. A missing component is logged and the remaining
 * bindings are still made.
 */
#include "framework/audio/AudioManagerInstaller.h"

#include "diagnostics/D.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/scene/GameObject.h"
#include "framework/AssetManager.h"
#include "framework/audio/AudioManagerProjectAdapter.h"
#include "framework/audio/AudioSignals.h"
#include "framework/audio/GameSoundNumberMap.h"
#include "framework/audio/GlobalAudioManager.h"
#include "framework/audio/IAudioManagerHelper.h"

namespace fw {

void AudioManagerInstaller::InstallBindings(engine::Container& container)
{
    if (auto* adapter = GetGameObject().GetComponent<AudioManagerProjectAdapter>()) {
        container.Bind<IAudioManager>().FromInstance(*adapter).AsSingle();
        // The adapter is a scene component that the container did not build, so it has to be
        // queued for its Inject to run and fetch its links.
        container.QueueForInject(*adapter);
    } else {
        diag::D::AudioError()("AudioManagerInstaller: no AudioManagerProjectAdapter on " + GetGameObject().Name(),
                              nullptr);
    }
    if (auto* gam = GetGameObject().GetComponentInChildren<GlobalAudioManager>(true)) {
        container.Bind<GlobalAudioManager>().FromInstance(*gam).WhenInjectedInto<AudioManagerProjectAdapter>();
        container.QueueForInject(*gam);
    } else {
        diag::D::AudioError()("AudioManagerInstaller: no GlobalAudioManager below " + GetGameObject().Name(), nullptr);
    }
    container.Bind<IAssetManager>().To<AssetManager>().AsSingle().IfNotBound();
    container.DeclareSignal<AudioBeganPlayingSignal>().OptionalSubscriber();
    container.DeclareSignal<AudioStoppedPlayingSignal>().OptionalSubscriber();
    container.DeclareSignal<AudioPreloadedSignal>().OptionalSubscriber();
    container.DeclareSignal<AudioUnloadedSignal>().OptionalSubscriber();
}

void ProjectSpecificAudioManagerInstaller::InstallBindings(engine::Container& container)
{
    AudioManagerInstaller::InstallBindings(container);
    container.Bind<IAudioManagerHelper>().To<ProjectSpecificAudioHelper>().AsSingle();
    engine::SignalBusInstaller::Install(container);
}

} // namespace fw
