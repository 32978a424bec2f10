#pragma once
#include <QIcon>

// The pictures of the main window, drawn rather than shipped so they stay crisp at any scale.

// Page image list: 0 the communicator (root), 1 phone numbers, 2 voice dialer, 3 SMS,
// 4 outputs, 5 call lists, 6 status, 7 digital communicator.
QIcon PageImage(int index);
// The same picture with the tick that Alt+T puts on a tree node.
QIcon MarkedPageImage(int index);

QIcon PinnedIcon();   // upright pin: the tree is pinned open (the button un-pins it)
QIcon UnpinnedIcon(); // pin on its side: the tree hides itself (the button pins it)
QIcon CloseIcon();

// The status page's image list: 0 every query answered, 1 a query failed, 2 the
// communicator is busy, 3 no controller found; 4 to 7 the supply, lowest to highest;
// 11 off, 13 on, 14 timed. Other numbers have no picture.
QIcon StatusImage(int index);
inline constexpr int kStatusImageCount = 15;
// The activity picture, eight phases of one turn.
QIcon ActivityImage(int phase);
inline constexpr int kActivityPhases = 8;
// Polarity pictures, 30 by 16: 0 "L" with a falling edge, 1 "H" with a rising edge.
QIcon PolarityImage(int index);
