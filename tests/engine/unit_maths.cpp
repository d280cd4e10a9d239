// The project's mathematics functions against correctly rounded results computed offline
// with high precision (maths/reference.inc, made by maths/make_reference.py), and the vector
// forms of every instruction set against the scalar forms, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "maths/maths.h"
#include "maths/maths_arrays.h"
#include "support/signals.h"
#include "support/vector_paths.h"

namespace {

struct doubleCase {
    double x;
    double expected;
};
struct floatCase {
    float x;
    float expected;
};
struct doublePairCase {
    double x;
    double y;
    double expected;
};
struct floatPairCase {
    float x;
    float y;
    float expected;
};

#include "maths/reference.inc"

// Distance in units in the last place: the count of representable values between.
std::int64_t ordered(double v) {
    // Maps the bits to an integer that grows with the value: a positive double keeps its bits, and
    // a negative one becomes min - b. So -0.0, whose bits equal min, maps to 0 like +0.0, and the
    // smallest negative subnormal (min + 1) maps to -1, just below it.
    std::int64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b < 0 ? std::numeric_limits<std::int64_t>::min() - b : b;
}
std::int64_t ordered(float v) {
    std::int32_t b;
    std::memcpy(&b, &v, sizeof b);
    // The same mapping for floats. b is widened to 64 bits before the subtraction, so every result
    // shares the double form's return type.
    return b < 0 ? std::numeric_limits<std::int32_t>::min() - static_cast<std::int64_t>(b) : b;
}
template <class T>
std::int64_t ulps(T a, T b) {
    // Values next to each other map to integers one apart, so this counts the steps between a and
    // b. +0 and -0 are 0 apart.
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

// Running totals for one function: the largest distance seen, how many results were not exactly
// the correctly rounded value, and how many arguments were checked.
struct Accuracy {
    std::int64_t worst = 0;
    int notNearest = 0;
    int count = 0;
};

template <class T>
void tally(Accuracy& a, T got, T expected, const char* name, double x) {
    const std::int64_t u = ulps(got, expected);
    // Fails above one unit in the last place. The argument is printed in hexfloat, so it can be
    // pasted back exactly.
    EXPECT_LE(u, 1) << name << "(" << std::hexfloat << x << ") gave " << got << ", correctly rounded "
                    << expected;
    a.worst = u > a.worst ? u : a.worst;
    // The bool adds 1 only when the result is not bit-exact.
    a.notNearest += u != 0;
    a.count += 1;
}

// Prints even when every check passes, so the test log shows how often each function misses the
// correctly rounded value.
void report(const char* name, const Accuracy& a) {
    std::printf("  %-12s %4d arguments, worst %lld ulp, %d not the correctly rounded value\n", name, a.count,
                static_cast<long long>(a.worst), a.notNearest);
}

// N is deduced from the array reference, so every row of the table is checked. c.x keeps the
// table's type, so the float tables call the float overloads. The cast to double is only for the
// message.
template <class Case, std::size_t N, class F>
void checkTable(const char* name, const Case (&cases)[N], F f) {
    Accuracy a;
    for (const Case& c : cases) tally(a, f(c.x), c.expected, name, static_cast<double>(c.x));
    report(name, a);
}

template <class Case, std::size_t N, class F>
void checkPairTable(const char* name, const Case (&cases)[N], F f) {
    Accuracy a;
    // Only x goes into the failure message, so a pow failure shows its base but not its exponent.
    for (const Case& c : cases) tally(a, f(c.x, c.y), c.expected, name, static_cast<double>(c.x));
    report(name, a);
}

TEST(Maths, WithinOneUlpOfTheCorrectlyRoundedResult) {
    checkTable("sin", sineCases, [](double x) { return maths::sin(x); });
    checkTable("cos", cosineCases, [](double x) { return maths::cos(x); });
    checkTable("sin float", sineFloatCases, [](float x) { return maths::sin(x); });
    checkTable("cos float", cosineFloatCases, [](float x) { return maths::cos(x); });
    checkTable("atan", atanCases, [](double x) { return maths::atan(x); });
    checkTable("tanh", tanhCases, [](double x) { return maths::tanh(x); });
    checkTable("tanh float", tanhFloatCases, [](float x) { return maths::tanh(x); });
    checkTable("exp", expCases, [](double x) { return maths::exp(x); });
    checkTable("log2", log2Cases, [](double x) { return maths::log2(x); });
    checkPairTable("pow", powCases, [](double x, double y) { return maths::pow(x, y); });
    checkPairTable("pow float", powFloatCases, [](float x, float y) { return maths::pow(x, y); });
}

TEST(Maths, SpecialValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(maths::sin(inf)));
    EXPECT_TRUE(std::isnan(maths::cos(-inf)));
    EXPECT_TRUE(std::isnan(maths::sin(nan)));
    // The sign of a negative zero must pass through unchanged.
    EXPECT_TRUE(std::signbit(maths::sin(-0.0)));
    EXPECT_EQ(maths::cos(0.0), 1.0);
    // atan of an infinity gives a fixed finite value, and its negation for the negative infinity.
    EXPECT_EQ(maths::atan(inf), 0x1.921fb54442d18p+0);
    EXPECT_EQ(maths::atan(-inf), -0x1.921fb54442d18p+0);
    EXPECT_EQ(maths::tanh(inf), 1.0);
    EXPECT_EQ(maths::tanh(-inf), -1.0);
    EXPECT_TRUE(std::signbit(maths::tanh(-0.0)));
    EXPECT_TRUE(std::signbit(maths::tanh(-0.0f)));
    EXPECT_EQ(maths::tanh(std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_TRUE(std::isnan(maths::tanh(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(maths::exp(-inf), 0.0);
    EXPECT_EQ(maths::exp(inf), inf);
    // 710 lies above the log of the largest double, about 709.78. -746 lies below the log of the
    // smallest subnormal, about -744.4. So these pin overflow to infinity and underflow to zero.
    EXPECT_EQ(maths::exp(710.0), inf);
    EXPECT_EQ(maths::exp(-746.0), 0.0);
    EXPECT_EQ(maths::log2(0.0), -inf);
    EXPECT_TRUE(std::isnan(maths::log2(-1.0)));
    EXPECT_EQ(maths::log2(1.0), 0.0);
    EXPECT_EQ(maths::log2(0.125), -3.0);
    EXPECT_EQ(maths::pow(-2.0, 3.0), -8.0);
    EXPECT_EQ(maths::pow(0.5, 3.0), 0.125);
    EXPECT_TRUE(std::signbit(maths::pow(-0.0, 3.0)));
    EXPECT_EQ(maths::pow(0.0, 1.5), 0.0);
    EXPECT_EQ(maths::pow(0.0, -1.0), inf);
    // A zero exponent or a base of one gives 1 even with a NaN operand, as the C library's pow
    // does.
    EXPECT_EQ(maths::pow(nan, 0.0), 1.0);
    EXPECT_EQ(maths::pow(1.0, nan), 1.0);
    EXPECT_TRUE(std::isnan(maths::pow(-1.0, 1.5)));
    EXPECT_EQ(maths::pow(2.0, 1024.0), inf);
    EXPECT_EQ(maths::pow(4.0, 0.5), 2.0);
    EXPECT_EQ(maths::pow(10.0f, 0.0f), 1.0f);
}

// Compares the stored bits rather than using ==, so -0 differs from +0 and two NaNs match when
// their bits agree.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The shifter's and the saturation's arguments, the table's far ones, and odd counts so
// that every array length's tail is taken.
std::vector<double> angleArguments() {
    signals::Noise noise(7);
    std::vector<double> x;
    for (const auto& c : sineCases) x.push_back(c.x);
    // The table's own arguments, then noise scaled to about ten, a few huge spread values, an
    // infinity and a negative zero.
    for (int i = 0; i < 20000; ++i) x.push_back(noise.unit() * 10.2);
    for (int i = 0; i < 200; ++i) x.push_back((noise.unit() - 0.5) * 1e7);
    x.push_back(std::numeric_limits<double>::infinity());
    x.push_back(-0.0);
    return x;
}

std::vector<float> tanhArguments() {
    signals::Noise noise(11);
    std::vector<float> x;
    for (const auto& c : tanhFloatCases) x.push_back(c.x);
    for (int i = 0; i < 20000; ++i) x.push_back(noise.sample(4.0f));
    x.push_back(-0.0f);
    x.push_back(std::numeric_limits<float>::infinity());
    return x;
}

class MathsArraysOnPath : public OnEveryPath {};

TEST_P(MathsArraysOnPath, VectorFormsGiveTheScalarBits) {
    const std::vector<double> angles = angleArguments();
    const std::vector<float> tanhs = tanhArguments();
    const maths::MathsArrays& arrays = *mathsArraysFor(GetParam());
    // The full array first, then three short counts, so runs shorter than the whole input are
    // compared too. Slots past count are left unchecked.
    for (int count : {static_cast<int>(angles.size()), 1, 3, 7}) {
        std::vector<double> s(angles.size()), c(angles.size());
        arrays.sine(angles.data(), s.data(), count);
        arrays.cosine(angles.data(), c.data(), count);
        for (int i = 0; i < count; ++i) {
            // ASSERT stops at the first mismatching element, so one bad path reports a single
            // argument instead of thousands.
            ASSERT_TRUE(sameBits(s[i], maths::sin(angles[i]))) << "sin " << std::hexfloat << angles[i];
            ASSERT_TRUE(sameBits(c[i], maths::cos(angles[i]))) << "cos " << std::hexfloat << angles[i];
        }
    }
    std::vector<float> t(tanhs.size());
    // tanh is compared only over the full length, in one call.
    arrays.tanh(tanhs.data(), t.data(), static_cast<int>(tanhs.size()));
    for (std::size_t i = 0; i < tanhs.size(); ++i)
        ASSERT_TRUE(sameBits(t[i], maths::tanh(tanhs[i]))) << "tanh " << std::hexfloat << tanhs[i];
}

VIRESKA_ON_EVERY_PATH(MathsArraysOnPath);

}  // namespace
