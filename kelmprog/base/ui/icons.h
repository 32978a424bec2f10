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
