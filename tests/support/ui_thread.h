// A host's UI thread for tests that call the module from several threads: it owns a parent
// window, runs the tasks given to it and pumps its messages in between, as a host's message
// loop does; and the manual-reset event that paces such tests. Waits end on events, with a
// limit far beyond any healthy thread. Test code.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

#include "host/vst_host.h"

// Long enough for any healthy thread; the waits end on events well before it.
constexpr DWORD patience = 20000;

class Event {
public:
    Event() : handle_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Event() { CloseHandle(handle_); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    void set() { SetEvent(handle_); }
    void reset() { ResetEvent(handle_); }
    bool isSet() const { return WaitForSingleObject(handle_, 0) == WAIT_OBJECT_0; }
    bool wait(DWORD ms = patience) const { return WaitForSingleObject(handle_, ms) == WAIT_OBJECT_0; }
    HANDLE handle() const { return handle_; }

private:
    HANDLE handle_;
};

class UiThread {
public:
    UiThread() {
        thread_ = CreateThread(nullptr, 0, main, this, 0, nullptr);
        ready_.wait();
    }
    ~UiThread() {
        post([this] { stop_ = true; });
        WaitForSingleObject(thread_, patience);
        CloseHandle(thread_);
    }
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    HWND parent() const { return parent_->handle(); }
    // Runs `task` on the thread and returns when it is done.
    bool run(std::function<void()> task) {
        post(std::move(task));
        return done_.wait();
    }
    // Starts `task` on the thread and returns at once.
    void post(std::function<void()> task) {
        done_.reset();
        task_ = std::move(task);
        pending_.set();
    }
    bool finished() { return done_.wait(); }

private:
    static DWORD WINAPI main(void* self) {
        auto* t = static_cast<UiThread*>(self);
        t->parent_ = new host::ParentWindow();
        t->ready_.set();
        // One message at a time between looks at the task: paints as slow as the timer's
        // period must not starve the tasks.
        HANDLE pending = t->pending_.handle();
        while (!t->stop_) {
            MSG msg;
            if (t->pending_.isSet()) {
                t->pending_.reset();
                t->task_();
                t->done_.set();
            } else if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            } else {
                MsgWaitForMultipleObjects(1, &pending, FALSE, INFINITE, QS_ALLINPUT);
            }
        }
        delete t->parent_;
        return 0;
    }

    HANDLE thread_ = nullptr;
    host::ParentWindow* parent_ = nullptr;
    Event ready_, pending_, done_;
    std::function<void()> task_;
    bool stop_ = false;
};
