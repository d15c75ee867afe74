/*
 * Holds the parts of the data sources that do not depend on the model type. A model forwards Close
 * and Save to its source through a weak pointer, so both do nothing once the source is gone. The
 * helpers name types, log exceptions and carry binary data as Base64 text.
 */
#include "framework/host/Storage/DataSource.h"

#include <filesystem>

namespace Modules::Vrex::Storage {

void DataModel::Close() {
    if (auto source = DataSource.lock())
        source->Close(true);
}

bool DataModel::Save() {
    auto source = DataSource.lock();
    return source && source->Save();
}

namespace DataSourceUtilities {

std::string ShortTypeName(const std::type_info& type) {
    std::string name = DisplayTypeName(type);
    // Template arguments may hold dots of their own; the short name is cut before them.
    const auto open = name.find('<');
    // Type arguments stay in the result: "A.B.List<C.D>" is searched backwards from '<' and gives
    // "List<C.D>".
    const auto dot = name.rfind('.', open == std::string::npos ? std::string::npos : open);
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// The error must not be null, as std::rethrow_exception requires a stored exception.
void LogError(const std::string& message, std::exception_ptr error) {
    General::CustomDebug::LogError(message);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        General::CustomDebug::LogError(std::string(exception.what()));
    } catch (...) {
        General::CustomDebug::LogError(std::string("Unknown exception"));
    }
}

bool IsIoError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::ios_base::failure&) {
        return true;
    } catch (const std::filesystem::filesystem_error&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string ToBase64(const std::string& bytes) {
    std::ostringstream text;
    {
        // Flush writes the last partial group with padding, so the single byte 0x41 becomes
        // "QQ==". It has to happen before the text is read.
        Io::Base64::Base64Writer writer(text);
        for (unsigned char byte : bytes)
            writer.Write(byte);
        writer.Flush();
    }
    return text.str();
}

std::string FromBase64(const std::string& text) {
    std::istringstream input(text);
    Io::Base64::Base64Reader reader(input);
    std::string bytes;
    // ReadByte returns -1 at the end, so a zero byte is data and does not stop the loop.
    for (int value; (value = reader.ReadByte()) >= 0;)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

} // namespace DataSourceUtilities

} // namespace Modules::Vrex::Storage
