/*
 * Pairs named sources with the data contexts waiting for those names, whichever side arrives
 * first. AddSource and AddDataContext hand the source over through SetSource, and withdrawing a
 * source sends its contexts an empty handle. Each side has two maps, one keyed by name and one by
 * object address, which must change together. Watches on components clear out destroyed ones, and
 * DropDeadSource checks again when a name is next used. SetSource runs outside code that may call
 * back in, so the maps are updated before it and lists are copied.
 */
#include "binding/BindingManager.h"

#include <algorithm>

#include "binding/ArgumentNullError.h"
#include "binding/collections/CollectionErrors.h"
#include "binding/detail/DestructionWatch.h"
#include "core/Format.h"
#include "engine/object/Component.h"
#include "engine/system/Log.h"

namespace binding {

namespace {

// Gives the address of the whole object, so one context has one key whichever base pointer is
// passed. A null pointer gives a null key.
const void* KeyOf(const IDataContext* dataContext) {
    return dynamic_cast<const void*>(dataContext);
}

void Trace(bool enabled, std::string_view line) {
    if (enabled)
        engine::Log::Info(line);
}

}  // namespace

BindingManager& BindingManager::Instance() {
    // Made on first use and never destroyed (it outlives every scene and engine reset).
    static BindingManager* instance = new BindingManager();
    return *instance;
}

void BindingManager::ResetForTests() {
    BindingManager& manager = Instance();
    manager.Clear();
    manager.enableDebug = false;
}

void BindingManager::AddSource(const core::ObjectHandle& source, const core::OptionalString& name) {
    if (name.IsNone())
        throw ArgumentNullError("name is null");
    if (!source)
        throw ArgumentNullError("source is null");
    Trace(enableDebug,
          core::Format("AddSource, sourceName={0}, source={1}", name, source.ToString()));
    const std::string& key = name.Value();
    // A dead holder must not block its name: when a destroyed "Player" source is replaced by a new
    // one, the old entry goes first and the new one is accepted.
    DropDeadSource(key);
    // The first live source keeps the name; the newcomer is ignored with a warning.
    if (sourceDictionary_.contains(key)) {
        engine::Log::Warning(core::Format("Source {0} is already added.", name));
        return;
    }
    // One name per object: checked before anything is stored, so a refusal changes nothing.
    if (sourceNameDictionary_.contains(source.Address()))
        detail::ThrowDuplicateKey();

    auto record = std::make_unique<SourceRecord>();
    record->source = source;
    record->name = key;
    if (auto* component = source.As<engine::Component>()) {
        const void* address = source.Address();
        // The callback holds its own copies of the name and address, as it runs long after this
        // call. It acts only if the address still maps to the same name, so a source that was
        // removed or renamed meanwhile is left alone.
        record->watch = detail::DestructionWatch::Watch(*component, [this, key, address] {
            auto it = sourceNameDictionary_.find(address);
            if (it != sourceNameDictionary_.end() && it->second == key)
                Withdraw(key);
        });
    }
    sourceNameDictionary_.emplace(source.Address(), key);
    sourceDictionary_.emplace(key, std::move(record));
    // Comes after both maps are filled, so code run by SetSource already finds the source
    // registered.
    BindName(key);
}

void BindingManager::RemoveSource(const core::ObjectHandle& source) {
    if (!source)
        throw ArgumentNullError("source");
    Trace(enableDebug, core::Format("RemoveSource, source={0}", source.ToString()));
    auto it = sourceNameDictionary_.find(source.Address());
    if (it == sourceNameDictionary_.end())
        return;
    // Copied, because erasing the entry on the next line destroys the string.
    const std::string name = it->second;
    sourceNameDictionary_.erase(it);
    sourceDictionary_.erase(name);
    UnbindName(name);
}

void BindingManager::RefreshSource(const core::ObjectHandle& source) {
    if (!source)
        throw ArgumentNullError("source");
    auto it = sourceNameDictionary_.find(source.Address());
    if (it == sourceNameDictionary_.end())
        return;
    Trace(enableDebug, core::Format("RefreshSource, source={0}", source.ToString()));
    const std::string name = it->second;
    // Contexts get an empty handle and then the source again. If code run by the first step
    // removes the source, BindName finds no entry and does nothing.
    UnbindName(name);
    BindName(name);
}

core::ObjectHandle BindingManager::GetSource(const core::OptionalString& name) {
    if (name.IsNone())
        throw ArgumentNullError("name is null");
    DropDeadSource(name.Value());
    auto it = sourceDictionary_.find(name.Value());
    return it == sourceDictionary_.end() ? core::ObjectHandle() : it->second->source;
}

void BindingManager::AddDataContext(IDataContext* dataContext,
                                    const core::OptionalString& sourceName) {
    if (!dataContext)
        throw ArgumentNullError("dataContext is null");
    if (sourceName.IsNone())
        throw ArgumentNullError("sourceName is null");
    Trace(enableDebug, core::Format("AddDataContext: {0}, require source: {1}",
                                    dataContext->ToString(), sourceName));
    const void* key = KeyOf(dataContext);
    DataContextRef context(dataContext);
    // A context waits for one name at a time: registering it again is refused even under another
    // name, until RemoveDataContext is called.
    if (dataContextNameDictionary_.contains(key)) {
        engine::Log::Error(
            core::Format("DataContext {0} is already registered.", dataContext->ToString()),
            LogContextOf(context.Handle()));
        return;
    }
    const std::string& name = sourceName.Value();
    auto record = std::make_unique<ContextRecord>();
    record->context = context;
    record->name = name;
    // The counter only grows and records the order of registration, which the address-keyed map
    // cannot give back. Clear sorts by it.
    record->order = ++nextOrder_;
    // Only components are watched; other contexts stay listed until they are removed. The callback
    // just forgets the context and does not call SetSource on an object being destroyed.
    if (auto* component = context.Handle().As<engine::Component>())
        record->watch =
            detail::DestructionWatch::Watch(*component, [this, key] { ForgetContext(key); });
    dataContextNameDictionary_.emplace(key, std::move(record));
    dataContextDictionary_[name].push_back(key);

    // The context is already listed here, so if a dead source is dropped it receives an empty
    // handle like the others waiting for that name.
    DropDeadSource(name);
    if (auto it = sourceDictionary_.find(name); it != sourceDictionary_.end())
        dataContext->SetSource(it->second->source);
}

void BindingManager::RemoveDataContext(IDataContext* dataContext) {
    if (!dataContext)
        return;
    Trace(enableDebug, core::Format("RemoveDataContext: {0}", dataContext->ToString()));
    const void* key = KeyOf(dataContext);
    auto it = dataContextNameDictionary_.find(key);
    if (it == dataContextNameDictionary_.end() ||
        !dataContextDictionary_.contains(it->second->name)) {
        engine::Log::Error(
            core::Format("DataContext {0} is unregistered.", dataContext->ToString()),
            dynamic_cast<const engine::Object*>(dataContext));
        return;
    }
    // The context is forgotten first, so code run by SetSource no longer finds it waiting.
    ForgetContext(key);
    dataContext->SetSource(core::ObjectHandle());
}

void BindingManager::Clear() {
    std::vector<const ContextRecord*> records;
    for (const auto& [key, record] : dataContextNameDictionary_)
        records.push_back(record.get());
    std::sort(records.begin(), records.end(),
              [](const ContextRecord* a, const ContextRecord* b) { return a->order < b->order; });
    // References are copied out of the records because SetSource may remove contexts, which would
    // leave the record pointers dangling.
    std::vector<DataContextRef> contexts;
    for (const ContextRecord* record : records)
        contexts.push_back(record->context);
    for (const DataContextRef& context : contexts)
        if (IDataContext* live = context.Get())
            live->SetSource(core::ObjectHandle());
    dataContextDictionary_.clear();
    dataContextNameDictionary_.clear();
    sourceDictionary_.clear();
    sourceNameDictionary_.clear();
}

core::OptionalString BindingManager::SourceNameOf(const core::ObjectHandle& source) const {
    auto it = sourceNameDictionary_.find(source.Address());
    // A dead handle gets no name, even if its address is still in the map.
    if (!source || it == sourceNameDictionary_.end())
        return {};
    return it->second;
}

core::OptionalString BindingManager::SourceNameOf(const IDataContext* dataContext) const {
    auto it = dataContextNameDictionary_.find(KeyOf(dataContext));
    if (!dataContext || it == dataContextNameDictionary_.end())
        return {};
    return it->second->name;
}

std::vector<IDataContext*> BindingManager::DataContextsOf(std::string_view name) const {
    std::vector<IDataContext*> out;
    for (const DataContextRef& context : WaitingContexts(std::string(name)))
        if (IDataContext* live = context.Get())
            out.push_back(live);
    return out;
}

// The contexts come back in registration order, as copies that stay usable while the maps change.
std::vector<DataContextRef> BindingManager::WaitingContexts(const std::string& name) const {
    std::vector<DataContextRef> contexts;
    auto it = dataContextDictionary_.find(name);
    if (it == dataContextDictionary_.end())
        return contexts;
    for (const void* key : it->second)
        if (auto record = dataContextNameDictionary_.find(key);
            record != dataContextNameDictionary_.end())
            contexts.push_back(record->second->context);
    return contexts;
}

// A missing side is normal here: the name waits until the other side is added.
void BindingManager::BindName(const std::string& name) {
    auto source = sourceDictionary_.find(name);
    auto waiting = dataContextDictionary_.find(name);
    if (source == sourceDictionary_.end() || waiting == dataContextDictionary_.end())
        return;
    Trace(enableDebug, "BindSource: " + name);
    SetWaitingSources(name, source->second->source);
}

// The source is not looked up, since RemoveSource and Withdraw have already erased it by this
// point.
void BindingManager::UnbindName(const std::string& name) {
    if (!dataContextDictionary_.contains(name))
        return;
    Trace(enableDebug, "UnbindSource: " + name);
    SetWaitingSources(name, core::ObjectHandle());
}

// The handle is taken by value, as code run by SetSource may erase the record it came from.
void BindingManager::SetWaitingSources(const std::string& name, core::ObjectHandle source) {
    // A copy: binding runs code that may register or withdraw contexts; each is checked to
    // be still waiting for this name when its turn comes.
    for (const DataContextRef& context : WaitingContexts(name)) {
        IDataContext* live = context.Get();
        // If three contexts wait for "Player" and the first one's SetSource removes the second,
        // the second is still in the copy but fails this test and is skipped.
        if (live && SourceNameOf(live) == core::OptionalString(name))
            live->SetSource(source);
    }
}

void BindingManager::Withdraw(const std::string& name) {
    auto it = sourceDictionary_.find(name);
    if (it == sourceDictionary_.end())
        return;
    const std::string key = name;  // `name` may live in the record erased next
    // The address entry is found by its name, so this works without asking a dead source for its
    // address.
    std::erase_if(sourceNameDictionary_, [&](const auto& entry) { return entry.second == key; });
    sourceDictionary_.erase(it);
    UnbindName(key);
}

void BindingManager::DropDeadSource(const std::string& name) {
    auto it = sourceDictionary_.find(name);
    if (it != sourceDictionary_.end() && !it->second->source)
        Withdraw(name);
}

void BindingManager::ForgetContext(const void* key) {
    auto it = dataContextNameDictionary_.find(key);
    if (it == dataContextNameDictionary_.end())
        return;
    const std::string name = it->second->name;
    if (auto list = dataContextDictionary_.find(name); list != dataContextDictionary_.end()) {
        std::erase(list->second, key);
        // An empty list is dropped, so a name in this map means that at least one context waits.
        // With two waiting for "Player", removing the first leaves one entry and removing the
        // second erases the name.
        if (list->second.empty())
            dataContextDictionary_.erase(list);
    }
    dataContextNameDictionary_.erase(it);
}

}  // namespace binding
