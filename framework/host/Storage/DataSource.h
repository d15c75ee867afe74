/*
 * Loads one application object from a file or a key/value entry, keeps it in memory and writes it
 * back through a serializer chosen by the caller. DataSource<T> owns the model and its life cycle:
 * Load fills it through LoadDataModel, Save hands it to SaveDataModel, and Close drops it. The
 * adapters in between accept stream and string serializers alike and use Base64 where bytes have
 * to become text. The model points back weakly to its source, so it can be saved and closed
 * through the model while the source lives.
 */
#pragma once

#include "engine/json/Json.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/host/Io/Base64/Base64Stream.h"
#include "framework/host/Serialization/QuillsonSerializers.h"
#include "framework/host/Storage/FileSystemStorage.h"
#include "framework/host/Storage/KeyValueStorage.h"
#include "framework/host/TaskSequence.h"
#include "framework/host/VrexExceptions.h"

#include <filesystem>
#include <ios>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <typeinfo>

namespace Modules::Vrex::Storage {

using Serialization::ISerializer;
using Serialization::IStreamSerializer;
using Serialization::IStringSerializer;

// Declared ahead because DataModel and IDataSource refer to each other.
class IDataSource;

// An application object loaded from and saved to storage as a whole. A data model type also declares its
// stored members with ORVO_JSON_FIELDS.
class DataModel {
public:
    // Makes the type polymorphic, which the dynamic cast and typeid in ConvertToDataModel rely on.
    virtual ~DataModel() = default;

    // Set when a source loads the model; kept after the source closes.
    std::weak_ptr<IDataSource> DataSource;

    // Also called on a freshly created model when nothing could be loaded, and on models returned
    // by Peek. DataSource is not set yet, so Save called from here returns false.
    virtual void OnAfterLoad() {}
    // Runs before each serialization, which may still fail afterwards, so it should not assume
    // that the data reached storage.
    virtual void OnBeforeSave() {}
    // Saves and unloads through the source.
    virtual void Close();
    // False when the model has no source.
    bool Save();
};

// A source has to be held by a shared_ptr. Otherwise weak_from_this gives an empty pointer, and
// Save and Close called on the model do nothing.
class IDataSource : public std::enable_shared_from_this<IDataSource> {
public:
    virtual ~IDataSource() = default;
    virtual const std::string& Identifier() const = 0;
    virtual std::shared_ptr<Storage::DataModel> UntypedDataModel() const = 0;
    virtual const std::type_info& DataModelType() const = 0;
    virtual bool IsLoaded() const = 0;
    // Asks the storage and is independent of IsLoaded: a new model can be loaded with nothing
    // stored yet.
    virtual bool IsExists() = 0;
    virtual void Load() = 0;
    virtual bool Save() = 0;
    virtual void Delete() = 0;
    // Releases the model, saving it first when asked.
    virtual void Close(bool save) = 0;
};

// Adds typed access to the model. The method DataModel hides the class of that name in this scope,
// hence the spelling Storage::DataModel in the derived classes.
template <class T>
class IDataSourceOf : public IDataSource {
public:
    virtual std::shared_ptr<T> DataModel() const = 0;
};

namespace DataSourceUtilities {

std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string GetIdentifierFromType() {
    return ShortTypeName(typeid(T));
}

// For example, "Settings" becomes "Settings.dat".
inline std::string GetPathFromIdentifier(const std::string& identifier) {
    return identifier + ".dat";
}

// Null for null; the object when it is a T; else InvalidCastException.
template <class T>
std::shared_ptr<T> ConvertToDataModel(const std::shared_ptr<DataModel>& data) {
    if (!data)
        return nullptr;
    if (auto typed = std::dynamic_pointer_cast<T>(data))
        return typed;
    // typeid(*data) names the object's runtime type, so the message shows what was actually
    // passed.
    throw InvalidCastException("The type if data '" + DisplayTypeName(typeid(*data)) +
                               "' doesn't match expected type of data model '" + DisplayTypeName(typeid(T)) +
                               "'");
}

void LogError(const std::string& message, std::exception_ptr error);
// True for stream and filesystem exceptions. The file source uses it to tell a storage fault from
// a serialization fault in its log message.
bool IsIoError(std::exception_ptr error);

std::string ToBase64(const std::string& bytes);
// Throws FormatException or EndOfStreamException on malformed text.
std::string FromBase64(const std::string& text);

} // namespace DataSourceUtilities

// Life cycle shared by all sources; a derived class supplies only where and how the model is
// stored. The model exists between Load and Close, and outside that span DataModel() returns null.
template <class T>
class DataSource : public IDataSourceOf<T> {
    static_assert(std::is_base_of_v<Storage::DataModel, T>, "a data source holds a data model");

public:
    // An empty identifier is replaced by the short type name of T. Two sources of the same model
    // type therefore share an identifier unless one is given.
    explicit DataSource(std::string identifier)
        : identifier(identifier.empty() ? DataSourceUtilities::GetIdentifierFromType<T>()
                                        : std::move(identifier)) {}

