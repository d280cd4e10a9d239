/*
 * Converts text between UTF-8 (or a given code page) and wide strings with the two-pass Windows
 * calls, and turns error codes into one-line system messages.
 */
#include "utf8_text.h"

#include <windows.h>

namespace host {

std::wstring widened(const std::string& bytes, unsigned codePage) {
    // With length -1 the input runs to its terminator and n counts it too; an n of 0 means the
    // text cannot be converted.
    const int n = MultiByteToWideChar(codePage, 0, bytes.c_str(), -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(std::size_t(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.c_str(), -1, &wide[0], n);
    // Drops the terminator: "ab" gives n = 3 and a two-character result.
    wide.resize(std::size_t(n - 1));
    return wide;
}

std::wstring widened(const std::string& utf8) { return widened(utf8, CP_UTF8); }

std::string narrowed(const wchar_t* wide, unsigned codePage) {
    const int n = WideCharToMultiByte(codePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string bytes(std::size_t(n), '\0');
    WideCharToMultiByte(codePage, 0, wide, -1, &bytes[0], n, nullptr, nullptr);
    bytes.resize(std::size_t(n - 1));
    return bytes;
}

std::string narrowed(const wchar_t* wide) { return narrowed(wide, CP_UTF8); }

std::string systemMessage(unsigned long code) {
    wchar_t text[512] = {};
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, text, DWORD(std::size(text)), nullptr);
    std::string message = narrowed(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    // When there is no text for the code, or nothing is left after trimming, the message falls
    // back to the bare number.
    if (n == 0 || message.empty()) return "system error " + std::to_string(code);
    return message;
}

}  // namespace host
