// Undo and redo by copies: a change is kept as what it touched, copied before
// and after, so undoing puts the tables back exactly as they were (the saved
// bytes included) without an inverse operation to get wrong. Copies are
// cheap: the strings and pictures in them are shared until written.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <type_traits>
#include <utility>

namespace karvento {

// An undo step that may put a project object's file name back into the
// tables, which «Удалить» of that object must then refuse: a later undo or
// redo would otherwise name a file that is gone.
class ObjectNamingStep {
public:
    virtual bool namesObjectFile(const QString& fileName) const = 0;

protected:
    ~ObjectNamingStep() = default;
};

namespace detail {
// A state names object files when its area declares, beside it,
// bool namesObjectFile(const State&, const QString&) (found by argument lookup).
template <typename State, typename = void>
struct StateNamesObjects : std::false_type {};
template <typename State>
struct StateNamesObjects<State, std::void_t<decltype(namesObjectFile(std::declval<const State&>(),
                                                                     std::declval<const QString&>()))>>
    : std::true_type {};

// Called from here, not from the command's member of the same name, which
// would hide the area's function from argument lookup.
template <typename State>
bool stateNamesObjectFile(const State& state, const QString& fileName)
{
    if constexpr (StateNamesObjects<State>::value)
        return namesObjectFile(state, fileName);
    else
        return false;
}
} // namespace detail

template <typename State>
class SnapshotCommand : public QUndoCommand, public ObjectNamingStep {
public:
    using Apply = std::function<void(const State&)>;

    // The change itself has already happened: the first redo (QUndoStack::push
    // calls it) has nothing to do.
    SnapshotCommand(const QString& text, State before, State after, Apply apply, int mergeId = -1)
        : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)), apply_(std::move(apply)),
          mergeId_(mergeId)
    {
    }

    // Steps of one field (the arrows of a number field, digits typed one by
    // one) merge into one change when they carry the same id.
    int id() const override { return mergeId_; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = dynamic_cast<const SnapshotCommand*>(other);
        if (!next || next->mergeId_ != mergeId_)
            return false;
        after_ = next->after_;
        return true;
    }

    void undo() override { apply_(before_); }
    void redo() override
    {
        if (done_)
            apply_(after_);
        done_ = true;
    }

    const State& before() const { return before_; }
    const State& after() const { return after_; }

    bool namesObjectFile(const QString& fileName) const override
    {
        return detail::stateNamesObjectFile(before_, fileName) || detail::stateNamesObjectFile(after_, fileName);
    }

private:
    State before_;
    State after_;
    Apply apply_;
    int mergeId_ = -1;
    bool done_ = false;
};

// What an editor hands recordChange: how to copy what a change may touch, how
// to put such a copy back (and show it), and when two copies are the same
// (operator== where same is not given).
template <typename State>
struct SnapshotAccess {
    std::function<State()> capture;
    std::function<void(const State&)> apply;
    std::function<bool(const State&, const State&)> same;

    bool unchanged(const State& a, const State& b) const
    {
        if (same)
            return same(a, b);
        if constexpr (std::is_invocable_r_v<bool, std::equal_to<>, const State&, const State&>)
            return a == b;
        else
            return false;
    }
};

// Runs change; when it changed anything, stack gets a command named text that
// undoes and redoes it (without a stack the change simply stays); mergeId as
// for SnapshotCommand. A change
// that throws after changing part of what it meant to (a click placing one of
// two objects) leaves that part undoable too, and the exception goes on.
// Returns whether a command was pushed.
template <typename State, typename Change>
bool recordChange(QUndoStack* stack, const QString& text, const SnapshotAccess<State>& access, Change&& change,
                  int mergeId = -1)
{
    State before = access.capture();
    const auto push = [&] {
        State after = access.capture();
        if (!stack || access.unchanged(before, after))
            return false;
        stack->push(new SnapshotCommand<State>(text, std::move(before), std::move(after), access.apply, mergeId));
        return true;
    };
    try {
        change();
    } catch (...) {
        push();
        throw;
    }
    return push();
}

// The same for a change spread over several events (a drag from press to
// release): begin copies, finish compares and pushes.
template <typename State>
class PendingChange {
public:
    void begin(const SnapshotAccess<State>& access) { before_ = access.capture(); started_ = true; }
    bool started() const { return started_; }
    const State& before() const { return before_; }
    bool finish(QUndoStack* stack, const QString& text, const SnapshotAccess<State>& access)
    {
        if (!started_)
            return false;
        started_ = false;
        State after = access.capture();
        if (!stack || access.unchanged(before_, after))
            return false;
        stack->push(new SnapshotCommand<State>(text, std::move(before_), std::move(after), access.apply));
        return true;
    }

private:
    State before_{};
    bool started_ = false;
};

} // namespace karvento