    std::shared_ptr<T> DataModel() const override { return model; }
    const std::string& Identifier() const override { return identifier; }
    std::shared_ptr<Storage::DataModel> UntypedDataModel() const override { return model; }
    const std::type_info& DataModelType() const override { return typeid(T); }
    bool IsLoaded() const override { return model != nullptr; }

    // A source with nothing stored loads a new model. OnAfterLoad runs before the model knows its source.
    void Load() override {
        // A repeated Load keeps the model in memory, with its unsaved changes, and does not read
        // the storage again.
        if (model)
            return;
        // Null stands for nothing stored as well as for stored data that could not be read; both
        // lead to a new model.
        std::shared_ptr<T> loaded = LoadDataModel();
        if (!loaded)
            loaded = std::make_shared<T>();
        loaded->OnAfterLoad();
        // Weak, because the source already owns the model and a strong link back would keep both
        // alive for good.
        loaded->DataSource = this->weak_from_this();
        // Assigned last: if OnAfterLoad throws, the source stays unloaded and Load can be called
        // again.
        model = std::move(loaded);
    }
    // False when nothing is loaded or the write failed.
    bool Save() override {
        if (!model)
            return false;
        model->OnBeforeSave();
        return SaveDataModel(*model);
    }
    void Close(bool save) override {
        if (!model)
            return;
        // The result of Save is not passed on and the model is released either way; call Save
        // first when the outcome matters.
        if (save)
            Save();
        // Drops only this source's reference. A caller that still holds the model keeps it, but
        // saving through it then returns false.
        model.reset();
    }

    // Serializer adapters: false, doing nothing, when the serializer is not of the needed kind.
    static bool TrySerializeAsStream(ISerializer& serializer, std::ostream& stream, const T& data) {
        // Both serializer interfaces derive virtually from ISerializer, and a virtual base can be
        // cast down only with dynamic_cast.
        auto* streamSerializer = dynamic_cast<IStreamSerializer*>(&serializer);
        if (!streamSerializer)
            return false;
        streamSerializer->Serialize(stream, ToJson(data));
        return true;
    }
    static bool TrySerializeAsString(ISerializer& serializer, std::ostream& stream, const T& data) {
        auto* stringSerializer = dynamic_cast<IStringSerializer*>(&serializer);
        if (!stringSerializer)
            return false;
        stream << stringSerializer->Serialize(ToJson(data));
        stream.flush();
        return true;
    }
    // Text form for a serializer that may know only streams: the bytes are collected in memory and
    // then encoded as Base64.
    static bool TrySerializeAsStream(ISerializer& serializer, std::string& text, const T& data) {
        std::ostringstream bytes;
        if (!TrySerializeAsStream(serializer, bytes, data))
            return false;
        text = DataSourceUtilities::ToBase64(bytes.str());
        return true;
    }
    // Takes the serializer's own text as it is, with no Base64 added.
    static bool TrySerializeAsString(ISerializer& serializer, std::string& text, const T& data) {
        auto* stringSerializer = dynamic_cast<IStringSerializer*>(&serializer);
        if (!stringSerializer)
            return false;
        text = stringSerializer->Serialize(ToJson(data));
        return true;
    }
    // On false neither the stream nor data is touched, so the caller can try the string adapter on
    // the same stream. Faults in the content leave as exceptions, not as false.
    static bool TryDeserializeAsStream(ISerializer& serializer, std::istream& stream,
                                       std::shared_ptr<T>& data) {
        auto* streamSerializer = dynamic_cast<IStreamSerializer*>(&serializer);
        if (!streamSerializer)
            return false;
        data = FromJson(streamSerializer->Deserialize(stream));
        return true;
    }
    static bool TryDeserializeAsString(ISerializer& serializer, std::istream& stream,
                                       std::shared_ptr<T>& data) {
        auto* stringSerializer = dynamic_cast<IStringSerializer*>(&serializer);
        if (!stringSerializer)
            return false;
        // A string serializer needs the whole document, so the rest of the stream is read into
        // memory first.
        std::ostringstream text;
        text << stream.rdbuf();
        data = FromJson(stringSerializer->Deserialize(text.str()));
        return true;
    }
    // Reverses the text form of TrySerializeAsStream. Malformed Base64 throws before the
    // serializer sees anything.
    static bool TryDeserializeAsStream(ISerializer& serializer, const std::string& text,
                                       std::shared_ptr<T>& data) {
        auto* streamSerializer = dynamic_cast<IStreamSerializer*>(&serializer);
        if (!streamSerializer)
            return false;
        std::istringstream bytes(DataSourceUtilities::FromBase64(text));
        data = FromJson(streamSerializer->Deserialize(bytes));
        return true;
    }
    // Counterpart of the string form of TrySerializeAsString; the text goes to the serializer
    // undecoded.
    static bool TryDeserializeAsString(ISerializer& serializer, const std::string& text,
                                       std::shared_ptr<T>& data) {
        auto* stringSerializer = dynamic_cast<IStringSerializer*>(&serializer);
        if (!stringSerializer)
            return false;
        data = FromJson(stringSerializer->Deserialize(text));
        return true;
    }

protected:
    // Returns null when there is nothing usable, which makes Load create a new model.
    virtual std::shared_ptr<T> LoadDataModel() = 0;
    // Returns false when the model was not stored; Save passes this on to its caller.
    virtual bool SaveDataModel(T& dataModel) = 0;

