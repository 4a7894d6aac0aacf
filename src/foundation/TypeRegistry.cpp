#include "foundation/TypeRegistry.h"

#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>

#include "foundation/SlimLock.h"
#include "foundation/TmyBinaryTree.h"
#include "foundation/TmyList.h"

namespace {

struct TmyTypeInfo {
    const void* classKey;
    TypeId id;
    const char* shortName;
};

// Network and codec threads build library objects too.
constinit SlimLock registryLock;
constinit TmyBinaryTree* registry = nullptr;

// Inside a constructor, typeid names the class of that constructor.
const void* ClassKey(const TmyObject* object) {
    return &typeid(*object);
}

TmyBinaryTree* ExchangeRegistry(TmyBinaryTree* tree) {
    const std::scoped_lock lock(registryLock);
    return std::exchange(registry, tree);
}

}  // namespace

void OpenTypeRegistry() {
    ExchangeRegistry(new TmyBinaryTree);
}

TypeRegistryStatistics CloseTypeRegistry() {
    const std::unique_ptr<TmyBinaryTree> tree(ExchangeRegistry(nullptr));
    TmyTypeList<TmyTypeInfo> records;
    return {.classCount = tree->Collect(records), .emptyLinks = tree->CountEmpty(), .depth = tree->Depth()};
}

void TmyRegisterType(const TmyObject* object, TypeId id, const char* shortName) {
    const void* key = ClassKey(object);
    const std::scoped_lock lock(registryLock);
    if (registry && !registry->Find(key)) {
        registry->Insert(key, new TmyTypeInfo{key, id, shortName});
    }
}

TypeId TmyLookupType(const TmyObject* object, const char** shortName) {
    const std::scoped_lock lock(registryLock);
    const auto* info = registry ? static_cast<const TmyTypeInfo*>(registry->Find(ClassKey(object))) : nullptr;
    if (shortName) {
        *shortName = info ? info->shortName : nullptr;
    }
    return info ? info->id : TypeId::Unknown;
}
