// Closing instances: GDI+ runs while any instance lives and starts again for a new one, also
// when instances are created and closed on several threads at once.
#include <gtest/gtest.h>

#include <windows.h>
#include <immintrin.h>

#include <atomic>
#include <thread>

#include "shell/gdiplus_users.h"
#include "shell/plugin_state.h"
#include "shell/shell.h"

namespace {

VstIntPtr hostCallback(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }

VstIntPtr closeEffect(AEffect* effect) {
    return effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

TEST(Close, GdiplusFollowsTheLiveInstances) {
    AEffect* first = VSTPluginMain(hostCallback);
    AEffect* second = VSTPluginMain(hostCallback);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::uintptr_t token = gdiplusToken;
    EXPECT_NE(token, 0u);
    EXPECT_EQ(gdiplusUsers, 2);

    EXPECT_EQ(closeEffect(first), 0);
    EXPECT_EQ(first->user, nullptr);
    EXPECT_EQ(gdiplusUsers, 1);
    EXPECT_EQ(gdiplusToken, token);

    EXPECT_EQ(closeEffect(first), 0);  // nothing left to free
    EXPECT_EQ(gdiplusUsers, 1);

    EXPECT_EQ(closeEffect(second), 0);
    EXPECT_EQ(gdiplusUsers, 0);
    EXPECT_EQ(gdiplusToken, 0u);

    AEffect* third = VSTPluginMain(hostCallback);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(gdiplusUsers, 1);
    EXPECT_NE(gdiplusToken, 0u);
    closeEffect(third);
}

// Two host threads create or close instances at the same moment: both wait for each other,
// and one of them waits a little longer, by an offset swept over the rounds (and given to
// either thread in turn), so that the two calls meet at every distance from each other.
enum class Call { create, close };

struct Pair {
    const char* name;
    Call first, second;
};

const Pair pairs[] = {
    {"two closes", Call::close, Call::close},
    {"a creation beside a close", Call::create, Call::close},
    {"two creations", Call::create, Call::create},
};

// Each offset once for either order: a creation reaches the count some microseconds after it
// starts (it first clears the record), a close almost at once, so the sweep spans both.
constexpr int rounds = 1500;

void spin(int turns) {
    for (int i = 0; i < turns; ++i) _mm_pause();
}

// Waits for `value` to reach `target`: spinning a while (both threads leave a shared wait
// together), then giving the processor up in between (the machine may have fewer free cores
// than there are threads here).
void await(const std::atomic<int>& value, int target, int spins = 0) {
    for (int turns = 0; value.load(std::memory_order_acquire) < target; ++turns) {
        if (turns < spins) {
            _mm_pause();
        } else {
            SwitchToThread();
        }
    }
}

// The call on its instance: a close closes the one made beforehand, a creation makes one.
void perform(Call call, AEffect*& effect) {
    if (call == Call::close) {
        closeEffect(effect);
        effect = nullptr;
    } else {
        effect = VSTPluginMain(hostCallback);
    }
}

// Two threads kept for every round (starting threads under Wine costs milliseconds).
class TwoThreads {
public:
    TwoThreads() {
        for (int i = 0; i < 2; ++i) threads_[i] = std::thread([this, i] { serve(i); });
    }
    ~TwoThreads() {
        stop_ = true;
        started_.fetch_add(1, std::memory_order_release);
        for (std::thread& t : threads_) t.join();
    }
    // Thread i performs calls[i] on effects[i]; thread `late` after `offset` turns more.
    void run(const Call* calls, AEffect** effects, int late, int offset) {
        calls_ = calls;
        effects_ = effects;
        late_ = late;
        offset_ = offset;
        ++round_;
        started_.fetch_add(1, std::memory_order_release);
        await(finished_, 2 * round_);
    }

private:
    void serve(int i) {
        for (int round = 1;; ++round) {
            await(started_, round);
            if (stop_) return;
            arrived_.fetch_add(1, std::memory_order_acq_rel);
            await(arrived_, 2 * round, 4096);
            if (i == late_) spin(offset_);
            perform(calls_[i], effects_[i]);
            finished_.fetch_add(1, std::memory_order_release);
        }
    }

    std::thread threads_[2];
    std::atomic<int> started_{0}, arrived_{0}, finished_{0};
    std::atomic<bool> stop_{false};
    int round_ = 0;
    const Call* calls_ = nullptr;
    AEffect** effects_ = nullptr;
    int late_ = 0, offset_ = 0;
};

TEST(Close, OneGdiplusCountForCreationsAndClosesOnTwoThreads) {
    TwoThreads threads;
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        int wrong = 0;
        for (int round = 0; round < rounds; ++round) {
            AEffect* effects[2] = {};
            const Call calls[2] = {pair.first, pair.second};
            for (int i = 0; i < 2; ++i) {
                if (calls[i] == Call::close) effects[i] = VSTPluginMain(hostCallback);
            }
            threads.run(calls, effects, round % 2, round / 2);

            int live = 0;
            for (AEffect* effect : effects) live += effect != nullptr ? 1 : 0;
            const bool right = gdiplusUsers == live && (gdiplusToken != 0) == (live > 0);
            if (!right && ++wrong <= 5) {
                ADD_FAILURE() << "round " << round << ": " << live << " live, count "
                              << gdiplusUsers << ", token " << gdiplusToken;
            }
            for (AEffect* effect : effects) {
                if (effect != nullptr) closeEffect(effect);
            }
            if (gdiplusUsers != 0 || gdiplusToken != 0) {
                ADD_FAILURE() << "round " << round << ": count " << gdiplusUsers << ", token "
                              << gdiplusToken << " with every instance closed";
                // A fresh start for the next pair (leaving GDI+ as it is).
                gdiplusUsers = 0;
                gdiplusToken = 0;
                break;
            }
        }
        EXPECT_EQ(wrong, 0) << "rounds that left the count or the token wrong";
    }
}

}  // namespace
