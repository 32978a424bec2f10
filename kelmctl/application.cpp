/*
 * Builds the application object: a "sheet" argument anywhere after the program name gets the
 * painter application, anything else a core one.
 */
#include "kelmctl/application.h"

#include "sheet/ui/sheet_paper.h"

#include <QCoreApplication>

#include <string_view>

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "sheet")
            return MakePainterApplication(argc, argv);
    return std::make_unique<QCoreApplication>(argc, argv);
}
