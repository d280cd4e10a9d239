// Tests that run once per CPU path: a suite derived from OnEveryPath and instantiated with
// VIRESKA_ON_EVERY_PATH runs each of its tests as EveryPath/Suite.Test/<path key>, and skips
// it, with the reason, on a path the running CPU lacks. A program with such tests is
// registered with PER_PATH (tests/CMakeLists.txt): one ctest entry per path, which ctest
// reports as skipped where the CPU lacks the path, so a CI log shows what was not checked.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/vector_path.h"

class OnEveryPath : public ::testing::TestWithParam<VectorPath> {
protected:
    void SetUp() override {
        if (!vectorPathSupported(GetParam()))
            GTEST_SKIP() << vectorPathName(GetParam()) << " is not supported by this CPU";
    }
};

inline std::string pathKeyOf(const ::testing::TestParamInfo<VectorPath>& info) {
    return vectorPathKey(info.param);
}

#define VIRESKA_ON_EVERY_PATH(suite)                                                                     \
    INSTANTIATE_TEST_SUITE_P(EveryPath, suite,                                                           \
                             ::testing::Values(VectorPath::baseline, VectorPath::avx2, VectorPath::avx512), \
                             pathKeyOf)
