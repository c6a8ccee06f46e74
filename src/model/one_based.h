// A fixed-capacity table indexed from 1, as every table of a project is.
#pragma once

#include "model/errors.h"

#include <algorithm>
#include <vector>

namespace karvento {

[[noreturn]] void throwIndexOutOfRange(int index, int capacity);

template <typename T, int N>
class OneBased {
public:
    static constexpr int capacity = N;

    // Storage is taken on the first write, all N items at once, and never
    // moved after that, so references to items stay valid while the table is
    // written. A project uses a small part of its capacity, and a table that
    // was never written costs nothing to make, copy or clear: reading and
    // undoing copy whole projects.
    T& operator[](int i)
    {
        if (i < 1 || i > N)
            throwIndexOutOfRange(i, N);
        if (items_.empty())
            items_.resize(static_cast<size_t>(N));
        return items_[static_cast<size_t>(i - 1)];
    }
    const T& operator[](int i) const
    {
        if (i < 1 || i > N)
            throwIndexOutOfRange(i, N);
        if (items_.empty())
            return blank();
        return items_[static_cast<size_t>(i - 1)];
    }

    void fill(const T& value) { items_.assign(static_cast<size_t>(N), value); }
    // Every item back to T(), as a fresh table.
    void reset() { std::vector<T>().swap(items_); }

    bool operator==(const OneBased& other) const
    {
        if (items_.empty() && other.items_.empty())
            return true;
        for (int i = 1; i <= N; ++i)
            if (!((*this)[i] == other[i]))
                return false;
        return true;
    }
    bool operator!=(const OneBased& other) const { return !(*this == other); }

private:
    static const T& blank()
    {
        static const T value{};
        return value;
    }

    std::vector<T> items_;
};

} // namespace karvento
