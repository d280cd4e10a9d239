// What one setParameter call costs on a thread other than the editor's (a host's audio or
// automation thread), with the editor closed and open: the median and the slowest of many
// calls, each timed on the performance counter. The editor's own thread is shown beside them.
// The module is the one beside the program, or the path given as the first argument (read as
// the render tool reads its names).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/owned_instance.h"
#include "render/user_paths.h"
#include "render/utf8_paths.h"
#include "shell/plugin_state.h"

namespace {

constexpr int calls = 20000;

double now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Microseconds per call, sorted.
std::vector<double> timeCalls(const host::Instance& plugin) {
    std::vector<double> perCall(calls);
    for (int i = 0; i < calls; ++i) {
        const float value = static_cast<float>(i % 100) / 100.0f;
        const double start = now();
        plugin.setParameter(paramHumanize, value);
        perCall[i] = (now() - start) * 1e6;
    }
    std::sort(perCall.begin(), perCall.end());
    return perCall;
}

void report(const char* what, const std::vector<double>& perCall) {
    std::printf("%-36s median %8.3f us   99th %9.3f us   slowest %10.3f us\n", what,
                perCall[perCall.size() / 2], perCall[perCall.size() * 99 / 100], perCall.back());
}

struct Timing {
    const host::Instance* plugin;
    std::vector<double> perCall;
};

DWORD WINAPI timingThread(void* timing) {
    auto* t = static_cast<Timing*>(timing);
    t->perCall = timeCalls(*t->plugin);
    return 0;
}

// Timed on a thread of its own while this thread, which owns the editor, pumps its messages
// (a window call from the other thread may need them).
std::vector<double> timeOnAnotherThread(const host::Instance& plugin) {
    Timing timing{&plugin, {}};
    HANDLE thread = CreateThread(nullptr, 0, timingThread, &timing, 0, nullptr);
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
        host::pumpMessages(0);
    CloseHandle(thread);
    return timing.perCall;
}

}  // namespace

int main() {
    const std::vector<std::string> args = render::commandArguments();
    const std::string path = args.empty() ? host::defaultModulePath() : args[0];
    host::Module module(render::systemPath(path));
    std::string error;
    host::OwnedInstance plugin = host::OwnedInstance::open(module, error);
    if (!plugin) {
        std::fprintf(stderr, "%s: %s%s\n", path.c_str(), module.loadError().c_str(),
                     error.c_str());
        return 1;
    }
    std::printf("%s, %d calls each\n", path.c_str(), calls);
    report("editor closed, another thread", timeOnAnotherThread(plugin));
    host::ParentWindow parent;
    if (plugin.editorOpen(parent.handle()) != 1) {
        std::fprintf(stderr, "the editor did not open\n");
        return 1;
    }
    host::pumpMessages(100);
    report("editor open, another thread", timeOnAnotherThread(plugin));
    report("editor open, the editor's thread", timeCalls(plugin));
    plugin.editorClose();
    return 0;
}
