/*
 * Compares MD5, SHA-1, HMAC-SHA256, hex and Base64 output with fixed known answers, so any change
 * to the algorithms or the encoders shows as a different string.
 */
#include "engine/base/Hashing.h"

#include <gtest/gtest.h>

using namespace Orvo;

TEST(Hashing, DigestsMatchPublishedVectors) {
    EXPECT_EQ(Hashing::ToHex(Hashing::Md5(Hashing::Bytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hashing::ToHex(Hashing::Sha1(Hashing::Bytes("abc"))),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Hashing::ToHex(Hashing::Md5(Hashing::Bytes(""))), "d41d8cd98f00b204e9800998ecf8427e");
    // RFC 4231, case 2.
    auto mac = Hashing::HmacSha256(Hashing::Bytes("Jefe"), Hashing::Bytes("what do ya want for nothing?"));
    EXPECT_EQ(Hashing::ToHex(mac), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // The 32 bytes are ten groups of three and two left over, so the text ends in a single =.
    EXPECT_EQ(Hashing::Base64Encode(mac), "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
}

TEST(Hashing, HmacTakesAnEmptyKey) {
    auto mac = Hashing::HmacSha256({}, {});
    EXPECT_EQ(Hashing::ToHex(mac), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Hashing, Base64PadsToWholeQuads) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // One leftover byte gives two characters and two =, two give three characters and one =, and
    // whole groups of three need no padding.
    for (Case c : {Case{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}})
        EXPECT_EQ(Hashing::Base64Encode(Hashing::Bytes(c.text)), c.encoded) << c.text;
}
