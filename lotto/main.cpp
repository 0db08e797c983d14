#include "AppContext.h"
#include "MainUnit.h"
#include "ProgramFolder.h"
#include "QtUserDialogs.h"
#include "SplashUnit.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    auto splash = std::make_unique<TSplashForm>();
    splash->showAndPaint();
    QApplication::setApplicationName(QStringLiteral("ZELK Lotto 2.0"));
    QApplication::setApplicationDisplayName(QStringLiteral("ZELK Lotto 2.0"));

    QtUserDialogs dialogs;
    const AppContext context{programFolder(), &dialogs};
    TMainForm mainForm(context);
    // The lottery choice dialog and the lotteries-for-update dialog are created here, once.

    splash.reset();
    mainForm.show();
    return app.exec();
}
