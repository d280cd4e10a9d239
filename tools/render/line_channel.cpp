/*
 * A stream buffer that holds characters in `held_` and writes each complete line with a single
 * fwrite of mark, shownText and a line break, then flushes. `overflow` and `xsputn` add text and
 * release lines once a break has arrived. `sync` releases only whole lines. The destructor writes
 * an unfinished tail as a last line.
 */
#include "line_channel.h"

#include "user_paths.h"

namespace render {

LineChannel::LineChannel(std::FILE* stream, std::string mark)
    : stream_(stream), mark_(std::move(mark)) {}

LineChannel::~LineChannel() {
    sync();
    if (!held_.empty()) writeLine(held_);
}

void LineChannel::writeLine(const std::string& text) {
    const std::string line = mark_ + shownText(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fflush(stream_);
}

LineChannel::int_type LineChannel::overflow(int_type c) {
    // End-of-file is not a character; returning not_eof reports success without storing anything.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    held_ += traits_type::to_char_type(c);
    if (c == '\n') writeHeldLines();
    return c;
}

std::streamsize LineChannel::xsputn(const char* text, std::streamsize count) {
    held_.append(text, std::size_t(count));
    if (held_.find('\n') != std::string::npos) writeHeldLines();
    return count;
}

int LineChannel::sync() {
    writeHeldLines();
    return 0;
}

void LineChannel::writeHeldLines() {
    std::size_t at = 0;
    for (std::size_t end; (end = held_.find('\n', at)) != std::string::npos; at = end + 1)
        writeLine(held_.substr(at, end - at));
    // Only the released lines are removed; text after the last break waits for its end.
    held_.erase(0, at);
}

}  // namespace render
