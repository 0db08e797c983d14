#include "CheckingPage.h"

#include "Icons.h"

#include <QVBoxLayout>

TCheckingPage::TCheckingPage(const PageContext& context, QWidget* parent) : TTabSheet(parent), m_context(context) {
    setObjectName(QStringLiteral("TabSheet4"));
    header = makePageHeader(
        QStringLiteral("Panel32"), QStringLiteral("Check for winning ticket"),
        {
         {QStringLiteral("ToolButton8"), QStringLiteral("Save the Checking"), Icons::saveCheck},
         {QStringLiteral("ToolButton10"), QStringLiteral("Delete ticket"), Icons::remove},
         {},
         {QStringLiteral("ToolButton9"), QStringLiteral("Print"), Icons::print},
         {QStringLiteral("ToolButton11"), QStringLiteral("Export to file..."), Icons::exportFile}
        });
    ToolButton8 = header.button(QStringLiteral("ToolButton8"));
    ToolButton10 = header.button(QStringLiteral("ToolButton10"));
    ToolButton9 = header.button(QStringLiteral("ToolButton9"));
    ToolButton11 = header.button(QStringLiteral("ToolButton11"));
    addPageLayout(this, header)->addStretch();
}
