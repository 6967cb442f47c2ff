// The display name's screen number as the X library will read it: after the
// last colon, so an IPv6 address or a DECnet "::" before it does not hide it.
#include <gtest/gtest.h>

#include "text/display_name.h"

namespace {

TEST(DisplayName, ScreensThatReachTheXLibraryAsNegativeAreRefused)
{
    const char* refused[] = {
        ":0.-1", ":0.4294967295", ":0.2147483648", "host:0.-1", "localhost:10.-2",
        "::1:0.-1",          // an IPv6 host: its colons come before the display's
        "[::1]:0.4294967295",
        "node::0.-1",        // DECnet's double colon
    };
    for (const char* name : refused)
        EXPECT_FALSE(displayScreenIsSafe(name)) << name;
}

TEST(DisplayName, OtherNamesAreLeftToTheToolkit)
{
    const char* kept[] = {
        nullptr, "", ":0", ":0.0", ":0.1", ":0.2147483647", "host:0.3", "localhost:10.0",
        "::1:0.0", "node::0.1",
        "no colon at all", ":x.-1",  // no display number: the toolkit refuses it itself
    };
    for (const char* name : kept)
        EXPECT_TRUE(displayScreenIsSafe(name)) << (name ? name : "(null)");
}

}  // namespace
