// The indicator object editor window (IndicatorEditorWindow): one BMP picture and its
// orientation, saved as an .obl file.
#pragma once

#include "authoring/indicator_editor.h"
#include "model/snapshot_command.h"
#include "files/program_folder.h"

#include "authoring/ui/object_editor_window.h"

class QRadioButton;

namespace karvento {

class PictureView;

class IndicatorEditorWindow : public ObjectEditorWindow {
    Q_OBJECT

public:
    explicit IndicatorEditorWindow(const ProgramFolder& folder, QWidget* parent = nullptr);

    const IndicatorEditor& editor() const { return editor_; }
    void loadPicture(const QString& path);
    // Writes the files and closes the window; false (window open) without a picture.
    bool saveTo(const QString& path);
    // "открыть" without its dialog: all or nothing, KarventoError on failure.
    void openFile(const QString& path);

    QRadioButton* verticalOption() const { return vertical_; }
    QRadioButton* horizontalOption() const { return horizontal_; }

protected:
    QByteArray currentContent() const override;
    bool saveWithDialog() override;

private:
    void chooseAndOpen();
    void chooseAndSave();
    void chooseAndLoadPicture();
    void takeOrientation();
    SnapshotAccess<IndicatorEditor> snapshots();
    void showState();

    ProgramFolder folder_;
    IndicatorEditor editor_;
    PictureView* view_ = nullptr;
    QRadioButton* vertical_ = nullptr;
    QRadioButton* horizontal_ = nullptr;
};

} // namespace karvento
