// Item lists. A list of 100 elements built and emptied with its views taken from and given
// back to a view pool, against the same list making fresh views and destroying them. And
// one frame that scrolls a 10 000-row list by one row: virtualised (only the visible rows
// exist) against a collection binder holding a view for every row.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <tuple>

#include "binding/BindableObject.h"
#include "binding/BindableVantik.h"
#include "binding/Binding.h"
#include "binding/BindingComponents.h"
#include "binding/BindingUtility.h"
#include "binding/DataContext.h"
#include "binding/collections/ObservableList.h"
#include "binding/views/CollectionBinder.h"
#include "binding/views/ListDynamicBinder.h"
#include "binding/views/ViewPool.h"
#include "binding/views/ViewPoolManager.h"
#include "core/reflection/Reflection.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiComponents.h"

namespace {

class Entry : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(Entry, binding::BindableObject) { CORE_PROPERTY(Name); }
    BINDABLE_PROPERTY(std::string, Name);
};
using EntryList = binding::ObservableList<std::shared_ptr<Entry>>;

class Board : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(Board, binding::BindableObject) { CORE_PROPERTY(Entries); }
    BINDABLE_PROPERTY(std::shared_ptr<EntryList>, Entries, std::make_shared<EntryList>());
};

// A row's one binder: the entry's name into its own property.
class NameLabel : public binding::BindableVantik {
public:
    DECLARE_PROPERTIES(NameLabel, binding::BindableVantik) { CORE_PROPERTY(Shown); }
    BINDABLE_PROPERTY(std::string, Shown);

public:
    void Awake() override {
        binding_ = std::make_shared<binding::Binding>("Name", this, "Shown");
        context_ = binding::BindingUtility::AddBinding(binding_, GetTransform());
    }
    void OnDestroy() override { binding::BindingUtility::RemoveBinding(binding_, context_); }

private:
    std::shared_ptr<binding::Binding> binding_;
    binding::DataContextRef context_;
};

void Register() {
    static const bool registered = [] {
        engine::RegisterUiComponents();
        binding::RegisterBindingComponents();
        engine::ComponentRegistry::Register<NameLabel>("NameLabel");
        return true;
    }();
    (void)registered;
}

// An inactive object, so that fields can be set before its components wake.
engine::GameObject& Asleep(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject& go = engine::GameObject::CreateUI(name);
    go.SetActive(false);
    if (parent)
        go.GetTransform().SetParent(parent, false);
    return go;
}

// The row template: a data context and a label, kept inactive out of the way.
engine::GameObject& MakeRowTemplate() {
    engine::GameObject& row = Asleep("Row");
    row.AddComponent<binding::DataContext>();
    row.AddComponent<NameLabel>();
    auto* rect = row.GetRectTransform();
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    return row;
}

void Fill(EntryList& list, int count) {
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_shared<Entry>();
        entry->SetName("entry " + std::to_string(i));
        list.Add(entry);
    }
}

// A screen with one collection binder over board.Entries, with or without a pool.
void RunHundredElements(benchmark::State& state, bool usePool) {
    engine::Engine::Reset();
    Register();
    engine::GameObject& row = MakeRowTemplate();

    engine::GameObject& pools = Asleep("Pools");
    engine::GameObject& poolObject = Asleep("RowPool", &pools.GetTransform());
    auto& pool = poolObject.AddComponent<binding::ViewPool>();
    pool.itemPrefab = &row;
    pool.preloadCount = 100;
    pool.poolCapacity = 100;
    pools.AddComponent<binding::ViewPoolManager>().pools.emplace_back(&pool);
    poolObject.SetActive(true);
    pools.SetActive(true);

    engine::GameObject& screen = engine::GameObject::CreateUI("Screen");
    auto& context = screen.AddComponent<binding::DataContext>();
    engine::GameObject& list = Asleep("List", &screen.GetTransform());
    auto& binder = list.AddComponent<binding::CollectionBinder>();
    binder.collectionPath = "Entries";
    binder.viewTemplate = &row;
    binder.container = &list.GetTransform();
    binder.usePool = usePool;
    list.SetActive(true);
    engine::Engine::Get().Step(1.0 / 30);  // the binder's first frame

    auto board = std::make_shared<Board>();
    context.SetSource(core::ObjectHandle(board));
    auto entries = std::make_shared<EntryList>();
    Fill(*entries, 100);
    for (auto _ : state) {
        board->SetEntries(entries);
        board->SetEntries(std::make_shared<EntryList>());
        engine::Engine::Get().Step(1.0 / 30);  // fresh views are destroyed at the frame's end
    }
    if (binder.GetCollectionBinding()->BindingDictionary().Count() != 0)
        state.SkipWithError("the views were not released");
    engine::Engine::Reset();
}

