// Loads the built module once per test program and opens instances through the host.
#pragma once

#include <gtest/gtest.h>

#include "host/owned_instance.h"

inline host::Module& sharedModule() {
    static host::Module module(host::defaultModulePath());
    return module;
}

// A new instance as a host opens one; a failed test step shows why it is empty.
inline host::OwnedInstance openInstance() {
    std::string error;
    host::OwnedInstance instance = host::OwnedInstance::open(sharedModule(), error);
    EXPECT_TRUE(instance) << host::defaultModulePath() << ": " << sharedModule().loadError()
                          << error;
    return instance;
}

// An instance of each test's own, closed at its end unless the test closed it.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        instance_ = openInstance();
        effect_ = instance_.effect();
        ASSERT_NE(effect_, nullptr);
    }
    host::Instance plugin() const { return instance_; }
    host::OwnedInstance instance_;
    AEffect* effect_ = nullptr;
};
