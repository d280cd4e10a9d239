// One effect instance as a host owns it, through its whole life: made by the entry point,
// checked for the VST magic and opened (effOpen); given its sample rate and block size and
// switched on (mains on) for audio; switched off and closed (effClose) when it goes, on every
// path. The thread that made it, unless a test says otherwise.
#pragma once

#include <string>

#include "vst_host.h"

namespace host {

class OwnedInstance : public Instance {
public:
    OwnedInstance() : Instance(nullptr) {}
    // Empty, with the reason in `error`, when the module has no VSTPluginMain, gives no
    // descriptor or a descriptor without the VST magic (such a one is not called again).
    static OwnedInstance open(const Module& module, std::string& error,
                              audioMasterCallback callback = hostCallback);
    ~OwnedInstance();
    OwnedInstance(OwnedInstance&& other) noexcept;
    OwnedInstance& operator=(OwnedInstance&& other) noexcept;

    explicit operator bool() const { return effect_ != nullptr && !closed_; }
    // Sample rate, block size, then mains on: ready for processReplacing.
    void resume(float sampleRate, VstInt32 blockFrames);
    // Mains off, when on.
    void suspend();
    // Suspends, then effClose, once. The descriptor stays reachable through effect(): the
    // module keeps it valid after close, and tests look at a closed instance through it.
    void close();

private:
    explicit OwnedInstance(AEffect* effect) : Instance(effect) {}
    void release() noexcept;

    bool running_ = false;
    bool closed_ = false;
};

}  // namespace host
