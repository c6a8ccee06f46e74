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

    OneBased() : items_(static_cast<size_t>(N)) {}

    T& operator[](int i)
    {
        if (i < 1 || i > N)
            throwIndexOutOfRange(i, N);
        return items_[static_cast<size_t>(i - 1)];
    }
    const T& operator[](int i) const
    {
        if (i < 1 || i > N)
            throwIndexOutOfRange(i, N);
        return items_[static_cast<size_t>(i - 1)];
    }

    void fill(const T& value) { std::fill(items_.begin(), items_.end(), value); }
    bool operator==(const OneBased& other) const { return items_ == other.items_; }
    bool operator!=(const OneBased& other) const { return !(*this == other); }

private:
    std::vector<T> items_;
};

} // namespace karvento
