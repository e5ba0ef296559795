#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ui {

// A stack kept in a list, bottom first, so that the whole stack can be read and rebuilt
// (the saved screen navigation).
template <class T>
class ListStack {
public:
    void Push(T item) { contentList_.push_back(std::move(item)); }

    // The top entry; the type's default when empty.
    T Peek() const { return contentList_.empty() ? T{} : contentList_.back(); }

    // Removes and returns the top entry (the entry itself, not the first one equal to it);
    // the type's default when empty.
    T Pop() {
        if (contentList_.empty())
            return T{};
        T top = std::move(contentList_.back());
        contentList_.pop_back();
        return top;
    }

    bool Contains(const T& item) const {
        return std::find(contentList_.begin(), contentList_.end(), item) != contentList_.end();
    }
    // Removes the first equal entry, when there is one.
    void Remove(const T& item) {
        auto it = std::find(contentList_.begin(), contentList_.end(), item);
        if (it != contentList_.end())
            contentList_.erase(it);
    }
    void Clear() { contentList_.clear(); }
    std::size_t Count() const { return contentList_.size(); }
    bool Empty() const { return contentList_.empty(); }

    // The inner list itself, bottom first.
    std::vector<T>& ToList() { return contentList_; }
    const std::vector<T>& ToList() const { return contentList_; }

private:
    std::vector<T> contentList_;
};

}  // namespace ui
