// The two grids of the background editor: the fragment palette (DrawGrid1)
// and the map (DrawGrid2). Both paint what BackgroundEditor holds and report
// which cell became current; the window changes the editor.
#pragma once

#include <QPoint>
#include <QWidget>

namespace karvento {

class BackgroundEditor;

class FragmentPaletteGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int cellSide = 15;

    explicit FragmentPaletteGrid(const BackgroundEditor& editor, QWidget* parent = nullptr);
    // Call after the split changed the number of fragments.
    void refresh();
    QRect cellRect(int column, int row) const;
    QPoint currentCell() const { return current_; }

signals:
    void cellChosen(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(QPoint cell);
    const BackgroundEditor& editor_;
    QPoint current_{-1, -1};
};

class MapGrid : public QWidget {
    Q_OBJECT

public:
    explicit MapGrid(const BackgroundEditor& editor, QWidget* parent = nullptr);
    // Call after the map size or the cell size changed.
    void refresh();
    QRect cellRect(int column, int row) const;
    QPoint cellAt(QPoint pos) const; // (-1, -1) outside the cells
    QPoint currentCell() const { return current_; }

signals:
    // A cell became current: by a click (also on the current one) or an arrow key.
    void cellActivated(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void activate(QPoint cell);
    const BackgroundEditor& editor_;
    QPoint current_{0, 0};
};

} // namespace karvento
