/*
 * Hands startProgramFolder the codegen check that tells unedited shipped templates apart.
 */
#include "cli/program_start.h"

#include "codegen/foreign_templates.h"

namespace karvento {

ProgramStart startProgram(const QString& executableDir)
{
    return startProgramFolder(executableDir, isUneditedShippedTemplate);
}

} // namespace karvento
