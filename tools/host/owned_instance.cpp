/*
 * Owns one plug-in instance from open to close. open checks the entry point, the returned
 * descriptor and its magic, and sends effOpen only once all three pass. The running_ flag pairs
 * effMainsChanged on and off, so resume and suspend can be called in any order. close suspends
 * before effClose, and release, which runs in the destructor and on move-assignment, closes and
 * then drops the pointer.
 */
#include "owned_instance.h"

#include <utility>

namespace host {

// `error` is written only on failure, in which case the result holds no instance.
OwnedInstance OwnedInstance::open(const Module& module, std::string& error,
                                  audioMasterCallback callback) {
    const PluginEntry main = module.entry();
    if (main == nullptr) {
        error = "it has no VSTPluginMain entry point";
        return OwnedInstance();
    }
    AEffect* effect = main(callback);
    if (effect == nullptr) {
        error = "its VSTPluginMain gave no instance";
        return OwnedInstance();
    }
    if (effect->magic != kEffectMagic) {
        error = "its descriptor lacks the VST magic ('VstP')";
        return OwnedInstance();
    }
    OwnedInstance instance(effect);
    // The reply to effOpen is not checked.
    instance.dispatch(effOpen);
    return instance;
}

OwnedInstance::~OwnedInstance() { release(); }

// The moved-from object is left with a null effect and cleared flags.
OwnedInstance::OwnedInstance(OwnedInstance&& other) noexcept
    : Instance(std::exchange(other.effect_, nullptr)),
      running_(std::exchange(other.running_, false)),
      closed_(std::exchange(other.closed_, false)) {}

OwnedInstance& OwnedInstance::operator=(OwnedInstance&& other) noexcept {
    if (this != &other) {
        release();
        effect_ = std::exchange(other.effect_, nullptr);
        running_ = std::exchange(other.running_, false);
        closed_ = std::exchange(other.closed_, false);
    }
    return *this;
}

// Suspends first, so a running instance is switched off before it gets its new rate and block
// size.
void OwnedInstance::resume(float sampleRate, VstInt32 blockFrames) {
    if (!*this) return;
    suspend();
    setSampleRate(sampleRate);
    setBlockSize(blockFrames);
    dispatch(effMainsChanged, 0, 1);
    running_ = true;
}

void OwnedInstance::suspend() {
    if (!running_) return;
    dispatch(effMainsChanged, 0, 0);
    running_ = false;
}

void OwnedInstance::close() {
    if (!*this) return;
    suspend();
    dispatch(effClose);
    closed_ = true;
}

void OwnedInstance::release() noexcept {
    close();
    // Clearing the pointer makes later close calls and the destructor return at once.
    effect_ = nullptr;
    closed_ = false;
}

}  // namespace host