    // The fields are written to an OrderedJson first and then converted to the Json type the
    // serializers take.
    static Orvo::Json ToJson(const T& data) { return Orvo::Json(Orvo::OrderedJson(data)); }
    static std::shared_ptr<T> FromJson(const Orvo::Json& json) {
        return std::make_shared<T>(Orvo::FromJson<T>(json));
    }

    static std::string UnsupportedSerializer(const ISerializer& serializer) {
        return "Unsupported serializer type: " + DisplayTypeName(typeid(serializer));
    }

private:
    std::string identifier;
    std::shared_ptr<T> model;
};

// KeepPreviousCopy writes through a temporary file and keeps one older copy; Disabled writes the
// file in place.
enum class DataSourceBackupMode { Disabled = 0, KeepPreviousCopy = 1 };
enum class DataSourceFileKind { Actual = 0, Backup = 1, Temp = 2 };

// One data model in one file, with the previous copy kept beside it when asked.
template <class T>
class FileSystemDataSource : public DataSource<T> {
public:
    FileSystemDataSource(std::string identifier, std::string path,
                         std::shared_ptr<IFileSystemStorage> storage, std::shared_ptr<ISerializer> serializer,
                         StorageScope scope = StorageScope::Roaming,
                         DataSourceBackupMode backupMode = DataSourceBackupMode::KeepPreviousCopy)
        : DataSource<T>(std::move(identifier)), path(std::move(path)), scope(scope), backupMode(backupMode),
          serializer(std::move(serializer)), storage(std::move(storage)) {
        // The members are checked through this->, as the parameters of the same names have been
        // moved from. An empty path and one made of blanks are both rejected here.
        if (this->path.find_first_not_of(" \t\r\n") == std::string::npos)
            throw ArgumentNullException("path");
        if (!this->storage)
            throw ArgumentNullException("storage");
        if (!this->serializer)
            throw ArgumentNullException("serializer");
        // An absolute path needs no storage root, so the requested scope is overridden.
        if (std::filesystem::path(this->path).is_absolute())
            this->scope = StorageScope::Undefined;
    }
    // Passes an empty identifier, which the base class replaces by the type name of T.
    FileSystemDataSource(std::string path, std::shared_ptr<IFileSystemStorage> storage,
                         std::shared_ptr<ISerializer> serializer, StorageScope scope = StorageScope::Roaming,
                         DataSourceBackupMode backupMode = DataSourceBackupMode::KeepPreviousCopy)
        : FileSystemDataSource(std::string(), std::move(path), std::move(storage), std::move(serializer),
                               scope, backupMode) {}

