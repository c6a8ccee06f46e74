// What a build running beside the editor reports and obeys: the stage it has
// reached, and the user's request to stop. The build checks the request
// between its steps and stops a running compiler or shrinker at once.
#pragma once

#include "model/errors.h"

#include <QString>

#include <atomic>
#include <functional>

namespace karvento {

class BuildControl {
public:
    // Called on the build's thread with «Конвертирование», «Компиляция», «Сжатие», «Упаковка».
    std::function<void(const QString& stage)> onStage;

    void enterStage(const QString& stage) const
    {
        throwIfCancelled();
        if (onStage)
            onStage(stage);
    }
    void requestCancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    void throwIfCancelled() const
    {
        if (cancelled_)
            throw KarventoError(cancelledMessage());
    }
    static QString cancelledMessage() { return QStringLiteral("Сборка отменена: файлы игры остались прежними."); }

private:
    std::atomic<bool> cancelled_{false};
};

} // namespace karvento
