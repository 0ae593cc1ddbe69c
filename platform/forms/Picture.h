#pragma once
// The picture object and LoadPicture/SavePicture as the form runtime offers
// them to forms: the original runtime's own names for what platform/pictures
// reads and holds.

#include "platform/pictures/LoadPicture.h"
#include "platform/pictures/StdPicture.h"

namespace forms {

using pictures::LoadPicture;
using pictures::Picture;
using pictures::SavePicture;
using pictures::StdPicture;
using pictures::bitmapToImage;
using pictures::imageToBitmap;
using pictures::layOver;

}  // namespace forms
