// The sounds of a project: its own "sounds" folder holds a copy of every
// sound it imported (from the library or from anywhere), ready for a phone,
// so that the project carries its sounds with it like its objects.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace karvento {

// Far above a phone game's sound (a few KB); a bigger file is refused before
// it is read whole.
constexpr qint64 maxSoundFileBytes = 4 * 1024 * 1024;

// The sound files of a folder (library or project) that the game can name,
// sorted.
QStringList soundFilesIn(const QString& folder);

// Copies the sound file at path into the project's "sounds" folder (made
// when missing) under its own name with the suffix in lower case (".midi"
// becomes ".mid", any other suffix ".wav"), converting a sound a phone cannot
// play (WAV of another kind, FLAC, OGG, MP3: formats/sound_format.h).
// Returns the name the project knows it by. A file the phone cannot play
// and nothing can convert, a name the game cannot carry (not Latin letters,
// digits, "_" and "-") or a failed write raises KarventoError, and the
// project's folder is left as it was. An existing copy of that name is replaced.
QString importSound(const QString& projectDir, const QString& path);

// importSound for the window: when the project already holds a different
// sound of that name, replace(name) is asked first; its no leaves the
// project's sound as it was and gives an empty name. The same sound again
// is no question.
QString importSoundAsking(const QString& projectDir, const QString& path,
                          const std::function<bool(const QString& name)>& replace);

// The file dialog's filter for what importSound takes ("звук (*.wav *.mp3 …)").
QString soundImportFilter();

} // namespace karvento
