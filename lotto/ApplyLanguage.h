#pragma once

class LanguageTable;

// Puts the table's translations into every open window: captions and hints of panels, buttons,
// radio buttons, group boxes, labels, speed buttons and tab sheets, the hints of labelled edits,
// menu texts (looked up without their first "&") and grid column titles. Check boxes, combo
// entries, edits, window titles and status bar texts stay as they are.
void translateWindows(const LanguageTable& table);
