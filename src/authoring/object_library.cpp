/*
 * Creates the library folder together with missing parents; mkpath also succeeds when the folder
 * already exists.
 */
#include "authoring/object_library.h"

#include "model/errors.h"
#include "files/program_folder.h"

#include <QDir>

namespace karvento {

void makeObjectLibrary(const ProgramFolder& folder)
{
    if (!QDir().mkpath(folder.objects()))
        throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(folder.objects()));
}

} // namespace karvento
