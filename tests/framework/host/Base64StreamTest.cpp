/*
 * Checks the Base64 stream in both directions over string streams, first through whole-text
 * helpers and then on the reader and writer directly. Encode and Decode wrap the stream class, so
 * the table tests can compare plain and encoded text in one line each. The rest pins down padding,
 * the error kinds and messages, and which operations each mode refuses.
 */
#include "framework/host/Io/Base64/Base64Stream.h"

#include "framework/host/VrexExceptions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Modules::Vrex::Io::Base64 {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Encode(const std::string& text) {
    std::stringstream out;
    {
        Base64Stream stream(out, Base64StreamMode::Encode);
        auto bytes = Bytes(text);
        stream.Write(bytes.data(), 0, static_cast<int>(bytes.size()));
    }
    return out.str();
}

std::string Decode(const std::string& text) {
    std::stringstream in(text);
    Base64Stream stream(in, Base64StreamMode::Decode);
    std::string decoded;
    // ReadByte returns an int, with a negative value for the end, so a decoded zero byte does not
    // stop the loop.
    for (int value; (value = stream.ReadByte()) >= 0;)
        decoded.push_back(static_cast<char>(value));
    return decoded;
}

TEST(Base64StreamTest, EncodesAndDecodesTheStandardForms) {
    // The cases cover groups of one, two and three bytes. The last has high-bit bytes that split
    // into the six-bit values 62, 63, 62, 63 and so give the two symbols "+" and "/".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"M", "TQ=="},
        {"Ma", "TWE="},
        {"Man", "TWFu"},
        {"any carnal pleasure.", "YW55IGNhcm5hbCBwbGVhc3VyZS4="},
        {std::string("\xFB\xFF\xBF", 3), "+/+/"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Encode(plain), encoded) << plain;
        EXPECT_EQ(Decode(encoded), plain) << encoded;
    }
}

TEST(Base64StreamTest, APartialGroupIsPaddedOnFlushAndOverwrittenByTheNextByte) {
    std::stringstream out;
    Base64Writer writer(out);
    writer.Write('M');
    writer.Write('a');
    writer.Write('n');
    EXPECT_EQ(out.str(), "TWFu");
    writer.Write('M');
    writer.Write('a');
    // Flush writes the two pending bytes as "TWE=" but keeps them. The next byte completes the
    // group, and "TWFu" replaces those same four characters instead of following them.
    writer.Flush();
    EXPECT_EQ(out.str(), "TWFuTWE=");
    writer.Write('n');
    EXPECT_EQ(out.str(), "TWFuTWFu");
}

TEST(Base64StreamTest, APaddedGroupGivesItsBytesThenTheEnd) {
    std::stringstream in("QUI=");
    Base64Reader reader(in);
    std::uint8_t bytes[4] = {};
    // Four bytes are asked for, but one "=" leaves only two in the group, so the count returned is
    // short and the next read reports the end.
    EXPECT_EQ(reader.Read(bytes, 0, 4), 2);
    EXPECT_EQ(bytes[0], 'A');
    EXPECT_EQ(bytes[1], 'B');
    EXPECT_EQ(reader.ReadByte(), -1);
}

TEST(Base64StreamTest, MalformedTextFailsWithTheFixedMessages) {
    // The first two texts stop inside a group, after three and after two characters. The others
    // show that line breaks and spaces are refused like any other foreign character, not skipped.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"QUJ", "Unexpected end of stream."},        {"TWFuTQ", "Unexpected end of stream."},
        {"TW\nFu", "Non-valid character in base64"}, {"TW u", "Non-valid character in base64"},
        {"TW*u", "Non-valid character in base64"},
    };
    for (const auto& [text, message] : cases) {
        try {
            Decode(text);
            ADD_FAILURE() << text << " decoded";
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), message) << text;
        }
    }
    EXPECT_THROW(Decode("QUJ"), EndOfStreamException);
    EXPECT_THROW(Decode("TW*u"), FormatException);
}

TEST(Base64StreamTest, TheStreamOnlyGoesOneWayAndNeverSeeks) {
    std::stringstream base;
    Base64Stream encoder(base, Base64StreamMode::Encode);
    Base64Stream decoder(base, Base64StreamMode::Decode);
    EXPECT_TRUE(encoder.CanWrite());
    EXPECT_FALSE(encoder.CanRead());
    EXPECT_TRUE(decoder.CanRead());
    EXPECT_FALSE(decoder.CanWrite());
    EXPECT_FALSE(encoder.CanSeek());
    EXPECT_THROW(encoder.ReadByte(), NotSupportedException);
    EXPECT_THROW(decoder.WriteByte(1), NotSupportedException);
    EXPECT_THROW(encoder.Length(), NotSupportedException);
    EXPECT_THROW(decoder.Position(), NotSupportedException);
    EXPECT_THROW(decoder.Seek(0, 0), NotSupportedException);
    // The constructor itself rejects a mode that is neither Encode nor Decode.
    EXPECT_THROW(Base64Stream(base, static_cast<Base64StreamMode>(2)), NotImplementedException);
}

} // namespace
} // namespace Modules::Vrex::Io::Base64
