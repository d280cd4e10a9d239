// File names as the user gave them and as the system opens them. Under Wine a name that is an
// absolute Unix path ("/home/me/take.wav", as scripts/render.sh passes them on) opens through
// the drive path Wine maps it to; every other name opens as given. Messages show the names
// as given. Any thread.
#pragma once

#include <string>

namespace render {

// The name to open for `given` (UTF-8 both).
std::string systemPath(const std::string& given);

// Under Wine, the Unix file a name means and the one Wine reaches when it opens the name:
// Wine finds each part that exists without regard to letter case (and drops trailing dots and
// spaces), so on a case-sensitive file system "TAKE.wav" may reach "take.wav", another file.
// Both empty where there is no such mapping (Windows, or a network name). UTF-8.
struct ReachedName {
    std::string meant;
    std::string reached;
    bool elsewhere() const { return meant != reached; }
};
ReachedName reachedName(const std::string& given);

// Whether a name from the command line lost bytes on the way: Wine turns bytes of a Unix name
// that are not UTF-8 into U+FFFD, so the name no longer spells the user's file.
bool lostBytes(const std::string& given);

// Text (UTF-8) as the user's terminal spells it. Under Wine in a locale whose character set is
// not UTF-8 (Latin-1), Wine read the command line in that set, so the names in the text go back
// to it and show as the user gave them; elsewhere the text as it is.
std::string shownText(const std::string& utf8);

}  // namespace render
