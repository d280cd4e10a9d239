/*
 * Implements the small host. Module loads a library by UTF-8 path in its constructor, frees it in
 * its destructor and finds the entry point. Instance forwards each call straight through the
 * descriptor's function pointers and dereferences effect_ without a check, so it needs a
 * descriptor. ParentWindow gives an editor a top-level window, and pumpMessages runs the thread's
 * message loop for a bounded time so that the editor can paint.
 */
#include "vst_host.h"

#include "utf8_text.h"

namespace host {

VstIntPtr hostCallback(AEffect* /*effect*/, VstInt32 opcode, VstInt32 /*index*/,
                       VstIntPtr /*value*/, void* /*ptr*/, float /*opt*/) {
    // 2400 reports VST 2.4; any other request gets 0.
    return opcode == audioMasterVersion ? 2400 : 0;
}

Module::Module(const std::string& path) {
    // The path is widened so that names outside the ANSI code page load; on failure, the code and
    // its message are kept for loadCode and loadError.
    handle_ = LoadLibraryW(widened(path).c_str());
    if (handle_ == nullptr) {
        loadCode_ = GetLastError();
        loadError_ = systemMessage(loadCode_);
    }
}

Module::~Module() {
    if (handle_ != nullptr) FreeLibrary(handle_);
}

PluginEntry Module::entry(const char* name) const {
    if (handle_ == nullptr) return nullptr;
    // The cast through void* turns the FARPROC into the entry's function type; a missing export
    // gives nullptr.
    return reinterpret_cast<PluginEntry>(reinterpret_cast<void*>(GetProcAddress(handle_, name)));
}

AEffect* Module::create(audioMasterCallback callback) const {
    PluginEntry main = entry();
    // The descriptor comes back as the entry made it: no magic check, no effOpen.
    return main != nullptr ? main(callback) : nullptr;
}

std::string besideProgram(const std::string& fileName) {
    wchar_t path[32768] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    // An n equal to the buffer size means the path was cut off and is treated as a failure, so the
    // file name is then returned with no folder.
    const std::string self = n > 0 && n < std::size(path) ? narrowed(path) : std::string();
    const std::size_t slash = self.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + fileName;
}

std::string defaultModulePath() { return besideProgram("TolvexVireska.dll"); }

VstIntPtr Instance::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                             float opt) const {
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

float Instance::getParameter(VstInt32 index) const { return effect_->getParameter(effect_, index); }

void Instance::setParameter(VstInt32 index, float value) const {
    effect_->setParameter(effect_, index, value);
}

void Instance::processReplacing(float** inputs, float** outputs, VstInt32 frames) const {
    effect_->processReplacing(effect_, inputs, outputs, frames);
}

void Instance::setSampleRate(float rate) const { dispatch(effSetSampleRate, 0, 0, nullptr, rate); }
void Instance::setBlockSize(VstInt32 frames) const { dispatch(effSetBlockSize, 0, frames); }

std::string Instance::text(VstInt32 opcode, VstInt32 index) const {
    char buffer[256] = {};
    if (dispatch(opcode, index, 0, buffer) == 0) return std::string();
    buffer[sizeof buffer - 1] = 0;  // a module that writes past its limit ends here
    return std::string(buffer);
}

std::string Instance::paramName(VstInt32 index) const { return text(effGetParamName, index); }
std::string Instance::paramLabel(VstInt32 index) const { return text(effGetParamLabel, index); }
std::string Instance::paramDisplay(VstInt32 index) const { return text(effGetParamDisplay, index); }
std::string Instance::effectName() const { return text(effGetEffectName, 0); }
std::string Instance::vendorString() const { return text(effGetVendorString, 0); }
std::string Instance::productString() const { return text(effGetProductString, 0); }

VstIntPtr Instance::canDo(const char* query) const {
    return dispatch(effCanDo, 0, 0, const_cast<char*>(query));
}

ERect* Instance::editorRect() const {
    ERect* rect = nullptr;
    // The module writes the rectangle's address through &rect; an answer of 0 gives nullptr even
    // if it wrote one.
    if (dispatch(effEditGetRect, 0, 0, &rect) == 0) return nullptr;
    return rect;
}

VstIntPtr Instance::editorOpen(HWND parent) const { return dispatch(effEditOpen, 0, 0, parent); }
void Instance::editorClose() const { dispatch(effEditClose); }

namespace {

const char parentClassName[] = "VireskaTestHostParent";

void registerParentClass() {
    // Registration is attempted once; the flag is set whether or not RegisterClassExA succeeded,
    // so a failure is not retried.
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = parentClassName;
    RegisterClassExA(&wc);
    registered = true;
}

}  // namespace

ParentWindow::ParentWindow(int width, int height) {
    registerParentClass();
    RECT frame = {0, 0, width, height};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_CLIPCHILDREN;
    // Grows the rectangle by the caption and borders, so that the client area where the editor
    // goes is width × height, e.g. 840 × 520 by default.
    AdjustWindowRect(&frame, style, FALSE);
    window_ = CreateWindowExA(0, parentClassName, "Vireska host", style, 0, 0,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
}

ParentWindow::~ParentWindow() { destroy(); }

void ParentWindow::destroy() {
    // IsWindow covers a window the system already destroyed; clearing the handle makes a second
    // call, such as the destructor after an explicit destroy, do nothing.
    if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
    window_ = nullptr;
}

void pumpMessages(DWORD milliseconds) {
    // The difference of unsigned tick counts stays correct across the counter's wraparound.
    const DWORD start = GetTickCount();
    MSG msg;
    do {
        // One message per look at the clock: repaint requests arriving faster than the paints
        // (automation from another thread) must not keep the pump past its time.
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            // Sleeping while the queue is empty keeps the wait from spinning the processor.
            Sleep(1);
        }
    } while (GetTickCount() - start < milliseconds);
}

}  // namespace host
