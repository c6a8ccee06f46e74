// Conversion of the whole project into the Java sources and pictures of its
// game: projectDir/src gets the data and level class of every level and the
// main and canvas classes, projectDir/res the pictures the levels name.
#pragma once

#include "codegen/level_data_size.h"
#include "codegen/level_placements.h"
#include "codegen/picture_stamps.h"
#include "model/project_settings.h"
#include "files/game_files.h"
#include "files/program_folder.h"
#include "model/project.h"
#include "files/safe_save.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace karvento {

class BuildControl;

// What a conversion reads and writes, worked out and checked before anything
// is written.
struct ConversionPlan {
    QString templateFile;        // draft/Etap0.java
    QString srcDir;              // projectDir/src
    QString resDir;              // projectDir/res
    QString objectsDir;          // projectDir/objects
    std::vector<LevelPlacements> levels; // [level - 1]
    QStringList pictures;        // game picture names, each once, in order of first use
    // For each picture, its file in objects: the picture's own name, or the
    // BMP of a lives indicator, which its editor keeps as BMP alone.
    QStringList pictureFiles;
    // For each picture, its source in objects and its copy in res as the
    // plan found them: a conversion looks at each file once.
    std::vector<FileStamp> pictureSources;
    std::vector<FileStamp> pictureTargets;
    DataClassLimits limits;      // where a level's data leaves its class for its resource
};

// Resolves every placement and checks every input; when anything is missing
// (the level template, the project's src or res folder, a picture in the
// project's objects folder) raises one KarventoError that lists all of it.
ConversionPlan planConversion(const Project& project, const ProgramFolder& folder);

// Loads each picture of the plan from the project's objects folder as PNG and
// stages it for res (once per picture): byte for byte when it is a plain PNG
// (formats/plain_png.h), encoded again otherwise. Returns the targets.
// Pictures are decoded in parallel within maxDecodingBytes of decoded pixels;
// one over capacity::pictureSide a side is refused before it is decoded.
// A picture that known says is up to date in res is not read at all.
QStringList copyPictures(const ConversionPlan& plan, StagedFileSet& staged, const PictureStamps& known = PictureStamps());
constexpr qint64 maxDecodingBytes = 512LL * 1024 * 1024;

// What a conversion wrote, and what the user should know about the result.
struct ConversionResult {
    QStringList written;
    // Russian sentences, one per kept template that is older than the one this
    // program writes its levels for, and one per template of the program
    // folder that the user changed and the conversion used.
    QStringList notices;
    // The game as converted: what the preview and the phone build compile
    // and pack, and nothing else of src and res.
    GameFiles game;

    // A revertible conversion (ConversionOptions::revertible) keeps the old
    // files aside until one of these; ending without either keeps the new.
    void keep();
    // The old files of src and res back, bytes and time stamps as they were.
    void revert();
    struct Pending;
    std::shared_ptr<Pending> pending;
};

// How a conversion runs, apart from what it converts.
struct ConversionOptions {
    // Where a level's data leaves its class for its resource.
    DataClassLimits limits;
    // A build's stop request, checked between the steps; a cancelled
    // conversion raises BuildControl's message and writes nothing.
    const BuildControl* control = nullptr;
    // The files go in with their old versions kept aside (ConversionResult::revert).
    bool revertible = false;
};

// Converts the whole project into projectDir/src and projectDir/res, all files
// or none. The conversion owns the game's names in src: the level classes of
// levels the project no longer has go with the set. Any other file there is
// left alone and is no part of result.game.
// All files or none: a symbolic link among the outputs or any failed write leaves both
// folders as they were. Only what changed is written: a file whose bytes stay
// keeps its time stamp, and a picture whose source did not change since it
// was made is not encoded again (res/.karvento-pictures remembers them).
// qorn.java and MyGameCanvas.java are written when absent or an unchanged
// earlier version; a copy the user edited stays, with a notice when it is
// older than the current template.
// From settings: the display's layout (HudLayout.java), the game's variables,
// whose start values and keeping go there too, the game shell and the game's name.
ConversionResult convertGame(const Project& project, const ProgramFolder& folder,
                             const ProjectSettings& settings = ProjectSettings(),
                             const ConversionOptions& options = ConversionOptions());

// convertGame(...).written, with the default settings.
QStringList convertProject(const Project& project, const ProgramFolder& folder);

} // namespace karvento
