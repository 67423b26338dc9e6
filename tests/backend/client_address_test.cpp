// Whom a request is for: the peer, or whom a trusted proxy forwards for.

#include "web_server.h"

#include <gtest/gtest.h>

using tamreen::backend::CanonicalAddress;
using tamreen::backend::ResolveClientAddress;

TEST(ClientAddress, ForwardedForIsBelievedOnlyFromATrustedProxy)
{
    // Peers and hops are compared with this list in canonical form, which is how 0:0::1 matches
    // ::1.
    const std::vector<std::string> proxies{"10.0.0.1", "10.0.0.2", "::1"};
    struct Case {
        const char *name, *peer, *forwardedFor, *expected;
    };
    const Case cases[] = {
        {"no proxy: the peer", "192.0.2.7", "", "192.0.2.7"},
        {"an untrusted peer's header is ignored", "192.0.2.7", "203.0.113.5", "192.0.2.7"},
        {"a trusted peer: the address it forwards for", "10.0.0.1", "203.0.113.5", "203.0.113.5"},
        {"a trusted peer without the header", "10.0.0.1", "", "10.0.0.1"},
        {"the rightmost untrusted hop, not what the client wrote",
         "10.0.0.1", "6.6.6.6, 203.0.113.5, 10.0.0.2", "203.0.113.5"},
        {"spaces and no spaces", "10.0.0.1", "6.6.6.6,203.0.113.5 ,  10.0.0.2", "203.0.113.5"},
        {"a malformed hop stops at the last trusted one", "10.0.0.1", "203.0.113.5, not-an-ip, 10.0.0.2", "10.0.0.2"},
        {"a malformed last hop: the peer", "10.0.0.1", "203.0.113.5, evil", "10.0.0.1"},
        {"every hop trusted: the leftmost", "10.0.0.1", "10.0.0.2, 10.0.0.1", "10.0.0.2"},
        {"an empty piece is malformed", "10.0.0.1", "203.0.113.5,,", "10.0.0.1"},
        {"IPv6 written another way is the same proxy", "0:0::1", "2001:db8::5", "2001:db8::5"},
        {"IPv6 client in canonical form", "::1", "2001:DB8:0:0::5", "2001:db8::5"},
        {"an IPv4-mapped peer is its IPv4 address", "::ffff:10.0.0.2", "203.0.113.5", "203.0.113.5"},
        {"a port or brackets are no address", "10.0.0.1", "203.0.113.5:4000", "10.0.0.1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResolveClientAddress(c.peer, c.forwardedFor, proxies), c.expected) << c.name;
    EXPECT_EQ(ResolveClientAddress("10.0.0.1", "203.0.113.5", {}), "10.0.0.1") << "no proxy trusted";
}

TEST(ClientAddress, CanonicalFormsAndNonAddresses)
{
    EXPECT_EQ(CanonicalAddress("127.0.0.1"), "127.0.0.1");
    // Brackets are taken off, and an IPv4-mapped address becomes plain IPv4.
    EXPECT_EQ(CanonicalAddress("[::1]"), "::1");
    EXPECT_EQ(CanonicalAddress("::FFFF:192.0.2.1"), "192.0.2.1");
    // An empty result means no address. Spaces are not forgiven here, unlike those around the
    // commas of a forwarded header.
    for (const char *bad : {"", "localhost", "1.2.3", "1.2.3.4.5", "256.1.1.1", " 1.2.3.4", "::1%lo", "1.2.3.4/8"})
        EXPECT_EQ(CanonicalAddress(bad), "") << bad;
}