    using DataSource<T>::Load;
    using DataSource<T>::Save;

    const std::string& Path() const { return path; }
    StorageScope Scope() const { return scope; }
    DataSourceBackupMode BackupMode() const { return backupMode; }
    ISerializer& Serializer() const { return *serializer; }
    IFileSystemStorage& Storage() const { return *storage; }

    // Resolves the path on first use and caches it, so the storage root is asked for once. The
    // sibling names for backup and temporary files are derived from the cached path at each call.
    std::string GetAbsolutePath(DataSourceFileKind kind) {
        if (!absolutePath) {
            namespace fs = std::filesystem;
            absolutePath = (scope == StorageScope::Undefined || fs::path(path).is_absolute())
                               ? path
                               : (fs::path(storage->GetRootPath(scope)) / path).string();
        }
        // Checked ahead of the backup mode, so an unknown kind throws in both modes.
        if (kind != DataSourceFileKind::Actual && kind != DataSourceFileKind::Backup &&
            kind != DataSourceFileKind::Temp)
            throw NotSupportedException("File kind '" + std::to_string(static_cast<int>(kind)) +
                                        "' is not supported.");
        // With backups disabled there is a single file, and every kind resolves to it.
        if (backupMode == DataSourceBackupMode::Disabled || kind == DataSourceFileKind::Actual)
            return *absolutePath;
        const std::filesystem::path actual(*absolutePath);
        // The suffix goes before the extension: "/data/save/game.dat" has the parent "/data/save",
        // the stem "game" and the extension ".dat", which gives "/data/save/game_bak.dat" and
        // "/data/save/game_tmp.dat".
        return ((actual.parent_path() / actual.stem()).string()) +
               (kind == DataSourceFileKind::Backup ? "_bak" : "_tmp") + actual.extension().string();
    }

    bool Exists(DataSourceFileKind kind) { return storage->FileExists(GetAbsolutePath(kind)); }

    bool IsExists() override {
        switch (backupMode) {
        case DataSourceBackupMode::KeepPreviousCopy:
            // A backup alone counts as existing, because LoadDataModel can restore the model from
            // it.
            return Exists(DataSourceFileKind::Actual) || Exists(DataSourceFileKind::Backup);
        case DataSourceBackupMode::Disabled:
            return Exists(DataSourceFileKind::Actual);
        }
        // Reached only with a value outside the enumeration, such as one cast from an integer.
        throw UnsupportedBackupMode();
    }

    // Loads the file of that kind without attaching it to this source.
    std::shared_ptr<T> Peek(DataSourceFileKind kind) {
        // OnAfterLoad still runs, so the result is prepared like a loaded model, but the source's
        // own model is left alone. Null is returned when the file gives nothing, without creating
        // a new model.
        auto loaded = Load(GetAbsolutePath(kind));
        if (loaded)
            loaded->OnAfterLoad();
        return loaded;
    }

    // Null when missing, unreadable or undecodable (the fault is logged).
    std::shared_ptr<T> Load(const std::string& file) {
        // A missing file is an ordinary case on first start and is not logged.
        if (!storage->FileExists(file))
            return nullptr;
        try {
            auto stream = storage->OpenFile(file);
            std::shared_ptr<T> data;
            // The stream form comes first, so a serializer that offers both works on raw bytes in
            // files. The second adapter is tried only when the first does not apply, and by then
            // the stream is still unread.
            if (DataSource<T>::TryDeserializeAsStream(*serializer, *stream, data) ||
                DataSource<T>::TryDeserializeAsString(*serializer, *stream, data))
                return data;
            General::CustomDebug::LogError(DataSource<T>::UnsupportedSerializer(*serializer));
            return nullptr;
        } catch (...) {
            const auto error = std::current_exception();
            DataSourceUtilities::LogError(DataSourceUtilities::IsIoError(error)
                                              ? "Failed to load file '" + file + "'. See below for details."
                                              : "Failed to deserialize object from file '" + file +
                                                    "'. See below for details.",
                                          error);
            return nullptr;
        }
    }

