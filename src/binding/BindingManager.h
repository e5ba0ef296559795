#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "binding/BindingUtility.h"
#include "binding/IDataContext.h"
#include "core/OptionalString.h"
#include "core/reflection/ObjectHandle.h"
#include "engine/object/Subscription.h"

namespace binding {

// The process's registry of named binding sources and of the data contexts waiting for
// them. Publishing a name binds every context waiting for it; registering a context for a
// published name binds it at once; withdrawing a name unbinds its contexts, which stay
// registered for the next source of that name. So the three events (publish, register,
// add a binding) may come in any order.
//
// Lifetimes: published plain objects are kept alive until withdrawn; components and
// contexts are held weakly. A published component that is destroyed is withdrawn as by
// RemoveSource (its contexts are unbound and stay registered; the name is free for the
// next publisher), and a destroyed context is forgotten. Main thread only.
class BindingManager {
public:
    static BindingManager& Instance();
    // Forgets every source and context (clearing the contexts' sources) and the debug flag.
    static void ResetForTests();

    // When true, every operation writes a trace line to the log.
    bool enableDebug = false;

    // Publishes the source under the name and binds the contexts waiting for it. Throws
    // ArgumentNullError "name is null" / "source is null"; a taken name logs the warning
    // "Source {0} is already added." and changes nothing; an object published under
    // another name already throws std::invalid_argument (and changes nothing).
    void AddSource(const core::ObjectHandle& source, const core::OptionalString& name);
    // Withdraws it and unbinds its contexts; an object not published is ignored. Throws
    // ArgumentNullError "source" for a null source.
    void RemoveSource(const core::ObjectHandle& source);
    // Unbinds and binds again the contexts of a published source (each binding reads its
    // value again); an unpublished one is ignored. ArgumentNullError "source" for null.
    void RefreshSource(const core::ObjectHandle& source);
    // The object published under the name, or an empty handle. ArgumentNullError
    // "name is null".
    core::ObjectHandle GetSource(const core::OptionalString& name);

    // Registers the context as waiting for the name and binds it when the name is
    // published. Throws ArgumentNullError "dataContext is null" / "sourceName is null"; a
    // context registered already logs the error "DataContext {0} is already registered."
    // and keeps its first name.
    void AddDataContext(IDataContext* dataContext, const core::OptionalString& sourceName);
    // Unregisters it and clears its source; null is ignored; an unregistered one logs the
    // error "DataContext {0} is unregistered.".
    void RemoveDataContext(IDataContext* dataContext);

    // Clears the source of every registered context, then forgets everything.
    void Clear();

    // Inspection.
    // The name a source is published under, or none.
    core::OptionalString SourceNameOf(const core::ObjectHandle& source) const;
    // The name a context waits for, or none.
    core::OptionalString SourceNameOf(const IDataContext* dataContext) const;
    // The live contexts waiting for a name, in registration order.
    std::vector<IDataContext*> DataContextsOf(std::string_view name) const;

private:
    BindingManager() = default;

    struct SourceRecord {
        core::ObjectHandle source;
        std::string name;
        engine::Subscription watch;  // a component source: tells us when it is destroyed
    };
    struct ContextRecord {
        DataContextRef context;
        std::string name;
        uint64_t order = 0;
        engine::Subscription watch;
    };

    void BindName(const std::string& name);
    void UnbindName(const std::string& name);
    // Sets the source of every context still waiting for the name (taken by value: the
    // record holding it may go while the contexts bind).
    void SetWaitingSources(const std::string& name, core::ObjectHandle source);
    // Forgets a published source whose object is gone (destroyed, or an unloaded asset).
    void Withdraw(const std::string& name);
    void DropDeadSource(const std::string& name);
    void ForgetContext(const void* key);
    std::vector<DataContextRef> WaitingContexts(const std::string& name) const;

    std::unordered_map<std::string, std::unique_ptr<SourceRecord>> sourceDictionary_;
    std::unordered_map<const void*, std::string> sourceNameDictionary_;
    std::unordered_map<std::string, std::vector<const void*>> dataContextDictionary_;
    std::unordered_map<const void*, std::unique_ptr<ContextRecord>> dataContextNameDictionary_;
    uint64_t nextOrder_ = 0;
};

}  // namespace binding
