#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>

namespace Modules::Vrex::Io::Base64 {

// Standard Base64 (alphabet A-Z a-z 0-9 + /, "=" padding), no line breaks.
struct Base64CharSet {
    static constexpr int MaxSize = 64;
    static constexpr std::uint8_t PadCharacter = 61;
    static constexpr std::string_view EncodeLookup =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // 66 for every byte outside the alphabet; any value of 64 or more is invalid.
    static const std::array<std::uint8_t, 256>& DecodeLookup();
};

// Encodes bytes one at a time. A partial group is written padded on Flush and overwritten by the next
// bytes, so partial flushes need an output whose position can be read and set.
class Base64Writer {
public:
    explicit Base64Writer(std::ostream& output, bool autoDisposeBaseStream = false)
        : baseStream(output), autoDisposeBaseStream(autoDisposeBaseStream) {}
    ~Base64Writer() { Dispose(); }
    Base64Writer(const Base64Writer&) = delete;
    Base64Writer& operator=(const Base64Writer&) = delete;

    std::ostream& BaseStream() const { return baseStream; }
    bool AutoDisposeBaseStream() const { return autoDisposeBaseStream; }

    void Write(std::uint8_t value);
    void Write(const std::uint8_t* buffer, int offset, int count);
    void Flush();
    // Flushes; the base stream is flushed too when the writer owns it (an ostream cannot be closed here).
    void Dispose();

private:
    void Put(std::uint32_t sextet);

    std::ostream& baseStream;
    bool autoDisposeBaseStream;
    std::uint32_t buffer = 0;
    int bufferIndex = 0;
    bool isDisposed = false;
    bool isFlushed = true;
};

class Base64Reader {
public:
    explicit Base64Reader(std::istream& input, bool autoDisposeBaseStream = false)
        : baseStream(input), autoDisposeBaseStream(autoDisposeBaseStream) {}
    Base64Reader(const Base64Reader&) = delete;
    Base64Reader& operator=(const Base64Reader&) = delete;

    std::istream& BaseStream() const { return baseStream; }
    bool AutoDisposeBaseStream() const { return autoDisposeBaseStream; }

    // 0-255, or -1 at the end. EndOfStreamException "Unexpected end of stream." inside a group,
    // FormatException "Non-valid character in base64" for a character outside the alphabet.
    int ReadByte();
    int Read(std::uint8_t* buffer, int offset, int count);
    void Dispose() { isDisposed = true; }

private:
    std::istream& baseStream;
    bool autoDisposeBaseStream;
    std::uint32_t buffer = 0;
    int bufferLength = 0;
    bool isDisposed = false;
};

enum class Base64StreamMode { Encode = 0, Decode = 1 };

// Encodes what is written to it, or decodes what is read from it, over a base stream it never disposes.
// Neither seekable nor sized.
class Base64Stream {
public:
    Base64Stream(std::iostream& baseStream, Base64StreamMode mode);
    Base64Stream(std::ostream& baseStream, Base64StreamMode mode);
    Base64Stream(std::istream& baseStream, Base64StreamMode mode);
    ~Base64Stream() { Dispose(); }
    Base64Stream(const Base64Stream&) = delete;
    Base64Stream& operator=(const Base64Stream&) = delete;

    bool CanRead() const;
    bool CanWrite() const;
    bool CanSeek() const { return false; }
    // All four throw NotSupportedException.
    long long Length() const;
    long long Position() const;
    void SetPosition(long long value);
    long long Seek(long long offset, int origin);
    void SetLength(long long value);

    int ReadByte();
    int Read(std::uint8_t* buffer, int offset, int count);
    void WriteByte(std::uint8_t value);
    void Write(const std::uint8_t* buffer, int offset, int count);
    void Flush();
    void Dispose();

private:
    void Check(Base64StreamMode required) const;

    std::istream* input = nullptr;
    std::ostream* output = nullptr;
    Base64StreamMode mode;
    std::unique_ptr<Base64Reader> reader;
    std::unique_ptr<Base64Writer> writer;
    bool isDisposed = false;
};

} // namespace Modules::Vrex::Io::Base64
