#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QTextBrowser;
class QWidget;
class UserDialogs;

// Printing and exporting what a page's browser shows: the toolbar buttons "Print ..." and
// "Export to file..." of every page call these two, with the page's browser.
//
//     connectCommand(ToolButton16, &QToolButton::clicked, this, dialogs, [this] {
//         printPage(this, *WebBrowser4);
//     });
//     connectCommand(ToolButton17, &QToolButton::clicked, this, dialogs, [this] {
//         exportPage(this, dialogs, *WebBrowser4);
//     });
//
// Both work on the document the browser currently holds (a browser that loads lazily is loaded
// first), show the hourglass while they work, and throw LottoError when the output fails; run them
// through runCommand so the error is shown.

// Shows the print dialog and prints the page on the chosen printer, in the program's page
// orientation (PrinterSetup.h). False when the user cancelled.
bool printPage(QWidget* parent, QTextBrowser& browser);

// Asks for a file through dialogs.saveFileName (caption "Export to file...") and writes the page
// there: as a PDF document when the name ends in ".pdf", otherwise as the HTML page itself (the
// page file the browser shows, styles included). A name without a suffix gets ".htm". Returns the
// file written, or an empty text when the user cancelled.
QString exportPage(QWidget* parent, UserDialogs& dialogs, QTextBrowser& browser);

// The two writers behind exportPage, for callers that already know the file.
void writePageHtml(QTextBrowser& browser, const QString& path);
void writePagePdf(QTextBrowser& browser, const QString& path);

// The print dialog that printPage shows: the platform's dialog unless replaced. It may change the
// printer's settings and returns false to cancel. Tests replace it (for example with one that sets
// a PDF output file) and restore the platform's dialog with an empty function.
using PrintDialog = std::function<bool(QWidget* parent, QPrinter& printer)>;
void setPrintDialog(PrintDialog dialog);
// Shows that dialog for a printer; the chart's printing uses it too.
bool showPrintDialog(QWidget* parent, QPrinter& printer);
