#include "framework/core/Storage/HashUtilities.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Modules::General;

TEST(HashUtilities, SaltIsAppendedAfterTheData) {
    EXPECT_EQ(HashUtilities::Md5Hash("ab", "c"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HashUtilities::Sha1Hash("a", "bc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    std::vector<uint8_t> bytes = {'a', 'b'};
    EXPECT_EQ(HashUtilities::Sha1Hash(bytes, "c"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(HashUtilities::Hash("abc", "", HashAlgorithm::Md5), HashUtilities::Md5Hash("abc"));
}

TEST(HashUtilities, HmacIsBase64) {
    EXPECT_EQ(HashUtilities::SHA256HMAC("what do ya want for nothing?", "Jefe"),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
}
