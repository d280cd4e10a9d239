// The tool's text to one of the process's streams, a whole line at a time: each line in one
// write (so that lines of two streams sharing a pipe never mix), spelt as the user's names are
// (see shownText), with an optional mark before it. Output thread only.
#pragma once

#include <cstdio>
#include <streambuf>
#include <string>

namespace render {

class LineChannel : public std::streambuf {
public:
    // `mark` goes before every line ("" for none).
    LineChannel(std::FILE* stream, std::string mark);
    // An unfinished last line is written with a line break.
    ~LineChannel() override;
    LineChannel(const LineChannel&) = delete;
    LineChannel& operator=(const LineChannel&) = delete;

    // `text` as one line of its own (a progress update; it holds no line break).
    void writeLine(const std::string& text);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    // A flush writes the whole lines held; part of a line waits for its end.
    int sync() override;

private:
    void writeHeldLines();

    std::FILE* stream_;
    std::string mark_;
    std::string held_;
};

}  // namespace render
