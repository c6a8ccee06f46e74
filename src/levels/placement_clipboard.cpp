/*
 * Copies placements out of a level as whole table entries and adds them to the same level or
 * another one. Copying drops references that no longer stand for a present placement, sorts the
 * rest and notes the object file of each type. Pasting runs in two passes: the first measures
 * room, looks types up by file and collects refusals, and the second, reached only when there are
 * none, writes the entries.
 */
#include "levels/placement_clipboard.h"

#include "levels/type_placement.h"
#include "model/errors.h"

#include <algorithm>

namespace karvento {

namespace {

// The type of level loaded from file, 0 when the level has none.
template <typename Types>
int typeFromFile(const Types& types, int count, const QString& file)
{
    for (int t = 1; t <= count; ++t)
        if (types[t].fileName == file)
            return t;
    return 0;
}

QString roomMessage(int level, const QString& what, int free, int wanted)
{
    return QStringLiteral("На уровне %1 нет места для %2 %3: можно добавить ещё %4.")
        .arg(level)
        .arg(wanted)
        .arg(what)
        .arg(free);
}

int keptOnLevel(int coordinate)
{
    return std::clamp(coordinate, -capacity::levelCoordinate, capacity::levelCoordinate);
}

} // namespace

PlacementClipboard copyPlacements(const Project& project, int level, const PlacementSelection& selection)
{
    PlacementClipboard clipboard;
    clipboard.level = level;
    QVector<PlacementRef> refs;
    for (const PlacementRef& ref : selection.items())
        if (placementPresent(project, level, ref))
            refs.append(ref);
    // The selection lists placements in the order they were added. Active 2, background 5,
    // background 1 come out as background 1, background 5, active 2.
    std::sort(refs.begin(), refs.end(), [](const PlacementRef& a, const PlacementRef& b) {
        return a.kind != b.kind ? a.kind == PlacementKind::Background : a.index < b.index;
    });
    for (const PlacementRef& ref : refs) {
        if (ref.kind == PlacementKind::Background) {
            const PlacedBackground& placed = project.backgroundPlaced[level][ref.index];
            const BackgroundType* type = backgroundTypeOf(project, level, placed);
            clipboard.backgrounds.append(placed);
            // A type that is not found still adds an empty name, so backgroundFiles[i] goes on
            // matching backgrounds[i]; the paste reads both by the same i.
            clipboard.backgroundFiles.append(type ? type->fileName : QString());
        } else {
            const PlacedActive& placed = project.activePlaced[level][ref.index];
            const ActiveType* type = activeTypeOf(project, level, placed);
            clipboard.actives.append(placed);
            clipboard.activeFiles.append(type ? type->fileName : QString());
        }
    }
    return clipboard;
}

QVector<PlacementRef> pastePlacements(Project& project, int level, const PlacementClipboard& clipboard, int dx,
                                      int dy)
{
    // Everything is checked before the first copy goes in: a paste is whole or nothing.
    const int backgroundRoom = capacity::backgroundPlaced - project.backgroundState[level].placedCount;
    // placedCount still includes entries that removePlacements marked as not present, so deleting
    // placements does not by itself make room here.
    const int activeRoom = capacity::activePlaced - project.activeState[level].placedCount;
    QStringList refused;
    if (clipboard.backgrounds.size() > backgroundRoom)
        refused << roomMessage(level, QStringLiteral("фоновых объектов"), std::max(backgroundRoom, 0),
                               static_cast<int>(clipboard.backgrounds.size()));
    if (clipboard.actives.size() > activeRoom)
        refused << roomMessage(level, QStringLiteral("активных объектов"), std::max(activeRoom, 0),
                               static_cast<int>(clipboard.actives.size()));

    // Another level has its own type numbers: the copies take those of the
    // same object files there.
    const bool sameLevel = level == clipboard.level;
    // One number per copy, in clipboard order. On the same level they are not used later, as the
    // copies keep their type.
    QVector<int> backgroundTypes, activeTypes;
    QStringList missing;
    for (int i = 0; i < clipboard.backgrounds.size(); ++i) {
        const int t = sameLevel ? clipboard.backgrounds[i].typeIndex
                                : typeFromFile(project.backgroundTypes[level], project.backgroundState[level].typeCount,
                                               clipboard.backgroundFiles[i]);
        backgroundTypes.append(t);
        if (!sameLevel && t == 0 && !missing.contains(clipboard.backgroundFiles[i]))
            missing << clipboard.backgroundFiles[i];
    }
    for (int i = 0; i < clipboard.actives.size(); ++i) {
        const int t = sameLevel ? clipboard.actives[i].typeIndex
                                : typeFromFile(project.activeTypes[level], project.activeState[level].typeCount,
                                               clipboard.activeFiles[i]);
        activeTypes.append(t);
        if (!sameLevel && t == 0 && !missing.contains(clipboard.activeFiles[i]))
            missing << clipboard.activeFiles[i];
    }
    if (!missing.isEmpty())
        refused << QStringLiteral("На уровне %1 не загружены объекты: %2. Загрузите их на этот уровень и вставьте снова.")
                       .arg(level)
                       .arg(missing.join(QStringLiteral(", ")));
    // The project is still untouched at this point and nothing is checked below, so a new reason
    // to refuse belongs above. Shortages of both kinds and the unloaded files reach the user in
    // one message.
    if (!refused.isEmpty())
        throw KarventoError(QStringLiteral("Объекты не вставлены.\n") + refused.join(QLatin1Char('\n')));

    QVector<PlacementRef> pasted;
    for (int i = 0; i < clipboard.backgrounds.size(); ++i) {
        PlacedBackground copy = clipboard.backgrounds[i];
        // A type copied as number 4 whose file is number 2 here gets typeText "2" and the other
        // type fields of this level's entry; the remaining fields come from the copy.
        if (!sameLevel) {
            nameType(copy, project.backgroundTypes[level][backgroundTypes[i]], backgroundTypes[i]);
        }
        copy.x = keptOnLevel(copy.x + dx);
        copy.y = keptOnLevel(copy.y + dy);
        project.addBackgroundPlacement(level) = copy;
        // The add has already raised placedCount, so the count is now the new entry's own index.
        pasted.append({PlacementKind::Background, project.backgroundState[level].placedCount});
    }
    for (int i = 0; i < clipboard.actives.size(); ++i) {
        PlacedActive copy = clipboard.actives[i];
        if (!sameLevel) {
            nameType(copy, project.activeTypes[level][activeTypes[i]], activeTypes[i]);
        }
        // Each copy is held at the edge by itself: a group pasted across it is squeezed, its
        // members no longer as far apart as in the original.
        copy.x = keptOnLevel(copy.x + dx);
        copy.y = keptOnLevel(copy.y + dy);
        project.addActivePlacement(level) = copy;
        pasted.append({PlacementKind::Active, project.activeState[level].placedCount});
    }
    return pasted;
}

} // namespace karvento
