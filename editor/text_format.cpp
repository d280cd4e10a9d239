#include "text_format.h"

#include <charconv>

std::wstring widen(const char* name) {
    std::wstring text;
    for (const char* p = name; *p != '\0'; ++p) text += static_cast<wchar_t>(*p);
    return text;
}

// to_chars rounds the exact binary value and never looks at the locale; the C++ streams of
// this runtime switch the process-wide numeric locale while they format, which a host thread
// formatting its own texts at the same time would see.
void appendFixed1(std::wstring& text, double value) {
    char digits[330];  // the longest double in fixed notation with one decimal, and a sign
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1);
    if (result.ec != std::errc()) return;
    for (const char* p = digits; p != result.ptr; ++p) text += static_cast<wchar_t>(*p);
}
