// Loads the built module once per test program and makes instances through the host.
#pragma once

#include <gtest/gtest.h>

#include "host/vst_host.h"

inline host::Module& sharedModule() {
    static host::Module module(host::defaultModulePath());
    return module;
}

// An instance that closes itself at the end of the test unless the test closed it.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sharedModule().loaded()) << host::defaultModulePath();
        effect_ = sharedModule().create();
        ASSERT_NE(effect_, nullptr);
    }
    void TearDown() override {
        if (effect_ != nullptr) host::Instance(effect_).close();
    }
    host::Instance plugin() const { return host::Instance(effect_); }
    AEffect* effect_ = nullptr;
};
