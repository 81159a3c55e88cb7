// The terminal mode with a converter of the test's choosing:
//   terminal_runner TOOLDIR [tunelift arguments...]
// runs "tunelift ARGUMENTS" with the converter in TOOLDIR accepted as it is.

#include "commandline.h"
#include "commands.h"
#include "names.h"
#include "standin.h"
#include "terminalmode.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    OpenMissingStandardDescriptors();
    QCoreApplication App(argc, argv);
    QStringList Args;
    for (int Index = 0; Index < argc; ++Index)
        Args << NameFromSystem(argv[Index]);
    if (Args.size() < 2)
        return 64;
    Translations Texts(Translations::DesktopLanguage());
    const StartOptions Options
        = ReadStartOptions(QStringList {QStringLiteral("tunelift")} + Args.mid(2), Texts);
    if (Options.ExitCode)
        return AnswerStart(Options);
    if (!Options.Convert)
        return 64;
    return RunTerminalMode(*Options.Convert, SetupFor(Args[1] + "/" + ToolFileName));
}
