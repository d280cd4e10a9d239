// A small VST 2.4 host: loads a module by path, creates instances through VSTPluginMain and
// calls through their descriptors as a Windows host does. Test and tool code; one thread
// per instance unless a test says otherwise.
#pragma once

#include <windows.h>

#include <string>

#include "shell/vst_abi.h"

namespace host {

using PluginEntry = AEffect* (*)(audioMasterCallback);

// The host callback handed to every instance: answers the host version, 0 otherwise.
VstIntPtr hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                   VstIntPtr value, void* ptr, float opt);

// A module loaded by its path (UTF-8, any letters the file system holds).
class Module {
public:
    explicit Module(const std::string& path);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // The system's reason when the module did not load, and its code (GetLastError).
    const std::string& loadError() const { return loadError_; }
    unsigned long loadCode() const { return loadCode_; }
    HMODULE handle() const { return handle_; }
    PluginEntry entry(const char* name = "VSTPluginMain") const;
    // A bare descriptor from the entry, with the given host callback (the host's by default),
    // neither checked nor opened: for tests of the entry itself. Hosts use OwnedInstance.
    AEffect* create(audioMasterCallback callback = hostCallback) const;

private:
    HMODULE handle_ = nullptr;
    std::string loadError_;
    unsigned long loadCode_ = 0;
};

// A file beside the running program (UTF-8 path), and the module's default location there.
std::string besideProgram(const std::string& fileName);
std::string defaultModulePath();

// Thin calls through one descriptor; owns nothing (see OwnedInstance).
class Instance {
public:
    explicit Instance(AEffect* effect) : effect_(effect) {}
    AEffect* effect() const { return effect_; }

    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.0f) const;
    float getParameter(VstInt32 index) const;
    void setParameter(VstInt32 index, float value) const;
    void processReplacing(float** inputs, float** outputs, VstInt32 frames) const;

    void setSampleRate(float rate) const;
    void setBlockSize(VstInt32 frames) const;
    // Texts of the dispatcher's text opcodes: empty when the module answers 0 or writes
    // nothing (the 256-byte buffer starts zeroed).
    std::string paramName(VstInt32 index) const;
    std::string paramLabel(VstInt32 index) const;
    std::string paramDisplay(VstInt32 index) const;
    std::string effectName() const;
    std::string vendorString() const;
    std::string productString() const;
    VstIntPtr canDo(const char* query) const;
    ERect* editorRect() const;
    VstIntPtr editorOpen(HWND parent) const;
    void editorClose() const;

protected:
    AEffect* effect_;

private:
    std::string text(VstInt32 opcode, VstInt32 index) const;
};

// A top-level window of the host's own, to parent an editor.
class ParentWindow {
public:
    ParentWindow(int width = 840, int height = 520);
    ~ParentWindow();
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;
    HWND handle() const { return window_; }
    void destroy();

private:
    HWND window_ = nullptr;
};

// Runs the calling thread's message loop for about the given time.
void pumpMessages(DWORD milliseconds);

}  // namespace host
