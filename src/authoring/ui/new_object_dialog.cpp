#include "authoring/ui/new_object_dialog.h"

#include "authoring/ui/active_editor_window.h"
#include "authoring/ui/background_editor_window.h"
#include "authoring/ui/indicator_editor_window.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>

#include <memory>

namespace karvento {

NewObjectDialog::NewObjectDialog(const ProgramFolder& folder, QWidget* parent)
    : QDialog(parent), folder_(folder)
{
    const QString title = QStringLiteral("Выберите тип создаваемого объекта");
    setWindowTitle(title);
    // The title bar draws the title bold beside its icon and buttons (about
    // 140 points); narrower, the window manager cuts the title in the middle.
    QFont bold = font();
    bold.setBold(true);
    setMinimumWidth(QFontMetrics(bold).horizontalAdvance(title) + 140);
    resize(qMax(272, minimumWidth()), 159);
    auto* layout = new QHBoxLayout(this);
    auto makeButton = [&](const QString& text, Kind kind) {
        auto* button = new QPushButton(text);
        // 65 × 41, wider only when the caption would not fit the font in use.
        button->setFixedSize(qMax(65, button->sizeHint().width()), 41);
        button->setAutoDefault(false);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, kind] { openEditor(kind); });
        return button;
    };
    background_ = makeButton(QStringLiteral("фоновый"), Kind::Background);
    active_ = makeButton(QStringLiteral("активный"), Kind::Active);
    indicator_ = makeButton(QStringLiteral("индикатор"), Kind::Indicator);
}

QPushButton* NewObjectDialog::button(Kind kind) const
{
    switch (kind) {
    case Kind::Background: return background_;
    case Kind::Active: return active_;
    default: return indicator_;
    }
}

void NewObjectDialog::openEditor(Kind kind)
{
    hide();
    // The editor belongs to the window behind the chooser, so it stays on top
    // of it while the chooser itself is hidden.
    QWidget* owner = parentWidget();
    std::unique_ptr<QDialog> editor;
    switch (kind) {
    case Kind::Background: editor = std::make_unique<BackgroundEditorWindow>(folder_, owner); break;
    case Kind::Active: editor = std::make_unique<ActiveEditorWindow>(folder_, owner); break;
    case Kind::Indicator: editor = std::make_unique<IndicatorEditorWindow>(folder_, owner); break;
    }
    editor->exec();
    editor.reset();
    accept();
}

} // namespace karvento
