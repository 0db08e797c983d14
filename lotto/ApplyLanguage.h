#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class LanguageTable;

// Puts the table's translations into every open window: captions and hints of panels, buttons,
// radio buttons, group boxes, labels, speed buttons and tab sheets, the hints of labelled edits,
// menu texts (looked up without their first "&") and grid column titles. Check boxes, combo
// entries, edits, window titles and status bar texts stay as they are.
void translateWindows(const LanguageTable& table);

// The walk behind translateWindows: every text named above is handed to lookup (menu texts without
// their first "&"), and a non-empty answer takes its place.
using TextLookup = std::function<QString(const QString& text)>;
void lookUpWindowTexts(const TextLookup& lookup);

// The texts of every open window that a language file can translate, each once, in window order:
// the keys a language file for the windows open now needs.
QStringList windowTexts();
