// Numbers as marks and the legend write them: the value in its mask while the mask shows it truly, else
// in a short exponent form; a text never shows more digits than a double holds.
#include <gtest/gtest.h>

#include <string>

#include "chart/value_format.h"

namespace fv {
namespace {

TEST(ValueFormat, SignificantDigitsCountFromTheFirstToTheLastThatIsNotZero) {
    // Each case pairs a formatted number with the count of significant digits it shows, and the
    // reason the case is there.
    struct Case { const char* text; int digits; const char* why; } cases[] = {
        {"0", 0, "no digit but 0"},
        {"1,500", 2, "trailing zeros and group separators do not count"},
        {"0.000125", 3, "leading zeros do not count"},
        {"-1,234.5", 5, "the sign does not count"},
        {"1,499,999,999,999,999,989,843,979,766,188,736,512", 37, "1.5E36 with every binary digit"},
        {"1.5E36", 2, "an exponent is not among them"},
        {"-4E-9", 1, "nor a negative one"},
    };
    for (const Case& k : cases) EXPECT_EQ(SignificantDigits(k.text), k.digits) << k.why;
}

TEST(ValueFormat, ReadableNumbersKeepTheMaskWhileItShowsTheValue) {
    // Each case gives a value, a mask and the expected text: the mask form while it shows the
    // value, the exponent form when the mask would read 0, show digits past what a double holds,
    // or run too long.
    struct Case { double value; const char* mask; const char* text; const char* why; } cases[] = {
        {1234.5, "#,##0.###", "1,234.5", "the mask shows it"},
        {-45, "#,##0.###", "-45", "a negative value in the mask"},
        {0, "#,##0.###", "0", "0 reads 0"},
        {123456789012345.0, "#,##0.###", "123,456,789,012,345", "15 digits, 19 characters"},
        {1.5e36, "#,##0.###", "1.5E36", "the mask would show binary noise past the 17th digit"},
        {9e36, "#,##0.###", "9E36", "a huge round value"},
        {-2.5e36, "#,##0.###", "-2.5E36", "a huge negative value"},
        {1.5e-7, "#,##0.###", "1.5E-7", "the mask would read 0"},
        {-4e-9, "#,##0.###", "-4E-9", "a tiny negative value"},
        {1.1, "0.000000000000000000", "1.1", "20 characters, but 19 digits: more than a double holds"},
        {0.25, "0.00", "0.25", "a fraction in the mask"},
        {1e20, "#,##0", "1E20", "27 characters: too long to stand beside others"},
    };
    for (const Case& k : cases) {
        // For 1.5e36 the mask would print 37 significant digits, so the exponent form 1.5E36 is
        // expected instead.
        const std::string text = ReadableNumber(k.value, k.mask);
        EXPECT_EQ(text, k.text) << k.why;
        // Whichever form is chosen, the text must show no more significant digits than
        // DoubleDigits.
        EXPECT_LE(SignificantDigits(text), DoubleDigits) << k.why;
    }
}

}  // namespace
}  // namespace fv
