#include "HelpUnit.h"

#include "LottoError.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

THelpForm::THelpForm(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("ZELK Lotto 2.0 Help"));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setAccessibleName(QStringLiteral("Help"));
    m_browser->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(640, 520);
}

void THelpForm::showTopic(const QString& helpFile, int topic) {
    if (!QFileInfo(helpFile).isFile())
        throw LottoError(
            QStringLiteral("Cannot find the help file %1.").arg(QDir::toNativeSeparators(helpFile)));
    QUrl url = QUrl::fromLocalFile(helpFile);
    url.setFragment(QStringLiteral("topic%1").arg(topic));
    m_browser->setSource(url);
    show();
    raise();
    activateWindow();
}
