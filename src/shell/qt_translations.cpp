#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace karvento {

namespace {

// Qt 6 asks the kinds of the file dialog's entries («Folder», «Drive») under
// a context of its own, which Russian catalogues made for Qt 5's file dialog
// do not have: the same words are there under the dialog's context.
class FileKindWords : public QTranslator {
public:
    FileKindWords(const QTranslator& catalogue, QObject* parent)
        : QTranslator(parent), catalogue_(catalogue)
    {
    }

    // The file dialog's words carry no disambiguation where Qt 6 has one
    // («All other platforms»).
    QString translate(const char* context, const char* sourceText, const char*, int n) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        return catalogue_.translate("QFileDialog", sourceText, nullptr, n);
    }

    bool isEmpty() const override { return false; }

private:
    const QTranslator& catalogue_;
};

} // namespace

bool installQtTranslations(QCoreApplication& app, const QString& folder)
{
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), from)) {
        delete translator;
        return false;
    }
    // Installed first, so that it is asked last: a catalogue that has the
    // context itself answers first.
    app.installTranslator(new FileKindWords(*translator, translator));
    if (!app.installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace karvento
