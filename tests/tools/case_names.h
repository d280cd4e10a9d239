// Names of parameterised tests from their cases' `name` fields: the words kept, anything but
// letters and digits turned into '_' (gtest accepts no other characters).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace fixture {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};

}  // namespace fixture
