#include "framework/host/Io/Base64/Base64Stream.h"

#include "framework/host/VrexExceptions.h"

namespace Modules::Vrex::Io::Base64 {

const std::array<std::uint8_t, 256>& Base64CharSet::DecodeLookup() {
    static const auto table = [] {
        std::array<std::uint8_t, 256> values{};
        values.fill(66);
        for (int i = 0; i < MaxSize; ++i)
            values[static_cast<unsigned char>(EncodeLookup[i])] = static_cast<std::uint8_t>(i);
        return values;
    }();
    return table;
}

void Base64Writer::Put(std::uint32_t sextet) {
    baseStream.put(Base64CharSet::EncodeLookup[sextet & 0x3F]);
}

void Base64Writer::Write(std::uint8_t value) {
    isFlushed = false;
    buffer |= static_cast<std::uint32_t>(value) << (16 - 8 * bufferIndex);
    if (++bufferIndex == 3)
        Flush();
}

void Base64Writer::Write(const std::uint8_t* bytes, int offset, int count) {
    for (int i = 0; i < count; ++i)
        Write(bytes[offset + i]);
}

void Base64Writer::Flush() {
    if (isFlushed)
        return;
    if (bufferIndex == 3) {
        Put(buffer >> 18);
        Put(buffer >> 12);
        Put(buffer >> 6);
        Put(buffer);
        buffer = 0;
        bufferIndex = 0;
    } else if (bufferIndex > 0) {
        // The padded text stays in the stream; the next bytes overwrite it from the group's first character.
        const auto position = baseStream.tellp();
        Put(buffer >> 18);
        Put(buffer >> 12);
        if (bufferIndex == 2)
            Put(buffer >> 6);
        else
            baseStream.put(static_cast<char>(Base64CharSet::PadCharacter));
        baseStream.put(static_cast<char>(Base64CharSet::PadCharacter));
        baseStream.seekp(position);
    }
    isFlushed = true;
}

void Base64Writer::Dispose() {
    if (isDisposed)
        return;
    isDisposed = true;
    Flush();
    if (autoDisposeBaseStream)
        baseStream.flush();
}

int Base64Reader::ReadByte() {
    if (bufferLength < 8) {
        for (int i = 0; i < 4; ++i) {
            const int character = baseStream.get();
            if (character == std::char_traits<char>::eof()) {
                if (i == 0)
                    return -1;
                throw EndOfStreamException("Unexpected end of stream.");
            }
            if (character == Base64CharSet::PadCharacter)
                continue;
            const auto value = Base64CharSet::DecodeLookup()[static_cast<unsigned char>(character)];
            if (value >= Base64CharSet::MaxSize)
                throw FormatException("Non-valid character in base64");
            buffer = (buffer << 6) | value;
            bufferLength += 6;
        }
        // A group of padding only: nothing to return from it.
        if (bufferLength < 8)
            return -1;
    }
    bufferLength -= 8;
    return static_cast<int>((buffer >> bufferLength) & 0xFF);
}

int Base64Reader::Read(std::uint8_t* bytes, int offset, int count) {
    int read = 0;
    while (read < count) {
        const int value = ReadByte();
        if (value < 0)
            break;
        bytes[offset + read++] = static_cast<std::uint8_t>(value);
    }
    return read;
}

Base64Stream::Base64Stream(std::iostream& baseStream, Base64StreamMode mode)
    : input(&baseStream), output(&baseStream), mode(mode) {
    if (mode == Base64StreamMode::Encode)
        writer = std::make_unique<Base64Writer>(baseStream, false);
    else if (mode == Base64StreamMode::Decode)
        reader = std::make_unique<Base64Reader>(baseStream, false);
    else
        throw NotImplementedException("Base64Stream");
}

Base64Stream::Base64Stream(std::ostream& baseStream, Base64StreamMode mode)
    : output(&baseStream), mode(mode) {
    if (mode == Base64StreamMode::Encode)
        writer = std::make_unique<Base64Writer>(baseStream, false);
    else if (mode != Base64StreamMode::Decode)
        throw NotImplementedException("Base64Stream");
}

Base64Stream::Base64Stream(std::istream& baseStream, Base64StreamMode mode) : input(&baseStream), mode(mode) {
    if (mode == Base64StreamMode::Decode)
        reader = std::make_unique<Base64Reader>(baseStream, false);
    else if (mode != Base64StreamMode::Encode)
        throw NotImplementedException("Base64Stream");
}

bool Base64Stream::CanRead() const {
    return mode == Base64StreamMode::Decode && input && input->good();
}
bool Base64Stream::CanWrite() const {
    return mode == Base64StreamMode::Encode && output && output->good();
}

long long Base64Stream::Length() const {
    throw NotSupportedException("Base64Stream");
}
long long Base64Stream::Position() const {
    throw NotSupportedException("Base64Stream");
}
void Base64Stream::SetPosition(long long) {
    throw NotSupportedException("Base64Stream");
}
long long Base64Stream::Seek(long long, int) {
    throw NotSupportedException("Base64Stream");
}
void Base64Stream::SetLength(long long) {
    throw NotSupportedException("Base64Stream");
}

void Base64Stream::Check(Base64StreamMode required) const {
    if (mode != required || (required == Base64StreamMode::Decode ? !reader : !writer))
        throw NotSupportedException("Base64Stream");
    if (isDisposed)
        throw General::ObjectDisposedException("Base64Stream");
}

int Base64Stream::ReadByte() {
    Check(Base64StreamMode::Decode);
    return reader->ReadByte();
}

int Base64Stream::Read(std::uint8_t* buffer, int offset, int count) {
    Check(Base64StreamMode::Decode);
    return reader->Read(buffer, offset, count);
}

void Base64Stream::WriteByte(std::uint8_t value) {
    Check(Base64StreamMode::Encode);
    writer->Write(value);
}

void Base64Stream::Write(const std::uint8_t* buffer, int offset, int count) {
    Check(Base64StreamMode::Encode);
    writer->Write(buffer, offset, count);
}

void Base64Stream::Flush() {
    if (writer)
        writer->Flush();
    if (output)
        output->flush();
}

void Base64Stream::Dispose() {
    if (isDisposed)
        return;
    isDisposed = true;
    if (writer)
        writer->Dispose();
    if (reader)
        reader->Dispose();
}

} // namespace Modules::Vrex::Io::Base64