    // Writes the model to the given file and reports faults as false after logging them;
    // exceptions do not leave this method. SaveDataModel passes it the temporary file or the
    // actual one.
    bool Save(const std::string& file, const T& data) {
        try {
            // Only a hierarchical storage has directories to create. A bare file name has an empty
            // parent path and skips the step.
            if (auto* hierarchical = dynamic_cast<IHierarchicalFileSystemStorage*>(storage.get())) {
                const auto directory = std::filesystem::path(file).parent_path();
                if (!directory.empty() && !hierarchical->DirectoryExists(directory.string()))
                    hierarchical->CreateDirectory(directory.string());
            }
            auto stream = storage->CreateFile(file);
            if (DataSource<T>::TrySerializeAsStream(*serializer, *stream, data) ||
                DataSource<T>::TrySerializeAsString(*serializer, *stream, data)) {
                // Pushes buffered data out before success is reported, as SaveDataModel renames
                // the file next.
                stream->flush();
                return true;
            }
            General::CustomDebug::LogError(DataSource<T>::UnsupportedSerializer(*serializer));
            return false;
        } catch (...) {
            const auto error = std::current_exception();
            DataSourceUtilities::LogError(DataSourceUtilities::IsIoError(error)
                                              ? "Failed to save file '" + file + "'. See below for details."
                                              : "Failed to serialize object to file '" + file +
                                                    "'. See below for details.",
                                          error);
            return false;
        }
    }

    // Removes the stored files only. A loaded model stays in memory, and a later Save writes it
    // again.
    void Delete() override {
        switch (backupMode) {
        case DataSourceBackupMode::KeepPreviousCopy:
            Delete(DataSourceFileKind::Temp);
            Delete(DataSourceFileKind::Actual);
            // The backup has to go too, or the next Load would bring the deleted model back from
            // it.
            Delete(DataSourceFileKind::Backup);
            return;
        case DataSourceBackupMode::Disabled:
            Delete(DataSourceFileKind::Actual);
            return;
        }
        throw UnsupportedBackupMode();
    }
    void Delete(DataSourceFileKind kind) { storage->DeleteFile(GetAbsolutePath(kind)); }

protected:
    std::shared_ptr<T> LoadDataModel() override {
        switch (backupMode) {
        case DataSourceBackupMode::KeepPreviousCopy: {
            // The actual file wins whenever it can be read; the backup is opened only after that
            // fails.
            const auto actual = GetAbsolutePath(DataSourceFileKind::Actual);
            if (auto loaded = Load(actual))
                return loaded;
            auto previous = Load(GetAbsolutePath(DataSourceFileKind::Backup));
            // A damaged file is not silently replaced: say which copy the model came from.
            if (previous && storage->FileExists(actual))
                General::CustomDebug::LogWarning(
                    "The file '" + actual + "' could not be read; its previous copy was loaded instead.");
            // Comes without a warning when the actual file is absent, as happens if a save stopped
            // between its two moves. When this is null as well, Load starts with a new model.
            return previous;
        }
        case DataSourceBackupMode::Disabled:
            return Load(GetAbsolutePath(DataSourceFileKind::Actual));
        }
        throw UnsupportedBackupMode();
    }

    // With backups the order is: write the temporary file, move the actual file to the backup
    // name, move the temporary file to the actual name. At each point a complete copy remains
    // under the actual or the backup name, once a first save has been made.
    bool SaveDataModel(T& dataModel) override {
        switch (backupMode) {
        case DataSourceBackupMode::KeepPreviousCopy: {
            const auto temp = GetAbsolutePath(DataSourceFileKind::Temp);
            if (!Save(temp, dataModel)) {
                // Removes the partly written file. The actual file and its backup have not been
                // touched yet, so the last good state remains.
                storage->DeleteFile(temp);
                return false;
            }
            const auto actual = GetAbsolutePath(DataSourceFileKind::Actual);
            // On the first save there is no previous file to keep.
            if (storage->FileExists(actual)) {
                const auto backup = GetAbsolutePath(DataSourceFileKind::Backup);
                // Frees the name for the move below. The actual file is still in place here, so
                // losing the older backup leaves a readable copy.
                storage->DeleteFile(backup);
                storage->MoveFile(actual, backup);
            }
            storage->MoveFile(temp, actual);
            return true;
        }
        case DataSourceBackupMode::Disabled:
            // Writes straight over the actual file, so a failed write has no earlier copy to fall
            // back on.
            return Save(GetAbsolutePath(DataSourceFileKind::Actual), dataModel);
        }
        throw UnsupportedBackupMode();
    }

private:
    NotSupportedException UnsupportedBackupMode() const {
        return NotSupportedException("Backup mode '" + std::to_string(static_cast<int>(backupMode)) +
                                     "' is not supported.");
    }

