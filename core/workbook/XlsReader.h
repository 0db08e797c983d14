#pragma once

#include "Worksheet.h"

#include <QString>

// The first worksheet of an Excel 97-2003 workbook (.xls). Throws LottoError with the reason when
// the file cannot be read as one.
Worksheet readXls(const QString& path);

// One cell as FreeXL gives it; an Empty cell for a Null or unknown one.
struct FreeXL_CellValue_str;
SheetCell xlsCell(const FreeXL_CellValue_str& value);
