#pragma once
#include <QIcon>
#include <QPixmap>

// The pictures of the main window, drawn rather than shipped so they stay crisp at any scale.

// Page image list: 0 the communicator (root), 1 phone numbers, 2 voice dialer, 3 SMS,
// 4 outputs, 5 call lists, 6 status, 7 digital communicator.
QIcon PageImage(int index);
// The same picture with the tick that Alt+T puts on a tree node.
QIcon MarkedPageImage(int index);

QIcon PinnedIcon();   // upright pin: the tree is pinned open (the button un-pins it)
QIcon UnpinnedIcon(); // pin on its side: the tree hides itself (the button pins it)
QIcon CloseIcon();

// State images of the pages' grids, 16 by 16: 0 the red tick (set, and changed here),
// 1 the grey tick (information shown, changed elsewhere).
inline constexpr int kRedTick = 0;
inline constexpr int kGreyTick = 1;
QPixmap StateImage(int index);
// Polarity pictures, 30 by 16: 0 the letter L with a falling edge (active low), 1 the
// letter H with a rising edge (active high).
QPixmap PolarityImage(int polarity);
// The status page's image list: 0 every query answered, 1 a query failed, 2 the
// communicator is busy, 3 no controller found; 4 to 7 the supply, lowest to highest;
// 11 off, 13 on, 14 timed. Other numbers have no picture.
QIcon StatusImage(int index);
inline constexpr int kStatusImageCount = 15;
// The activity picture, eight phases of one turn.
QIcon ActivityImage(int phase);
inline constexpr int kActivityPhases = 8;
