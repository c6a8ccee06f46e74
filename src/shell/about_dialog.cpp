/*
 * Builds a fixed window in its constructor: the program's name in large type, a tagline, and a
 * framed panel with the authors, whose text is settled at compile time.
 */
#include "shell/about_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace karvento {

#ifndef KARVENTO_AUTHORS
// Used only when the build defines no KARVENTO_AUTHORS; such a definition must be a string literal
// in UTF-8, as fromUtf8 reads it below.
#define KARVENTO_AUTHORS "Команда Karvento"
#endif

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("О нас"));
    auto* name = new QLabel(QStringLiteral("Karvento"), this);
    QFont big = name->font();
    big.setPointSize(28);
    big.setBold(true);
    name->setFont(big);
    auto* tagline = new QLabel(QStringLiteral("конструктор мобильных игр"), this);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(new QLabel(QStringLiteral("Разработчики:"), panel));
    auto* authors = new QLabel(QString::fromUtf8(KARVENTO_AUTHORS), panel);
    // The object name lets findChild pick this label out from the others.
    authors->setObjectName(QStringLiteral("authors"));
    panelLayout->addWidget(authors);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(tagline, 0, Qt::AlignHCenter);
    layout->addWidget(panel);
}

} // namespace karvento
