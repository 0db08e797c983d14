#pragma once

class QLabel;
class QSize;
class QWidget;

// The program's picture (lottery balls), shown by the splash window and the About box.
QLabel* makeProgramPicture(const QSize& size, QWidget* parent);
