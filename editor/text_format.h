// Number and name forms of the panel's texts, independent of the process's locale.
// Any thread; pure functions; they allocate, so not real-time safe.
#pragma once

#include <string>

// An ASCII name as a wide text, one unit per byte.
std::wstring widen(const char* name);

// Fixed notation with one decimal and a point, exact ties to the even digit ("440.2" for
// 440.25, "-0.0" for -0.039).
void appendFixed1(std::wstring& text, double value);
