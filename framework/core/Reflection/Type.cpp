/*
 * Implements the reflection handles: a Type forwards to its TypeInfo, with fixed fallbacks when it
 * has none, and a process-wide registry finds TypeInfos by name or by C++ type. Constructors and
 * bases are declared lazily, by running the description's declare function on the first query that
 * needs them. Bases form a linked list that casts and assignability tests follow recursively, and
 * Object::As builds on those casts.
 */
#include "framework/core/Reflection/Type.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Reflection/TypeRegistry.h"

#include <typeindex>
#include <unordered_map>

namespace Modules::General::Reflection {

namespace {

// Name and Constructors return references, so an empty Type needs objects of static lifetime to
// refer to.
const std::string nullTypeName = "null";
const std::vector<ConstructorInfo> noConstructors;

struct Registry {
    // Guards all three tables. They store plain pointers and entries are not removed, so a
    // registered TypeInfo must outlive every later lookup.
    std::mutex mutex;
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byCppType;
    std::vector<const TypeInfo*> all;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry(); // outlives every static that may still ask for a type
    return *registry;
}

} // namespace

const std::string& Type::FullName() const {
    return info ? info->FullName() : nullTypeName;
}
const std::string& Type::Name() const {
    return info ? info->Name() : nullTypeName;
}
bool Type::IsList() const {
    return info && static_cast<bool>(info->ElementType());
}
Type Type::ElementType() const {
    return info ? info->ElementType() : Type();
}
Type Type::ListType() const {
    return info ? info->ListType() : Type();
}

const std::vector<ConstructorInfo>& Type::Constructors() const {
    return info ? info->Constructors() : noConstructors;
}

bool Type::HasParameterlessConstructor() const {
    for (const ConstructorInfo& constructor : Constructors())
        if (constructor.parameterTypes.empty())
            return true;
    return false;
}

Object Type::CreateInstance() const {
    for (const ConstructorInfo& constructor : Constructors())
        if (constructor.parameterTypes.empty())
            return constructor.invoke({});
    // An empty Type ends here too, since its constructor list is empty, and the message then names
    // the type 'null'.
    throw InvalidOperationException("No parameterless constructor defined for type '" + FullName() + "'.");
}

bool Type::IsAssignableTo(Type target) const {
    if (!info || !target)
        return false;
    return info->IsAssignableTo(target.Info());
}

std::vector<Type> Type::BaseTypes() const {
    return info ? info->Bases() : std::vector<Type>{};
}

// For a type Foo taking Bar and Baz this gives "Foo(Bar, Baz)", and without parameters "Foo()".
std::string ConstructorInfo::Signature(Type declaringType) const {
    std::string signature = declaringType.FullName() + "(";
    for (std::size_t i = 0; i < parameterTypes.size(); ++i) {
        if (i > 0)
            signature += ", ";
        signature += parameterTypes[i].FullName();
    }
    return signature + ")";
}

namespace {

std::size_t NextTypeIndex() {
    static std::atomic<std::size_t> next{0};
    // Only uniqueness matters here and no other data is published with the number, so relaxed
    // ordering is enough.
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

// The parameter has been moved from by the time the name is computed, hence this->description.
// That relies on the class declaring description before name.
TypeInfo::TypeInfo(Description description)
    : description(std::move(description)), name(SimpleTypeName(this->description.fullName)),
      index(NextTypeIndex()) {}

void TypeInfo::EnsureDeclared() const {
    // Pairs with the release store below: a thread that reads true also sees what declare wrote,
    // and skips call_once.
    if (isDeclared.load(std::memory_order_acquire))
        return;
    // If declare throws, the flag stays false and the next caller tries again. declare must not
    // query the constructors or bases of the type being declared, as that would re-enter this
    // call_once.
    std::call_once(declared, [this] {
        if (description.declare)
            description.declare(*this);
        isDeclared.store(true, std::memory_order_release);
    });
}

const std::vector<ConstructorInfo>& TypeInfo::Constructors() const {
    EnsureDeclared();
    return constructors;
}

// The vector has no lock of its own, so it should grow only while declare runs, before readers are
// let through.
void TypeInfo::AddConstructor(ConstructorInfo constructor) const {
    constructors.push_back(std::move(constructor));
}

// Pushes the link at the head by compare-exchange, so readers can walk the list meanwhile. A
// failed exchange reloads head and the scan runs again, which keeps a base added by another thread
// in between from being entered twice.
void TypeInfo::AddBase(const TypeInfo* base, Caster cast) const {
    auto* link = new BaseLink{base, cast, nullptr};
    const BaseLink* head = bases.load(std::memory_order_acquire);
    do {
        for (const BaseLink* existing = head; existing; existing = existing->next) {
            if (existing->base == base) {
                delete link;
                return;
            }
        }
        link->next = head;
    } while (!bases.compare_exchange_weak(head, link, std::memory_order_release, std::memory_order_acquire));
}

// Direct bases are tried first, then each base is asked in turn. If C derives from B and B from A,
// casting C to A finds no direct link, so the object is cast to B and B continues from that
// pointer. Casting step by step matters because a base may sit at another address within the
// object.
void* TypeInfo::CastToBase(void* object, const TypeInfo* target) const {
    EnsureDeclared();
    const BaseLink* head = bases.load(std::memory_order_acquire);
    for (const BaseLink* link = head; link; link = link->next)
        if (link->base == target)
            return link->cast(object);
    for (const BaseLink* link = head; link; link = link->next)
        if (void* view = link->base->CastTo(link->cast(object), target))
            return view;
    return nullptr;
}

bool TypeInfo::IsAssignableTo(const TypeInfo* target) const {
    // Tested before EnsureDeclared, so comparing a type with itself does not trigger its
    // declaration.
    if (target == this)
        return true;
    EnsureDeclared();
    for (const BaseLink* link = bases.load(std::memory_order_acquire); link; link = link->next)
        if (link->base->IsAssignableTo(target))
            return true;
    return false;
}

std::vector<Type> TypeInfo::Bases() const {
    EnsureDeclared();
    std::vector<Type> list;
    for (const BaseLink* link = bases.load(std::memory_order_acquire); link; link = link->next)
        list.push_back(Type(link->base));
    // Links are pushed at the head.
    return {list.rbegin(), list.rend()};
}

// The description may leave operations out; an absent one gives an empty result, not an error,
// here and in Copy, MakeList and ListElements.
IDisposable* TypeInfo::AsDisposable(void* object) const {
    return description.asDisposable ? description.asDisposable(object) : nullptr;
}

Object TypeInfo::Copy(const void* object) const {
    return description.copy ? description.copy(object) : Object();
}

Object TypeInfo::MakeList(std::vector<Object>&& elements) const {
    return description.makeList ? description.makeList(std::move(elements)) : Object();
}

std::vector<Object> TypeInfo::ListElements(const Object& list) const {
    return description.listElements ? description.listElements(list) : std::vector<Object>{};
}

Object Object::As(Type target) const {
    if (!pointer || !target)
        return nullptr;
    void* view = type.Info()->CastTo(pointer.get(), target.Info());
    if (!view)
        return nullptr;
    // The aliasing constructor shares ownership with the original pointer while pointing at the
    // base view, so the view keeps the whole object alive even when its address differs.
    return Object(std::shared_ptr<void>(pointer, view), target);
}

namespace Detail {

void RegisterType(const TypeInfo* info) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.byName.emplace(info->FullName(), info); // the first of two same-named types keeps the name
    // A type that lost its name to an earlier one can still be found by its C++ type.
    registry.byCppType.emplace(std::type_index(info->CppType()), info);
    registry.all.push_back(info);
}

const TypeInfo* FindRegisteredType(const std::type_info& cppType) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.byCppType.find(std::type_index(cppType));
    return found == registry.byCppType.end() ? nullptr : found->second;
}

void ThrowListElementMismatch(const Object& element, Type elementType) {
    throw InvalidCastException("Unable to cast object of type '" + element.GetType().FullName() +
                               "' to type '" + elementType.FullName() + "'.");
}

} // namespace Detail

Type TypeRegistry::Find(std::string_view fullName) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.byName.find(std::string(fullName));
    return found == registry.byName.end() ? Type() : Type(found->second);
}

Type TypeRegistry::Find(const std::type_info& cppType) {
    return Type(Detail::FindRegisteredType(cppType));
}

// Returns a snapshot in registration order, so the caller can iterate without the lock while
// further types are registered.
std::vector<Type> TypeRegistry::All() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<Type> types;
    for (const TypeInfo* info : registry.all)
        types.emplace_back(info);
    return types;
}

} // namespace Modules::General::Reflection
