#include "batch.h"

#include <QCoreApplication>

// Kept apart so that only this file depends on the build's signature setting.
ToolSetup ShippedTool()
{
    return {QCoreApplication::applicationDirPath() + QLatin1Char('/'), {TUNELIFT_TOOL_SIGNATURE}};
}
