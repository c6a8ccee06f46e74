// The background object editor window (BackgroundEditorWindow): picture, fragment palette,
// map grid and the menus "Файл" and "Правка". State and rules live in
// BackgroundEditor; this window shows them and forwards the user's input.
#pragma once

#include "authoring/background_editor.h"
#include "authoring/map_painting.h"
#include "files/program_folder.h"
#include "model/snapshot_command.h"

#include "authoring/ui/object_editor_window.h"

#include <QStringList>

class QAction;
class QActionGroup;
class QLabel;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

namespace karvento {

class FragmentPaletteGrid;
class MapGrid;
class PictureView;

class BackgroundEditorWindow : public ObjectEditorWindow {
    Q_OBJECT

public:
    explicit BackgroundEditorWindow(const ProgramFolder& folder, QWidget* parent = nullptr);

    const BackgroundEditor& editor() const { return editor_; }

    // The menu commands without their dialogs; errors raise KarventoError and
    // leave the editor as it was.
    void loadPicture(const QString& path);
    bool saveTo(const QString& path);
    bool openFile(const QString& path);
    // «Экспорт в Tiled (.tmx)…»: the map as it is now, saved or not.
    QStringList exportTiledMap(const QString& path, bool replacePicture = false);
    void splitAgain();
    void clearMap();

    // For tests and the shell: the controls of the window.
    FragmentPaletteGrid* paletteGrid() const { return palette_; }
    MapGrid* mapGrid() const { return map_; }
    QSpinBox* framesAcrossField() const { return across_; }
    QSpinBox* framesDownField() const { return down_; }
    QSpinBox* mapColumnsField() const { return columns_; }
    QSpinBox* mapRowsField() const { return rows_; }
    QAction* splitAction() const { return splitAction_; }
    PictureView* chosenFragmentView() const { return chosen_; }
    QAction* brushAction() const { return brushAction_; }
    QAction* fillAction() const { return fillAction_; }
    QAction* eraserAction() const { return eraserAction_; }
    QAction* zoomInAction() const { return zoomInAction_; }
    QAction* zoomOutAction() const { return zoomOutAction_; }
    QAction* zoomResetAction() const { return zoomResetAction_; }
    MapTool tool() const { return tool_; }
    // 1 to 4; the buttons and Ctrl + wheel step through it.
    void setMapZoom(int zoom);

protected:
    QByteArray currentContent() const override;
    bool saveWithDialog() override;

private:
    void buildMenus(QVBoxLayout* layout);
    QWidget* buildToolBar();
    void onPointerPressed(QPointF at, bool rectangle);
    void onPointerMoved(QPointF at);
    void onPointerReleased(QPointF at);
    void chooseAndOpen();
    void chooseAndSave();
    void chooseAndExportTiledMap();
    void chooseAndLoadPicture();
    void onPaletteCell(int column, int row);
    void onMapCell(int column, int row);
    // Brings every control in line with the editor's state.
    void showState();
    // False when the command was refused, its reason shown.
    template <typename F> bool guarded(F&& command);
    // The editor copied whole for the undo; the brush stays as the user chose it.
    SnapshotAccess<BackgroundEditor> snapshots();
    template <typename F> void record(const QString& text, F&& change, int mergeId = -1);

    ProgramFolder folder_;
    BackgroundEditor editor_;
    PictureView* pictureView_ = nullptr;
    FragmentPaletteGrid* palette_ = nullptr;
    PictureView* chosen_ = nullptr;
    QSpinBox* across_ = nullptr;
    QSpinBox* down_ = nullptr;
    QSpinBox* columns_ = nullptr;
    QSpinBox* rows_ = nullptr;
    MapGrid* map_ = nullptr;
    QAction* splitAction_ = nullptr;
    QActionGroup* tools_ = nullptr;
    QAction* brushAction_ = nullptr;
    QAction* fillAction_ = nullptr;
    QAction* eraserAction_ = nullptr;
    QAction* zoomInAction_ = nullptr;
    QAction* zoomOutAction_ = nullptr;
    QAction* zoomResetAction_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    MapTool tool_ = MapTool::Brush;
    MapPaintGesture gesture_;
    // A gesture is one undo step however many cells it paints.
    PendingChange<BackgroundEditor> painting_;
};

} // namespace karvento
