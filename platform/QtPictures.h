// The program's own pictures, drawn in code: its icon, the computer of the about box and the chip pictures.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace pictures {

// A home computer: a screen with colour bars over a keyboard, in the given square size.
QPixmap Computer(int size);

// The program's icon, the computer at the usual icon sizes.
QIcon ProgramIcon();

// A dual-in-line chip seen from above, with its name printed on it.
QPixmap Chip(const QString& name, int pins);

}  // namespace pictures
