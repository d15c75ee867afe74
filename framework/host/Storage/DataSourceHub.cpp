#include "framework/host/Storage/DataSourceHub.h"

#include <stdexcept>

namespace Modules::Vrex::Storage {

void DataSourceHub::Add(std::shared_ptr<IDataSource> source) {
    if (!source)
        throw ArgumentNullException("source");
    const std::string identifier = source->Identifier();
    if (!dataSources.emplace(identifier, std::move(source)).second)
        throw General::ArgumentException("An item with the same key has already been added. Key: " +
                                         identifier);
}

bool DataSourceHub::Contains(const std::string& identifier) const {
    return dataSources.count(identifier) != 0;
}

bool DataSourceHub::Contains(const IDataSource& source) const {
    auto found = dataSources.find(source.Identifier());
    return found != dataSources.end() && found->second.get() == &source;
}

bool DataSourceHub::Remove(const std::string& identifier) {
    return dataSources.erase(identifier) != 0;
}

bool DataSourceHub::Remove(const IDataSource& source) {
    if (!Contains(source))
        return false;
    return Remove(source.Identifier());
}

std::shared_ptr<IDataSource> DataSourceHub::GetDataSource(const std::string& identifier) const {
    auto found = dataSources.find(identifier);
    return found == dataSources.end() ? nullptr : found->second;
}

IDataSource& DataSourceHub::operator[](const std::string& identifier) const {
    auto found = dataSources.find(identifier);
    if (found == dataSources.end())
        throw std::out_of_range("The given key '" + identifier + "' was not present in the dictionary.");
    return *found->second;
}

std::vector<std::shared_ptr<IDataSource>> DataSourceHub::Sources() const {
    std::vector<std::shared_ptr<IDataSource>> sources;
    for (const auto& [identifier, source] : dataSources)
        sources.push_back(source);
    return sources;
}

template <class Action>
void DataSourceHub::Walk(const char* name, Action&& action) {
    std::vector<std::exception_ptr> exceptions;
    for (const auto& source : Sources()) {
        try {
            action(*source);
        } catch (...) {
            exceptions.push_back(std::current_exception());
        }
    }
    if (!exceptions.empty())
        throw AggregateException(std::move(exceptions),
                                 std::string("One or more exceptions occurred in method '") + name + "'.");
}

void DataSourceHub::SaveAll() {
    Walk("SaveAll", [](IDataSource& source) { source.Save(); });
}

void DataSourceHub::CloseAll(bool save) {
    Walk("CloseAll", [save](IDataSource& source) { source.Close(save); });
}

void DataSourceHub::DeleteAll() {
    Walk("DeleteAll", [](IDataSource& source) { source.Delete(); });
}

} // namespace Modules::Vrex::Storage