void BM_HundredElementsPooledViews(benchmark::State& state) {
    RunHundredElements(state, true);
}
void BM_HundredElementsFreshViews(benchmark::State& state) {
    RunHundredElements(state, false);
}
BENCHMARK(BM_HundredElementsFreshViews);
BENCHMARK(BM_HundredElementsPooledViews);

// A canvas with a 300 x 450 scroll view over 10 000 rows 100 high, shown by either binder;
// each iteration scrolls by one row (down, then back up) and runs the frame.
void RunScrollStep(benchmark::State& state, bool virtualised) {
    engine::Engine::Reset();
    Register();
    engine::GameObject& row = MakeRowTemplate();

    engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& context = canvas.AddComponent<binding::DataContext>();
    engine::GameObject& scroll = Asleep("Scroll", &canvas.GetTransform());
    scroll.GetRectTransform()->SetSizeDelta({300, 450});
    engine::GameObject& content = Asleep("Content", &scroll.GetTransform());
    auto* contentRect = content.GetRectTransform();
    contentRect->SetAnchorMin({0, 1});
    contentRect->SetAnchorMax({1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 1000000});
    contentRect->SetAnchoredPosition({0, 0});
    content.SetActive(true);
    auto& scrollRect = scroll.AddComponent<engine::ScrollRect>();
    scrollRect.SetContent(contentRect);
    scrollRect.SetHorizontal(false);
    scrollRect.SetMovement(engine::ScrollMovementType::Unrestricted);
    scrollRect.SetInertia(false);
    binding::CollectionBinder* all = nullptr;
    if (virtualised) {
        auto& binder = scroll.AddComponent<binding::ListDynamicBinder>();
        binder.path = "Entries";
        binder.itemPrefab = &row;
        binder.itemSize = 100;
        binder.viewType = binding::ListDynamicBinder::ScrollViewType::Vertical;
    } else {
        all = &scroll.AddComponent<binding::CollectionBinder>();
        all->collectionPath = "Entries";
        all->viewTemplate = &row;
        all->container = contentRect;
    }
    scroll.SetActive(true);

    auto board = std::make_shared<Board>();
    Fill(*board->Entries(), 10000);
    context.SetSource(core::ObjectHandle(board));
    for (int i = 0; i < 3; ++i)
        engine::Engine::Get().Step(1.0 / 30);  // set up, bound, laid out

    float step = 100;
    for (auto _ : state) {
        contentRect->SetAnchoredPosition(contentRect->AnchoredPosition() +
                                         engine::Vector2(0, step));
        step = -step;
        engine::Engine::Get().Step(1.0 / 30);
    }
    const int views = content.GetTransform().ChildCount();
    if (views == 0 || (all && views != 10000))
        state.SkipWithError("the list shows no rows");
    state.counters["views"] = views;
    engine::Engine::Reset();
}

void BM_ScrollStepAllRowsBound(benchmark::State& state) {
    RunScrollStep(state, false);
}
void BM_ScrollStepVirtualised(benchmark::State& state) {
    RunScrollStep(state, true);
}
BENCHMARK(BM_ScrollStepAllRowsBound);
BENCHMARK(BM_ScrollStepVirtualised);

}  // namespace
