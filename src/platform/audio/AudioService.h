#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/RunOptions.h"
#include "platform/scene/Service.h"

namespace qh {

class AudioListener;
class AudioSource;
class SoundBank;

// Owns the audio back end and, once a frame after LateUpdate, hands it the sources'
// settings and the listener's pose and volume.
class AudioService : public Service {
public:
    using DeviceOpener = std::function<std::unique_ptr<AudioBackend>()>;

    // Headless runs get the null back end; otherwise the default OpenAL device, or the null
    // back end (with one log line) when no device opens.
    static std::unique_ptr<AudioService> Create(const RunOptions& options);
    static std::unique_ptr<AudioService> Create(const RunOptions& options, const DeviceOpener& openDevice);

    explicit AudioService(std::unique_ptr<AudioBackend> backend, std::shared_ptr<const SoundBank> bank = nullptr);
    ~AudioService() override;

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }
    const SoundBank& bank() const {
        if (!bank_) bank_ = SoundBank::Shared();
        return *bank_;
    }

    void OnAfterLateUpdate(float dt) override;

    // Sources and listeners announce themselves.
    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void Add(AudioListener* listener);
    void Remove(AudioListener* listener);

private:
    std::unique_ptr<AudioBackend> backend_;
    mutable std::shared_ptr<const SoundBank> bank_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;  // most recently enabled last
};

}  // namespace qh
