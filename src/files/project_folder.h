// A project's folder: the project file beside the folders the program writes
// into. "Новый" makes objects, res and src; "Собрать для телефона" adds
// classes and bin, "Просмотр" preview.
#pragma once

#include <QString>

namespace karvento {

class ProjectFolder {
public:
    // root is kept as given (Project::projectDir); an empty root means no project yet.
    explicit ProjectFolder(const QString& root);
    // The folder that holds file, absolute and with the platform's separators:
    // what "Новый" and "Открыть" make projectDir.
    static ProjectFolder containing(const QString& file);

    const QString& root() const { return root_; }
    bool isEmpty() const { return root_.isEmpty(); }

    QString objects() const { return sub(QStringLiteral("objects")); } // copies of the imported object files
    QString sounds() const { return sub(QStringLiteral("sounds")); }   // copies of the imported sounds
    QString res() const { return sub(QStringLiteral("res")); }         // the converted game's pictures
    QString src() const { return sub(QStringLiteral("src")); }         // the converted game's Java sources
    QString classes() const { return sub(QStringLiteral("classes")); } // compiled by "Собрать для телефона"
    // What "Просмотр" keeps: the classes compiled for the desktop (kept, so
    // that the next preview compiles only what changed; emptied when the
    // program's MIDP layer changes) and, apart from them, the game's record
    // stores, which no new layer may take away.
    QString preview() const { return sub(QStringLiteral("preview")); }
    QString previewClasses() const { return sub(QStringLiteral("preview/classes")); }
    QString previewRecords() const { return sub(QStringLiteral("preview/records")); }
    QString bin() const { return sub(QStringLiteral("bin")); }         // the built game (not written yet)
    QString projectFile() const { return sub(QStringLiteral("project.prg")); }
    QString settingsFile() const { return sub(QStringLiteral("project.ini")); } // formats/project_settings.h
    QString interfaceFile() const { return sub(QStringLiteral("interface.ini")); } // formats/interface_layout_file.h
    QString variablesFile() const { return sub(QStringLiteral("variables.ini")); } // formats/variables_file.h
    // A file of the project's own objects folder.
    QString objectFile(const QString& name) const;

private:
    QString sub(const QString& name) const;
    QString root_;
};

} // namespace karvento
