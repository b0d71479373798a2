#pragma once

#include "engine/core/Errors.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A read-only view of a list that allocates nothing: it holds a pointer to the
// list itself, so changes to the list show through and enumeration walks the
// list directly. The list's owner keeps it alive for as long as the view is
// used; the view never copies it and never changes it.
template <class T> class NoAllocReadOnlyCollection {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    explicit NoAllocReadOnlyCollection(const std::vector<T>& source) : m_Source(&source) {}
    // A view of a temporary would outlive it.
    explicit NoAllocReadOnlyCollection(const std::vector<T>&&) = delete;

    int Count() const { return static_cast<int>(m_Source->size()); }

    // The item at position i; a position outside the list fails with
    // IndexOutOfRangeError.
    const T& operator[](int i) const
    {
        if (i < 0 || static_cast<std::size_t>(i) >= m_Source->size()) {
            throw IndexOutOfRangeError("Index " + std::to_string(i) + " is outside the collection of " +
                                       std::to_string(m_Source->size()) + " items");
        }
        return (*m_Source)[static_cast<std::size_t>(i)];
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    // The position of the first item equal to `item`, or -1.
    int IndexOf(const T& item) const
    {
        for (std::size_t i = 0; i < m_Source->size(); ++i) {
            if ((*m_Source)[i] == item) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    const_iterator begin() const { return m_Source->cbegin(); }
    const_iterator end() const { return m_Source->cend(); }

private:
    const std::vector<T>* m_Source;
};

// Wraps the list itself (no copy).
template <class T> NoAllocReadOnlyCollection<T> ToReadOnlyNoAlloc(const std::vector<T>& list)
{
    return NoAllocReadOnlyCollection<T>(list);
}
template <class T> NoAllocReadOnlyCollection<T> ToReadOnlyNoAlloc(const std::vector<T>&&) = delete;

} // namespace engine
