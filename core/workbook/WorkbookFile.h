#pragma once

#include "Worksheet.h"

#include <QByteArray>
#include <QString>

enum class WorkbookKind { Xls, Xlsx, Ods, Csv };

// Tells the kind by the file's content, not its name: users rename files, and a spreadsheet
// saved "as .xls" is often another format inside. Anything that is no known container is text.
WorkbookKind detectWorkbookKind(const QByteArray& bytes);

// The first worksheet of the workbook at path. Throws LottoError with the reason when the file
// cannot be read.
Worksheet readWorkbook(const QString& path);
// The same from the file's content; .xls is written to a temporary file for its reader.
Worksheet readWorkbookBytes(const QByteArray& bytes);
