// The skin's images, compiled into the skin library: the bitmaps by
// resource id (":/bitmaps/<id>.png") and the program icon 129 in five
// sizes (":/icons/129/<size>.png").
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "res/resource.h"

// Registers the images with Qt's resource system; safe to call often. The
// frame and the buttons call it themselves; code that loads a skin image
// before either exists calls it first.
void InitSkinResources();

// The bitmap with this resource id (only the low 16 bits count); a null
// pixmap when there is none.
QPixmap LoadSkinBitmap(unsigned id);

// Icon 129 at one of its sizes (16, 32, 48, 64, 128); a null image for
// any other size.
QImage LoadSkinIconImage(int size);

// Icon 129 with all its sizes, for the window and the About box.
QIcon LoadSkinIcon();
