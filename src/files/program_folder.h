// The program folder: objects, draft, images, lists, проект and src beside the
// executable, or the folder named by KARVENTO_HOME.
#pragma once

#include <QString>

namespace karvento {

class ProgramFolder {
public:
    explicit ProgramFolder(const QString& root);
    // KARVENTO_HOME when set; for an installed program (shipped data under
    // <prefix>/share/karvento, nothing beside the executable) the user's data
    // folder, brought up to the installed package by startProgramFolder
    // (files/user_folder_update.h); otherwise the executable's own folder.
    static ProgramFolder locate(const QString& executableDir);
    // The folders a program folder must have; missing ones are made.
    void ensureFolders() const;

    const QString& root() const { return root_; }
    QString objects() const { return sub(QStringLiteral("objects")); }
    QString sounds() const { return sub(QStringLiteral("sounds")); } // the sound library (WAV, MIDI)
    QString draft() const { return sub(QStringLiteral("draft")); }
    QString images() const { return sub(QStringLiteral("images")); }
    QString projects() const { return sub(QStringLiteral("проект")); }
    QString src() const { return sub(QStringLiteral("src")); }
    // The expression constructor's token lists.
    QString lists() const { return sub(QStringLiteral("lists")); }
    // A file of the object library.
    QString objectFile(const QString& name) const;
    QString imageFile(const QString& name) const;
    QString draftFile(const QString& name) const;

private:
    QString sub(const QString& name) const;
    QString root_;
};

// Joins folder and name with the platform separator.
QString joinPath(const QString& folder, const QString& name);

// path itself when it is a folder, otherwise the nearest folder above it
// that exists: where a file dialog asked to start in a folder that is not
// there (a project has no "images") starts instead of the working folder.
QString nearestExistingFolder(const QString& path);

} // namespace karvento
