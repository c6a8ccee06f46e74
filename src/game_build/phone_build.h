// The game for a phone: the converted sources compiled against the phone's
// API (CLDC 1.1, MIDP 2.0) by ecj into preverified class files, shrunk by
// ProGuard and packed with the pictures into bin/<name>.jar and <name>.jad.
#pragma once

#include "files/game_files.h"
#include "game_build/midlet_suite.h"

#include <QString>
#include <QStringList>

namespace karvento {

class BuildControl;
class ProgramFolder;
struct ProjectSettings;

struct PhoneBuild {
    QString jar;
    qint64 jarSize = 0;
    QString jad;
    qint64 jadSize = 0;
    qint64 unshrunkJarSize = 0; // the same JAR packed from the compiled classes before shrinking
};

// How the phone build runs. shrink off packs the compiled classes as they
// are (a quicker, bigger JAR for a try); warmToolchain off starts ecj and
// ProGuard as processes of their own instead of asking the program's warm JVM.
struct PhoneBuildOptions {
    bool shrink = true;
    bool warmToolchain = true;
};

// The phone API stubs, laid out by the build in the program folder.
QString phoneApiJar(const ProgramFolder& folder);

// The vendor of a game whose properties name none.
inline const QString defaultMidletVendor = QStringLiteral("Karvento");

// The game's properties as the phone sees them; the icon is the settings'
// picture in the project's res folder.
MidletSuite midletSuite(const ProjectSettings& settings);

// Compiles the named sources of projectDir/src with ecj (-source 1.3 -target
// cldc1.1) against the phone API only, into projectDir/classes. A compile
// error raises KarventoError naming the file and line of the first errors.
// control, when given, can stop the compiler (KarventoError).
QString compileForPhone(const QString& projectDir, const ProgramFolder& folder, const QStringList& sources,
                        const BuildControl* control = nullptr, const PhoneBuildOptions& options = {});

// The Russian message for ecj's output: the first errors by file and line.
QString phoneCompileErrorMessage(const QString& compilerOutput);

// Copies the PNG at pngPath into projectDir/res (where the phone build takes
// it into the JAR) and returns its bare name; a file that is no readable PNG
// raises KarventoError.
QString importGameIcon(const QString& projectDir, const QString& pngPath);

// compileForPhone of game.sources, then shrinking and packing; the JAR and
// the JAD replace the old ones in bin together, or neither does. The JAR holds
// the classes of those sources, game.resources and the icon from res, nothing
// else of res. The properties are checked before anything is compiled.
// control, when given, hears each stage and can stop the build at any point
// before the files are replaced.
PhoneBuild buildPhoneGame(const QString& projectDir, const ProgramFolder& folder, const ProjectSettings& settings,
                          const GameFiles& game, const BuildControl* control = nullptr,
                          const PhoneBuildOptions& options = {});

// The ProGuard options of the phone build, without the files it reads and
// writes: the names the game loads by name, and the members our runner and
// preview read, keep their names.
QStringList shrinkRules();

} // namespace karvento
