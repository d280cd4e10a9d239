// The instance record: parameters, engine state, published display values, editor state.
// Constructed and destroyed on a host thread (never the audio path); fields are shared
// between threads without locks, each a plain store, except the counts of who holds the
// record, which RecordLock guards (the editor and close paths only).
#pragma once

#include <cstdint>
#include <vector>

#include "vst_abi.h"

struct HWND__;  // the platform's window handle type, without the platform header

enum ParamIndex : int {
    paramRetuneSpeed = 0,
    paramRootKey = 1,
    paramScaleType = 2,
    paramHumanize = 3,
    paramFormantWarmth = 4,
    paramOutputGain = 5,
    paramBypass = 6,
    paramCount = 7,
};

// An index names a parameter when it is 0..6 read as an unsigned number (negatives do not).
constexpr bool isParamIndex(std::int32_t index) {
    return static_cast<std::uint32_t>(index) <= paramCount - 1;
}

constexpr int monoRingSize = 4096;
constexpr int stereoRingSize = 8192;
constexpr int yinSize = 1024;
constexpr int primeFlagCount = 513;

struct PitchResult {
    float frequency;
    float confidence;
};

struct WarmthResult {
    double saturationTarget;
    double warpControl;
};

struct StereoSample {
    float left;
    float right;
};

struct PitchDetector {
    float monoRing[monoRingSize] = {};
    std::int32_t monoWriteIndex = 0;
    float detectorRate = 0.0f;  // set by updateRateCoefficients
    float yinDifference[yinSize] = {};
    float yinNormalized[yinSize] = {};
    // The frequency weighting by lag depends on the rate and the lag alone: kept for
    // weightRate (0: none yet) and rebuilt by the first analysis at another rate.
    float weightRate = 0.0f;
    double lagWeights[yinSize] = {};

    // Audio thread only; real-time safe.
    PitchResult detectPitch(float rms);
};

struct PitchShifter {
    float leftRing[stereoRingSize] = {};
    float rightRing[stereoRingSize] = {};
    std::int32_t stereoWriteIndex = 0;
    double shiftDelay = 0.0;
    std::int32_t shiftWindow = 1024;
    double shiftBaseDelay = 256.0;

    // One sample: a run of one call of the block routine's shifter (shiftPitchRun, in the
    // engine's header), for callers that shift a sample at a time (tests, the benchmark).
    // Audio thread only; real-time safe.
    StereoSample shiftPitch(double ratio, double warp, double warmth);
};

struct PluginState {
    double sampleRate = 48000.0;
    float params[paramCount] = {};  // defaults set by the constructor
    PitchDetector detector{};
    PitchShifter shifter{};
    std::int32_t hopCounter = 0;
    float detectedHz = 0.0f;
    float currentRatio = 1.0f;
    float targetRatio = 1.0f;
    float voicedMix = 0.0f;
    float warmthTarget = 0.0f;
    float warmthDrive = 0.0f;
    float warpControl = 0.5f;
    double inputLevel = 0.0;
    double transientLevel = 0.0;
    double peakEnvelope = 0.001;
    double fastPeak = 0.0;
    double transientNorm = 0.02;
    double transient = 0.0;
    double fastPeakHistory[4] = {};
    double peakDecayCoeff = 0.0;  // this and the rest up to decimation: updateRateCoefficients
    double attackCoeff = 0.0;
    double releaseCoeff = 0.0;
    double fastCoeff = 0.0;
    double transientDecayCoeff = 0.0;
    double transientSmoothCoeff = 0.0;
    std::int32_t decimation = 1;
    std::int32_t decimationCounter = 0;
    std::int32_t detectedNote = 60;
    std::int32_t targetNote = 60;
    float centsOff = 0.0f;
    bool voiceDetected = false;
    HWND__* editorWindow = nullptr;  // the one window bound to the record, or null
    // The thread that created the bound window (its window procedure runs there), written
    // before editorWindow names the window: setParameter compares it without a system call.
    std::uint32_t editorThread = 0;
    // Who holds the record besides its descriptor, under RecordLock. Editor opcodes of this
    // record running on the stack of any thread, and an effClose that arrived while one ran
    // (from the host's own window messages, or from another thread): the last opcode to return
    // frees the record. Messages of its editor windows being handled, on their threads: a
    // close that finds one still holding the record marks it closed, and the last of them to
    // end frees it.
    std::int32_t editorCalls = 0;
    bool releasePending = false;
    std::int32_t windowMessages = 0;
    bool closedUnderMessages = false;
    ERect editorRect = {0, 0, 520, 840};
    std::int32_t dragKnob = -1;
    std::int32_t dragStartY = 0;
    float dragStartValue = 0.0f;
    std::vector<bool> primeFlags;  // built by the constructor

    // Host thread. Starts GDI+ for the first live record; may throw std::bad_alloc
    // (the prime-flag storage), which the entry point catches.
    PluginState();
    PluginState(const PluginState&) = delete;
    PluginState& operator=(const PluginState&) = delete;

    // Host thread (construction and the sample-rate opcode); resets no running state.
    void updateRateCoefficients();

    // Engine entry and its steps: audio thread only, real-time safe.
    void processBlock(float** inputs, float** outputs, std::int32_t frames);
    void updateFollowers(float left, float right);
    void updatePitchTarget(float rms, std::int32_t root, std::int32_t scale, float humanize,
                           float warmth);
    WarmthResult computeWarmth(double frequency, double cents, double warmth) const;
};

// Lowers the GDI+ count (gdiplus_users.h), then frees the flag storage and the record. Host
// thread, or the editor window's thread when the last message holding a closed record ends.
void destroyRecord(PluginState* state);