    std::string path;
    StorageScope scope;
    DataSourceBackupMode backupMode;
    std::shared_ptr<ISerializer> serializer;
    std::shared_ptr<IFileSystemStorage> storage;
    // Empty until the first call of GetAbsolutePath.
    std::optional<std::string> absolutePath;
};

// One data model under one key of a key/value storage; every save writes the storage.
template <class T>
class KeyValueDataSource : public DataSource<T> {
public:
    KeyValueDataSource(std::string identifier, std::string key, std::shared_ptr<IKeyValueStorage> storage,
                       std::shared_ptr<ISerializer> serializer)
        : DataSource<T>(std::move(identifier)), key(std::move(key)), serializer(std::move(serializer)),
          storage(std::move(storage)) {
        // An empty or blank key is refused, as are a null storage and a null serializer, so the
        // other methods use these members unchecked.
        if (this->key.find_first_not_of(" \t\r\n") == std::string::npos)
            throw ArgumentNullException("key");
        if (!this->storage)
            throw ArgumentNullException("storage");
        if (!this->serializer)
            throw ArgumentNullException("serializer");
    }

    using DataSource<T>::Load;

    const std::string& Key() const { return key; }
    IKeyValueStorage& Storage() const { return *storage; }

    bool IsExists() override { return storage->ContainsKey(key); }
    // Reads the stored value into a separate model. The model held by this source, if there is
    // one, keeps its changes.
    std::shared_ptr<T> Peek() {
        auto loaded = Load(key);
        if (loaded)
            loaded->OnAfterLoad();
        return loaded;
    }
    void Delete() override { storage->Remove(key); }

    // Null when the key is missing, which is not logged, or when the value cannot be decoded,
    // which is.
    std::shared_ptr<T> Load(const std::string& from) {
        try {
            auto value = storage->TryGetValue(from);
            if (!value)
                return nullptr;
            std::shared_ptr<T> data;
            // The string form comes first here, the reverse of the file source, because values are
            // text. The order must match SaveDataModel: a JSON serializer that offers both writes
            // plain JSON as a string but Base64 through the stream form, so swapping one side
            // alone would make stored values unreadable.
            if (DataSource<T>::TryDeserializeAsString(*serializer, *value, data) ||
                DataSource<T>::TryDeserializeAsStream(*serializer, *value, data))
                return data;
            General::CustomDebug::LogError(DataSource<T>::UnsupportedSerializer(*serializer));
            return nullptr;
        } catch (...) {
            DataSourceUtilities::LogError("Failed to deserialize object from data by key '" + from +
                                              "'. See below for details.",
                                          std::current_exception());
            return nullptr;
        }
    }

protected:
    std::shared_ptr<T> LoadDataModel() override { return Load(key); }

    bool SaveDataModel(T& dataModel) override {
        // Faults of the serializer and of the storage are both logged and returned as false, so
        // Save on this source does not throw for them.
        try {
            std::string text;
            // Base64 of the stream output is the fallback for a serializer without a string form.
            if (!DataSource<T>::TrySerializeAsString(*serializer, text, dataModel) &&
                !DataSource<T>::TrySerializeAsStream(*serializer, text, dataModel)) {
                General::CustomDebug::LogError("Unsupported serializer type: '" +
                                               DisplayTypeName(typeid(*serializer)));
                return false;
            }
            // Reached only after serialization succeeded, so a failure there leaves the stored
            // value as it was. The storage is saved after the new value is set, so that this write
            // includes it.
            storage->Set(key, text);
            storage->Save();
            return true;
        } catch (...) {
            DataSourceUtilities::LogError("Failed to serialize object for key '" + key +
                                              "'. See below for details.",
                                          std::current_exception());
            return false;
        }
    }

private:
    std::string key;
    std::shared_ptr<ISerializer> serializer;
    std::shared_ptr<IKeyValueStorage> storage;
};

} // namespace Modules::Vrex::Storage
