// The main of every test program: a run in which no test ran fails, so a ctest entry whose
// filter matches nothing (a check renamed, an entry misspelt) cannot pass.
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test matched: this entry tests nothing\n");
        return 1;
    }
    return result;
}
