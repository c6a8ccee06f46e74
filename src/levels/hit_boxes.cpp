#include "levels/hit_boxes.h"

const Tfon1* fonTypeOf(const Project& project, int level, const Tfon2& placed)
{
    if (placed.typeIndex < 1 || placed.typeIndex > project.fonState[level].typeCount)
        return nullptr;
    return &project.fonTypes[level][placed.typeIndex];
}

const Tactive1* activeTypeOf(const Project& project, int level, const Tactive2& placed)
{
    if (placed.typeIndex < 1 || placed.typeIndex > project.activeState[level].typeCount)
        return nullptr;
    return &project.activeTypes[level][placed.typeIndex];
}

Box fonFullBox(const Tfon2& placed, const Tfon1& type)
{
    return {placed.x, placed.y, placed.x + placed.tileWidth * type.columns, placed.y + placed.tileHeight * type.rows};
}

Box fonNarrowedBox(const Tfon2& placed, const Tfon1& type)
{
    return {placed.x, placed.y, placed.x + (placed.tileWidth - 4) * type.columns,
            placed.y + (placed.tileHeight - 4) * type.rows};
}

Box activeBox(const Tactive2& placed)
{
    return {placed.x, placed.y, placed.x + placed.width, placed.y + placed.height};
}

Box indicatorBox(const Tlives1& lives)
{
    return {lives.x, lives.y, lives.x + lives.width, lives.y + lives.height};
}

QVector<int> fonHits(const Project& project, int level, int x, int y, FonBox box)
{
    QVector<int> hits;
    const int count = qMin(project.fonState[level].placedCount, capacity::fonPlaced);
    for (int i = 1; i <= count; ++i) {
        const Tfon2& placed = project.fonPlaced[level][i];
        const Tfon1* type = fonTypeOf(project, level, placed);
        if (!placed.present || !type)
            continue;
        const Box b = box == FonBox::Full ? fonFullBox(placed, *type) : fonNarrowedBox(placed, *type);
        if (b.contains(x, y))
            hits.append(i);
    }
    return hits;
}

QVector<int> activeHits(const Project& project, int level, int x, int y)
{
    QVector<int> hits;
    const int count = qMin(project.activeState[level].placedCount, capacity::activePlaced);
    for (int i = 1; i <= count; ++i) {
        const Tactive2& placed = project.activePlaced[level][i];
        if (placed.present && activeBox(placed).contains(x, y))
            hits.append(i);
    }
    return hits;
}
